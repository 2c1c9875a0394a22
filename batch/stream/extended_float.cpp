#include "batch/stream/extended_float.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace zel {
namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr int kExtendedBias = 16383;

enum class TKind { Zero, Finite, Infinity, NaN, Invalid };

// A value split into sign, kind and, for finite values, significand and exponent, with
// value = Significand / 2^63 * 2^Exponent and the top bit of the significand set.
struct TUnpacked {
  bool Negative = false;
  TKind Kind = TKind::Zero;
  int Exponent = 0;
  std::uint64_t Significand = 0;
};

TUnpacked Unpack(const TZelExtended& value)
{
  std::uint64_t significand = 0;
  for (int i = 7; i >= 0; --i)
    significand = (significand << 8) | value.Bytes[static_cast<std::size_t>(i)];
  const unsigned signExponent = value.Bytes[8] | (value.Bytes[9] << 8);
  TUnpacked u;
  u.Negative = (signExponent & 0x8000) != 0;
  const int biased = static_cast<int>(signExponent & 0x7FFF);
  const bool integerBit = (significand & kTopBit) != 0;
  u.Significand = significand;
  if (biased == 0x7FFF) {
    if (!integerBit)
      u.Kind = TKind::Invalid;  // pseudo-infinity or pseudo-NaN
    else
      u.Kind = (significand & ~kTopBit) == 0 ? TKind::Infinity : TKind::NaN;
  } else if (biased == 0) {
    if (significand == 0) {
      u.Kind = TKind::Zero;
    } else {
      // Denormal or pseudo-denormal: both scale by 2^(1 - bias).
      const int shift = std::countl_zero(significand);
      u.Kind = TKind::Finite;
      u.Significand = significand << shift;
      u.Exponent = 1 - kExtendedBias - shift;
    }
  } else if (!integerBit) {
    u.Kind = TKind::Invalid;  // unnormal
  } else {
    u.Kind = TKind::Finite;
    u.Exponent = biased - kExtendedBias;
  }
  return u;
}

TZelExtended Pack(bool negative, unsigned biasedExponent, std::uint64_t significand)
{
  TZelExtended result;
  for (std::size_t i = 0; i < 8; ++i)
    result.Bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  const unsigned signExponent = (negative ? 0x8000u : 0u) | (biasedExponent & 0x7FFF);
  result.Bytes[8] = static_cast<std::uint8_t>(signExponent);
  result.Bytes[9] = static_cast<std::uint8_t>(signExponent >> 8);
  return result;
}

// Finite value from a normalized significand and the exponent of its top bit.
TZelExtended PackFinite(bool negative, int exponent, std::uint64_t significand)
{
  int biased = exponent + kExtendedBias;
  if (biased <= 0) {
    // Below the normal range (only reachable from a wide long double): denormalize.
    const int shift = 1 - biased;
    significand = shift >= 64 ? 0 : significand >> shift;
    biased = 0;
  }
  return Pack(negative, static_cast<unsigned>(biased), significand);
}

// Drops `shift` low bits of `significand`, rounding to nearest, ties to even.
std::uint64_t RoundShift(std::uint64_t significand, int shift)
{
  if (shift <= 0)
    return significand;
  if (shift > 64)
    return 0;
  if (shift == 64)
    return significand > kTopBit ? 1 : 0;  // a tie rounds to the even 0
  const std::uint64_t kept = significand >> shift;
  const std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return (rest > half || (rest == half && (kept & 1))) ? kept + 1 : kept;
}

// Layout of a binary target format.
struct TFormat {
  int Precision;    // significand bits including the leading one
  int MinExponent;  // exponent of the smallest normal value
  int MaxExponent;
  bool Subnormals;
};

// Rounded result in a target format: the encoded exponent field (0 for subnormals) and the
// significand bits including the leading one (a subnormal has it clear).
struct TRounded {
  enum { Zero, Finite, Overflow } Kind = Zero;
  int BiasedExponentMinusBias = 0;  // exponent of the leading bit (normal results)
  std::uint64_t Significand = 0;
  bool Subnormal = false;
};

