// The job summary against figures worked by hand for a small folder of every kind of file.
#include <atomic>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "summary/job_summary.h"
#include "summary/summary_csv.h"
#include "summary/summary_files.h"
#include "summary/summary_text.h"
#include "tests/summary/summary_fixture.h"

namespace {

using namespace summarytest;

std::vector<std::string> Names(const std::vector<std::string>& files)
{
  std::vector<std::string> names;
  for (const std::string& f : files)
    names.push_back(fs::path(f).filename().string());
  return names;
}

const TSummaryRow& RowOf(const TJobSummary& s, const std::string& name)
{
  for (const TSummaryRow& r : s.Rows)
    if (fs::path(r.File).filename() == name)
      return r;
  static const TSummaryRow none;
  ADD_FAILURE() << name << " has no row";
  return none;
}

class SummaryTest : public ::testing::Test {
 protected:
  TJobFolder Folder;
  TSummaryJudging Judging;  // the settings name no criteria

  TJobSummary Summary(bool recursive = false, int threads = 0)
  {
    return BuildJobSummary(CollectBatchFiles({Folder.Job.string()}, recursive), Judging, nullptr, {}, threads);
  }
};

TEST_F(SummaryTest, AFolderGivesItsBatchFilesInNameOrderAndSubfoldersOnlyWhenAsked)
{
  EXPECT_EQ(Names(CollectBatchFiles({Folder.Job.string()}, false)),
            (std::vector<std::string>{"a_pass.kv7", "b_fail.kv7", "c_open.kv7", "d_foreign.kv7", "e_cut.kv7",
                                      "f_empty.kv7"}));
  EXPECT_EQ(Names(CollectBatchFiles({Folder.Job.string()}, true)).back(), "g.kv7");
  // Files named by hand are taken whatever their name, and once.
  const std::string notes = (Folder.Job / "notes.txt").string(), a = (Folder.Job / "a_pass.kv7").string();
  EXPECT_EQ(Names(CollectBatchFiles({notes, a, Folder.Job.string()}, false)).size(), 7u);
  EXPECT_TRUE(HasBatchExtension("X.KV7"));
  EXPECT_FALSE(HasBatchExtension(".kv7x"));
}

TEST_F(SummaryTest, EachBatchHasItsFiguresAndVerdict)
{
  const TJobSummary s = Summary();
  ASSERT_EQ(s.Rows.size(), 6u);

  const TSummaryRow& a = RowOf(s, "a_pass.kv7");
  EXPECT_EQ(a.BatchName, "Girder 1");
  EXPECT_EQ(a.User, "Ann");
  EXPECT_EQ(a.GaugeTyp, "R300");
  EXPECT_EQ(a.CreateDate, 45000.5);
  EXPECT_EQ(a.ChangeDate, 45001.25);
  EXPECT_EQ(a.ActiveReadings, 3);
  EXPECT_EQ(a.DeletedReadings, 0);
  EXPECT_EQ(a.Blocks, 3);
  EXPECT_DOUBLE_EQ(a.Mean, 110);
  EXPECT_DOUBLE_EQ(a.StdDev, 10);  // sqrt((100 + 0 + 100) / 2)
  EXPECT_EQ(a.Minimum, 100);
  EXPECT_EQ(a.Maximum, 120);
  EXPECT_EQ(a.LowerLimit, 90);
  EXPECT_EQ(a.UpperLimit, 130);
  EXPECT_DOUBLE_EQ(a.Cp, 40.0 / 60);               // (130 - 90) / (6 x 10)
  EXPECT_DOUBLE_EQ(a.Cpk, 20.0 / 30);              // min(130 - 110, 110 - 90) / (3 x 10)
  EXPECT_EQ(a.Verdict(), TSummaryVerdict::Pass);
  EXPECT_TRUE(a.BrokenCriteria().empty());

  const TSummaryRow& b = RowOf(s, "b_fail.kv7");
  EXPECT_EQ(b.ActiveReadings, 3);
  EXPECT_EQ(b.DeletedReadings, 1);
  EXPECT_DOUBLE_EQ(b.Mean, 90);
  EXPECT_DOUBLE_EQ(b.StdDev, std::sqrt(300.0));  // (400 + 100 + 100) / 2
  EXPECT_EQ(b.Minimum, 70);
  EXPECT_TRUE(IsNoValue(b.Cp));
  EXPECT_EQ(b.Verdict(), TSummaryVerdict::Fail);
  // The mean 90 is below NDFT, and 70 below 80 % of it; the band from 80 to 100 is empty.
  EXPECT_EQ(b.BrokenCriteria(), (std::vector<TCriterionId>{TCriterionId::IsoMean, TCriterionId::IsoBelowLow}));
  EXPECT_EQ(BrokenCriteriaKeys(b, ";"), "IsoMean;IsoBelowLow");

  const TSummaryRow& c = RowOf(s, "c_open.kv7");
  EXPECT_EQ(c.Blocks, 1);
  EXPECT_DOUBLE_EQ(c.Mean, 55);
  EXPECT_EQ(c.StdDev, 0);  // one block mean has no spread
  EXPECT_EQ(c.Verdict(), TSummaryVerdict::NotJudged);
}

TEST_F(SummaryTest, UnreadableFilesAreRowsWithTheirReason)
{
  const TJobSummary s = Summary();
  const struct {
    const char* File;
    TSummaryProblem Problem;
    const char* Text;
  } cases[] = {
      {"d_foreign.kv7", TSummaryProblem::NotABatch, "not a batch file"},
      {"e_cut.kv7", TSummaryProblem::Damaged, "damaged or cut short"},
      {"f_empty.kv7", TSummaryProblem::Empty, "empty file"},
  };
  for (const auto& c : cases) {
    const TSummaryRow& r = RowOf(s, c.File);
    EXPECT_EQ(r.Problem, c.Problem) << c.File;
    EXPECT_EQ(r.Verdict(), TSummaryVerdict::Unreadable) << c.File;
    EXPECT_EQ(SummaryProblemText(r), c.Text) << c.File;
  }
  const TSummaryRow missing = ReadSummaryRow((Folder.Job / "gone.kv7").string(), Judging);
  EXPECT_EQ(missing.Problem, TSummaryProblem::Missing);
  EXPECT_FALSE(fs::exists(Folder.Job / "gone.kv7"));  // looking never creates a batch
}

TEST_F(SummaryTest, TotalsAndPooledStatisticsOverAllBlockMeans)
{
  const TJobSummary s = Summary();
  const TSummaryTotals& t = s.Totals;
  EXPECT_EQ(t.Batches, 6);
  EXPECT_EQ(t.Passing, 1);
  EXPECT_EQ(t.Failing, 1);
  EXPECT_EQ(t.NotJudged, 1);
  EXPECT_EQ(t.Unreadable, 3);
  EXPECT_EQ(t.ActiveReadings, 8);
  EXPECT_EQ(t.DeletedReadings, 1);
  EXPECT_EQ(t.Overall, TSummaryVerdict::Fail);

  // Block means 100 110 120 | 70 100 100 | 55: seven values.
  const TBatchStatistics& p = t.Pooled;
  EXPECT_EQ(p.StatCount, 7);
  EXPECT_DOUBLE_EQ(p.Mean, 655.0 / 7);
  // Sum of squares 64425, sum 655: sqrt((64425 - 655^2 / 7) / 6).
  EXPECT_NEAR(p.StdDev, std::sqrt((64425 - 655.0 * 655 / 7) / 6), 1e-12);
  EXPECT_EQ(p.Median, 100);
  EXPECT_EQ(p.Minimum, 55);
  EXPECT_EQ(p.Maximum, 120);
  // The batches' limits differ (one has 90-130, two have none): no common limits, no Cp.
  EXPECT_TRUE(IsNoValue(t.UpperLimit));
  EXPECT_TRUE(IsNoValue(p.Cp));
  EXPECT_EQ(RowOf(s, "b_fail.kv7").BlockMeans, (std::vector<double>{70, 100, 100}));

  const TJobSummary deep = Summary(true);
  EXPECT_EQ(deep.Totals.Batches, 7);
  EXPECT_EQ(deep.Totals.Passing, 2);
  EXPECT_EQ(deep.Totals.Pooled.StatCount, 10);
}

TEST_F(SummaryTest, JobVerdict)
{
  const std::string a = (Folder.Job / "a_pass.kv7").string(), b = (Folder.Job / "b_fail.kv7").string(),
                    c = (Folder.Job / "c_open.kv7").string(), g = (Folder.Job / "sub" / "g.kv7").string(),
                    e = (Folder.Job / "e_cut.kv7").string();
  const struct {
    std::vector<std::string> Files;
    TSummaryVerdict Overall;
  } cases[] = {
      {{a, g}, TSummaryVerdict::Pass},
      {{a, b}, TSummaryVerdict::Fail},
      {{a, c}, TSummaryVerdict::NotJudged},
      {{a, e}, TSummaryVerdict::NotJudged},
      {{b, e}, TSummaryVerdict::Fail},
  };
  for (const auto& k : cases)
    EXPECT_EQ(BuildJobSummary(k.Files, Judging).Totals.Overall, k.Overall) << Names(k.Files)[1];
}

TEST_F(SummaryTest, CriteriaOfTheBatchOrOfTheWholeSummary)
{
  // Each batch's own criteria, saved with it and read back.
  TJobSummary s = Summary();
  EXPECT_TRUE(RowOf(s, "a_pass.kv7").OwnCriteria);
  EXPECT_EQ(RowOf(s, "a_pass.kv7").Acceptance.Criteria, Iso(100));
  EXPECT_FALSE(RowOf(s, "c_open.kv7").OwnCriteria);

  // The settings' criteria judge the batch without its own.
  Judging.Defaults = Iso(50);
  s = Summary();
  EXPECT_EQ(RowOf(s, "c_open.kv7").Verdict(), TSummaryVerdict::Pass);
  EXPECT_EQ(RowOf(s, "b_fail.kv7").Verdict(), TSummaryVerdict::Fail);

  // Criteria for the whole summary: PSPC with NDFT 100 for every batch.
  Judging.Override.Standard = TAcceptanceStandard::Pspc;
  Judging.Override.Ndft = 100;
  s = Summary();
  EXPECT_EQ(RowOf(s, "a_pass.kv7").Verdict(), TSummaryVerdict::Pass);
  EXPECT_EQ(RowOf(s, "b_fail.kv7").BrokenCriteria(),
            (std::vector<TCriterionId>{TCriterionId::PspcShareAtNdft, TCriterionId::PspcBelowLow}));
  EXPECT_EQ(RowOf(s, "c_open.kv7").Verdict(), TSummaryVerdict::Fail);
}

TEST_F(SummaryTest, ThreadsChangeNothingButTheTime)
{
  const std::vector<std::string> files = CollectBatchFiles({Folder.Job.string()}, true);
  TSummaryProgress progress;
  std::vector<int> seen(files.size(), 0);
  const TJobSummary many = BuildJobSummary(files, Judging, &progress,
                                           [&](std::size_t i, const TSummaryRow& row) {
                                             EXPECT_EQ(row.File, files[i]);
                                             ++seen[i];
                                           },
                                           4);
  const TJobSummary one = BuildJobSummary(files, Judging, nullptr, {}, 1);
  EXPECT_EQ(seen, std::vector<int>(files.size(), 1));
  EXPECT_EQ(progress.Done.load(), files.size());
  EXPECT_EQ(progress.Total.load(), files.size());
  ASSERT_EQ(many.Rows.size(), one.Rows.size());
  for (std::size_t i = 0; i < one.Rows.size(); ++i) {
    EXPECT_EQ(many.Rows[i].File, one.Rows[i].File);
    EXPECT_EQ(many.Rows[i].Verdict(), one.Rows[i].Verdict());
  }
  EXPECT_EQ(many.Totals.Pooled.Mean, one.Totals.Pooled.Mean);
  EXPECT_EQ(many.Totals.Pooled.StdDev, one.Totals.Pooled.StdDev);
}

TEST_F(SummaryTest, ACancelStopsBeforeTheNextFile)
{
  const std::vector<std::string> files = CollectBatchFiles({Folder.Job.string()}, true);
  TSummaryProgress progress;
  // Cancelled while the third row is made: no file is started after it.
  const TJobSummary s = BuildJobSummary(files, Judging, &progress,
                                        [&](std::size_t, const TSummaryRow&) {
                                          if (progress.Done.load() == 2)
                                            progress.Cancel = true;
                                        },
                                        1);
  EXPECT_TRUE(s.Cancelled);
  ASSERT_EQ(s.Rows.size(), 3u);
  EXPECT_EQ(fs::path(s.Rows[2].File).filename(), "c_open.kv7");
  EXPECT_EQ(s.Totals.Batches, 3);
}

TEST_F(SummaryTest, CsvHasOneRowPerBatch)
{
  const TJobSummary s = Summary();
  std::ostringstream out;
  WriteSummaryCsv(s, out);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    ASSERT_EQ(line.back(), '\r');
    lines.push_back(line.substr(0, line.size() - 1));
  }
  ASSERT_EQ(lines.size(), 7u);
  auto fields = [](const std::string& line) { return std::count(line.begin(), line.end(), ',') + 1; };
  for (const std::string& line : lines)
    EXPECT_EQ(fields(line), fields(lines[0])) << line;
  EXPECT_EQ(lines[2], (Folder.Job / "b_fail.kv7").string() +
                          ",Girder 2,Ann,2023-03-15 12:00:00,2023-03-16 06:00:00,R300,,,,3,1,1,3,90,17.320508075688775,70,"
                          "100,,,,,um,iso19840,100,,,,,fail,IsoMean;IsoBelowLow,");
  EXPECT_EQ(lines[5].substr(lines[5].find(",,")),
            std::string(28, ',') + "unreadable,,damaged or cut short");
}

}  // namespace
