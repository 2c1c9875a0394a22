// End to end: kelvo7-cli link talks to kelvo7-gauge-sim, both as the programs they are.

#include "../transport/usb/fake_sysfs.h"
#include "sim/sim_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/shell_run.h"
#include "tests/wait_until.h"

// Passed to posix_spawn so the simulator inherits this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs a shell command line with XDG_CONFIG_HOME pointing at `config`; captures both streams.
TRun RunShell(const std::string& commandLine, const std::string& config, const std::string& dir)
{
  return ::RunShell("XDG_CONFIG_HOME='" + config + "' " + commandLine, dir);
}

// kelvo7-gauge-sim in a child process, serving on a link in the test's folder.
class TSimProcess {
 public:
  TSimProcess(const std::string& link, std::vector<std::string> extra) : FLink(link)
  {
    std::vector<std::string> args = {KELVO_GAUGE_SIM, "--link", link};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    // A failed spawn leaves FPid at -1, so Ready() is false and the test stops at its ASSERT
    // instead of waiting.
    if (::posix_spawn(&FPid, KELVO_GAUGE_SIM, nullptr, nullptr, argv.data(), environ) != 0)
      FPid = -1;
    // Only a started process is waited for, up to 2000 in WaitUntil's unit; Ready() checks the
    // link again afterwards.
    if (FPid > 0)
      WaitUntil([&] { return fs::exists(fs::symlink_status(link)); }, 2000);
  }
  ~TSimProcess() { Stop(); }
  bool Ready() const { return FPid > 0 && fs::exists(fs::symlink_status(FLink)); }
  // Returns the simulator's exit code, or -1 when it was not running or was ended by a signal.
  // Resetting FPid makes the destructor's second call do nothing.
  int Stop()
  {
    if (FPid <= 0)
      return -1;
    ::kill(FPid, SIGTERM);
    int status = 0;
    ::waitpid(FPid, &status, 0);
    FPid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string FLink;
  pid_t FPid = -1;
};

// The folder is named by process id alone, so the tests of one run share its path in turn.
// TearDown removes it after each test, and SetUp creates config/Kelvo 7 for settings files.
class CliLink : public ::testing::Test {
 protected:
  void SetUp() override
  {
    Dir = (fs::temp_directory_path() / ("kelvo-cli-link-" + std::to_string(::getpid()))).string();
    fs::create_directories(Dir + "/config/Kelvo 7");
    Config = Dir + "/config";
    Link = Dir + "/gauge";
  }
  void TearDown() override { fs::remove_all(Dir); }

  TRun Cli(const std::string& args) { return RunShell(std::string("'") + KELVO_CLI + "' link " + args, Config, Dir); }

  std::string Dir, Config, Link;
};

TEST_F(CliLink, SendVersionToTheSimulatedGauge)
{
  TSimProcess sim(Link, {"--model", "R100"});
  ASSERT_TRUE(sim.Ready());
  const TRun r = Cli("send --device '" + Link + "' V");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  const std::string text = SimVersionText(TSimModel::R100);
  std::string hex;
  // Expected stdout is each byte of the version text as two upper-case hex digits with single
  // spaces between, then the text; "V1" would give "56 31\nV1\n". The four-byte buffer fits a
  // space, two digits and the terminator.
  for (unsigned char c : text) {
    char b[4];
    std::snprintf(b, sizeof b, "%s%02X", hex.empty() ? "" : " ", c);
    hex += b;
  }
  EXPECT_EQ(r.Out, hex + "\n" + text + "\n");
  EXPECT_EQ(r.Err, "");

  // Prompt: an empty reply, two empty lines.
  const TRun p = Cli("send --device '" + Link + "' ' '");
  EXPECT_EQ(p.Exit, 0);
  EXPECT_EQ(p.Out, "\n\n");

  // The sim removes its link when it is ended.
  EXPECT_EQ(sim.Stop(), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(Link)));
}

