#pragma once
// Thickness values to text and back. Every page, report and export goes
// through these, so a value looks the same everywhere.

#include <string>
#include <string_view>

#include "batch/display_settings.h"

inline constexpr int kUnitCount = 6;

// "um", "mm", "cm", "mils", "inch", "thou"; an index out of range gives "um".
std::string_view UnitName(int unit);

// Factor from micrometres to the unit (value_in_unit = um / factor).
double UnitDivisor(int unit);

struct TFormattedValue {
  std::string Text;    // empty for no value or an infinite value
  double Rounded = 0;  // the shown number in `Unit`, sign included
  int Decimals = 0;
  int Unit = 0;
};

// Formats micrometres for display. `unitFloor` is read and then set to the
// unit used, so a series passed the same variable (largest first) shares one
// unit. For NaN or infinity the text is empty, `unitFloor` is left alone and
// the result carries Rounded = value, Decimals = 0, Unit = unitFloor.
TFormattedValue FormatValue(const TDisplaySettings& settings, double value, int extraDecimals, int& unitFloor);

// Shorthand for a single value (no extra decimals, unit floor 0).
std::string FormatValue(const TDisplaySettings& settings, double value);

// Text with an optional unit to micrometres; NoValue() when it holds no number.
double ParseValue(const TDisplaySettings& settings, std::string_view text);

struct TBaseUnitValue {
  double Value = 0;       // NoValue() stays NoValue()
  std::string_view Unit;  // name of the base unit
};

// Micrometres to the base unit: plain factor, no range switching, no rounding.
TBaseUnitValue ToBaseUnit(const TDisplaySettings& settings, double value);

// Rounds to `decimals` decimals: divide by the power of ten held as a double,
// round the quotient half to even, multiply back.
double RoundToDecimals(double x, int decimals);
