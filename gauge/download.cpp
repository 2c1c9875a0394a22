#include "gauge/download.h"

#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "gauge/cal_modes.h"
#include "gauge/gauge_file_system.h"
#include "gauge/reply_bytes.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kCalTypFactory = 1;
constexpr std::uint8_t kCalTypUnset = 255;
constexpr std::uint8_t kPointSet = 2;
constexpr const char* kTargetBall = "Target ball";

}  // namespace

std::string SafeFileName(const std::string& name)
{
  std::string s = name;
  for (auto& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F)
      c = '_';
  }
  // A leading dot would hide the file, and "." or ".." would name another folder.
  if (!s.empty() && s[0] == '.')
    s[0] = '_';
  if (s.empty())
    s = "_";
  return s;
}

std::string GaugePath(const TGaugeTreeNode* node)
{
  std::string path = node->Text;
  for (const TGaugeTreeNode* p = node->Parent(); p && p->Parent(); p = p->Parent())
    path = p->Text + "/" + path;
  return path;
}

std::vector<TGaugeTreeNode*> TBatchDownload::Collect() const
{
  std::vector<TGaugeTreeNode*> nodes;
  for (TGaugeTreeNode* n : FTree.AllNodes())
    if (n->Data && n->Data->Kind == kKindBatch && !n->IsEmptyBatch() && n->Checked)
      nodes.push_back(n);
  TGaugeTreeNode* sel = FTree.Selected;
  if (nodes.empty() && sel && sel->Data && sel->Data->Kind == kKindBatch && !sel->IsEmptyBatch())
    nodes.push_back(sel);
  return nodes;
}

std::vector<TDownloadResult> TBatchDownload::DownloadTicked()
{
  const auto nodes = Collect();
  return DownloadNodes(nodes, nodes.size() > 1);
}

std::vector<TDownloadResult> TBatchDownload::DownloadNodes(const std::vector<TGaugeTreeNode*>& nodes, bool keepTree)
{
  std::vector<TDownloadResult> results;
  FTree.BeginBusy(true);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (Progress)
      Progress(*nodes[i], i + 1, nodes.size());
    results.push_back(DownloadBatch(nodes[i], keepTree));
  }
  FTree.EndBusy();
  std::string incomplete;
  for (const auto& r : results)
    if (!r.Complete)
      incomplete += (incomplete.empty() ? " " : ", ") + r.GaugePath;
  if (nodes.empty())
    FTree.SetStatus(kNoDataText);
  else if (!incomplete.empty())
    FTree.SetStatus(std::string(kIncompleteText) + ":" + incomplete);
  else
    FTree.SetStatus(kStatusCompleted);
  FTree.Beep();
  return results;
}

bool TBatchDownload::PointLinkAt(const TTreeData& gauge)
{
  TNVKComm& comm = *FGauge.Comm();
  if (comm.Port() != static_cast<TPorts>(gauge.Port)) {
    comm.SetPort(static_cast<TPorts>(gauge.Port));
    if (comm.DeviceList().empty())
      comm.SearchDevices();
  }
  // The device's whole name decides: its prefix alone ("COM") would reopen the link for every batch.
  if (comm.DeviceName() != gauge.DeviceName)
    comm.SelectDeviceByName(gauge.DeviceName);
  if (!comm.Connected())
    comm.Connect();
  return comm.Connected();
}

