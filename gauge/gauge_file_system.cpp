#include "gauge/gauge_file_system.h"

#include "link/link_errors.h"

bool ReadTreeLevel(TGaugeTree& tree, TGauge& gauge, TGaugeTreeNode* node)
{
  TTreeData& parent = *node->Data;
  tree.BeginBusy(true);
  auto& get = gauge.FileTreeGet();
  // The top level starts at element 1; a directory's children one level down.
  if (parent.Kind == kKindGauge)
    get.Execute("A", parent.Index);
  else
    get.Execute("D", parent.Index);
  int cursor = get.Index;
  bool cancelled = false;
  bool first = true;
  while (cursor != 0) {
    if (tree.Cancelled()) {
      cancelled = true;
      break;
    }
    tree.Selected = node;
    if (!get.Execute("N", cursor) || get.ElementStatus != 0)
      break;
    auto data = std::make_unique<TTreeData>(parent.ChildRecord());
    data->Index = get.Index;
    data->Kind = static_cast<std::uint8_t>(get.Flags & 0xFF);
    data->Handle = get.Handle;
    data->GaugeNode = parent.GaugeNode;
    data->Name = get.Name;
    cursor = get.Index;
    const int typ = get.Flags & 0xFF;
    const std::string name = data->Name;
    TGaugeTreeNode* child = tree.AddChild(node, name, std::move(data));
    // A batch whose values file has no sector is empty.
    if (get.Flags == kKindBatch && get.Handle > 0 &&
        !gauge.FileAccessTable().Execute('G', kFileValues, child->Data->Handle))
      child->OverlayIndex = kOverlayEmpty;
    if (child->Text == kDirectModeName && child->Data->Index == kDirectModeIndex)
      child->HasCheckBox = false;
    if (typ == kKindDirectory) {
      child->ImageIndex = kImageDirectory;
      child->Data->Kind = kKindDirectory;
      // Below a directory the whole subtree is read at once.
      if (parent.Kind != kKindGauge && ReadTreeLevel(tree, gauge, child)) {
        cancelled = true;
        break;
      }
    } else if (typ == kKindBatch) {
      child->ImageIndex = kImageBatch;
      child->Data->Kind = kKindBatch;
      child->Checked = node->Checked;
    } else {
      tree.Beep();
    }
    if (first) {
      node->Expanded = true;
      first = false;
    }
  }
  if (!cancelled)
    parent.Loaded = true;
  tree.NotifyChanged();
  tree.EndBusy();
  return cancelled;
}

bool ReadQuickInfo(TGaugeTree& tree, TGauge& gauge, TTreeData& data)
{
  tree.ProcessMessages();
  if (data.Handle <= 0) {
    data.CreateText = data.ChangeText = data.UserText = data.ReadingsText = data.SensorTyp = data.SensorSerial =
        kNoQuickInfo;
    return false;
  }
  // A gauge that does not answer at all is not asked three more things.
  if (!gauge.FileOpen().Execute(kFileParams, data.Handle) && gauge.Comm()->LastError() == leRecvTimeout)
    return false;
  auto& q = gauge.FileBatchQuickInfo();
  bool ok = q.Execute('D') && q.Execute('U') && q.Execute('V') && q.Execute('S');
  if (ok) {
    data.QuickInfoRead = true;
    data.CreateText = q.CreateDateText;
    data.ChangeText = q.ChangeDateText;
    data.CreateDate = q.CreateDate;
    data.ChangeDate = q.ChangeDate;
    data.UserText = q.User;
    data.ReadingsText = q.ReadingsText;
    data.Readings = q.Readings;
    data.SensorTyp = q.SensorTyp;
    data.SensorSerial = q.SensorSerial;
  }
  gauge.FileClose().Execute();
  return ok;
}
