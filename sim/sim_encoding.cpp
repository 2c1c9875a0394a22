#include "sim/sim_encoding.h"

#include <cmath>
#include <cstdio>
#include <ctime>

void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint16_t GetLe16(const std::uint8_t* p)
{
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t GetLe32(const std::uint8_t* p)
{
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t PackDateTime(const TSimDateTime& t)
{
  const auto field = [](int v, int bits) { return static_cast<std::uint32_t>(v) & ((1u << bits) - 1); };
  return field(t.Year - 2000, 6) << 26 | field(t.Month, 4) << 22 | field(t.Day, 5) << 17 | field(t.Hour, 5) << 12 |
         field(t.Minute, 6) << 6 | field(t.Second, 6);
}

std::optional<TSimDateTime> ParseDateTime(const std::string& text)
{
  TSimDateTime t;
  char sep = 0;
  int consumed = 0;
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &t.Year, &t.Month, &t.Day, &sep, &t.Hour, &t.Minute,
                            &consumed);
  if (n < 6 || (sep != 'T' && sep != ' '))
    return std::nullopt;
  std::size_t pos = static_cast<std::size_t>(consumed);
  if (pos < text.size()) {
    int second = 0, more = 0;
    if (std::sscanf(text.c_str() + pos, ":%2d%n", &second, &more) != 1 ||
        pos + static_cast<std::size_t>(more) != text.size())
      return std::nullopt;
    t.Second = second;
  }
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.Year < 2000 || t.Year > 2063 || t.Month < 1 || t.Month > 12 || t.Day < 1 || t.Day > kDays[t.Month - 1] ||
      t.Hour > 23 || t.Minute > 59 || t.Second > 59 || t.Hour < 0 || t.Minute < 0 || t.Second < 0)
    return std::nullopt;
  return t;
}

TSimDateTime NowDateTime()
{
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::array<std::uint8_t, 3> EncodeSimReading(double micrometres, int calIndex, bool active)
{
  const bool negative = std::signbit(micrometres);
  double m = std::fabs(micrometres);
  int e = 0;
  std::uint32_t f = 0;
  if (!(m > 0) || std::isnan(m)) {
    // The form has no zero: the smallest magnitude stands for it.
    e = 0;
  } else {
    int exp2 = 0;
    const double mant = std::frexp(m, &exp2);  // m = mant * 2^exp2, mant in [0.5, 1)
    e = exp2 - 1 + 8;
    f = static_cast<std::uint32_t>(std::lround((mant * 2.0 - 1.0) * 32768.0));
    if (f == 32768) {
      f = 0;
      ++e;
    }
    if (e < 0) {
      e = 0;
      f = 0;
    } else if (e > 63) {
      e = 63;
      f = 32767;
    }
  }
  std::array<std::uint8_t, 3> b{};
  b[0] = static_cast<std::uint8_t>(((f & 0x7F) << 1) | (calIndex == 2 ? 1 : 0));
  b[1] = static_cast<std::uint8_t>(f >> 7);
  b[2] = static_cast<std::uint8_t>(e | (active ? 0x40 : 0) | (negative ? 0x80 : 0));
  return b;
}
