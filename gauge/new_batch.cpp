/*
 * Drives the new-batch wizard. Open takes the gauge data and target names and the first
 * calibration mode, and starts a background search for compatible batch files. The mode, target,
 * point and copy methods keep the calibration data FCal and the point entries FPoints in step.
 * Transfer switches the gauge to PC mode and, by family, creates files, changes the tree and
 * writes parameters, recording each step in FTrace. When a step fails, CleanUp undoes what FTrace
 * shows was done, and the gauge is then switched back to measuring.
 */
#include "gauge/new_batch.h"

#include "batch/batch_object.h"
#include "batch/no_value.h"
#include "batch/value_format.h"
#include "gauge/cal_modes.h"
#include "gauge/reply_bytes.h"
#include "link/device_function.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Result appends one of these two endings to the line of the step it judges.
constexpr const char* kOK = " > OK\r\n";
constexpr const char* kError = " > Error\r\n";
// The largest block size offered; BlockSizes and ApplyMode keep BlockSize at or below it.
constexpr int kMaxBlockSize = 100;
// ReopenActiveBatch makes this many tries, with a pause of kBatchOpenPauseMs after each open that
// fails.
constexpr int kBatchOpenTries = 6;
constexpr int kBatchOpenPauseMs = 500;
// Flag byte stored with a calibration point that is set; an unset point stores 0.
constexpr std::uint8_t kPointFlagSet = 2;
// CalAvail value a three-digit slot gets when none of its points 0 to 2 is set.
constexpr std::uint8_t kCalNotAvailable = 255;
// Batch name and user are cut to this length in the tree insert.
constexpr int kNameMax = 15;
// How long a clean-up waits for a gauge still busy with a step that timed out: 10 x (Prompt + 500 ms).
constexpr int kGaugeWaitTries = 10;
constexpr int kGaugeWaitPauseMs = 500;

// The three-digit family's modes: Factory, Manual, Swedish, Australian, Rough, SSPC, ISO.
const TCalModeView kThreeDigitModes[] = {
    {{false, false, false, false, false}, false, 1, false, false, false},
    {{true, true, true, false, false}, true, 1, true, true, false},
    {{false, true, true, false, false}, true, 5, true, true, false},
    {{true, true, false, false, false}, true, 3, true, true, false},
    {{false, true, true, false, false}, true, 1, false, true, false},
    {{true, true, true, false, false}, false, 3, true, true, true},
    {{true, true, true, false, false}, true, 5, true, true, true},
};
// Index of the Australian mode in kThreeDigitModes; with a readable offset, its smallest block
// size rises to 5.
constexpr int kAustralian = 3;

// Only the low 8 bits are kept, so 256 would be written as 0.
TBuffer ByteValue(int v)
{
  return TBuffer::Of({static_cast<std::uint8_t>(v)});
}
TBuffer WordValue(int v)
{
  TBuffer b;
  PushWord(b, static_cast<unsigned>(v));
  return b;
}
TBuffer FloatValue(double v)
{
  TBuffer b;
  PushFloat(b, static_cast<float>(v));
  return b;
}
// A point is written as a long raw value, a float value and the set flag. With rawAsStored false,
// an unset point's raw value is written as -1; the three-digit path passes true and keeps the
// stored raw value.
TBuffer PointValue(const TCalPoint& p, bool rawAsStored)
{
  TBuffer b;
  PushLong(b, static_cast<std::uint32_t>(rawAsStored || p.Set ? p.Raw : -1));
  PushFloat(b, p.Value);
  b.Push(p.Set ? kPointFlagSet : 0);
  return b;
}


// Asks until a busy gauge answers again (it may be writing its memory); the last answer's result.
bool AwaitGauge(TNVKComm& comm, int tries, int pauseMs)
{
  // The first try asks at once, and each later try pumps messages for pauseMs first; with tries 0
  // the result is false.
  bool ok = false;
  for (int i = 0; i < tries && !ok; ++i) {
    if (i > 0)
      PumpFor(comm, pauseMs);
    ok = comm.CheckConnection();
  }
  return ok;
}

}  // namespace

