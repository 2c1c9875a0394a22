// summary PATH...: the batches of a job side by side, with their verdicts and the figures over
// all of them.
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "batch/acceptance_text.h"
#include "batch/cp1252.h"
#include "batch/value_format.h"
#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/output_files.h"
#include "report/summary_export.h"
#include "settings/acceptance_defaults.h"
#include "settings/settings_file.h"
#include "summary/job_summary.h"
#include "summary/summary_files.h"
#include "summary/summary_text.h"

namespace {

constexpr int kExitFailed = 4;  // a judged batch did not pass
constexpr std::string_view kNoValue = "---";

struct TSummaryOptions {
  std::vector<std::string> Paths;
  bool Recursive = false;
  std::string Standard;
  std::optional<double> Ndft, Minimum, Maximum;
  std::optional<int> Level;
  std::string Title;
  std::string Csv, Xlsx, Pdf;
  bool Json = false;
  bool Force = false;
};

using nlohmann::ordered_json;

ordered_json Number(double v)
{
  return std::isfinite(v) ? ordered_json(v) : ordered_json(nullptr);
}

std::string Utf8(const std::string& cp1252)
{
  return Cp1252ToUtf8(cp1252);
}

std::string Ratio(double v)
{
  if (!std::isfinite(v))
    return std::string(kNoValue);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

class TSummaryTable {
 public:
  explicit TSummaryTable(const TDisplaySettings& display) : FDisplay(display) {}

  std::string Value(double v, int extraDecimals = 0) const
  {
    if (!std::isfinite(v))
      return std::string(kNoValue);
    int unitFloor = 0;
    return Utf8(FormatValue(FDisplay, v, extraDecimals, unitFloor).Text);
  }
  std::string Limits(double lower, double upper) const
  {
    if (IsNoValue(lower) && IsNoValue(upper))
      return std::string(kNoValue);
    return Value(lower) + " .. " + Value(upper);
  }

  void Print(std::ostream& out, const TJobSummary& summary, const std::string& title) const
  {
    using TCells = std::vector<std::string>;
    const TCells header{"File", "Batch",  "Readings", "Deleted", "Blocks", "Mean",   "Std dev",
                        "Minimum", "Maximum", "Limits", "Cp", "Cpk", "Verdict"};
    auto cellsOf = [&](const TSummaryRow& r) -> TCells {
      if (!r.Readable())
        return {r.File, "", "", "", "", "", "", "", "", "", "", "",
                SummaryVerdictText(r.Verdict()) + " (" + SummaryProblemText(r) + ")"};
      std::string verdict = SummaryVerdictText(r.Verdict());
      if (r.Verdict() == TSummaryVerdict::Fail)
        verdict += ": " + BrokenCriteriaKeys(r, ", ");
      else if (r.Verdict() == TSummaryVerdict::NotJudged)
        verdict += " (" + std::string(AcceptanceCriteriaProblem(r.Acceptance.Criteria)) + ")";
      return {r.File, Utf8(r.BatchName), std::to_string(r.ActiveReadings), std::to_string(r.DeletedReadings),
              std::to_string(r.Blocks), Value(r.Mean, 1), Value(r.StdDev, 1), Value(r.Minimum),
              Value(r.Maximum), Limits(r.LowerLimit, r.UpperLimit), Ratio(r.Cp), Ratio(r.Cpk), verdict};
    };
    // Columns as wide as their widest cell, figures to the right. The cells are made twice
    // rather than kept: thousands of rows would otherwise be held as text.
    constexpr bool kRight[] = {false, false, true, true, true, true, true, true, true, true, true, true, false};
    std::vector<std::size_t> width(header.size(), 0);
    auto measure = [&](const TCells& cells) {
      for (std::size_t c = 0; c < cells.size(); ++c)
        width[c] = std::max(width[c], Columns(cells[c]));
    };
    measure(header);
    for (const TSummaryRow& r : summary.Rows)
      measure(cellsOf(r));
    auto print = [&](const TCells& cells) {
      std::string line;
      for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::string pad(width[c] - Columns(cells[c]), ' ');
        const bool last = c + 1 == cells.size();
        line += kRight[c] ? pad + cells[c] : cells[c] + (last ? "" : pad);
        if (!last)
          line += "  ";
      }
      // An unreadable row leaves its figures blank.
      while (!line.empty() && line.back() == ' ')
        line.pop_back();
      out << line << '\n';
    };
    if (!title.empty())
      out << title << "\n\n";
    print(header);
    for (const TSummaryRow& r : summary.Rows)
      print(cellsOf(r));
    PrintTotals(out, summary.Totals);
  }

 private:
  // Characters, not bytes: the texts are UTF-8.
  static std::size_t Columns(const std::string& s)
  {
    std::size_t n = 0;
    for (unsigned char c : s)
      n += (c & 0xC0) != 0x80;
    return n;
  }

  void PrintTotals(std::ostream& out, const TSummaryTotals& t) const
  {
    out << '\n'
        << t.Batches << (t.Batches == 1 ? " batch: " : " batches: ") << t.Passing << " pass, " << t.Failing
        << " fail, " << t.NotJudged << " not judged, " << t.Unreadable << " unreadable\n";
    out << "Readings: " << t.ActiveReadings << " (" << t.DeletedReadings << " deleted)\n";
    const TBatchStatistics& s = t.Pooled;
    if (s.StatCount > 0)
      out << "Over all " << s.StatCount << " block means: mean " << Value(s.Mean, 1) << ", std dev "
          << Value(s.StdDev, 1) << ", median " << Value(s.Median) << ", minimum " << Value(s.Minimum)
          << ", maximum " << Value(s.Maximum) << ", limits " << Limits(t.LowerLimit, t.UpperLimit) << ", Cp "
          << Ratio(s.Cp) << ", Cpk " << Ratio(s.Cpk) << '\n';
    out << "Job: " << SummaryVerdictText(t.Overall) << '\n';
  }

  const TDisplaySettings& FDisplay;
};

ordered_json CriteriaJson(const TAcceptanceCriteria& k)
{
  return {{"standard", std::string(AcceptanceStandardKey(k.Standard))},
          {"ndft", Number(k.Ndft)},
          {"maxDft", Number(k.MaxDft)},
          {"minimum", Number(k.Minimum)},
          {"maximum", Number(k.Maximum)},
          {"level", k.Level}};
}

ordered_json StatisticsJson(const TBatchStatistics& s)
{
  const bool any = s.StatCount > 0;
  return {{"blockMeans", s.StatCount},
          {"mean", any ? Number(s.Mean) : nullptr},
          {"stdDev", any ? Number(s.StdDev) : nullptr},
          {"varCoeff", any ? Number(s.VarCoeff) : nullptr},
          {"median", any ? Number(s.Median) : nullptr},
          {"minimum", any ? Number(s.Minimum) : nullptr},
          {"maximum", any ? Number(s.Maximum) : nullptr},
          {"cp", Number(s.Cp)},
          {"cpk", Number(s.Cpk)},
          {"above", s.AboveCount},
          {"within", s.WithinCount},
          {"below", s.BelowCount}};
}

ordered_json SummaryJson(const TJobSummary& summary, const std::string& title)
{
  ordered_json rows = ordered_json::array();
  for (const TSummaryRow& r : summary.Rows) {
    ordered_json j;
    j["file"] = r.File;
    j["verdict"] = SummaryVerdictKey(r.Verdict());
    if (!r.Readable()) {
      j["problem"] = SummaryProblemText(r);
      rows.push_back(std::move(j));
      continue;
    }
    ordered_json broken = ordered_json::array();
    for (TCriterionId id : r.BrokenCriteria())
      broken.push_back(AcceptanceCriterionKey(id));
    j["broken"] = std::move(broken);
    if (r.Verdict() == TSummaryVerdict::NotJudged)
      j["criteriaProblem"] = std::string(AcceptanceCriteriaProblem(r.Acceptance.Criteria));
    j["criteria"] = CriteriaJson(r.Acceptance.Criteria);
    j["ownCriteria"] = r.OwnCriteria;
    j["batchName"] = Utf8(r.BatchName);
    j["user"] = Utf8(r.User);
    j["createDate"] = SummaryDateText(r.CreateDate);
    j["changeDate"] = SummaryDateText(r.ChangeDate);
    j["gauge"] = Utf8(r.GaugeTyp);
    j["gaugeSerial"] = Utf8(r.GaugeSerial);
    j["sensor"] = Utf8(r.SensorTyp);
    j["sensorSerial"] = Utf8(r.SensorSerial);
    j["readings"] = r.ActiveReadings;
    j["deleted"] = r.DeletedReadings;
    j["blockSize"] = r.BlockSize;
    j["blocks"] = r.Blocks;
    j["mean"] = Number(r.Mean);
    j["stdDev"] = Number(r.StdDev);
    j["minimum"] = Number(r.Minimum);
    j["maximum"] = Number(r.Maximum);
    j["lowerLimit"] = Number(r.LowerLimit);
    j["upperLimit"] = Number(r.UpperLimit);
    j["cp"] = Number(r.Cp);
    j["cpk"] = Number(r.Cpk);
    rows.push_back(std::move(j));
  }
  const TSummaryTotals& t = summary.Totals;
  ordered_json totals = {{"batches", t.Batches},
                         {"pass", t.Passing},
                         {"fail", t.Failing},
                         {"notJudged", t.NotJudged},
                         {"unreadable", t.Unreadable},
                         {"readings", t.ActiveReadings},
                         {"deleted", t.DeletedReadings},
                         {"verdict", SummaryVerdictKey(t.Overall)}};
  ordered_json pooled = StatisticsJson(t.Pooled);
  pooled["lowerLimit"] = Number(t.LowerLimit);
  pooled["upperLimit"] = Number(t.UpperLimit);
  ordered_json out;
  if (!title.empty())
    out["title"] = title;
  out["batches"] = std::move(rows);
  out["totals"] = std::move(totals);
  out["pooled"] = std::move(pooled);
  return out;
}

// The report's files; false when one was not written (the others still are).
bool WriteOutputs(TCliContext& ctx, const std::vector<std::pair<TSummaryFormat, std::string>>& outputs,
                  TJobSummary summary, const std::string& title)
{
  // Drawing needs a GUI application.
  const std::unique_ptr<QGuiApplication> app = DrawingApplication();
  TSummaryReportRequest request;
  request.Setup = ReadSettings(SettingsPath()).Setup;
  request.Title = QString::fromStdString(title);
  request.User = QString::fromStdString(Cp1252ToUtf8(request.Setup.User));
  request.Summary = std::make_shared<const TJobSummary>(std::move(summary));
  bool all = true;
  for (const auto& [format, path] : outputs) {
    QString error;
    if (!ExportSummary(format, request, QString::fromLocal8Bit(path.c_str()), &error)) {
      ctx.Fail(kExitFile, error.isEmpty() ? "\"" + path + "\" was not written" : error.toStdString());
      all = false;
      continue;
    }
    ctx.Err << "Written: " << path << '\n';
  }
  return all;
}

void RunSummary(TCliContext& ctx, const TSummaryOptions& o)
{
  std::vector<std::pair<TSummaryFormat, std::string>> outputs;
  for (const auto& [format, path] : {std::pair{TSummaryFormat::Pdf, &o.Pdf}, std::pair{TSummaryFormat::Workbook, &o.Xlsx},
                                     std::pair{TSummaryFormat::Csv, &o.Csv}})
    if (!path->empty())
      outputs.emplace_back(format, *path);
  if (!OutputsAllowed(ctx, PathsOf(outputs), o.Force))
    return;

  TSummaryJudging judging;
  judging.Defaults = AcceptanceDefaultsOf(ReadSettings(SettingsPath()).Setup);
  if (!o.Standard.empty())
    judging.Override.Standard = AcceptanceStandardFromKey(o.Standard);
  judging.Override.Ndft = o.Ndft;
  judging.Override.Minimum = o.Minimum;
  judging.Override.Maximum = o.Maximum;
  judging.Override.Level = o.Level;

  const std::vector<std::string> files = CollectBatchFiles(o.Paths, o.Recursive);
  if (files.empty()) {
    ctx.Fail(kExitFile, "No batch files (.kv7) found");
    return;
  }
  TJobSummary summary = BuildJobSummary(files, judging);
  if (o.Json)
    ctx.Out << SummaryJson(summary, o.Title).dump(2) << '\n';
  else
    TSummaryTable(ctx.Display()).Print(ctx.Out, summary, o.Title);
  ctx.Out.flush();

  const TSummaryTotals t = summary.Totals;
  const bool written = outputs.empty() || WriteOutputs(ctx, outputs, std::move(summary), o.Title);
  ctx.ExitCode = t.Unreadable || !written ? kExitFile : t.Failing ? kExitFailed : kExitOk;
}

}  // namespace

