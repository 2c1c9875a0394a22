#include "batch/stream/zel_binary_attribute.h"

#include <array>
#include <mutex>
#include <utility>
#include <vector>

#include "batch/stream/zel_binary_blob.h"
#include "batch/stream/zel_binary_types.h"

namespace {

constexpr std::array<std::string_view, zbtLastBuiltIn + 1> kBuiltInNames = {
    "",
    "TZelBinaryBlob",
    "TZelBinaryBoolean",
    "TZelBinaryCurrency",
    "TZelBinaryDateTime",
    "TZelBinaryReal48",
    "TZelBinarySingle",
    "TZelBinaryDouble",
    "TZelBinaryExtended",
    "TZelBinaryComp",
    "TZelBinaryByte",
    "TZelBinaryShortint",
    "TZelBinaryChar",
    "TZelBinaryWord",
    "TZelBinarySmallint",
    "TZelBinaryLongword",
    "TZelBinaryLongint",
    "TZelBinaryInt64",
    "TZelBinaryAnsiString",
    "TZelBinaryWideString",
    "TZelBinaryShortString",
};

template <class T>
std::pair<std::string, TZelBinaryAttribute::TFactory> Entry()
{
  T probe;
  return {std::string(probe.ClassName()), [] { return std::unique_ptr<TZelBinaryAttribute>(new T()); }};
}

// Registered derived types in registration order.
struct TRegistry {
  std::mutex Lock;
  std::vector<std::pair<std::string, TZelBinaryAttribute::TFactory>> Entries;

  TRegistry()
  {
    Entries.push_back(Entry<TZelBinaryPicture>());
    Entries.push_back(Entry<TZelBinaryBitmap>());
    Entries.push_back(Entry<TZelBinaryIcon>());
    Entries.push_back(Entry<TZelBinaryMetafile>());
    Entries.push_back(Entry<TZelBinaryJPEG>());
    Entries.push_back(Entry<TZelBinaryTShiftState>());
  }
};

TRegistry& Registry()
{
  static TRegistry registry;
  return registry;
}

}  // namespace

bool TZelBinaryAttribute::IsBuiltInClass() const
{
  return ClassName() == BuiltInClassName(TypeCode());
}

void TZelBinaryAttribute::RegisterBinaryDataType(const std::string& className, TFactory factory)
{
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Lock);
  for (auto& entry : registry.Entries) {
    if (entry.first == className) {
      entry.second = std::move(factory);
      return;
    }
  }
  registry.Entries.emplace_back(className, std::move(factory));
}

bool TZelBinaryAttribute::UnregisterBinaryDataType(std::string_view className)
{
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Lock);
  for (auto it = registry.Entries.begin(); it != registry.Entries.end(); ++it) {
    if (it->first == className) {
      registry.Entries.erase(it);
      return true;
    }
  }
  return false;
}

bool TZelBinaryAttribute::IsBinaryDataTypeRegistered(std::string_view className)
{
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Lock);
  for (const auto& entry : registry.Entries)
    if (entry.first == className)
      return true;
  return false;
}

std::string_view TZelBinaryAttribute::BuiltInClassName(std::uint8_t code)
{
  return code <= zbtLastBuiltIn ? kBuiltInNames[code] : std::string_view();
}

std::unique_ptr<TZelBinaryAttribute> TZelBinaryAttribute::CreateBuiltIn(std::uint8_t code)
{
  switch (code) {
    case zbtBlob:
      return std::make_unique<TZelBinaryBlob>();
    case zbtBoolean:
      return std::make_unique<TZelBinaryBoolean>();
    case zbtCurrency:
      return std::make_unique<TZelBinaryCurrency>();
    case zbtDateTime:
      return std::make_unique<TZelBinaryDateTime>();
    case zbtReal48:
      return std::make_unique<TZelBinaryReal48>();
    case zbtSingle:
      return std::make_unique<TZelBinarySingle>();
    case zbtDouble:
      return std::make_unique<TZelBinaryDouble>();
    case zbtExtended:
      return std::make_unique<TZelBinaryExtended>();
    case zbtComp:
      return std::make_unique<TZelBinaryComp>();
    case zbtByte:
      return std::make_unique<TZelBinaryByte>();
    case zbtShortint:
      return std::make_unique<TZelBinaryShortint>();
    case zbtChar:
      return std::make_unique<TZelBinaryChar>();
    case zbtWord:
      return std::make_unique<TZelBinaryWord>();
    case zbtSmallint:
      return std::make_unique<TZelBinarySmallint>();
    case zbtLongword:
      return std::make_unique<TZelBinaryLongword>();
    case zbtLongint:
      return std::make_unique<TZelBinaryLongint>();
    case zbtInt64:
      return std::make_unique<TZelBinaryInt64>();
    case zbtAnsiString:
      return std::make_unique<TZelBinaryAnsiString>();
    case zbtWideString:
      return std::make_unique<TZelBinaryWideString>();
    case zbtShortString:
      return std::make_unique<TZelBinaryShortString>();
    default:
      return nullptr;
  }
}

std::unique_ptr<TZelBinaryAttribute> TZelBinaryAttribute::CreateRegistered(std::string_view className)
{
  TFactory factory;
  {
    TRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.Lock);
    for (const auto& entry : registry.Entries)
      if (entry.first == className)
        factory = entry.second;
  }
  return factory ? factory() : nullptr;
}

std::unique_ptr<TZelBinaryAttribute> TZelBinaryAttribute::CreateByClassName(std::string_view className)
{
  for (std::uint8_t code = 1; code <= zbtLastBuiltIn; ++code)
    if (kBuiltInNames[code] == className)
      return CreateBuiltIn(code);
  return CreateRegistered(className);
}
