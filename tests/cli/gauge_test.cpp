// kelvo7-cli gauge against kelvo7-gauge-sim, both as the programs they are: the downloaded files,
// read back with show --json, hold the fixture's batches.

#include "batch/reading.h"
#include "sim/sim_fixture.h"
#include "tests/shell_run.h"
#include "tests/wait_until.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Declared here for posix_spawn, so each simulated gauge inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Each test gets a temporary folder holding the simulator's link and a config folder. The CLI runs
// there with that folder as XDG_CONFIG_HOME, so settings files written under config/Kelvo 7 are
// the ones it reads.
class CliGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // The process id and test name keep folders of concurrent runs and of different tests apart;
    // anything left by an earlier run with the same name is removed next.
    dir = fs::temp_directory_path() / ("kelvo-cli-gauge-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "config");
    link = (dir / "gauge").string();
  }
  void TearDown() override
  {
    // Both simulators are ended with SIGTERM and reaped; a pid of -1 marks one never started.
    for (pid_t pid : {sim, sim2})
      if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
      }
    fs::remove_all(dir);
  }
  // Starts the simulated gauge with a sample fixture and waits for its link.
  void Serve(const std::string& fixture, std::vector<std::string> extra = {}) { Serve(fixture, link, sim, extra); }
  // Spawns the simulator on the path `at` and waits for its link; symlink_status tests the link
  // itself, not what it points to. The pid goes into the caller's variable so TearDown can end it.
  void Serve(const std::string& fixture, const std::string& at, pid_t& pid, std::vector<std::string> extra = {})
  {
    std::vector<std::string> args = {
        KELVO_GAUGE_SIM, "--fixture", std::string(KELVO_SIM_FIXTURES) + "/" + fixture, "--link", at, "--baud", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn takes KELVO_GAUGE_SIM as a path, with no PATH search.
    ASSERT_EQ(::posix_spawn(&pid, KELVO_GAUGE_SIM, nullptr, nullptr, argv.data(), environ), 0);
    WaitUntil([&] { return fs::exists(fs::symlink_status(at)); }, 5000);
    ASSERT_TRUE(fs::exists(fs::symlink_status(at)));
  }
  TRun Cli(const std::string& args)
  {
    // Paths are single-quoted for the shell, so names with spaces such as Kelvo 7 stay one
    // argument.
    return RunShell("XDG_CONFIG_HOME='" + (dir / "config").string() + "' '" KELVO_CLI "' " + args, dir.string());
  }

  fs::path dir;
  std::string link;
  pid_t sim = -1, sim2 = -1;
};

TEST_F(CliGaugeTest, DownloadReadsBackEqualToTheFixture)
{
  Serve("r20-workshop.json");
  const TRun search = Cli("gauge search --device '" + link + "'");
  ASSERT_EQ(search.Exit, 0) << search.Err;
  EXPECT_NE(search.Out.find("Dicora R20\t20-03318\tR20\tRS232\tCOM1"), std::string::npos) << search.Out;

  const TRun dl = Cli("gauge download --device '" + link + "' --keep-tree --to '" + (dir / "out-files").string() + "'");
  ASSERT_EQ(dl.Exit, 0) << dl.Out << dl.Err;

  // The expected contents come from reading the same fixture file the simulator was started with.
  const auto storage = LoadSimFixture(std::string(KELVO_SIM_FIXTURES) + "/r20-workshop.json");
  int compared = 0;
  // A std::function lets the lambda call itself for each directory (Typ 1). Every other element
  // with non-empty type-2 file data must have a matching .kv7 file under the same folder path.
  std::function<void(int, const std::string&)> walk = [&](int directory, const std::string& folder) {
    for (int index : storage->Children(directory)) {
      const auto& e = storage->Element(index);
      if (e.Typ == 1) {
        walk(index, folder + "/" + e.Name);
        continue;
      }
      const auto* values = storage->File(2, e.Handle);
      if (!values || values->Data.empty())
        continue;
      const std::string file = folder + "/" + e.Name + ".kv7";
      ASSERT_TRUE(fs::exists(file)) << file;
      const TRun show = Cli("show --json '" + file + "'");
      ASSERT_EQ(show.Exit, 0) << show.Err;
      const auto j = nlohmann::json::parse(show.Out);
      // The fixture data holds three bytes per reading, so its count is the size divided by three.
      // Each triple, decoded with DecodeGaugeReading, must give the value and status shown.
      ASSERT_EQ(j["Readings"].size(), values->Data.size() / 3) << file;
      for (std::size_t i = 0; i < j["Readings"].size(); ++i) {
        const TReading want = DecodeGaugeReading(values->Data[3 * i], values->Data[3 * i + 1], values->Data[3 * i + 2]);
        ASSERT_DOUBLE_EQ(j["Readings"][i]["value"].get<double>(), want.Value) << file << " " << i;
        ASSERT_EQ(j["Readings"][i]["status"].get<int>(), want.Status) << file << " " << i;
      }
      EXPECT_EQ(j["GaugeSerial"], "20-03318");
      EXPECT_EQ(j["Statistics"]["StatCount"].get<std::size_t>() > 0, true);
      ++compared;
    }
  };
  walk(0, (dir / "out-files").string());
  // More than three compared files shows the walk really reached batches and did not pass with
  // nothing checked.
  EXPECT_GT(compared, 3);
}

