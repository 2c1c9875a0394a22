#pragma once
// A tagged binary stream: the root tag plus two header strings, and its byte encoding.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/stream/zel_binary_attribute.h"
#include "batch/stream/zel_binary_blob.h"
#include "batch/stream/zel_binary_tag.h"
#include "batch/stream/zel_binary_types.h"

enum class TZelLoadResult : int {
  Loaded = 0,
  WrongVersion = 1,  // signature found, format version other than 1
  NotAStream = 2,    // no signature (or the file could not be opened)
  ReadError = 3,     // content broken or ended early; what was read stays in the tree
};

class TZelBinaryStreamData : public TZelBinaryTag {
 public:
  static constexpr std::string_view Signature = "TZelBinaryStreamData";
  static constexpr std::uint16_t FormatVersion = 1;
  // Deeper nesting on input is a read error (result 3); keeps recursion off the stack limit.
  static constexpr std::size_t MaxTagDepth = 1000;

  TZelBinaryStreamData() = default;
  std::string_view ClassName() const override { return "TZelBinaryStreamData"; }

  const std::string& ApplicationId() const { return FApplicationId; }
  void SetApplicationId(const std::string& id);  // cut at 255
  const std::string& ApplicationVersion() const { return FApplicationVersion; }
  void SetApplicationVersion(const std::string& version);  // cut at 255

  // Never raise. With results 1 and 2 the tree is left as it was; with 3 it holds what was
  // read before the failure.
  TZelLoadResult LoadFromFile(const std::filesystem::path& fileName);
  TZelLoadResult LoadFromStream(std::istream& stream);
  TZelLoadResult LoadFromStream(std::span<const std::uint8_t> bytes);

  // Appends the encoding to `out`. Raises EZelError for an attribute of a derived class that is
  // not registered; `out` is then left as it was.
  void SaveToStream(std::vector<std::uint8_t>& out);
  // Raises EZelError as above (nothing written then) and when the stream fails.
  void SaveToStream(std::ostream& stream);
  std::vector<std::uint8_t> SaveToBytes();
  // Replaces the file atomically (temporary file in the same folder, flushed and synced, then
  // renamed over the target). On failure the old file is untouched, the result is false and
  // `errorText` (when given) says why. Never raises.
  bool SaveToFile(const std::filesystem::path& fileName, std::string* errorText = nullptr);

  // Removes all attributes and child tags and empties both header strings.
  void Clear() override;

 private:
  // `owner` keeps `bytes` alive; null when values must not refer into them.
  TZelLoadResult Load(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> owner);

  std::string FApplicationId;
  std::string FApplicationVersion;
};
