#include "gauge/gauge_tree_control.h"

#include "gauge/gauge_file_system.h"

#include <algorithm>
#include <map>

namespace {

// The receive time-out while probing ports and waiting for a gauge after a failed delete.
constexpr int kProbeTimeoutMs = 300;

}  // namespace

// ---- Search ----

void TGaugeTreeControl::SearchPortKind(TPorts kind, bool& found)
{
  TNVKComm& comm = *FGauge.Comm();
  comm.SetPort(kind);
  if (comm.Port() != kind)
    return;
  if (comm.DeviceList().empty())
    comm.SearchDevices();
  const int count = static_cast<int>(comm.DeviceList().size());
  for (int pos = 0; pos < count; ++pos) {
    const bool fixedCom = kind == portRS232 && Settings.RS232 != 0;
    if (fixedCom) {
      comm.SelectDeviceByName("COM" + std::to_string(Settings.RS232));
    } else {
      FTree.SetStatus(std::string("Check ") + PortKindText(kind) + " / " +
                      comm.DeviceList()[static_cast<std::size_t>(pos)]);
      comm.SelectDevice(pos);
    }
    if (FTree.Cancelled())
      return;
    if (comm.Connect() && comm.CheckConnection() && FGauge.IdentifyGauge()) {
      const TGaugeIdentity& id = FGauge.Identity();
      auto data = std::make_unique<TTreeData>();
      data->Name = id.GaugeName;
      data->Serial = id.GaugeSerial;
      data->SensorTyp = id.SensorName;
      data->SensorSerial = id.SensorSerial;
      data->Port = static_cast<std::uint8_t>(comm.Port());
      data->DeviceName = comm.DeviceName();
      data->Family = id.Family;
      data->Model = id.Model;
      data->ParamList = id.ParamList;
      data->Index = 1;
      data->Kind = kKindGauge;
      TTreeData* raw = data.get();
      TGaugeTreeNode* node = FTree.AddRoot(id.GaugeName + " (" + id.GaugeSerial + ")", std::move(data));
      raw->GaugeNode = node;
      node->ImageIndex = GaugeImage(comm.Port());
      node->HasCheckBox = false;
      // Shown as a gauge while the search goes on over the other ports.
      FTree.NotifyChanged();
      found = true;
    }
    if (fixedCom)
      return;
  }
}

bool TGaugeTreeControl::Search()
{
  FTree.Clear();
  FLastSelected = 0;
  for (auto& b : FButtons)
    b.Enabled = false;
  FTree.BeginBusy(true);
  FLabels = {};
  FSearching = true;
  TNVKComm& comm = *FGauge.Comm();
  const int savedTimeout = comm.RecvTimeout();
  comm.SetRecvTimeout(kProbeTimeoutMs);
  bool found = false;
  static constexpr TPorts kKinds[] = {portRS232, portUSB, portIrDA_Master};
  for (int i = 0; i < 3 && !FTree.Cancelled(); ++i) {
    if (!Settings.Available[static_cast<std::size_t>(i)])
      continue;
    if (!PortSettingAllows(Settings.Port, kKinds[i]))
      continue;
    SearchPortKind(kKinds[i], found);
  }
  comm.SetRecvTimeout(savedTimeout);
  // Only a single gauge keeps the link: with several, each operation selects its own.
  if (FTree.Roots().size() != 1)
    comm.Disconnect();
  FTree.SetStatus(found ? kStatusFound : kStatusNoGauge);
  FSearching = false;
  if (found)
    StoreSessions();
  else
    FTree.Beep();
  FTree.EndBusy();
  return found;
}

void TGaugeTreeControl::StoreSessions()
{
  auto& session = FGauge.FileTreeSession();
  std::vector<std::uint64_t> ids;
  for (const auto& root : FTree.Roots())
    ids.push_back(root->Id());
  // The search may have ended on another port than a gauge's: each is asked on its own link.
  for (std::uint64_t id : ids) {
    TGaugeTreeNode* root = FTree.Find(id);
    if (root && FGauge.SelectGauge(*root->Data, false) && session.Execute(-1))
      if ((root = FTree.Find(id)))
        root->Data->Session = session.SessionNumber;
  }
  if (ids.size() != 1)
    FGauge.Comm()->Disconnect();
}

// ---- Polling ----

void TGaugeTreeControl::AdoptSession()
{
  // The gauge of the selected node is the one the edit spoke to.
  TGaugeTreeNode* root = FTree.Selected ? FTree.Selected->Root() : nullptr;
  if (!root && !FTree.Empty())
    root = FTree.Roots().front().get();
  if (!root || !root->Data)
    return;
  const std::uint64_t id = root->Id();
  auto& session = FGauge.FileTreeSession();
  if (session.Execute(-1) && (root = FTree.Find(id)))
    root->Data->Session = session.SessionNumber;
}