TEST_F(CliGaugeTest, IncompleteBatchesAreNamedWithANonZeroExit)
{
  // No read of the readings is ever answered: no batch can arrive whole.
  Serve("r20-workshop.json", {"--slow-command", "*FFR", "--slow-ms", "50", "--slow-no-answer"});
  // No retries and a short time-out keep the failing reads quick.
  const TRun dl =
      Cli("gauge download --retry 0 --timeout 400 --device '" + link + "' --to '" + (dir / "f").string() + "'");
  EXPECT_EQ(dl.Exit, 4) << dl.Out << dl.Err;
  std::size_t named = 0;
  // Each search restarts one past the last hit, so every occurrence is counted once. Every batch
  // marked INCOMPLETE on stdout must also be named on stderr.
  for (auto at = dl.Err.find("incomplete: "); at != std::string::npos; at = dl.Err.find("incomplete: ", at + 1))
    ++named;
  std::size_t batches = 0;
  for (auto at = dl.Out.find("INCOMPLETE"); at != std::string::npos; at = dl.Out.find("INCOMPLETE", at + 1))
    ++batches;
  EXPECT_GT(batches, 3u) << dl.Out;
  EXPECT_EQ(named, batches) << dl.Err;
  EXPECT_NE(dl.Err.find("read error after 0 readings"), std::string::npos) << dl.Err;
}