TRounded RoundTo(const TUnpacked& u, const TFormat& format)
{
  TRounded r;
  int exponent = u.Exponent;
  const int normalShift = 64 - format.Precision;
  if (exponent < format.MinExponent && format.Subnormals) {
    const int shift = normalShift + (format.MinExponent - exponent);
    const std::uint64_t q = RoundShift(u.Significand, shift);
    if (q == 0)
      return r;
    r.Kind = TRounded::Finite;
    if (q >= (std::uint64_t{1} << (format.Precision - 1))) {
      // Rounded up to the smallest normal value.
      r.BiasedExponentMinusBias = format.MinExponent;
      r.Significand = q;
    } else {
      r.Subnormal = true;
      r.Significand = q;
    }
    return r;
  }
  std::uint64_t q = RoundShift(u.Significand, normalShift);
  if (q == (std::uint64_t{1} << format.Precision)) {
    q >>= 1;
    ++exponent;
  }
  if (exponent > format.MaxExponent) {
    r.Kind = TRounded::Overflow;
    return r;
  }
  if (exponent < format.MinExponent)
    return r;  // no subnormals: flush to zero
  r.Kind = TRounded::Finite;
  r.BiasedExponentMinusBias = exponent;
  r.Significand = q;
  return r;
}

constexpr TFormat kDouble{53, -1022, 1023, true};
constexpr TFormat kSingle{24, -126, 127, true};
constexpr TFormat kReal48{40, -128, 126, false};

std::uint64_t DoubleBits(double value)
{
  return std::bit_cast<std::uint64_t>(value);
}

}  // namespace

