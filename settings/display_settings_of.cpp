#include "settings/display_settings_of.h"

TDisplaySettings DisplaySettingsOf(const TSetupData& setup)
{
  TDisplaySettings d;
  d.BaseUnit = setup.BaseUnit;
  d.AutoRange = setup.AutoRange;
  d.FixDecimal = setup.FixDecimal;
  d.Decimal = setup.Decimal;
  d.DecimalSeparator = setup.DecimalSeparator;
  return d;
}
