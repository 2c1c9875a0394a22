#include "app/page_settings_of.h"

#include "settings/display_settings_of.h"

TPageSettings PageSettingsOf(const TSetupData& setup)
{
  TPageSettings settings;
  settings.Display = DisplaySettingsOf(setup);
  settings.ShowDeleteReadings = setup.ShowDeleteReadings;
  return settings;
}
