#include "link/system/system_process.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// How often, and how many times, the end of a process is checked.
constexpr int kCheckIntervalMs = 500;
constexpr int kChecks = 20;

bool EqualNoCase(const std::string& a, const std::string& b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string ReadFirstLine(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string BaseName(const std::string& path)
{
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Starts path in a session of its own, so it outlives this program; the child in between is reaped.
bool StartDetached(const std::string& path)
{
  const pid_t child = ::fork();
  if (child < 0)
    return false;
  if (child == 0) {
    ::setsid();
    if (::fork() == 0) {
      ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return ::access(path.c_str(), X_OK) == 0;
}

std::mutex gDialogsLock;
TProcessDialogs gDialogs;

TProcessDialogs Dialogs()
{
  std::lock_guard lk(gDialogsLock);
  return gDialogs;
}

}  // namespace

void SetProcessDialogs(TProcessDialogs dialogs)
{
  std::lock_guard lk(gDialogsLock);
  gDialogs = std::move(dialogs);
}

bool TWinProcesses::Ask(const std::string& text) const
{
  if (AskHook)
    return AskHook(text);
  const auto dialogs = Dialogs();
  return dialogs.Ask && dialogs.Ask(text);
}

void TWinProcesses::Inform(const std::string& text) const
{
  if (InformHook) {
    InformHook(text);
    return;
  }
  if (const auto dialogs = Dialogs(); dialogs.Inform)
    dialogs.Inform(text);
}

void TWinProcesses::ProcessMessages() const
{
  if (ProcessMessagesHook) {
    ProcessMessagesHook();
    return;
  }
  if (const auto dialogs = Dialogs(); dialogs.ProcessMessages)
    dialogs.ProcessMessages();
}

const char* const TWinProcesses::kNoneFoundText =
    "There`s a problem with the infrared connection.\r\n\r\nIf the gauge is showing in the taskbar (...in range), "
    "please\r\ncheck if your are running a firewall and/or virusscanner,\r\nand be sure that they are configured "
    "correctly.";

const std::vector<TDisturbingProgram>& DisturbingPrograms()
{
  // ModemManager and brltty disturb serial and USB converters, not infrared, and the udev rule keeps
  // them away from the gauge's converter: ending a system service for infrared would be wrong.
  static const std::vector<TDisturbingProgram> table = {
      {"mcvsescn.exe", "McAfee VirusScan E-mail Scan Module"},
  };
  return table;
}

TWinProcesses::TWinProcesses(std::vector<TDisturbingProgram> table, std::string procRoot)
    : FTable(std::move(table)), FProcRoot(std::move(procRoot))
{
}

TWinProcesses::~TWinProcesses()
{
  for (const auto& path : FRestart) {
    const bool started = StartHook ? StartHook(path) : StartDetached(path);
    if (!started)
      Inform("Can`t restart the following process: " + path);
  }
}

std::vector<TWinProcesses::TProcess> TWinProcesses::Snapshot()
{
  std::vector<TProcess> processes;
  DIR* dir = ::opendir(FProcRoot.c_str());
  if (!dir)
    return processes;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const std::string base = FProcRoot + "/" + name;
    TProcess p;
    p.Pid = std::stoi(name);
    p.Name = ReadFirstLine(base + "/comm");
    // The kernel cuts the name to 15 characters; the command line has it whole.
    std::ifstream cmdline(base + "/cmdline");
    std::string argv0;
    std::getline(cmdline, argv0, '\0');
    if (!argv0.empty() && BaseName(argv0).rfind(p.Name, 0) == 0)
      p.Name = BaseName(argv0);
    if (!p.Name.empty())
      processes.push_back(p);
  }
  ::closedir(dir);
  FNames.clear();
  for (const auto& p : processes)
    FNames.push_back(p.Name);
  return processes;
}

bool TWinProcesses::Running(const TDisturbingProgram& row, std::vector<int>* pids)
{
  bool found = false;
  for (const auto& p : Snapshot())
    if (EqualNoCase(p.Name, row.Executable)) {
      found = true;
      if (pids)
        pids->push_back(p.Pid);
    }
  return found;
}

bool TWinProcesses::IsDisturbingProgramRunning()
{
  const auto processes = Snapshot();
  for (const auto& row : FTable)
    for (const auto& p : processes)
      if (EqualNoCase(p.Name, row.Executable))
        return true;
  return false;
}

std::string TWinProcesses::EndQuestion(const TDisturbingProgram& row) const
{
  return ApplicationTitle +
         " detected a process, which problems` on the infrared interface\r\ncauses. This process must be ended for "
         "the faultless carrying out. It is started again\r\nduring the termination of this program. Would you like "
         "to end the following process ?\r\n\r\n" +
         row.Description;
}

std::string TWinProcesses::RetryQuestion(const TDisturbingProgram& row)
{
  return "Can`t terminate the following process:\r\n\r\n" + row.Description + "  (" + row.Executable + ")" +
         "\r\n\r\n" + "Retry ?";
}

bool TWinProcesses::Gone(int pid) const
{
  // A process that ended but was not reaped yet counts as gone.
  std::ifstream stat(FProcRoot + "/" + std::to_string(pid) + "/stat");
  if (!stat)
    return true;
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

bool TWinProcesses::End(int pid)
{
  char exe[4096];
  const ssize_t n = ::readlink((FProcRoot + "/" + std::to_string(pid) + "/exe").c_str(), exe, sizeof exe - 1);
  const std::string path = n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
  if (::kill(pid, SIGTERM) != 0)
    return false;
  for (int i = 0; i < kChecks; ++i) {
    if (Gone(pid)) {
      if (!path.empty() && std::find(FRestart.begin(), FRestart.end(), path) == FRestart.end())
        FRestart.push_back(path);
      return true;
    }
    ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(kCheckIntervalMs));
  }
  return Gone(pid);
}

bool TWinProcesses::AskAndEnd()
{
  bool foundAny = false, ended = false;
  for (const auto& row : FTable) {
    std::vector<int> pids;
    if (!Running(row, &pids))
      continue;
    foundAny = true;
    if (!Ask(EndQuestion(row)))
      return false;
    for (;;) {
      bool all = true;
      for (int pid : pids)
        all = End(pid) && all;
      if (all) {
        ended = true;
        break;
      }
      if (!Ask(RetryQuestion(row)))
        break;
      pids.clear();
      if (!Running(row, &pids)) {
        ended = true;
        break;
      }
    }
  }
  if (!foundAny)
    Inform(kNoneFoundText);
  return ended;
}
