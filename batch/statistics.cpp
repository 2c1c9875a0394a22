#include "batch/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>

#include "batch/no_value.h"

// Sums over a million readings need the x87 extended format (64-bit
// significand); long double is exactly that with g++ and clang on x86-64 Linux.
static_assert(std::numeric_limits<long double>::digits >= 64, "long double must have a 64-bit significand");

using Extended = TStatisticsBuilder::Extended;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// What the block loop gathers over the block means.
struct TMeanSums {
  Extended Sum = 0;
  Extended SumSq = 0;
  double Maximum = -kInf;
  double Minimum = kInf;
  int Above = 0;
  int Below = 0;
};

// The figures over the block means (N > 0), the median excepted.
void SetBatchFigures(const TMeanSums& t, double upperLimit, double lowerLimit, TBatchStatistics& s)
{
  const int N = s.StatCount;
  s.AboveCount = t.Above;
  s.BelowCount = t.Below;
  s.WithinCount = N - t.Above - t.Below;
  s.Maximum = t.Maximum;
  s.Minimum = t.Minimum;
  s.Mean = static_cast<double>(t.Sum / N);
  // Three block means are needed for a spread, not two.
  s.StdDev = N > 2 ? static_cast<double>(std::sqrt(std::fabs(t.SumSq - t.Sum * t.Sum / N) / (N - 1))) : 0.0;
  // A mean of 0 has no coefficient of variation.
  s.VarCoeff = s.Mean != 0 ? s.StdDev * 100 / s.Mean : NoValue();
  s.MeasRange = s.Maximum - s.Minimum;
  if (HasValue(upperLimit) && HasValue(lowerLimit)) {
    s.LimitRange = upperLimit - lowerLimit;
    if (s.StdDev != 0) {
      s.Cp = s.LimitRange / (6 * s.StdDev);
      s.Cpk = std::min((upperLimit - s.Mean) / (3 * s.StdDev), (s.Mean - lowerLimit) / (3 * s.StdDev));
    }
  }
}

// The shares of the counts; left as they were when there is no block result.
void SetPercentages(double upperLimit, double lowerLimit, TBatchStatistics& s)
{
  const int N = s.StatCount;
  if (N == 0)
    return;
  s.AbovePercent = s.AboveCount * 100.0 / N;
  s.WithinPercent = s.WithinCount * 100.0 / N;
  s.BelowPercent = s.BelowCount * 100.0 / N;
  s.AboveText = HasValue(upperLimit) ? PercentText(s.AbovePercent) : "---";
  s.BelowText = HasValue(lowerLimit) ? PercentText(s.BelowPercent) : "---";
  s.WithinText = PercentText(s.WithinPercent);
}

// The computation as it reads, every block mean held in extended precision.
// Used where the fast path of TStatisticsBuilder cannot be exact (means that
// are NaN, infinite or of absurd magnitude).
void ComputeExtended(std::span<const TReading> readings, unsigned size, double upperLimit, double lowerLimit,
                     TBatchStatistics& s)
{
  const bool hasUpper = HasValue(upperLimit);
  const bool hasLower = HasValue(lowerLimit);
  s.BlockResults.clear();
  std::vector<Extended> means;
  TMeanSums t;
  Extended maximum = -kInf, minimum = kInf;
  unsigned p = 0, n = 0;
  Extended S = 0, Q = 0;
  for (const TReading& r : readings) {
    if (r.Status & kStatusPosition)
      ++p;
    if (r.Status == kStatusActive) {
      const Extended v = r.Value;
      S += v;
      Q += v * v;
      ++n;
    }
    if (p < size)
      continue;
    if (n > 0) {
      const Extended m = S / n;
      const double sd = n > 2 ? static_cast<double>(std::sqrt(std::fabs(Q - S * S / n) / (n - 1))) : 0.0;
      s.BlockResults.push_back(TBlockResult{static_cast<double>(m), sd});
      means.push_back(m);
      t.Sum += m;
      t.SumSq += m * m;
      if (hasUpper && m > upperLimit)
        ++t.Above;
      else if (hasLower && m < lowerLimit)
        ++t.Below;
      if (m > maximum)
        maximum = m;
      if (m < minimum)
        minimum = m;
    }
    p = n = 0;
    S = Q = 0;
  }
  s.StatCount = static_cast<int>(means.size());
  if (means.empty())
    return;
  t.Maximum = static_cast<double>(maximum);
  t.Minimum = static_cast<double>(minimum);
  SetBatchFigures(t, upperLimit, lowerLimit, s);

  // nth_element needs a strict weak order, which NaN breaks.
  if (std::any_of(means.begin(), means.end(), [](Extended m) { return std::isnan(m); })) {
    s.Median = NoValue();
    return;
  }
  const auto mid = means.begin() + static_cast<std::ptrdiff_t>(means.size() / 2);
  std::nth_element(means.begin(), mid, means.end());
  if (means.size() % 2 == 1) {
    s.Median = static_cast<double>(*mid);
    return;
  }
  // Even count: the lower middle is the largest of the lower half.
  const Extended lower = *std::max_element(means.begin(), mid);
  s.Median = static_cast<double>((lower + *mid) / 2);
}

