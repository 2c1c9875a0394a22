#include <sys/stat.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "batch/batch_object.h"
#include "cli/batch_json.h"
#include "cli/cli_context.h"
#include "cli/commands.h"

namespace {

struct TCreateOptions {
  std::string Out;
};

void RunCreate(TCliContext& ctx, const TCreateOptions& options, std::istream& in)
{
  // Never over an existing file (or a link, even a dangling one).
  struct stat st {};
  if (::lstat(options.Out.c_str(), &st) == 0) {
    ctx.Fail(kExitFile, "\"" + options.Out + "\" exists already; it is not overwritten");
    return;
  }

  nlohmann::json record;
  try {
    record = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    ctx.Fail(kExitFile, std::string("The input is no JSON: ") + e.what());
    return;
  }

  TBatchObject batch(options.Out, &ctx.Sink);
  if (batch.LoadState() != TBatchLoadState::NoFile) {
    batch.SetModified(false);
    ctx.Fail(kExitFile, "\"" + options.Out + "\" exists already; it is not overwritten");
    return;
  }
  std::vector<std::string> warnings;
  try {
    BatchFromJson(record, batch, warnings);
  } catch (const TJsonInputError& e) {
    batch.SetModified(false);
    ctx.Fail(kExitFile, e.Message);
    return;
  }
  for (const std::string& w : warnings)
    ctx.Warn(w);
  batch.ComputeStatistics();
  if (!batch.Save()) {
    // The record has reported why.
    batch.SetModified(false);
    ctx.ExitCode = kExitFile;
  }
}

}  // namespace

void RegisterCreateCommands(CLI::App& app, TCliContext& ctx)
{
  auto options = std::make_shared<TCreateOptions>();
  CLI::App* create = app.add_subcommand(
      "create", "Write a new batch file from a JSON record on standard input (the shape show --json prints)");
  create->add_option("OUT", options->Out, "New batch file (.kv7); an existing file is not overwritten")->required();
  create->callback([&ctx, options] { RunCreate(ctx, *options, std::cin); });
}
