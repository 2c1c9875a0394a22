// Batch download: the files written, their names and folders, and every way a batch can arrive
// incomplete.

#include "batch/batch_object.h"
#include "batch/no_value.h"
#include "gauge/download.h"
#include "storage_fixture.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Adds to the storage fixture a fresh target folder for each test, and helpers that read the whole
// gauge tree and then find a batch node by its gauge path.
class DownloadTest : public StorageFixture {
 protected:
  void SetUp() override
  {
    // The process id and the test's name keep concurrent runs and separate tests out of each
    // other's folders. Removing the folder first stops leftovers from an earlier run from taking a
    // name, which FreeNameIsFound would otherwise count.
    dir = fs::temp_directory_path() / ("kelvo-gauge-dl-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override
  {
    // The base fixture is torn down before the folder goes, so the files are removed only after
    // the base clean-up has run.
    StorageFixture::TearDown();
    fs::remove_all(dir);
  }
  // Finds the gauge, reads the whole tree and returns the download.
  std::unique_ptr<TBatchDownload> Start()
  {
    // An absent gauge only fails the expectation; the selection below still runs with the null
    // node.
    TGaugeTreeNode* g = Find();
    EXPECT_NE(g, nullptr);
    // Selecting the gauge reads its top level. Every directory not yet loaded is then selected, so
    // downloads see the whole tree, nested batches included.
    control->SelectionChanged(g);
    for (TGaugeTreeNode* n : tree.AllNodes())
      if (n->Data && n->Data->Kind == kKindDirectory && !n->Data->Loaded)
        control->SelectionChanged(n);
    auto dl = std::make_unique<TBatchDownload>(tree, *gauge);
    // Every file the download writes goes below this folder, which SetUp created and TearDown
    // removes.
    dl->TargetFolder = dir.string();
    return dl;
  }
  TGaugeTreeNode* Node(const std::string& path)
  {
    // Roots are skipped because a root is the gauge itself and has no gauge path. The first node
    // whose path matches wins; no match gives nullptr.
    for (TGaugeTreeNode* n : tree.AllNodes())
      if (n->Parent() && GaugePath(n) == path)
        return n;
    return nullptr;
  }
  fs::path dir;
};

TEST_F(DownloadTest, FileHoldsWhatTheGaugeStored)
{
  TFakeBatch b = TFakeStorage::MakeBatch(40);
  store.AddBatch(0, "B1", b);
  auto dl = Start();
  const auto results = dl->DownloadNodes({Node("B1")}, false);
  ASSERT_EQ(results.size(), 1u);
  const auto& r = results[0];
  ASSERT_TRUE(r.Complete) << r.Problem;
  EXPECT_EQ(r.FileName, (dir / "B1.kv7").string());
  EXPECT_EQ(r.Readings, 40u);
  TBatchObject f(r.FileName);
  EXPECT_EQ(f.BatchName(), "B1");
  EXPECT_EQ(f.User(), "Tester");
  EXPECT_EQ(f.GaugeTyp(), "R300");
  EXPECT_EQ(f.GaugeSerial(), "G-42");
  EXPECT_EQ(f.SensorTyp(), "F10");
  EXPECT_EQ(f.SoftwareMode(), "PF");
  EXPECT_DOUBLE_EQ(f.UpperLimit(), 120);
  EXPECT_DOUBLE_EQ(f.LowerLimit(), 80);
  EXPECT_DOUBLE_EQ(f.Offset(), 1.5);
  EXPECT_TRUE(IsNoValue(f.Rough()));  // the four-digit family goes on without it
  EXPECT_EQ(f.CalTypNum(), 2);
  EXPECT_EQ(f.CalTypTxt(), "Manual");
  EXPECT_EQ(f.CalData().Name(1), "Cal1");
  EXPECT_TRUE(f.CalData().Available(1));
  EXPECT_EQ(f.CalData().Point(1, 4).Value, 100.0f);
  EXPECT_TRUE(f.CalData().Point(1, 1).Set);
  EXPECT_FALSE(f.CalData().Point(1, 2).Set);
  ASSERT_EQ(f.Readings.size(), 40u);
  for (std::size_t i = 0; i < 40; ++i)
    EXPECT_DOUBLE_EQ(f.Readings[i].Value, 100.0 + static_cast<double>(i % 7)) << i;
  EXPECT_DOUBLE_EQ(f.CreateDate(), CivilToDays(2024, 3, 1, 10, 20, 30));
  EXPECT_EQ(statuses.back(), "Completed");
}

TEST_F(DownloadTest, FreeNameIsFound)
{
  store.AddBatch(0, "B1", TFakeStorage::MakeBatch(3));
  auto dl = Start();
  // B1.kv7 and B1(1).kv7 are both taken here, so the search for a free name must go on to the
  // counter 2.
  std::ofstream(dir / "B1.kv7") << "x";
  std::ofstream(dir / "B1(1).kv7") << "x";
  const auto r = dl->DownloadBatch(Node("B1"), false);
  EXPECT_EQ(r.FileName, (dir / "B1(2).kv7").string());
  EXPECT_TRUE(r.Complete);
}

TEST_F(DownloadTest, TickedBatchesKeepTheGaugeFolders)
{
  const int d1 = store.AddDir(0, "D1");
  store.AddBatch(d1, "In", TFakeStorage::MakeBatch(3));
  store.AddBatch(0, "Out", TFakeStorage::MakeBatch(3));
  TFakeBatch empty;
  empty.HasValues = false;
  store.AddBatch(0, "Empty", empty);
  auto dl = Start();
  for (TGaugeTreeNode* n : tree.AllNodes())
    n->Checked = n->Data && n->Data->Kind == kKindBatch;
  const auto results = dl->DownloadTicked();
  ASSERT_EQ(results.size(), 2u);  // the empty batch is skipped
  EXPECT_TRUE(fs::exists(dir / "D1" / "In.kv7"));
  EXPECT_TRUE(fs::exists(dir / "Out.kv7"));
  EXPECT_FALSE(fs::exists(dir / "Empty.kv7"));
  // Alone, the same batch goes into the folder itself.
  const auto alone = dl->DownloadBatch(Node("D1/In"), false);
  EXPECT_EQ(alone.FileName, (dir / "In.kv7").string());
}

TEST_F(DownloadTest, NamesNeverLeaveTheTargetFolder)
{
  // The names hold "..", path separators, a leading dot and a tab, and each of them must stay
  // inside the target folder.
  const int d = store.AddDir(0, "..");
  store.AddBatch(d, "../../evil", TFakeStorage::MakeBatch(3));
  store.AddBatch(0, ".hidden", TFakeStorage::MakeBatch(3));
  store.AddBatch(0, "a\tb", TFakeStorage::MakeBatch(3));
  auto dl = Start();
  for (TGaugeTreeNode* n : tree.AllNodes())
    n->Checked = n->Data && n->Data->Kind == kKindBatch;
  const auto results = dl->DownloadTicked();
  ASSERT_EQ(results.size(), 3u);
  for (const auto& r : results) {
    EXPECT_TRUE(r.Complete) << r.GaugePath << ": " << r.Problem;
    // Both sides are canonicalised so that "..", or a separator inside a name, cannot hide an
    // escape. An empty relative path, or one starting with "..", lies outside the folder.
    const auto rel = fs::relative(fs::weakly_canonical(r.FileName), fs::weakly_canonical(dir));
    EXPECT_FALSE(rel.empty() || *rel.begin() == "..") << r.FileName;
  }
  // Traced: the leading dot of "../../evil" and each "/" become "_", giving "_._.._evil". The dots
  // in the middle stay, and the directory ".." becomes "_.".
  EXPECT_TRUE(fs::exists(dir / "_." / "_._.._evil.kv7"));
  EXPECT_TRUE(fs::exists(dir / "_hidden.kv7"));
  EXPECT_TRUE(fs::exists(dir / "a_b.kv7"));
  TBatchObject f((dir / "_hidden.kv7").string());
  // Only the file name is changed: the batch name stored inside the file keeps its leading dot.
  EXPECT_EQ(f.BatchName(), ".hidden");
}

TEST_F(DownloadTest, MissingParameterIsNamedAndNothingWritten)
{
  TFakeBatch b = TFakeStorage::MakeBatch(6);
  // The high limit is removed from B1 alone, so B2 shows that the batch after a failed one is
  // still downloaded.
  b.Params.erase({"ParHiLim", 0});
  store.AddBatch(0, "B1", b);
  store.AddBatch(0, "B2", TFakeStorage::MakeBatch(6));
  auto dl = Start();
  for (TGaugeTreeNode* n : tree.AllNodes())
    n->Checked = n->Data && n->Data->Kind == kKindBatch;
  std::vector<std::string> shown;
  dl->ShowMessage = [&](const std::string& text) { shown.push_back(text); };
  const auto results = dl->DownloadTicked();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0].Complete);
  EXPECT_NE(results[0].Problem.find("ParHiLim"), std::string::npos);
  EXPECT_TRUE(results[1].Complete);
  // The last status line names each batch that did not arrive whole.
  EXPECT_EQ(statuses.back(), "Incomplete: B1");
  // Nothing but the header arrived: no file at all.
  EXPECT_TRUE(results[0].FileName.empty());
  EXPECT_FALSE(fs::exists(dir / "B1.kv7"));
  EXPECT_FALSE(fs::exists(dir / "B1 (incomplete).kv7"));
  EXPECT_EQ(shown, (std::vector<std::string>{"Data reading error!\n\nB1"}));
}

