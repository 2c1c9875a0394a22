#pragma once
// Block results and batch figures of a batch.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "batch/reading.h"

struct TBlockResult {
  double Mean = 0;
  double StdDev = 0;

  bool operator==(const TBlockResult&) const = default;
};

// The figures a batch record holds after each computation. Thicknesses are
// micrometres; "no value" is NoValue().
struct TBatchStatistics {
  std::vector<TBlockResult> BlockResults;  // one per block with an active reading

  int StatCount = 0;  // number of block results N
  int AboveCount = 0;
  int WithinCount = 0;
  int BelowCount = 0;
  // Left as they were when N is 0 (empty texts on a new record).
  double AbovePercent = 0;
  double WithinPercent = 0;
  double BelowPercent = 0;
  std::string AboveText;
  std::string WithinText;
  std::string BelowText;

  double Mean = 0;
  double StdDev = 0;
  double VarCoeff = 0;  // percent; no value when Mean is 0
  double Cp;            // no value unless both limits are set and StdDev is not 0
  double Cpk;
  double LimitRange;  // no value unless both limits are set
  double Minimum;     // +infinity when N is 0
  double Maximum;     // -infinity when N is 0
  double MeasRange = 0;
  double Median = 0;

  TBatchStatistics();
};

// Computes the statistics from readings that arrive in pieces (as a file is
// decoded), so that each piece is used while it is in the cache. Give every
// reading once, in order, to Add, then all of them to Finish. `stats` is
// reset at construction and complete after Finish.
class TStatisticsBuilder {
 public:
  // Sums over a million readings need the x87 extended format (64-bit
  // significand); long double is exactly that with g++ and clang on x86-64.
  using Extended = long double;

  // A block size below 1 counts as 1. `expectedReadings` reserves room.
  TStatisticsBuilder(int blockSize, double upperLimit, double lowerLimit, TBatchStatistics& stats,
                     std::size_t expectedReadings = 0);
  TStatisticsBuilder(const TStatisticsBuilder&) = delete;
  TStatisticsBuilder& operator=(const TStatisticsBuilder&) = delete;

  void Add(std::span<const TReading> readings);
  // `all`: every reading given to Add, needed again only for means that are
  // not finite or of absurd magnitude.
  void Finish(std::span<const TReading> all);

 private:
  TBatchStatistics& FStats;
  unsigned FSize;
  double FUpperLimit, FLowerLimit;  // as given
  double FUpper, FLower;            // infinite for a missing limit
  double FReciprocal[256] = {};
  std::vector<float> FRests;  // each block mean minus its double
  // The block being summed.
  unsigned FP = 0, FN = 0;
  Extended FS = 0, FQ = 0;
  // Over the block means so far.
  Extended FSum = 0, FSumSq = 0;
  double FMaximum, FMinimum;
  float FMaxRest = 0, FMinRest = 0;
  int FAbove = 0, FBelow = 0;
  bool FExact = true;
};

// Recomputes `stats` from the readings. A block size below 1 counts as 1 (the
// record stores 1 through its setter before calling this). The percentages
// and their texts are left untouched when no block has an active reading.
void ComputeStatistics(std::span<const TReading> readings, int blockSize, double upperLimit, double lowerLimit,
                       TBatchStatistics& stats);

// The figures of values that are already block means (as if each were an active reading
// with block size 1, in the order of `parts`, one after the other): the batch figures of all
// of them, without block results. The values are left where they are; the median is found
// with little memory beside them.
void ComputeMeanStatistics(std::span<const std::span<const double>> parts, double upperLimit, double lowerLimit,
                           TBatchStatistics& stats);

// Percentage rounded half to even, followed by "%".
std::string PercentText(double percent);
