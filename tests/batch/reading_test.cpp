#include "batch/cal_data.h"
#include "batch/reading.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

TEST(Reading, GaugeDecode)
{
  struct Case {
    std::uint8_t b0, b1, b2;
    double value;
    int cal;
    int status;
  };
  const Case cases[] = {
      {0x00, 0x40, 0x4F, 160.0, 1, kStatusActive},
      {0x01, 0x40, 0x0F, 160.0, 2, kStatusInvalid},
      {0x00, 0x00, 0x48, 1.0, 1, kStatusActive},   // e = 8: 2^0
      {0x00, 0x00, 0xC8, -1.0, 1, kStatusActive},  // sign bit
      {0xFE, 0xFF, 0x4A, (1.0 + 32767.0 / 32768.0) * 4, 1, kStatusActive},
      {0x03, 0x00, 0x40, (1.0 + 1.0 / 32768.0) / 256, 2, kStatusActive},  // e = 0
  };
  for (const Case& c : cases) {
    const TReading r = DecodeGaugeReading(c.b0, c.b1, c.b2);
    EXPECT_DOUBLE_EQ(r.Value, c.value);
    EXPECT_EQ(r.CalIndex, c.cal);
    EXPECT_EQ(r.Status, c.status);
  }
}

TEST(Reading, RecordBytes)
{
  TReading r;
  r.Value = 160.0;
  r.Status = kStatusDeleted;
  r.CalIndex = 2;
  r.Reserved = {1, 2, 3, 4, 5, 6};
  std::uint8_t bytes[16];
  EncodeReading(r, bytes);
  const std::uint8_t expected[16] = {0, 0, 0, 0, 0, 0, 0x64, 0x40, 2, 2, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(0, std::memcmp(bytes, expected, 16));
  EXPECT_EQ(DecodeReading(bytes), r);
}

TEST(CalData, ResetAndFields)
{
  TCalData cal;
  cal.Bytes().fill(0xAA);
  cal.Reset();
  for (int k = 1; k <= kCalRecordCount; ++k) {
    EXPECT_EQ(cal.Name(k), "");
    EXPECT_FALSE(cal.Available(k));
    const std::size_t base = static_cast<std::size_t>(k - 1) * kCalRecordSize;
    EXPECT_EQ(cal.Bytes()[base + 22], 0);     // reserved
    EXPECT_EQ(cal.Bytes()[base + 23], 0xAA);  // unused bytes keep their content
    EXPECT_EQ(cal.Bytes()[base + 44], 0xAA);  // calibration type is not reset
    EXPECT_EQ(cal.Bytes()[base + 102], 0xAA);
    for (int i = 0; i < kCalPointCount; ++i) {
      const TCalPoint p = cal.Point(k, i);
      EXPECT_EQ(p.Raw, -1);
      EXPECT_FALSE(p.Set);
      if (i == 0)
        EXPECT_TRUE(std::isnan(p.Value));
      else
        EXPECT_EQ(p.Value, 0.0f);
    }
  }

  cal.SetName(2, "Calibration name longer than twenty");
  cal.SetAvailable(2, true);
  cal.SetCalType(2, 7);
  cal.SetPoint(2, 3, TCalPoint{1234, 50.5f, true});
  EXPECT_EQ(cal.Name(2), "Calibration name lon");
  EXPECT_TRUE(cal.Available(2));
  EXPECT_EQ(cal.CalType(2), 7);
  EXPECT_EQ(cal.Point(2, 3), (TCalPoint{1234, 50.5f, true}));
  // Byte positions of record 2.
  const std::uint8_t* r2 = cal.Bytes().data() + 104;
  EXPECT_EQ(r2[0], 20);
  EXPECT_EQ(r2[21], 1);
  EXPECT_EQ(r2[44], 7);
  const std::uint8_t* p3 = r2 + 48 + 27;
  EXPECT_EQ(p3[0] | (p3[1] << 8), 1234);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(50.5f), std::uint32_t(p3[4] | (p3[5] << 8) | (p3[6] << 16) | (p3[7] << 24)));
  EXPECT_EQ(p3[8], 1);
  // Out of range numbers are ignored.
  cal.SetName(7, "x");
  cal.SetPoint(1, 6, TCalPoint{});
  EXPECT_EQ(cal.Name(0), "");
}
