#include "batch/reading.h"

#include <bit>
#include <cstring>

void EncodeReading(const TReading& r, std::uint8_t* out)
{
  const auto bits = std::bit_cast<std::uint64_t>(r.Value);
  for (int i = 0; i < 8; ++i)
    out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  out[8] = r.Status;
  out[9] = r.CalIndex;
  std::memcpy(out + 10, r.Reserved.data(), r.Reserved.size());
}

TReading DecodeReading(const std::uint8_t* in)
{
  TReading r;
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= std::uint64_t{in[i]} << (8 * i);
  r.Value = std::bit_cast<double>(bits);
  r.Status = in[8];
  r.CalIndex = in[9];
  std::memcpy(r.Reserved.data(), in + 10, r.Reserved.size());
  return r;
}

TReading DecodeGaugeReading(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2)
{
  // The three bytes are an IEEE single with a 6-bit exponent biased by 8 and
  // the top 15 bits of the fraction; bit 0 of b0 is the measuring system.
  const std::uint32_t sign = (b2 >> 7) & 1u;
  const std::uint32_t exponent = (b2 & 0x3Fu) + 119u;
  const std::uint32_t fraction = (std::uint32_t{b1} << 15) | ((std::uint32_t{b0} >> 1) << 8);
  const float f = std::bit_cast<float>((sign << 31) | (exponent << 23) | fraction);
  TReading r;
  r.Value = static_cast<double>(f);
  r.CalIndex = (b0 & 1u) ? 2 : 1;
  r.Status = (b2 & 0x40u) ? kStatusActive : kStatusInvalid;
  return r;
}
