#include "batch/reading.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

// A reading in memory is its file record: loading and saving copy whole arrays.
static_assert(sizeof(TReading) == kReadingRecordSize);
static_assert(std::is_trivially_copyable_v<TReading>);
static_assert(offsetof(TReading, Value) == 0 && offsetof(TReading, Status) == 8 && offsetof(TReading, CalIndex) == 9 &&
              offsetof(TReading, Reserved) == 10);

namespace {

constexpr bool kRecordIsMemory = std::endian::native == std::endian::little;

// The records of a blob as readings, so that a vector is filled in one pass without
// first default-constructing its elements.
class TRecordIterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = TReading;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = TReading;

  explicit TRecordIterator(const std::uint8_t* at) : FAt(at) {}

  TReading operator*() const
  {
    if constexpr (kRecordIsMemory) {
      TReading r;
      std::memcpy(&r, FAt, kReadingRecordSize);
      return r;
    } else {
      return DecodeReading(FAt);
    }
  }
  TReading operator[](difference_type i) const { return *(*this + i); }
  TRecordIterator& operator++()
  {
    FAt += kReadingRecordSize;
    return *this;
  }
  TRecordIterator operator++(int)
  {
    TRecordIterator old = *this;
    ++*this;
    return old;
  }
  TRecordIterator& operator--()
  {
    FAt -= kReadingRecordSize;
    return *this;
  }
  TRecordIterator operator--(int)
  {
    TRecordIterator old = *this;
    --*this;
    return old;
  }
  TRecordIterator& operator+=(difference_type n)
  {
    FAt += n * static_cast<difference_type>(kReadingRecordSize);
    return *this;
  }
  TRecordIterator& operator-=(difference_type n) { return *this += -n; }
  friend TRecordIterator operator+(TRecordIterator it, difference_type n) { return it += n; }
  friend difference_type operator-(const TRecordIterator& a, const TRecordIterator& b)
  {
    return (a.FAt - b.FAt) / static_cast<difference_type>(kReadingRecordSize);
  }
  friend bool operator==(const TRecordIterator& a, const TRecordIterator& b) { return a.FAt == b.FAt; }

 private:
  const std::uint8_t* FAt;
};

}  // namespace

void EncodeReading(const TReading& r, std::uint8_t* out)
{
  const auto bits = std::bit_cast<std::uint64_t>(r.Value);
  for (int i = 0; i < 8; ++i)
    out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  out[8] = r.Status;
  out[9] = r.CalIndex;
  std::memcpy(out + 10, r.Reserved.data(), r.Reserved.size());
}

TReading DecodeReading(const std::uint8_t* in)
{
  TReading r;
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= std::uint64_t{in[i]} << (8 * i);
  r.Value = std::bit_cast<double>(bits);
  r.Status = in[8];
  r.CalIndex = in[9];
  std::memcpy(r.Reserved.data(), in + 10, r.Reserved.size());
  return r;
}

TReading DecodeGaugeReading(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2)
{
  // The three bytes are an IEEE single with a 6-bit exponent biased by 8 and
  // the top 15 bits of the fraction; bit 0 of b0 is the measuring system.
  const std::uint32_t sign = (b2 >> 7) & 1u;
  const std::uint32_t exponent = (b2 & 0x3Fu) + 119u;
  const std::uint32_t fraction = (std::uint32_t{b1} << 15) | ((std::uint32_t{b0} >> 1) << 8);
  const float f = std::bit_cast<float>((sign << 31) | (exponent << 23) | fraction);
  TReading r;
  r.Value = static_cast<double>(f);
  r.CalIndex = (b0 & 1u) ? 2 : 1;
  r.Status = (b2 & 0x40u) ? kStatusActive : kStatusInvalid;
  return r;
}

void DecodeReadingRecords(std::span<const std::uint8_t> blob, std::vector<TReading>& out,
                          const std::function<void(std::span<const TReading>)>& piece)
{
  const std::size_t count = blob.size() / kReadingRecordSize;
  const TRecordIterator first(blob.data());
  out.clear();
  out.reserve(count);
  // Runs that stay in the first-level caches between copying, fixing and `piece`.
  constexpr std::size_t kRun = 2048;
  for (std::size_t begin = 0; begin < count; begin += kRun) {
    const std::size_t end = std::min(count, begin + kRun);
    out.insert(out.end(), first + static_cast<std::ptrdiff_t>(begin), first + static_cast<std::ptrdiff_t>(end));
    const std::span<TReading> run(out.data() + begin, end - begin);
    // Earlier versions marked active readings with bit 0 alone. Fixed after the
    // copy: changing a byte of each record on the way stalls the copy.
    for (TReading& r : run)
      if ((r.Status & (kStatusCounts | kStatusPosition)) == kStatusCounts)
        r.Status = kStatusActive;
    if (piece)
      piece(run);
  }
}

std::span<const std::uint8_t> ReadingRecords(const std::vector<TReading>& readings, std::vector<std::uint8_t>& scratch)
{
  if constexpr (kRecordIsMemory) {
    return {reinterpret_cast<const std::uint8_t*>(readings.data()), readings.size() * kReadingRecordSize};
  } else {
    scratch.resize(readings.size() * kReadingRecordSize);
    for (std::size_t i = 0; i < readings.size(); ++i)
      EncodeReading(readings[i], scratch.data() + i * kReadingRecordSize);
    return scratch;
  }
}
