#include "batch/value_format.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "batch/no_value.h"

namespace {

TDisplaySettings Settings(int baseUnit, bool autoRange = false, bool fix = false, int decimal = 1, char sep = '.')
{
  TDisplaySettings s;
  s.BaseUnit = baseUnit;
  s.AutoRange = autoRange;
  s.FixDecimal = fix;
  s.Decimal = decimal;
  s.DecimalSeparator = sep;
  return s;
}

}  // namespace

TEST(FormatValue, Examples)
{
  struct Case {
    TDisplaySettings s;
    double value;
    int extra;
    const char* text;
    int unit;
    int decimals;
  };
  const Case cases[] = {
      {Settings(0), 50, 0, "50 um", 0, 0},
      {Settings(0), 50.26, 0, "50.3 um", 0, 1},
      {Settings(1), 1234.6, 0, "1.235 mm", 1, 3},
      {Settings(3), 254, 0, "10 mils", 3, 0},
      {Settings(0, true), 2500, 0, "2.500 mm", 1, 3},
      {Settings(0), -12.34, 0, "-12.3 um", 0, 1},
      {Settings(0, false, true, 2), 12.3456, 1, "12.346 um", 0, 3},
      // Extra decimals show the value's own digits, not a rounded-again zero.
      {Settings(0), 120.3897, 1, "120.39 um", 0, 2},
      {Settings(0), 5.6715, 1, "5.67 um", 0, 2},
      {Settings(1), 120.3897, 1, "0.1204 mm", 1, 4},
      {Settings(1), 78.2, 0, "0.078 mm", 1, 3},
      {Settings(3), 120.3897, 0, "4.740 mils", 3, 3},
      {Settings(3), 120.3897, 1, "4.7398 mils", 3, 4},
      {Settings(0), 50.04, 1, "50.0 um", 0, 1},  // one decimal says whole: 0 + 1 decimals
      // The one-decimal value keeps choosing the unit.
      {Settings(0, true), 1000.04, 0, "1000 um", 0, 0},
      {Settings(0, true), 1000.06, 0, "1.000 mm", 1, 3},
      {Settings(0, false, false, 1, ','), 12.5, 0, "12,5 um", 0, 1},
      {Settings(0, true), 1000, 0, "1000 um", 0, 0},    // switches only above 1000
      {Settings(0, true), 2000000, 0, "200 cm", 2, 0},  // mm above 1000 switch on to cm
      {Settings(2), 12345, 0, "1.23 cm", 2, 2},
      {Settings(4), 254, 0, "0.01 inch", 4, 2},
      {Settings(5), 254, 0, "10 thou", 5, 0},
      {Settings(5), 50.8, 0, "2.000 thou", 5, 3},          // 50.8 / 25.4 is not exactly 2 in binary
      {Settings(5, true), 254000, 0, "10000 thou", 5, 0},  // thou never switches
      {Settings(3, true), 50800, 0, "2 inch", 4, 0},
      {Settings(3, true), 55880, 0, "2.20 inch", 4, 2},
      {Settings(0), 12.35, 0, "12.3 um", 0, 1},  // binary value below the decimal tie
      {Settings(0), 0.25, 0, "0.2 um", 0, 1},    // exact tie: to even
      {Settings(0), -0.04, 0, "0 um", 0, 0},     // no "-0"
      {Settings(0, false, true, 0), 12.5, 0, "12 um", 0, 0},
      {Settings(0), 12.3, -5, "12 um", 0, 0},  // decimals never below 0
  };
  for (const Case& c : cases) {
    int floor = 0;
    const TFormattedValue r = FormatValue(c.s, c.value, c.extra, floor);
    EXPECT_EQ(r.Text, c.text) << c.value;
    EXPECT_EQ(r.Unit, c.unit) << c.value;
    EXPECT_EQ(floor, c.unit) << c.value;
    EXPECT_EQ(r.Decimals, c.decimals) << c.value;
  }
}

TEST(FormatValue, RoundedValueCarriesSign)
{
  int floor = 0;
  const TFormattedValue r = FormatValue(Settings(1), -1234.6, 0, floor);
  EXPECT_DOUBLE_EQ(r.Rounded, -1.235);
}

