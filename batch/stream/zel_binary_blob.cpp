#include "batch/stream/zel_binary_blob.h"

#include <cstring>
#include <limits>
#include <mutex>

namespace {

const char kClassPrefix[] = "Die Klasse \"";
const char kGraphicSuffix[] = "\" muss mit TZelBinaryPicture.RegisterGraphicClass registriert werden.";

struct TGraphicRegistry {
  std::mutex Lock;
  std::vector<std::string> Names{"TBitmap", "TIcon", "TMetafile", "TJPEGImage"};
};

TGraphicRegistry& GraphicRegistry()
{
  static TGraphicRegistry registry;
  return registry;
}

bool SameTextNoCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i]))
      return false;
  }
  return true;
}

}  // namespace

// ---- TZelBinaryBlob

void TZelBinaryBlob::DropShared()
{
  FSharedOwner.reset();
  FShared = {};
}

std::int64_t TZelBinaryBlob::Size()
{
  BeforeGet();
  const auto size = static_cast<std::int64_t>(Content().size());
  AfterGet();
  return size;
}

std::int64_t TZelBinaryBlob::ReadData(void* buffer, std::int64_t capacity)
{
  BeforeGet();
  const std::span<const std::uint8_t> content = Content();
  const auto size = static_cast<std::int64_t>(content.size());
  const bool fits = size <= capacity;
  if (fits && size > 0)
    std::memcpy(buffer, content.data(), content.size());
  AfterGet();
  return fits ? size : -size;
}

void TZelBinaryBlob::WriteData(const void* buffer, std::int64_t count)
{
  BeforeSet();
  // The new bytes may lie in the shared buffer: it is let go only after the copy.
  const std::shared_ptr<const void> shared = std::move(FSharedOwner);
  DropShared();
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  if (count > 0)
    FData.assign(bytes, bytes + count);
  else
    FData.clear();
  AfterSet();
}

std::vector<std::uint8_t> TZelBinaryBlob::GetValue()
{
  return ReadContent(
      [](std::span<const std::uint8_t> content) { return std::vector<std::uint8_t>(content.begin(), content.end()); });
}

void TZelBinaryBlob::SetValue(std::span<const std::uint8_t> value)
{
  WriteData(value.data(), static_cast<std::int64_t>(value.size()));
  ValueAssigned();
}

void TZelBinaryBlob::WriteValue(TZelByteWriter& writer)
{
  BeforeGet();
  const std::span<const std::uint8_t> content = Content();
  if (content.size() > std::numeric_limits<std::uint32_t>::max()) {
    AfterGet();
    throw EZelError("Blob zu gro\xDF");
  }
  writer.WriteUInt64(content.size());
  writer.WriteBytes(content);
  AfterGet();
}

void TZelBinaryBlob::ReadValue(TZelByteReader& reader)
{
  // The high half of the count is ignored: writers put 0 there.
  const std::uint64_t count = reader.ReadUInt64() & 0xFFFFFFFFu;
  const std::span<const std::uint8_t> bytes = reader.ReadBytes(count);
  BeforeSet();
  if (reader.Owner() && bytes.size() >= ShareThreshold && SharesReadContent()) {
    FData.clear();
    FData.shrink_to_fit();
    FSharedOwner = reader.Owner();
    FShared = bytes;
  } else {
    DropShared();
    FData.assign(bytes.begin(), bytes.end());
  }
  AfterSet();
}

bool TZelBinaryBlob::SetAsText(const std::string& text)
{
  if (text.size() % 2 != 0)
    return false;
  std::vector<std::uint8_t> bytes(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char high = text[2 * i], low = text[2 * i + 1];
    if (high < 'A' || high > 'P' || low < 'A' || low > 'P')
      return false;
    bytes[i] = static_cast<std::uint8_t>(((high - 'A') << 4) | (low - 'A'));
  }
  SetValue(bytes);
  return true;
}

std::string TZelBinaryBlob::GetAsText()
{
  return ReadContent([](std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
      text += static_cast<char>('A' + (byte >> 4));
      text += static_cast<char>('A' + (byte & 0x0F));
    }
    return text;
  });
}