// The mean of rank `rank` (from 0) among `means`, reordering them.
Extended NthOf(std::vector<Extended>& means, size_t rank)
{
  const auto at = means.begin() + static_cast<std::ptrdiff_t>(rank);
  std::nth_element(means.begin(), at, means.end());
  return *at;
}

// Median of `n` finite values in [minimum, maximum]. `each(f)` calls f(key, exact) for every
// value: its double and its exact value in extended precision. Rounding to double keeps the
// order, so a histogram of the doubles finds the bucket that holds each middle rank; only the
// values of that bucket are then gathered and selected among. About `perBucket` values go to a
// bucket: fewer select faster, more keep the counts small.
template <class Each>
double BucketMedian(size_t n, size_t perBucket, double minimum, double maximum, const Each& each)
{
  const size_t hi = n / 2;                // rank of the middle (upper middle for even n)
  const size_t lo = n % 2 ? hi : hi - 1;  // the lower middle

  const size_t buckets = std::clamp<size_t>(n / perBucket, 1, size_t{1} << 16);
  // Monotone in the value: a difference, a product with a positive factor and truncation all
  // keep the order. A range too wide for a double puts every value in bucket 0, which is slow
  // but still right.
  const double range = maximum - minimum;
  const double scale = range > 0 && std::isfinite(range) ? static_cast<double>(buckets - 1) / range : 0.0;
  const auto bucketOf = [&](double d) {
    const double x = (d - minimum) * scale;
    return x < static_cast<double>(buckets) ? static_cast<size_t>(x) : buckets - 1;
  };

  std::vector<size_t> count(buckets, 0);
  each([&](double key, Extended) { ++count[bucketOf(key)]; });
  // The buckets holding ranks lo and hi, and how many values lie before each.
  size_t bucketLo = 0, bucketHi = 0, beforeLo = 0, beforeHi = 0;
  for (size_t b = 0, seen = 0; b < buckets; ++b) {
    if (seen <= lo && lo < seen + count[b]) {
      bucketLo = b;
      beforeLo = seen;
    }
    if (seen <= hi && hi < seen + count[b]) {
      bucketHi = b;
      beforeHi = seen;
      break;
    }
    seen += count[b];
  }
  count = {};

  std::vector<Extended> atLo, atHi;
  each([&](double key, Extended exact) {
    const size_t b = bucketOf(key);
    if (b == bucketHi)
      atHi.push_back(exact);
    else if (b == bucketLo)
      atLo.push_back(exact);
  });
  const Extended upper = NthOf(atHi, hi - beforeHi);
  if (lo == hi)
    return static_cast<double>(upper);
  const Extended lower = bucketLo == bucketHi ? NthOf(atHi, lo - beforeHi) : NthOf(atLo, lo - beforeLo);
  return static_cast<double>((lower + upper) / 2);
}

