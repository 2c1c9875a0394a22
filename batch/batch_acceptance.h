#pragma once
// The acceptance criteria a batch record carries, and its verdict.

#include "batch/acceptance.h"
#include "batch/batch_header.h"

class TBatchObject;

// The batch's own criteria when it carries a standard, otherwise `defaults` (the settings').
// A standard the program does not know leaves the criteria without one.
TAcceptanceCriteria AcceptanceCriteriaOf(const TBatchHeader& header, const TAcceptanceCriteria& defaults);
// Whether the batch carries criteria of its own.
bool HasOwnAcceptanceCriteria(const TBatchHeader& header);

// Stores `criteria` with the batch (through the setters, so Modified is set when they
// change). Criteria without a standard remove the batch's own, so the defaults apply again.
void SetAcceptanceCriteria(TBatchObject& batch, const TAcceptanceCriteria& criteria);

// The batch's readings judged against its criteria (or `defaults`).
TAcceptanceResult EvaluateBatchAcceptance(const TBatchObject& batch, const TAcceptanceCriteria& defaults,
                                          const TAcceptanceRules& rules = {});
