// kelvo7-gauge-sim as the program it is: fixture errors, --dump, and a reading taken on SIGUSR1.

#include "sim_test_util.h"

#include "link/nvk_comm.h"
#include "link/transport/serial/com_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/shell_run.h"
#include "tests/wait_until.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SimProgram : public ::testing::Test {
 protected:
  void SetUp() override
  {
    dir = fs::temp_directory_path() / ("kelvo-sim-program-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  TRun Run(const std::string& args) { return RunShell(std::string(KELVO_GAUGE_SIM) + " " + args, dir); }

  std::string dir;
};

TEST_F(SimProgram, NamesAFixtureItCannotServe)
{
  const std::string bad = dir + "/bad.json";
  std::ofstream(bad) << R"({"model": "R300", "tree": [{"batch": "B", "readings": [1, "x"]}]})";
  const TRun r = Run("--fixture '" + bad + "'");
  EXPECT_EQ(r.Exit, 2);
  EXPECT_NE(r.Err.find(bad + ": tree[0].readings[1]"), std::string::npos) << r.Err;
  // A fixture decides the model.
  EXPECT_NE(Run("--fixture '" + bad + "' --model R10").Exit, 0);
}

TEST_F(SimProgram, PrintsWhatTheSampleGaugeHolds)
{
  const TRun r = Run(std::string("--dump --fixture ") + KELVO_SIM_FIXTURES + "/r20-workshop.json");
  ASSERT_EQ(r.Exit, 0) << r.Err;
  const auto j = nlohmann::json::parse(r.Out);
  EXPECT_EQ(j["Model"], "R20");
  EXPECT_EQ(j["gauge"]["serial"], "20-03318");
  std::size_t readings = 0;
  for (const auto& b : j["Batches"])
    readings += b["Readings"].size();
  EXPECT_EQ(readings, 250u + 180 + 10000 + 60 + 8);
  // Without a fixture: the small built-in gauge of the model.
  const auto small = nlohmann::json::parse(Run("--dump --model r10").Out);
  EXPECT_EQ(small["Model"], "R10");
  EXPECT_EQ(small["Batches"][1]["Path"], "Demo/Batch 1");
}

TEST_F(SimProgram, TakesAReadingOnSignal)
{
  const std::string link = dir + "/gauge";
  std::vector<std::string> args = {
      KELVO_GAUGE_SIM, "--baud", "0", "--link", link, "--fixture", std::string(KELVO_SIM_FIXTURES) + "/r300-fh.json"};
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  ASSERT_EQ(::posix_spawn(&pid, KELVO_GAUGE_SIM, nullptr, nullptr, argv.data(), environ), 0);
  WaitUntil([&] { return fs::exists(fs::symlink_status(link)); }, 5000);

  {
    TCOMManagerOptions options;
    options.DevRoot = "/nonexistent-kelvo-dev";
    options.PortMap = {{1, link}};
    TCOMManager manager(options);
    TNVKComm comm(&manager);
    comm.SetPort(portRS232);
    comm.SearchDevices();
    ASSERT_TRUE(comm.SelectDevice(0));
    ASSERT_TRUE(comm.Connect());
    const auto session = [&] {
      TBuffer reply;
      return comm.Transact(Msg("*FTS"), reply) && reply.Size() == 1 ? reply[1] : -1;
    };
    const int before = session();
    EXPECT_EQ(before, 1);
    ::kill(pid, SIGUSR1);
    int after = before;
    WaitUntil([&] { return (after = session()) != before; });
    EXPECT_EQ(after, before + 1);
    // The reading went into the active batch, "DirectMode".
    TBuffer reply;
    ASSERT_TRUE(comm.Transact(Msg("*FA", Cat({S("G"), {2}, W(1)})), reply));
    EXPECT_EQ(reply[1], 1);
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "the link goes with the program";
}

}  // namespace