TEST(FormatValue, NoValueAndInfinityGiveEmptyTextAndKeepFloor)
{
  for (double v : {NoValue(), std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()}) {
    int floor = 2;
    const TFormattedValue r = FormatValue(Settings(0), v, 0, floor);
    EXPECT_EQ(r.Text, "");
    EXPECT_EQ(floor, 2);
  }
  EXPECT_EQ(FormatValue(Settings(0), NoValue()), "");
}

TEST(FormatValue, SharedUnitFloorKeepsSeriesInOneUnit)
{
  const TDisplaySettings s = Settings(0, true);
  int floor = 0;
  EXPECT_EQ(FormatValue(s, 2500, 0, floor).Text, "2.500 mm");
  EXPECT_EQ(FormatValue(s, 50, 0, floor).Text, "0.050 mm");
  EXPECT_EQ(floor, 1);
  // Alone, the small value uses micrometres.
  EXPECT_EQ(FormatValue(s, 50), "50 um");

  const TDisplaySettings mils = Settings(3, true);
  floor = 0;
  EXPECT_EQ(FormatValue(mils, 50800, 0, floor).Text, "2 inch");
  EXPECT_EQ(FormatValue(mils, 254, 0, floor).Text, "0.01 inch");
}

TEST(ParseValue, Examples)
{
  struct Case {
    TDisplaySettings s;
    const char* text;
    double um;  // NaN: no value
  };
  const double none = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {Settings(0), "25", 25},         {Settings(0), "0,5 mm", 500},
      {Settings(0), "2 mils", 50.8},   {Settings(0), "---", none},
      {Settings(0), "12 abc", 12},     {Settings(0), "", none},
      {Settings(1), "25", 25000},  // empty unit: the base unit
      {Settings(4), "1", 25400},       {Settings(0), "1 cm", 10000},
      {Settings(0), "1 m", 1000000},   {Settings(0), "1 in", 25400},
      {Settings(0), "2 thou", 50.8},   {Settings(0), "2 tho", 50.8},
      {Settings(0), "2 mil", 50.8},    {Settings(0), "2 MM", 2},  // unit compared exactly
      {Settings(0), "23.4 um", 23.4},  {Settings(0), "Upper limit = -3.5um", -3.5},
      {Settings(0), "1.2.3 um", none}, {Settings(0), "- 5", none},
      {Settings(0), "5- um", none},    {Settings(0), ".5", 0.5},
      {Settings(0), "  7  ", 7},
  };
  for (const Case& c : cases) {
    const double v = ParseValue(c.s, c.text);
    if (std::isnan(c.um)) {
      EXPECT_TRUE(IsNoValue(v)) << c.text;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(v), ~std::uint64_t{0}) << c.text;
    } else {
      EXPECT_DOUBLE_EQ(v, c.um) << c.text;
    }
  }
}

TEST(ToBaseUnit, FactorsWithoutRangeSwitching)
{
  struct Case {
    int unit;
    double um;
    double value;
    const char* name;
  };
  const Case cases[] = {
      {0, 1234, 1234, "um"}, {1, 1234, 1.234, "mm"}, {2, 12340, 1.234, "cm"},
      {3, 254, 10, "mils"},  {4, 2540, 0.1, "inch"}, {5, 254, 10, "thou"},
  };
  for (const Case& c : cases) {
    const TBaseUnitValue r = ToBaseUnit(Settings(c.unit, true), c.um);
    EXPECT_DOUBLE_EQ(r.Value, c.value);
    EXPECT_EQ(r.Unit, c.name);
  }
  EXPECT_TRUE(IsNoValue(ToBaseUnit(Settings(1), NoValue()).Value));
}

TEST(RoundToDecimals, TiesToEvenOnTheScaledValue)
{
  EXPECT_EQ(RoundToDecimals(0.5, 0), 0.0);
  EXPECT_EQ(RoundToDecimals(1.5, 0), 2.0);
  EXPECT_EQ(RoundToDecimals(2.5, 0), 2.0);
  EXPECT_EQ(RoundToDecimals(1e300, 3), 1e300);
}
