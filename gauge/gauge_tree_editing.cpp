// The editing flows of the gauge tree: delete, rename, new directory and the new-batch request.

#include "gauge/command_send.h"
#include "gauge/gauge_file_system.h"
#include "gauge/gauge_tree_control.h"

#include <algorithm>

namespace {

// Each element gets up to this many delete-and-check rounds; if the last round is not confirmed,
// DeleteElement reports failure and Delete stops.
constexpr int kDeleteAttempts = 10;
// After a refused delete the gauge is probed up to 10 times, 500 ms apart, each probe with the 300
// ms reply time-out, so one attempt can wait roughly 10 x (500 + 300) ms = 8 s.
constexpr int kGaugeWaitTries = 10;
constexpr int kGaugeWaitPauseMs = 500;
constexpr int kProbeTimeoutMs = 300;
// A file access table answer with this start sector means the element's parameter file holds no
// data, which counts as an emptied element.
constexpr std::uint16_t kNoSector = 0xFFFF;
// The delete command's status at which a three-digit element counts as removed; any other status
// after a done delete leaves the node with the empty overlay.
constexpr int kDeletedStatus = 2;
// Handle sent with a new directory's insert in EditDone.
constexpr int kNoHandle = 0xFFFF;
// Text of a node placed by NewElement and not yet named; EditCancelled removes such a node, and
// EditDone sends an insert only for a node that still carries it.
constexpr const char* kNewNodeText = "???";

// True only for directory and batch nodes, so gauge roots and nodes without data are never deleted
// through the selection fallback.
bool IsElement(const TGaugeTreeNode* n)
{
  return n->Data && (n->Data->Kind == kKindDirectory || n->Data->Kind == kKindBatch);
}

}  // namespace

// Each round sends the delete and then confirms it by family. Four-digit: the entry is read back,
// and flags 0 removes the node from the tree. Three-digit: the element counts as done if the
// delete was accepted, if it is the gauge's active batch, or if its table entry shows no data. A
// family that is neither is never confirmed and fails after every round.
bool TGaugeTreeControl::DeleteElement(TGaugeTreeNode* node)
{
  TNVKComm& comm = *FGauge.Comm();
  TTreeData& d = *node->Data;
  // The family comes from the gauge node at the root of the element's branch.
  const std::uint8_t family = node->Root()->Data->Family;
  for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
    auto& del = FGauge.FileTreeDelete();
    const bool deleted = del.Execute(d.Index);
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
    // Four-digit confirmation: reading the index back with flags 0 means the entry is free. The
    // node also stops being the remembered selection before it leaves the tree.
    if (family == kFamilyFourDigit) {
      auto& get = FGauge.FileTreeGet();
      if (get.Execute("AF", d.Index) && get.Flags == 0) {
        if (FLastSelected == node)
          FLastSelected = nullptr;
        FTree.Delete(node);
        return true;
      }
    } else if (family == kFamilyThreeDigit) {
      auto& batch = FGauge.FileBatch();
      // If the gauge's active batch sits at this index, the element counts as handled. It stays,
      // because the gauge does not delete its active batch.
      const bool handled = batch.Execute('I') && batch.TreeIndex == d.Index;
      bool done = deleted;
      // A refused delete may still have emptied the element. Its parameter file's table entry with
      // no start sector counts as done.
      if (!deleted && !handled) {
        auto& get = FGauge.FileTreeGet();
        get.Execute("A", d.Index);
        auto& fat = FGauge.FileAccessTable();
        done = fat.Execute('G', kFileParams, get.Handle) && fat.StartSector == kNoSector;
      }
      // Done but not reported as removed: the node stays and shows the empty overlay.
      if (done && del.Status != kDeletedStatus)
        node->OverlayIndex = kOverlayEmpty;
      if (handled || done) {
        // The node is marked unread so that its contents are read again on the next expand.
        d.Loaded = false;
        FTree.NotifyChanged();
        return true;
      }
    }
  }
  return false;
}

