#pragma once
// The gauge's packed date-time: year - 2000, month, day, hour, minute, second in 6, 4, 5, 5, 6 and 6
// bits from the top of a 32-bit value. Dates on the PC are days since 1899-12-30 with the time of day
// as the fraction (the batch record's dates).

#include <cstdint>
#include <string>

// 0 and 0xFFFFFFFF are 1900-01-01 00:00:00; fields that form no valid date and time give now.
double DecodePackedDate(std::uint32_t packed);
// The packed form of a date (years 2000 to 2063; seconds are truncated).
std::uint32_t EncodePackedDate(int year, int month, int day, int hour, int minute, int second);
// Days since 1899-12-30 for a civil date and time.
double CivilToDays(int year, int month, int day, int hour, int minute, int second);
// "2009-02-14 10:30:05": the date and time text the gauge tree shows.
std::string DaysToText(double days);
