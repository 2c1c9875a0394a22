#include "batch/stream/extended_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "tests/stream/test_bytes.h"

namespace {

TZelExtended Ext(std::string_view hex)
{
  TZelExtended e;
  const Bytes b = Hex(hex);
  for (std::size_t i = 0; i < 10; ++i)
    e.Bytes[i] = b.at(i);
  return e;
}

std::string ToHex(const TZelExtended& e)
{
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : e.Bytes) {
    if (!s.empty())
      s += ' ';
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// Double <-> extended where both directions are exact.
struct ExactCase {
  const char* What;
  std::uint64_t DoubleBits;
  const char* Extended;
};

const ExactCase kExact[] = {
    {"+0", 0x0000000000000000, "00 00 00 00 00 00 00 00 00 00"},
    {"-0", 0x8000000000000000, "00 00 00 00 00 00 00 00 00 80"},
    {"1", 0x3FF0000000000000, "00 00 00 00 00 00 00 80 FF 3F"},
    {"-2", 0xC000000000000000, "00 00 00 00 00 00 00 80 00 C0"},
    {"0.1", 0x3FB999999999999A, "00 D0 CC CC CC CC CC CC FB 3F"},
    {"max double", 0x7FEFFFFFFFFFFFFF, "00 F8 FF FF FF FF FF FF FE 43"},
    {"min normal", 0x0010000000000000, "00 00 00 00 00 00 00 80 01 3C"},
    {"min subnormal is normal in extended", 0x0000000000000001, "00 00 00 00 00 00 00 80 CD 3B"},
    {"largest subnormal", 0x000FFFFFFFFFFFFF, "00 F0 FF FF FF FF FF FF 00 3C"},
    {"+inf", 0x7FF0000000000000, "00 00 00 00 00 00 00 80 FF 7F"},
    {"-inf", 0xFFF0000000000000, "00 00 00 00 00 00 00 80 FF FF"},
    {"all-ones NaN (missing value)", 0xFFFFFFFFFFFFFFFF, "00 F8 FF FF FF FF FF FF FF FF"},
    {"quiet NaN", 0x7FF8000000000000, "00 00 00 00 00 00 00 C0 FF 7F"},
};

TEST(ExtendedFloat, DoubleConvertsExactlyBothWays)
{
  for (const ExactCase& c : kExact) {
    SCOPED_TRACE(c.What);
    const double value = std::bit_cast<double>(c.DoubleBits);
    EXPECT_EQ(ToHex(zel::DoubleToExtended(value)), ToHex(Ext(c.Extended)));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(zel::ExtendedToDouble(Ext(c.Extended))), c.DoubleBits);
  }
}

// Extended -> double where rounding, range or encoding matters.
struct RoundCase {
  const char* What;
  const char* Extended;
  std::uint64_t DoubleBits;
};

const RoundCase kToDouble[] = {
    {"tie rounds to even (down)", "00 04 00 00 00 00 00 80 FF 3F", 0x3FF0000000000000},
    {"above the tie rounds up", "01 04 00 00 00 00 00 80 FF 3F", 0x3FF0000000000001},
    {"tie rounds to even (up)", "00 0C 00 00 00 00 00 80 FF 3F", 0x3FF0000000000002},
    {"below the tie rounds down", "FF 03 00 00 00 00 00 80 FF 3F", 0x3FF0000000000000},
    {"carry into the exponent", "00 FC FF FF FF FF FF FF FF 3F", 0x4000000000000000},
    {"2^1024 overflows", "00 00 00 00 00 00 00 80 FF 43", 0x7FF0000000000000},
    {"max double plus half an ulp overflows", "00 FC FF FF FF FF FF FF FE 43", 0x7FF0000000000000},
    {"negative overflow", "00 00 00 00 00 00 00 80 00 C4", 0xFFF0000000000000},
    {"huge overflows", "00 00 00 00 00 00 00 80 00 7F", 0x7FF0000000000000},
    {"half the smallest subnormal ties to zero", "00 00 00 00 00 00 00 80 CC 3B", 0x0000000000000000},
    {"1.5 x half the smallest subnormal rounds up", "00 00 00 00 00 00 00 C0 CC 3B", 0x0000000000000001},
    {"subnormal keeps its bits", "00 00 00 00 00 00 00 A0 CF 3B", 0x0000000000000005},
    {"just below min normal rounds to min normal", "FF FF FF FF FF FF FF FF 00 3C", 0x0010000000000000},
    {"tiny negative becomes -0", "00 00 00 00 00 00 00 80 00 80 ", 0x8000000000000000},
    {"extended denormal becomes 0", "01 00 00 00 00 00 00 00 00 00", 0x0000000000000000},
    {"pseudo-denormal is a tiny value", "00 00 00 00 00 00 00 80 00 00", 0x0000000000000000},
    {"NaN keeps sign and top payload", "00 08 00 00 00 00 00 C0 FF FF", 0xFFF8000000000001},
    {"signalling NaN becomes quiet", "01 00 00 00 00 00 00 80 FF 7F", 0x7FF8000000000000},
    {"unnormal is invalid: default NaN", "00 00 00 00 00 00 00 40 FF 3F", 0xFFF8000000000000},
    {"pseudo-infinity is invalid: default NaN", "00 00 00 00 00 00 00 00 FF 7F", 0xFFF8000000000000},
};

TEST(ExtendedFloat, ToDoubleRoundsToNearestEven)
{
  for (const RoundCase& c : kToDouble) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(zel::ExtendedToDouble(Ext(c.Extended))), c.DoubleBits);
  }
}