TEST_F(CliLink, PortsFromTheSettingsFile)
{
  TSimProcess sim(Link, {});
  ASSERT_TRUE(sim.Ready());
  // The settings file uses CRLF line ends; COM7 must still map to the link, and the lower-case
  // com7 below must find it.
  std::ofstream(Config + "/Kelvo 7/Kelvo7.ini") << "[Ports]\r\nCOM7=" << Link << "\r\n";
  const TRun ports = Cli("ports");
  EXPECT_EQ(ports.Exit, 0);
  EXPECT_EQ(ports.Out, "COM7\t" + Link + "\n");
  const TRun r = Cli("send --port com7 V");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  // The simulator was started without --model, and its version text is expected to be the R300's.
  EXPECT_NE(r.Out.find(SimVersionText(TSimModel::R300)), std::string::npos);

  const TRun missing = Cli("send --port COM8 V");
  EXPECT_EQ(missing.Exit, 3);
  EXPECT_NE(missing.Err.find("COM8"), std::string::npos);
}

TEST_F(CliLink, LinkErrorsGoToStandardError)
{
  {
    TSimProcess sim(Link, {"--silent"});
    ASSERT_TRUE(sim.Ready());
    const auto start = std::chrono::steady_clock::now();
    const TRun r = Cli("send --device '" + Link + "' --retry 1 --timeout 200 V");
    // One retry with a 200 time-out must end well inside five seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(r.Exit, 3);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "Reception time-out !!!  (Error -16)\n");
  }
  {
    TSimProcess sim(Link, {"--nak", "44"});
    ASSERT_TRUE(sim.Ready());
    const TRun r = Cli("send --device '" + Link + "' V");
    EXPECT_EQ(r.Exit, 3);
    // A NAK code from the gauge is shown with its message and the same code.
    EXPECT_EQ(r.Err, "Range error !!!  (Error 44)\n");
  }
  // The simulator is already gone here: a second command argument is a usage error (exit 1) found
  // before any link is opened.
  const TRun usage = Cli("send --device '" + Link + "' V 0G");
  EXPECT_EQ(usage.Exit, 1);
}

// What link send prints for the version reply of a model: hex bytes, then the text.
std::string VersionOutput(TSimModel model)
{
  const std::string text = SimVersionText(model);
  std::string hex;
  for (unsigned char c : text) {
    char b[4];
    std::snprintf(b, sizeof b, "%s%02X", hex.empty() ? "" : " ", c);
    hex += b;
  }
  return hex + "\n" + text + "\n";
}

TEST_F(CliLink, UsbListsConvertersAndSendsThroughOne)
{
  TSimProcess sim(Link, {"--model", "R100"});
  ASSERT_TRUE(sim.Ready());
  TFakeSysfs tree;
  tree.AddUsbSerialBus();
  const std::string hub = tree.AddHub("", "1-1");
  tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-1.2", 1).OnHub(hub).WithSerial("OTHER1"));
  // NodeTo makes this converter's device node the simulator's link, so sends through serial
  // DG000042 reach the simulator. The env prefix below points the CLI at the fake sysfs and /dev
  // trees.
  tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-3", 0).WithProduct("Dicora Gauge").WithSerial("DG000042").NodeTo(Link));
  tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-4", 2).WithVendor("067b").WithSerial("PL1"));
  const std::string env = "KELVO7_SYSFS_ROOT='" + tree.Sys() + "' KELVO7_DEV_ROOT='" + tree.Dev() + "' ";

  const TRun list = RunShell(env + "'" + KELVO_CLI + "' link usb", Config, Dir);
  EXPECT_EQ(list.Exit, 0) << list.Err;
  // Of the three converters, the one with vendor 067b is not listed, and the list is not in the
  // order the converters were added.
  EXPECT_EQ(list.Out, "Dicora Gauge / DG000042\nFT232R USB UART / OTHER1\n");
  EXPECT_EQ(list.Err, "");

  const TRun send = RunShell(env + "'" + KELVO_CLI + "' link send --usb DG000042 V", Config, Dir);
  EXPECT_EQ(send.Exit, 0) << send.Err;
  EXPECT_EQ(send.Out, VersionOutput(TSimModel::R100));

  const TRun unknown = RunShell(env + "'" + KELVO_CLI + "' link send --usb NOPE V", Config, Dir);
  EXPECT_EQ(unknown.Exit, 3);
  EXPECT_EQ(unknown.Out, "");
  // An unknown serial is a link error (exit 3) that names the serial.
  EXPECT_NE(unknown.Err.find("NOPE"), std::string::npos);
}

