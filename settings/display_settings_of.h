#pragma once

#include "settings/setup_data.h"
#include "batch/display_settings.h"

// The part of the settings that decides how thicknesses are shown.
TDisplaySettings DisplaySettingsOf(const TSetupData& setup);