void TGaugeTreeControl::Poll()
{
  if (FTree.Busy() || FTree.Empty() || Editing())
    return;
  const auto& roots = FTree.Roots();
  const int previous = FPollCursor;
  int pos = FPollCursor + 1;
  if (pos >= static_cast<int>(roots.size()))
    pos = 0;
  FPollCursor = pos;
  const std::uint64_t id = roots[static_cast<std::size_t>(pos)]->Id();
  // The selection of the gauge pumps events: look the node up again after it.
  const bool answered = FGauge.SelectGauge(*roots[static_cast<std::size_t>(pos)]->Data);
  TGaugeTreeNode* node = FTree.Find(id);
  if (!node || FTree.Busy())
    return;
  if (answered) {
    FPollFailures = 0;
    auto& session = FGauge.FileTreeSession();
    if (session.Execute(-1) && (node = FTree.Find(id)) && !FTree.Busy() &&
        session.SessionNumber != node->Data->Session) {
      node->Data->Session = session.SessionNumber;
      RereadGauge(node);
    }
    return;
  }
  FPollCursor = previous;
  if (++FPollFailures >= 2) {
    FPollFailures = 0;
    FTree.BeginBusy(false);
    FTree.Delete(node);
    if (!FTree.Find(FLastSelected))
      FLastSelected = 0;
    FTree.EndBusy();
  }
}

void TGaugeTreeControl::RereadGauge(TGaugeTreeNode* gauge)
{
  // What the user made of the gauge's nodes, by tree index: it comes back on the elements that are
  // still there after the read.
  struct TState {
    bool Checked, Expanded, Loaded;
    int Image;
  };
  std::map<std::int32_t, TState> states;
  std::vector<std::int32_t> loadedDirectories;
  std::function<void(const TGaugeTreeNode&)> save = [&](const TGaugeTreeNode& n) {
    for (const auto& c : n.Children()) {
      if (c->Data) {
        states[c->Data->Index] = {c->Checked, c->Expanded, c->Data->Loaded, c->ImageIndex};
        if (c->Data->Kind == kKindDirectory && c->Data->Loaded)
          loadedDirectories.push_back(c->Data->Index);
      }
      save(*c);
    }
  };
  save(*gauge);
  const std::uint64_t gaugeId = gauge->Id();
  const bool gaugeExpanded = gauge->Expanded;
  const std::uint64_t selectedId = FTree.Selected ? FTree.Selected->Id() : 0;
  const TNodeKey selectedKey = FTree.Selected ? FTree.Selected->Key() : TNodeKey{};
  TGaugeTreeNode* last = FTree.Find(FLastSelected);
  const TNodeKey lastKey = last ? last->Key() : TNodeKey{};
  const TNodeKey gaugeKey = gauge->Key();

  FTree.BeginBusy(false);
  FTree.DeleteChildren(gauge);
  gauge->Data->Loaded = false;
  bool cancelled = ReadTreeLevel(FTree, FGauge, gauge);
  // Directories that were open are read again, so they can stay open.
  for (std::int32_t index : loadedDirectories) {
    if (cancelled)
      break;
    TGaugeTreeNode* dir = FTree.Find(TNodeKey{gaugeKey.Gauge, index});
    if (dir && !dir->Data->Loaded) {
      FTree.DeleteChildren(dir);
      cancelled = ReadTreeLevel(FTree, FGauge, dir);
    }
  }
  if ((gauge = FTree.Find(gaugeId))) {
    gauge->Expanded = gaugeExpanded;
    std::function<void(TGaugeTreeNode&)> restore = [&](TGaugeTreeNode& n) {
      for (const auto& c : n.Children()) {
        if (c->Data)
          if (auto it = states.find(c->Data->Index); it != states.end()) {
            c->Checked = it->second.Checked;
            c->Expanded = it->second.Expanded;
            if (c->Data->Kind == kKindDirectory)
              c->ImageIndex = it->second.Image;
          }
        restore(*c);
      }
    };
    restore(*gauge);
  }
  FTree.Selected = FTree.Find(selectedId);
  if (!FTree.Selected)
    FTree.Selected = FTree.Find(selectedKey);
  if (!FTree.Find(FLastSelected)) {
    TGaugeTreeNode* again = FTree.Find(lastKey);
    FLastSelected = again ? again->Id() : 0;
  }
  FTree.NotifyChanged();
  FTree.EndBusy();
}

// ---- Selection ----

