#pragma once
// Small helpers to spell stream bytes in tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Builds little-endian byte sequences.
class ByteBuilder {
 public:
  ByteBuilder& U8(std::uint8_t v)
  {
    FBytes.push_back(v);
    return *this;
  }
  ByteBuilder& U16(std::uint16_t v) { return Le(v, 2); }
  ByteBuilder& I32(std::int32_t v) { return Le(static_cast<std::uint32_t>(v), 4); }
  ByteBuilder& U64(std::uint64_t v) { return Le(v, 8); }
  ByteBuilder& Raw(std::string_view text)
  {
    FBytes.insert(FBytes.end(), text.begin(), text.end());
    return *this;
  }
  ByteBuilder& Raw(const Bytes& bytes)
  {
    FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  ByteBuilder& Short(std::string_view text) { return U8(static_cast<std::uint8_t>(text.size())).Raw(text); }
  // Stream signature, version 1 and both header strings.
  ByteBuilder& Header(std::string_view id = "", std::string_view version = "", std::uint16_t format = 1)
  {
    return Short("TZelBinaryStreamData").U16(format).Short(id).Short(version);
  }
  Bytes Done() const { return FBytes; }
  operator Bytes() const { return FBytes; }

 private:
  ByteBuilder& Le(std::uint64_t v, int n)
  {
    for (int i = 0; i < n; ++i)
      FBytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes FBytes;
};

// "00 F8 FF" -> bytes.
inline Bytes Hex(std::string_view text)
{
  Bytes out;
  int nibble = -1;
  for (char c : text) {
    int v = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : -1;
    if (v < 0)
      continue;
    if (nibble < 0) {
      nibble = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(nibble * 16 + v));
      nibble = -1;
    }
  }
  return out;
}
