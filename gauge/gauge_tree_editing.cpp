// The editing flows of the gauge tree: delete, rename, new directory and the new-batch request.

#include "gauge/command_send.h"
#include "gauge/download.h"
#include "gauge/gauge_file_system.h"
#include "gauge/gauge_tree_control.h"
#include "link/device_function.h"

#include <algorithm>

namespace {

constexpr int kDeleteAttempts = 10;
constexpr int kGaugeWaitTries = 10;
constexpr int kGaugeWaitPauseMs = 500;
constexpr int kProbeTimeoutMs = 300;
constexpr std::uint16_t kNoSector = 0xFFFF;
constexpr int kDeletedStatus = 2;
constexpr int kNoHandle = 0xFFFF;
constexpr const char* kNewNodeText = "???";

bool IsElement(const TGaugeTreeNode* n)
{
  return n->Data && (n->Data->Kind == kKindDirectory || n->Data->Kind == kKindBatch);
}

}  // namespace

TDeleteResult TGaugeTreeControl::DeleteElement(TGaugeTreeNode* node)
{
  TNVKComm& comm = *FGauge.Comm();
  const std::uint64_t id = node->Id();
  const std::int32_t index = node->Data->Index;
  const std::uint8_t family = node->Root()->Data->Family;
  for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
    auto& del = FGauge.FileTreeDelete();
    const bool deleted = del.Execute(index);
    if (!deleted) {
      // The gauge may still be busy with the delete: wait until it answers again.
      const int saved = comm.RecvTimeout();
      comm.SetRecvTimeout(kProbeTimeoutMs);
      for (int i = 0; i < kGaugeWaitTries; ++i) {
        PumpFor(comm, kGaugeWaitPauseMs);
        if (comm.CheckConnection())
          break;
      }
      comm.SetRecvTimeout(saved);
    }
    if (family == kFamilyFourDigit) {
      auto& get = FGauge.FileTreeGet();
      if (get.Execute("AF", index) && get.Flags == 0) {
        if (TGaugeTreeNode* gone = FTree.Find(id))
          FTree.Delete(gone);
        if (!FTree.Find(FLastSelected))
          FLastSelected = 0;
        return TDeleteResult::Deleted;
      }
    } else if (family == kFamilyThreeDigit) {
      auto& batch = FGauge.FileBatch();
      const bool handled = batch.Execute('I') && batch.TreeIndex == index;
      bool done = deleted;
      if (!deleted && !handled) {
        auto& get = FGauge.FileTreeGet();
        get.Execute("A", index);
        auto& fat = FGauge.FileAccessTable();
        done = fat.Execute('G', kFileParams, get.Handle) && fat.StartSector == kNoSector;
      }
      TGaugeTreeNode* n = FTree.Find(id);
      const bool emptied = done && del.Status != kDeletedStatus;
      if (n && emptied)
        n->OverlayIndex = kOverlayEmpty;
      if (handled || done) {
        if (n)
          n->Data->Loaded = false;
        FTree.NotifyChanged();
        // The active batch cannot be deleted: the gauge keeps it as it is.
        return handled && !done ? TDeleteResult::Kept : emptied ? TDeleteResult::Emptied : TDeleteResult::Deleted;
      }
    }
  }
  return TDeleteResult::Failed;
}

void TGaugeTreeControl::Delete()
{
  if (FTree.Busy() || !FButtons[gbDeleteBatch].Enabled)
    return;
  if (ConfirmDelete && !ConfirmDelete())
    return;
  FLastDelete = {};
  FTree.BeginBusy(true);
  // Ticked directories must be read whole before their elements can be collected.
  for (bool again = true; again;) {
    again = false;
    for (TGaugeTreeNode* n : FTree.AllNodes())
      if (n->Checked && n->Data && !n->IsEmptyBatch() && n->Data->Kind != kKindBatch && !n->Data->Loaded) {
        ReadTreeLevel(FTree, FGauge, n);
        if (!n->Data->Loaded)
          break;  // cancelled: collect what is there
        again = true;
        break;
      }
  }
  std::vector<TGaugeTreeNode*> collected;
  auto add = [&](TGaugeTreeNode* n) {
    if (std::find(collected.begin(), collected.end(), n) == collected.end())
      collected.push_back(n);
  };
  std::function<void(TGaugeTreeNode*)> addSubtree = [&](TGaugeTreeNode* n) {
    add(n);
    for (const auto& c : n->Children())
      addSubtree(c.get());
  };
  for (TGaugeTreeNode* n : FTree.AllNodes()) {
    if (!n->Checked || !n->Data || n->IsEmptyBatch())
      continue;
    if (n->Data->Kind == kKindDirectory)
      addSubtree(n);
    else if (n->Data->Kind == kKindBatch)
      add(n);
  }
  if (collected.empty() && FTree.Selected && IsElement(FTree.Selected))
    collected.push_back(FTree.Selected);
  // Batches first, then directories innermost first; held by id, as each delete pumps events.
  struct TItem {
    std::uint64_t Id;
    std::string Path;
  };
  std::vector<TItem> order;
  for (TGaugeTreeNode* n : collected)
    if (n->Data && n->Data->Kind == kKindBatch)
      order.push_back({n->Id(), GaugePath(n)});
  const std::size_t batches = order.size();
  for (auto it = collected.rbegin(); it != collected.rend(); ++it)
    if ((*it)->Data && (*it)->Data->Kind == kKindDirectory)
      order.push_back({(*it)->Id(), GaugePath(*it)});
  bool stopped = false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    TGaugeTreeNode* n = stopped ? nullptr : FTree.Find(order[i].Id);
    if (i == batches && !stopped)
      FTree.SetStatus("Delete directory...");
    TDeleteResult r = TDeleteResult::NotTried;
    if (n && i >= batches && n->Root()->Data->Family == kFamilyThreeDigit) {
      // A three-digit gauge's directories are fixed: deleting one empties its batches (above).
      r = TDeleteResult::Emptied;
    } else if (n) {
      FTree.SetStatus((i < batches ? "Delete batch..." : "Delete directory...") + n->Text);
      r = DeleteElement(n);
      stopped = r == TDeleteResult::Failed;
    }
    FLastDelete.push_back({order[i].Path, r});
  }
  FTree.EndBusy();
  FTree.SetStatus(DeleteSummary(FLastDelete));
}

