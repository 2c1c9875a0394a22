#include "gauge/download.h"

#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "gauge/cal_modes.h"
#include "gauge/gauge_file_system.h"
#include "gauge/reply_bytes.h"
#include "link/link_errors.h"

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
  std::string stopped;  // why the rest is not downloaded
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (stopped.empty() && FTree.Cancelled())
      stopped = kCancelledText;
    if (!stopped.empty()) {
      TDownloadResult r;
      r.Node = nodes[i];
      r.GaugePath = GaugePath(nodes[i]);
      r.Problem = std::string("not downloaded: ") + stopped;
      results.push_back(r);
    } else {
      if (Progress)
        Progress(*nodes[i], i + 1, nodes.size());
      results.push_back(DownloadBatch(nodes[i], keepTree));
      if (results.back().LinkLost)
        stopped = kNoAnswerText;
      // Stopped inside the last batch's reads: a cancel all the same, not a reading error.
      else if (FTree.Cancelled() && !results.back().Complete)
        stopped = kCancelledText;
    }
    if (Finished)
      Finished(results.back());
  }
  FTree.EndBusy();
  std::string incomplete, listed;
  for (const auto& r : results)
    if (!r.Complete) {
      incomplete += (incomplete.empty() ? " " : ", ") + r.GaugePath;
      listed += "\n" + r.GaugePath;
      // Where what arrived is kept, so the user finds it beside the whole batches.
      if (!r.FileName.empty())
        listed += " -> " + Utf8ToCp1252(std::filesystem::path(r.FileName).filename().string());
    }
  if (nodes.empty())
    FTree.SetStatus(kNoDataText);
  else if (!incomplete.empty())
    FTree.SetStatus(std::string(kIncompleteText) + ":" + incomplete);
  else
    FTree.SetStatus(kStatusCompleted);
  FTree.Beep();
  // One message for the whole download; a cancel the user asked for needs none, also when the line
  // was lost meanwhile (a close waits for no answer).
  if (!listed.empty() && stopped != kCancelledText && !FTree.Cancelled() && ShowMessage)
    ShowMessage(std::string(kReadErrorText) + "\n" + listed);
  return results;
}

bool TBatchDownload::TimedOut() const
{
  const std::int32_t e = FGauge.Comm()->LastError();
  return e == leRecvTimeout || e == leSendTimeout || e == leDeviceTrouble;
}

bool TBatchDownload::LinkLost()
{
  TNVKComm& comm = *FGauge.Comm();
  if (!comm.Connected())
    return true;
  if (!TimedOut())
    return false;
  // A gauge that only refuses one command still answers the Prompt, and the download goes on.
  const int savedRetry = comm.RetryMax();
  comm.SetRetryMax(0);
  const bool answers = comm.CheckConnection();
  comm.SetRetryMax(savedRetry);
  return !answers;
}

// The target folder, with the gauge's directories below it when asked.
std::string TBatchDownload::MakeFolder(const TGaugeTreeNode* node, bool keepTree, std::string& folder) const
{
  fs::path path = TargetFolder.empty() ? fs::path(".") : fs::path(TargetFolder);
  if (keepTree) {
    std::vector<std::string> dirs;
    for (const TGaugeTreeNode* p = node->Parent(); p && p->Parent(); p = p->Parent())
      dirs.insert(dirs.begin(), Cp1252ToUtf8(SafeFileName(p->Text)));
    for (const auto& dir : dirs)
      path /= dir;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec)
      return "the folder " + path.string() + " cannot be created: " + ec.message();
  }
  folder = path.string();
  return {};
}

void TBatchDownload::ReadHeader(TBatchObject& record, TTreeData& d, const TTreeData& g)
{
  record.Reset();
  record.SetSoftwareMode("PF");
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
  if (DefaultNotes)
    record.Notes = DefaultNotes();
}

