#include "gauge/gauge_tree.h"

#include <algorithm>

int GaugeImage(TPorts port)
{
  switch (port) {
    case portUSB:
      return kImageUSB;
    case portIrDA_Master:
    case portIrDA_Slave:
      return kImageIrDA;
    default:
      return kImageRS232;
  }
}

int TGaugeTreeNode::Level() const
{
  int level = 0;
  for (const TGaugeTreeNode* p = FParent; p; p = p->FParent)
    ++level;
  return level;
}

TGaugeTreeNode* TGaugeTreeNode::NextSibling() const
{
  if (!FParent)
    return nullptr;
  const auto& s = FParent->FChildren;
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i].get() == this)
      return s[i + 1].get();
  return nullptr;
}

TGaugeTreeNode* TGaugeTreeNode::Root()
{
  TGaugeTreeNode* n = this;
  while (n->FParent)
    n = n->FParent;
  return n;
}

TNodeKey TGaugeTreeNode::Key() const
{
  const TGaugeTreeNode* root = this;
  while (root->FParent)
    root = root->FParent;
  if (!Data || !root->Data)
    return {};
  const TTreeData& g = *root->Data;
  return {std::to_string(g.Port) + "|" + g.DeviceName + "|" + g.Serial, FParent ? Data->Index : 0};
}

std::unique_ptr<TGaugeTreeNode> TGaugeTree::MakeNode(const std::string& text, std::unique_ptr<TTreeData> data)
{
  auto node = std::make_unique<TGaugeTreeNode>();
  node->FId = ++FLastId;
  node->Text = text;
  node->Data = std::move(data);
  return node;
}

void TGaugeTree::Clear()
{
  Selected = nullptr;
  FRoots.clear();
  NotifyChanged();
}

TGaugeTreeNode* TGaugeTree::AddRoot(const std::string& text, std::unique_ptr<TTreeData> data)
{
  auto node = MakeNode(text, std::move(data));
  TGaugeTreeNode* raw = node.get();
  FRoots.insert(FRoots.begin(), std::move(node));
  NotifyChanged();
  return raw;
}

std::vector<std::unique_ptr<TGaugeTreeNode>>& TGaugeTree::Siblings(TGaugeTreeNode* parent)
{
  return parent ? parent->FChildren : FRoots;
}

TGaugeTreeNode* TGaugeTree::InsertChild(TGaugeTreeNode* parent, TGaugeTreeNode* before, const std::string& text,
                                        std::unique_ptr<TTreeData> data)
{
  auto node = MakeNode(text, std::move(data));
  node->FParent = parent;
  TGaugeTreeNode* raw = node.get();
  auto& s = Siblings(parent);
  auto at = std::find_if(s.begin(), s.end(), [before](const auto& n) { return n.get() == before; });
  s.insert(at, std::move(node));
  NotifyChanged();
  return raw;
}

TGaugeTreeNode* TGaugeTree::AddChild(TGaugeTreeNode* parent, const std::string& text, std::unique_ptr<TTreeData> data)
{
  return InsertChild(parent, nullptr, text, std::move(data));
}

namespace {
bool Below(const TGaugeTreeNode* node, const TGaugeTreeNode* ancestor)
{
  for (const TGaugeTreeNode* n = node; n; n = n->Parent())
    if (n == ancestor)
      return true;
  return false;
}
}  // namespace

void TGaugeTree::Delete(TGaugeTreeNode* node)
{
  if (!node)
    return;
  if (Selected && Below(Selected, node))
    Selected = nullptr;
  auto& s = Siblings(node->FParent);
  s.erase(std::remove_if(s.begin(), s.end(), [node](const auto& n) { return n.get() == node; }), s.end());
  NotifyChanged();
}

void TGaugeTree::DeleteChildren(TGaugeTreeNode* node)
{
  if (Selected && Selected != node && Below(Selected, node))
    Selected = nullptr;
  node->FChildren.clear();
  NotifyChanged();
}

int TGaugeTree::RootPosition(const TGaugeTreeNode* node) const
{
  for (std::size_t i = 0; i < FRoots.size(); ++i)
    if (FRoots[i].get() == node)
      return static_cast<int>(i);
  return -1;
}

bool TGaugeTree::Contains(const TGaugeTreeNode* node) const
{
  const auto all = AllNodes();
  return std::find(all.begin(), all.end(), node) != all.end();
}

TGaugeTreeNode* TGaugeTree::Find(std::uint64_t id) const
{
  for (TGaugeTreeNode* n : AllNodes())
    if (n->Id() == id)
      return n;
  return nullptr;
}

TGaugeTreeNode* TGaugeTree::Find(const TNodeKey& key) const
{
  if (!key.Valid())
    return nullptr;
  for (TGaugeTreeNode* n : AllNodes())
    if (n->Data && n->Key() == key)
      return n;
  return nullptr;
}

std::vector<TGaugeTreeNode*> TGaugeTree::AllNodes() const
{
  std::vector<TGaugeTreeNode*> out;
  std::function<void(const std::vector<std::unique_ptr<TGaugeTreeNode>>&)> walk = [&](const auto& level) {
    for (const auto& n : level) {
      out.push_back(n.get());
      walk(n->Children());
    }
  };
  walk(FRoots);
  return out;
}

void TGaugeTree::BeginBusy(bool showProgress)
{
  if (++FBusy == 1) {
    FCancel = false;
    if (Hooks.BusyChanged)
      Hooks.BusyChanged(true, showProgress);
  }
}

void TGaugeTree::EndBusy()
{
  if (FBusy == 1 && Hooks.BusyChanged)
    Hooks.BusyChanged(false, false);
  if (FBusy > 0)
    --FBusy;
}

void TGaugeTree::NotifyChanged() const
{
  if (Hooks.Changed)
    Hooks.Changed();
}

void TGaugeTree::SetStatus(const std::string& text) const
{
  if (Hooks.Status)
    Hooks.Status(text);
}

void TGaugeTree::Beep() const
{
  if (Hooks.Beep)
    Hooks.Beep();
}

void TGaugeTree::ProcessMessages() const
{
  if (Hooks.ProcessMessages)
    Hooks.ProcessMessages();
}
