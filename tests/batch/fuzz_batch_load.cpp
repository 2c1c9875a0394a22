// Feeds arbitrary bytes as a batch file to the record: load, statistics,
// formatting, and for a loaded file a write under a new name that must read
// back with the same fields.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "batch/batch_object.h"

namespace {

std::string WorkDir()
{
  static const std::string dir = [] {
    const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/kelvo_fuzz_batch_XXXXXX";
    if (!::mkdtemp(tmpl.data()))
      std::abort();
    return tmpl;
  }();
  return dir;
}

bool Same(double a, double b)
{
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameStatistics(const TBatchStatistics& a, const TBatchStatistics& b)
{
  if (a.BlockResults.size() != b.BlockResults.size() || a.StatCount != b.StatCount || a.AboveCount != b.AboveCount ||
      a.WithinCount != b.WithinCount || a.BelowCount != b.BelowCount || a.AboveText != b.AboveText ||
      a.WithinText != b.WithinText || a.BelowText != b.BelowText)
    return false;
  for (std::size_t i = 0; i < a.BlockResults.size(); ++i)
    if (!Same(a.BlockResults[i].Mean, b.BlockResults[i].Mean) ||
        !Same(a.BlockResults[i].StdDev, b.BlockResults[i].StdDev))
      return false;
  return Same(a.Mean, b.Mean) && Same(a.StdDev, b.StdDev) && Same(a.VarCoeff, b.VarCoeff) && Same(a.Cp, b.Cp) &&
         Same(a.Cpk, b.Cpk) && Same(a.LimitRange, b.LimitRange) && Same(a.Minimum, b.Minimum) &&
         Same(a.Maximum, b.Maximum) && Same(a.MeasRange, b.MeasRange) && Same(a.Median, b.Median);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static TSilentMessageSink silent;
  const std::string in = WorkDir() + "/in.kv7";
  const std::string out = WorkDir() + "/out.kv7";
  {
    FILE* f = std::fopen(in.c_str(), "wb");
    if (!f)
      std::abort();
    if (size && std::fwrite(data, 1, size, f) != size)
      std::abort();
    std::fclose(f);
  }
  std::remove(out.c_str());

  TBatchObject b(in, &silent);
  // Loading computes the statistics while decoding; computing again in one
  // go must give the same bits.
  const TBatchStatistics loaded = b.Statistics();
  b.ComputeStatistics();
  if (!SameStatistics(loaded, b.Statistics()))
    std::abort();
  int floor = 0;
  (void)b.FormatValue(b.Mean, 1, floor);
  (void)b.FormatValue(b.UpperLimit());
  if (b.LoadState() == TBatchLoadState::Loaded) {
    if (!b.SaveAs(out))
      std::abort();
    TBatchObject back(out, &silent);
    if (back.LoadState() != TBatchLoadState::Loaded || back.BatchName() != b.BatchName().substr(0, 255) ||
        back.Readings.size() != b.Readings.size() || back.Pictures.size() != b.Pictures.size() ||
        back.ReadingNotes.size() != b.ReadingNotes.size() || back.StatCount != b.StatCount)
      std::abort();
    back.SetModified(false);
  }
  b.SetModified(false);
  return 0;
}
