// End to end over a pseudo-terminal against the simulated gauge with its storage: search and
// identification, the whole tree, downloads equal to the fixture (also under line faults), and a new
// batch whose tree insert outlasts the reply time-out.

#include "batch/batch_object.h"
#include "batch/reading.h"
#include "gauge/download.h"
#include "gauge/gauge_file_system.h"
#include "gauge/gauge_tree_control.h"
#include "gauge/new_batch.h"
#include "link/transport/serial/com_manager.h"
#include "sim/sim_commands.h"
#include "sim/sim_fixture.h"
#include "sim/sim_server.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <functional>

namespace fs = std::filesystem;

namespace {

class GaugeSimTest : public ::testing::Test {
 protected:
  // A second fixture is served as well, as COM4.
  // A test whose gauge answers every request may take the time a loaded (or sanitized) run needs.
  int recvTimeoutMs = 600;
  void Start(const std::string& fixture, TSimFaults faults = {}, int retries = 2, const std::string& second = {})
  {
    const auto serve = [&](const std::string& name, std::unique_ptr<TSimStorage>& st, std::unique_ptr<TSimServer>& sv) {
      st = LoadSimFixture(std::string(KELVO_SIM_FIXTURES) + "/" + name);
      TSimGaugeConfig config;
      config.Baudrate = 0;
      config.Model = st->Identity().Model;
      config.Faults = faults;
      sv = std::make_unique<TSimServer>(config);
      SimServeStorage(sv->Gauge(), *st);
      ASSERT_TRUE(sv->Start()) << sv->LastError();
    };
    serve(fixture, storage, server);
    TCOMManagerOptions options;
    options.DevRoot = "/nonexistent-kelvo-dev";
    options.PortMap = {{3, server->SlavePath()}};
    if (!second.empty()) {
      serve(second, storage2, server2);
      options.PortMap[4] = server2->SlavePath();
    }
    manager = std::make_unique<TCOMManager>(options);
    comm = std::make_unique<TNVKComm>(manager.get());
    comm->SetErrorMessage(false);
    comm->SetEnableEvents(false);
    comm->SetCMDSendDelay(0);
    comm->SetRecvTimeout(recvTimeoutMs);
    comm->SetRetryMax(retries);
    gauge = std::make_unique<TGauge>(comm.get());
    control = std::make_unique<TGaugeTreeControl>(tree, *gauge);
    dir = fs::temp_directory_path() / ("kelvo-gauge-sim-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override
  {
    control.reset();
    tree.Clear();
    gauge.reset();
    comm.reset();
    server.reset();
    server2.reset();
    fs::remove_all(dir);
  }
  // Searches and reads the whole tree.
  TGaugeTreeNode* ReadAll()
  {
    if (!control->Search())
      return nullptr;
    TGaugeTreeNode* g = tree.Roots().front().get();
    control->SelectionChanged(g);
    for (TGaugeTreeNode* n : tree.AllNodes())
      if (n->Data && n->Data->Kind == kKindDirectory && !n->Data->Loaded)
        control->SelectionChanged(n);
    return g;
  }
  std::vector<TGaugeTreeNode*> Batches()
  {
    std::vector<TGaugeTreeNode*> out;
    for (TGaugeTreeNode* n : tree.AllNodes())
      if (n->Data && n->Data->Kind == kKindBatch && !n->IsEmptyBatch() && n->Text != kDirectModeName)
        out.push_back(n);
    return out;
  }
  // What `read` takes from the storage, read under its lock: the gauge's thread may be changing it.
  template <class F>
  auto Stored(F read)
  {
    std::lock_guard lk(storage->Mutex());
    return read(static_cast<const TSimStorage&>(*storage));
  }
  int Find(const std::string& path)
  {
    return Stored([&](const TSimStorage& s) { return s.Find(path); });
  }
  std::uint16_t Handle(int index)
  {
    return Stored([&](const TSimStorage& s) { return s.Element(index).Handle; });
  }
  // The fixture's value of a float parameter of the batch with `handle`.
  double FixtureFloat(std::uint16_t handle, const std::string& name)
  {
    const auto* def = storage->Params().FindName(name);
    std::uint32_t bits = 0;
    Stored([&](const TSimStorage& s) { std::memcpy(&bits, s.File(3, handle)->Data.data() + def->Offset, 4); });
    return static_cast<double>(std::bit_cast<float>(bits));
  }
  // The downloaded file holds the fixture's readings and limits.
  void ExpectEqualToFixture(const TDownloadResult& r)
  {
    // By tree index: a batch name may hold a "/" ("Rohr 1/2").
    const int index = r.Node->Data->Index;
    ASSERT_GT(index, 0) << r.GaugePath;
    const std::uint16_t handle = Handle(index);
    const auto values = Stored([&](const TSimStorage& s) {
      const auto* file = s.File(2, handle);
      return file ? std::optional(file->Data) : std::nullopt;
    });
    ASSERT_TRUE(values.has_value());
    TBatchObject f(r.FileName);
    ASSERT_EQ(f.Readings.size(), values->size() / 3) << r.GaugePath;
    for (std::size_t i = 0; i < f.Readings.size(); ++i) {
      const TReading want = DecodeGaugeReading((*values)[3 * i], (*values)[3 * i + 1], (*values)[3 * i + 2]);
      ASSERT_EQ(f.Readings[i], want) << r.GaugePath << " reading " << i;
    }
    for (const char* name : {"ParHiLim", "ParLoLim", "ParOffset"}) {
      const double want = FixtureFloat(handle, name);
      const double got = std::string(name) == "ParHiLim"   ? f.UpperLimit()
                         : std::string(name) == "ParLoLim" ? f.LowerLimit()
                                                           : f.Offset();
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << r.GaugePath << " " << name;
      else
        EXPECT_DOUBLE_EQ(got, want) << r.GaugePath << " " << name;
    }
    EXPECT_EQ(f.BatchName(), Stored([&](const TSimStorage& s) { return s.Element(index).Name; }));
    EXPECT_EQ(f.GaugeSerial(), storage->Identity().GaugeSerial);
  }

  // Each node of the tree by its id, in tree order.
  std::vector<std::uint64_t> Ids(const TGaugeTreeNode* below = nullptr)
  {
    std::vector<std::uint64_t> out;
    for (TGaugeTreeNode* n : tree.AllNodes())
      for (const TGaugeTreeNode* p = n; p; p = p->Parent())
        if (!below || p == below) {
          out.push_back(n->Id());
          break;
        }
    return out;
  }
  TGaugeTreeNode* At(const std::string& path, const TGaugeTreeNode* root = nullptr)
  {
    for (TGaugeTreeNode* n : tree.AllNodes())
      if (n->Parent() && GaugePath(n) == path && (!root || n->Root() == root))
        return n;
    return nullptr;
  }
  void Select(TGaugeTreeNode* n)
  {
    control->ForgetSelection();
    control->SelectionChanged(n);
  }

  // What a failed transfer must leave as it found it: the tree's elements, the files that hold
  // anything, the active batch and the measuring mode. Read under the storage's lock (the server's
  // thread serves it).
  std::string GaugeState()
  {
    std::lock_guard lk(storage->Mutex());
    std::string s = "active " + std::to_string(storage->ActiveBatch()) + (storage->PCMode() ? " PC mode\n" : "\n");
    for (int i = 1; i < storage->PoolSize(); ++i) {
      const TSimElement& e = storage->Element(i);
      if (e.Typ == etFree)
        continue;
      s += std::to_string(i) + " " + std::to_string(e.Typ) + " " + e.Name + " h" + std::to_string(e.Handle) + " p" +
           std::to_string(e.Parent) + " <" + std::to_string(e.Prev) + " >" + std::to_string(e.Next) + "\n";
    }
    for (int handle = 0; handle < 0x400; ++handle)
      for (int typ : {kSimValuesFile, kSimParamFile}) {
        const TSimFile* f = storage->File(typ, static_cast<std::uint16_t>(handle));
        if (f && !f->Erased && !f->Data.empty())
          s += "file " + std::to_string(typ) + "/" + std::to_string(handle) + "\n";
      }
    return s;
  }
  // A new batch through the tree control (a new node on the top level of an R300, the empty slot
  // "Booth 1/Slot 3" of an R20); `arm` runs just before the transfer. The transfer's log.
  std::string NewBatch(const std::function<void()>& arm, bool& ok)
  {
    TGaugeTreeNode* g = ReadAll();
    EXPECT_NE(g, nullptr);
    if (!g)
      return {};
    std::string log;
    ok = false;
    control->ShowNewBatchWizard = [&](TNewElementRequest& r) {
      TNewBatchWizard w(*gauge, tree, r);
      if (!w.Open("Me", dir.string()))
        return TWizardResult::Abort;
      w.SelectMode(1);
      w.UpperLimit = "150";
      w.LowerLimit = "90";
      arm();
      ok = w.Transfer();
      log = w.Log();
      return ok ? TWizardResult::OK : TWizardResult::Abort;
    };
    control->ForgetSelection();
    if (storage->Family() == 0) {
      TGaugeTreeNode* slot = nullptr;
      for (TGaugeTreeNode* n : tree.AllNodes())
        if (n->Text == "Slot 3")
          slot = n;
      EXPECT_NE(slot, nullptr);
      control->SelectionChanged(slot);
      control->NewElement(kKindBatch);
    } else {
      control->SelectionChanged(g);
      TGaugeTreeNode* created = control->NewElement(kKindBatch);
      EXPECT_NE(created, nullptr);
      if (created)
        control->EditDone(created, "Fresh");
    }
    return log;
  }

  std::unique_ptr<TSimStorage> storage, storage2;
  std::unique_ptr<TSimServer> server, server2;
  std::unique_ptr<TCOMManager> manager;
  std::unique_ptr<TNVKComm> comm;
  std::unique_ptr<TGauge> gauge;
  TGaugeTree tree;
  std::unique_ptr<TGaugeTreeControl> control;
  fs::path dir;
};

class BothFamilies : public GaugeSimTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BothFamilies, DownloadEqualsTheFixture)
{
  Start(GetParam());
  TGaugeTreeNode* g = ReadAll();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Data->Family, storage->Family());
  EXPECT_EQ(g->Data->Name, storage->Identity().GaugeName);
  const auto batches = Batches();
  ASSERT_FALSE(batches.empty());
  TBatchDownload dl(tree, *gauge);
  dl.TargetFolder = dir.string();
  const auto results = dl.DownloadNodes(batches, true);
  for (const auto& r : results) {
    ASSERT_TRUE(r.Complete) << r.GaugePath << ": " << r.Problem;
    ExpectEqualToFixture(r);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BothFamilies, ::testing::Values("r300-plant.json", "r20-workshop.json"));

TEST_F(GaugeSimTest, DownloadUnderLineFaultsIsWholeOrNamed)
{
  TSimFaults faults;
  faults.CorruptByteRate = 0.005;
  faults.DropByteRate = 0.005;
  faults.Seed = 7;
  Start("r20-workshop.json", faults, 6);
  TGaugeTreeNode* g = nullptr;
  for (int i = 0; i < 5 && !g; ++i)
    g = ReadAll();
  ASSERT_NE(g, nullptr);
  TBatchDownload dl(tree, *gauge);
  dl.TargetFolder = dir.string();
  int complete = 0;
  for (const auto& r : dl.DownloadNodes(Batches(), true)) {
    if (!r.Complete) {
      std::printf("incomplete %s: %s\n", r.GaugePath.c_str(), r.Problem.c_str());
      EXPECT_FALSE(r.Problem.empty()) << r.GaugePath;
      continue;
    }
    ++complete;
    ExpectEqualToFixture(r);
  }
  std::printf("[ figure ] batches whole under 1 %% faults: %d\n", complete);
}

TEST_F(GaugeSimTest, NewBatchWhoseInsertOutlastsTheTimeOut)
{
  TSimFaults faults;
  faults.SlowCode = "*FTI";
  faults.SlowMs = 300;
  faults.SlowNoAnswer = true;
  Start("r300-plant.json", faults);
  TGaugeTreeNode* g = ReadAll();
  ASSERT_NE(g, nullptr);
  tree.Selected = g;
  control->SelectionChanged(g);
  TGaugeTreeNode* created = control->NewElement(kKindBatch);
  ASSERT_NE(created, nullptr);
  std::string log;
  control->ShowNewBatchWizard = [&](TNewElementRequest& r) {
    TNewBatchWizard w(*gauge, tree, r);
    if (!w.Open("Me", dir.string()))
      return TWizardResult::Abort;
    w.UpperLimit = "200";
    const bool ok = w.Transfer();
    log = w.Log();
    return ok ? TWizardResult::OK : TWizardResult::Abort;
  };
  control->EditDone(created, "Late batch");
  EXPECT_NE(log.find("FreeTreeIndexAfter"), std::string::npos) << log;
  EXPECT_NE(log.find("- Open last active Batch(Index="), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("- Switch gauge into meas-mode> OK\r\n")) << log;
  EXPECT_GT(Find("Late batch"), 0);
  bool listed = false;
  for (const auto& c : g->Children())
    listed = listed || c->Text == "Late batch";
  EXPECT_TRUE(listed);
}

TEST_F(GaugeSimTest, FourDigitDeleteRenameAndNewDirectory)
{
  Start("r300-plant.json");
  TGaugeTreeNode* g = ReadAll();
  ASSERT_NE(g, nullptr);
  TGaugeTreeNode* plant = nullptr;
  for (const auto& c : g->Children())
    if (c->Text == "Plant A")
      plant = c.get();
  ASSERT_NE(plant, nullptr);
  // The directory with its subtree: batches first, then directories innermost first.
  control->ForgetSelection();
  control->SelectionChanged(plant);
  control->CheckChanged(plant, true);
  control->Delete();
  EXPECT_EQ(Find("Plant A"), 0);
  EXPECT_EQ(Find("Plant A/Line 1/Girder 01"), 0);
  for (const auto& c : g->Children())
    EXPECT_NE(c->Text, "Plant A");
  // Rename and a new directory at the end of the top level.
  TGaugeTreeNode* quick = nullptr;
  for (const auto& c : g->Children())
    if (c->Text == "Quick test")
      quick = c.get();
  ASSERT_NE(quick, nullptr);
  control->ForgetSelection();
  control->SelectionChanged(quick);
  control->EditDone(quick, "Renamed");
  EXPECT_GT(Find("Renamed"), 0);
  control->ForgetSelection();
  control->SelectionChanged(g);
  TGaugeTreeNode* created = control->NewElement(kKindDirectory);
  ASSERT_NE(created, nullptr);
  control->EditDone(created, "Site B");
  EXPECT_GT(Find("Site B"), 0);
  EXPECT_EQ(g->Children().back()->Text, "Site B");
}

TEST_F(GaugeSimTest, ThreeDigitDeleteEmptiesTheBatch)
{
  Start("r20-workshop.json");
  TGaugeTreeNode* g = ReadAll();
  ASSERT_NE(g, nullptr);
  TGaugeTreeNode* batch = Batches().back();
  const std::string path = GaugePath(batch);
  control->ForgetSelection();
  control->SelectionChanged(batch);
  ASSERT_TRUE(control->Buttons()[gbDeleteBatch].Enabled);
  control->Delete();
  // The slot stays in the tree: the gauge cleared it (status 1, not 2), so it shows as empty.
  ASSERT_TRUE(tree.Contains(batch));
  const bool emptied = Stored([&](const TSimStorage& s) {
    const auto* values = s.File(2, s.Element(batch->Data->Index).Handle);
    return !values || values->Data.empty();
  });
  EXPECT_TRUE(emptied) << path;
  EXPECT_EQ(batch->OverlayIndex, kOverlayEmpty);

  // A new batch goes into the emptied slot.
  std::string log;
  control->ShowNewBatchWizard = [&](TNewElementRequest& r) {
    TNewBatchWizard w(*gauge, tree, r);
    if (!w.Open("", dir.string()))
      return TWizardResult::Abort;
    w.SelectMode(1);
    w.UpperLimit = "150";
    w.LowerLimit = "90";
    w.BlockSize = 5;
    const bool ok = w.Transfer();
    log = w.Log();
    return ok ? TWizardResult::OK : TWizardResult::Abort;
  };
  control->ForgetSelection();
  control->SelectionChanged(batch);
  ASSERT_TRUE(control->Buttons()[gbNewBatch].Enabled);
  const std::uint16_t handle = Handle(batch->Data->Index);
  control->NewElement(kKindBatch);
  EXPECT_EQ(log, "- Switch gauge into PC mode > OK\r\n- Switch gauge into meas-mode> OK\r\n");
  EXPECT_DOUBLE_EQ(FixtureFloat(handle, "ParHiLim"), 150);
  EXPECT_DOUBLE_EQ(FixtureFloat(handle, "ParLoLim"), 90);
}

// The wizard is modal: while it shows, the tree is read anew under it (a directory reload, the poll
// after the transfer changed the gauge's session). Nothing the tree flow held may be used afterwards.
class NewBatchUnderReload : public GaugeSimTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NewBatchUnderReload, NoNodeIsHeldAcrossTheWizard)
{
  TSimFaults faults;
  faults.SlowCode = "*FFN";  // each new file keeps the gauge busy, and the engine pumps events meanwhile
  faults.SlowMs = 150;
  Start(GetParam(), faults);
  TGaugeTreeNode* g = ReadAll();
  ASSERT_NE(g, nullptr);
  const bool fourDigit = g->Data->Family == kFamilyFourDigit;
  TGaugeTreeNode* at = At(fourDigit ? "Quick test" : "Booth 1/Slot 3");
  ASSERT_NE(at, nullptr);
  Select(at);
  ASSERT_TRUE(control->Buttons()[gbNewBatch].Enabled);
  int cleared = 0;
  bool armed = false;
  comm->ProcessMessagesHook = [&] {
    if (armed) {
      armed = false;
      ++cleared;
      tree.DeleteChildren(tree.Roots().front().get());
    }
  };
  std::string log;
  control->ShowNewBatchWizard = [&](TNewElementRequest& r) {
    TNewBatchWizard w(*gauge, tree, r);
    if (!w.Open("Me", dir.string()))
      return TWizardResult::Abort;
    w.SelectMode(1);
    w.UpperLimit = "140";
    w.LowerLimit = "100";
    const auto reload = [&] {
      TGaugeTreeNode* root = tree.Roots().front().get();
      tree.DeleteChildren(root);
      root->Data->Loaded = false;
      ReadTreeLevel(tree, *gauge, root);
    };
    // The name check looks at the level as it is now, without the node being named.
    reload();
    EXPECT_FALSE(w.NameExists());
    armed = true;
    const bool ok = w.Transfer();
    log = w.Log();
    // The poll while the last page shows, and a reload of the whole gauge.
    control->Poll();
    reload();
    EXPECT_EQ(w.NameExists(), fourDigit);
    return ok ? TWizardResult::OK : TWizardResult::Abort;
  };
  if (fourDigit) {
    TGaugeTreeNode* created = control->NewElement(kKindBatch);
    ASSERT_NE(created, nullptr);
    control->EditDone(created, "Rail 9");
  } else {
    control->NewElement(kKindBatch);
  }
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(log.ends_with("- Switch gauge into meas-mode> OK\r\n")) << log;
  EXPECT_FALSE(control->Editing());
  for (TGaugeTreeNode* n : tree.AllNodes())
    EXPECT_NE(n->Text, "???");
  std::lock_guard lock(storage->Mutex());
  if (fourDigit) {
    EXPECT_GT(storage->Find("Rail 9"), 0);
    EXPECT_NE(At("Rail 9"), nullptr);
  } else {
    const int index = storage->Find("Booth 1/Slot 3");
    ASSERT_GT(index, 0);
    EXPECT_NE(storage->File(3, storage->Element(index).Handle), nullptr);
    // The directory was read again and shows the slot.
    EXPECT_NE(At("Booth 1/Slot 3"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NewBatchUnderReload, ::testing::Values("r300-plant.json", "r20-workshop.json"));

// Two gauges: each keeps its own tree session number, so a poll reads only the gauge whose tree
// changed, and what the user made of the tree (ticks, open directories, selection) stays.
TEST_F(GaugeSimTest, TwoGaugesArePolledEachOnItsOwn)
{
  Start("r300-plant.json", {}, 2, "r20-workshop.json");
  ASSERT_TRUE(control->Search());
  ASSERT_EQ(tree.Roots().size(), 2u);
  TGaugeTreeNode* r300 = nullptr;
  TGaugeTreeNode* r20 = nullptr;
  for (const auto& root : tree.Roots())
    (root->Data->Family == kFamilyFourDigit ? r300 : r20) = root.get();
  ASSERT_TRUE(r300 && r20);
  Select(r300);
  Select(r20);
  Select(At("Plant A", r300));
  control->Expanded(At("Plant A", r300), true);
  Select(At("Booth 1", r20));
  control->Expanded(At("Booth 1", r20), true);
  control->CheckChanged(At("Booth 1/Door L", r20), true);
  TGaugeTreeNode* girder = At("Plant A/Line 1/Girder 01", r300);
  ASSERT_NE(girder, nullptr);
  Select(girder);
  const auto before = Ids();

  // Unchanged sessions: a round of polls over both gauges reads nothing again.
  for (int i = 0; i < 4; ++i)
    control->Poll();
  EXPECT_EQ(Ids(), before);
  EXPECT_EQ(tree.Selected, girder);

  // The R20 takes a reading: its tree is read again, the R300's stays as it is.
  const auto r300Ids = Ids(r300);
  const auto r20Ids = Ids(r20);
  {
    std::lock_guard lock(storage2->Mutex());
    ASSERT_TRUE(storage2->Measure(55.0, 1));
  }
  control->Poll();
  control->Poll();
  EXPECT_NE(Ids(r20), r20Ids);
  EXPECT_EQ(Ids(r300), r300Ids);
  TGaugeTreeNode* booth = At("Booth 1", r20);
  ASSERT_NE(booth, nullptr);
  EXPECT_TRUE(booth->Expanded);
  EXPECT_EQ(booth->ImageIndex, kImageDirectoryOpen);
  ASSERT_NE(At("Booth 1/Door L", r20), nullptr);
  EXPECT_TRUE(At("Booth 1/Door L", r20)->Checked);
  EXPECT_EQ(tree.Selected, girder);

  // A selection on the changed gauge stays on its element, and selecting it again reads nothing.
  TGaugeTreeNode* door = At("Booth 1/Door L", r20);
  Select(door);
  {
    std::lock_guard lock(storage2->Mutex());
    ASSERT_TRUE(storage2->Measure(56.0, 1));
  }
  control->Poll();
  control->Poll();
  ASSERT_NE(tree.Selected, nullptr);
  EXPECT_EQ(GaugePath(tree.Selected), "Booth 1/Door L");
  EXPECT_EQ(tree.Selected->Root(), r20);
}

// Each step of the transfer refused by the gauge in turn: the transfer fails and leaves the gauge as
// it was, in measuring mode, and its log names every clean-up step.
struct TRefusedStep {
  const char* Fixture;
  const char* Code;
  int Nth;
  const char* Undo;  // a clean-up line the log must hold ("" when there is nothing to undo)
};

class RefusedStep : public GaugeSimTest, public ::testing::WithParamInterface<TRefusedStep> {};

TEST_P(RefusedStep, FailedTransferLeavesTheGaugeAsItWas)
{
  const TRefusedStep step = GetParam();
  // Refusals are answered at once; without retries, only a long reply budget keeps a slow run
  // from failing a request that was never refused.
  recvTimeoutMs = 5000;
  Start(step.Fixture, {}, 0);
  const std::string before = GaugeState();
  bool ok = true;
  const std::string log = NewBatch([&] { server->Gauge().Refuse(step.Code, step.Nth, TSimFaults::rfNak); }, ok);
  EXPECT_FALSE(ok) << log;
  EXPECT_EQ(GaugeState(), before) << log;
  EXPECT_TRUE(log.ends_with("- Switch gauge into meas-mode> OK\r\n")) << log;
  EXPECT_NE(log.find(step.Undo), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, RefusedStep,
    ::testing::Values(TRefusedStep{"r300-plant.json", "SP", 1, "- Switch gauge into PC mode > Error"},
                      TRefusedStep{"r300-plant.json", "*FFH", 1, "##### Error"},
                      TRefusedStep{"r300-plant.json", "*FFN", 1, "- Delete Batch/Param-File > OK"},
                      TRefusedStep{"r300-plant.json", "*FFC", 1, "- Delete Batch/Param-File > OK"},
                      TRefusedStep{"r300-plant.json", "*FFN", 2, "- Delete Batch/Param-File > OK"},
                      TRefusedStep{"r300-plant.json", "*FFC", 2, "- Delete Batch/Param-File > OK"},
                      TRefusedStep{"r300-plant.json", "*FB", 1, "- Delete Batch/Param-File > OK"},
                      TRefusedStep{"r300-plant.json", "*FB", 2, "- Open last active Batch(Index="},
                      TRefusedStep{"r300-plant.json", "*FTGI", 1, "- Open last active Batch(Index="},
                      TRefusedStep{"r300-plant.json", "*FTI", 1, "- Open last active Batch(Index="},
                      TRefusedStep{"r300-plant.json", "*FFO", 1, "- Delete Tree Index"},
                      TRefusedStep{"r300-plant.json", "*FPW", 1, "- Close open file > OK"},
                      TRefusedStep{"r300-plant.json", "*FPW", 9, "- Delete Tree Index"},
                      TRefusedStep{"r20-workshop.json", "SP", 1, "- Switch gauge into PC mode > Error"},
                      TRefusedStep{"r20-workshop.json", "*FFN", 1, "- Delete Batch/Param-File > OK"},
                      TRefusedStep{"r20-workshop.json", "*FFC", 1, "- Delete Batch/Param-File > OK"},
                      TRefusedStep{"r20-workshop.json", "*FFN", 2, "- Delete Batch/Param-File > OK"},
                      TRefusedStep{"r20-workshop.json", "*FFC", 2, "- Delete Batch/Param-File > OK"},
                      TRefusedStep{"r20-workshop.json", "*FB", 1, "- Delete Batch/Param-File > OK"},
                      TRefusedStep{"r20-workshop.json", "*FB", 2, "- Open last active Batch(Index="},
                      TRefusedStep{"r20-workshop.json", "*FB", 3, "- Open last active Batch(Index="},
                      TRefusedStep{"r20-workshop.json", "*FB", 4, "- Open last active Batch(Index="},
                      TRefusedStep{"r20-workshop.json", "*FFO", 1, "- Close open file > OK"},
                      TRefusedStep{"r20-workshop.json", "*FPW", 1, "- Close open file > OK"},
                      TRefusedStep{"r20-workshop.json", "*FPW", 10, "- Close open file > OK"}),
    // Stable names: the family, the refused code and which of its requests.
    [](const ::testing::TestParamInfo<TRefusedStep>& info) {
      const std::string fixture = info.param.Fixture;
      std::string name = fixture.substr(0, fixture.find('-')) + "_";
      for (const char* c = info.param.Code; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
          name += *c;
      return name + "_" + std::to_string(info.param.Nth);
    });

// The insert keeps the gauge busy (and deaf) past the reply time-out and its answer comes late.
// With retries the late answer is not taken for a later request's: the insert is found and the
// transfer completes. Without, the transfer fails, and the clean-up finds the element the insert
// made and removes it.
TEST_F(GaugeSimTest, SlowInsertIsFoundOrUndone)
{
  for (const int retries : {2, 0}) {
    SCOPED_TRACE(retries);
    TSimFaults faults;
    faults.SlowCode = "*FTI";
    faults.SlowMs = 1000;
    Start("r300-plant.json", faults, retries);
    const std::string before = GaugeState();
    bool ok = false;
    const std::string log = NewBatch([] {}, ok);
    EXPECT_TRUE(log.ends_with("- Switch gauge into meas-mode> OK\r\n")) << log;
    if (retries > 0) {
      EXPECT_TRUE(ok) << log;
      // Read under the storage's lock: the gauge's thread serves it.
      std::uint16_t handle = 0;
      int index = 0;
      Stored([&](const TSimStorage& s) {
        index = s.Find("Fresh");
        if (index > 0)
          handle = s.Element(index).Handle;
      });
      ASSERT_GT(index, 0) << log;
      EXPECT_DOUBLE_EQ(FixtureFloat(handle, "ParHiLim"), 150);
      std::lock_guard lk(storage->Mutex());
      EXPECT_EQ(storage->ActiveBatch(), std::stoi(before.substr(7)));
      EXPECT_FALSE(storage->PCMode());
    } else {
      EXPECT_FALSE(ok) << log;
      EXPECT_NE(log.find("- Delete Tree Index"), std::string::npos) << log;
      EXPECT_EQ(GaugeState(), before) << log;
    }
    TearDown();
  }
}

// The gauge falls silent after the first batch: the download ends after one retry cycle (the
// command's attempts and one Prompt), names every batch not downloaded, shows one message, and writes
// nothing under the name of a batch that did not arrive whole.
TEST_F(GaugeSimTest, GaugeGoneSilentEndsTheDownloadAtOnce)
{
  const int retries = 2;
  Start("r300-plant.json", {}, retries);
  ASSERT_NE(ReadAll(), nullptr);
  const auto batches = Batches();
  ASSERT_GT(batches.size(), 2u);
  // The first batch opens its parameter file (for the quick information and for the parameters) and
  // its readings file; the second batch's first open gets no answer.
  server->Gauge().Refuse("*FFO", 4, TSimFaults::rfSilentFrom);
  TBatchDownload dl(tree, *gauge);
  dl.TargetFolder = dir.string();
  std::vector<std::string> shown;
  dl.ShowMessage = [&](const std::string& text) { shown.push_back(text); };
  const auto results = dl.DownloadNodes(batches, true);
  ASSERT_EQ(results.size(), batches.size());
  EXPECT_TRUE(results[0].Complete) << results[0].Problem;
  EXPECT_FALSE(results[1].Complete);
  EXPECT_TRUE(results[1].LinkLost);
  EXPECT_TRUE(results[1].FileName.empty());
  for (std::size_t i = 2; i < results.size(); ++i) {
    EXPECT_FALSE(results[i].Started) << results[i].GaugePath;
    EXPECT_EQ(results[i].Problem, "not downloaded: the gauge does not answer") << results[i].GaugePath;
  }
  EXPECT_EQ(server->Gauge().HeardWhileSilent(), static_cast<std::uint64_t>(retries + 1));
  ASSERT_EQ(shown.size(), 1u);
  for (std::size_t i = 1; i < results.size(); ++i)
    EXPECT_NE(shown[0].find("\n" + results[i].GaugePath), std::string::npos) << shown[0];
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().extension() == ".kv7")
      files.push_back(e.path().string());
  EXPECT_EQ(files, std::vector<std::string>{results[0].FileName});
}

}  // namespace
