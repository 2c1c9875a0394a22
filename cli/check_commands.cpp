// check FILE...: acceptance of batch files against a coating-inspection standard.
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "batch/acceptance_text.h"
#include "batch/batch_acceptance.h"
#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "cli/cli_context.h"
#include "cli/commands.h"
#include "settings/acceptance_defaults.h"
#include "settings/settings_file.h"

namespace {

struct TCheckOptions {
  std::vector<std::string> Files;
  std::string Standard;
  std::optional<double> Ndft, Minimum, Maximum;
  std::optional<int> Level;
  bool Json = false;
};

using nlohmann::ordered_json;

ordered_json Number(double v)
{
  return std::isfinite(v) ? ordered_json(v) : ordered_json(nullptr);
}

// Reading and block positions as the reading list counts them: from 1.
ordered_json Positions(const std::vector<std::int32_t>& indices)
{
  ordered_json out = ordered_json::array();
  for (std::int32_t i : indices)
    out.push_back(i + 1);
  return out;
}

std::string VerdictKey(TAcceptanceVerdict v)
{
  switch (v) {
    case TAcceptanceVerdict::Pass:
      return "pass";
    case TAcceptanceVerdict::Fail:
      return "fail";
    case TAcceptanceVerdict::Incomplete:
      break;
  }
  return "incomplete";
}

// The batch's criteria (its own or the settings'), with what the command line names instead.
TAcceptanceCriteria CriteriaFor(const TBatchObject& batch, const TAcceptanceCriteria& defaults, const TCheckOptions& o)
{
  TAcceptanceCriteria k = AcceptanceCriteriaOf(batch.Header(), defaults);
  if (!o.Standard.empty())
    k.Standard = *AcceptanceStandardFromKey(o.Standard);
  if (o.Ndft)
    k.Ndft = *o.Ndft;
  if (o.Minimum)
    k.Minimum = *o.Minimum;
  if (o.Maximum) {
    // --max is the specified maximum of SSPC-PA 2 and the maximum thickness of ISO 19840.
    k.Maximum = *o.Maximum;
    k.MaxDft = *o.Maximum;
  }
  if (o.Level)
    k.Level = *o.Level;
  return k;
}

ordered_json ResultJson(const std::string& file, const TAcceptanceResult& r, const TThicknessText& thickness)
{
  ordered_json j;
  j["file"] = file;
  j["standard"] = std::string(AcceptanceStandardKey(r.Criteria.Standard));
  j["criteria"] = {{"ndft", Number(r.Criteria.Ndft)},
                   {"maxDft", Number(r.Criteria.MaxDft)},
                   {"minimum", Number(r.Criteria.Minimum)},
                   {"maximum", Number(r.Criteria.Maximum)},
                   {"level", r.Criteria.Level}};
  j["verdict"] = VerdictKey(r.Verdict);
  if (r.Verdict == TAcceptanceVerdict::Incomplete)
    j["problem"] = std::string(AcceptanceCriteriaProblem(r.Criteria));
  j["readings"] = r.ReadingCount;
  j["mean"] = Number(r.Mean);
  if (r.Criteria.Standard == TAcceptanceStandard::Pa2)
    j["spots"] = r.SpotCount;
  ordered_json checks = ordered_json::array();
  const std::vector<TAcceptanceLine> lines = AcceptanceLines(r, thickness);
  for (std::size_t i = 0; i < r.Checks.size(); ++i) {
    const TCriterionResult& c = r.Checks[i];
    checks.push_back({{"criterion", AcceptanceCriterionKey(c.Id)},
                      {"caption", Cp1252ToUtf8(lines[i].Caption)},
                      {"passed", c.Passed},
                      {"value", Number(c.Value)},
                      {"limit", Number(c.Limit)},
                      {"threshold", Number(c.Threshold)},
                      {"readings", Positions(c.Readings)},
                      {"blocks", Positions(c.Blocks)}});
  }
  j["checks"] = std::move(checks);
  return j;
}

void PrintResult(std::ostream& out, const std::string& file, const TAcceptanceResult& r,
                 const TThicknessText& thickness)
{
  out << "File:      " << file << '\n';
  out << "Criteria:  " << Cp1252ToUtf8(AcceptanceCriteriaText(r.Criteria, thickness)) << '\n';
  out << "Verdict:   " << AcceptanceVerdictText(r.Verdict);
  if (r.Verdict == TAcceptanceVerdict::Incomplete)
    out << " (" << AcceptanceCriteriaProblem(r.Criteria) << ')';
  out << '\n';
  const std::vector<TAcceptanceLine> lines = AcceptanceLines(r, thickness);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TAcceptanceLine& l = lines[i];
    out << (l.Passed ? "  ok    " : "  FAIL  ") << Cp1252ToUtf8(l.Caption) << ": " << Cp1252ToUtf8(l.Figure) << " ("
        << Cp1252ToUtf8(l.Requirement) << ')';
    const TCriterionResult& c = r.Checks[i];
    if (!c.Passed && !c.Blocks.empty())
      out << "  blocks " << Positions(c.Blocks).dump();
    else if (!c.Passed && !c.Readings.empty())
      out << "  readings " << Positions(c.Readings).dump();
    out << '\n';
  }
}

