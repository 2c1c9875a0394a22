#include <cmath>
#include <cstdio>
#include <iomanip>
#include <memory>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "batch/no_value.h"
#include "batch/stream/zel_date_time.h"
#include "cli/batch_json.h"
#include "cli/cli_context.h"
#include "cli/commands.h"

namespace {

constexpr std::string_view kNoValue = "---";

struct TShowOptions {
  std::string File;
  bool Json = false;
};

// The date and time as the overview shows them; the time is left out at midnight.
std::string DateText(double days)
{
  auto iso = zel::DateTimeText(days, 'T');
  if (!iso)
    return std::string(kNoValue);
  std::string text = iso->substr(0, 19);
  if (text.substr(11) == "00:00:00")
    return text.substr(0, 10);
  text[10] = ' ';
  return text;
}

std::string Printf(const char* format, double v)
{
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

class TShowText {
 public:
  TShowText(std::ostream& out, const TBatchObject& batch) : FOut(out), FBatch(batch) {}

  void Line(std::string_view caption, std::string_view text, int indent = 0)
  {
    FOut << std::string(indent, ' ') << std::left << std::setw(28 - indent) << caption << text << '\n';
  }
  // Thicknesses through the display settings; "---" for no value.
  std::string Value(double v, int extraDecimals = 0) const
  {
    if (!std::isfinite(v))
      return std::string(kNoValue);
    int unitFloor = 0;
    return Cp1252ToUtf8(FBatch.FormatValue(v, extraDecimals, unitFloor).Text);
  }
  static std::string Count(const std::string& percentText, int count)
  {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%s)  %6d", Cp1252ToUtf8(percentText).c_str(), count);
    return buf;
  }

  void Print(const std::string& file)
  {
    const TBatchObject& b = FBatch;
    Line("File:", file);
    Line("Batch name:", Cp1252ToUtf8(b.BatchName()));
    Line("User:", Cp1252ToUtf8(b.User()));
    Line("Creation date:", DateText(b.CreateDate()));
    Line("Modification date:", DateText(b.ChangeDate()));
    Line("Gauge type:", Cp1252ToUtf8(b.GaugeTyp()));
    Line("Gauge serial number:", Cp1252ToUtf8(b.GaugeSerial()));
    Line("Sensor type:", Cp1252ToUtf8(b.SensorTyp()));
    Line("Sensor serial number:", Cp1252ToUtf8(b.SensorSerial()));
    Line("Calibration mode:", Cp1252ToUtf8(b.CalTypTxt()) + " (" + std::to_string(b.CalTypNum()) + ")");
    Line("Notes:", b.Notes.empty() ? "none"
                   : b.SoftwareMode() == kSoftwareModeRichText
                       ? "rich text, " + std::to_string(b.Notes.size()) + " bytes"
                       : "plain text, " + std::to_string(b.Notes.size()) + " bytes");

    FOut << '\n';
    Line("Block size:", std::to_string(b.BlockSize()));
    Line("Upper limit:", Value(b.UpperLimit()));
    Line("Lower limit:", Value(b.LowerLimit()));
    Line("Offset:", Value(b.Offset()));
    Line("Roughness:", Value(b.Rough()));
    size_t active = 0, deleted = 0, invalid = 0;
    for (const TReading& r : b.Readings) {
      active += r.Status == kStatusActive;
      deleted += r.Status == kStatusDeleted;
      invalid += r.Status == kStatusInvalid;
    }
    Line("Readings:", std::to_string(b.Readings.size()) + " (" + std::to_string(active) + " active, " +
                          std::to_string(deleted) + " deleted, " + std::to_string(invalid) + " invalid)");
    Line("Reading notes:", std::to_string(b.ReadingNotes.size()));
    Line("Pictures:", std::to_string(b.Pictures.size()));
    for (const TBatchPicture& p : b.Pictures)
      Line(Cp1252ToUtf8(p.Name), std::to_string(p.Content.size()) + " bytes", 2);

    FOut << "\nCalibration points:\n";
    const TCalData& cal = b.CalData();
    bool any = false;
    for (int k = 1; k <= kCalRecordCount; ++k) {
      if (!cal.Available(k))
        continue;
      any = true;
      FOut << "  " << k << ": " << Cp1252ToUtf8(cal.Name(k)) << '\n';
      for (int p = 0; p < kCalPointCount; ++p) {
        const TCalPoint point = cal.Point(k, p);
        if (point.Set)
          FOut << "     " << Value(point.Value) << '\n';
      }
    }
    if (!any)
      FOut << "  none\n";

    const TBatchStatistics& s = b.Statistics();
    FOut << "\nStatistics:\n";
    Line("Blocks:", Count("100%", s.StatCount), 2);
    Line("Above upper limit:", Count(s.AboveText, s.AboveCount), 2);
    Line("Within limits:", Count(s.WithinText, s.WithinCount), 2);
    Line("Below lower limit:", Count(s.BelowText, s.BelowCount), 2);
    Line("Mean:", Value(s.Mean, 1), 2);
    Line("Standard deviation:", Value(s.StdDev, 1), 2);
    Line("Coefficient of variation:", std::isfinite(s.VarCoeff) ? Printf("%5.2f%%", s.VarCoeff) : std::string(kNoValue),
         2);
    Line("Median:", Value(s.Median), 2);
    Line("Maximum:", Value(s.Maximum), 2);
    Line("Minimum:", Value(s.Minimum), 2);
    Line("Measuring range:", Value(s.MeasRange), 2);
    Line("Limit range:", Value(s.LimitRange), 2);
    Line("Cp:", std::isfinite(s.Cp) ? Printf("%.3f", s.Cp) : std::string(kNoValue), 2);
    Line("Cpk:", std::isfinite(s.Cpk) ? Printf("%.3f", s.Cpk) : std::string(kNoValue), 2);
  }

 private:
  std::ostream& FOut;
  const TBatchObject& FBatch;
};

void RunShow(TCliContext& ctx, const TShowOptions& options)
{
  TReadOnlyBatch batch = OpenBatchForReading(ctx, options.File);
  if (!batch)
    return;
  if (options.Json)
    ctx.Out << BatchToJson(*batch).dump(2) << '\n';
  else
    TShowText(ctx.Out, *batch).Print(options.File);
}

}  // namespace

void RegisterShowCommands(CLI::App& app, TCliContext& ctx)
{
  auto options = std::make_shared<TShowOptions>();
  CLI::App* show =
      app.add_subcommand("show", "Show the header, parameters, calibration and statistics of a batch file");
  show->add_option("FILE", options->File, "Batch file (.kv7)")->required();
  show->add_flag("--json", options->Json, "Print everything as one JSON object");
  show->callback([&ctx, options] { RunShow(ctx, *options); });
}
