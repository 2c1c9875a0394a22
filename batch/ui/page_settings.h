#pragma once
// What the statistics pages take from the settings: the display settings of the value
// helpers and whether deleted readings are listed.

#include "batch/display_settings.h"

struct TPageSettings {
  TDisplaySettings Display;
  bool ShowDeleteReadings = true;
};
