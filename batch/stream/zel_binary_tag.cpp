#include "batch/stream/zel_binary_tag.h"

// ---- TZelBinaryAttributes

TZelBinaryAttributes::~TZelBinaryAttributes()
{
  // Here, not in the base destructor, so that the members leave the name space.
  Clear();
}

TZelBinaryAttribute* TZelBinaryAttributes::Add(std::unique_ptr<TZelBinaryAttribute> attribute)
{
  return static_cast<TZelBinaryAttribute*>(TZelCollection::Add(std::move(attribute)));
}

TZelBinaryAttribute* TZelBinaryAttributes::Items(std::size_t index) const
{
  return static_cast<TZelBinaryAttribute*>(Item(index));
}

TZelBinaryAttribute* TZelBinaryAttributes::Find(std::string_view name) const
{
  for (std::size_t i = 0; i < Count(); ++i) {
    TZelBinaryAttribute* attribute = Items(i);
    if (attribute->Name() == name)
      return attribute;
  }
  return nullptr;
}

bool TZelBinaryAttributes::Accepts(const TZelCollectionItem* item) const
{
  return dynamic_cast<const TZelBinaryAttribute*>(item) != nullptr;
}

void TZelBinaryAttributes::ItemAdded(TZelCollectionItem* item)
{
  FNamespace.Join(&static_cast<TZelBinaryAttribute*>(item)->FMember);
}

void TZelBinaryAttributes::ItemRemoving(TZelCollectionItem* item)
{
  FNamespace.Leave(&static_cast<TZelBinaryAttribute*>(item)->FMember);
}

// ---- TZelBinaryTag

TZelBinaryTag::~TZelBinaryTag() = default;

void TZelBinaryTag::SetName(const std::string& name)
{
  FName = name.substr(0, MaxNameLength);
}

TZelBinaryAttribute* TZelBinaryTag::AddAttribute(std::unique_ptr<TZelBinaryAttribute> attribute,
                                                 const std::string& name)
{
  TZelBinaryAttribute* added = FAttributes.Add(std::move(attribute));
  added->SetName(name);
  return added;
}

TZelBinaryAttribute* TZelBinaryTag::AddAttribute(std::string_view className, const std::string& name)
{
  std::unique_ptr<TZelBinaryAttribute> attribute = TZelBinaryAttribute::CreateByClassName(className);
  return attribute ? AddAttribute(std::move(attribute), name) : nullptr;
}

TZelBinaryTag* TZelBinaryTag::AddTag(const std::string& name)
{
  return static_cast<TZelBinaryTag*>(Add(std::make_unique<TZelBinaryTag>(name)));
}

TZelBinaryTag* TZelBinaryTag::FindTag(std::string_view name) const
{
  for (std::size_t i = 0; i < TagCount(); ++i) {
    TZelBinaryTag* tag = Tags(i);
    if (tag->Name() == name)
      return tag;
  }
  return nullptr;
}

TZelBinaryTag* TZelBinaryTag::Tags(std::size_t index) const
{
  return static_cast<TZelBinaryTag*>(Item(index));
}

void TZelBinaryTag::Clear()
{
  TZelCollection::Clear();
  FAttributes.Clear();
}

bool TZelBinaryTag::Accepts(const TZelCollectionItem* item) const
{
  return dynamic_cast<const TZelBinaryTag*>(item) != nullptr;
}