std::string DeleteSummary(const std::vector<TDeleteOutcome>& outcome)
{
  std::string left;
  for (const auto& o : outcome)
    if (!o.Gone())
      left += (left.empty() ? "" : ", ") + o.Path;
  return left.empty() ? std::string(kStatusCompleted) : kStatusNotDeleted + left;
}

void TGaugeTreeControl::SetButtonsFromTags(bool save)
{
  for (int i = 0; i < gbCount; ++i) {
    if (save) {
      FButtonTags[static_cast<std::size_t>(i)] = FButtons[static_cast<std::size_t>(i)].Enabled;
      FButtons[static_cast<std::size_t>(i)].Enabled = false;
    } else {
      FButtons[static_cast<std::size_t>(i)].Enabled = FButtonTags[static_cast<std::size_t>(i)];
    }
  }
}

TGaugeTreeNode* TGaugeTreeControl::NewElement(int typ)
{
  TGaugeTreeNode* node = FTree.Selected;
  if (FTree.Busy() || !node || !node->Data)
    return nullptr;
  SetButtonsFromTags(true);
  TGaugeTreeNode* gaugeNode = node->Root();
  const TTreeData& g = *gaugeNode->Data;
  FRequest = {};
  FRequest.Gauge = g;
  FRequest.Gauge.GaugeNode = nullptr;
  FRequest.Level = node->Level();
  FRequest.ElementTyp = static_cast<std::uint8_t>(typ);
  if (CanEditTree(g.Model)) {
    TGaugeTreeNode* parent = nullptr;
    TGaugeTreeNode* before = nullptr;
    if (node->Data->Kind == kKindDirectory && node->ImageIndex == kImageDirectoryOpen) {
      FRequest.InsertFlags = 1;
      FRequest.TreeIndex1 = node->Data->Index;
      before = node->HasChildren() ? node->Children().front().get() : nullptr;
      FRequest.TreeIndex2 = before && before->Data ? before->Data->Index : 0;
      parent = node;
    } else if (TGaugeTreeNode* next = node->NextSibling()) {
      FRequest.InsertFlags = 0;
      FRequest.TreeIndex1 = node->Data->Index;
      FRequest.TreeIndex2 = next->Data ? next->Data->Index : 0;
      parent = node->Parent();
      before = next;
    } else {
      if (node == gaugeNode) {
        if (!node->HasChildren()) {
          SetButtonsFromTags(false);
          return nullptr;
        }
        node = node->Children().back().get();
      }
      FRequest.InsertFlags = 0;
      FRequest.TreeIndex1 = std::max(node->Data ? node->Data->Index : 0, 2);
      FRequest.TreeIndex2 = 0;
      parent = node->Parent();
    }
    TGaugeTreeNode* created = FTree.InsertChild(parent, before, kNewNodeText, nullptr);
    created->ImageIndex = typ == kKindDirectory ? kImageDirectory : kImageBatch;
    created->HasCheckBox = typ == kKindBatch;
    FRequest.NewNodeId = created->Id();
    FRequest.ParentKey = parent->Key();
    parent->Expanded = true;
    EditStarted(created);
    return created;
  }
  if (g.Family == kFamilyThreeDigit) {
    // The connection check and the modal wizard pump events, and a poll may read the tree anew
    // meanwhile (the transfer changes the gauge's session): hold the places, not the nodes.
    const std::uint64_t nodeId = node->Id();
    FRequest.ParentKey = node->Parent() ? node->Parent()->Key() : TNodeKey{};
    if (FGauge.Comm()->CheckConnection() && (node = FTree.Find(nodeId)) && node->Data) {
      FRequest.TreeIndex = node->Data->Index;
      FRequest.Handle = node->Data->Handle;
      const TWizardResult r = ShowNewBatchWizard ? ShowNewBatchWizard(FRequest) : TWizardResult::Cancel;
      if (r == TWizardResult::OK) {
        if (TGaugeTreeNode* parent = FTree.Find(FRequest.ParentKey)) {
          parent->Data->Loaded = false;
          Reload(FRequest.ParentKey);
        }
      } else if (r == TWizardResult::Abort) {
        FTree.Beep();
        FTree.SetStatus(kStatusReadError);
      }
    } else {
      FTree.SetStatus(kStatusNoGauge);
      FTree.Beep();
      FTree.Beep();
    }
  }
  SetButtonsFromTags(false);
  return nullptr;
}