struct SingleCase {
  const char* What;
  const char* Extended;
  std::uint32_t SingleBits;
};

const SingleCase kToSingle[] = {
    {"1", "00 00 00 00 00 00 00 80 FF 3F", 0x3F800000},
    {"0.1 (from the double 0.1)", "00 D0 CC CC CC CC CC CC FB 3F", 0x3DCCCCCD},
    {"overflow", "00 00 00 00 00 00 00 80 7F 40", 0x7F800000},
    {"smallest subnormal", "00 00 00 00 00 00 00 80 6A 3F", 0x00000001},
    {"half the smallest subnormal ties to zero", "00 00 00 00 00 00 00 80 69 3F", 0x00000000},
    {"negative zero", "00 00 00 00 00 00 00 00 00 80", 0x80000000},
    {"-inf", "00 00 00 00 00 00 00 80 FF FF", 0xFF800000},
    {"all-ones NaN", "00 F8 FF FF FF FF FF FF FF FF", 0xFFFFFFFF},
};

TEST(ExtendedFloat, ToSingleRoundsToNearestEven)
{
  for (const SingleCase& c : kToSingle) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(zel::ExtendedToSingle(Ext(c.Extended))), c.SingleBits);
  }
}

TEST(ExtendedFloat, SinglesSurviveTheRoundTrip)
{
  const float values[] = {0.1f,
                          -3.75f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          1e-40f};
  for (float v : values)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(zel::ExtendedToSingle(zel::SingleToExtended(v))),
              std::bit_cast<std::uint32_t>(v));
}

struct CompCase {
  double Value;
  std::int64_t Comp;
};

TEST(ExtendedFloat, CompRoundsToNearestInteger)
{
  constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
  const CompCase cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {0.5, 0},
      {1.5, 2},
      {0.49999, 0},
      {-0.7, -1},
      {1e18, 1000000000000000000},
      {9223372036854775808.0, kIndefinite},
      {-9223372036854775808.0, kIndefinite},
      {1e300, kIndefinite},
      {std::numeric_limits<double>::quiet_NaN(), kIndefinite},
      {std::numeric_limits<double>::infinity(), kIndefinite},
      {-0.0, 0},
  };
  for (const CompCase& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(zel::ExtendedToComp(zel::DoubleToExtended(c.Value)), c.Comp);
  }
  for (std::int64_t v : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::max(),
                         std::numeric_limits<std::int64_t>::min() + 1, kIndefinite})
    EXPECT_EQ(zel::ExtendedToComp(zel::CompToExtended(v)), v);
  EXPECT_EQ(ToHex(zel::CompToExtended(3)), "00 00 00 00 00 00 00 C0 00 40");
}

struct Real48Case {
  const char* What;
  double Value;
  bool Fits;
  const char* Real48;
};

TEST(ExtendedFloat, Real48ConversionRoundsAndRefusesWhatDoesNotFit)
{
  const Real48Case cases[] = {
      {"1", 1.0, true, "81 00 00 00 00 00"},
      {"-1", -1.0, true, "81 00 00 00 00 80"},
      {"0.1 rounds to nearest", 0.1, true, "7D CD CC CC CC 4C"},
      {"zero", 0.0, true, "00 00 00 00 00 00"},
      {"negative zero is zero", -0.0, true, "00 00 00 00 00 00"},
      {"1e38 fits", 1e38, true, nullptr},
      {"1e39 is too large", 1e39, false, nullptr},
      {"below the smallest Real48 becomes zero", 1e-40, true, "00 00 00 00 00 00"},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false, nullptr},
      {"infinity", std::numeric_limits<double>::infinity(), false, nullptr},
  };
  for (const Real48Case& c : cases) {
    SCOPED_TRACE(c.What);
    TZelReal48 real{};
    real.Bytes[0] = 0x55;  // must stay untouched on failure
    ASSERT_EQ(zel::DoubleToReal48(c.Value, real), c.Fits);
    if (!c.Fits) {
      EXPECT_EQ(real.Bytes[0], 0x55);
    }
    if (c.Real48 != nullptr) {
      EXPECT_EQ(Bytes(real.Bytes.begin(), real.Bytes.end()), Hex(c.Real48));
    }
    if (c.Fits) {
      // A Real48 always fits into an extended and comes back unchanged.
      TZelReal48 back{};
      ASSERT_TRUE(zel::ExtendedToReal48(zel::Real48ToExtended(real), back));
      EXPECT_EQ(back, real);
    }
  }
  TZelReal48 largest{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};
  EXPECT_NEAR(zel::Real48ToDouble(largest), 1.7014118346e38, 1e28);
}

TEST(ExtendedFloat, LongDoubleRoundTripIsExact)
{
  for (const ExactCase& c : kExact) {
    SCOPED_TRACE(c.What);
    const TZelExtended e = Ext(c.Extended);
    if (std::isnan(zel::ExtendedToDouble(e)))
      continue;
    EXPECT_EQ(ToHex(zel::LongDoubleToExtended(zel::ExtendedToLongDouble(e))), ToHex(e));
  }
}

}  // namespace