TEST_F(DownloadTest, ThreeDigitFamilyNeedsRoughness)
{
  // This bootloader text puts the gauge in the three-digit family, where the roughness parameter
  // is required rather than skipped.
  store.Bootloader = "Gauge R20";
  TFakeBatch b = TFakeStorage::MakeBatch(6, false);
  b.Params.erase({"ParRough", 0});
  store.AddBatch(0, "B1", b);
  store.AddBatch(0, "B2", TFakeStorage::MakeBatch(6, false));
  auto dl = Start();
  auto r = dl->DownloadBatch(Node("B1"), false);
  EXPECT_FALSE(r.Complete);
  EXPECT_NE(r.Problem.find("ParRough"), std::string::npos);
  r = dl->DownloadBatch(Node("B2"), false);
  ASSERT_TRUE(r.Complete) << r.Problem;
  TBatchObject f(r.FileName);
  EXPECT_DOUBLE_EQ(f.Rough(), 2);
  EXPECT_EQ(f.BlockSize(), 5);
  EXPECT_FALSE(f.CalData().Point(1, 3).Set);  // three points per calibration
}

TEST_F(DownloadTest, ReadErrorMidwayKeepsWhatArrived)
{
  store.AddBatch(0, "B1", TFakeStorage::MakeBatch(50));
  store.FailReadAfter = 60;
  auto dl = Start();
  std::vector<std::string> shown;
  dl->ShowMessage = [&](const std::string& text) { shown.push_back(text); };
  const auto r = dl->DownloadNodes({Node("B1")}, false).front();
  // The one message names where what arrived is kept.
  EXPECT_EQ(shown, (std::vector<std::string>{"Data reading error!\n\nB1 -> B1 (incomplete).kv7"}));
  EXPECT_FALSE(r.Complete);
  EXPECT_NE(r.Problem.find("read error after 20 readings"), std::string::npos) << r.Problem;
  // Never under the batch's own name.
  EXPECT_EQ(r.FileName, (dir / "B1 (incomplete).kv7").string());
  EXPECT_FALSE(fs::exists(dir / "B1.kv7"));
  TBatchObject f(r.FileName);
  EXPECT_EQ(f.Readings.size(), 20u);
}

