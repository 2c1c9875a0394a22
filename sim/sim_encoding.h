#pragma once

// Byte forms the gauge stores and sends: little-endian words, packed date-times and the three-byte
// reading (which the PC decodes with DecodeGaugeReading of batch/reading.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t v);
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v);
std::uint16_t GetLe16(const std::uint8_t* p);
std::uint32_t GetLe32(const std::uint8_t* p);

// A calendar date and time as the gauge's clock keeps it (no time zone).
struct TSimDateTime {
  int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
  bool operator==(const TSimDateTime&) const = default;
};

// Year minus 2000, month, day, hour, minute, second in 6, 4, 5, 5, 6, 6 bits from the top.
std::uint32_t PackDateTime(const TSimDateTime& t);
// "2009-02-14T10:30:05" or "2009-02-14 10:30:05" (seconds optional); years 2000 to 2063.
std::optional<TSimDateTime> ParseDateTime(const std::string& text);
// The local time now.
TSimDateTime NowDateTime();

// A reading in the gauge's three bytes: measuring system in bit 0 of b0 (calibration index 1 or 2),
// a 15-bit fraction, a 6-bit exponent (value = (1 + f/32768) * 2^(e-8)), the active bit and the
// sign. The value is rounded to the nearest one the form holds and kept within its range
// (about 0.004 um to 2^55 um in magnitude).
std::array<std::uint8_t, 3> EncodeSimReading(double micrometres, int calIndex, bool active);
