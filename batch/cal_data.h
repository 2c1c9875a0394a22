#pragma once
// The 624-byte calibration area of a batch: six records of 104 bytes, record k
// holding calibration memory k of the gauge (k = 1..6).
//
// Record layout: 0 name (length byte + 20 characters), 21 available, 22 reserved,
// 23 unused (21), 44 calibration type (int32), 48 six points of 9 bytes
// (int32 raw value, float value in micrometres, set flag), 102 unused (2).
// All integers little-endian.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kCalRecordCount = 6;
inline constexpr int kCalPointCount = 6;
inline constexpr size_t kCalRecordSize = 104;
inline constexpr size_t kCalDataSize = kCalRecordCount * kCalRecordSize;  // 624
inline constexpr size_t kCalNameMax = 20;

struct TCalPoint {
  std::int32_t Raw = -1;
  float Value = 0;  // micrometres
  bool Set = false;

  bool operator==(const TCalPoint&) const = default;
};

class TCalData {
 public:
  // Zero bytes; call Reset() for the state of a new record.
  TCalData() = default;

  // Every record: name empty, not available, reserved byte 0, points raw -1,
  // value NaN for the first point and 0 for the others, not set. Other bytes
  // keep their content.
  void Reset();

  std::array<std::uint8_t, kCalDataSize>& Bytes() { return FBytes; }
  const std::array<std::uint8_t, kCalDataSize>& Bytes() const { return FBytes; }

  // Record numbers are 1..6 and point numbers 0..5; out-of-range numbers read
  // as an empty record/point and are ignored when writing.
  std::string Name(int record) const;               // Windows-1252, at most 20 characters
  void SetName(int record, std::string_view name);  // cut at 20 characters
  bool Available(int record) const;
  void SetAvailable(int record, bool available);
  std::int32_t CalType(int record) const;
  void SetCalType(int record, std::int32_t type);
  TCalPoint Point(int record, int point) const;
  void SetPoint(int record, int point, const TCalPoint& value);

  bool operator==(const TCalData&) const = default;

 private:
  std::uint8_t* Record(int record);
  const std::uint8_t* Record(int record) const;

  std::array<std::uint8_t, kCalDataSize> FBytes{};
};
