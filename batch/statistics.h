#pragma once
// Block results and batch figures of a batch.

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
  std::vector<TBlockResult> BlockResults; // one per block with an active reading

  int StatCount = 0; // number of block results N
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
  double LimitRange;    // no value unless both limits are set
  double Minimum;       // +infinity when N is 0
  double Maximum;       // -infinity when N is 0
  double MeasRange = 0;
  double Median = 0;

  TBatchStatistics();
};

// Recomputes `stats` from the readings. A block size below 1 counts as 1 (the
// record stores 1 through its setter before calling this). The percentages
// and their texts are left untouched when no block has an active reading.
void ComputeStatistics(std::span<const TReading> readings, int blockSize, double upperLimit, double lowerLimit,
                       TBatchStatistics& stats);

// Percentage rounded half to even, followed by "%".
std::string PercentText(double percent);
