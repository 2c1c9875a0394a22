#pragma once
// The job summary: the batches of one job side by side, each with its verdict, and the
// figures over all of them.
//
// Threads: BuildJobSummary reads on several threads and returns when all are done; the
// progress object and the row callback are the only things it shares with its caller while
// it runs (see TSummaryProgress and TRowReady).

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "batch/statistics.h"
#include "summary/summary_row.h"

struct TSummaryTotals {
  int Batches = 0;  // rows, unreadable ones included
  int Passing = 0, Failing = 0, NotJudged = 0, Unreadable = 0;
  long long ActiveReadings = 0, DeletedReadings = 0;
  // The limits every readable batch has in common (no value where they differ); the pooled
  // figures are held against them.
  double UpperLimit = NoValue(), LowerLimit = NoValue();
  // Over every block mean of every batch, each taken as a block of its own.
  TBatchStatistics Pooled;
  // Fail when a batch fails; Pass when every batch passes; otherwise NotJudged (a batch that
  // is not judged or not readable leaves the job undecided).
  TSummaryVerdict Overall = TSummaryVerdict::NotJudged;
};

struct TJobSummary {
  std::vector<TSummaryRow> Rows;  // in the order of the files, each with its block means
  TSummaryTotals Totals;
  bool Cancelled = false;  // Rows then hold only the files read before the cancel
};

// Between a running summary and whoever watches it; both sides may touch it at any time.
struct TSummaryProgress {
  std::atomic<bool> Cancel{false};     // set by the watcher: no further file is started
  std::atomic<std::size_t> Done{0};    // files read so far
  std::atomic<std::size_t> Total{0};   // files to read, set before the first is started
};

// Called with each row as soon as it is made, on the reading thread that made it, one call at
// a time. `index` is the row's place among the files.
using TRowReady = std::function<void(std::size_t index, const TSummaryRow& row)>;

// Reads `files` (CollectBatchFiles) on `threads` threads (0: one per core), each batch
// released as soon as its row is made, and finishes the summary. Never raises for a file.
TJobSummary BuildJobSummary(const std::vector<std::string>& files, const TSummaryJudging& judging,
                            TSummaryProgress* progress = nullptr, const TRowReady& rowReady = {}, int threads = 0);

// The totals of `summary.Rows`.
void FinishJobSummary(TJobSummary& summary);
