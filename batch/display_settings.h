#pragma once
// The display settings that decide how thicknesses are shown and read back.
// Defaults are those of a fresh settings file.

#include <cstdint>

struct TDisplaySettings {
  // 0 "um", 1 "mm", 2 "cm", 3 "mils", 4 "inch", 5 "thou"
  int BaseUnit = 0;
  bool FixDecimal = false;
  int Decimal = 1;
  bool AutoRange = true;
  char DecimalSeparator = '.';

  bool operator==(const TDisplaySettings&) const = default;
};
