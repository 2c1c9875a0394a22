#include "batch/batch_acceptance.h"

#include "batch/batch_object.h"

bool HasOwnAcceptanceCriteria(const TBatchHeader& header)
{
  return HasAcceptanceFields(header);
}

TAcceptanceCriteria AcceptanceCriteriaOf(const TBatchHeader& header, const TAcceptanceCriteria& defaults)
{
  if (!HasOwnAcceptanceCriteria(header))
    return defaults;
  TAcceptanceCriteria k;
  k.Standard = AcceptanceStandardFromKey(header.AcceptStandard).value_or(TAcceptanceStandard::None);
  k.Ndft = header.AcceptNdft;
  k.MaxDft = header.AcceptMaxDft;
  k.Minimum = header.AcceptMinimum;
  k.Maximum = header.AcceptMaximum;
  k.Level = header.AcceptLevel == 0 ? kPa2DefaultLevel : header.AcceptLevel;
  return k;
}

void SetAcceptanceCriteria(TBatchObject& batch, const TAcceptanceCriteria& criteria)
{
  const bool none = criteria.Standard == TAcceptanceStandard::None;
  // Clearing leaves the figures as they were: attributes already in the file are written
  // back with an empty standard, which reads as "no criteria of its own".
  batch.SetField(&TBatchHeader::AcceptStandard, none ? std::string_view{} : AcceptanceStandardKey(criteria.Standard));
  if (none)
    return;
  auto set = [&](double TBatchHeader::*member, double v) {
    // Assigning no value to a figure that has none would count as a change.
    if (IsNoValue(v) && IsNoValue(batch.Header().*member))
      return;
    batch.SetField(TBatchValueField{member}, v);
  };
  set(&TBatchHeader::AcceptNdft, criteria.Ndft);
  set(&TBatchHeader::AcceptMaxDft, criteria.MaxDft);
  set(&TBatchHeader::AcceptMinimum, criteria.Minimum);
  set(&TBatchHeader::AcceptMaximum, criteria.Maximum);
  batch.SetField(&TBatchHeader::AcceptLevel, criteria.Level);
}

TAcceptanceResult EvaluateBatchAcceptance(const TBatchObject& batch, const TAcceptanceCriteria& defaults,
                                          const TAcceptanceRules& rules)
{
  return EvaluateAcceptance(batch.Readings, batch.BlockSize(), AcceptanceCriteriaOf(batch.Header(), defaults), rules);
}