// Cancel (Esc, the Cancel button) is looked at between reads and between batches: the batch being
// read is kept as incomplete, the rest is named as not downloaded, and no error message shows.
TEST_F(DownloadTest, CancelBetweenReadsEndsTheDownload)
{
  store.AddBatch(0, "B1", TFakeStorage::MakeBatch(90));
  store.AddBatch(0, "B2", TFakeStorage::MakeBatch(3));
  auto dl = Start();
  int shown = 0;
  dl->ShowMessage = [&](const std::string&) { ++shown; };
  // The number of "*FFR" requests is taken before the download. The hook, which runs while
  // messages are pumped, cancels the tree once two more reads have gone out, in the middle of B1.
  const auto reads = Count("*FFR");
  comm->ProcessMessagesHook = [&] {
    if (Count("*FFR") - reads >= 2)
      tree.Cancel();
  };
  const auto results = dl->DownloadNodes({Node("B1"), Node("B2")}, false);
  // The hook is cleared before the captured locals go out of scope, so no later message pumping
  // can call it.
  comm->ProcessMessagesHook = nullptr;
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0].Complete);
  EXPECT_NE(results[0].Problem.find("cancelled after"), std::string::npos) << results[0].Problem;
  EXPECT_EQ(results[0].FileName, (dir / "B1 (incomplete).kv7").string());
  EXPECT_LT(results[0].Readings, 90u);
  // B2 was never begun, so it gets no file and only a reason.
  EXPECT_FALSE(results[1].Started);
  EXPECT_EQ(results[1].Problem, "not downloaded: cancelled");
  EXPECT_FALSE(fs::exists(dir / "B1.kv7"));
  EXPECT_FALSE(fs::exists(dir / "B2.kv7"));
  EXPECT_EQ(shown, 0);
  // The cancelled B1 and the B2 that was never started both count as incomplete.
  EXPECT_EQ(statuses.back(), "Incomplete: B1, B2");
}

