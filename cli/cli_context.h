#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "batch/display_settings.h"
#include "batch/message_sink.h"
#include "cli/exit_codes.h"

class TBatchObject;

// Prints the core libraries' messages on standard error, one line each, and remembers
// whether an error was among them.
class TCliMessageSink : public TMessageSink {
 public:
  explicit TCliMessageSink(std::ostream& err) : FErr(err) {}
  void Report(TMessageSeverity severity, std::string_view text) override;
  bool ErrorReported() const { return FErrorReported; }
  int ReportCount() const { return FReportCount; }

 private:
  std::ostream& FErr;
  bool FErrorReported = false;
  int FReportCount = 0;
};

// What every command gets: the output streams, the message sink, the exit code and the
// settings of the desktop program.
class TCliContext {
 public:
  TCliContext(std::ostream& out, std::ostream& err);

  std::ostream& Out;
  std::ostream& Err;
  TCliMessageSink Sink;
  int ExitCode = kExitOk;

  // Reports `message` as "kelvo7-cli: message" on standard error and sets the exit code.
  void Fail(int exitCode, std::string_view message);
  void Warn(std::string_view message);

  // From the desktop program's settings file, read on first use.
  const TDisplaySettings& Display();

 private:
  bool FDisplayRead = false;
  TDisplaySettings FDisplay;
};

// A record opened only to be looked at: its file is never written, even when loading or
// computing marked it modified. Empty, with the exit code set and the reason reported,
// when the file is missing or is no batch file.
struct TReadOnlyBatchDeleter {
  void operator()(TBatchObject* batch) const;
};
using TReadOnlyBatch = std::unique_ptr<TBatchObject, TReadOnlyBatchDeleter>;
TReadOnlyBatch OpenBatchForReading(TCliContext& ctx, const std::string& path);