void TGaugeTreeControl::Delete()
{
  // Nothing happens while the tree is busy or while the delete button is disabled.
  if (FTree.Busy() || !FButtons[gbDeleteBatch].Enabled)
    return;
  if (ConfirmDelete && !ConfirmDelete())
    return;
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
  // A batch that is ticked itself and also lies inside a ticked directory is collected once.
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
  // With nothing ticked, the selected directory or batch is deleted on its own.
  if (collected.empty() && FTree.Selected && IsElement(FTree.Selected))
    collected.push_back(FTree.Selected);
  std::vector<TGaugeTreeNode*> batches, directories;
  for (TGaugeTreeNode* n : collected)
    if (n->Data && n->Data->Kind == kKindBatch)
      batches.push_back(n);
    else if (n->Data && n->Data->Kind == kKindDirectory)
      directories.push_back(n);
  bool ok = true;
  // Batches go first; the first batch that fails ends the whole delete, and no directory is tried.
  for (TGaugeTreeNode* n : batches) {
    FTree.SetStatus("Delete batch..." + n->Text);
    if (!(ok = DeleteElement(n)))
      break;
  }
  if (ok) {
    FTree.SetStatus("Delete directory...");
    // addSubtree lists a ticked directory before the directories inside it, so walking backwards
    // deletes the innermost first. For example, collected A, A/B is deleted as A/B, then A.
    for (auto it = directories.rbegin(); it != directories.rend(); ++it) {
      FTree.SetStatus("Delete directory..." + (*it)->Text);
      if (!DeleteElement(*it))
        break;
    }
  }
  FTree.EndBusy();
  FTree.SetStatus(kStatusCompleted);
}