// Limits, offset, roughness, block size and the calibration of the targets.
std::string TBatchDownload::ReadParameters(TBatchObject& record, const TTreeData& d, const TTreeData& g)
{
  FFileOpen = true;
  if (!FGauge.FileOpen().Execute(kFileParams, d.Handle))
    return "the parameter file cannot be opened";
  const TGaugeParamList& params = g.ParamList;
  TBuffer v;
  auto read = [&](const std::string& name, int index) { return FGauge.ReadParam(params, name, index, v); };
  auto missing = [](const std::string& name, int index) {
    return "parameter " + name + (index ? "[" + std::to_string(index) + "]" : "") + " missing";
  };
  const bool fh = IsFHSensor(g.Family, d.SensorTyp);
  const int lastPoint = LastCalPoint(g.Family);

  if (!read("CalTyp", 0))
    return missing("CalTyp", 0);
  const std::uint8_t calTyp = v[1] == kCalTypUnset ? kCalTypFactory : v[1];
  record.SetCalTypNum(calTyp);
  record.SetCalTypTxt(CalTypName(calTyp, fh));
  const bool strict = NeedsRoughAndBlockSize(g.Family);
  if (read("ParRough", 0))
    record.SetRough(ReplyFloat(v, 1));
  else if (strict || TimedOut())
    return missing("ParRough", 0);
  if (read("ParBlkSize", 0))
    record.SetBlockSize(v[1]);
  else if (strict || TimedOut())
    return missing("ParBlkSize", 0);
  if (!read("ParHiLim", 0))
    return missing("ParHiLim", 0);
  record.SetUpperLimit(ReplyFloat(v, 1));
  if (!read("ParLoLim", 0))
    return missing("ParLoLim", 0);
  record.SetLowerLimit(ReplyFloat(v, 1));
  if (!read("ParOffset", 0))
    return missing("ParOffset", 0);
  record.SetOffset(ReplyFloat(v, 1));

  TCalData cal = record.CalData();
  const int firstSlot = fh ? 2 : 1, lastSlot = fh ? 5 : 2;
  for (int slot = firstSlot; slot <= lastSlot; ++slot) {
    if (!read("CalName", slot))
      return missing("CalName", slot);
    const std::string name = ReplyText(v, 1).substr(0, 20);
    cal.SetName(slot, fh ? (std::string(kTargetBall) + " " + name).substr(0, 20) : name);
    if (!read("CalTyp", slot))
      return missing("CalTyp", slot);
    cal.SetCalType(slot, ReplyWord(v, 1));
    if (!read("CalAvail", slot))
      return missing("CalAvail", slot);
    const bool available = v[1] == 1;
    cal.SetAvailable(slot, available);
    if (!available)
      continue;
    for (int p = 0; p <= lastPoint; ++p) {
      const std::string pointName = "CalPnt" + std::to_string(p);
      if (!read(pointName, slot))
        return missing(pointName, slot);
      TCalPoint point;
      point.Raw = static_cast<std::int32_t>(ReplyLong(v, 1));
      point.Value = ReplyFloat(v, 5);
      point.Set = ReplyByte(v, 9) == kPointSet;
      cal.SetPoint(slot, p, point);
    }
  }
  record.SetCalData(cal);
  FGauge.FileClose().Execute();
  FFileOpen = false;
  return {};
}

// The readings file, kReadChunk bytes a read; the tree's Cancel is looked at between reads.
std::string TBatchDownload::ReadReadings(TBatchObject& record, const TTreeData& d)
{
  FFileOpen = true;
  if (!FGauge.FileOpen().Execute(kFileValues, d.Handle))
    return "the readings file cannot be opened";
  auto& fileRead = FGauge.FileRead();
  std::string problem;
  for (;;) {
    if (FTree.Cancelled())
      return "cancelled after " + std::to_string(record.Readings.size()) + " readings";
    const bool ok = fileRead.Execute(kReadChunk);
    const TBuffer& data = fileRead.Data;
    const std::size_t n = data.Size();
    if (!ok) {
      // An empty answer is the end of the file; no answer at all is a read error.
      if (FGauge.Comm()->LastError() != 0 || !FGauge.Comm()->Connected())
        return "read error after " + std::to_string(record.Readings.size()) + " readings";
      break;
    }
    // Only whole groups of three bytes inside the reply are readings.
    for (std::size_t i = 1; i + 2 <= n; i += 3)
      record.AddGaugeReading(data[i], data[i + 1], data[i + 2]);
    if (n % 3 != 0)
      return "a reading arrived cut short after " + std::to_string(record.Readings.size()) + " readings";
    if (n < static_cast<std::size_t>(kReadChunk))
      break;
  }
  const std::size_t got = record.Readings.size();
  if (d.Readings >= 0 && static_cast<std::int64_t>(got) != d.Readings)
    return std::to_string(got) + " of " + std::to_string(d.Readings) + " readings received";
  return {};
}

