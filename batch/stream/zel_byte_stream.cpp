#include "batch/stream/zel_byte_stream.h"

#include <algorithm>
#include <cstring>

void TZelByteReader::Need(std::uint64_t count) const
{
  if (count > Remaining())
    throw EZelReadError("Unerwartetes Ende des Datenstroms");
}

std::uint8_t TZelByteReader::ReadByte()
{
  Need(1);
  return FData[FPos++];
}

std::uint16_t TZelByteReader::ReadWord()
{
  Need(2);
  std::uint16_t value = static_cast<std::uint16_t>(FData[FPos] | (FData[FPos + 1] << 8));
  FPos += 2;
  return value;
}

std::uint32_t TZelByteReader::ReadLongword()
{
  Need(4);
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | FData[FPos + static_cast<std::size_t>(i)];
  FPos += 4;
  return value;
}

std::uint64_t TZelByteReader::ReadUInt64()
{
  Need(8);
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i)
    value = (value << 8) | FData[FPos + static_cast<std::size_t>(i)];
  FPos += 8;
  return value;
}

std::string TZelByteReader::ReadShortString()
{
  std::uint8_t length = ReadByte();
  std::span<const std::uint8_t> bytes = ReadBytes(length);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::span<const std::uint8_t> TZelByteReader::ReadBytes(std::uint64_t count)
{
  Need(count);
  std::span<const std::uint8_t> bytes = FData.subspan(FPos, static_cast<std::size_t>(count));
  FPos += static_cast<std::size_t>(count);
  return bytes;
}

void TZelByteReader::ReadInto(void* buffer, std::size_t count)
{
  std::span<const std::uint8_t> bytes = ReadBytes(count);
  if (count > 0)
    std::memcpy(buffer, bytes.data(), count);
}

void TZelByteWriter::WriteWord(std::uint16_t value)
{
  FOut.push_back(static_cast<std::uint8_t>(value));
  FOut.push_back(static_cast<std::uint8_t>(value >> 8));
}

void TZelByteWriter::WriteLongword(std::uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    FOut.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void TZelByteWriter::WriteUInt64(std::uint64_t value)
{
  for (int i = 0; i < 8; ++i)
    FOut.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void TZelByteWriter::WriteShortString(const std::string& text)
{
  std::size_t length = text.size() < 255 ? text.size() : 255;
  FOut.push_back(static_cast<std::uint8_t>(length));
  WriteBytes(text.data(), length);
}

void TZelByteWriter::WriteBytes(const void* data, std::size_t count)
{
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // A large block (a blob) would otherwise fill the buffer to the brim, and the next few
  // bytes would copy it all once more into a buffer twice its size.
  if (count > FOut.capacity() - FOut.size())
    FOut.reserve(std::max(FOut.size() + count + 64 * 1024, 2 * FOut.capacity()));
  FOut.insert(FOut.end(), bytes, bytes + count);
}