TZelExtended DoubleToExtended(double value)
{
  const std::uint64_t bits = DoubleBits(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {
    if (fraction == 0)
      return Pack(negative, 0x7FFF, kTopBit);
    return Pack(negative, 0x7FFF, kTopBit | kQuietBit | (fraction << 11));
  }
  if (biased == 0) {
    if (fraction == 0)
      return Pack(negative, 0, 0);
    const int leading = 63 - std::countl_zero(fraction);
    return PackFinite(negative, leading - 1074, fraction << (63 - leading));
  }
  return PackFinite(negative, biased - 1023, kTopBit | (fraction << 11));
}

TZelExtended SingleToExtended(float value)
{
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint64_t fraction = bits & 0x7FFFFF;
  if (biased == 0xFF) {
    if (fraction == 0)
      return Pack(negative, 0x7FFF, kTopBit);
    return Pack(negative, 0x7FFF, kTopBit | kQuietBit | (fraction << 40));
  }
  if (biased == 0) {
    if (fraction == 0)
      return Pack(negative, 0, 0);
    const int leading = 63 - std::countl_zero(fraction);
    return PackFinite(negative, leading - 149, fraction << (63 - leading));
  }
  return PackFinite(negative, biased - 127, kTopBit | (fraction << 40));
}

TZelExtended CompToExtended(std::int64_t value)
{
  if (value == 0)
    return Pack(false, 0, 0);
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? (~static_cast<std::uint64_t>(value) + 1) : static_cast<std::uint64_t>(value);
  const int shift = std::countl_zero(magnitude);
  return PackFinite(negative, 63 - shift, magnitude << shift);
}

TZelExtended Real48ToExtended(const TZelReal48& value)
{
  const auto& b = value.Bytes;
  if (b[0] == 0)
    return Pack(false, 0, 0);
  const std::uint64_t fraction = std::uint64_t{b[1]} | (std::uint64_t{b[2]} << 8) | (std::uint64_t{b[3]} << 16) |
                                 (std::uint64_t{b[4]} << 24) | (std::uint64_t{b[5] & 0x7Fu} << 32);
  const bool negative = (b[5] & 0x80) != 0;
  return PackFinite(negative, b[0] - 129, kTopBit | (fraction << 24));
}

double ExtendedToDouble(const TZelExtended& value)
{
  const TUnpacked u = Unpack(value);
  const std::uint64_t sign = u.Negative ? kTopBit : 0;
  std::uint64_t bits = 0;
  switch (u.Kind) {
    case TKind::Zero:
      bits = sign;
      break;
    case TKind::Infinity:
      bits = sign | (std::uint64_t{0x7FF} << 52);
      break;
    case TKind::NaN:
      bits = sign | (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) |
             ((u.Significand >> 11) & ((std::uint64_t{1} << 52) - 1));
      break;
    case TKind::Invalid:
      bits = 0xFFF8000000000000ull;  // x87 default NaN
      break;
    case TKind::Finite: {
      const TRounded r = RoundTo(u, kDouble);
      if (r.Kind == TRounded::Zero)
        bits = sign;
      else if (r.Kind == TRounded::Overflow)
        bits = sign | (std::uint64_t{0x7FF} << 52);
      else if (r.Subnormal)
        bits = sign | r.Significand;
      else
        bits = sign | (static_cast<std::uint64_t>(r.BiasedExponentMinusBias + 1023) << 52) |
               (r.Significand & ((std::uint64_t{1} << 52) - 1));
      break;
    }
  }
  return std::bit_cast<double>(bits);
}

float ExtendedToSingle(const TZelExtended& value)
{
  const TUnpacked u = Unpack(value);
  const std::uint32_t sign = u.Negative ? 0x80000000u : 0u;
  std::uint32_t bits = 0;
  switch (u.Kind) {
    case TKind::Zero:
      bits = sign;
      break;
    case TKind::Infinity:
      bits = sign | 0x7F800000u;
      break;
    case TKind::NaN:
      bits = sign | 0x7FC00000u | static_cast<std::uint32_t>((u.Significand >> 40) & 0x7FFFFF);
      break;
    case TKind::Invalid:
      bits = 0xFFC00000u;
      break;
    case TKind::Finite: {
      const TRounded r = RoundTo(u, kSingle);
      if (r.Kind == TRounded::Zero)
        bits = sign;
      else if (r.Kind == TRounded::Overflow)
        bits = sign | 0x7F800000u;
      else if (r.Subnormal)
        bits = sign | static_cast<std::uint32_t>(r.Significand);
      else
        bits = sign | (static_cast<std::uint32_t>(r.BiasedExponentMinusBias + 127) << 23) |
               static_cast<std::uint32_t>(r.Significand & 0x7FFFFF);
      break;
    }
  }
  return std::bit_cast<float>(bits);
}

std::int64_t ExtendedToComp(const TZelExtended& value)
{
  constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
  const TUnpacked u = Unpack(value);
  if (u.Kind == TKind::Zero)
    return 0;
  if (u.Kind != TKind::Finite)
    return kIndefinite;
  if (u.Exponent >= 63)
    return kIndefinite;  // |value| >= 2^63 (-2^63 is the same bits)
  const std::uint64_t magnitude = RoundShift(u.Significand, 63 - u.Exponent);
  if (magnitude >= kTopBit)
    return kIndefinite;
  const auto result = static_cast<std::int64_t>(magnitude);
  return u.Negative ? -result : result;
}

bool ExtendedToReal48(const TZelExtended& value, TZelReal48& out)
{
  const TUnpacked u = Unpack(value);
  if (u.Kind == TKind::Zero) {
    out = TZelReal48{};
    return true;
  }
  if (u.Kind != TKind::Finite)
    return false;
  const TRounded r = RoundTo(u, kReal48);
  if (r.Kind == TRounded::Overflow)
    return false;
  TZelReal48 result{};
  if (r.Kind == TRounded::Finite) {
    const std::uint64_t fraction = r.Significand & ((std::uint64_t{1} << 39) - 1);
    result.Bytes[0] = static_cast<std::uint8_t>(r.BiasedExponentMinusBias + 129);
    for (std::size_t i = 1; i <= 5; ++i)
      result.Bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    if (u.Negative)
      result.Bytes[5] |= 0x80;
  }
  out = result;
  return true;
}

double Real48ToDouble(const TZelReal48& value)
{
  return ExtendedToDouble(Real48ToExtended(value));
}

bool DoubleToReal48(double value, TZelReal48& out)
{
  return ExtendedToReal48(DoubleToExtended(value), out);
}

long double ExtendedToLongDouble(const TZelExtended& value)
{
  const TUnpacked u = Unpack(value);
  long double result = 0.0L;
  switch (u.Kind) {
    case TKind::Zero:
      result = 0.0L;
      break;
    case TKind::Infinity:
      result = std::numeric_limits<long double>::infinity();
      break;
    case TKind::NaN:
    case TKind::Invalid:
      result = std::numeric_limits<long double>::quiet_NaN();
      break;
    case TKind::Finite:
      result = std::ldexp(static_cast<long double>(u.Significand), u.Exponent - 63);
      break;
  }
  return u.Negative ? -result : result;
}

TZelExtended LongDoubleToExtended(long double value)
{
  const bool negative = std::signbit(value);
  if (std::isnan(value))
    return Pack(negative, 0x7FFF, kTopBit | kQuietBit);
  if (std::isinf(value))
    return Pack(negative, 0x7FFF, kTopBit);
  if (value == 0.0L)
    return Pack(negative, 0, 0);
  int exponent = 0;
  const long double mantissa = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
  const long double scaled = std::ldexp(mantissa, 64);                   // [2^63, 2^64)
  long double whole = std::floor(scaled);
  const long double rest = scaled - whole;
  std::uint64_t significand = static_cast<std::uint64_t>(whole);
  // Only a long double wider than 64 significand bits leaves a rest to round.
  if (rest > 0.5L || (rest == 0.5L && (significand & 1))) {
    if (++significand == 0) {
      significand = kTopBit;
      ++exponent;
    }
  }
  return PackFinite(negative, exponent - 1, significand);
}

}  // namespace zel