// The gauge commands search the other port kinds when asked.
TEST_F(CliLink, GaugeSearchOverUsbAndInfrared)
{
  {
    TSimProcess sim(Link, {"--model", "R100"});
    ASSERT_TRUE(sim.Ready());
    TFakeSysfs tree;
    tree.AddUsbSerialBus();
    tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-3", 0).WithProduct("Dicora Gauge").WithSerial("DG000042").NodeTo(Link));
    const std::string env = "KELVO7_SYSFS_ROOT='" + tree.Sys() + "' KELVO7_DEV_ROOT='" + tree.Dev() + "' ";
    const TRun r = RunShell(env + "'" + KELVO_CLI + "' gauge search --usb", Config, Dir);
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Out.find("\tR100\tUSB\t"), std::string::npos) << r.Out;
  }
  {
    const std::string socket = Dir + "/irda.sock";
    // In infrared mode the simulator serves on a socket, which KELVO7_IRDA_SOCKET points the CLI
    // at, under the given device name.
    TSimProcess sim(socket, {"--irda", socket, "--model", "R30", "--irda-name", "Dicora R30 4711"});
    ASSERT_TRUE(sim.Ready());
    const TRun r = RunShell("KELVO7_IRDA_SOCKET='" + socket + "' '" + KELVO_CLI + "' gauge search --irda", Config, Dir);
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Out.find("\tR30\tIrDA\t"), std::string::npos) << r.Out;
  }
  const TRun both = RunShell("'" + std::string(KELVO_CLI) + "' gauge search --usb --irda", Config, Dir);
  // Asking for both port kinds in one search is a usage error.
  EXPECT_EQ(both.Exit, 1);
}

TEST_F(CliLink, UsbWithoutUsbSerialSupport)
{
  // A fresh fake tree without AddUsbSerialBus has no usb-serial bus, so listing must fail with
  // error -3 and print nothing on stdout.
  TFakeSysfs tree;  // no usb-serial bus
  const TRun r = RunShell("KELVO7_SYSFS_ROOT='" + tree.Sys() + "' '" + KELVO_CLI + "' link usb", Config, Dir);
  EXPECT_EQ(r.Exit, 3);
  EXPECT_EQ(r.Out, "");
  EXPECT_NE(r.Err.find("(Error -3)"), std::string::npos) << r.Err;
}

TEST_F(CliLink, InfraredListsTheGaugeAndSendsToIt)
{
  const std::string socket = Dir + "/irda.sock";
  TSimProcess sim(socket, {"--irda", socket, "--model", "R30", "--irda-name", "Dicora R30 4711"});
  ASSERT_TRUE(sim.Ready());
  const std::string env = "KELVO7_IRDA_SOCKET='" + socket + "' ";

  const TRun list = RunShell(env + "'" + KELVO_CLI + "' link irda", Config, Dir);
  EXPECT_EQ(list.Exit, 0) << list.Err;
  EXPECT_EQ(list.Out, "Dicora R30 4711\n");

  const TRun send = RunShell(env + "'" + KELVO_CLI + "' link send --irda 'Dicora R30 4711' V", Config, Dir);
  EXPECT_EQ(send.Exit, 0) << send.Err;
  EXPECT_EQ(send.Out, VersionOutput(TSimModel::R30));

  const TRun unknown = RunShell(env + "'" + KELVO_CLI + "' link send --irda Elsewhere V", Config, Dir);
  EXPECT_EQ(unknown.Exit, 3);
  EXPECT_NE(unknown.Err.find("Elsewhere"), std::string::npos);
}

TEST_F(CliLink, InfraredWithoutAdapter)
{
  // env -u removes KELVO7_IRDA_SOCKET for the CLI only, so it finds no infrared adapter and
  // reports error -4.
  const TRun r = RunShell("env -u KELVO7_IRDA_SOCKET '" + std::string(KELVO_CLI) + "' link irda", Config, Dir);
  EXPECT_EQ(r.Exit, 3);
  EXPECT_EQ(r.Out, "");
  EXPECT_NE(r.Err.find("(Error -4)"), std::string::npos) << r.Err;
}

}  // namespace
