#include "batch/cal_data.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr size_t kOffAvailable = 21;
constexpr size_t kOffReserved = 22;
constexpr size_t kOffType = 44;
constexpr size_t kOffPoints = 48;
constexpr size_t kPointSize = 9;

std::uint32_t GetU32(const std::uint8_t* p)
{
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

void PutU32(std::uint8_t* p, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::uint8_t* TCalData::Record(int record)
{
  if (record < 1 || record > kCalRecordCount)
    return nullptr;
  return FBytes.data() + static_cast<size_t>(record - 1) * kCalRecordSize;
}

const std::uint8_t* TCalData::Record(int record) const
{
  if (record < 1 || record > kCalRecordCount)
    return nullptr;
  return FBytes.data() + static_cast<size_t>(record - 1) * kCalRecordSize;
}

void TCalData::Reset()
{
  for (int k = 1; k <= kCalRecordCount; ++k) {
    std::uint8_t* r = Record(k);
    std::fill_n(r, 1 + kCalNameMax, std::uint8_t{0});
    r[kOffAvailable] = 0;
    r[kOffReserved] = 0;
    for (int i = 0; i < kCalPointCount; ++i) {
      TCalPoint p;
      p.Raw = -1;
      // The no-value pattern of the batch file: all bits set.
      p.Value = i == 0 ? std::bit_cast<float>(~std::uint32_t{0}) : 0.0f;
      p.Set = false;
      SetPoint(k, i, p);
    }
  }
}

std::string TCalData::Name(int record) const
{
  const std::uint8_t* r = Record(record);
  if (!r)
    return {};
  const size_t len = std::min<size_t>(r[0], kCalNameMax);
  return std::string(reinterpret_cast<const char*>(r + 1), len);
}

void TCalData::SetName(int record, std::string_view name)
{
  std::uint8_t* r = Record(record);
  if (!r)
    return;
  const size_t len = std::min(name.size(), kCalNameMax);
  std::fill_n(r, 1 + kCalNameMax, std::uint8_t{0});
  r[0] = static_cast<std::uint8_t>(len);
  std::memcpy(r + 1, name.data(), len);
}

bool TCalData::Available(int record) const
{
  const std::uint8_t* r = Record(record);
  return r && r[kOffAvailable] == 1;
}

void TCalData::SetAvailable(int record, bool available)
{
  if (std::uint8_t* r = Record(record))
    r[kOffAvailable] = available ? 1 : 0;
}

std::int32_t TCalData::CalType(int record) const
{
  const std::uint8_t* r = Record(record);
  return r ? static_cast<std::int32_t>(GetU32(r + kOffType)) : 0;
}

void TCalData::SetCalType(int record, std::int32_t type)
{
  if (std::uint8_t* r = Record(record))
    PutU32(r + kOffType, static_cast<std::uint32_t>(type));
}

TCalPoint TCalData::Point(int record, int point) const
{
  const std::uint8_t* r = Record(record);
  if (!r || point < 0 || point >= kCalPointCount)
    return {};
  const std::uint8_t* p = r + kOffPoints + static_cast<size_t>(point) * kPointSize;
  TCalPoint out;
  out.Raw = static_cast<std::int32_t>(GetU32(p));
  out.Value = std::bit_cast<float>(GetU32(p + 4));
  out.Set = p[8] == 1;
  return out;
}

void TCalData::SetPoint(int record, int point, const TCalPoint& value)
{
  std::uint8_t* r = Record(record);
  if (!r || point < 0 || point >= kCalPointCount)
    return;
  std::uint8_t* p = r + kOffPoints + static_cast<size_t>(point) * kPointSize;
  PutU32(p, static_cast<std::uint32_t>(value.Raw));
  PutU32(p + 4, std::bit_cast<std::uint32_t>(value.Value));
  p[8] = value.Set ? 1 : 0;
}