TNewBatchWizard::TNewBatchWizard(TGauge& gauge, TGaugeTree& tree, TNewElementRequest& request)
    : FGauge(gauge), FTree(tree), FRequest(request)
{
}

// The search threads are joined here so that none outlives the wizard.
TNewBatchWizard::~TNewBatchWizard()
{
  for (auto& t : FSearches)
    if (t.joinable())
      t.join();
}

// Returns false, before any mode is chosen or any search starts, when the gauge names no target.
// Outside the four-digit family the measuring mode is 0 and name and user start empty; an FH
// sensor starts in measuring mode 1.
bool TNewBatchWizard::Open(const std::string& settingsUser, const std::string& folder)
{
  const TTreeData& g = FRequest.Gauge;
  FFamily = g.Family;
  FSensorName = g.SensorTyp;
  FSensorSerial = g.SensorSerial;
  FParams = g.ParamList;
  BatchDataUser = settingsUser;
  BatchDataName = FRequest.Name;
  if (!FourDigit()) {
    MeasMode = 0;
    BatchDataName.clear();
    BatchDataUser.clear();
  }
  // An FH sensor is recognised only by "FH" appearing in its sensor name.
  FFH = FSensorName.find("FH") != std::string::npos;
  FModes = CalModeList(FFH, FSensorName);
  UpperLimit.clear();
  LowerLimit.clear();
  Offset.clear();
  Rough.clear();
  FCal.Reset();
  FLog.clear();
  ExistingCalibration = false;
  if (FFH)
    MeasMode = 1;
  FTargets.clear();
  FTarget = 0;
  auto& info = FGauge.GetInfo();
  // Empty target names are skipped, so target numbers count only named targets.
  if (info.Execute('S', 'T'))
    for (const auto& t : info.TargetNames)
      if (!t.empty())
        FTargets.push_back(t);
  if (FTargets.empty())
    return false;
  SelectMode(0);
  ShowTargetPoints();
  SearchCompatible(folder);
  return true;
}

bool TNewBatchWizard::SelectTarget(int target)
{
  // While the mode locks the target, only target 0 can be chosen.
  if (target < 0 || target >= static_cast<int>(FTargets.size()) || (FTargetLocked && target != 0))
    return false;
  FTarget = target;
  ShowTargetPoints();
  return true;
}

bool TNewBatchWizard::SelectMode(int mode)
{
  // An out-of-range mode beeps and changes nothing.
  if (mode < 0 || mode >= static_cast<int>(FModes.size())) {
    FTree.Beep();
    return false;
  }
  FMode = mode;
  ApplyMode(false);
  return true;
}

void TNewBatchWizard::SetOffsetText(const std::string& text)
{
  Offset = text;
  ApplyMode(true);
}

void TNewBatchWizard::ResetPoint(int point)
{
  // Every slot from 1 to kCalRecordCount is reset at this point: point 0 gets the no-value marker,
  // and the others get 0.
  for (int slot = 1; slot <= kCalRecordCount; ++slot) {
    TCalPoint p;
    p.Value = point == 0 ? static_cast<float>(NoValue()) : 0.0f;
    FCal.SetPoint(slot, point, p);
  }
}

