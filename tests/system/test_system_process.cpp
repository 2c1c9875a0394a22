// Finding, ending and restarting the programs that disturb a gauge's port, over /proc; and the
// countdown of the reconnect window.

#include "link/system/system_process.h"
#include "link/system/wait_screen.h"
#include "tests/wait_until.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FakeProc : public ::testing::Test {
 protected:
  FakeProc()
  {
    Root = fs::temp_directory_path() / ("kelvo-proc-" + std::to_string(::getpid()));
    fs::create_directories(Root);
  }
  ~FakeProc() override { fs::remove_all(Root); }
  void AddProcess(int pid, const std::string& comm, const std::string& cmdline = {})
  {
    fs::create_directories(Root / std::to_string(pid));
    std::ofstream(Root / std::to_string(pid) / "comm") << comm << "\n";
    std::ofstream(Root / std::to_string(pid) / "cmdline") << cmdline << '\0' << "--flag" << '\0';
    std::ofstream(Root / std::to_string(pid) / "stat") << pid << " (" << comm << ") S 1";
  }
  fs::path Root;
};

TEST(DisturbingPrograms, TableKeepsTheInfraredRowOnly)
{
  const auto& t = DisturbingPrograms();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Executable, "mcvsescn.exe");
  EXPECT_EQ(t[0].Description, "McAfee VirusScan E-mail Scan Module");
}

// The serial and USB services run on most desktops; infrared must not take them for its trouble.
TEST_F(FakeProc, ModemManagerAndBrlttyDoNotDisturbInfrared)
{
  AddProcess(812, "ModemManager", "/usr/sbin/ModemManager");
  AddProcess(813, "brltty", "/usr/bin/brltty");
  TWinProcesses p(DisturbingPrograms(), Root.string());
  EXPECT_FALSE(p.IsDisturbingProgramRunning());
}

TEST_F(FakeProc, FindsProgramsByNameIgnoringCaseAndBeyondTheKernelsCut)
{
  AddProcess(1, "systemd", "/sbin/init");
  TWinProcesses p({{"modemmanager", "M"}}, Root.string());
  EXPECT_FALSE(p.IsDisturbingProgramRunning());
  AddProcess(812, "ModemManager", "/usr/sbin/ModemManager");
  EXPECT_TRUE(p.IsDisturbingProgramRunning());

  TWinProcesses longName({{"averyveryverylongname", "L"}}, Root.string());
  AddProcess(900, "averyveryverylo", "/opt/x/averyveryverylongname");
  EXPECT_TRUE(longName.IsDisturbingProgramRunning());
}

TEST_F(FakeProc, NothingRunningTellsAboutTheInfraredConnection)
{
  AddProcess(1, "systemd");
  TWinProcesses p({{"brltty", "B"}}, Root.string());
  std::vector<std::string> told;
  p.InformHook = [&](const std::string& text) { told.push_back(text); };
  EXPECT_FALSE(p.AskAndEnd());
  EXPECT_EQ(told, (std::vector<std::string>{TWinProcesses::kNoneFoundText}));
}

TEST_F(FakeProc, WithoutHooksOfItsOwnTheProgramsDialogsAreUsed)
{
  AddProcess(5, "brltty");
  std::vector<std::string> asked, told;
  SetProcessDialogs({[&](const std::string& text) {
                       asked.push_back(text);
                       return false;
                     },
                     [&](const std::string& text) { told.push_back(text); },
                     {}});
  TWinProcesses running({{"brltty", "B"}}, Root.string());
  EXPECT_FALSE(running.AskAndEnd());
  EXPECT_EQ(asked.size(), 1u);
  TWinProcesses absent({{"absent", "A"}}, Root.string());
  EXPECT_FALSE(absent.AskAndEnd());
  EXPECT_EQ(told, (std::vector<std::string>{TWinProcesses::kNoneFoundText}));
  SetProcessDialogs({});
  // Without any dialogs every question is answered No.
  EXPECT_FALSE(running.AskAndEnd());
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(FakeProc, AProcessThatCannotBeEndedIsOfferedARetry)
{
  // A process number no system hands out: the signal cannot reach it.
  AddProcess(2147483646, "brltty", "/usr/bin/brltty");
  TWinProcesses p({{"brltty", "Braille"}}, Root.string());
  std::vector<std::string> asked;
  p.AskHook = [&](const std::string& text) {
    asked.push_back(text);
    return asked.size() == 1;  // Yes to ending it, No to retrying
  };
  EXPECT_FALSE(p.AskAndEnd());
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], p.EndQuestion({"brltty", "Braille"}));
  EXPECT_EQ(asked[0].rfind("Kelvo 7 detected a process, which problems` on the infrared interface\r\n", 0), 0u);
  EXPECT_EQ(asked[1], "Can`t terminate the following process:\r\n\r\nBraille  (brltty)\r\n\r\nRetry ?");
  EXPECT_TRUE(p.RestartList().empty());
}