// Median of the block means, given as their doubles (the block results) and float rests, all
// finite (see TStatisticsBuilder).
double MedianOf(const std::vector<TBlockResult>& blocks, const std::vector<float>& rests, double minimum,
                double maximum)
{
  // The blocks themselves outweigh the counts: small buckets, quick to select in.
  return BucketMedian(blocks.size(), 4, minimum, maximum, [&](const auto& f) {
    for (size_t i = 0; i < blocks.size(); ++i)
      f(blocks[i].Mean, static_cast<Extended>(blocks[i].Mean) + rests[i]);
  });
}

}  // namespace

TBatchStatistics::TBatchStatistics()
    : Cp(NoValue()), Cpk(NoValue()), LimitRange(NoValue()), Minimum(kInf), Maximum(-kInf)
{
}

std::string PercentText(double percent)
{
  // nearbyint rounds half to even under the default rounding mode.
  const double r = std::nearbyint(percent);
  if (!std::isfinite(r))
    return "---";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f%%", r);
  return buf;
}

// The fast path gives the same results as ComputeExtended for finite means of
// sensible magnitude: each block mean m is kept as its double d (the block
// result) and the rest m - d as a float, exact then. Since d = m rounded, m
// compares with a double as (d, rest) does, lexicographically, so the limits
// and the extremes are found without 80-bit values in memory, which the x87
// unit loads and stores slowly. When a rest does not fit a float, Finish
// computes everything again the straightforward way.

TStatisticsBuilder::TStatisticsBuilder(int blockSize, double upperLimit, double lowerLimit, TBatchStatistics& stats,
                                       std::size_t expectedReadings)
    : FStats(stats),
      FSize(static_cast<unsigned>(std::max(blockSize, 1))),
      FUpperLimit(upperLimit),
      FLowerLimit(lowerLimit),
      FUpper(HasValue(upperLimit) ? upperLimit : kInf),
      FLower(HasValue(lowerLimit) ? lowerLimit : -kInf),
      FMaximum(-kInf),
      FMinimum(kInf)
{
  TBatchStatistics& s = FStats;
  s.BlockResults.clear();
  s.StatCount = s.AboveCount = s.WithinCount = s.BelowCount = 0;
  s.Mean = s.StdDev = s.VarCoeff = 0;
  s.Cp = s.Cpk = s.LimitRange = NoValue();
  s.Minimum = kInf;
  s.Maximum = -kInf;
  s.MeasRange = 0;
  s.Median = 0;
  s.BlockResults.reserve(expectedReadings / FSize);
  FRests.reserve(expectedReadings / FSize);
  // Dividing by a power of two is multiplying by its reciprocal: the same
  // correctly rounded result at a fraction of the cost of an x87 division.
  for (unsigned k = 1; k < std::size(FReciprocal); k *= 2)
    FReciprocal[k] = 1.0 / k;
}