void TNewBatchWizard::ApplyMode(bool fromOffset)
{
  // During CopyFrom (FUpdating above 0) the copied calibration keeps its ExistingCalibration mark.
  if (FUpdating == 0)
    ExistingCalibration = false;
  if (!fromOffset)
    for (int p = 0; p < 5; ++p)
      ResetPoint(p);
  TCalModeView view;
  // FH sensors show as many points as the mode number, so mode 3 shows points 0 to 2, and they
  // always show the offset. Four-digit gauges without FH keep the default view.
  if (FFH) {
    for (int p = 0; p < FMode && p < 5; ++p)
      view.Points[static_cast<std::size_t>(p)] = true;
    view.Offset = true;
  } else if (!FourDigit()) {
    view = kThreeDigitModes[FMode];
    if (FMode == kAustralian && HasValue(ParseValue(Display, Offset)))
      view.MinBlockSize = 5;
  }
  for (int p = 0; p < 5; ++p) {
    const auto i = static_cast<std::size_t>(p);
    // A point entry is cleared and its data reset when its visibility changes or when it is
    // hidden; a point that stays shown keeps its entry.
    if (view.Points[i] != FView.Points[i] || !view.Points[i]) {
      FPoints[i].Text = p == 0 ? FormatValue(Display, 0.0) : std::string{};
      FPoints[i].Checked = false;
      ResetPoint(p);
    }
  }
  // The block sizes start at the mode's smallest; a previous choice still in range stays.
  if (BlockSize < view.MinBlockSize || BlockSize > kMaxBlockSize)
    BlockSize = view.MinBlockSize;
  if (view.Offset != FView.Offset)
    Offset.clear();
  if (view.Rough != FView.Rough)
    Rough.clear();
  // A locked target forces target 0, matching the check in SelectTarget.
  FTargetLocked = view.LockTarget;
  if (FTargetLocked)
    FTarget = 0;
  FView = view;
}

std::vector<int> TNewBatchWizard::BlockSizes() const
{
  std::vector<int> sizes;
  // With a smallest size of 5, this offers 5 to 100, which is 96 entries.
  for (int n = FView.MinBlockSize; n <= kMaxBlockSize; ++n)
    sizes.push_back(n);
  return sizes;
}

void TNewBatchWizard::ShowTargetPoints()
{
  const int slot = ShownSlot();
  for (int p = 0; p < 5; ++p) {
    const TCalPoint pt = FCal.Point(slot, p);
    auto& e = FPoints[static_cast<std::size_t>(p)];
    // The text of point 0 is left as typed. The others show "---" without a value, and their tick
    // is offered only when a raw value above 0 exists.
    if (p > 0)
      e.Text = HasValue(pt.Value) ? FormatValue(Display, pt.Value) : "---";
    e.CheckEnabled = pt.Raw > 0;
    e.Checked = pt.Set;
  }
}

void TNewBatchWizard::TypeInPoint(int point, const std::string& text)
{
  if (point < 0 || point > 4)
    return;
  auto& e = FPoints[static_cast<std::size_t>(point)];
  e.Text = text;
  if (FUpdating)
    return;
  // A typed value discards the measured raw value and the set flag of that point; during CopyFrom
  // only the text changes.
  TCalPoint p = FCal.Point(ShownSlot(), point);
  p.Raw = -1;
  p.Set = false;
  FCal.SetPoint(ShownSlot(), point, p);
  e.Checked = false;
  e.CheckEnabled = false;
}

void TNewBatchWizard::LeavePoint(int point)
{
  if (point < 0 || point > 4)
    return;
  TCalPoint p = FCal.Point(ShownSlot(), point);
  // Leaving a point stores the parsed text as the point's value.
  p.Value = static_cast<float>(ParseValue(Display, FPoints[static_cast<std::size_t>(point)].Text));
  FCal.SetPoint(ShownSlot(), point, p);
}

void TNewBatchWizard::TickPoint(int point, bool ticked)
{
  if (point < 0 || point > 4)
    return;
  TCalPoint p = FCal.Point(ShownSlot(), point);
  p.Set = ticked;
  FCal.SetPoint(ShownSlot(), point, p);
  FPoints[static_cast<std::size_t>(point)].Checked = ticked;
}

// ---- Compatible batch files ----

