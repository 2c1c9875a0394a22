#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "batch/csv_text.h"
#include "cli/cli_context.h"
#include "cli/commands.h"

namespace {

struct TReadingsOptions {
  std::string File;
  bool Csv = false;
};

// The notes of the reading rows ('M' and 'G'), by reading position; several notes on one
// row are kept, one per line.
std::map<int32_t, std::string> RowNotes(const TBatchObject& batch)
{
  std::map<int32_t, std::string> notes;
  for (const TReadingNote& n : batch.ReadingNotes) {
    if (n.Kind != 'M' && n.Kind != 'G')
      continue;
    std::string& text = notes[n.Index];
    if (!text.empty())
      text += '\n';
    text += Cp1252ToUtf8(n.Text);
  }
  return notes;
}

void RunReadings(TCliContext& ctx, const TReadingsOptions& options)
{
  TReadOnlyBatch batch = OpenBatchForReading(ctx, options.File);
  if (!batch)
    return;
  const auto notes = RowNotes(*batch);
  std::ostream& out = ctx.Out;
  if (options.Csv)
    out << "Number,Value (um),Status,Calibration,Note\n";
  else
    out << "Number  Value            Status   Cal  Note\n";
  std::string line;
  for (size_t i = 0; i < batch->Readings.size(); ++i) {
    const TReading& r = batch->Readings[i];
    const auto note = notes.find(static_cast<int32_t>(i));
    const std::string noteText = note == notes.end() ? std::string() : note->second;
    line.clear();
    if (options.Csv) {
      line += std::to_string(i + 1) + ',' + PlainNumber(r.Value) + ',' + std::to_string(r.Status) + ',' +
              std::to_string(r.CalIndex) + ',' + CsvField(noteText);
    } else {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%6zu  %-15s  %-7s  %3d  ", i + 1,
                    Cp1252ToUtf8(batch->FormatValue(r.Value)).c_str(), StatusName(r.Status).c_str(), r.CalIndex);
      line += buf;
      for (char c : noteText)
        line += c == '\n' ? std::string(" / ") : std::string(1, c);
      while (!line.empty() && line.back() == ' ')
        line.pop_back();
    }
    out << line << '\n';
  }
}

}  // namespace

void RegisterReadingsCommands(CLI::App& app, TCliContext& ctx)
{
  auto options = std::make_shared<TReadingsOptions>();
  CLI::App* readings = app.add_subcommand("readings", "List the readings of a batch file with their notes");
  readings->add_option("FILE", options->File, "Batch file (.kv7)")->required();
  readings->add_flag("--csv", options->Csv,
                     "Comma-separated values: number, value in micrometres, status, calibration index, note");
  readings->callback([&ctx, options] { RunReadings(ctx, *options); });
}
