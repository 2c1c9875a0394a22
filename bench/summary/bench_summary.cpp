// The job summary of a folder of 1,000 batches of 1,000 readings each: `kelvo7-cli summary` of
// the folder against `cat` of the same files, both with a warm cache, the peak memory of the
// summary beside the largest batch file and the size of the rows.
//
//   bench_summary [folder] [batches] [readings] [runs]
//
// The folder is filled once (kept when given, so that later runs reuse it). Figures are
// medians of the runs; each program runs as a child, its output into /dev/null.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "batch/batch_object.h"
#include "summary/summary_row.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct TRunFigures {
  double Ms = 0;
  double CpuMs = 0;  // user and system time of the child: on a shared machine the wall time
                     // mostly measures the other jobs
  long PeakKb = 0;
  int Exit = 0;
};

// Runs `argv` with standard output into /dev/null; wall time and the child's peak memory.
TRunFigures Run(const std::vector<std::string>& argv)
{
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  TRunFigures f;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
    f.Exit = -1;
    return f;
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  f.Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  f.PeakKb = usage.ru_maxrss;
  f.CpuMs =
      (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  f.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&actions);
  return f;
}

TRunFigures Median(std::vector<TRunFigures> runs)
{
  std::sort(runs.begin(), runs.end(), [](const TRunFigures& a, const TRunFigures& b) { return a.Ms < b.Ms; });
  return runs[runs.size() / 2];
}

void Fill(const fs::path& folder, int batches, int readings)
{
  fs::create_directories(folder);
  std::mt19937 random(7);
  std::normal_distribution<double> thickness(120, 12);
  for (int b = 0; b < batches; ++b) {
    char name[32];
    std::snprintf(name, sizeof name, "girder-%04d.kv7", b + 1);
    const fs::path path = folder / name;
    if (fs::exists(path))
      continue;
    TBatchObject batch(path.string());
    batch.SetBatchName(name);
    batch.SetUser("Bench");
    batch.SetBlockSize(5);
    batch.SetLowerLimit(80);
    batch.SetUpperLimit(160);
    batch.SetField(&TBatchHeader::AcceptStandard, "iso19840");
    batch.SetField(TBatchValueField{&TBatchHeader::AcceptNdft}, 100.0);
    for (int i = 0; i < readings; ++i)
      batch.AddReading(1, true, std::max(1.0, thickness(random)));
    batch.ComputeStatistics();
    batch.Save();
  }
}

}  // namespace

int main(int argc, char** argv)
{
  const bool own = argc < 2;
  const fs::path folder = own ? fs::temp_directory_path() / "kelvo7-bench-summary" : fs::path(argv[1]);
  const int batches = argc > 2 ? std::atoi(argv[2]) : 1000;
  const int readings = argc > 3 ? std::atoi(argv[3]) : 1000;
  const int runs = argc > 4 ? std::atoi(argv[4]) : 5;
  Fill(folder, batches, readings);

  std::vector<std::string> cat{"/bin/cat"};
  std::uintmax_t total = 0, largest = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".kv7") {
      cat.push_back(entry.path().string());
      total += entry.file_size();
      largest = std::max(largest, entry.file_size());
    }
  std::sort(cat.begin() + 1, cat.end());
  const std::vector<std::string> summary{KELVO_CLI, "summary", folder.string()};
  const std::vector<std::string> empty{KELVO_CLI, "--version"};

  // Warm the cache and the programs.
  Run(cat);
  Run(summary);
  std::vector<TRunFigures> catRuns, summaryRuns, startRuns;
  for (int i = 0; i < runs; ++i) {
    catRuns.push_back(Run(cat));
    summaryRuns.push_back(Run(summary));
    startRuns.push_back(Run(empty));
  }
  const TRunFigures c = Median(catRuns), s = Median(summaryRuns), e = Median(startRuns);
  auto cpu = [](std::vector<TRunFigures> runs) {
    std::sort(runs.begin(), runs.end(), [](const TRunFigures& a, const TRunFigures& b) { return a.CpuMs < b.CpuMs; });
    return runs[runs.size() / 2].CpuMs;
  };
  const double catCpu = cpu(catRuns), summaryCpu = cpu(summaryRuns), startCpu = cpu(startRuns);
  // A row as the summary holds it: the record with its texts, the criteria's figures (four
  // on average) and the batch's block means until they are pooled.
  const double rowKb =
      (sizeof(TSummaryRow) + 4 * sizeof(TCriterionResult) + 8 * 24 + sizeof(double) * readings / 5.0) / 1024;

  std::printf(
      "Job summary: %d batches x %d readings (block size 5), %.1f MB (largest file %.1f kB), %d runs, "
      "medians\n",
      batches, readings, double(total) / 1e6, double(largest) / 1024, runs);
  std::printf("  %-34s %9s %9s %12s\n", "", "wall ms", "CPU ms", "peak kB");
  std::printf("  %-34s %9.1f %9.1f %12ld\n", "cat of the files", c.Ms, catCpu, c.PeakKb);
  std::printf("  %-34s %9.1f %9.1f %12ld   (exit %d)\n", "kelvo7-cli summary of the folder", s.Ms, summaryCpu, s.PeakKb,
              s.Exit);
  std::printf("  %-34s %9.1f %9.1f %12ld\n", "kelvo7-cli --version (start-up)", e.Ms, startCpu, e.PeakKb);
  std::printf("  summary / cat: wall %.2f, CPU %.2f; without the start-up: wall %.2f, CPU %.2f (goal <= 2)\n",
              s.Ms / c.Ms, summaryCpu / catCpu, (s.Ms - e.Ms) / c.Ms, (summaryCpu - startCpu) / catCpu);
  const double extraKb = double(s.PeakKb - e.PeakKb);
  const double allowedKb = 2 * double(largest) / 1024 + rowKb * batches;
  std::printf("  memory above start-up: %.0f kB; 2 x largest file + rows (%.2f kB each) = %.0f kB (goal: within)\n",
              extraKb, rowKb, allowedKb);
  if (own)
    std::printf("  (folder kept for later runs: %s)\n", folder.c_str());
  return 0;
}
