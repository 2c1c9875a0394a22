#pragma once
// Little-endian byte reader and writer used by the stream encoding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "batch/stream/zel_destroy.h"

// Raised when the input ends before a value is complete, or holds a value that cannot be.
class EZelReadError : public EZelError {
 public:
  explicit EZelReadError(const std::string& message) : EZelError(message) {}
};

// Reads from a byte range that outlives it. Every read checks the bytes left first, so
// a length taken from the input never causes an allocation larger than the input.
// `owner`, when given, keeps the range alive: values read may then hold on to it and
// refer to their bytes in place instead of copying them.
class TZelByteReader {
 public:
  explicit TZelByteReader(std::span<const std::uint8_t> data, std::shared_ptr<const void> owner = {})
      : FData(data), FOwner(std::move(owner))
  {
  }

  const std::shared_ptr<const void>& Owner() const { return FOwner; }

  std::size_t Position() const { return FPos; }
  std::size_t Remaining() const { return FData.size() - FPos; }

  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  std::uint32_t ReadLongword();
  std::int32_t ReadLongint() { return static_cast<std::int32_t>(ReadLongword()); }
  std::uint64_t ReadUInt64();
  std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadUInt64()); }
  // A length byte, then that many bytes.
  std::string ReadShortString();
  // Exactly `count` bytes; raises (without allocating) when fewer are left.
  std::span<const std::uint8_t> ReadBytes(std::uint64_t count);
  void ReadInto(void* buffer, std::size_t count);

 private:
  void Need(std::uint64_t count) const;
  std::span<const std::uint8_t> FData;
  std::shared_ptr<const void> FOwner;
  std::size_t FPos = 0;
};

// Appends to a byte vector.
class TZelByteWriter {
 public:
  explicit TZelByteWriter(std::vector<std::uint8_t>& out) : FOut(out) {}

  void WriteByte(std::uint8_t value) { FOut.push_back(value); }
  void WriteWord(std::uint16_t value);
  void WriteLongword(std::uint32_t value);
  void WriteLongint(std::int32_t value) { WriteLongword(static_cast<std::uint32_t>(value)); }
  void WriteUInt64(std::uint64_t value);
  void WriteInt64(std::int64_t value) { WriteUInt64(static_cast<std::uint64_t>(value)); }
  // Length byte and at most 255 bytes; a longer text is cut.
  void WriteShortString(const std::string& text);
  void WriteBytes(const void* data, std::size_t count);
  void WriteBytes(std::span<const std::uint8_t> data) { WriteBytes(data.data(), data.size()); }

 private:
  std::vector<std::uint8_t>& FOut;
};
