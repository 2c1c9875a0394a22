#pragma once
// The acceptance texts of the report and the exports in the program's language: the core
// keeps its words English and marks them; they are translated here.

#include <QString>

#include "batch/acceptance_text.h"
#include "batch/display_settings.h"

// "BESTANDEN" under German.
QString AcceptanceVerdictWord(TAcceptanceVerdict verdict);
// "ISO 19840, NDFT 200 µm, Maximum 300 µm" under German; thicknesses as the pages show them.
QString AcceptanceCriteriaWords(const TAcceptanceCriteria& criteria, const TDisplaySettings& display);
// The criterion's caption with its figures filled in.
QString AcceptanceCaptionWords(const TAcceptanceLine& line);
// Whether one criterion is met: "ok" or "FAIL".
QString AcceptanceMarkWord(bool passed);