// With save true, each button's enabled state is stored and every button is disabled; with false,
// the stored states come back. A second save before a restore would store all-false states.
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
  // The buttons stay disabled while a new element is being made. Every early return below restores
  // them, and otherwise EditDone or EditCancelled does.
  SetButtonsFromTags(true);
  TGaugeTreeNode* gaugeNode = node->Root();
  const TTreeData& g = *gaugeNode->Data;
  FRequest = {};
  FRequest.GaugeNode = gaugeNode;
  FRequest.Level = node->Level();
  FRequest.ElementTyp = static_cast<std::uint8_t>(typ);
  if (CanEditTree(g.Model)) {
    TGaugeTreeNode* parent = nullptr;
    TGaugeTreeNode* before = nullptr;
    // Into an open directory: the new node becomes its first child, with InsertFlags 1, the
    // directory's index, and the index of its current first child (0 when it is empty).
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
      // The last node of its level: a selected gauge root stands in for its last child, and a
      // gauge with no children offers no place, so nothing is created.
      if (node == gaugeNode) {
        if (!node->HasChildren()) {
          SetButtonsFromTags(false);
          return nullptr;
        }
        node = node->Children().back().get();
      }
      FRequest.InsertFlags = 0;
      // TreeIndex1 is never below 2: a node index of 0 or 1, or a node without data, gives 2.
      FRequest.TreeIndex1 = std::max(node->Data ? node->Data->Index : 0, 2);
      FRequest.TreeIndex2 = 0;
      parent = node->Parent();
    }
    TGaugeTreeNode* created = FTree.InsertChild(parent, before, kNewNodeText, nullptr);
    // typ is compared with the kind constants, and only a new batch gets a check box.
    created->ImageIndex = typ == kKindDirectory ? kImageDirectory : kImageBatch;
    created->HasCheckBox = typ == kKindBatch;
    FRequest.NewNode = created;
    // The parent is expanded so that the new node is visible for naming.
    parent->Expanded = true;
    EditStarted(created);
    return created;
  }
  // Three-digit gauges get no placeholder node; the wizard works on the selected slot directly.
  if (g.Family == kFamilyThreeDigit) {
    if (FGauge.Comm()->CheckConnection()) {
      FRequest.TreeIndex = node->Data->Index;
      FRequest.Handle = node->Data->Handle;
      const TWizardResult r = ShowNewBatchWizard ? ShowNewBatchWizard(FRequest) : TWizardResult::Cancel;
      // After an accepted wizard the parent level is marked unread and read again.
      if (r == TWizardResult::OK && node->Parent()) {
        node->Parent()->Data->Loaded = false;
        Reload(node->Parent());
      } else if (r == TWizardResult::Abort) {
        FTree.Beep();
        FTree.SetStatus(kStatusReadError);
      }
    } else {
      // With no gauge answering, the status bar says so and two beeps sound.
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
  FEditNode = node;
}

void TGaugeTreeControl::EditCancelled(TGaugeTreeNode* node)
{
  SetButtonsFromTags(false);
  FEditNode = nullptr;
  // A node that is still unnamed (empty or the placeholder) is removed with a beep. A cancelled
  // rename leaves its node as it was.
  if (node->Text.empty() || node->Text == kNewNodeText) {
    FTree.Delete(node);
    FTree.Beep();
  }
}

void TGaugeTreeControl::EditDone(TGaugeTreeNode* node, std::string text)
{
  // Names longer than kMaxNameLength are cut; a 20-character name keeps its first 15 characters.
  text = text.substr(0, kMaxNameLength);
  SetButtonsFromTags(false);
  FEditNode = nullptr;
  // Without a gauge the typed text is not applied at all.
  if (!FGauge.Comm()->CheckConnection()) {
    FTree.SetStatus(kStatusNoGauge);
    FTree.Beep();
    FTree.Beep();
    return;
  }
  FTree.BeginBusy(false);
  TGaugeTreeNode* parent = node->Parent();
  // A rename of an existing element. The shown text changes even when the gauge rejects the
  // rename; the stored name changes only on success, and no command is sent if the text is
  // unchanged.
  if (node->Data) {
    if (node->Text != text && FGauge.FileTreeRename().Execute(node->Data->Index, text))
      node->Data->Name = text;
    node->Text = text;
    FTree.NotifyChanged();
    FTree.EndBusy();
    return;
  }
  // A node without data that is not the placeholder gets nothing sent.
  if (node->Text != kNewNodeText) {
    FTree.EndBusy();
    return;
  }
  FRequest.Name = text;
  node->Text = text;
  // For a batch, the wizard makes the element on the gauge; any result other than OK removes the
  // placeholder.
  if (FRequest.ElementTyp == kKindBatch) {
    const TWizardResult r = ShowNewBatchWizard ? ShowNewBatchWizard(FRequest) : TWizardResult::Cancel;
    if (r != TWizardResult::OK) {
      if (r == TWizardResult::Abort) {
        FTree.Beep();
        FTree.SetStatus(kStatusReadError);
      }
      FTree.Delete(node);
      FTree.EndBusy();
      return;
    }
  } else {
    // A directory is inserted directly; TreeIndex becomes -1 when the insert fails.
    auto& insert = FGauge.FileTreeInsert();
    FRequest.TreeIndex = insert.Execute(FRequest.InsertFlags, kKindDirectory, FRequest.Level, FRequest.TreeIndex1,
                                        FRequest.TreeIndex2, kNoHandle, text, "")
                             ? insert.TreeIndex
                             : -1;
  }
  // The parent is read again after 500 ms of pumped messages. Because ReloadDirectory drops the
  // children first, the placeholder is replaced by what the gauge now holds.
  if (parent && parent->Data) {
    parent->Data->Loaded = false;
    PumpFor(*FGauge.Comm(), 500);
    Reload(parent);
  }
  FTree.EndBusy();
}

// The view's hook defers the reload; without a hook it runs at once.
void TGaugeTreeControl::Reload(TGaugeTreeNode* parent)
{
  if (PostDirectoryReload)
    PostDirectoryReload(parent);
  else
    ReloadDirectory(parent);
}

void TGaugeTreeControl::ReloadDirectory(TGaugeTreeNode* node)
{
  if (!node || !node->Data)
    return;
  FTree.BeginBusy(true);
  // The children are dropped before reading, so the level is replaced rather than merged with what
  // was shown.
  FTree.DeleteChildren(node);
  ReadTreeLevel(FTree, FGauge, node);
  FTree.EndBusy();
}
