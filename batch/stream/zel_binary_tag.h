#pragma once
// Tags: a name, an ordered attribute list with unique names, and ordered child tags.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "batch/stream/zel_binary_attribute.h"
#include "batch/stream/zel_collection.h"
#include "batch/stream/zel_namespace.h"

// The ordered attribute list of one tag. Attributes joining it get a generated unique name.
class TZelBinaryAttributes : public TZelCollection {
 public:
  ~TZelBinaryAttributes() override;
  std::string_view ClassName() const override { return "TZelBinaryAttributes"; }

  TZelBinaryAttribute* Add(std::unique_ptr<TZelBinaryAttribute> attribute);
  TZelBinaryAttribute* Items(std::size_t index) const;
  // The first attribute (in list order) whose name equals `name` exactly, or null.
  TZelBinaryAttribute* Find(std::string_view name) const;
  const TZelNamespaceImplementation& Namespace() const { return FNamespace; }

 protected:
  bool Accepts(const TZelCollectionItem* item) const override;
  void ItemAdded(TZelCollectionItem* item) override;
  void ItemRemoving(TZelCollectionItem* item) override;

 private:
  TZelNamespaceImplementation FNamespace;
};

class TZelBinaryTag : public TZelCollection {
 public:
  static constexpr std::size_t MaxNameLength = 255;

  TZelBinaryTag() = default;
  explicit TZelBinaryTag(const std::string& name) { SetName(name); }
  ~TZelBinaryTag() override;
  std::string_view ClassName() const override { return "TZelBinaryTag"; }

  const std::string& Name() const { return FName; }
  // A ShortString: cut at 255 characters.
  void SetName(const std::string& name);

  TZelBinaryAttributes& Attributes() { return FAttributes; }
  const TZelBinaryAttributes& Attributes() const { return FAttributes; }
  std::size_t AttributeCount() const { return FAttributes.Count(); }
  TZelBinaryAttribute* Attribute(std::size_t index) const { return FAttributes.Items(index); }

  // Appends a new attribute of class T and tries to give it `name` (naming rules: a refused
  // name leaves the generated one, check Name() when it matters).
  template <class T>
  T* AddAttribute(const std::string& name)
  {
    auto* attribute = static_cast<T*>(AddAttribute(std::make_unique<T>(), name));
    return attribute;
  }
  TZelBinaryAttribute* AddAttribute(std::unique_ptr<TZelBinaryAttribute> attribute, const std::string& name);
  // By class name (built-in or registered derived type); null when the class is unknown.
  TZelBinaryAttribute* AddAttribute(std::string_view className, const std::string& name);

  // The first attribute whose name equals `name` exactly (case-sensitive), or null.
  TZelBinaryAttribute* FindAttribute(std::string_view name) const { return FAttributes.Find(name); }
  // As FindAttribute, but null unless the attribute is exactly of class T.
  template <class T>
  T* FindAttributeOf(std::string_view name) const
  {
    TZelBinaryAttribute* attribute = FindAttribute(name);
    if (attribute == nullptr || typeid(*attribute) != typeid(T))
      return nullptr;
    return static_cast<T*>(attribute);
  }

  // Appends a child tag (names are not tested for uniqueness).
  TZelBinaryTag* AddTag(const std::string& name);
  // The first child tag whose name equals `name` exactly, or null.
  TZelBinaryTag* FindTag(std::string_view name) const;
  std::size_t TagCount() const { return Count(); }
  TZelBinaryTag* Tags(std::size_t index) const;

  // Removes all child tags and all attributes.
  void Clear() override;
  void ClearTags() { TZelCollection::Clear(); }
  void ClearAttributes() { FAttributes.Clear(); }

 protected:
  bool Accepts(const TZelCollectionItem* item) const override;

 private:
  std::string FName;
  TZelBinaryAttributes FAttributes;
};
