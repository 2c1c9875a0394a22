#pragma once
// A job summary as CSV (UTF-8, comma-separated, CR LF): a header row and one row per batch
// file, thicknesses in micrometres as plain numbers, English keys for verdicts and criteria,
// so that scripts and spreadsheets read it whatever the program's language.

#include <iosfwd>

struct TJobSummary;

void WriteSummaryCsv(const TJobSummary& summary, std::ostream& out);