void RunCheck(TCliContext& ctx, const TCheckOptions& o)
{
  if (!o.Standard.empty() && !AcceptanceStandardFromKey(o.Standard)) {
    ctx.Fail(kExitUsage, "Unknown standard \"" + o.Standard + "\" (iso19840, pspc or pa2)");
    return;
  }
  const TAcceptanceCriteria defaults = AcceptanceDefaultsOf(ReadSettings(SettingsPath()).Setup);
  const bool several = o.Files.size() > 1;
  int passed = 0, failed = 0, unjudged = 0, unreadable = 0;
  ordered_json all = ordered_json::array();
  for (const std::string& file : o.Files) {
    const int exitBefore = ctx.ExitCode;
    TReadOnlyBatch batch = OpenBatchForReading(ctx, file);
    if (!batch) {
      ++unreadable;
      if (o.Json)
        all.push_back({{"file", file}, {"verdict", "unreadable"}});
      else if (several)
        ctx.Out << "UNREADABLE  " << file << '\n';
      continue;
    }
    ctx.ExitCode = exitBefore;
    const TAcceptanceResult r =
        EvaluateAcceptance(batch->Readings, batch->BlockSize(), CriteriaFor(*batch, defaults, o));
    const TThicknessText thickness = [&](double v) { return batch->FormatValue(v); };
    switch (r.Verdict) {
      case TAcceptanceVerdict::Pass:
        ++passed;
        break;
      case TAcceptanceVerdict::Fail:
        ++failed;
        break;
      case TAcceptanceVerdict::Incomplete:
        ++unjudged;
        break;
    }
    if (o.Json) {
      all.push_back(ResultJson(file, r, thickness));
    } else if (several) {
      ctx.Out << AcceptanceVerdictText(r.Verdict) << "  " << file << "  "
              << Cp1252ToUtf8(AcceptanceCriteriaText(r.Criteria, thickness));
      if (r.Verdict == TAcceptanceVerdict::Incomplete)
        ctx.Out << " (" << AcceptanceCriteriaProblem(r.Criteria) << ')';
      ctx.Out << '\n';
    } else {
      PrintResult(ctx.Out, file, r, thickness);
    }
  }
  if (o.Json) {
    if (several)
      ctx.Out
          << ordered_json{{"files", all},
                          {"summary",
                           {{"pass", passed}, {"fail", failed}, {"incomplete", unjudged}, {"unreadable", unreadable}}}}
                 .dump(2)
          << '\n';
    else
      ctx.Out << all.at(0).dump(2) << '\n';
  } else if (several) {
    ctx.Out << o.Files.size() << " files: " << passed << " pass, " << failed << " fail";
    if (unjudged)
      ctx.Out << ", " << unjudged << " not judged";
    if (unreadable)
      ctx.Out << ", " << unreadable << " unreadable";
    ctx.Out << '\n';
  }
  // The worst outcome decides: an unreadable file, then criteria that could not be judged,
  // then a failed batch.
  if (unreadable)
    ctx.ExitCode = kExitFile;
  else if (unjudged) {
    ctx.ExitCode = kExitUsage;
    ctx.Err << "kelvo7-cli: no complete acceptance criteria: name them with --standard and --ndft, or "
               "--min and --max, or in the settings\n";
  } else if (failed)
    ctx.ExitCode = kExitNotPassed;
  else
    ctx.ExitCode = kExitOk;
}

}  // namespace

void RegisterCheckCommands(CLI::App& app, TCliContext& ctx)
{
  auto options = std::make_shared<TCheckOptions>();
  CLI::App* check = app.add_subcommand(
      "check", "Judge batch files against ISO 19840, IMO PSPC 90/10 or SSPC-PA 2 (exit 0 pass, 4 fail, 2 unreadable)");
  check->add_option("FILE", options->Files, "Batch files (.kv7)")->required();
  check
      ->add_option("--standard", options->Standard,
                   "iso19840, pspc or pa2 (default: the batch's own, or the settings')")
      ->check(CLI::IsMember({"iso19840", "pspc", "pa2"}));
  check->add_option("--ndft", options->Ndft, "Nominal dry film thickness in micrometres")->check(CLI::PositiveNumber);
  check->add_option("--min", options->Minimum, "Specified minimum in micrometres (SSPC-PA 2)")
      ->check(CLI::PositiveNumber);
  check
      ->add_option("--max", options->Maximum,
                   "Specified maximum in micrometres (SSPC-PA 2; the maximum thickness of ISO 19840)")
      ->check(CLI::PositiveNumber);
  check->add_option("--level", options->Level, "SSPC-PA 2 restriction level 1-5 (default 3)")
      ->check(CLI::Range(1, kPa2LevelCount));
  check->add_flag("--json", options->Json, "Print the result as JSON");
  check->callback([&ctx, options] { RunCheck(ctx, *options); });
}
