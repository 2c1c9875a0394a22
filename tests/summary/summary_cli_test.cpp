// kelvo7-cli summary on the job folder: exit codes, the table, JSON and the files it writes.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/shell_run.h"
#include "tests/summary/summary_fixture.h"

namespace {

using namespace summarytest;

class SummaryCliTest : public ::testing::Test {
 protected:
  TJobFolder Folder;

  // The program with the settings of a fresh installation.
  TRun Cli(const std::string& args)
  {
    const std::string config = (Folder.Root() / "config").string();
    return RunShell("XDG_CONFIG_HOME='" + config + "' " KELVO_CLI " summary " + args, Folder.Root().string());
  }
  std::string Path(const std::string& name) { return "'" + (Folder.Job / name).string() + "'"; }
  static std::string Read(const fs::path& p)
  {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(SummaryCliTest, ExitCodesFollowTheWorstBatch)
{
  const struct {
    std::string Args;
    int Exit;
  } cases[] = {
      {Path("a_pass.kv7") + " " + Path("sub/g.kv7"), 0},
      {Path("a_pass.kv7") + " " + Path("c_open.kv7"), 0},  // a batch not judged does not fail the job
      {Path("a_pass.kv7") + " " + Path("b_fail.kv7"), 4},
      {Path("b_fail.kv7") + " " + Path("e_cut.kv7"), 2},  // an unreadable file outweighs a failure
      {"'" + Folder.Job.string() + "'", 2},
      {"'" + (Folder.Root() / "nothing-here").string() + "'", 2},
      {Path("a_pass.kv7") + " --standard pspc --ndft 130", 4},
      {Path("a_pass.kv7") + " --level 9", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cli(c.Args).Exit, c.Exit) << c.Args;
}

TEST_F(SummaryCliTest, TableHasARowPerFileAndTheTotals)
{
  const TRun r = Cli("--title 'Job 7' '" + Folder.Job.string() + "'");
  EXPECT_EQ(r.Exit, 2) << r.Err;
  EXPECT_EQ(r.Out.rfind("Job 7\n\nFile ", 0), 0u) << r.Out;
  for (const char* expected :
       {"Girder 1", "110.0 um", "PASS", "FAIL: IsoMean, IsoBelowLow", "NOT JUDGED (No standard chosen)",
        "UNREADABLE (not a batch file)", "UNREADABLE (damaged or cut short)", "UNREADABLE (empty file)",
        "6 batches: 1 pass, 1 fail, 1 not judged, 3 unreadable", "Readings: 8 (1 deleted)",
        "Over all 7 block means: mean 93.57 um", "median 100 um", "Job: FAIL"})
    EXPECT_NE(r.Out.find(expected), std::string::npos) << expected << "\n" << r.Out;
  EXPECT_EQ(r.Out.find("notes.txt"), std::string::npos);
}

TEST_F(SummaryCliTest, OutputsAreReplacedOnlyWithForce)
{
  const fs::path csv = Folder.Root() / "job.csv";
  WriteBytes(csv, "old");
  TRun r = Cli(Path("a_pass.kv7") + " --csv '" + csv.string() + "'");
  EXPECT_EQ(r.Exit, 2);
  EXPECT_NE(r.Err.find("already exists"), std::string::npos) << r.Err;
  EXPECT_EQ(Read(csv), "old");
  r = Cli(Path("a_pass.kv7") + " --csv '" + csv.string() + "' --force");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(Read(csv).rfind("File,Batch,", 0), 0u);
  EXPECT_NE(Read(csv).find(",Girder 1,"), std::string::npos);

  const fs::path pdf = Folder.Root() / "job.pdf";
  r = Cli(Path("a_pass.kv7") + " --pdf '" + pdf.string() + "' --json");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(Read(pdf).rfind("%PDF", 0), 0u);
  EXPECT_NE(r.Out.find("\"verdict\": \"pass\""), std::string::npos) << r.Out;
}

}  // namespace