void TStatisticsBuilder::Add(std::span<const TReading> readings)
{
  const auto divide = [this](Extended x, unsigned k) {
    return k < std::size(FReciprocal) && FReciprocal[k] != 0 ? x * FReciprocal[k] : x / k;
  };
  // Locals, so that the sums stay in registers.
  const unsigned size = FSize;
  const double upper = FUpper, lower = FLower;
  std::vector<TBlockResult>& blocks = FStats.BlockResults;
  unsigned p = FP, n = FN;
  Extended S = FS, Q = FQ;
  Extended sum = FSum, sumSq = FSumSq;
  double maximum = FMaximum, minimum = FMinimum;
  float maxRest = FMaxRest, minRest = FMinRest;
  int above = FAbove, below = FBelow;
  bool exact = FExact;

  for (const TReading& r : readings) {
    const unsigned status = r.Status;
    p += (status >> 1) & 1u;
    if (status == kStatusActive) {
      const Extended v = r.Value;
      S += v;
      Q += v * v;
      ++n;
    }
    if (p != size)
      continue;
    // A block without an active reading is dropped.
    if (n > 0) {
      const Extended m = divide(S, n);
      const double sd = n > 2 ? static_cast<double>(std::sqrt(divide(std::fabs(Q - divide(S * S, n)), n - 1))) : 0.0;
      const double d = static_cast<double>(m);
      const Extended restX = m - d;
      const float rest = static_cast<float>(restX);
      exact &= static_cast<Extended>(rest) == restX;  // false for NaN and infinity too
      blocks.push_back(TBlockResult{d, sd});
      FRests.push_back(rest);
      sum += m;
      sumSq += m * m;
      const bool isAbove = d > upper || (d == upper && rest > 0);
      above += isAbove;
      below += !isAbove && (d < lower || (d == lower && rest < 0));
      if (d > maximum || (d == maximum && rest > maxRest)) {
        maximum = d;
        maxRest = rest;
      }
      if (d < minimum || (d == minimum && rest < minRest)) {
        minimum = d;
        minRest = rest;
      }
    }
    p = n = 0;
    S = Q = 0;
  }

  FP = p;
  FN = n;
  FS = S;
  FQ = Q;
  FSum = sum;
  FSumSq = sumSq;
  FMaximum = maximum;
  FMinimum = minimum;
  FMaxRest = maxRest;
  FMinRest = minRest;
  FAbove = above;
  FBelow = below;
  FExact = exact;
}

void TStatisticsBuilder::Finish(std::span<const TReading> all)
{
  TBatchStatistics& s = FStats;
  if (FExact) {
    s.StatCount = static_cast<int>(s.BlockResults.size());
    if (s.StatCount > 0) {
      TMeanSums t;
      t.Sum = FSum;
      t.SumSq = FSumSq;
      t.Maximum = FMaximum;
      t.Minimum = FMinimum;
      t.Above = FAbove;
      t.Below = FBelow;
      SetBatchFigures(t, FUpperLimit, FLowerLimit, s);
      s.Median = MedianOf(s.BlockResults, FRests, FMinimum, FMaximum);
    }
  } else {
    ComputeExtended(all, FSize, FUpperLimit, FLowerLimit, s);
  }
  FRests = {};
  SetPercentages(FUpperLimit, FLowerLimit, s);
}

void ComputeStatistics(std::span<const TReading> readings, int blockSize, double upperLimit, double lowerLimit,
                       TBatchStatistics& s)
{
  TStatisticsBuilder builder(blockSize, upperLimit, lowerLimit, s, readings.size());
  builder.Add(readings);
  builder.Finish(readings);
}

void ComputeMeanStatistics(std::span<const std::span<const double>> parts, double upperLimit, double lowerLimit,
                           TBatchStatistics& s)
{
  // Each value is a block of its own: its mean is the value itself, exact in any precision.
  s = TBatchStatistics();
  TMeanSums t;
  const bool hasUpper = HasValue(upperLimit);
  const bool hasLower = HasValue(lowerLimit);
  bool anyNan = false;
  std::size_t n = 0;
  for (const std::span<const double> part : parts)
    for (const double m : part) {
      t.Sum += m;
      t.SumSq += static_cast<Extended>(m) * m;
      if (hasUpper && m > upperLimit)
        ++t.Above;
      else if (hasLower && m < lowerLimit)
        ++t.Below;
      t.Maximum = std::max(t.Maximum, m);
      t.Minimum = std::min(t.Minimum, m);
      anyNan |= std::isnan(m);
      ++n;
    }
  s.StatCount = static_cast<int>(n);
  if (n == 0)
    return;
  SetBatchFigures(t, upperLimit, lowerLimit, s);
  SetPercentages(upperLimit, lowerLimit, s);
  if (anyNan) {
    s.Median = NoValue();
    return;
  }

  // A job's block means are all that is kept of its batches: the counts must stay small beside them.
  s.Median = BucketMedian(n, 64, t.Minimum, t.Maximum, [&](const auto& f) {
    for (const std::span<const double> part : parts)
      for (const double m : part)
        f(m, m);
  });
}
