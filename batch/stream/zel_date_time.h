#pragma once
// Batch dates: days since 1899-12-30 as a double. The integer part is the day, the absolute
// value of the fraction the time of day, so -1.25 is 1899-12-29 06:00 (not 28 Dec 18:00).
// This is the one conversion of the program; the stream's text forms, the command line and
// the desktop all use it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

struct TCivilDateTime {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

// Rounded to the millisecond; nothing for NaN, infinity or a day outside the years 1 to 9999.
std::optional<TCivilDateTime> CivilOfDays(double days);
// Nothing when the fields name no real day or time of day.
std::optional<double> DaysOfCivil(const TCivilDateTime& when);

// "YYYY-MM-DD<separator>hh:mm:ss", with ".zzz" when the milliseconds are not zero.
std::optional<std::string> DateTimeText(double days, char separator);
// Reads "YYYY-MM-DD", "YYYY-MM-DD hh:mm", "... hh:mm:ss" and "... hh:mm:ss.f" (one to three
// digits); a "T" may stand for the blank.
std::optional<double> ParseDateTimeText(std::string_view text);

}  // namespace zel