// ---- TZelBinaryPicture

void TZelBinaryPicture::SetGraphic(TZelGraphic graphic)
{
  const std::optional<std::string> registered = FindGraphicClass(graphic.ClassName);
  if (!registered)
    throw EZelError(kClassPrefix + graphic.ClassName + kGraphicSuffix);
  graphic.ClassName = *registered;
  FGraphic = std::move(graphic);
  FUnknown.clear();
}

void TZelBinaryPicture::ClearGraphic()
{
  FGraphic.reset();
  FUnknown.clear();
}

void TZelBinaryPicture::AfterSet()
{
  FGraphic.reset();
  FUnknown.clear();
  std::vector<std::uint8_t> content = std::move(FData);
  FData.clear();
  if (content.empty() || (content.size() == 1 && content[0] == 0))
    return;  // no graphic
  const std::size_t nameLength = content[0];
  if (nameLength > 0 && 1 + nameLength <= content.size()) {
    const std::string name(reinterpret_cast<const char*>(content.data()) + 1, nameLength);
    if (std::optional<std::string> registered = FindGraphicClass(name)) {
      FGraphic = TZelGraphic{
          *registered,
          std::vector<std::uint8_t>(content.begin() + 1 + static_cast<std::ptrdiff_t>(nameLength), content.end())};
      return;
    }
  }
  // A graphic kind this program does not know (or bytes that name none): keep them as they are.
  FUnknown = std::move(content);
}

void TZelBinaryPicture::BeforeGet()
{
  FData.clear();
  if (FGraphic) {
    FData.push_back(static_cast<std::uint8_t>(FGraphic->ClassName.size()));
    FData.insert(FData.end(), FGraphic->ClassName.begin(), FGraphic->ClassName.end());
    FData.insert(FData.end(), FGraphic->Data.begin(), FGraphic->Data.end());
  } else if (!FUnknown.empty()) {
    FData = FUnknown;
  } else {
    FData.push_back(0);
  }
}

void TZelBinaryPicture::AfterGet()
{
  FData.clear();
  FData.shrink_to_fit();
}

void TZelBinaryPicture::RegisterGraphicClass(const std::string& className)
{
  // The name is stored as a ShortString in front of the graphic.
  if (className.empty() || className.size() > 255)
    throw EZelError(kClassPrefix + className + kGraphicSuffix);
  TGraphicRegistry& registry = GraphicRegistry();
  std::lock_guard<std::mutex> guard(registry.Lock);
  for (const std::string& name : registry.Names)
    if (name == className)
      return;
  registry.Names.push_back(className);
}

bool TZelBinaryPicture::UnregisterGraphicClass(std::string_view className)
{
  TGraphicRegistry& registry = GraphicRegistry();
  std::lock_guard<std::mutex> guard(registry.Lock);
  for (auto it = registry.Names.begin(); it != registry.Names.end(); ++it) {
    if (*it == className) {
      registry.Names.erase(it);
      return true;
    }
  }
  return false;
}

std::optional<std::string> TZelBinaryPicture::FindGraphicClass(std::string_view className)
{
  TGraphicRegistry& registry = GraphicRegistry();
  std::lock_guard<std::mutex> guard(registry.Lock);
  for (const std::string& name : registry.Names)
    if (SameTextNoCase(name, className))
      return name;
  return std::nullopt;
}

// ---- TZelBinaryGraphic

TZelGraphic& TZelBinaryGraphic::Graphic()
{
  if (!FGraphic)
    FGraphic = CreateGraphic();
  return *FGraphic;
}

const TZelGraphic& TZelBinaryGraphic::Graphic() const
{
  if (!FGraphic)
    FGraphic = CreateGraphic();
  return *FGraphic;
}

void TZelBinaryGraphic::AfterSet()
{
  Graphic().Data = std::move(FData);
  FData.clear();
}

void TZelBinaryGraphic::BeforeGet()
{
  FData = Graphic().Data;
}

void TZelBinaryGraphic::AfterGet()
{
  FData.clear();
  FData.shrink_to_fit();
}