namespace {

// `base` + ".kv7" in `folder`, numbered "(1)", "(2)" ... when taken.
std::string FreeFileName(const std::string& folder, const std::string& base)
{
  fs::path file = fs::path(folder) / (base + ".kv7");
  for (int n = 1; fs::exists(file); ++n)
    file = fs::path(folder) / (base + "(" + std::to_string(n) + ").kv7");
  return file.string();
}

std::string Joined(const std::string& a, const std::string& b)
{
  return a.empty() ? b : b.empty() ? a : a + "; " + b;
}

}  // namespace

void TBatchDownload::Finish(TBatchObject& record, const std::string& folder, const std::string& base,
                            std::string problem, TDownloadResult& result, bool linkLost)
{
  result.LinkLost = linkLost || (!problem.empty() && LinkLost());
  // A gauge that no longer answers would only cost another round of retries.
  if (FFileOpen && !result.LinkLost)
    FGauge.FileClose().Execute();
  FFileOpen = false;
  result.Readings = record.Readings.size();
  result.Complete = problem.empty();
  result.FileName.clear();
  if (result.Complete) {
    record.ComputeStatistics();
    if (record.Release())
      result.FileName = record.FileName();
    else
      problem = "the file could not be written";
  } else if (!record.Readings.empty()) {
    // A part must never pass for the whole batch.
    record.ComputeStatistics();
    const std::string name = FreeFileName(folder, base + kIncompleteSuffix);
    if (record.SaveAs(name))
      result.FileName = name;
    else
      problem = Joined(problem, "the file could not be written");
  }
  // What was not written is not written later either.
  record.SetModified(false);
  result.Problem = problem;
  result.Complete = problem.empty();
}

TDownloadResult TBatchDownload::DownloadBatch(TGaugeTreeNode* node, bool keepTree)
{
  TDownloadResult result;
  result.Node = node;
  result.GaugePath = GaugePath(node);
  result.Started = true;
  if (!node->Data || node->OverlayIndex >= 0) {
    result.Problem = "empty batch";
    return result;
  }
  TTreeData& d = *node->Data;
  const TTreeData& g = *node->Root()->Data;
  FFileOpen = false;
  if (!FGauge.SelectGauge(g, false)) {
    result.Problem = kNoAnswerText;
    result.LinkLost = true;
    return result;
  }
  std::string folder;
  result.Problem = MakeFolder(node, keepTree, folder);
  if (!result.Problem.empty())
    return result;
  // Gauge texts are Windows-1252; the file system's names are UTF-8.
  const std::string base = Cp1252ToUtf8(SafeFileName(d.Name));
  FTree.SetStatus(std::string(kTransmittingText) + " " + d.Name);

  TBatchObject record(FreeFileName(folder, base));
  ReadHeader(record, d, g);
  // Nothing may have been missing before the readings for the batch to be whole.
  std::string problem = d.QuickInfoRead ? std::string{} : "no quick information";
  if (!d.QuickInfoRead && TimedOut() && LinkLost()) {
    Finish(record, folder, base, problem, result, true);
    return result;
  }
  if (const std::string p = ReadParameters(record, d, g); !p.empty()) {
    Finish(record, folder, base, Joined(problem, p), result);
    return result;
  }
  problem = Joined(problem, ReadReadings(record, d));
  Finish(record, folder, base, problem, result);
  if (result.Complete && SelectFile)
    SelectFile(result.FileName);
  return result;
}
