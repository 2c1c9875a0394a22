#include "batch/stream/zel_date_time.h"

#include <cmath>
#include <cstdio>

namespace zel {

namespace {

constexpr std::int64_t kEpochDays = -25569;  // 1899-12-30 counted from 1970-01-01
constexpr double kMinDay = -693593.0;        // 0001-01-01
constexpr double kEndDay = 2958466.0;        // the day after 9999-12-31
constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d)
{
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

bool IsLeap(int y)
{
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view s, std::size_t& pos, std::size_t count, int& out)
{
  if (pos + count > s.size())
    return false;
  out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = s[pos + i];
    if (c < '0' || c > '9')
      return false;
    out = out * 10 + (c - '0');
  }
  pos += count;
  return true;
}

}  // namespace

std::optional<TCivilDateTime> CivilOfDays(double days)
{
  if (!std::isfinite(days) || days < kMinDay || days >= kEndDay)
    return std::nullopt;
  const double whole = std::trunc(days);
  auto day = static_cast<std::int64_t>(whole);
  std::int64_t ms = std::llround(std::fabs(days - whole) * static_cast<double>(kMsPerDay));
  if (ms >= kMsPerDay) {
    // Rounded to the next whole number, away from the epoch as the value itself is.
    ms -= kMsPerDay;
    day += days < 0 ? -1 : 1;
  }
  std::int64_t y;
  unsigned m, d;
  CivilFromDays(day + kEpochDays, y, m, d);
  if (y < 1 || y > 9999)
    return std::nullopt;
  TCivilDateTime when;
  when.Year = static_cast<int>(y);
  when.Month = static_cast<int>(m);
  when.Day = static_cast<int>(d);
  when.Hour = static_cast<int>(ms / 3'600'000);
  when.Minute = static_cast<int>(ms / 60'000 % 60);
  when.Second = static_cast<int>(ms / 1000 % 60);
  when.Millisecond = static_cast<int>(ms % 1000);
  return when;
}

std::optional<double> DaysOfCivil(const TCivilDateTime& when)
{
  if (when.Year < 1 || when.Year > 9999 || when.Month < 1 || when.Month > 12 || when.Day < 1 ||
      when.Day > DaysInMonth(when.Year, when.Month) || when.Hour < 0 || when.Hour > 23 || when.Minute < 0 ||
      when.Minute > 59 || when.Second < 0 || when.Second > 59 || when.Millisecond < 0 || when.Millisecond > 999)
    return std::nullopt;
  const std::int64_t day =
      DaysFromCivil(when.Year, static_cast<unsigned>(when.Month), static_cast<unsigned>(when.Day)) - kEpochDays;
  const double time =
      static_cast<double>(((when.Hour * 60 + when.Minute) * 60 + when.Second) * 1000 + when.Millisecond) /
      static_cast<double>(kMsPerDay);
  // Before 1899-12-30 the time of day lies below the day number.
  return day < 0 ? static_cast<double>(day) - time : static_cast<double>(day) + time;
}

std::optional<std::string> DateTimeText(double days, char separator)
{
  const auto when = CivilOfDays(days);
  if (!when)
    return std::nullopt;
  char buffer[48];
  if (when->Millisecond != 0)
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d%c%02d:%02d:%02d.%03d", when->Year, when->Month, when->Day,
                  separator, when->Hour, when->Minute, when->Second, when->Millisecond);
  else
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d%c%02d:%02d:%02d", when->Year, when->Month, when->Day,
                  separator, when->Hour, when->Minute, when->Second);
  return std::string(buffer);
}

std::optional<double> ParseDateTimeText(std::string_view s)
{
  std::size_t pos = 0;
  TCivilDateTime when;
  if (!ReadDigits(s, pos, 4, when.Year) || pos >= s.size() || s[pos++] != '-' || !ReadDigits(s, pos, 2, when.Month) ||
      pos >= s.size() || s[pos++] != '-' || !ReadDigits(s, pos, 2, when.Day))
    return std::nullopt;
  if (pos < s.size()) {
    if (s[pos] != ' ' && s[pos] != 'T')
      return std::nullopt;
    ++pos;
    if (!ReadDigits(s, pos, 2, when.Hour) || pos >= s.size() || s[pos++] != ':' || !ReadDigits(s, pos, 2, when.Minute))
      return std::nullopt;
    if (pos < s.size()) {
      if (s[pos++] != ':' || !ReadDigits(s, pos, 2, when.Second))
        return std::nullopt;
      if (pos < s.size()) {
        if (s[pos++] != '.')
          return std::nullopt;
        const std::size_t digits = s.size() - pos;
        if (digits < 1 || digits > 3 || !ReadDigits(s, pos, digits, when.Millisecond))
          return std::nullopt;
        for (std::size_t i = digits; i < 3; ++i)
          when.Millisecond *= 10;
      }
    }
  }
  return DaysOfCivil(when);
}

}  // namespace zel