TEST_F(CliGaugeTest, EditingTheTreeOfAnR300)
{
  Serve("r300-plant.json");
  const std::string dev = "--device '" + link + "' ";
  // The edits run in order on one simulator, so the tree printed at the end shows all of them
  // together.
  TRun r = Cli("gauge mkdir " + dev + "'Plant A/Line 3'");
  ASSERT_EQ(r.Exit, 0) << r.Out << r.Err;
  r = Cli("gauge rename " + dev + "'Quick test' 'Quick 2'");
  ASSERT_EQ(r.Exit, 0) << r.Out << r.Err;
  r = Cli("gauge new-batch " + dev + "'Plant A/Line 3/Beam 1' --mode Manual --upper 150 --lower 90 --user Lab");
  ASSERT_EQ(r.Exit, 0) << r.Out << r.Err;
  EXPECT_NE(r.Out.find("- Batch Tree Insert > OK"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("- Switch gauge into meas-mode> OK"), std::string::npos) << r.Out;
  r = Cli("gauge delete " + dev + "'Brücke 12'");
  ASSERT_EQ(r.Exit, 0) << r.Out << r.Err;
  EXPECT_NE(r.Out.find("deleted Brücke 12"), std::string::npos) << r.Out;
  r = Cli("gauge tree " + dev);
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_NE(r.Out.find("    Line 3/\n      Beam 1  (empty)"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("  Quick 2  readings 3"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.find("Brücke"), std::string::npos) << r.Out;
  // A path the gauge does not have is a usage error.
  r = Cli("gauge rename " + dev + "'No such' 'X'");
  // Exit 1 is the usage error; device errors elsewhere in these tests give 3.
  EXPECT_EQ(r.Exit, 1);
}

// Input that cannot be written as meant is refused (exit 1) before the gauge is asked anything.
TEST_F(CliGaugeTest, NewBatchRefusesWhatItCannotWrite)
{
  Serve("r20-workshop.json");
  // Each case reuses this device and batch path, adding only the bad options.
  const std::string dev = "--device '" + link + "' 'Booth 1/Slot 3' ";
  const struct {
    const char* Options;
    const char* Says;
  } cases[] = {
      {"--upper abc", "--upper: not a value: abc"},
      {"--lower 'ten'", "--lower: not a value: ten"},
      {"--mode Manual --point 1=x", "--point 1: not a value: x"},
      {"--point 7=10", "--point takes N=VALUE with N from 1 to 4"},
      {"--mode SSPC --target 2", "the mode SSPC takes only target 1"},
      {"--mode Factory --offset 2", "the mode Factory on this gauge takes no offset"},
      {"--mode Manual --point 3=20", "takes no calibration point 3"},
      {"--mode Swedish --block-size 2", "the mode Swedish takes a block size from 5 to 100"},
  };
  for (const auto& c : cases) {
    const TRun r = Cli("gauge new-batch " + dev + c.Options);
    EXPECT_EQ(r.Exit, 1) << c.Options << "\n" << r.Out << r.Err;
    EXPECT_NE(r.Err.find(c.Says), std::string::npos) << c.Options << "\n" << r.Err;
    // No "PC mode" line on stdout means the gauge was not contacted before the refusal.
    EXPECT_EQ(r.Out.find("PC mode"), std::string::npos) << c.Options << "\n" << r.Out;
  }
  // A value is read before any gauge is looked for.
  const TRun early = Cli("gauge new-batch --device /nonexistent/gauge 'Booth 1/Slot 3' --upper abc");
  // A missing device exits 3 elsewhere, so exit 1 here shows the bad value was found first.
  EXPECT_EQ(early.Exit, 1) << early.Err;
}

TEST_F(CliGaugeTest, NewBatchTakesCalibrationPointsAndTheSettingsUser)
{
  Serve("r300-fh.json");
  fs::create_directories(dir / "config" / "Kelvo 7");
  // With no --user option the user comes from the [Setup] section of the settings file.
  std::ofstream(dir / "config" / "Kelvo 7" / "Kelvo7.ini") << "[Setup]\nUser=F. Sand\n";
  const TRun r = Cli("gauge new-batch --device '" + link +
                     "' 'Hulls/Hull 9 of the week' --mode 'Zero + 2 Points' --point 1=50 --point 2='0.2 mm'");
  ASSERT_EQ(r.Exit, 0) << r.Out << r.Err;
  EXPECT_NE(r.Out.find("- Write \"CalPnt2\" > OK"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("user F. Sand\n"), std::string::npos) << r.Out;
  // "Hull 9 of the week" is cut to its first 15 characters, "Hull 9 of the w", and the cut is
  // reported.
  EXPECT_NE(r.Out.find("named \"Hull 9 of the w\" (the gauge keeps 15 characters)"), std::string::npos) << r.Out;
}

TEST_F(CliGaugeTest, DownloadMakesItsFolderAndTakesDirectMode)
{
  Serve("r300-plant.json");
  const std::string dev = "--device '" + link + "' ";
  // A folder that cannot be made: nothing is read.
  fs::create_directories(dir / "locked");
  std::ofstream(dir / "locked" / "file") << "x";
  // The target lies under a regular file, so the folder cannot be made: exit 2 and no [1/1]
  // progress line, meaning no batch was read.
  TRun r = Cli("gauge download " + dev + "--to '" + (dir / "locked" / "file" / "sub").string() + "' 'Quick test'");
  EXPECT_EQ(r.Exit, 2) << r.Out << r.Err;
  EXPECT_EQ(r.Out.find("[1/1]"), std::string::npos) << r.Out;
  // A missing one is made, and DirectMode comes when it is named.
  const fs::path to = dir / "new" / "folder";
  // Neither the folder nor its parent exists yet; DirectMode is named as a batch to download along
  // with Quick test.
  r = Cli("gauge download " + dev + "--to '" + to.string() + "' DirectMode 'Quick test'");
  ASSERT_EQ(r.Exit, 0) << r.Out << r.Err;
  EXPECT_TRUE(fs::exists(to / "DirectMode.kv7")) << r.Out << r.Err;
  EXPECT_TRUE(fs::exists(to / "Quick test.kv7")) << r.Out;
}

TEST_F(CliGaugeTest, TwoGaugesWantOneNamed)
{
  const std::string second = (dir / "gauge2").string();
  Serve("r300-plant.json");
  Serve("r20-workshop.json", second, sim2);
  fs::create_directories(dir / "config" / "Kelvo 7");
  // Both links are listed as ports in the settings file, so a command without a port option sees
  // two gauges.
  std::ofstream(dir / "config" / "Kelvo 7" / "Kelvo7.ini") << "[Ports]\nCOM1=" << link << "\nCOM2=" << second << "\n";
  TRun r = Cli("gauge tree");
  EXPECT_EQ(r.Exit, 1) << r.Out << r.Err;
  EXPECT_NE(r.Err.find("Dicora R300\t300-10472"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("Dicora R20\t20-03318"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("--port COMn, --device PATH, --usb SERIAL or --irda NAME"), std::string::npos) << r.Err;
  // Booth belongs to the r20 fixture's tree (see the COM2 case below), so its absence shows no
  // tree was printed.
  EXPECT_EQ(r.Out.find("Booth"), std::string::npos) << r.Out;
  // search lists them all; a named port picks one.
  r = Cli("gauge search");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_NE(r.Out.find("Dicora R20"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("Dicora R300"), std::string::npos) << r.Out;
  r = Cli("gauge tree --port COM2");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_NE(r.Out.find("Booth 1/"), std::string::npos) << r.Out;
}

TEST_F(CliGaugeTest, DirectoryNamesAreCheckedAndCutNamesSaid)
{
  Serve("r300-plant.json");
  const std::string dev = "--device '" + link + "' ";
  TRun r = Cli("gauge mkdir " + dev + "'Plant A/Line 1'");
  EXPECT_EQ(r.Exit, 1) << r.Out << r.Err;
  // Creating a directory that already exists is a usage error with a named reason.
  EXPECT_NE(r.Err.find("already exists"), std::string::npos) << r.Err;
  r = Cli("gauge mkdir " + dev + "'Plant A/'");
  EXPECT_EQ(r.Exit, 1) << r.Out << r.Err;
  // A trailing slash leaves an empty last name; the refusal must not be a bare error code 0.
  EXPECT_EQ(r.Err.find("(Error 0)"), std::string::npos) << r.Err;
  r = Cli("gauge mkdir " + dev + "'A very long directory'");
  ASSERT_EQ(r.Exit, 0) << r.Out << r.Err;
  EXPECT_NE(r.Out.find("created A very long directory as \"A very long dir\" (the gauge keeps 15 characters)"),
            std::string::npos)
      << r.Out;
  r = Cli("gauge tree " + dev);
  EXPECT_EQ(r.Out.find("Line 1/\n      Girder 01"), r.Out.rfind("Line 1/\n      Girder 01")) << r.Out;
}

// What a user reads can be acted on.
TEST_F(CliGaugeTest, MessagesNameTheProblem)
{
  TRun r = Cli("gauge tree --device /nonexistent/ttyX");
  EXPECT_EQ(r.Exit, 3);
  EXPECT_NE(r.Err.find("no such device: /nonexistent/ttyX"), std::string::npos) << r.Err;
  // With nothing answering on /dev/null, search must say no gauge was found and point at the --usb
  // option and at link ports.
  r = Cli("gauge search --timeout 100 --device /dev/null");
  EXPECT_EQ(r.Exit, 3);
  EXPECT_NE(r.Err.find("No gauge found !"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("--usb"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("link ports"), std::string::npos) << r.Err;
  // Link errors in the program's language, as UTF-8.
  r = Cli("link send --timeout 100 --retry 0 --device /dev/null V");
  EXPECT_EQ(r.Exit, 3);
  // The expected text carries the link error code in parentheses after the message.
  EXPECT_NE(r.Err.find("The interface could not be opened !!!  (Error -14)"), std::string::npos) << r.Err;
}

TEST_F(CliGaugeTest, DeletingSaysWhatBecameOfEachElement)
{
  Serve("r20-workshop.json");
  const TRun r = Cli("gauge delete --device '" + link + "' Incoming");
  EXPECT_EQ(r.Exit, 0) << r.Out << r.Err;
  // Each batch inside Incoming and the directory itself must be reported as emptied, followed by
  // detail in parentheses.
  for (const char* path : {"Incoming/Lot 2291", "Incoming/Lot 2292", "Incoming/Lot 2293", "Incoming"})
    EXPECT_NE(r.Out.find(std::string("emptied ") + path + " ("), std::string::npos) << path << "\n" << r.Out;
  EXPECT_EQ(r.Out.find("not deleted"), std::string::npos) << r.Out;
}

}  // namespace