void TGaugeTreeControl::EditStarted(TGaugeTreeNode* node)
{
  FEditNode = node->Id();
}

void TGaugeTreeControl::EditCancelled(TGaugeTreeNode* node)
{
  SetButtonsFromTags(false);
  FEditNode = 0;
  if (node->Text.empty() || node->Text == kNewNodeText) {
    FTree.Delete(node);
    FTree.Beep();
  }
}

void TGaugeTreeControl::EditDone(TGaugeTreeNode* node, std::string text)
{
  text = text.substr(0, kMaxNameLength);
  SetButtonsFromTags(false);
  FEditNode = 0;
  // From here on events are pumped: the node and its level are looked up again after each wait.
  const std::uint64_t nodeId = node->Id();
  const TNodeKey parentKey = node->Parent() ? node->Parent()->Key() : TNodeKey{};
  if (!FGauge.Comm()->CheckConnection()) {
    FTree.SetStatus(kStatusNoGauge);
    FTree.Beep();
    FTree.Beep();
    return;
  }
  if (!(node = FTree.Find(nodeId)))
    return;
  FTree.BeginBusy(false);
  if (node->Data) {
    if (node->Text != text && FGauge.FileTreeRename().Execute(node->Data->Index, text))
      if ((node = FTree.Find(nodeId)))
        node->Data->Name = text;
    if (node)
      node->Text = text;
    FTree.NotifyChanged();
    FTree.EndBusy();
    return;
  }
  if (node->Text != kNewNodeText) {
    FTree.EndBusy();
    return;
  }
  FRequest.Name = text;
  node->Text = text;
  if (FRequest.ElementTyp == kKindBatch) {
    const TWizardResult r = ShowNewBatchWizard ? ShowNewBatchWizard(FRequest) : TWizardResult::Cancel;
    if (r != TWizardResult::OK) {
      if (r == TWizardResult::Abort) {
        FTree.Beep();
        FTree.SetStatus(kStatusReadError);
      }
      if (TGaugeTreeNode* gone = FTree.Find(nodeId))
        FTree.Delete(gone);
      FTree.EndBusy();
      return;
    }
  } else {
    // A second element of the same name on one level could never be told apart.
    const TGaugeTreeNode* level = FTree.Find(parentKey);
    const bool taken = level && std::any_of(level->Children().begin(), level->Children().end(), [&](const auto& c) {
                         return c->Id() != nodeId && c->Data && c->Text == text;
                       });
    if (taken) {
      FRequest.TreeIndex = -1;
      FTree.Delete(node);
      FTree.Beep();
      FTree.SetStatus(kDirectoryExistsText);
      FTree.EndBusy();
      return;
    }
    auto& insert = FGauge.FileTreeInsert();
    FRequest.Error = 0;
    FRequest.TreeIndex = insert.Execute(FRequest.InsertFlags, kKindDirectory, FRequest.Level, FRequest.TreeIndex1,
                                        FRequest.TreeIndex2, kNoHandle, text, "")
                             ? insert.TreeIndex
                             : -1;
    // The reload below sets the link's error afresh: the insert's own error is the one to report.
    if (FRequest.TreeIndex < 0)
      FRequest.Error = FGauge.Comm()->LastError();
  }
  PumpFor(*FGauge.Comm(), 500);
  if (TGaugeTreeNode* parent = FTree.Find(parentKey); parent && parent->Data) {
    parent->Data->Loaded = false;
    Reload(parentKey);
  } else if (TGaugeTreeNode* placed = FTree.Find(nodeId)) {
    // Its level was read anew meanwhile, or it is gone: the gauge's element shows there, not this one.
    FTree.Delete(placed);
  }
  FTree.EndBusy();
}

void TGaugeTreeControl::Reload(const TNodeKey& parent)
{
  if (PostDirectoryReload)
    PostDirectoryReload(parent);
  else
    ReloadDirectory(FTree.Find(parent));
}

void TGaugeTreeControl::ReloadDirectory(TGaugeTreeNode* node)
{
  if (!node || !node->Data)
    return;
  FTree.BeginBusy(true);
  FTree.DeleteChildren(node);
  ReadTreeLevel(FTree, FGauge, node);
  FTree.EndBusy();
}
