#pragma once

// Faults the simulated gauge injects on request. Every decision comes from one seeded generator, drawn
// in a fixed order per request, telegram and byte, so a run with the same seed and the same requests
// goes wrong in exactly the same places.

#include <cstdint>
#include <string>
#include <vector>

struct TSimFaults {
  // Fractions (0..1) of the bytes the gauge sends that are dropped, corrupted or sent late.
  double DropByteRate = 0;
  double CorruptByteRate = 0;
  double DelayByteRate = 0;
  // Fractions of the telegrams (frames) the gauge sends that are dropped, corrupted or sent late.
  double DropTelegramRate = 0;
  double CorruptTelegramRate = 0;
  double DelayTelegramRate = 0;
  // How late a delayed byte or telegram is.
  int DelayMs = 50;
  // Answer a fraction of the requests with a NAK carrying this code (0: never).
  int NakCode = 0;
  double NakRate = 1.0;
  // Fraction of requests that get no answer at all (1: the gauge stays silent).
  double SilentRate = 0;
  // A command (catalogue code, e.g. "*FTI") the gauge takes SlowMs milliseconds for: it does the
  // work at once, hears nothing meanwhile (requests then are lost, as on a gauge busy writing its
  // flash) and answers when done, or never when SlowNoAnswer.
  std::string SlowCode;
  int SlowMs = 0;
  bool SlowNoAnswer = false;
  // A command (catalogue code) the gauge does not carry out at its RefuseNth use: it answers a NAK
  // with RefuseNakCode, or nothing (once), or nothing from then on (a gauge gone silent).
  enum TRefuse { rfNak, rfSilentOnce, rfSilentFrom };
  std::string RefuseCode;
  int RefuseNth = 1;
  TRefuse Refuse = rfNak;
  int RefuseNakCode = 36;
  std::uint64_t Seed = 1;

  bool Any() const
  {
    return DropByteRate > 0 || CorruptByteRate > 0 || DelayByteRate > 0 || DropTelegramRate > 0 ||
           CorruptTelegramRate > 0 || DelayTelegramRate > 0 || NakCode != 0 || SilentRate > 0 || !SlowCode.empty() ||
           !RefuseCode.empty();
  }
};

// splitmix64: small, fast, and the same sequence on every platform and standard library.
class TSimRandom {
 public:
  explicit TSimRandom(std::uint64_t seed = 1) : FState(seed) {}
  std::uint64_t Next()
  {
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // True with probability rate; always draws, so the sequence does not depend on the rates.
  bool Chance(double rate) { return Unit() < rate; }
  std::uint8_t NonZeroByte() { return static_cast<std::uint8_t>(1 + Next() % 255); }

 private:
  std::uint64_t FState;
};

// One byte on its way to the wire, with an extra pause before it.
struct TWireByte {
  std::uint8_t Byte = 0;
  int PauseBeforeUs = 0;
};

// Applies the telegram and byte faults to the frames of one answer (or one cyclic telegram).
std::vector<TWireByte> ApplyOutputFaults(const std::vector<std::vector<std::uint8_t>>& frames, const TSimFaults& faults,
                                         TSimRandom& random);
