// A gauge's replies are outside input: arbitrary reply bytes through every command's decoding (which
// fills the tree's elements and quick information, the parameter list and the file reads), and through
// the download's readers of parameter values and readings.
// Input: byte 0 chooses the command (a catalogue row), byte 1 is the request's first parameter byte
// (some commands decode by what they asked for), the rest is the reply.

#include "batch/reading.h"
#include "gauge/command_table.h"
#include "gauge/gauge.h"
#include "gauge/reply_bytes.h"
#include "link/transport/serial/com_manager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size < 2)
    return 0;
  TGauge& gauge = Gauge();
  const auto& table = GaugeCommandTable();
  const int row = 1 + data[0] % kGaugeCommandCount;
  TNVKDeviceFunction* f = gauge.Command(*table[static_cast<std::size_t>(row)].CmdClass->Family());
  const std::size_t n = std::min<std::size_t>(size - 2, TBuffer::Capacity);
  const TBuffer reply = TBuffer::Of(std::span<const std::uint8_t>(data + 2, n));
  if (f) {
    for (const bool success : {true, false}) {
      f->Params = TBuffer::Of({data[1]});
      f->Reply = reply;
      f->Evaluate(success);
    }
  }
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