std::array<TGaugeButtonState, gbCount> TGaugeTreeControl::ButtonsFor(const TGaugeTreeNode& node)
{
  std::array<TGaugeButtonState, gbCount> b{};
  const TGaugeTreeNode* root = &node;
  while (root->Parent())
    root = root->Parent();
  const TTreeData& g = *root->Data;
  const bool r300 = CanEditTree(g.Model);
  const std::uint8_t kind = node.Data ? node.Data->Kind : kKindGauge;
  const bool element = node.Data && (kind == kKindDirectory || kind == kKindBatch);
  const bool threeDigit = g.Family == kFamilyThreeDigit;
  b[gbNewBatch] = {true, r300 || (threeDigit && kind == kKindBatch && node.IsEmptyBatch())};
  b[gbNewDir] = {r300, node.Level() < 5};
  b[gbRename] = {r300, element && node.Text != kDirectModeName};
  b[gbDeleteBatch] = {true,
                      (b[gbRename].Visible && b[gbRename].Enabled) || (threeDigit && element && !node.IsEmptyBatch())};
  b[gbQuickInfo] = {true, node.Data && kind == kKindBatch && !node.IsEmptyBatch()};
  b[gbDownload] = {true, true};
  return b;
}

void TGaugeTreeControl::SelectionChanged(TGaugeTreeNode* node)
{
  // The same node again is nothing new only while it is still the tree's selection.
  if (!node || FTree.Busy() || (node->Id() == FLastSelected && FTree.Selected == node) || !node->Root()->Data)
    return;
  FQuickInfoVisible = Settings.QuickView;
  FLastSelected = node->Id();
  FTree.Selected = node;
  FTree.BeginBusy(true);
  TGaugeTreeNode* gaugeNode = node->Root();
  TTreeData& g = *gaugeNode->Data;
  if (node->Data)
    node->Data->GaugeNode = gaugeNode;
  if (ShowGauge)
    ShowGauge(g.Name, g.Family);
  FButtons = ButtonsFor(*node);
  if (!FGauge.SelectGauge(g)) {
    FLastSelected = 0;
    FTree.SetStatus(kStatusNoGauge);
    FTree.Beep();
    FTree.Beep();
    FTree.EndBusy();
    return;
  }
  FTree.SetStatus(kStatusCompleted);
  TTreeData* d = node->Data.get();
  if (d && d->Kind != kKindBatch && !d->Loaded) {
    FTree.DeleteChildren(node);
    if (ReadTreeLevel(FTree, FGauge, node)) {
      node->OverlayIndex = kOverlayCancelled;
      d->Loaded = false;
    } else {
      node->OverlayIndex = kOverlayNone;
      d->Loaded = true;
    }
  }
  FLabels = {};
  if (FQuickInfoVisible && d && d->Kind == kKindBatch) {
    d->Name = node->Text;
    if (!d->Loaded && node->OverlayIndex == kOverlayNone) {
      FTree.BeginBusy(true);
      ReadQuickInfo(FTree, FGauge, *d);
      FTree.EndBusy();
    }
    FLabels.BatchName = d->Name;
    FLabels.Create = d->CreateText;
    FLabels.Change = d->ChangeText;
    FLabels.CreateDate = d->CreateDate;
    FLabels.ChangeDate = d->ChangeDate;
    FLabels.User = d->UserText;
    FLabels.Readings = d->ReadingsText;
    FLabels.SensorTyp = d->SensorTyp.empty() ? std::string{} : d->SensorTyp + "  (" + d->SensorSerial + ")";
  }
  FTree.NotifyChanged();
  FTree.EndBusy();
}

void TGaugeTreeControl::QuickInfo()
{
  FLastSelected = 0;
  const bool saved = Settings.QuickView;
  Settings.QuickView = true;
  SelectionChanged(FTree.Selected);
  Settings.QuickView = saved;
}

// ---- Check boxes, expand, collapse ----

void TGaugeTreeControl::CheckChanged(TGaugeTreeNode* node, bool checked)
{
  if (!node)
    return;
  node->Checked = checked;
  const bool batch = node->Data && node->Data->Kind == kKindBatch;
  if (batch) {
    // Unticking a batch unticks its directory, which does not cascade back down.
    if (!checked && node->Parent() && node->Parent()->Data && node->Parent()->Data->Kind == kKindDirectory)
      node->Parent()->Checked = false;
  } else {
    std::function<void(TGaugeTreeNode*)> cascade = [&](TGaugeTreeNode* n) {
      for (const auto& c : n->Children()) {
        if (c->HasCheckBox)
          c->Checked = checked;
        cascade(c.get());
      }
    };
    cascade(node);
  }
  FTree.NotifyChanged();
  SelectionChanged(node);
}

void TGaugeTreeControl::Expanded(TGaugeTreeNode* node, bool expanded)
{
  node->Expanded = expanded;
  if (node->Data && node->Data->Kind == kKindDirectory)
    node->ImageIndex = expanded ? kImageDirectoryOpen : kImageDirectory;
  FTree.NotifyChanged();
}

void TGaugeTreeControl::Clicked(TGaugeTreeNode* node)
{
  if (node && node->Data && node->Data->Kind == kKindDirectory && !node->HasChildren()) {
    node->ImageIndex = node->ImageIndex == kImageDirectoryOpen ? kImageDirectory : kImageDirectoryOpen;
    FTree.NotifyChanged();
  }
}
