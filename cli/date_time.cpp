#include "cli/date_time.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// 1899-12-30 counted from 1970-01-01.
constexpr int64_t kEpochOffset = -25569;
constexpr int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 to the civil date, and back (proleptic Gregorian calendar).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d)
{
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int64_t y)
{
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(int64_t y, unsigned m)
{
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, size_t width, int& out)
{
  if (pos + width > s.size())
    return false;
  out = 0;
  for (size_t i = 0; i < width; ++i) {
    const char c = s[pos + i];
    if (c < '0' || c > '9')
      return false;
    out = out * 10 + (c - '0');
  }
  pos += width;
  return true;
}

}  // namespace

std::optional<std::string> DateTimeToIso(double days)
{
  // Beyond these the year leaves 1..9999.
  if (!std::isfinite(days) || days < -693593.0 || days >= 2958466.0)
    return std::nullopt;
  double whole = std::trunc(days);
  auto ms = static_cast<int64_t>(std::llround(std::fabs(days - whole) * kMsPerDay));
  auto day = static_cast<int64_t>(whole);
  if (ms >= kMsPerDay) {  // rounded up to the next midnight
    ms -= kMsPerDay;
    day += days < 0 ? -1 : 1;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(day + kEpochOffset, y, m, d);
  if (y < 1 || y > 9999)
    return std::nullopt;
  const auto h = static_cast<int>(ms / 3'600'000);
  const auto mi = static_cast<int>(ms / 60'000 % 60);
  const auto s = static_cast<int>(ms / 1000 % 60);
  const auto f = static_cast<int>(ms % 1000);
  char buf[40];
  if (f != 0)
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(y), m, d, h, mi, s, f);
  else
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(y), m, d, h, mi, s);
  return std::string(buf);
}

std::optional<double> IsoToDateTime(std::string_view text)
{
  size_t pos = 0;
  int y, m, d, h = 0, mi = 0, s = 0, ms = 0;
  if (!Digits(text, pos, 4, y) || pos >= text.size() || text[pos++] != '-' || !Digits(text, pos, 2, m) ||
      pos >= text.size() || text[pos++] != '-' || !Digits(text, pos, 2, d))
    return std::nullopt;
  if (pos < text.size()) {
    if (text[pos] != 'T' && text[pos] != ' ')
      return std::nullopt;
    ++pos;
    if (!Digits(text, pos, 2, h) || pos >= text.size() || text[pos++] != ':' || !Digits(text, pos, 2, mi))
      return std::nullopt;
    if (pos < text.size()) {
      if (text[pos++] != ':' || !Digits(text, pos, 2, s))
        return std::nullopt;
      if (pos < text.size()) {
        if (text[pos++] != '.')
          return std::nullopt;
        // One to three digits of a second.
        const size_t start = pos;
        while (pos < text.size() && pos - start < 3 && text[pos] >= '0' && text[pos] <= '9')
          ms = ms * 10 + (text[pos++] - '0');
        if (pos == start)
          return std::nullopt;
        for (size_t i = pos - start; i < 3; ++i)
          ms *= 10;
      }
    }
  }
  if (pos != text.size())
    return std::nullopt;
  if (y < 1 || m < 1 || m > 12 || d < 1 || static_cast<unsigned>(d) > DaysInMonth(y, static_cast<unsigned>(m)) ||
      h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  const int64_t day = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kEpochOffset;
  const double fraction = static_cast<double>(((h * 60 + mi) * 60 + s) * 1000 + ms) / kMsPerDay;
  return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}
