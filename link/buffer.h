#pragma once

// TBuffer: the unit of every request message, reply message and raw telegram on the gauge link.
// Byte 0 is the length (0..100), bytes 1..100 the content.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

struct TBuffer {
  static constexpr std::size_t Capacity = 100;

  std::array<std::uint8_t, Capacity + 1> Bytes{};

  std::uint8_t& operator[](std::size_t i) { return Bytes[i]; }
  std::uint8_t operator[](std::size_t i) const { return Bytes[i]; }

  // The length byte as stored (may exceed 100 when a caller wrote garbage into it).
  std::size_t Length() const { return Bytes[0]; }
  // The usable length: the length byte limited to the capacity.
  std::size_t Size() const { return std::min<std::size_t>(Bytes[0], Capacity); }
  bool Empty() const { return Bytes[0] == 0; }
  bool Full() const { return Bytes[0] >= Capacity; }
  void Clear() { Bytes[0] = 0; }

  // Appends one byte; false (and nothing changed) when the buffer is full.
  bool Push(std::uint8_t b)
  {
    if (Bytes[0] >= Capacity)
      return false;
    Bytes[++Bytes[0]] = b;
    return true;
  }
  // Appends all bytes or none; false when they do not fit.
  bool Append(std::span<const std::uint8_t> data)
  {
    if (Size() + data.size() > Capacity)
      return false;
    std::copy(data.begin(), data.end(), Bytes.begin() + 1 + Size());
    Bytes[0] = static_cast<std::uint8_t>(Size() + data.size());
    return true;
  }
  bool Append(const TBuffer& other) { return Append(other.View()); }

  // Bytes 1..Size().
  std::span<const std::uint8_t> View() const { return {Bytes.data() + 1, Size()}; }

  // The content as characters (no stop at 0 bytes; BufferToText of the engine stops there).
  std::string ToString() const { return {reinterpret_cast<const char*>(Bytes.data() + 1), Size()}; }

  // A buffer holding the given bytes; anything beyond 100 bytes is cut off.
  static TBuffer Of(std::initializer_list<std::uint8_t> bytes)
  {
    TBuffer b;
    for (auto x : bytes)
      b.Push(x);
    return b;
  }
  static TBuffer Of(std::span<const std::uint8_t> bytes)
  {
    TBuffer b;
    for (auto x : bytes)
      b.Push(x);
    return b;
  }
  static TBuffer Of(std::string_view text)
  {
    TBuffer b;
    for (char c : text)
      b.Push(static_cast<std::uint8_t>(c));
    return b;
  }

  // Equal when the lengths and the content bytes are; bytes past the length do not count.
  bool operator==(const TBuffer& o) const
  {
    return Size() == o.Size() && std::equal(View().begin(), View().end(), o.View().begin());
  }
};
