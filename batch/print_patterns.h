#pragma once
// The layout of a printed batch protocol, recognised by line patterns.
//
// A printout is Windows-1252 text as the gauge sends it. A pattern matches a
// trimmed line when its characters occur in the line in pattern order, each at
// or after the place of the previous one (one occurrence may serve two equal
// neighbours); the empty pattern and "*" match every line. A table of patterns
// matches at line i when pattern j matches line i + j for every j; lines past
// the end of the text count as empty.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using TPrintTable = std::span<const std::string_view>;

// The tables of the protocol's parts.
extern const TPrintTable kPrintHeaderTable;      // batch name at +2, probe at +5
extern const TPrintTable kPrintDateTable;        // date and time at +3
extern const TPrintTable kPrintLongStatsTable;   // upper, lower limit and offset at +13..+15
extern const TPrintTable kPrintShortStatsTable;  // block size, limits and offset among +11..+14
extern const TPrintTable kPrintCalTable;         // calibration code at +2
extern const TPrintTable kPrintBlockEndTable;    // end of the first block of readings

// Labels the gauges print in their languages (Windows-1252 bytes).
extern const std::span<const std::string_view> kUpperLimitLabels;
extern const std::span<const std::string_view> kLowerLimitLabels;
extern const std::span<const std::string_view> kOffsetLabels;
extern const std::span<const std::string_view> kCalibrationCodes;

// The text split into lines at CR LF, CR or LF; a final line end adds no empty line.
std::vector<std::string_view> SplitPrintLines(std::string_view text);

bool PatternMatches(std::string_view pattern, std::string_view line);
bool TableMatchesAt(TPrintTable table, const std::vector<std::string_view>& lines, std::size_t i);
// The first line at or after `from` where the table matches.
std::optional<std::size_t> FindTable(TPrintTable table, const std::vector<std::string_view>& lines,
                                     std::size_t from = 0);

// The line with everything up to the first "=", then up to the first ":", removed; trimmed.
std::string_view PrintedValue(std::string_view line);
// True when the part after the first "=" is digits only (and not empty).
bool IsBlockSizeLine(std::string_view line);
// True when the line holds one of the labels.
bool HasLabel(std::string_view line, std::span<const std::string_view> labels);

// The received bytes as the import reads them: the micro sign 0xB5 becomes 'u'.
std::string PrintableText(std::string_view bytes);
