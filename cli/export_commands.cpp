// kelvo7-cli export: the PDF, text, workbook and CSV exports without a window.
#include <QGuiApplication>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "batch/batch_object.h"
#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/output_files.h"
#include "report/export_files.h"
#include "settings/settings_file.h"

namespace {

struct TExportOptions {
  std::string File;
  std::string Pdf, Txt, Xlsx, Csv;
  bool Force = false;
};

void RunExport(TCliContext& ctx, const TExportOptions& options)
{
  const std::pair<TExportFormat, const std::string*> wanted[] = {{TExportFormat::Pdf, &options.Pdf},
                                                                 {TExportFormat::Text, &options.Txt},
                                                                 {TExportFormat::Workbook, &options.Xlsx},
                                                                 {TExportFormat::Csv, &options.Csv}};
  std::vector<std::pair<TExportFormat, std::string>> outputs;
  for (const auto& [format, path] : wanted)
    if (!path->empty())
      outputs.emplace_back(format, *path);
  if (outputs.empty()) {
    ctx.Fail(kExitUsage, "Nothing to export: give --pdf, --txt, --xlsx or --csv");
    return;
  }
  if (!OutputsAllowed(ctx, PathsOf(outputs), options.Force))
    return;
  const TReadOnlyBatch batch = OpenBatchForReading(ctx, options.File);
  if (!batch)
    return;

  // Drawing needs a GUI application.
  const std::unique_ptr<QGuiApplication> app = DrawingApplication();
  const TSetupData setup = ReadSettings(SettingsPath()).Setup;
  for (const auto& [format, path] : outputs) {
    QString error;
    if (!ExportBatch(format, *batch, setup, QString::fromLocal8Bit(path.c_str()), &error)) {
      ctx.Fail(kExitFile, error.isEmpty() ? "\"" + path + "\" was not written" : error.toStdString());
      continue;
    }
    ctx.Out << "Written: " << path << '\n';
  }
}

}  // namespace

void RegisterExportCommands(CLI::App& app, TCliContext& ctx)
{
  auto options = std::make_shared<TExportOptions>();
  CLI::App* cmd = app.add_subcommand(
      "export", "Export a batch file as PDF, text, workbook (.xlsx) and CSV with the export settings of Kelvo 7");
  cmd->add_option("FILE", options->File, "Batch file (.kv7)")->required();
  cmd->add_option("--pdf", options->Pdf, "PDF report to write");
  cmd->add_option("--txt", options->Txt, "Text report to write");
  cmd->add_option("--xlsx", options->Xlsx, "Workbook to write");
  cmd->add_option("--csv", options->Csv, "Readings as CSV to write");
  cmd->add_flag("--force", options->Force, "Replace existing files");
  cmd->callback([&ctx, options] { RunExport(ctx, *options); });
}