TDownloadResult TBatchDownload::DownloadBatch(TGaugeTreeNode* node, bool keepTree)
{
  TDownloadResult result;
  result.Node = node;
  result.GaugePath = GaugePath(node);
  if (!node->Data || node->OverlayIndex >= 0) {
    result.Problem = "empty batch";
    return result;
  }
  TTreeData& d = *node->Data;
  TTreeData& g = *node->Root()->Data;
  if (!PointLinkAt(g)) {
    result.Problem = "the gauge does not answer";
    return result;
  }

  // Target folder, with the gauge's directories below it when asked.
  fs::path folder = TargetFolder.empty() ? fs::path(".") : fs::path(TargetFolder);
  if (keepTree) {
    std::vector<std::string> dirs;
    for (const TGaugeTreeNode* p = node->Parent(); p && p->Parent(); p = p->Parent())
      dirs.insert(dirs.begin(), Cp1252ToUtf8(SafeFileName(p->Text)));
    for (const auto& dir : dirs)
      folder /= dir;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      result.Problem = "the folder " + folder.string() + " cannot be created: " + ec.message();
      return result;
    }
  }
  // Gauge texts are Windows-1252; the file system's names are UTF-8.
  const std::string base = Cp1252ToUtf8(SafeFileName(d.Name));
  fs::path file = folder / (base + ".kv7");
  for (int n = 1; fs::exists(file); ++n)
    file = folder / (base + "(" + std::to_string(n) + ").kv7");
  result.FileName = file.string();
  FTree.SetStatus(std::string(kTransmittingText) + " " + d.Name);

  TBatchObject record(result.FileName);
  record.Reset();
  record.SetSoftwareMode("PF");
  TCalData cal = record.CalData();
  if (!d.QuickInfoRead)
    ReadQuickInfo(FTree, FGauge, d);
  record.SetBatchName(d.Name);
  record.SetUser(d.UserText);
  if (d.QuickInfoRead) {
    record.SetCreateDate(d.CreateDate);
    record.SetChangeDate(d.ChangeDate);
  }
  record.SetGaugeTyp(g.Name);
  record.SetGaugeSerial(g.Serial);
  record.SetSensorTyp(d.SensorTyp);
  record.SetSensorSerial(d.SensorSerial);
  const bool fh = IsFHSensor(g.Family, d.SensorTyp);
  const int lastPoint = LastCalPoint(g.Family);
  if (DefaultNotes)
    record.Notes = DefaultNotes();

  auto& open = FGauge.FileOpen();
  auto& close = FGauge.FileClose();
  // Ends the batch: the record is written with what it holds.
  auto finish = [&](const std::string& problem) {
    result.Problem = problem;
    close.Execute();
    if (!record.Release()) {
      result.Problem += (result.Problem.empty() ? "" : "; ") + std::string("the file could not be written");
      result.Complete = false;
    }
    return result;
  };
  if (!d.QuickInfoRead)
    result.Problem = "no quick information";

  if (!open.Execute(kFileParams, d.Handle)) {
    if (ShowMessage)
      ShowMessage(kStatusReadError);
    return finish("the parameter file cannot be opened");
  }
  const TGaugeParamList& params = g.ParamList;
  TBuffer v;
  auto read = [&](const std::string& name, int index) { return FGauge.ReadParam(params, name, index, v); };
  auto missing = [](const std::string& name, int index) {
    return "parameter " + name + (index ? "[" + std::to_string(index) + "]" : "") + " missing";
  };

  if (!read("CalTyp", 0))
    return finish(missing("CalTyp", 0));
  const std::uint8_t calTyp = v[1] == kCalTypUnset ? kCalTypFactory : v[1];
  record.SetCalTypNum(calTyp);
  record.SetCalTypTxt(CalTypName(calTyp, fh));
  const bool strict = NeedsRoughAndBlockSize(g.Family);
  if (read("ParRough", 0))
    record.SetRough(ReplyFloat(v, 1));
  else if (strict)
    return finish(missing("ParRough", 0));
  if (read("ParBlkSize", 0))
    record.SetBlockSize(v[1]);
  else if (strict)
    return finish(missing("ParBlkSize", 0));
  if (!read("ParHiLim", 0))
    return finish(missing("ParHiLim", 0));
  record.SetUpperLimit(ReplyFloat(v, 1));
  if (!read("ParLoLim", 0))
    return finish(missing("ParLoLim", 0));
  record.SetLowerLimit(ReplyFloat(v, 1));
  if (!read("ParOffset", 0))
    return finish(missing("ParOffset", 0));
  record.SetOffset(ReplyFloat(v, 1));

  const int firstSlot = fh ? 2 : 1, lastSlot = fh ? 5 : 2;
  for (int slot = firstSlot; slot <= lastSlot; ++slot) {
    if (!read("CalName", slot))
      return finish(missing("CalName", slot));
    const std::string name = ReplyText(v, 1).substr(0, 20);
    cal.SetName(slot, fh ? (std::string(kTargetBall) + " " + name).substr(0, 20) : name);
    if (!read("CalTyp", slot))
      return finish(missing("CalTyp", slot));
    cal.SetCalType(slot, ReplyWord(v, 1));
    if (!read("CalAvail", slot))
      return finish(missing("CalAvail", slot));
    const bool available = v[1] == 1;
    cal.SetAvailable(slot, available);
    if (!available)
      continue;
    for (int p = 0; p <= lastPoint; ++p) {
      const std::string pointName = "CalPnt" + std::to_string(p);
      if (!read(pointName, slot))
        return finish(missing(pointName, slot));
      TCalPoint point;
      point.Raw = static_cast<std::int32_t>(ReplyLong(v, 1));
      point.Value = ReplyFloat(v, 5);
      point.Set = ReplyByte(v, 9) == kPointSet;
      cal.SetPoint(slot, p, point);
    }
  }
  record.SetCalData(cal);
  close.Execute();

  if (!open.Execute(kFileValues, d.Handle)) {
    if (ShowMessage)
      ShowMessage(kStatusReadError);
    return finish("the readings file cannot be opened");
  }
  auto& fileRead = FGauge.FileRead();
  std::string readProblem;
  for (;;) {
    const bool ok = fileRead.Execute(kReadChunk);
    const TBuffer& data = fileRead.Data;
    const std::size_t n = data.Size();
    if (!ok) {
      // An empty answer is the end of the file; no answer at all is a read error.
      if (FGauge.Comm()->LastError() != 0 || !FGauge.Comm()->Connected())
        readProblem = "read error after " + std::to_string(record.Readings.size()) + " readings";
      break;
    }
    // Only whole groups of three bytes inside the reply are readings.
    for (std::size_t i = 1; i + 2 <= n; i += 3)
      record.AddGaugeReading(data[i], data[i + 1], data[i + 2]);
    if (n % 3 != 0) {
      readProblem = "a reading arrived cut short after " + std::to_string(record.Readings.size()) + " readings";
      break;
    }
    if (n < static_cast<std::size_t>(kReadChunk))
      break;
  }
  result.Readings = record.Readings.size();
  if (readProblem.empty() && d.Readings >= 0 && static_cast<std::int64_t>(result.Readings) != d.Readings)
    readProblem = std::to_string(result.Readings) + " of " + std::to_string(d.Readings) + " readings received";
  record.ComputeStatistics();
  // Nothing may have been missing before the readings for the batch to be whole.
  const std::string before = result.Problem;
  finish(readProblem.empty() ? before : (before.empty() ? readProblem : before + "; " + readProblem));
  result.Complete = result.Problem.empty();
  if (result.Complete && SelectFile)
    SelectFile(result.FileName);
  return result;
}