void RegisterSummaryCommands(CLI::App& app, TCliContext& ctx)
{
  auto options = std::make_shared<TSummaryOptions>();
  CLI::App* cmd = app.add_subcommand(
      "summary",
      "The batches of a job side by side: figures and verdict per batch, totals and the statistics over all block "
      "means (exit 0 pass, 4 a batch fails, 2 a file unreadable)");
  cmd->add_option("PATH", options->Paths, "Batch files (.kv7) and folders of them")->required();
  cmd->add_flag("--recursive,-r", options->Recursive, "Take the batch files of subfolders too");
  cmd->add_option("--standard", options->Standard,
                  "iso19840, pspc or pa2 for every batch (default: each batch's own, or the settings')")
      ->check(CLI::IsMember({"iso19840", "pspc", "pa2"}));
  cmd->add_option("--ndft", options->Ndft, "Nominal dry film thickness in micrometres")->check(CLI::PositiveNumber);
  cmd->add_option("--min", options->Minimum, "Specified minimum in micrometres (SSPC-PA 2)")
      ->check(CLI::PositiveNumber);
  cmd->add_option("--max", options->Maximum,
                  "Specified maximum in micrometres (SSPC-PA 2; the maximum thickness of ISO 19840)")
      ->check(CLI::PositiveNumber);
  cmd->add_option("--level", options->Level, "SSPC-PA 2 restriction level 1-5 (default 3)")
      ->check(CLI::Range(1, kPa2LevelCount));
  cmd->add_option("--title", options->Title, "Title of the summary (the job)");
  cmd->add_flag("--json", options->Json, "Print the summary as JSON");
  cmd->add_option("--pdf", options->Pdf, "Summary report to write as PDF");
  cmd->add_option("--xlsx", options->Xlsx, "Workbook to write: the summary and every reading");
  cmd->add_option("--csv", options->Csv, "CSV to write: one row per batch");
  cmd->add_flag("--force", options->Force, "Replace existing files");
  cmd->callback([&ctx, options] { RunSummary(ctx, *options); });
}
