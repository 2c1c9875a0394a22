// The new-batch wizard's logic: modes, points, the compatible-batch search and the transfer for both
// families, including a tree insert whose answer is lost.

#include "batch/batch_object.h"
#include "gauge/new_batch.h"
#include "storage_fixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Tests the new-batch wizard against the fake storage of StorageFixture, which starts with a
// DirectMode batch, an "Old" batch and active index 2. StartFourDigit selects the gauge, creates a
// new batch node, names it in both the request and the node, then opens a wizard on that request.
// Each test drives the wizard, through selections, typed points and limits, then Transfer. It
// checks the step log the wizard writes and what the fake storage holds afterwards, including an
// insert whose answer is lost and one that inserts nothing. Other tests cover three-digit gauges,
// mode and target locking, and the compatible-file search that a worker runs.
class NewBatchTest : public StorageFixture {
 protected:
  void SetUp() override
  {
    store.AddBatch(0, "DirectMode", TFakeStorage::MakeBatch(0), 2);
    store.AddBatch(0, "Old", TFakeStorage::MakeBatch(3));
    // Transfer is expected to reopen this index after its insert, logged as "Index=2", and to
    // leave it at 2.
    store.ActiveIndex = 2;
  }
  // A new batch named `name` after the last top-level element of an R300.
  std::unique_ptr<TNewBatchWizard> StartFourDigit(const std::string& name)
  {
    TGaugeTreeNode* g = Find();
    control->SelectionChanged(g);
    created = control->NewElement(kKindBatch);
    EXPECT_NE(created, nullptr);
    // The wizard reads the name from the request; the node text only keeps the shown tree in step.
    control->Request().Name = name;
    created->Text = name;
    auto w = std::make_unique<TNewBatchWizard>(*gauge, tree, control->Request());
    // The second argument is the folder the wizard scans for compatible batch files, as the last
    // test shows.
    EXPECT_TRUE(w->Open("Me", fs::temp_directory_path().string()));
    return w;
  }
  TGaugeTreeNode* created = nullptr;
};

TEST_F(NewBatchTest, FourDigitTransferCreatesTheBatch)
{
  auto w = StartFourDigit("Fresh");
  EXPECT_TRUE(w->FourDigit());
  EXPECT_EQ(w->Targets(), (std::vector<std::string>{"fe", "nfe"}));
  w->SelectTarget(1);
  w->UpperLimit = "150";
  w->LowerLimit = "50";
  w->Offset = "2";
  ASSERT_TRUE(w->Transfer()) << w->Log();
  const std::string& log = w->Log();
  // rfind at position 0 checks that the log begins with these two steps.
  EXPECT_EQ(log.rfind("- Switch gauge into PC mode > OK\r\n- Get next free Handle number > OK (Handle = ", 0), 0u)
      << log;
  EXPECT_NE(log.find("- Batch Tree Insert > OK\r\n- Open last active Batch(Index=2)  > OK\r\n"), std::string::npos)
      << log;
  EXPECT_NE(log.find("- Write \"CalPnt4\" > OK\r\n- Write \"ParHiLim\" > OK\r\n"), std::string::npos);
  // Every transfer, failed or not, is expected to end by leaving PC mode, which the store's PCMode
  // flag confirms.
  EXPECT_TRUE(log.ends_with("- Switch gauge into meas-mode> OK\r\n")) << log;
  std::lock_guard lk(store.Lock);
  EXPECT_FALSE(store.PCMode);
  const int idx = control->Request().TreeIndex;
  ASSERT_TRUE(store.Elements.count(idx));
  EXPECT_EQ(store.Elements[idx].Name, "Fresh");
  EXPECT_EQ(store.ActiveIndex, 2);
  const auto& params = store.Batches[store.Elements[idx].Handle].Params;
  // Target index 1 ("nfe") is stored as ParTarget 2, and its calibration flag and limit go to slot
  // 3.
  EXPECT_EQ(params.at({"ParTarget", 0}), std::vector<std::uint8_t>{2});
  EXPECT_EQ(params.at({"CalAvail", 3}), std::vector<std::uint8_t>{1});  // target 2 is slot 3
  EXPECT_EQ(params.at({"ParHiLim", 3}), TFakeStorage::Float(150));
}

TEST_F(NewBatchTest, LostInsertAnswerIsFoundByTheIndexScan)
{
  auto w = StartFourDigit("Late");
  {
    std::lock_guard lk(store.Lock);
    // The store carries out the insert but sends no answer, so the wizard has to find the new
    // index by scanning for the free tree index.
    store.SilentInsert = true;
  }
  ASSERT_TRUE(w->Transfer()) << w->Log();
  EXPECT_NE(w->Log().find("- Get Free Tree Index > OK (FreeTreeIndexAfter = "), std::string::npos);
  EXPECT_NE(w->Log().find("- Open last active Batch(Index="), std::string::npos);
  EXPECT_GT(control->Request().TreeIndex, 0);
}

