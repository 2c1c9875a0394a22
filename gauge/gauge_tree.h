#pragma once
// The gauge tree without widgets: one root node per identified gauge, the gauge's directories and
// batches below, each node with its TTreeData record, check state, image, overlay and expanded state.
// A view shows it through the hooks; the busy state that every gauge operation runs under lives here.

#include "gauge/tree_data.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Images and overlays of the tree.
inline constexpr int kImageRS232 = 49;
inline constexpr int kImageUSB = 50;
inline constexpr int kImageIrDA = 51;
inline constexpr int kImageDirectory = 75;
inline constexpr int kImageDirectoryOpen = 76;
inline constexpr int kImageBatch = 10;
inline constexpr int kOverlayNone = -1;
inline constexpr int kOverlayCancelled = 0;
inline constexpr int kOverlayEmpty = 1;
int GaugeImage(TPorts port);

// Where an element sits, as it is found again after its level was read anew: the gauge (port kind,
// device and serial) and the element's tree index on it (0 for the gauge node). A node being named
// has no key.
struct TNodeKey {
  std::string Gauge;
  std::int32_t Index = -1;
  bool Valid() const { return Index >= 0; }
  bool operator==(const TNodeKey&) const = default;
};

class TGaugeTreeNode {
 public:
  std::string Text;
  std::unique_ptr<TTreeData> Data;  // none for a new node still being named
  int ImageIndex = -1;
  int OverlayIndex = kOverlayNone;
  bool HasCheckBox = true;
  bool Checked = false;
  bool Expanded = false;

  TGaugeTreeNode* Parent() const { return FParent; }
  const std::vector<std::unique_ptr<TGaugeTreeNode>>& Children() const { return FChildren; }
  bool HasChildren() const { return !FChildren.empty(); }
  // 0 for a gauge node.
  int Level() const;
  TGaugeTreeNode* NextSibling() const;
  // The root (gauge) node above this one, or this one.
  TGaugeTreeNode* Root();
  bool IsEmptyBatch() const { return OverlayIndex == kOverlayEmpty; }
  // Never used again for another node of the tree: a flow that pumps events holds this, not the
  // node, and asks the tree for it afterwards.
  std::uint64_t Id() const { return FId; }
  TNodeKey Key() const;

 private:
  friend class TGaugeTree;
  std::uint64_t FId = 0;
  TGaugeTreeNode* FParent = nullptr;
  std::vector<std::unique_ptr<TGaugeTreeNode>> FChildren;
};

// What a view (or the command line) does with the tree's changes. All optional.
struct TGaugeTreeHooks {
  std::function<void()> Changed;                   // structure or node state changed
  std::function<void(const std::string&)> Status;  // the status-bar message
  std::function<void()> Beep;
  // The busy state began (with or without progress) or ended.
  std::function<void(bool busy, bool showProgress)> BusyChanged;
  // Runs pending user-interface events (the engine's waits do it too).
  std::function<void()> ProcessMessages;
};

class TGaugeTree {
 public:
  TGaugeTreeHooks Hooks;

  const std::vector<std::unique_ptr<TGaugeTreeNode>>& Roots() const { return FRoots; }
  bool Empty() const { return FRoots.empty(); }
  void Clear();
  // A gauge node at the top of the tree.
  TGaugeTreeNode* AddRoot(const std::string& text, std::unique_ptr<TTreeData> data);
  TGaugeTreeNode* AddChild(TGaugeTreeNode* parent, const std::string& text, std::unique_ptr<TTreeData> data);
  // A child placed before `before` (at the end when nullptr).
  TGaugeTreeNode* InsertChild(TGaugeTreeNode* parent, TGaugeTreeNode* before, const std::string& text,
                              std::unique_ptr<TTreeData> data);
  void Delete(TGaugeTreeNode* node);
  void DeleteChildren(TGaugeTreeNode* node);
  // Position among the top-level nodes, -1 when it is none of them.
  int RootPosition(const TGaugeTreeNode* node) const;
  bool Contains(const TGaugeTreeNode* node) const;
  // The node with that id, or nullptr when it is gone.
  TGaugeTreeNode* Find(std::uint64_t id) const;
  // The node at that place, or nullptr.
  TGaugeTreeNode* Find(const TNodeKey& key) const;

  // Every node in tree order (depth first).
  std::vector<TGaugeTreeNode*> AllNodes() const;

  // Cleared when the node goes.
  TGaugeTreeNode* Selected = nullptr;

  // ---- Busy state ----
  void BeginBusy(bool showProgress);
  void EndBusy();
  bool Busy() const { return FBusy > 0; }
  void Cancel() { FCancel = true; }
  bool Cancelled() const { return FCancel; }

  // ---- Helpers for the hooks ----
  void NotifyChanged() const;
  void SetStatus(const std::string& text) const;
  void Beep() const;
  void ProcessMessages() const;

 private:
  std::vector<std::unique_ptr<TGaugeTreeNode>>& Siblings(TGaugeTreeNode* parent);
  std::unique_ptr<TGaugeTreeNode> MakeNode(const std::string& text, std::unique_ptr<TTreeData> data);
  std::vector<std::unique_ptr<TGaugeTreeNode>> FRoots;
  std::uint64_t FLastId = 0;
  int FBusy = 0;
  bool FCancel = false;
};