void TNewBatchWizard::SearchCompatible(const std::string& folder)
{
  // Without a hook of its own, the result is posted through the engine's message window, so the
  // list is written on the caller's thread.
  auto post = PostToCaller;
  if (!post) {
    TNVKComm* comm = FGauge.Comm();
    post = [comm](std::function<void()> task) { comm->MsgWindow().PostTask(std::move(task)); };
  }
  const std::string name = FSensorName, serial = FSensorSerial;
  // The thread works on copies of the sensor data and folder. It starts its list with
  // kNoCompatibleBatch and hands the list back through post, where it is stored under the list's
  // lock.
  FSearches.emplace_back([list = FCompatible, post, folder, name, serial] {
    std::vector<std::string> found{kNoCompatibleBatch};
    std::error_code ec;
    // Without a sensor name or serial, only kNoCompatibleBatch is offered; a folder that cannot be
    // opened yields no entries.
    if (!name.empty() && !serial.empty())
      for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".kv7")
          continue;
        // Only looked at: never written back.
        TBatchObject batch(entry.path().string());
        if (batch.SensorTyp() == name && batch.SensorSerial() == serial)
          found.push_back(entry.path().filename().string());
        batch.SetModified(false);
      }
    post([list, found] {
      std::lock_guard lk(list->Lock);
      list->Files = found;
    });
  });
}

std::vector<std::string> TNewBatchWizard::Compatible() const
{
  // Compatible returns a copy taken under the lock, because the posted task may replace the list.
  std::lock_guard lk(FCompatible->Lock);
  return FCompatible->Files;
}

bool TNewBatchWizard::CopyFrom(const std::string& file)
{
  // A file that does not load gives false and changes nothing. Otherwise its mode (stored
  // 1-based), calibration and texts are taken over. Each available slot with a set point selects
  // its target, so the last such slot wins: with FH, slot 3 selects target 1, and otherwise slot 2
  // selects target 1.
  TBatchObject batch(file);
  batch.SetModified(false);
  if (batch.LoadState() != TBatchLoadState::Loaded)
    return false;
  ++FUpdating;
  SelectMode(batch.CalTypNum() - 1);
  FCal = batch.CalData();
  ShowTargetPoints();
  auto text = [this](double v) { return HasValue(v) ? FormatValue(Display, v) : std::string("---"); };
  UpperLimit = text(batch.UpperLimit());
  LowerLimit = text(batch.LowerLimit());
  Offset = text(batch.Offset());
  Rough = text(batch.Rough());
  BlockSize = batch.BlockSize();
  for (int slot = 1; slot <= kCalRecordCount; ++slot) {
    if (!FCal.Available(slot))
      continue;
    bool anySet = false;
    for (int p = 0; p < kCalPointCount; ++p)
      anySet = anySet || FCal.Point(slot, p).Set;
    const int target = FFH ? slot - 2 : slot - 1;
    if (anySet && target >= 0 && target < static_cast<int>(FTargets.size())) {
      FTarget = target;
      ShowTargetPoints();
    }
  }
  ExistingCalibration = true;
  --FUpdating;
  return true;
}

bool ReadableValue(const TDisplaySettings& display, std::string_view text)
{
  // Blank text and "---" count as readable; any other text must parse to a value.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return true;
  const auto last = text.find_last_not_of(" \t");
  if (text.substr(first, last - first + 1) == "---")
    return true;
  return !IsNoValue(ParseValue(display, text));
}

bool TNewBatchWizard::NameExists() const
{
  // Only four-digit gauges name their batches; the placeholder node itself is excluded by its id.
  if (!FourDigit())
    return false;
  // The level as the tree holds it now: it may have been read anew since the request was made.
  const TGaugeTreeNode* parent = FTree.Find(FRequest.ParentKey);
  if (!parent)
    return false;
  for (const auto& n : parent->Children())
    if (n->Id() != FRequest.NewNodeId && n->Text == BatchDataName)
      return true;
  return false;
}

