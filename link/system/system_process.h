#pragma once

// TWinProcesses: finds running programs known to disturb a gauge's port, offers to end them, and
// starts the ones it ended again when it is destroyed (at the end of the program). Processes are
// found in /proc and ended with SIGTERM. The questions and messages go to the program's hooks; a
// program without them answers every question with No.

#include <functional>
#include <string>
#include <vector>

struct TDisturbingProgram {
  std::string Executable;  // compared with the process name, ignoring case
  std::string Description;
};

// How the program asks and tells its user; every TWinProcesses without hooks of its own uses these (the
// desktop program installs message boxes at start). Ask: a Yes/No warning question, true for Yes.
struct TProcessDialogs {
  std::function<bool(const std::string& text)> Ask;
  std::function<void(const std::string& text)> Inform;
  std::function<void()> ProcessMessages;
};
void SetProcessDialogs(TProcessDialogs dialogs);

// The programs that disturb a gauge's port: the infrared link's old enemy, and the Linux services
// that take USB-serial converters for modems or braille displays.
const std::vector<TDisturbingProgram>& DisturbingPrograms();

class TWinProcesses {
 public:
  explicit TWinProcesses(std::vector<TDisturbingProgram> table = DisturbingPrograms(), std::string procRoot = "/proc");
  // Starts again what it ended.
  ~TWinProcesses();
  TWinProcesses(const TWinProcesses&) = delete;
  TWinProcesses& operator=(const TWinProcesses&) = delete;

  // Where the table and the process list come from (tests point them elsewhere).
  void SetTable(std::vector<TDisturbingProgram> table) { FTable = std::move(table); }
  void SetProcRoot(std::string procRoot) { FProcRoot = std::move(procRoot); }

  std::string ApplicationTitle = "Kelvo 7";
  // A Yes/No warning question; true for Yes. Empty: the program's dialogs, and without them No.
  std::function<bool(const std::string& text)> AskHook;
  // A message to the user.
  std::function<void(const std::string& text)> InformHook;
  // Runs pending user-interface events while it waits for a process to end.
  std::function<void()> ProcessMessagesHook;
  // Starts a program detached; false when it could not be started. Empty: the program is spawned in a
  // session of its own.
  std::function<bool(const std::string& path)> StartHook;

  // Takes a snapshot of the running processes and tells whether a program of the table is among them.
  bool IsDisturbingProgramRunning();
  // Asks to end each disturbing program that runs (see the texts); true when one was ended.
  bool AskAndEnd();

  const std::vector<std::string>& ProcessNames() const { return FNames; }
  const std::vector<std::string>& RestartList() const { return FRestart; }

  // The texts of the questions.
  std::string EndQuestion(const TDisturbingProgram& row) const;
  static std::string RetryQuestion(const TDisturbingProgram& row);
  static const char* const kNoneFoundText;

 private:
  struct TProcess {
    int Pid = 0;
    std::string Name;
  };
  std::vector<TProcess> Snapshot();
  bool Running(const TDisturbingProgram& row, std::vector<int>* pids);
  bool End(int pid);
  bool Gone(int pid) const;
  bool Ask(const std::string& text) const;
  void Inform(const std::string& text) const;
  void ProcessMessages() const;

  std::vector<TDisturbingProgram> FTable;
  std::string FProcRoot;
  std::vector<std::string> FNames;
  std::vector<std::string> FRestart;
};
