#pragma once
// Owned, ordered item lists.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "batch/stream/zel_destroy.h"

class TZelCollection;

// An item that knows the collection owning it.
class TZelCollectionItem : public TZelInterfacedObject {
 public:
  ~TZelCollectionItem() override = default;
  std::string_view ClassName() const override { return "TZelCollectionItem"; }

  TZelCollection* Collection() const { return FCollection; }
  // Position in the owning collection; raises when the owner link is lost.
  std::size_t Index() const;

  // Nestable suppression of change handling; raising the counter past its maximum raises.
  void BeginIgnoreChange();
  void EndIgnoreChange();
  bool IgnoreChange() const { return FIgnoreChange != 0; }

 private:
  friend class TZelCollection;
  TZelCollection* FCollection = nullptr;
  std::uint32_t FIgnoreChange = 0;
};

// Ordered list of owned items; may itself be an item of another collection.
class TZelCollection : public TZelCollectionItem {
 public:
  TZelCollection() = default;
  ~TZelCollection() override;
  std::string_view ClassName() const override { return "TZelCollection"; }

  // Appends the item and takes ownership; returns it.
  TZelCollectionItem* Add(std::unique_ptr<TZelCollectionItem> item);
  // Index of the item, or -1 when it is not in this collection.
  std::ptrdiff_t IndexOf(const TZelCollectionItem* item) const;
  TZelCollectionItem* Item(std::size_t index) const;
  std::size_t Count() const { return FItems.size(); }
  // Frees the item at the index (raises "Ungültiger Index" when out of range).
  void Delete(std::size_t index);
  // Frees the item if it belongs here; returns whether it did.
  bool Remove(const TZelCollectionItem* item);
  // Takes the item out without freeing it.
  std::unique_ptr<TZelCollectionItem> Extract(std::size_t index);
  // Moves the item at `from` to position `to` (raises "Ungültiger Index" for a bad position).
  void Move(std::size_t from, std::size_t to);
  // Frees all items, the last first.
  virtual void Clear();

 protected:
  // Whether the item may join (Add raises EZelError otherwise).
  virtual bool Accepts(const TZelCollectionItem* /*item*/) const { return true; }
  // Called after an item joined and before an item leaves the list.
  virtual void ItemAdded(TZelCollectionItem* /*item*/) {}
  virtual void ItemRemoving(TZelCollectionItem* /*item*/) {}

 private:
  std::vector<std::unique_ptr<TZelCollectionItem>> FItems;
};

// Base of attributes: an item of a composition (an attribute list).
class TZelKompositionItem : public TZelCollectionItem {
 public:
  std::string_view ClassName() const override { return "TZelKompositionItem"; }
};
