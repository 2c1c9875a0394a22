// Times the batch record on a million readings: save, load, statistics, formatting every
// reading, each also as a multiple of reading the file's bytes into memory; and the peak
// memory of loading as a multiple of the file size.
//
//   bench_batch [readings] [runs]
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "batch/batch_object.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock and CPU time of this thread; on a shared machine the CPU time says more.
struct TTiming {
  double Wall = 0;
  double Cpu = 0;
};

double CpuMs()
{
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

TTiming MedianMs(int runs, const std::function<void()>& work)
{
  std::vector<double> wall, cpu;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    const double c0 = CpuMs();
    work();
    cpu.push_back(CpuMs() - c0);
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return {Median(wall), Median(cpu)};
}

// kB from a line of /proc/self/status.
long StatusKb(const char* key)
{
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(key);
  while (std::getline(in, line))
    if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
  return -1;
}

std::string ReadBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Child mode: only load and compute, then report the memory high-water marks.
int PeakChild(const std::string& path)
{
  const long before = StatusKb("VmHWM");
  {
    TSilentMessageSink sink;
    TBatchObject batch(path, &sink);
    batch.ComputeStatistics();
    batch.SetModified(false);
    if (batch.Readings.empty()) return 1;
  }
  std::printf("%ld %ld\n", before, StatusKb("VmHWM"));
  return 0;
}

bool MeasurePeak(const std::string& path, long& beforeKb, long& peakKb)
{
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::execl("/proc/self/exe", "bench_batch", "--peak-child", path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  char buf[128] = {};
  const ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::sscanf(buf, "%ld %ld", &beforeKb, &peakKb) == 2;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc == 3 && std::strcmp(argv[1], "--peak-child") == 0) return PeakChild(argv[2]);
  const long count = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;

  char dirTemplate[] = "/tmp/bench_batch_XXXXXX";
  if (!::mkdtemp(dirTemplate)) return 1;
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
      if (!batch.SaveAs(path)) std::abort();
    });
    batch.SetModified(false);

    const size_t fileSize = std::filesystem::file_size(path);
    const TTiming raw = MedianMs(runs, [&] {
      if (ReadBytes(path).size() != fileSize) std::abort();
    });

    std::unique_ptr<TBatchObject> loaded;
    const TTiming load = MedianMs(runs, [&] {
      loaded.reset();
      loaded = std::make_unique<TBatchObject>(path, &sink);
      loaded->SetModified(false);
    });
    const TTiming stats = MedianMs(runs, [&] { loaded->ComputeStatistics(); });
    loaded->SetModified(false);
    size_t chars = 0;
    const TTiming format = MedianMs(runs, [&] {
      for (const TReading& r : loaded->Readings) chars += loaded->FormatValue(r.Value).size();
    });
    if (loaded->Readings.size() != static_cast<size_t>(count) || chars == 0) std::abort();
    loaded.reset();

    std::printf("bench_batch: %ld readings, block size 5, limits 80..120 um; file %zu bytes; median of %d runs\n",
                count, fileSize, runs);
    std::printf("  %-38s %12s %9s %12s %9s\n", "", "wall", "x raw", "cpu", "x raw");
    const auto row = [&](const char* what, TTiming t) {
      std::printf("  %-38s %9.2f ms %8.2fx %9.2f ms %8.2fx\n", what, t.Wall, t.Wall / raw.Wall, t.Cpu, t.Cpu / raw.Cpu);
    };
    row("raw read of the file's bytes", raw);
    row("save (SaveAs)", save);
    row("load (construction, incl. statistics)", load);
    row("ComputeStatistics", stats);
    row("FormatValue of every reading", format);
    const TTiming both{load.Wall + stats.Wall, load.Cpu + stats.Cpu};
    row("load + ComputeStatistics", both);
    std::printf("  goal load + statistics <= 5x raw read: %s (wall), %s (cpu)\n",
                both.Wall <= 5 * raw.Wall ? "met" : "MISSED", both.Cpu <= 5 * raw.Cpu ? "met" : "MISSED");

    long beforeKb = 0, peakKb = 0;
    if (MeasurePeak(path, beforeKb, peakKb)) {
      const double fileMb = fileSize / 1048576.0;
      std::printf("  peak memory (VmHWM) of a process that loads + computes: %.1f MiB, %.1f MiB before loading\n",
                  peakKb / 1024.0, beforeKb / 1024.0);
      std::printf("  peak %.2fx file size; growth by loading %.2fx file size (%.1f MiB file)\n",
                  peakKb / 1024.0 / fileMb, (peakKb - beforeKb) / 1024.0 / fileMb, fileMb);
      std::printf("  goal peak memory < 3x file size: %s\n", peakKb / 1024.0 < 3 * fileMb ? "met" : "MISSED");
    } else {
      std::printf("  peak memory: could not be measured\n");
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
