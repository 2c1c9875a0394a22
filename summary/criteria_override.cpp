/*
 * Copies onto the given criteria each figure the override names; a named maximum also replaces
 * MaxDft.
 */
#include "summary/criteria_override.h"

TAcceptanceCriteria TCriteriaOverride::Apply(TAcceptanceCriteria k) const
{
  if (Standard)
    k.Standard = *Standard;
  if (Ndft)
    k.Ndft = *Ndft;
  if (Minimum)
    k.Minimum = *Minimum;
  if (Maximum) {
    k.Maximum = *Maximum;
    k.MaxDft = *Maximum;
  }
  if (Level)
    k.Level = *Level;
  return k;
}
