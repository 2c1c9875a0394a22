#include "batch/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "batch/no_value.h"

// Sums over a million readings need the x87 extended format (64-bit
// significand); long double is exactly that with g++ and clang on x86-64 Linux.
static_assert(std::numeric_limits<long double>::digits >= 64, "long double must have a 64-bit significand");

namespace {

using Extended = long double;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Median of the block means; reorders `means`, which hold no NaN (that
// would break the strict weak order nth_element needs).
double MedianOf(std::vector<Extended>& means)
{
  if (means.empty())
    return 0;
  const size_t n = means.size();
  const auto mid = means.begin() + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(means.begin(), mid, means.end());
  if (n % 2 == 1)
    return static_cast<double>(*mid);
  // Even count: the lower middle is the largest of the lower half.
  const Extended lower = *std::max_element(means.begin(), mid);
  return static_cast<double>((lower + *mid) / 2);
}

} // namespace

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

void ComputeStatistics(std::span<const TReading> readings, int blockSize, double upperLimit, double lowerLimit,
                       TBatchStatistics& s)
{
  s.BlockResults.clear();
  s.StatCount = s.AboveCount = s.WithinCount = s.BelowCount = 0;
  s.Mean = s.StdDev = s.VarCoeff = 0;
  s.Cp = s.Cpk = s.LimitRange = NoValue();
  s.Minimum = kInf;
  s.Maximum = -kInf;
  s.MeasRange = 0;
  s.Median = 0;

  const unsigned size = static_cast<unsigned>(std::max(blockSize, 1));
  const bool hasUpper = HasValue(upperLimit);
  const bool hasLower = HasValue(lowerLimit);
  // A missing limit compares false with every mean.
  const Extended upper = hasUpper ? upperLimit : kInf;
  const Extended lower = hasLower ? lowerLimit : -kInf;

  const size_t maxBlocks = readings.size() / size;
  s.BlockResults.reserve(maxBlocks);
  std::vector<Extended> means;
  means.reserve(maxBlocks);
  Extended sum = 0, sumSq = 0;
  Extended maximum = -kInf, minimum = kInf;
  int above = 0, below = 0;
  bool anyNaN = false;

  unsigned p = 0, n = 0;
  Extended S = 0, Q = 0;
  for (const TReading& r : readings) {
    const unsigned status = r.Status;
    p += (status >> 1) & 1u;
    // Adding 0 for a reading that does not count leaves the sums as they are
    // (they start at +0, so they are never -0).
    const bool counts = status == kStatusActive;
    const Extended v = counts ? static_cast<Extended>(r.Value) : Extended(0);
    S += v;
    Q += v * v;
    n += counts;
    if (p != size)
      continue;
    if (n > 0) {
      const Extended m = S / n;
      const double sd = n > 2 ? static_cast<double>(std::sqrt(std::fabs(Q - S * S / n) / (n - 1))) : 0.0;
      s.BlockResults.push_back(TBlockResult{static_cast<double>(m), sd});
      means.push_back(m);
      sum += m;
      sumSq += m * m;
      const bool isAbove = m > upper;
      above += isAbove;
      below += !isAbove && m < lower;
      maximum = m > maximum ? m : maximum;
      minimum = m < minimum ? m : minimum;
      anyNaN |= m != m;
    }
    p = n = 0;
    S = Q = 0;
  }
  s.AboveCount = above;
  s.BelowCount = below;
  s.WithinCount = static_cast<int>(means.size()) - above - below;

  const int N = static_cast<int>(means.size());
  s.StatCount = N;
  if (N == 0)
    return;

  s.Maximum = static_cast<double>(maximum);
  s.Minimum = static_cast<double>(minimum);
  s.Mean = static_cast<double>(sum / N);
  // Three block means are needed for a spread, not two.
  s.StdDev = N > 2 ? static_cast<double>(std::sqrt(std::fabs(sumSq - sum * sum / N) / (N - 1))) : 0.0;
  // A mean of 0 has no coefficient of variation.
  s.VarCoeff = s.Mean != 0 ? s.StdDev * 100 / s.Mean : NoValue();
  s.MeasRange = s.Maximum - s.Minimum;
  if (hasUpper && hasLower) {
    s.LimitRange = upperLimit - lowerLimit;
    if (s.StdDev != 0) {
      s.Cp = s.LimitRange / (6 * s.StdDev);
      s.Cpk = std::min((upperLimit - s.Mean) / (3 * s.StdDev), (s.Mean - lowerLimit) / (3 * s.StdDev));
    }
  }
  s.Median = anyNaN ? NoValue() : MedianOf(means);

  s.AbovePercent = s.AboveCount * 100.0 / N;
  s.WithinPercent = s.WithinCount * 100.0 / N;
  s.BelowPercent = s.BelowCount * 100.0 / N;
  s.AboveText = hasUpper ? PercentText(s.AbovePercent) : "---";
  s.BelowText = hasLower ? PercentText(s.BelowPercent) : "---";
  s.WithinText = PercentText(s.WithinPercent);
}
