#include "gauge/packed_date.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr std::int64_t kUnixEpochDays = 25569;  // 1970-01-01 as days since 1899-12-30

double NowLocalDays()
{
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return CivilToDays(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

double CivilToDays(int year, int month, int day, int hour, int minute, int second)
{
  using namespace std::chrono;
  const sys_days d = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                    std::chrono::day{static_cast<unsigned>(day)}};
  const double days = static_cast<double>(d.time_since_epoch().count() + kUnixEpochDays);
  return days + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double DecodePackedDate(std::uint32_t packed)
{
  if (packed == 0 || packed == 0xFFFFFFFFu)
    return CivilToDays(1900, 1, 1, 0, 0, 0);
  const int year = 2000 + static_cast<int>(packed >> 26);
  const int month = static_cast<int>((packed >> 22) & 0x0F);
  const int day = static_cast<int>((packed >> 17) & 0x1F);
  const int hour = static_cast<int>((packed >> 12) & 0x1F);
  const int minute = static_cast<int>((packed >> 6) & 0x3F);
  const int second = static_cast<int>(packed & 0x3F);
  const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  if (!ymd.ok() || hour > 23 || minute > 59 || second > 59)
    return NowLocalDays();
  return CivilToDays(year, month, day, hour, minute, second);
}

std::uint32_t EncodePackedDate(int year, int month, int day, int hour, int minute, int second)
{
  return static_cast<std::uint32_t>(year - 2000) << 26 | static_cast<std::uint32_t>(month) << 22 |
         static_cast<std::uint32_t>(day) << 17 | static_cast<std::uint32_t>(hour) << 12 |
         static_cast<std::uint32_t>(minute) << 6 | static_cast<std::uint32_t>(second);
}

std::string DaysToText(double days)
{
  if (!std::isfinite(days))
    return {};
  using namespace std::chrono;
  const double whole = std::floor(days);
  auto secs = static_cast<long>(std::lround((days - whole) * 86400.0));
  auto dayNumber = static_cast<long>(whole) - kUnixEpochDays;
  if (secs >= 86400) {
    secs -= 86400;
    ++dayNumber;
  }
  const year_month_day ymd{sys_days{std::chrono::days{dayNumber}}};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), secs / 3600, secs / 60 % 60,
                secs % 60);
  return text;
}
