// A gauge's replies are outside input: arbitrary reply bytes through every command's decoding (which
// fills the tree's elements and quick information, the parameter list and the file reads), and through
// the download's readers of parameter values and readings.
// Input: byte 0 chooses the command (a catalogue row), byte 1 how many of the next two bytes are the
// request's parameters (some commands decode by what they asked for: the overload, the type letters),
// the rest is the reply.

#include "batch/reading.h"
#include "gauge/command_table.h"
#include "gauge/gauge.h"
#include "gauge/gauge_commands_other.h"
#include "gauge/reply_bytes.h"
#include "link/transport/serial/com_manager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

void Check(bool ok)
{
  if (!ok)
    std::abort();
}

TGauge& Gauge()
{
  // No ports: the engine is never connected, only its command objects are used.
  static TCOMManager manager([] {
    TCOMManagerOptions o;
    o.DevRoot = "/nonexistent-kelvo-dev";
    return o;
  }());
  static TNVKComm comm(&manager);
  static TGauge gauge(&comm);
  return gauge;
}

// The typed replies of the commands no flow issues: values only from a reply of the exact length.
void CheckTypedReplies(TGauge& gauge, const TBuffer& reply)
{
  const std::size_t n = reply.Size();
  auto& value = gauge.Cmd<TGaugeGetValue>();
  for (const char* typ : {"M", "MF", "C"}) {
    value.Params = TBuffer::Of(std::string_view(typ));
    value.Reply = reply;
    const std::size_t whole = typ[0] == 'C' ? 16 : typ[1] ? 19 : 9;
    Check(value.Evaluate(true) == (n == whole));
    if (n != whole)
      Check(value.MeasSystem == 0 && value.MeasValCount == 0 && value.MeasValue == 0 && value.RawValue == 0);
    Check(value.Flags <= 3);
  }
  auto& cal = gauge.Cmd<TGaugeBLGetCal>();
  cal.Reply = reply;
  Check(cal.Evaluate(true) == (n == TPowerCalibration::kSize));
  if (n == TPowerCalibration::kSize) {
    TBuffer back;
    PushPowerCalibration(back, cal.Calibration);
    Check(back == reply);
  }
  auto& line = gauge.Cmd<TGaugeDisplayLine>();
  line.Reply = reply;
  Check(line.Evaluate(true) == (n == 16 || n == 40));
  for (std::size_t i = 0; i <= TGaugeDisplayLine::kPixels; ++i)
    Check(line.Pixel(i) >= 0 && line.Pixel(i) <= 3);
  auto& memory = gauge.Cmd<TGaugeMemoryRead>();
  memory.Reply = reply;
  const bool read = memory.Evaluate(true);
  Check(read == (n >= 3 && n % 2 == 1));
  Check(memory.Address <= TGaugeMemoryRead::kMaxAddress && memory.Words.size() == (read ? (n - 3) / 2 : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  constexpr std::size_t kHead = 4;
  if (size < kHead)
    return 0;
  TGauge& gauge = Gauge();
  const auto& table = GaugeCommandTable();
  const int row = 1 + data[0] % kGaugeCommandCount;
  TNVKDeviceFunction* f = gauge.Command(*table[static_cast<std::size_t>(row)].CmdClass->Family());
  const TBuffer params = TBuffer::Of(std::span<const std::uint8_t>(data + 2, data[1] % 3));
  const std::size_t n = std::min<std::size_t>(size - kHead, TBuffer::Capacity);
  const TBuffer reply = TBuffer::Of(std::span<const std::uint8_t>(data + kHead, n));
  if (f) {
    for (const bool success : {true, false}) {
      f->Params = params;
      f->Reply = reply;
      // A failed exchange never counts as done, except where the command says "in every case".
      const bool done = f->Evaluate(success);
      if (!success && done)
        Check(f->Class().Family() == &TGaugeFileAccessTable::ClassInfo ||
              f->Class().Family() == &TGaugeFileBatch::ClassInfo ||
              f->Class().Family() == &TGaugeFileBatchQuickInfo::ClassInfo);
    }
  }
  CheckTypedReplies(gauge, reply);
  // The download's readers: parameter values at every position, whole readings in three bytes.
  for (std::size_t pos = 0; pos <= reply.Size() + 1; ++pos) {
    ReplyFloat(reply, pos);
    Check(ReplyText(reply, pos).size() <= reply.Size());
    ReplyByte(reply, pos);
    ReplyWord(reply, pos);
    ReplyLong(reply, pos);
  }
  for (std::size_t i = 1; i + 2 <= reply.Size(); i += 3)
    DecodeGaugeReading(reply[i], reply[i + 1], reply[i + 2]);
  return 0;
}
