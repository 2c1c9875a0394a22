#pragma once
// What the statistics pages take from the settings: the display settings of the value
// helpers, whether deleted readings are listed and the default acceptance criteria.

#include "batch/acceptance.h"
#include "batch/display_settings.h"

struct TPageSettings {
  TDisplaySettings Display;
  bool ShowDeleteReadings = true;
  // The criteria of batches that carry none of their own.
  TAcceptanceCriteria AcceptanceDefaults;
};