// ---- Transfer ----

bool TNewBatchWizard::Result(bool ok)
{
  // Logs the ending for the current step and passes ok through, so it can wrap a step's result.
  Line(ok ? kOK : kError);
  return ok;
}

bool TNewBatchWizard::WriteParam(const std::string& name, int index, const TBuffer& value)
{
  return FGauge.WriteParam(FParams, name, index, value);
}

// Empty batch and parameter files: under a new handle (four-digit family) or the chosen slot's.
bool TNewBatchWizard::CreateFiles(bool newHandle)
{
  auto& close = FGauge.FileClose();
  // The three-digit family reuses the chosen slot's handle; the four-digit family asks the gauge
  // for a free one.
  int handle = FRequest.Handle;
  if (newHandle) {
    Line("- Get next free Handle number");
    if (!FGauge.FileHandle().Execute())
      return Result(false);
    handle = FGauge.FileHandle().Handle;
    Line(" > OK (Handle = " + std::to_string(handle) + ")" + "\r\n");
  }
  // The handle is recorded before any file exists, so CleanUp deletes both files of this handle.
  FTrace.Handle = handle;
  for (const auto& [file, text] : {std::pair{kFileValues, "Batch"}, std::pair{kFileParams, "Param"}}) {
    Line(std::string("- Create/open new ") + text + "-File");
    // FileOpen is true from the create until the close succeeds, so CleanUp closes a file left
    // open.
    FTrace.FileOpen = true;
    if (!Result(FGauge.FileNew().Execute(file, handle)))
      return false;
    Line(std::string("- Create/close new ") + text + "-File");
    if (!Result(close.Execute()))
      return false;
    FTrace.FileOpen = false;
  }
  return true;
}

// The active batch is closed while the tree changes; the clean-up or the next step reopens it.
bool TNewBatchWizard::CloseActiveBatch()
{
  auto& batch = FGauge.FileBatch();
  Line("- Get active Batch-Treeindex");
  if (!batch.Execute('I'))
    return Result(false);
  // The active index is kept for the reopen, and ActiveClosed is set before the close is sent, so
  // CleanUp reopens it even if the close reply is lost.
  FTrace.Active = batch.TreeIndex;
  Line(" > OK (Batch-TreeIndex = " + std::to_string(FTrace.Active) + ")" + "\r\n");
  Line("- Close active Batch");
  FTrace.ActiveClosed = true;
  return Result(batch.Execute('C'));
}

bool TNewBatchWizard::InsertElement()
{
  auto& info = FGauge.FileTreeGetInfo();
  Line("- Get Free Tree Index");
  if (!info.Execute(true))
    return Result(false);
  // The free index before the insert bounds the search for an insert whose reply was lost.
  FTrace.FreeBefore = info.ActTreeFree;
  Line(" > OK (FreeTreeIndexBefore = " + std::to_string(FTrace.FreeBefore) + ")" + "\r\n");
  Line("- Batch Tree Insert");
  auto& insert = FGauge.FileTreeInsert();
  // Marked before sending, so CleanUp looks for an element the gauge may have made without
  // answering.
  FTrace.InsertSent = true;
  if (!insert.Execute(FRequest.InsertFlags, kKindBatch, FRequest.Level, FRequest.TreeIndex1, FRequest.TreeIndex2,
                      FTrace.Handle, BatchDataName.substr(0, kNameMax), BatchDataUser.substr(0, kNameMax))) {
    Line(kError);
    // The insert may have outlasted the reply time-out: look for the new element.
    return RecoverLostInsert();
  }
  FRequest.TreeIndex = insert.TreeIndex;
  // The insert counts only if the gauge reports the handle the files were made for.
  return Result(insert.Handle == FTrace.Handle);
}

