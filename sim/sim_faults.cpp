#include "sim/sim_faults.h"

std::vector<TWireByte> ApplyOutputFaults(const std::vector<std::vector<std::uint8_t>>& frames, const TSimFaults& faults,
                                         TSimRandom& random)
{
  std::vector<TWireByte> out;
  const int delayUs = faults.DelayMs * 1000;
  for (const auto& frame : frames) {
    const bool dropFrame = random.Chance(faults.DropTelegramRate);
    const bool corruptFrame = random.Chance(faults.CorruptTelegramRate);
    const bool delayFrame = random.Chance(faults.DelayTelegramRate);
    // The damaged byte of a corrupted telegram lies between its start and end byte, so the framing
    // survives and the receiver sees a checksum or address error.
    const std::size_t damaged = frame.size() > 2 ? 1 + random.Next() % (frame.size() - 2) : 0;
    const std::uint8_t mask = random.NonZeroByte();
    if (dropFrame || frame.empty())
      continue;
    int pause = delayFrame ? delayUs : 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
      std::uint8_t b = frame[i];
      if (corruptFrame && i == damaged)
        b ^= (mask & 0x7F) ? (mask & 0x7F) : 0x01;
      const bool dropByte = random.Chance(faults.DropByteRate);
      const bool corruptByte = random.Chance(faults.CorruptByteRate);
      const bool delayByte = random.Chance(faults.DelayByteRate);
      const std::uint8_t byteMask = random.NonZeroByte();
      if (delayByte)
        pause += delayUs;
      if (dropByte)
        continue;
      if (corruptByte)
        b ^= byteMask;
      out.push_back({b, pause});
      pause = 0;
    }
  }
  return out;
}
