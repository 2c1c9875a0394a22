#include "sim/sim_print_options.h"

#include "sim/sim_print_batch.h"
#include "sim/sim_printer.h"

#include <CLI/CLI.hpp>

void AddPrintOptions(CLI::App& app, TSimPrintOptions& o)
{
  CLI::Option* print = app.add_flag(
      "--print", o.Print,
      "Print a batch protocol as plain text, as a gauge with its transmission protocol off (again on SIGUSR1)");
  app.add_option("--print-batch", o.BatchFile, "Batch file (.kv7) to print (default: a small built-in batch)")
      ->needs(print);
  app.add_option("--print-language", o.Language, "Language of the printed labels: en de fr es it sv da no cs pl")
      ->needs(print)
      ->capture_default_str();
  app.add_flag("--print-mils", o.Mils, "Print the values in mils")->needs(print);
  app.add_option("--print-block-size", o.BlockSize, "Print with this block size (R10, R20 and R30 print blocks)")
      ->check(CLI::Range(1, 255))
      ->needs(print);
  app.add_option("--print-delay", o.DelayMs, "Milliseconds from start to the first print")
      ->check(CLI::Range(0, 3600000))
      ->needs(print)
      ->capture_default_str();
}

std::optional<std::string> BuildPrintout(const TSimPrintOptions& o, TSimModel model, std::string& error)
{
  TSimPrintLayout layout;
  layout.Model = model;
  layout.Mils = o.Mils;
  const auto language = SimPrintLanguageFromCode(o.Language);
  if (!language) {
    error = "unknown print language \"" + o.Language + "\"";
    return std::nullopt;
  }
  layout.Language = *language;
  std::optional<TSimPrintBatch> batch = BuiltInPrintBatch();
  if (!o.BatchFile.empty())
    batch = LoadPrintBatch(o.BatchFile, error);
  if (!batch)
    return std::nullopt;
  if (o.BlockSize > 0)
    batch->BlockSize = o.BlockSize;
  return PrintProtocol(*batch, layout);
}
