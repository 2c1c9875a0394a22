#include "batch/stream/zel_date_time.h"

#include <cmath>

#include <gtest/gtest.h>

#include "batch/stream/zel_text.h"

namespace {

struct TDateCase {
  double Days;
  const char* Text;
};

// Whole days count from 1899-12-30; the fraction's absolute value is the time of day, also
// below zero.
TEST(DateTime, DaysSince1899ToTextAndBack)
{
  const TDateCase cases[] = {
      {0, "1899-12-30T00:00:00"},
      {1, "1899-12-31T00:00:00"},
      {2, "1900-01-01T00:00:00"},
      {60, "1900-02-28T00:00:00"},  // 1900 is no leap year here
      {61, "1900-03-01T00:00:00"},
      {45365.4375, "2024-03-14T10:30:00"},
      {45351.5, "2024-02-29T12:00:00"},
      {0.25, "1899-12-30T06:00:00"},
      {-0.25, "1899-12-30T06:00:00"},
      {-1, "1899-12-29T00:00:00"},
      {-1.25, "1899-12-29T06:00:00"},
      {-1.75, "1899-12-29T18:00:00"},
      {-2, "1899-12-28T00:00:00"},
      {-365.5, "1898-12-30T12:00:00"},
      {-693593, "0001-01-01T00:00:00"},
      {45365 + 1.0 / 86400 / 2, "2024-03-14T00:00:00.500"},
      {-3 - 1.0 / 86400 / 4, "1899-12-27T00:00:00.250"},
      {2958465.99999, "9999-12-31T23:59:59.136"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zel::DateTimeText(c.Days, 'T').value_or("none"), c.Text) << c.Days;
    const auto back = zel::ParseDateTimeText(c.Text);
    ASSERT_TRUE(back.has_value()) << c.Text;
    // -0.25 reads back as +0.25: both are the same moment.
    EXPECT_NEAR(*back, c.Days == -0.25 ? 0.25 : c.Days, 1e-8) << c.Text;
  }
}

TEST(DateTime, CivilFieldsOfNegativeFractionalDays)
{
  const auto when = zel::CivilOfDays(-1.25);
  ASSERT_TRUE(when.has_value());
  EXPECT_EQ(when->Year, 1899);
  EXPECT_EQ(when->Month, 12);
  EXPECT_EQ(when->Day, 29);
  EXPECT_EQ(when->Hour, 6);
  EXPECT_EQ(when->Minute, 0);
  EXPECT_EQ(when->Millisecond, 0);
}

TEST(DateTime, RoundsToTheMillisecondAcrossMidnight)
{
  EXPECT_EQ(zel::DateTimeText(45364.9999999999, 'T').value_or(""), "2024-03-14T00:00:00");
  EXPECT_EQ(zel::DateTimeText(-1.9999999999, 'T').value_or(""), "1899-12-28T00:00:00");
}

TEST(DateTime, NoTextForImpossibleValues)
{
  for (double v : {std::nan(""), double{INFINITY}, -double{INFINITY}, 1e12, -1e12, 2958466.0, -693594.0}) {
    EXPECT_FALSE(zel::DateTimeText(v, 'T').has_value()) << v;
    EXPECT_FALSE(zel::CivilOfDays(v).has_value()) << v;
  }
}

TEST(DateTime, ReadsShorterFormsAndRejectsOthers)
{
  EXPECT_EQ(zel::ParseDateTimeText("2024-03-14").value_or(-1), 45365);
  EXPECT_NEAR(zel::ParseDateTimeText("2024-03-14 10:30").value_or(-1), 45365.4375, 1e-9);
  EXPECT_NEAR(zel::ParseDateTimeText("2024-03-14T10:30:00.5").value_or(-1), 45365.4375 + 0.5 / 86400, 1e-9);
  for (const char* bad : {"", "2024", "2024-3-14", "2024-02-30", "2023-02-29", "2024-13-01", "2024-03-14T24:00",
                          "2024-03-14T10:60", "2024-03-14T10:30:00Z", "2024-03-14T10:30:00.", "0000-01-01",
                          "2024-03-14T10:30:00.1234", "x2024-03-14", "2024-03-14T"})
    EXPECT_FALSE(zel::ParseDateTimeText(bad).has_value()) << bad;
}

TEST(DateTime, StreamTextFormUsesTheSameConversion)
{
  EXPECT_EQ(zel::FormatDateTime(-1.25), "1899-12-29 06:00:00");
  EXPECT_EQ(zel::FormatDateTime(1e12), zel::FormatFloat(1e12));
  EXPECT_NEAR(zel::ParseDateTime(" 1899-12-29 06:00 ").value_or(0), -1.25, 1e-12);
}

}  // namespace