bool TNewBatchWizard::RecoverLostInsert()
{
  auto& info = FGauge.FileTreeGetInfo();
  Line("- Get Free Tree Index");
  if (!info.Execute(true))
    return Result(false);
  const int after = info.ActTreeFree;
  Line(" > OK (FreeTreeIndexAfter = " + std::to_string(after) + ")" + "\r\n");
  // If the free index has not moved, no element was made, and the search is skipped.
  if (after <= FTrace.FreeBefore)
    return false;
  return FindInsertedElement(FTrace.FreeBefore, after);
}

// The element holding the new handle among the indices the insert may have taken.
bool TNewBatchWizard::FindInsertedElement(int before, int after)
{
  auto& get = FGauge.FileTreeGet();
  Line("- Look for the new Tree Index (" + std::to_string(before) + " to " + std::to_string(after - 1) + ")");
  // Scans before to after - 1; for example, before 40 and after 42 reads 40 and 41. A match needs
  // a flags low byte above 1 and the recorded handle, and a failed read ends the scan.
  for (int idx = before; idx <= after - 1; ++idx) {
    if (!get.Execute("A", idx))
      return Result(false);
    if ((get.Flags & 0xFF) > 1 && get.Handle == FTrace.Handle) {
      FRequest.TreeIndex = get.Index;
      Line(" > OK (TreeIndex = " + std::to_string(get.Index) + ")" + "\r\n");
      return true;
    }
  }
  FRequest.TreeIndex = -1;
  return Result(false);
}

// Three-digit family: the chosen slot must hold the handle the files were made for.
bool TNewBatchWizard::CheckChosenBatch()
{
  auto& batch = FGauge.FileBatch();
  Line("- Open chosen Batch(Index=" + std::to_string(FRequest.TreeIndex) + ")");
  if (!batch.Execute('O', FRequest.TreeIndex))
    return Result(false);
  // The slot's handle is compared while it is open, and the close must also succeed for the check
  // to pass.
  const bool same = batch.Handle == FTrace.Handle;
  Line("- Close chosen Batch");
  return Result(batch.Execute('C') && same);
}

bool TNewBatchWizard::ReopenActiveBatch()
{
  TNVKComm& comm = *FGauge.Comm();
  auto& batch = FGauge.FileBatch();
  const int active = FTrace.Active;
  Line("- Open last active Batch(Index=" + std::to_string(active) + ") ");
  // The gauge may still be busy with the tree: a few tries, each without the engine's retries.
  comm.SetRetryMax(0);
  bool reopened = false;
  for (int i = 0; i < kBatchOpenTries && !reopened; ++i) {
    if (batch.Execute('O', active)) {
      reopened = true;
    } else {
      PumpFor(comm, kBatchOpenPauseMs);
      reopened = batch.Execute('I') && batch.TreeIndex == active;
    }
  }
  comm.SetRetryMax(FSavedRetry);
  if (reopened)
    FTrace.ActiveClosed = false;
  return Result(reopened);
}

