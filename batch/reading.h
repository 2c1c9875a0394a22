#pragma once
// One reading of a batch and the other per-row items a batch carries.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Status bits of a reading.
inline constexpr std::uint8_t kStatusCounts = 0x01;    // counts in the statistics
inline constexpr std::uint8_t kStatusPosition = 0x02;  // occupies a block position
// Status values in use.
inline constexpr std::uint8_t kStatusActive = 3;
inline constexpr std::uint8_t kStatusDeleted = 2;  // deleted here, can be re-activated
inline constexpr std::uint8_t kStatusInvalid = 0;  // invalid at the source, never counted

inline constexpr size_t kReadingRecordSize = 16;

struct TReading {
  double Value = 0;  // micrometres
  std::uint8_t Status = kStatusActive;
  std::uint8_t CalIndex = 1;               // 1-6, which CalData record
  std::array<std::uint8_t, 6> Reserved{};  // kept as read

  bool IsActive() const { return Status == kStatusActive; }
  bool operator==(const TReading&) const = default;
};

// The 16-byte record of the batch file (little-endian double, status, index, reserved).
void EncodeReading(const TReading& r, std::uint8_t* out16);
TReading DecodeReading(const std::uint8_t* in16);

// The readings of a Readings blob, replacing `out`: size div 16 records (an incomplete last
// one is ignored). Files of earlier versions marked active readings with status bit 0
// alone; such a status becomes 3. `piece`, when given, is called with each run of readings
// as soon as it is in `out` (while it is still in the cache), in order.
void DecodeReadingRecords(std::span<const std::uint8_t> blob, std::vector<TReading>& out,
                          const std::function<void(std::span<const TReading>)>& piece = {});
// The records of `readings` back to back, as the Readings blob holds them. On a
// little-endian host these are the readings' own bytes (no copy); `scratch` holds them
// otherwise. Valid while `readings` and `scratch` are unchanged.
std::span<const std::uint8_t> ReadingRecords(const std::vector<TReading>& readings, std::vector<std::uint8_t>& scratch);

// A reading as the gauge sends it in three bytes (see batch download).
TReading DecodeGaugeReading(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);

struct TReadingNote {
  char Kind = 'M';         // 'M' reading row, 'G' row of an invalid reading, 'B' block-result row
  std::int32_t Index = 0;  // reading position from 0 ('M', 'G'); block number from 1 ('B')
  std::string Text;        // Windows-1252

  bool operator==(const TReadingNote&) const = default;
};

struct TBatchPicture {
  std::string Name;     // Windows-1252
  std::string Content;  // the picture file bytes as added

  bool operator==(const TBatchPicture&) const = default;
};
