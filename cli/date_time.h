#pragma once

#include <optional>
#include <string>
#include <string_view>

// Batch dates are days since 1899-12-30 with the time of day as the fraction (for dates
// before that day the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00).

// "2024-03-01T10:20:30", with ".mmm" when the milliseconds are not zero; nothing for NaN,
// infinity or a date outside the years 1 to 9999.
std::optional<std::string> DateTimeToIso(double days);
// Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:MM", "YYYY-MM-DDTHH:MM:SS" and "...SS.fff" (a blank
// may stand for the "T"); nothing when the text is not such a date or names no real day.
std::optional<double> IsoToDateTime(std::string_view text);
