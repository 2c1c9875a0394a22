#include "sim/sim_print_batch.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "batch/batch_object.h"
#include "batch/message_sink.h"
#include "batch/no_value.h"

namespace {

std::optional<double> Optional(double v)
{
  return HasValue(v) ? std::optional(v) : std::nullopt;
}

// Days since 1899-12-30 to the civil date and time (proleptic Gregorian).
void SetDate(double days, TSimPrintBatch& b)
{
  if (!std::isfinite(days) || std::fabs(days) > 3e6)
    return;
  const double whole = std::floor(days);
  const long long z = static_cast<long long>(whole) - 25569 + 719468;  // 1970-01-01 is day 25569
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  b.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  b.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  b.Year = static_cast<int>(yoe + era * 400 + (b.Month <= 2));
  const int minutes = static_cast<int>(std::lround((days - whole) * 24 * 60)) % (24 * 60);
  b.Hour = minutes / 60;
  b.Minute = minutes % 60;
}

}  // namespace

std::optional<TSimPrintBatch> LoadPrintBatch(const std::string& path, std::string& error)
{
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + ": no such file";
    return std::nullopt;
  }
  TSilentMessageSink silent;
  TBatchObject record(path, &silent);
  if (record.LoadState() != TBatchLoadState::Loaded) {
    error = path + ": not a batch file";
    return std::nullopt;
  }
  TSimPrintBatch b;
  b.Name = record.BatchName();
  b.Probe = record.SensorTyp();
  SetDate(record.CreateDate(), b);
  b.UpperLimit = Optional(record.UpperLimit());
  b.LowerLimit = Optional(record.LowerLimit());
  b.Offset = Optional(record.Offset());
  b.BlockSize = record.BlockSize();
  if (!record.CalTypTxt().empty())
    b.CalCode = record.CalTypTxt();
  for (const TReading& r : record.Readings)
    b.Readings.push_back({r.Value, r.Status != kStatusInvalid, r.CalIndex == 2 ? 2 : 1});
  // Looked at only: the file stays as it is.
  record.SetModified(false);
  return b;
}