bool TNewBatchWizard::WriteParameters()
{
  const int slot = TransferSlot();
  Line("- Open new Param-File");
  FTrace.FileOpen = true;
  // Fails before opening when no tree index was obtained.
  if (!Result(FRequest.TreeIndex > 0 && FGauge.FileOpen().Execute(kFileParams, FTrace.Handle)))
    return false;
  Line("- Write Batch-Parameter\r\n");
  struct TWrite {
    std::string Name;
    int Index;
    TBuffer Value;
  };
  std::vector<TWrite> writes = {
      {"ParTarget", 0, ByteValue(FTarget + 1)},       {"ParMeasMode", 0, ByteValue(MeasMode + 1)},
      {"ParStatMode", 0, ByteValue(StatMode + 1)},    {"ParMeasTime", 0, ByteValue(MeasTime + 1)},
      {"ParMeasScr", 0, ByteValue(Graphics ? 2 : 1)}, {"CalAvail", slot, ByteValue(1)},
      {"CalTyp", slot, WordValue(FMode + 1)},
  };
  // Points 0 to 4 of the shown slot are written into the transfer slot; unset points get raw -1.
  for (int n = 0; n <= 4; ++n)
    writes.push_back({"CalPnt" + std::to_string(n), slot, PointValue(FCal.Point(ShownSlot(), n), false)});
  writes.push_back({"ParHiLim", slot, FloatValue(ParseValue(Display, UpperLimit))});
  writes.push_back({"ParLoLim", slot, FloatValue(ParseValue(Display, LowerLimit))});
  writes.push_back({"ParOffset", slot, FloatValue(ParseValue(Display, Offset))});
  for (const auto& w : writes) {
    Line("- Write \"" + w.Name + "\"");
    // Cancellation is checked before each write. Stopping leaves FileOpen true, so CleanUp closes
    // the file.
    if (FTree.Cancelled() || !Result(WriteParam(w.Name, w.Index, w.Value)))
      return false;
  }
  FGauge.FileClose().Execute();
  FTrace.FileOpen = false;
  return true;
}

bool TNewBatchWizard::WriteThreeDigitParameters()
{
  const int slot = TransferSlot();
  FTrace.FileOpen = true;
  if (!FGauge.FileOpen().Execute(kFileParams, FTrace.Handle))
    return false;
  // This path writes no log lines of its own.
  if (!WriteParam("ParTarget", 0, ByteValue(FTarget + 1)) || !WriteParam("ParMeasMode", 0, ByteValue(MeasMode + 1)))
    return false;
  bool anySet = false;
  // Only points 0 to 2 are written, and CalTyp is written again with each one. CalAvail then says
  // whether any point is set.
  for (int n = 0; n <= 2; ++n) {
    const TCalPoint p = FCal.Point(ShownSlot(), n);
    anySet = anySet || p.Set;
    if (!WriteParam("CalTyp", slot, WordValue(FMode + 1)) ||
        !WriteParam("CalPnt" + std::to_string(n), slot, PointValue(p, true)))
      return false;
  }
  if (!WriteParam("CalAvail", slot, ByteValue(anySet ? 1 : kCalNotAvailable)))
    return false;
  // Limits, offset, rough and block size go to index 0, not to the slot.
  if (!WriteParam("ParHiLim", 0, FloatValue(ParseValue(Display, UpperLimit))) ||
      !WriteParam("ParLoLim", 0, FloatValue(ParseValue(Display, LowerLimit))) ||
      !WriteParam("ParOffset", 0, FloatValue(ParseValue(Display, Offset))) ||
      !WriteParam("ParRough", 0, FloatValue(ParseValue(Display, Rough))) ||
      !WriteParam("ParBlkSize", 0, ByteValue(BlockSize)))
    return false;
  FGauge.FileClose().Execute();
  FTrace.FileOpen = false;
  return true;
}

// Four-digit family: create, insert (recovering a lost insert), write the parameters.
bool TNewBatchWizard::TransferFourDigit()
{
  // A repeated transfer (Back on the error page) starts without the element of the last one.
  FRequest.TreeIndex = 0;
  const auto go = [this] { return !FTree.Cancelled(); };
  // Each step runs only if the previous one succeeded and nothing was cancelled. The files come
  // first because the insert names their handle, and the active batch is reopened before the
  // parameters are written.
  return go() && CreateFiles(true) && go() && CloseActiveBatch() && go() && InsertElement() && go() &&
         ReopenActiveBatch() && go() && WriteParameters();
}

// Three-digit family: the chosen empty slot gets new files and its parameters; it logs only when it fails.
bool TNewBatchWizard::TransferThreeDigit()
{
  const std::size_t logged = FLog.size();
  const auto go = [this] { return !FTree.Cancelled(); };
  const bool ok = go() && CreateFiles(false) && go() && CloseActiveBatch() && go() && CheckChosenBatch() && go() &&
                  ReopenActiveBatch() && go() && WriteThreeDigitParameters();
  // On success the log is cut back to its length before the transfer, so only failures leave their
  // lines.
  if (ok)
    FLog.resize(logged);
  return ok;
}

