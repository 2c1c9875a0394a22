#pragma once
// Little-endian fields of gauge replies and requests. Positions count from 1 as the reply's bytes do;
// a field reaching past the reply's length reads as 0 (a reply never yields bytes it did not carry).

#include "link/buffer.h"

#include <cstdint>
#include <string>

inline std::uint8_t ReplyByte(const TBuffer& b, std::size_t pos)
{
  return pos >= 1 && pos <= b.Size() ? b[pos] : 0;
}
inline std::uint16_t ReplyWord(const TBuffer& b, std::size_t pos)
{
  if (pos < 1 || pos + 1 > b.Size())
    return 0;
  return static_cast<std::uint16_t>(b[pos] | b[pos + 1] << 8);
}
inline std::uint32_t ReplyLong(const TBuffer& b, std::size_t pos)
{
  if (pos < 1 || pos + 3 > b.Size())
    return 0;
  return static_cast<std::uint32_t>(b[pos]) | static_cast<std::uint32_t>(b[pos + 1]) << 8 |
         static_cast<std::uint32_t>(b[pos + 2]) << 16 | static_cast<std::uint32_t>(b[pos + 3]) << 24;
}
float ReplyFloat(const TBuffer& b, std::size_t pos);
// Characters from `pos` up to a zero byte or the end of the reply.
std::string ReplyText(const TBuffer& b, std::size_t pos);

inline void PushWord(TBuffer& b, unsigned v)
{
  b.Push(static_cast<std::uint8_t>(v & 0xFF));
  b.Push(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void PushLong(TBuffer& b, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    b.Push(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PushFloat(TBuffer& b, float v);
inline void PushText(TBuffer& b, const std::string& s)
{
  for (char c : s)
    b.Push(static_cast<std::uint8_t>(c));
}
