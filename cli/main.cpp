// kelvo7-cli: batch files on the command line.
#include <exception>
#include <iostream>

#include <CLI/CLI.hpp>

#include "batch/message_sink.h"
#include "cli/cli_context.h"
#include "cli/commands.h"

int main(int argc, char** argv)
{
  TCliContext ctx(std::cout, std::cerr);
  SetMessageSink(&ctx.Sink);

  CLI::App app{"Kelvo 7 on the command line: show batch files, list their readings, write them from JSON.",
               "kelvo7-cli"};
  app.set_version_flag("--version", KELVO_VERSION);
  app.require_subcommand(1);

  RegisterShowCommands(app, ctx);
  RegisterReadingsCommands(app, ctx);
  RegisterCreateCommands(app, ctx);
  RegisterLinkCommands(app, ctx);
  RegisterGaugeCommands(app, ctx);
  RegisterImportCommands(app, ctx);
  RegisterExportCommands(app, ctx);
  RegisterCheckCommands(app, ctx);

  int code;
  try {
    app.parse(argc, argv);
    code = ctx.ExitCode;
  } catch (const CLI::ParseError& e) {
    // Help and version end here too, with 0.
    code = app.exit(e) == 0 ? kExitOk : kExitUsage;
  } catch (const std::exception& e) {
    ctx.Fail(kExitFile, e.what());
    code = ctx.ExitCode;
  }
  std::cout.flush();
  SetMessageSink(nullptr);
  return code;
}
