#pragma once
// The settings' acceptance criteria, used for batches that carry none.

#include "batch/acceptance.h"
#include "settings/setup_data.h"

TAcceptanceCriteria AcceptanceDefaultsOf(const TSetupData& setup);
void SetAcceptanceDefaults(TSetupData& setup, const TAcceptanceCriteria& criteria);
