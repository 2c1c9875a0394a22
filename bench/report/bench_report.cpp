// The exports of a large batch: time, size of the result and peak memory of kelvo7-cli
// export for each format, against the goal of 5 s and 10 times the batch file's size.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "batch/batch_object.h"

extern char** environ;

namespace {

struct TRun {
  bool Ok = false;
  double Seconds = 0;
  double CpuSeconds = 0;  // user and system: less disturbed by a loaded machine
  long PeakKb = 0;
};

TRun RunCli(const std::vector<std::string>& args)
{
  std::vector<char*> argv;
  std::string program = KELVO_CLI;
  argv.push_back(program.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  TRun run;
  // Only the figures are printed: the program's own output goes nowhere.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.PeakKb = usage.ru_maxrss;
  run.CpuSeconds =
      usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace

int main(int argc, char** argv)
{
  const int readings = argc > 1 ? std::atoi(argv[1]) : 100000;
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kelvo7-bench-report-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The command line reads its settings from here: a fresh settings file, every switch on.
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);

  const fs::path batchFile = dir / "large.kv7";
  {
    TBatchObject batch(batchFile.string());
    batch.SetBatchName("Bench");
    batch.SetUser("Bench");
    std::mt19937 random(7);
    std::normal_distribution<double> value(120, 6);
    for (int i = 0; i < readings; ++i)
      batch.AddReading(1, i % 97 != 0, value(random));
    batch.SetBlockSize(5);
    batch.SetUpperLimit(140);
    batch.SetLowerLimit(100);
    batch.ComputeStatistics();
    if (!batch.Save()) {
      std::fprintf(stderr, "the batch file could not be written\n");
      return 1;
    }
  }
  const auto batchBytes = fs::file_size(batchFile);
  std::printf("batch: %d readings, block size 5, file %.2f MB\n", readings, batchBytes / 1e6);

  const TRun baseline = RunCli({"show", batchFile.string()});
  std::printf("%-10s %8.2f s  peak %7.1f MB  (loading the batch, no export)\n", "show", baseline.Seconds,
              baseline.PeakKb / 1024.0);
  bool allOk = baseline.Ok;
  for (const char* format : {"pdf", "xlsx", "txt", "csv"}) {
    const fs::path out = dir / (std::string("out.") + format);
    const TRun run = RunCli({"export", batchFile.string(), std::string("--") + format, out.string(), "--force"});
    allOk = allOk && run.Ok;
    const double size = run.Ok ? fs::file_size(out) / 1e6 : 0;
    const double extraMb = (run.PeakKb - baseline.PeakKb) / 1024.0;
    std::printf(
        "%-10s %8.2f s (cpu %.2f s)  peak %7.1f MB  (%.1f MB above show, %.1f x the batch file)  output %.2f MB%s\n",
        format, run.Seconds, run.CpuSeconds, run.PeakKb / 1024.0, extraMb, extraMb * 1024 * 1024 / batchBytes, size,
        run.Ok ? "" : "  FAILED");
  }
  std::printf("kelvo7-cli export runs with Qt's GUI library loaded; csv shows what that alone adds to show.\n");
  std::printf("goal: PDF and workbook each under 5 s, memory under 10 x the batch file (%.1f MB)\n",
              10 * batchBytes / 1e6);
  if (!getenv("KELVO_BENCH_KEEP"))
    fs::remove_all(dir);
  return allOk ? 0 : 1;
}
