#include "settings/acceptance_defaults.h"

#include <cmath>

namespace {

// The settings file holds 0 for "none"; no thickness of a criterion is 0 or less.
double FromSetting(double v)
{
  return std::isfinite(v) && v > 0 ? v : NoValue();
}

double ToSetting(double v)
{
  return std::isfinite(v) && v > 0 ? v : 0;
}

}  // namespace

TAcceptanceCriteria AcceptanceDefaultsOf(const TSetupData& setup)
{
  TAcceptanceCriteria k;
  k.Standard = AcceptanceStandardFromKey(setup.AcceptStandard).value_or(TAcceptanceStandard::None);
  k.Ndft = FromSetting(setup.AcceptNdft);
  k.MaxDft = FromSetting(setup.AcceptMaxDft);
  k.Minimum = FromSetting(setup.AcceptMinimum);
  k.Maximum = FromSetting(setup.AcceptMaximum);
  k.Level = setup.AcceptLevel >= 1 && setup.AcceptLevel <= kPa2LevelCount ? setup.AcceptLevel : kPa2DefaultLevel;
  return k;
}

void SetAcceptanceDefaults(TSetupData& setup, const TAcceptanceCriteria& criteria)
{
  setup.AcceptStandard = criteria.Standard == TAcceptanceStandard::None
                             ? std::string()
                             : std::string(AcceptanceStandardKey(criteria.Standard));
  setup.AcceptNdft = ToSetting(criteria.Ndft);
  setup.AcceptMaxDft = ToSetting(criteria.MaxDft);
  setup.AcceptMinimum = ToSetting(criteria.Minimum);
  setup.AcceptMaximum = ToSetting(criteria.Maximum);
  setup.AcceptLevel = static_cast<uint8_t>(criteria.Level);
}
