#pragma once
// Acceptance figures named for a whole summary (or one check) on top of each batch's own.

#include <optional>

#include "batch/acceptance.h"

struct TCriteriaOverride {
  std::optional<TAcceptanceStandard> Standard;
  std::optional<double> Ndft;
  std::optional<double> Minimum;
  // The specified maximum of SSPC-PA 2, and the maximum thickness of ISO 19840.
  std::optional<double> Maximum;
  std::optional<int> Level;

  bool Empty() const { return !Standard && !Ndft && !Minimum && !Maximum && !Level; }
  // `criteria` with the figures named here put in.
  TAcceptanceCriteria Apply(TAcceptanceCriteria criteria) const;
};
