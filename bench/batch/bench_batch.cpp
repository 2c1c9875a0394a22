// Times the batch record on a million readings: save, load, statistics, formatting every
// reading, each also as a multiple of reading the file's bytes into memory; and the peak
// memory of loading as a multiple of the file size.
//
//   bench_batch [readings] [runs]
//
// Two regimes, since on this kind of machine a page fault on fresh memory costs more than
// copying the page:
// - warm: repeated runs in this process, which keeps the memory it frees (mallopt), so that
//   every operation, the raw read included, works on memory the process already has;
// - cold: the first open in a fresh process (a child per run), raw read and load alike
//   faulting in all the memory they use, as when a user opens a file.
// Figures are medians; CPU time of the working thread beside wall time, because the build
// machines are shared and wall time there mostly measures the other jobs.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_object.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kLoadGoal = 5;    // load + statistics within this multiple of the raw read
constexpr double kMemoryGoal = 3;  // peak memory below this multiple of the file size

struct TTiming {
  double Wall = 0;    // ms
  double Cpu = 0;     // ms of this thread
  double Faults = 0;  // minor page faults
};

double CpuMs()
{
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long MinorFaults()
{
  rusage usage{};
  ::getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

double Median(std::vector<double> v)
{
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

TTiming TimeOnce(const std::function<void()>& work)
{
  const long f0 = MinorFaults();
  const auto t0 = Clock::now();
  const double c0 = CpuMs();
  work();
  TTiming t;
  t.Cpu = CpuMs() - c0;
  t.Wall = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  t.Faults = static_cast<double>(MinorFaults() - f0);
  return t;
}

TTiming MedianOf(const std::vector<TTiming>& runs)
{
  std::vector<double> wall, cpu, faults;
  for (const TTiming& t : runs) {
    wall.push_back(t.Wall);
    cpu.push_back(t.Cpu);
    faults.push_back(t.Faults);
  }
  return {Median(wall), Median(cpu), Median(faults)};
}

// `prepare` runs untimed before each run (e.g. releasing what the last run built).
TTiming MedianMs(int runs, const std::function<void()>& work, const std::function<void()>& prepare = {})
{
  std::vector<TTiming> all;
  for (int i = 0; i < runs; ++i) {
    if (prepare)
      prepare();
    all.push_back(TimeOnce(work));
  }
  return MedianOf(all);
}

// kB from a line of /proc/self/status.
long StatusKb(const char* key)
{
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(key);
  while (std::getline(in, line))
    if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
      return std::atol(line.c_str() + n + 1);
  return -1;
}

// What any program does to get a file into memory: open, allocate its size, read.
std::string ReadBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

std::unique_ptr<TBatchObject> Open(const std::string& path, TMessageSink& sink)
{
  auto batch = std::make_unique<TBatchObject>(path, &sink);
  batch->SetModified(false);
  return batch;
}

// ---- children: one operation in a fresh process

// "raw": read the bytes; "load": construct the record (which loads and computes once);
// "peak": construct and compute again, then report the memory high-water marks.
int Child(const std::string& what, const std::string& path)
{
  TSilentMessageSink sink;
  const long before = StatusKb("VmHWM");
  if (what == "raw") {
    std::string bytes;
    const TTiming t = TimeOnce([&] { bytes = ReadBytes(path); });
    std::printf("%f %f %f\n", t.Wall, t.Cpu, t.Faults);
    return bytes.empty() ? 1 : 0;
  }
  std::unique_ptr<TBatchObject> batch;
  const TTiming t = TimeOnce([&] { batch = Open(path, sink); });
  if (batch->Readings.empty())
    return 1;
  if (what == "load") {
    std::printf("%f %f %f\n", t.Wall, t.Cpu, t.Faults);
    return 0;
  }
  batch->ComputeStatistics();
  batch->SetModified(false);
  std::printf("%ld %ld\n", before, StatusKb("VmHWM"));
  return 0;
}

// Runs a child and returns what it printed; empty when it failed.
std::string RunChild(const std::string& what, const std::string& path)
{
  int fds[2];
  if (::pipe(fds) != 0)
    return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::execl("/proc/self/exe", "bench_batch", "--child", what.c_str(), path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

bool ColdTiming(int runs, const std::string& what, const std::string& path, TTiming& result)
{
  std::vector<TTiming> all;
  for (int i = 0; i < runs; ++i) {
    TTiming t;
    if (std::sscanf(RunChild(what, path).c_str(), "%lf %lf %lf", &t.Wall, &t.Cpu, &t.Faults) != 3)
      return false;
    all.push_back(t);
  }
  result = MedianOf(all);
  return true;
}

const char* Verdict(bool met)
{
  return met ? "met" : "MISSED";
}

void Row(const char* what, const TTiming& t, const TTiming& raw)
{
  std::printf("  %-46s %8.2f ms %7.2fx %8.2f ms %7.2fx %8.0f\n", what, t.Wall, t.Wall / raw.Wall, t.Cpu,
              t.Cpu / raw.Cpu, t.Faults);
}

void Header()
{
  std::printf("  %-46s %11s %8s %11s %8s %8s\n", "", "wall", "x raw", "cpu", "x raw", "faults");
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
    return Child(argv[2], argv[3]);
  const long count = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  const int runs = std::max(argc > 2 ? std::atoi(argv[2]) : 7, 1);

  // Warm regime: freed memory stays with the process and is used again.
  ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  ::mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);

  char dirTemplate[] = "/tmp/bench_batch_XXXXXX";
  if (!::mkdtemp(dirTemplate))
    return 1;
  const std::string dir = dirTemplate;
  const std::string path = dir + "/million.kv7";

  TSilentMessageSink sink;
  {
    TBatchObject batch(dir + "/unused.kv7", &sink);
    batch.SetBatchName("Benchmark");
    batch.SetBlockSize(5);
    batch.SetUpperLimit(120);
    batch.SetLowerLimit(80);
    batch.Readings.reserve(static_cast<size_t>(count));
    uint32_t seed = 12345;
    for (long i = 0; i < count; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const double value = 60 + (seed >> 8) % 80000 / 1000.0;
      batch.AddReading(1 + static_cast<int>(i % 2), i % 97 != 0, value);
    }
    batch.ComputeStatistics();
    const TTiming save = MedianMs(runs, [&] {
      if (!batch.SaveAs(path))
        std::abort();
    });
    batch.SetModified(false);

    const size_t fileSize = std::filesystem::file_size(path);
    const TTiming raw = MedianMs(runs, [&] {
      if (ReadBytes(path).size() != fileSize)
        std::abort();
    });

    std::unique_ptr<TBatchObject> loaded;
    const TTiming load = MedianMs(
        runs, [&] { loaded = Open(path, sink); }, [&] { loaded.reset(); });
    const TTiming stats = MedianMs(runs, [&] { loaded->ComputeStatistics(); });
    loaded->SetModified(false);
    size_t chars = 0;
    const TTiming format = MedianMs(runs, [&] {
      for (const TReading& r : loaded->Readings)
        chars += loaded->FormatValue(r.Value).size();
    });
    if (loaded->Readings.size() != static_cast<size_t>(count) || chars == 0)
      std::abort();
    loaded.reset();

    std::printf(
        "bench_batch: %ld readings, block size 5, limits 80..120 um; file %zu bytes (%.1f MiB); "
        "median of %d runs\n",
        count, fileSize, fileSize / 1048576.0, runs);
    std::printf("warm (repeated in one process that keeps its memory):\n");
    Header();
    Row("raw read of the file's bytes", raw, raw);
    Row("save (SaveAs)", save, raw);
    Row("load + statistics (construction computes once)", load, raw);
    Row("ComputeStatistics alone", stats, raw);
    Row("FormatValue of every reading", format, raw);
    const TTiming twice{load.Wall + stats.Wall, load.Cpu + stats.Cpu, load.Faults + stats.Faults};
    Row("construction + a second ComputeStatistics", twice, raw);

    TTiming coldRaw, coldLoad;
    const bool cold = ColdTiming(runs, "raw", path, coldRaw) && ColdTiming(runs, "load", path, coldLoad);
    if (cold) {
      std::printf("cold (first open in a fresh process, one per run):\n");
      Header();
      Row("raw read of the file's bytes", coldRaw, coldRaw);
      Row("load + statistics (construction computes once)", coldLoad, coldRaw);
    } else {
      std::printf("cold: could not be measured\n");
    }

    std::printf("goal load + statistics <= %.0fx raw read (cpu): warm %.2fx %s", kLoadGoal, load.Cpu / raw.Cpu,
                Verdict(load.Cpu <= kLoadGoal * raw.Cpu));
    if (cold)
      std::printf(", cold %.2fx %s", coldLoad.Cpu / coldRaw.Cpu, Verdict(coldLoad.Cpu <= kLoadGoal * coldRaw.Cpu));
    std::printf("; with a second ComputeStatistics (warm) %.2fx %s\n", twice.Cpu / raw.Cpu,
                Verdict(twice.Cpu <= kLoadGoal * raw.Cpu));

    long beforeKb = 0, peakKb = 0;
    if (std::sscanf(RunChild("peak", path).c_str(), "%ld %ld", &beforeKb, &peakKb) == 2) {
      const double fileMb = fileSize / 1048576.0;
      std::printf(
          "peak memory (VmHWM) of a fresh process that loads + computes: %.1f MiB (%.1f MiB before "
          "loading) = %.2fx file size; growth by loading %.2fx\n",
          peakKb / 1024.0, beforeKb / 1024.0, peakKb / 1024.0 / fileMb, (peakKb - beforeKb) / 1024.0 / fileMb);
      std::printf("goal peak memory < %.0fx file size: %s\n", kMemoryGoal,
                  Verdict(peakKb / 1024.0 < kMemoryGoal * fileMb));
    } else {
      std::printf("peak memory: could not be measured\n");
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
