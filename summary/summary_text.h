#pragma once
// The English words of a summary, as the command line and the CSV write them. The desktop and
// the report translate by the enumerations instead.

#include <string>

#include "summary/summary_row.h"

// "missing", "not a batch file", "damaged or cut short", ... with the system's words where
// there are any.
std::string SummaryProblemText(const TSummaryRow& row);
// "PASS", "FAIL", "NOT JUDGED", "UNREADABLE".
std::string SummaryVerdictText(TSummaryVerdict verdict);
// "pass", "fail", "not-judged", "unreadable": the keys of JSON and CSV.
std::string SummaryVerdictKey(TSummaryVerdict verdict);
// The broken criteria by key, joined by `separator`: "IsoBelowLow;IsoBandShare".
std::string BrokenCriteriaKeys(const TSummaryRow& row, const char* separator);
// A batch date as "YYYY-MM-DD hh:mm:ss"; empty for none.
std::string SummaryDateText(double days);
