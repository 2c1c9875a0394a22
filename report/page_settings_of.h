#pragma once

#include "report/page_settings.h"
#include "settings/setup_data.h"

// What the batch pages show, as the user's settings ask for it.
TPageSettings PageSettingsOf(const TSetupData& setup);
