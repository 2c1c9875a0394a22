/*
 * Builds a job summary by reading batch files into rows on several threads, then totals them.
 * BuildJobSummary hands out file indices through a shared atomic counter; each thread reads a
 * file, stores its row at that file's index, reports it through a mutex-guarded callback and bumps
 * Done. After all threads are joined, a cancelled run has its unread rows squeezed out.
 * FinishJobSummary then counts verdicts and readings, finds the limits every readable row shares
 * and pools all block means against those limits.
 */
#include "summary/job_summary.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <thread>

namespace {

// Limits that all readable rows share, or no value.
double Common(const std::vector<TSummaryRow>& rows, double TSummaryRow::*limit)
{
  // The first readable row sets the shared value and each later readable row must match it; one
  // mismatch ends the search with NoValue(). Example: upper limits 120, 120, 130 give NoValue(),
  // and with no readable row the result also stays NoValue().
  double shared = NoValue();
  bool first = true;
  for (const TSummaryRow& row : rows) {
    if (!row.Readable())
      continue;
    const double v = row.*limit;
    if (first)
      shared = v;
    else if (!(v == shared || (IsNoValue(v) && IsNoValue(shared))))
      return NoValue();
    first = false;
  }
  return shared;
}

}  // namespace

TJobSummary BuildJobSummary(const std::vector<std::string>& files, const TSummaryJudging& judging,
                            TSummaryProgress* progress, const TRowReady& rowReady, int threads)
{
  TSummaryProgress own;
  // Without a watcher's object, a local one keeps the Cancel and Done checks in the loop working
  // the same way.
  TSummaryProgress& p = progress ? *progress : own;
  p.Total = files.size();
  p.Done = 0;

  TJobSummary summary;
  summary.Rows.resize(files.size());
  // Marks which rows were really read, so a cancel can keep them apart from default rows; char
  // rather than bool because vector<bool> packs bits and threads writing neighbouring flags would
  // share storage.
  std::vector<char> read(files.size(), 0);
  // fetch_add hands each index to exactly one thread, so no file is read twice.
  std::atomic<std::size_t> next{0};
  std::mutex callback;

  // Each thread takes the next file; a row is written only by the thread that read it.
  auto work = [&] {
    for (;;) {
      // Cancel is checked only before a new index is taken: a file already being read is finished
      // and its row kept.
      if (p.Cancel.load(std::memory_order_relaxed))
        return;
      // Once the counter passes the end, every file has been handed out and each thread returns on
      // its own.
      const std::size_t i = next.fetch_add(1);
      if (i >= files.size())
        return;
      // Rows were sized before any thread started, so the vector never reallocates and each thread
      // writes only its own element.
      summary.Rows[i] = ReadSummaryRow(files[i], judging);
      read[i] = 1;
      if (rowReady) {
        // The lock makes calls from different threads come one at a time, as TRowReady promises;
        // the callback runs on the reading thread.
        std::lock_guard<std::mutex> lock(callback);
        rowReady(i, summary.Rows[i]);
      }
      // Done rises only after the row and its callback are complete, so a watcher never counts a
      // row that is not yet there.
      p.Done.fetch_add(1);
    }
  };
  // Zero or less means one thread per core; max with 1 covers hardware_concurrency reporting 0.
  unsigned count = threads > 0 ? static_cast<unsigned>(threads) : std::max(1u, std::thread::hardware_concurrency());
  // No more threads than files, and at least one. Example: 8 cores and 3 files give count 3, two
  // helpers plus the calling thread; no files give count 1.
  count = static_cast<unsigned>(std::min<std::size_t>(count, std::max<std::size_t>(files.size(), 1)));
  std::vector<std::jthread> helpers;
  for (unsigned t = 1; t < count; ++t)
    helpers.emplace_back(work);
  // The calling thread works too, so count threads run in all.
  work();
  // Destroying each jthread joins it, so after this line every started row is written and no
  // thread touches the shared state.
  helpers.clear();  // joins

  // A cancel that came after the last file was taken leaves every read flag set, and the
  // compaction below then moves nothing.
  if (p.Cancel.load()) {
    summary.Cancelled = true;
    // Moves read rows forward in file order. Example: read flags 1, 0, 1 keep files 0 and 2 as
    // rows 0 and 1, and Rows is cut to 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < files.size(); ++i)
      if (read[i]) {
        if (kept != i)
          summary.Rows[kept] = std::move(summary.Rows[i]);
        ++kept;
      }
    summary.Rows.resize(kept);
  }
  FinishJobSummary(summary);
  return summary;
}

void FinishJobSummary(TJobSummary& summary)
{
  TSummaryTotals& t = summary.Totals;
  // Reset first, so calling this again on the same summary starts from zero instead of adding to
  // old counts.
  t = TSummaryTotals();
  t.Batches = static_cast<int>(summary.Rows.size());
  for (const TSummaryRow& row : summary.Rows) {
    switch (row.Verdict()) {
      case TSummaryVerdict::Pass:
        ++t.Passing;
        break;
      case TSummaryVerdict::Fail:
        ++t.Failing;
        break;
      case TSummaryVerdict::NotJudged:
        ++t.NotJudged;
        break;
      case TSummaryVerdict::Unreadable:
        ++t.Unreadable;
        break;
    }
    t.ActiveReadings += row.ActiveReadings;
    t.DeletedReadings += row.DeletedReadings;
  }
  // Zero batches give NotJudged as well, since Pass needs Batches > 0.
  if (t.Failing > 0)
    t.Overall = TSummaryVerdict::Fail;
  else if (t.Batches > 0 && t.Passing == t.Batches)
    t.Overall = TSummaryVerdict::Pass;
  else
    t.Overall = TSummaryVerdict::NotJudged;

  t.UpperLimit = Common(summary.Rows, &TSummaryRow::UpperLimit);
  t.LowerLimit = Common(summary.Rows, &TSummaryRow::LowerLimit);
  // Each span points into a row's BlockMeans, so the rows must stay unchanged until
  // ComputeMeanStatistics returns.
  std::vector<std::span<const double>> means;
  means.reserve(summary.Rows.size());
  for (const TSummaryRow& row : summary.Rows)
    means.emplace_back(row.BlockMeans);
  // When the rows disagree on a limit, the pooled figures are computed against NoValue() for it.
  ComputeMeanStatistics(means, t.UpperLimit, t.LowerLimit, t.Pooled);
}
