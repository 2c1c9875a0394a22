#include "cli/cli_context.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

#include "settings/display_settings_of.h"
#include "settings/settings_file.h"
#include "batch/batch_object.h"

namespace {
constexpr std::string_view kProgram = "kelvo7-cli: ";
}

void TCliMessageSink::Report(TMessageSeverity severity, std::string_view text)
{
  if (severity == TMessageSeverity::Error)
    FErrorReported = true;
  ++FReportCount;
  FErr << kProgram;
  if (severity == TMessageSeverity::Warning)
    FErr << "warning: ";
  FErr << text << std::endl;
}

TCliContext::TCliContext(std::ostream& out, std::ostream& err) : Out(out), Err(err), Sink(err) {}

void TCliContext::Fail(int exitCode, std::string_view message)
{
  Err << kProgram << message << std::endl;
  ExitCode = exitCode;
}

void TCliContext::Warn(std::string_view message)
{
  Err << kProgram << "warning: " << message << std::endl;
}

const TDisplaySettings& TCliContext::Display()
{
  if (!FDisplayRead) {
    FDisplay = DisplaySettingsOf(ReadSettings(SettingsPath()).Setup);
    FDisplayRead = true;
  }
  return FDisplay;
}

void TReadOnlyBatchDeleter::operator()(TBatchObject* batch) const
{
  batch->SetModified(false);
  delete batch;
}

TReadOnlyBatch OpenBatchForReading(TCliContext& ctx, const std::string& path)
{
  // The record treats a missing file as a new batch, so say plainly why there is none.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    ctx.Fail(kExitFile, "Cannot open \"" + path + "\": " + std::strerror(errno));
    return nullptr;
  }
  if (S_ISDIR(st.st_mode)) {
    ctx.Fail(kExitFile, "Cannot open \"" + path + "\": it is a folder");
    return nullptr;
  }
  if (std::ifstream probe(path, std::ios::binary); !probe) {
    ctx.Fail(kExitFile, "Cannot open \"" + path + "\": " + std::strerror(errno));
    return nullptr;
  }
  const int reportsBefore = ctx.Sink.ReportCount();
  TReadOnlyBatch batch(new TBatchObject(path, &ctx.Sink));
  batch->SetModified(false);
  if (batch->LoadState() != TBatchLoadState::Loaded) {
    // The record normally reports why ("Unknown File Format !!!") through the sink.
    if (ctx.Sink.ReportCount() == reportsBefore)
      ctx.Fail(kExitFile, kUnknownFileFormatText);
    ctx.ExitCode = kExitFile;
    return nullptr;
  }
  batch->Display = ctx.Display();
  return batch;
}