TEST_F(NewBatchTest, InsertThatDidNothingIsCleanedUp)
{
  auto w = StartFourDigit("Never");
  {
    std::lock_guard lk(store.Lock);
    // Nothing is inserted, so the cleanup deletes only the batch and parameter file, never a tree
    // index, then refreshes the FAT.
    store.InsertFails = true;
  }
  EXPECT_FALSE(w->Transfer());
  const std::string& log = w->Log();
  EXPECT_NE(log.find("##### Error #####################\r\n- Delete Batch/Param-File\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("- Delete Tree Index"), std::string::npos);
  EXPECT_NE(log.find("- Refresh FAT\r\n"), std::string::npos);
  EXPECT_TRUE(log.ends_with("- Switch gauge into meas-mode> OK\r\n"));
  std::lock_guard lk(store.Lock);
  EXPECT_FALSE(store.PCMode);
}

TEST_F(NewBatchTest, ThreeDigitRewritesTheEmptyBatch)
{
  store.Bootloader = "Gauge R20";
  TFakeBatch empty = TFakeStorage::MakeBatch(0, false);
  empty.HasValues = false;
  const int idx = store.AddBatch(0, "Slot 3", empty);
  TGaugeTreeNode* g = Find();
  control->SelectionChanged(g);
  TGaugeTreeNode* slot = Child(g, "Slot 3");
  ASSERT_NE(slot, nullptr);
  control->SelectionChanged(slot);
  TWizardResult result = TWizardResult::Cancel;
  std::string log;
  // NewElement calls this hook, so the wizard opens, fills and transfers inside that call.
  control->ShowNewBatchWizard = [&](TNewElementRequest& r) {
    TNewBatchWizard w(*gauge, tree, r);
    if (!w.Open("", "/nonexistent"))
      return TWizardResult::Abort;
    EXPECT_EQ(w.Modes().size(), 7u);  // the sensor name holds an "F": SSPC and ISO too
    w.SelectMode(1);
    w.TypeInPoint(1, "40");
    w.LeavePoint(1);
    w.UpperLimit = "10";
    w.Rough = "3";
    w.BlockSize = 4;
    const bool ok = w.Transfer();
    log = w.Log();
    return result = ok ? TWizardResult::OK : TWizardResult::Abort;
  };
  control->NewElement(kKindBatch);
  ASSERT_EQ(result, TWizardResult::OK) << log;
  // Rewriting an existing empty batch logs no handle, insert or reopen step, only the switch into
  // PC mode and back.
  EXPECT_EQ(log, "- Switch gauge into PC mode > OK\r\n- Switch gauge into meas-mode> OK\r\n");
  std::lock_guard lk(store.Lock);
  const auto& params = store.Batches[store.Elements[idx].Handle].Params;
  EXPECT_EQ(params.at({"ParBlkSize", 0}), std::vector<std::uint8_t>{4});
  EXPECT_EQ(params.at({"ParRough", 0}), TFakeStorage::Float(3));
  EXPECT_EQ(params.at({"CalAvail", 1}), std::vector<std::uint8_t>{255});  // no point ticked
  EXPECT_EQ(store.ActiveIndex, 2);
}

TEST_F(NewBatchTest, ModesOfTheThreeDigitFamily)
{
  store.Bootloader = "Gauge R30";
  TGaugeTreeNode* g = Find();
  TNewElementRequest r;
  r.Gauge = *g->Data;
  TNewBatchWizard w(*gauge, tree, r);
  ASSERT_TRUE(w.Open("", "/nonexistent"));
  ASSERT_TRUE(w.SelectTarget(1));
  // SelectTarget(1) before this shows that the lock resets a target already chosen.
  ASSERT_TRUE(w.SelectMode(5));  // SSPC: the first target, locked
  EXPECT_TRUE(w.TargetLocked());
  EXPECT_EQ(w.Target(), 0);
  // A locked target refuses any change.
  EXPECT_FALSE(w.SelectTarget(1));
  w.SelectMode(1);  // Manual unlocks
  EXPECT_TRUE(w.SelectTarget(1));
  w.SelectMode(3);  // Australian
  // The Australian mode's smallest block size, 3, rises by the offset of 2 to 5, while the chosen
  // BlockSize of 7 stays as it is.
  EXPECT_EQ(w.BlockSizes().front(), 3);
  w.BlockSize = 7;
  w.SetOffsetText("2");
  EXPECT_EQ(w.BlockSizes().front(), 5);
  EXPECT_EQ(w.BlockSize, 7);
  // Typing into point 2 clears its raw value and flag in the shown slot only.
  w.SelectMode(1);
  w.TypeInPoint(2, "12");
  EXPECT_EQ(w.Calibration().Point(w.ShownSlot(), 2).Raw, -1);
  EXPECT_FALSE(w.Points()[2].CheckEnabled);
  EXPECT_FALSE(w.SelectMode(9));  // outside the list: a beep, nothing changed
  EXPECT_EQ(w.Mode(), 1);
  EXPECT_EQ(beeps, 1);  // the mode outside the list
}

TEST_F(NewBatchTest, CompatibleBatchFilesAreFoundOnAWorkerAndHandedOver)
{
  // The process id keeps concurrent runs out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("kelvo-nb-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    TBatchObject same((dir / "same.kv7").string());
    same.SetSensorTyp("F10");
    same.SetSensorSerial("S-1");
    TBatchObject other((dir / "other.kv7").string());
    other.SetSensorTyp("F10");
    other.SetSensorSerial("S-2");
  }
  TGaugeTreeNode* g = Find();
  TNewElementRequest r;
  r.Gauge = *g->Data;
  TNewBatchWizard w(*gauge, tree, r);
  ASSERT_TRUE(w.Open("", dir.string()));
  // Results from the worker are handed over only while messages are pumped, so this waits until
  // the list fills or the 5000 limit runs out.
  PumpUntil(
      *comm, [&] { return !w.Compatible().empty(); }, 5000);
  // other.kv7 differs only in its sensor serial, and only same.kv7 is listed, after the leading
  // "-----" entry.
  EXPECT_EQ(w.Compatible(), (std::vector<std::string>{"-----", "same.kv7"}));
  fs::remove_all(dir);
}

}  // namespace
