#include "gauge/gauge_tree_control.h"

#include "gauge/command_send.h"
#include "gauge/gauge_file_system.h"

#include <algorithm>

namespace {

// The receive time-out while probing ports and waiting for a gauge after a failed delete.
constexpr int kProbeTimeoutMs = 300;

const char* KindText(TPorts kind)
{
  switch (kind) {
    case portRS232:
      return " RS232 / ";
    case portUSB:
      return " USB / ";
    default:
      return " IrDA / ";
  }
}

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
      FTree.SetStatus(std::string("Check") + KindText(kind) + comm.DeviceList()[static_cast<std::size_t>(pos)]);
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
      found = true;
    }
    if (fixedCom)
      return;
  }
}

bool TGaugeTreeControl::Search()
{
  FTree.Clear();
  FLastSelected = nullptr;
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
    if (Settings.Port != 0 && kKinds[i] != Settings.ChosenPort)
      continue;
    SearchPortKind(kKinds[i], found);
  }
  comm.SetRecvTimeout(savedTimeout);
  // Only a single gauge keeps the link: with several, each operation selects its own.
  if (FTree.Roots().size() != 1)
    comm.Disconnect();
  FTree.SetStatus(found ? kStatusFound : kStatusNoGauge);
  FSearching = false;
  if (found) {
    if (FGauge.FileTreeSession().Execute(-1))
      FSession = FGauge.FileTreeSession().SessionNumber;
  } else {
    FTree.Beep();
  }
  FTree.EndBusy();
  return found;
}

// ---- Polling ----

void TGaugeTreeControl::AdoptSession()
{
  if (!FTree.Empty() && FGauge.FileTreeSession().Execute(-1))
    FSession = FGauge.FileTreeSession().SessionNumber;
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
  TGaugeTreeNode* node = roots[static_cast<std::size_t>(pos)].get();
  if (FGauge.SelectGauge(*node->Data)) {
    FPollFailures = 0;
    auto& session = FGauge.FileTreeSession();
    if (session.Execute(-1) && session.SessionNumber != FSession) {
      FSession = session.SessionNumber;
      FTree.BeginBusy(false);
      FTree.DeleteChildren(node);
      node->Data->Loaded = false;
      ReadTreeLevel(FTree, FGauge, node);
      FTree.EndBusy();
    }
    return;
  }
  FPollCursor = previous;
  if (++FPollFailures >= 2) {
    FPollFailures = 0;
    FTree.BeginBusy(false);
    if (FLastSelected && FLastSelected->Root() == node)
      FLastSelected = nullptr;
    FTree.Delete(node);
    FTree.EndBusy();
  }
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
  if (!node || FTree.Busy() || node == FLastSelected || !node->Root()->Data)
    return;
  FQuickInfoVisible = Settings.QuickView;
  FLastSelected = node;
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
    FLastSelected = nullptr;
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
    FLabels.User = d->UserText;
    FLabels.Readings = d->ReadingsText;
    FLabels.SensorTyp = d->SensorTyp.empty() ? std::string{} : d->SensorTyp + "  (" + d->SensorSerial + ")";
  }
  FTree.NotifyChanged();
  FTree.EndBusy();
}

void TGaugeTreeControl::QuickInfo()
{
  FLastSelected = nullptr;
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
