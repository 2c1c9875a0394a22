#pragma once
// Software conversions between the 10-byte x87 extended format, the 6-byte Turbo Pascal
// real and the IEEE binary formats. All are bit-exact and round to nearest, ties to even,
// whatever `long double` is on the machine.

#include <array>
#include <cstdint>

// 10 bytes as stored: bytes 0-7 the 64-bit significand with explicit integer bit, bytes 8-9
// the 15-bit exponent (bias 16383) with the sign in the top bit; little-endian.
struct TZelExtended {
  std::array<std::uint8_t, 10> Bytes{};
  bool operator==(const TZelExtended&) const = default;
};

// 6-byte real: byte 0 the exponent (bias 129, 0 means zero), bytes 1-5 the 39-bit fraction
// little-endian, with the sign in the top bit of byte 5. No infinities, NaNs or subnormals.
struct TZelReal48 {
  std::array<std::uint8_t, 6> Bytes{};
  bool operator==(const TZelReal48&) const = default;
};

namespace zel {

// Exact; NaNs keep sign and payload, a signalling NaN becomes quiet.
TZelExtended DoubleToExtended(double value);
TZelExtended SingleToExtended(float value);
// Exact for every 64-bit integer.
TZelExtended CompToExtended(std::int64_t value);
// Exact (a Real48 always fits).
TZelExtended Real48ToExtended(const TZelReal48& value);

// Round to nearest even; too large becomes infinity, too small a subnormal or zero.
// Unsupported encodings (unnormals, pseudo-NaNs, pseudo-infinities) give the default NaN,
// as the x87 unit does.
double ExtendedToDouble(const TZelExtended& value);
float ExtendedToSingle(const TZelExtended& value);
// Rounds to the nearest integer (ties to even). NaN, infinity and values out of range give
// the integer indefinite 0x8000000000000000.
std::int64_t ExtendedToComp(const TZelExtended& value);
// Rounds to nearest even; values below the smallest Real48 become zero. Returns false, and
// leaves `out` alone, for NaN, infinity and values too large for a Real48.
bool ExtendedToReal48(const TZelExtended& value, TZelReal48& out);

double Real48ToDouble(const TZelReal48& value);      // exact
bool DoubleToReal48(double value, TZelReal48& out);  // as ExtendedToReal48

// For text forms: the value as the widest native floating type (rounded if that is narrower),
// and back (rounded to nearest even).
long double ExtendedToLongDouble(const TZelExtended& value);
TZelExtended LongDoubleToExtended(long double value);

}  // namespace zel