TEST_F(DownloadTest, ShortOrCutReadingsAreIncomplete)
{
  TFakeBatch fewer = TFakeStorage::MakeBatch(10);
  // The header claims one reading more than the ten that are stored.
  fewer.ReportedReadings = 11;
  store.AddBatch(0, "Fewer", fewer);
  TFakeBatch cut = TFakeStorage::MakeBatch(10);
  cut.Values.resize(29);  // the last reading cut to two bytes
  // 29 bytes are nine whole three-byte readings plus two bytes left over, while the header still
  // reports ten readings.
  cut.ReportedReadings = 10;
  store.AddBatch(0, "Cut", cut);
  auto dl = Start();
  auto r = dl->DownloadBatch(Node("Fewer"), false);
  EXPECT_FALSE(r.Complete);
  EXPECT_NE(r.Problem.find("10 of 11 readings"), std::string::npos) << r.Problem;
  r = dl->DownloadBatch(Node("Cut"), false);
  EXPECT_FALSE(r.Complete);
  EXPECT_EQ(r.Readings, 9u);  // the two bytes are not decoded with anything beyond the reply
}

TEST_F(DownloadTest, CalTyp255IsFactoryAndThirtyBytesReadOnce)
{
  TFakeBatch b = TFakeStorage::MakeBatch(10);
  // CalTyp 255 is stored raw; the file must show it as type 1, "Factory".
  b.Params[{"CalTyp", 0}] = {255};
  store.AddBatch(0, "B1", b);
  auto dl = Start();
  const auto reads = Count("*FFR");
  const auto r = dl->DownloadBatch(Node("B1"), false);
  ASSERT_TRUE(r.Complete) << r.Problem;
  EXPECT_EQ(Count("*FFR") - reads, 2u);  // 30 bytes, then an empty read
  TBatchObject f(r.FileName);
  EXPECT_EQ(f.CalTypNum(), 1);
  EXPECT_EQ(f.CalTypTxt(), "Factory");
}

}  // namespace
