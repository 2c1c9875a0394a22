/*
 * Collects what the statistics pages take from the user's setup into one TPageSettings value:
 * display, deleted readings, acceptance defaults.
 */
#include "report/page_settings_of.h"

#include "settings/acceptance_defaults.h"
#include "settings/display_settings_of.h"

TPageSettings PageSettingsOf(const TSetupData& setup)
{
  TPageSettings settings;
  settings.Display = DisplaySettingsOf(setup);
  settings.ShowDeleteReadings = setup.ShowDeleteReadings;
  settings.AcceptanceDefaults = AcceptanceDefaultsOf(setup);
  return settings;
}
