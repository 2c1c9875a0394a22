#include "batch/stream/zel_collection.h"

#include <limits>

namespace {
const char kInvalidIndex[] = "Ung\xFCltiger Index";
const char kLinkLost[] = "Verbindung zwischen Collection und Item ist abgerissen";
const char kIgnoreChangeFull[] = "FIgnoreChange-Puffer ist voll";
}  // namespace

std::size_t TZelCollectionItem::Index() const
{
  std::ptrdiff_t index = FCollection ? FCollection->IndexOf(this) : -1;
  if (index < 0)
    throw EZelError(kLinkLost);
  return static_cast<std::size_t>(index);
}

void TZelCollectionItem::BeginIgnoreChange()
{
  if (FIgnoreChange == std::numeric_limits<std::uint32_t>::max())
    throw EZelError(kIgnoreChangeFull);
  ++FIgnoreChange;
}

void TZelCollectionItem::EndIgnoreChange()
{
  if (FIgnoreChange > 0)
    --FIgnoreChange;
}

TZelCollection::~TZelCollection()
{
  // Derived lists with removal hooks clear themselves in their own destructor.
  while (!FItems.empty())
    FItems.pop_back();
}

TZelCollectionItem* TZelCollection::Add(std::unique_ptr<TZelCollectionItem> item)
{
  if (!item || item->FCollection != nullptr || !Accepts(item.get()))
    throw EZelError("Item passt nicht in diese Collection");
  item->FCollection = this;
  FItems.push_back(std::move(item));
  TZelCollectionItem* added = FItems.back().get();
  ItemAdded(added);
  return added;
}

std::ptrdiff_t TZelCollection::IndexOf(const TZelCollectionItem* item) const
{
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == item)
      return static_cast<std::ptrdiff_t>(i);
  return -1;
}

TZelCollectionItem* TZelCollection::Item(std::size_t index) const
{
  if (index >= FItems.size())
    throw EZelError(kInvalidIndex);
  return FItems[index].get();
}

void TZelCollection::Delete(std::size_t index)
{
  Extract(index).reset();
}

bool TZelCollection::Remove(const TZelCollectionItem* item)
{
  std::ptrdiff_t index = IndexOf(item);
  if (index < 0)
    return false;
  Delete(static_cast<std::size_t>(index));
  return true;
}

std::unique_ptr<TZelCollectionItem> TZelCollection::Extract(std::size_t index)
{
  if (index >= FItems.size())
    throw EZelError(kInvalidIndex);
  ItemRemoving(FItems[index].get());
  std::unique_ptr<TZelCollectionItem> item = std::move(FItems[index]);
  FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(index));
  item->FCollection = nullptr;
  return item;
}

void TZelCollection::Move(std::size_t from, std::size_t to)
{
  if (from >= FItems.size() || to >= FItems.size())
    throw EZelError(kInvalidIndex);
  if (from == to)
    return;
  std::unique_ptr<TZelCollectionItem> item = std::move(FItems[from]);
  FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(from));
  FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
}

void TZelCollection::Clear()
{
  while (!FItems.empty())
    Delete(FItems.size() - 1);
}