// A real child under a name of its own, so no other program of that name is touched.
class RealChild : public ::testing::Test {
 protected:
  void SetUp() override
  {
    Dir = fs::temp_directory_path() / ("kelvo-child-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    Name = "kvblk" + std::to_string(::getpid() % 100000);
    Program = Dir / Name;
    fs::copy_file("/bin/sleep", Program);
    Child = ::fork();
    if (Child == 0) {
      ::execl(Program.c_str(), Name.c_str(), "30", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Until the child runs the copy.
    WaitUntil([&] {
      std::ifstream comm("/proc/" + std::to_string(Child) + "/comm");
      std::string c;
      return std::getline(comm, c) && c == Name;
    });
  }
  void TearDown() override
  {
    ::kill(Child, SIGKILL);
    ::waitpid(Child, nullptr, 0);
    fs::remove_all(Dir);
  }
  fs::path Dir, Program;
  std::string Name;
  pid_t Child = -1;
};

TEST_F(RealChild, AnsweredYesEndsTheProcessAndStartsItAgainAtTheEnd)
{
  std::vector<std::string> started;
  {
    TWinProcesses p({{Name, "Blocker"}});
    p.AskHook = [](const std::string&) { return true; };
    p.StartHook = [&](const std::string& path) {
      started.push_back(path);
      return true;
    };
    ASSERT_TRUE(p.IsDisturbingProgramRunning());
    EXPECT_TRUE(p.AskAndEnd());
    EXPECT_EQ(p.RestartList(), (std::vector<std::string>{Program.string()}));
    EXPECT_TRUE(started.empty());
  }
  EXPECT_EQ(started, (std::vector<std::string>{Program.string()}));
  int status = 0;
  EXPECT_EQ(::waitpid(Child, &status, 0), Child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST_F(RealChild, AnsweredNoLeavesTheProcessRunning)
{
  TWinProcesses p({{Name, "Blocker"}});
  p.AskHook = [](const std::string&) { return false; };
  EXPECT_FALSE(p.AskAndEnd());
  EXPECT_EQ(::waitpid(Child, nullptr, WNOHANG), 0);
  EXPECT_TRUE(p.RestartList().empty());
}

TEST(WaitScreen, OkAfterThirtyTicksAndCancelOnTheButton)
{
  TWaitScr w;
  std::vector<TWaitScr::TModalResult> closed;
  w.OnClose = [&](TWaitScr::TModalResult r) { closed.push_back(r); };
  w.Tick();  // not shown: no timer
  EXPECT_EQ(w.Position(), 0);
  w.Show();
  EXPECT_TRUE(w.TimerEnabled());
  for (int i = 0; i < 29; ++i)
    w.Tick();
  EXPECT_EQ(w.Position(), 29);
  EXPECT_FALSE(w.Closed());
  w.Tick();
  EXPECT_EQ(w.ModalResult(), TWaitScr::mrOk);
  EXPECT_FALSE(w.TimerEnabled());
  w.Tick();
  EXPECT_EQ(w.Position(), 30);

  w.Show();
  EXPECT_EQ(w.Position(), 0);
  w.Tick();
  w.Cancel();
  EXPECT_EQ(w.ModalResult(), TWaitScr::mrCancel);
  EXPECT_FALSE(w.TimerEnabled());
  EXPECT_EQ(closed, (std::vector<TWaitScr::TModalResult>{TWaitScr::mrOk, TWaitScr::mrCancel}));
}

}  // namespace
