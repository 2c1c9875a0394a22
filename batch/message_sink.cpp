#include "batch/message_sink.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

std::atomic<TMessageSink*> gSink{nullptr};

TStderrMessageSink& StderrSink()
{
  static TStderrMessageSink sink;
  return sink;
}

}  // namespace

const char* SeverityName(TMessageSeverity severity)
{
  switch (severity) {
    case TMessageSeverity::Info:
      return "info";
    case TMessageSeverity::Warning:
      return "warning";
    case TMessageSeverity::Error:
      return "error";
  }
  return "error";
}

void TStderrMessageSink::Report(TMessageSeverity severity, std::string_view text)
{
  // Lines of concurrent reports must not interleave.
  static std::mutex lock;
  std::lock_guard guard(lock);
  std::fprintf(stderr, "%s: %.*s\n", SeverityName(severity), static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
}

void SetMessageSink(TMessageSink* sink)
{
  gSink.store(sink, std::memory_order_release);
}

TMessageSink& GetMessageSink()
{
  TMessageSink* sink = gSink.load(std::memory_order_acquire);
  return sink ? *sink : StderrSink();
}

void ReportMessage(TMessageSeverity severity, std::string_view text, TMessageSink* sink)
{
  (sink ? *sink : GetMessageSink()).Report(severity, text);
}
