/*
 * Checks conversion between day counts and ISO 8601 text in both directions. Whole days count from
 * 1899-12-30 and the fraction is the time of day, kept to the millisecond. Values or text that
 * cannot be converted give an empty optional.
 */
#include "cli/date_time.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct TDateCase {
  double Days;
  const char* Iso;
};

TEST(DateTime, DaysSince1899ToIsoAndBack)
{
  // For negative values the fraction is the time after the whole day, so -1.25 is 1899-12-29
  // 06:00, not 18:00 on the 28th. 0.99999 of a day is 86399.136 s, hence 23:59:59.136.
  const TDateCase cases[] = {
      {0, "1899-12-30T00:00:00"},
      {1, "1899-12-31T00:00:00"},
      {2, "1900-01-01T00:00:00"},
      {60, "1900-02-28T00:00:00"},  // 1900 is no leap year here
      {61, "1900-03-01T00:00:00"},
      {45365.4375, "2024-03-14T10:30:00"},
      {45351.5, "2024-02-29T12:00:00"},
      {-1.25, "1899-12-29T06:00:00"},
      {45365 + 1.0 / 86400 / 2, "2024-03-14T00:00:00.500"},
      {2958465.99999, "9999-12-31T23:59:59.136"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeToIso(c.Days).value_or("none"), c.Iso) << c.Days;
    const auto back = IsoToDateTime(c.Iso);
    ASSERT_TRUE(back.has_value()) << c.Iso;
    EXPECT_NEAR(*back, c.Days, 1e-8) << c.Iso;
  }
}

TEST(DateTime, RoundsToTheMillisecondAcrossMidnight)
{
  // Values are rounded to the millisecond before being split into date and time, so both land on
  // midnight of the rounded-to day (45365 and -2).
  EXPECT_EQ(DateTimeToIso(45364.9999999999).value_or(""), "2024-03-14T00:00:00");
  EXPECT_EQ(DateTimeToIso(-1.9999999999).value_or(""), "1899-12-28T00:00:00");
}

TEST(DateTime, NoTextForImpossibleValues)
{
  for (double v : {std::nan(""), double{INFINITY}, -double{INFINITY}, 1e12, -1e12, 2958466.0, -693594.0})
    EXPECT_FALSE(DateTimeToIso(v).has_value()) << v;
}

TEST(DateTime, ReadsShorterFormsAndRejectsOthers)
{
  EXPECT_EQ(IsoToDateTime("2024-03-14").value_or(-1), 45365);
  EXPECT_NEAR(IsoToDateTime("2024-03-14 10:30").value_or(-1), 45365.4375, 1e-9);
  EXPECT_NEAR(IsoToDateTime("2024-03-14T10:30:00.5").value_or(-1), 45365.4375 + 0.5 / 86400, 1e-9);
  for (const char* bad : {"", "2024", "2024-3-14", "2024-02-30", "2023-02-29", "2024-13-01", "2024-03-14T24:00",
                          "2024-03-14T10:60", "2024-03-14T10:30:00Z", "2024-03-14T10:30:00.", "0000-01-01",
                          "2024-03-14T10:30:00.1234", "x2024-03-14", "2024-03-14T"})
    EXPECT_FALSE(IsoToDateTime(bad).has_value()) << bad;
}

}  // namespace
