#include "batch/value_format.h"

#include "base/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "batch/no_value.h"

namespace {

constexpr std::array<std::string_view, kUnitCount> kUnitNames = {"um", "mm", "cm", "mils", "inch", "thou"};
constexpr std::array<double, kUnitCount> kUnitDivisors = {1.0, 1000.0, 10000.0, 25.4, 25400.0, 25.4};

// 10^-d as the nearest double; literals are correctly rounded by the compiler,
// std::pow is not guaranteed to be.
constexpr double kNegPow10[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9, 1e-10,
                                1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20};
constexpr int kMaxDecimals = 20;

int ValidUnit(int unit)
{
  return unit >= 0 && unit < kUnitCount ? unit : 0;
}

bool IsNumberChar(char c)
{
  return c == '-' || c == '.' || (c >= '0' && c <= '9');
}

}  // namespace

std::string_view UnitName(int unit)
{
  return kUnitNames[static_cast<size_t>(ValidUnit(unit))];
}

double UnitDivisor(int unit)
{
  return kUnitDivisors[static_cast<size_t>(ValidUnit(unit))];
}

double RoundToDecimals(double x, int decimals)
{
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const double p = kNegPow10[decimals];
  const double q = x / p;
  // Beyond 2^53 every double is already an integer; also keeps inf away.
  if (!std::isfinite(q) || std::fabs(q) >= 9007199254740992.0)
    return x;
  // nearbyint follows the default rounding mode: to nearest, ties to even.
  return std::nearbyint(q) * p;
}

TFormattedValue FormatValue(const TDisplaySettings& s, double value, int extraDecimals, int& unitFloor)
{
  TFormattedValue r;
  if (!std::isfinite(value)) {
    r.Rounded = value;
    r.Unit = unitFloor;
    return r;
  }
  const bool negative = std::signbit(value);
  // The one-decimal value only chooses unit and decimals; the digits shown
  // come from the unrounded magnitude, or extra decimals would show a
  // rounding artefact (120.3897 as 120.40 instead of 120.39).
  double raw = std::fabs(value);
  double x = RoundToDecimals(raw, 1);
  int decimals = 1;
  int unit = 0;
  const int base = ValidUnit(s.BaseUnit);

  // Millimetres.
  if (base == 1 || base == 2 || (base == 0 && ((s.AutoRange && x / 1000 > 1) || unitFloor > 0))) {
    unit = 1;
    x /= 1000;
    raw /= 1000;
    decimals = 3;
  }
  // Centimetres.
  if (base == 2 || ((base == 0 || base == 1) && ((s.AutoRange && x / 1000 > 1) || unit < unitFloor))) {
    unit = 2;
    x /= 10;
    raw /= 10;
    decimals = 2;
  }
  // Inch family: mils and thou share the factor.
  if (base == 3 || base == 4 || base == 5) {
    x /= 25.4;
    raw /= 25.4;
    decimals = 3;
    unit = base == 5 ? 5 : 3;
  }
  // Inch ("thou" never switches).
  if (base == 4 || (base == 3 && ((s.AutoRange && x / 1000 > 1) || unit < unitFloor))) {
    unit = 4;
    x /= 1000;
    raw /= 1000;
    decimals = 2;
  }

  if (s.FixDecimal)
    decimals = s.Decimal;
  else if (x == std::trunc(x))
    decimals = 0;
  decimals = std::clamp(decimals + extraDecimals, 0, kMaxDecimals);
  unitFloor = unit;

  double rounded = RoundToDecimals(raw, decimals);
  // A value that rounds to zero shows as 0, not -0.
  if (negative && rounded != 0)
    rounded = -rounded;
  r.Rounded = rounded;
  r.Decimals = decimals;
  r.Unit = unit;

  // to_chars is locale independent: the separator is always '.', then the
  // setting's character replaces it.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, decimals);
  r.Text.assign(buf, res.ptr);
  if (s.DecimalSeparator != '.' && s.DecimalSeparator != '\0')
    std::replace(r.Text.begin(), r.Text.end(), '.', s.DecimalSeparator);
  r.Text += ' ';
  r.Text += UnitName(unit);
  return r;
}

std::string FormatValue(const TDisplaySettings& settings, double value)
{
  int floor = 0;
  return FormatValue(settings, value, 0, floor).Text;
}

double ParseValue(const TDisplaySettings& s, std::string_view text)
{
  if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return NoValue();
  std::string t(text);
  std::replace(t.begin(), t.end(), ',', '.');
  const size_t start = t.find_first_of("-.0123456789");
  size_t end = start;
  while (end < t.size() && IsNumberChar(t[end]))
    ++end;
  const std::string_view number(t.data() + start, end - start);
  std::string_view unitText = Trim(std::string_view(t).substr(end));
  if (unitText.empty())
    unitText = UnitName(s.BaseUnit);

  double v = 0;
  const auto res = std::from_chars(number.data(), number.data() + number.size(), v, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != number.data() + number.size() || !std::isfinite(v))
    return NoValue();

  if (unitText == "mm")
    return v * 1000;
  if (unitText == "cm")
    return v * 10000;
  if (unitText == "m")
    return v * 1000000;
  if (unitText == "mil" || unitText == "mils" || unitText == "thou" || unitText == "tho")
    return v * 25.4;
  if (unitText == "in" || unitText == "inch")
    return v * 25400;
  return v;
}

TBaseUnitValue ToBaseUnit(const TDisplaySettings& s, double value)
{
  TBaseUnitValue r;
  r.Unit = UnitName(s.BaseUnit);
  r.Value = IsNoValue(value) ? NoValue() : value / UnitDivisor(s.BaseUnit);
  return r;
}
