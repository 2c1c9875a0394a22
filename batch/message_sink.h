#pragma once
// The one way the core libraries tell the user something. The desktop program
// installs a sink that shows a message box; the command line prints. Texts are
// UTF-8 (file names are passed as the file system gives them).

#include <string_view>

enum class TMessageSeverity { Info, Warning, Error };

class TMessageSink {
 public:
  virtual ~TMessageSink() = default;
  virtual void Report(TMessageSeverity severity, std::string_view text) = 0;
};

// Writes "<severity>: <text>" lines to stderr. Used until another sink is set.
class TStderrMessageSink : public TMessageSink {
 public:
  void Report(TMessageSeverity severity, std::string_view text) override;
};

// Collects nothing; for callers that check results themselves.
class TSilentMessageSink : public TMessageSink {
 public:
  void Report(TMessageSeverity, std::string_view) override {}
};

// Process-wide sink. The caller keeps ownership and must keep it alive until it
// is replaced; nullptr restores the stderr sink. Safe to call from any thread.
void SetMessageSink(TMessageSink* sink);
TMessageSink& GetMessageSink();

// Reports through `sink` when given, else through the process-wide sink.
void ReportMessage(TMessageSeverity severity, std::string_view text, TMessageSink* sink = nullptr);

const char* SeverityName(TMessageSeverity severity);
