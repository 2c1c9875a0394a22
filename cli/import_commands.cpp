// import-print TEXTFILE --to DIR: a gauge's printed protocol, saved as text, into a new batch file.

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "batch/print_import.h"
#include "batch/print_import_file.h"
#include "cli/cli_context.h"
#include "cli/commands.h"

namespace {

struct TImportOptions {
  std::string TextFile;
  std::string Folder;
};

// Local date and time as "YYYY-MM-DD" and as batch days.
void LocalNow(std::string& day, double& days)
{
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  day = text;
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
  days = ParsePrintedDateTime(text).value_or(0);
}

void RunImportPrint(TCliContext& ctx, const TImportOptions& options)
{
  std::error_code ec;
  if (!std::filesystem::is_directory(options.Folder, ec)) {
    ctx.Fail(kExitFile, "\"" + options.Folder + "\" is no folder");
    return;
  }
  std::ifstream in(options.TextFile, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in || std::filesystem::is_directory(options.TextFile, ec)) {
    ctx.Fail(kExitFile, "cannot read \"" + options.TextFile + "\"");
    return;
  }

  const TPrintImportResult result = EvaluatePrintout(bytes, ctx.Display());
  for (const std::string& message : result.Messages) {
    if (!result.BlockSizeError)
      ctx.Warn(message);
  }
  if (result.BlockSizeError) {
    ctx.Fail(kExitFile, std::string(kPrintBlockSizeErrorText) + " Nothing was written.");
    return;
  }

  TPrintImportFileOptions file;
  file.Folder = options.Folder;
  LocalNow(file.Today, file.Now);
  file.Display = ctx.Display();
  file.Sink = &ctx.Sink;
  const std::string written = WritePrintImport(result, file);
  if (written.empty()) {
    // The record has reported why.
    ctx.ExitCode = kExitFile;
    return;
  }
  ctx.Out << result.Readings.size() << " readings imported"
          << "\n"
          << written << std::endl;
}

}  // namespace

void RegisterImportCommands(CLI::App& app, TCliContext& ctx)
{
  auto options = std::make_shared<TImportOptions>();
  CLI::App* import = app.add_subcommand(
      "import-print", "Write a new batch file from a gauge's printed protocol saved as text; prints its path last");
  import->add_option("TEXTFILE", options->TextFile, "The gauge's printout as received (bytes as sent)")->required();
  import->add_option("--to", options->Folder, "Existing folder for the new batch file")->required();
  import->callback([&ctx, options] { RunImportPrint(ctx, *options);
});
}