void TNewBatchWizard::CleanUp()
{
  TNVKComm& comm = *FGauge.Comm();
  // The saved retry count is in force for the undo steps.
  comm.SetRetryMax(FSavedRetry);
  Line("##### Error #####################\r\n");
  if (FTree.Cancelled())
    Line("- Stopped by the user\r\n");
  // A step that timed out may have left the gauge busy (writing its memory): it is asked until it
  // answers again before anything is undone.
  if (!comm.CheckConnection()) {
    Line("- Wait for the gauge");
    Result(AwaitGauge(comm, kGaugeWaitTries, kGaugeWaitPauseMs));
  }
  if (FTrace.FileOpen) {
    Line("- Close open file");
    // FileOpen stays true if the close fails.
    FTrace.FileOpen = !Result(FGauge.FileClose().Execute());
  }
  if (FTrace.Handle >= 0) {
    Line("- Delete Batch/Param-File");
    // Both deletes are sent even if the first fails; the logged result needs both to succeed.
    const bool params = FGauge.FileDelete().Execute(FTrace.Handle, kFileParams);
    Result(FGauge.FileDelete().Execute(FTrace.Handle, kFileValues) && params);
  }
  // If the insert was sent but its index is unknown, the element is searched for so it can be
  // removed below.
  if (FTrace.InsertSent && FRequest.TreeIndex <= 0) {
    // The insert's answer was lost: the element is looked for as after a lost insert.
    auto& info = FGauge.FileTreeGetInfo();
    Line("- Get Free Tree Index");
    if (Result(info.Execute(true)) && info.ActTreeFree > FTrace.FreeBefore)
      FindInsertedElement(FTrace.FreeBefore, info.ActTreeFree);
  }
  // Only a four-digit tree entry is deleted; a three-digit slot stays in the tree.
  if (FourDigit() && FRequest.TreeIndex > 0) {
    Line("- Delete Tree Index " + std::to_string(FRequest.TreeIndex));
    if (Result(FGauge.FileTreeDelete().Execute(FRequest.TreeIndex)))
      FRequest.TreeIndex = 0;
  }
  Line("- Refresh FAT");
  Result(FGauge.FileAccessTable().Execute('R'));
  // The active batch is reopened only if this transfer closed it and its index is above 0.
  if (FTrace.ActiveClosed && FTrace.Active > 0)
    ReopenActiveBatch();
}

bool TNewBatchWizard::Transfer()
{
  TNVKComm& comm = *FGauge.Comm();
  FLog.clear();
  FTrace = {};
  FSavedRetry = comm.RetryMax();
  FTree.BeginBusy(true);
  Line("- Switch gauge into PC mode");
  bool ok = false;
  // If the switch to PC mode fails, nothing is transferred and nothing is undone; a family that is
  // neither known kind fails and runs CleanUp.
  if (Result(FGauge.SetPCMode(true))) {
    ok = FourDigit() ? TransferFourDigit() : FFamily == kFamilyThreeDigit && TransferThreeDigit();
    if (!ok)
      CleanUp();
  }
  // The gauge always goes back to measuring, whatever happened; a busy gauge is waited for.
  Line("- Switch gauge into meas-mode");
  bool measuring = FGauge.SetPCMode(false);
  // One more switch to measuring is tried, and only once the gauge answers again.
  if (!measuring && AwaitGauge(comm, kGaugeWaitTries, kGaugeWaitPauseMs))
    measuring = FGauge.SetPCMode(false);
  Line(measuring ? "> OK\r\n" : "> Error\r\n");
  comm.SetRetryMax(FSavedRetry);
  FTree.EndBusy();
  return ok;
}
