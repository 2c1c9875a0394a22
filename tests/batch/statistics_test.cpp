#include "batch/statistics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "batch/no_value.h"

namespace {

std::vector<TReading> Readings(std::initializer_list<std::pair<double, int>> values)
{
  std::vector<TReading> out;
  for (auto [v, status] : values) {
    TReading r;
    r.Value = v;
    r.Status = static_cast<std::uint8_t>(status);
    out.push_back(r);
  }
  return out;
}

std::vector<TReading> Active(std::initializer_list<double> values)
{
  std::vector<TReading> out;
  for (double v : values) {
    TReading r;
    r.Value = v;
    out.push_back(r);
  }
  return out;
}

TBatchStatistics Compute(const std::vector<TReading>& r, int blockSize = 1, double upper = NoValue(),
                         double lower = NoValue())
{
  TBatchStatistics s;
  ComputeStatistics(r, blockSize, upper, lower, s);
  return s;
}

}  // namespace

TEST(Statistics, ThreeReadings)
{
  const TBatchStatistics s = Compute(Active({10, 12, 14}));
  EXPECT_EQ(s.StatCount, 3);
  EXPECT_DOUBLE_EQ(s.Mean, 12);
  EXPECT_DOUBLE_EQ(s.StdDev, 2);
  EXPECT_NEAR(s.VarCoeff, 16.6667, 1e-4);
  EXPECT_DOUBLE_EQ(s.Median, 12);
  EXPECT_DOUBLE_EQ(s.MeasRange, 4);
  EXPECT_DOUBLE_EQ(s.Minimum, 10);
  EXPECT_DOUBLE_EQ(s.Maximum, 14);
  EXPECT_TRUE(IsNoValue(s.Cp));
  EXPECT_TRUE(IsNoValue(s.LimitRange));
  EXPECT_EQ(s.AboveText, "---");
  EXPECT_EQ(s.BelowText, "---");
  EXPECT_EQ(s.WithinText, "100%");
  EXPECT_EQ(s.WithinCount, 3);
}

TEST(Statistics, TwoReadingsHaveNoSpread)
{
  const TBatchStatistics s = Compute(Active({10, 14}));
  EXPECT_EQ(s.StatCount, 2);
  EXPECT_EQ(s.StdDev, 0);
  EXPECT_DOUBLE_EQ(s.Median, 12);
  EXPECT_EQ(s.VarCoeff, 0);
}

TEST(Statistics, BlockPositions)
{
  // Deleted reading b occupies a position but is not summed; d forms no block.
  const TBatchStatistics s = Compute(Readings({{10, 3}, {99, 2}, {20, 3}, {40, 3}}), 3);
  ASSERT_EQ(s.StatCount, 1);
  EXPECT_DOUBLE_EQ(s.BlockResults[0].Mean, 15);
  EXPECT_EQ(s.BlockResults[0].StdDev, 0);  // two readings in the block
  // An invalid reading takes no position.
  const TBatchStatistics t = Compute(Readings({{10, 3}, {99, 0}, {12, 3}}), 2);
  ASSERT_EQ(t.StatCount, 1);
  EXPECT_DOUBLE_EQ(t.Mean, 11);
  // A block of deleted readings only is dropped.
  const TBatchStatistics u = Compute(Readings({{1, 2}, {2, 2}, {10, 3}, {12, 3}}), 2);
  ASSERT_EQ(u.StatCount, 1);
  EXPECT_DOUBLE_EQ(u.Mean, 11);
}

TEST(Statistics, BlockStdDevNeedsThreeReadings)
{
  const TBatchStatistics s = Compute(Active({10, 12, 14, 1, 2, 3}), 3);
  ASSERT_EQ(s.StatCount, 2);
  EXPECT_DOUBLE_EQ(s.BlockResults[0].Mean, 12);
  EXPECT_DOUBLE_EQ(s.BlockResults[0].StdDev, 2);
  EXPECT_DOUBLE_EQ(s.BlockResults[1].StdDev, 1);
}

TEST(Statistics, ClassificationAgainstLimits)
{
  const TBatchStatistics s = Compute(Active({4, 10, 16}), 1, 15, 5);
  EXPECT_EQ(s.AboveCount, 1);
  EXPECT_EQ(s.WithinCount, 1);
  EXPECT_EQ(s.BelowCount, 1);
  EXPECT_EQ(s.AboveText, "33%");
  EXPECT_EQ(s.WithinText, "33%");
  EXPECT_EQ(s.BelowText, "33%");
  EXPECT_DOUBLE_EQ(s.LimitRange, 10);
  EXPECT_DOUBLE_EQ(s.StdDev, 6);
  EXPECT_DOUBLE_EQ(s.Cp, 10.0 / 36);
  EXPECT_DOUBLE_EQ(s.Cpk, std::min((15 - 10.0) / 18, (10 - 5.0) / 18));

  // Without an upper limit nothing counts as above.
  const TBatchStatistics n = Compute(Active({4, 10, 16}), 1, NoValue(), 5);
  EXPECT_EQ(n.AboveCount, 0);
  EXPECT_EQ(n.AboveText, "---");
  EXPECT_EQ(n.WithinCount, 2);
  EXPECT_EQ(n.WithinText, "67%");
  EXPECT_TRUE(IsNoValue(n.LimitRange));
}

TEST(Statistics, ZeroSpreadLeavesCpUnset)
{
  const TBatchStatistics s = Compute(Active({10, 10, 10}), 1, 15, 5);
  EXPECT_EQ(s.StdDev, 0);
  EXPECT_DOUBLE_EQ(s.LimitRange, 10);
  EXPECT_TRUE(IsNoValue(s.Cp));
  EXPECT_TRUE(IsNoValue(s.Cpk));
}

TEST(Statistics, PercentTextRoundsHalfToEven)
{
  EXPECT_EQ(PercentText(12.5), "12%");
  EXPECT_EQ(PercentText(37.5), "38%");
  EXPECT_EQ(PercentText(62.5), "62%");
  EXPECT_EQ(PercentText(100), "100%");
  // 1 of 8 above: 12.5 %.
  const TBatchStatistics s = Compute(Active({1, 1, 1, 1, 1, 1, 1, 9}), 1, 5, 0);
  EXPECT_EQ(s.AboveText, "12%");
  EXPECT_EQ(s.WithinText, "88%");
}

TEST(Statistics, NoActiveBlockKeepsResetFiguresAndOldPercentages)
{
  TBatchStatistics s;
  ComputeStatistics(Active({4, 10, 16}), 1, 15, 5, s);
  ComputeStatistics(Readings({{1, 2}, {2, 0}}), 1, 15, 5, s);
  EXPECT_EQ(s.StatCount, 0);
  EXPECT_TRUE(s.BlockResults.empty());
  EXPECT_EQ(s.Mean, 0);
  EXPECT_EQ(s.StdDev, 0);
  EXPECT_EQ(s.VarCoeff, 0);
  EXPECT_EQ(s.Median, 0);
  EXPECT_EQ(s.MeasRange, 0);
  EXPECT_EQ(s.Minimum, std::numeric_limits<double>::infinity());
  EXPECT_EQ(s.Maximum, -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(IsNoValue(s.Cp));
  EXPECT_TRUE(IsNoValue(s.LimitRange));
  EXPECT_EQ(s.AboveCount + s.WithinCount + s.BelowCount, 0);
  EXPECT_EQ(s.AboveText, "33%");  // not recomputed
  EXPECT_EQ(TBatchStatistics().AboveText, "");
}

TEST(Statistics, MedianOddEvenAndUnsorted)
{
  EXPECT_DOUBLE_EQ(Compute(Active({9, 1, 5, 3, 7})).Median, 5);
  EXPECT_DOUBLE_EQ(Compute(Active({9, 1, 5, 3})).Median, 4);
  EXPECT_DOUBLE_EQ(Compute(Active({2})).Median, 2);
}

TEST(Statistics, MeanZeroHasNoVariationCoefficient)
{
  const TBatchStatistics s = Compute(Active({-1, 0, 1}));
  EXPECT_EQ(s.Mean, 0);
  EXPECT_TRUE(IsNoValue(s.VarCoeff));
}

TEST(Statistics, ExtendedPrecisionSums)
{
  // Large offset plus small spread: a double sum of squares loses the spread.
  std::vector<TReading> r;
  for (int i = 0; i < 1000; ++i) {
    TReading x;
    x.Value = 1e6 + (i % 3);  // 1e6, 1e6+1, 1e6+2, ...
    r.push_back(x);
  }
  const TBatchStatistics s = Compute(r);
  EXPECT_NEAR(s.Mean, 1e6 + 0.999, 1e-9);
  EXPECT_NEAR(s.StdDev, 0.8169, 1e-3);
}

TEST(Statistics, NaNReadingDoesNotBreakTheMedian)
{
  const TBatchStatistics s = Compute(Active({1, std::numeric_limits<double>::quiet_NaN(), 3}));
  EXPECT_EQ(s.StatCount, 3);
  EXPECT_TRUE(IsNoValue(s.Median));
}

namespace {

// The computation exactly as it reads, every block mean in extended precision:
// what the optimised one must reproduce bit for bit.
TBatchStatistics Straightforward(const std::vector<TReading>& readings, int blockSize, double upper, double lower)
{
  using Ext = long double;
  TBatchStatistics s;
  const int size = std::max(blockSize, 1);
  const bool hasUpper = HasValue(upper), hasLower = HasValue(lower);
  std::vector<Ext> means;
  Ext sum = 0, sumSq = 0, maximum = -INFINITY, minimum = INFINITY;
  int p = 0, n = 0;
  Ext S = 0, Q = 0;
  for (const TReading& r : readings) {
    if (r.Status & 2)
      ++p;
    if (r.Status == 3) {
      S += r.Value;
      Q += static_cast<Ext>(r.Value) * r.Value;
      ++n;
    }
    if (p < size)
      continue;
    if (n > 0) {
      const Ext m = S / n;
      s.BlockResults.push_back(
          {static_cast<double>(m), n > 2 ? static_cast<double>(std::sqrt(std::fabs(Q - S * S / n) / (n - 1))) : 0.0});
      means.push_back(m);
      sum += m;
      sumSq += m * m;
      if (hasUpper && m > upper)
        ++s.AboveCount;
      else if (hasLower && m < lower)
        ++s.BelowCount;
      else
        ++s.WithinCount;
      if (m > maximum)
        maximum = m;
      if (m < minimum)
        minimum = m;
    }
    p = n = 0;
    S = Q = 0;
  }
  const int N = s.StatCount = static_cast<int>(means.size());
  if (N == 0)
    return s;
  s.Maximum = static_cast<double>(maximum);
  s.Minimum = static_cast<double>(minimum);
  s.Mean = static_cast<double>(sum / N);
  s.StdDev = N > 2 ? static_cast<double>(std::sqrt(std::fabs(sumSq - sum * sum / N) / (N - 1))) : 0.0;
  s.VarCoeff = s.Mean != 0 ? s.StdDev * 100 / s.Mean : NoValue();
  s.MeasRange = s.Maximum - s.Minimum;
  if (hasUpper && hasLower) {
    s.LimitRange = upper - lower;
    if (s.StdDev != 0) {
      s.Cp = s.LimitRange / (6 * s.StdDev);
      s.Cpk = std::min((upper - s.Mean) / (3 * s.StdDev), (s.Mean - lower) / (3 * s.StdDev));
    }
  }
  std::vector<Ext> sorted = means;
  if (std::any_of(sorted.begin(), sorted.end(), [](Ext m) { return std::isnan(m); })) {
    s.Median = NoValue();
  } else {
    std::sort(sorted.begin(), sorted.end());
    s.Median =
        N % 2 ? static_cast<double>(sorted[N / 2]) : static_cast<double>((sorted[N / 2 - 1] + sorted[N / 2]) / 2);
  }
  s.AbovePercent = s.AboveCount * 100.0 / N;
  s.WithinPercent = s.WithinCount * 100.0 / N;
  s.BelowPercent = s.BelowCount * 100.0 / N;
  s.AboveText = hasUpper ? PercentText(s.AbovePercent) : "---";
  s.BelowText = hasLower ? PercentText(s.BelowPercent) : "---";
  s.WithinText = PercentText(s.WithinPercent);
  return s;
}

// Same bits, or both NaN.
bool Same(double a, double b)
{
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void ExpectSameFigures(const TBatchStatistics& got, const TBatchStatistics& want, const std::string& what)
{
  SCOPED_TRACE(what);
  ASSERT_EQ(got.BlockResults.size(), want.BlockResults.size());
  for (size_t i = 0; i < want.BlockResults.size(); ++i) {
    ASSERT_TRUE(Same(got.BlockResults[i].Mean, want.BlockResults[i].Mean)) << "block " << i;
    ASSERT_TRUE(Same(got.BlockResults[i].StdDev, want.BlockResults[i].StdDev)) << "block " << i;
  }
  EXPECT_EQ(got.StatCount, want.StatCount);
  EXPECT_EQ(got.AboveCount, want.AboveCount);
  EXPECT_EQ(got.WithinCount, want.WithinCount);
  EXPECT_EQ(got.BelowCount, want.BelowCount);
  const std::pair<const char*, std::pair<double, double>> figures[] = {
      {"Mean", {got.Mean, want.Mean}},
      {"StdDev", {got.StdDev, want.StdDev}},
      {"VarCoeff", {got.VarCoeff, want.VarCoeff}},
      {"Cp", {got.Cp, want.Cp}},
      {"Cpk", {got.Cpk, want.Cpk}},
      {"LimitRange", {got.LimitRange, want.LimitRange}},
      {"Minimum", {got.Minimum, want.Minimum}},
      {"Maximum", {got.Maximum, want.Maximum}},
      {"MeasRange", {got.MeasRange, want.MeasRange}},
      {"Median", {got.Median, want.Median}},
      {"AbovePercent", {got.AbovePercent, want.AbovePercent}},
      {"BelowPercent", {got.BelowPercent, want.BelowPercent}},
  };
  for (const auto& [name, values] : figures)
    EXPECT_TRUE(Same(values.first, values.second)) << name << ": " << values.first << " vs " << values.second;
  EXPECT_EQ(got.AboveText, want.AboveText);
  EXPECT_EQ(got.WithinText, want.WithinText);
  EXPECT_EQ(got.BelowText, want.BelowText);
}

}  // namespace

TEST(Statistics, SameAsTheStraightforwardComputation)
{
  // Random batches of many kinds; the optimised computation must give every
  // figure with the same bits, the median of an even count included.
  struct Kind {
    const char* name;
    std::function<double(std::mt19937_64&)> value;
  };
  const auto uniform = [](double lo, double hi) {
    return [=](std::mt19937_64& g) { return std::uniform_real_distribution<double>(lo, hi)(g); };
  };
  const Kind kinds[] = {
      {"thicknesses in 0.001 um", [](std::mt19937_64& g) { return 60 + static_cast<double>(g() % 80000) / 1000; }},
      {"full double precision", uniform(80, 120)},
      {"few distinct values", [](std::mt19937_64& g) { return 10 + 0.1 * static_cast<double>(g() % 4); }},
      {"one value", [](std::mt19937_64&) { return 7.3; }},
      {"around zero", uniform(-1, 1)},
      {"negative", uniform(-500, -100)},
      {"wide range",
       [](std::mt19937_64& g) {
         return std::ldexp(1.0 + static_cast<double>(g() % 1000), static_cast<int>(g() % 60) - 30);
       }},
      {"huge", uniform(1e300, 1e301)},
      {"subnormal", [](std::mt19937_64& g) { return std::ldexp(static_cast<double>(g() % 7), -1074); }},
      {"with infinity", [](std::mt19937_64& g) { return g() % 50 == 0 ? INFINITY : 100.0; }},
      {"with NaN", [](std::mt19937_64& g) { return g() % 50 == 0 ? std::numeric_limits<double>::quiet_NaN() : 100.0; }},
  };
  const int blockSizes[] = {0, 1, 2, 3, 4, 5, 7, 8, 16, 255};
  const double limits[][2] = {{NoValue(), NoValue()}, {120, 80}, {100, NoValue()}, {NoValue(), 100}, {10.2, 10.1}};
  std::mt19937_64 g(20240611);
  int cases = 0;
  for (const Kind& kind : kinds) {
    for (const int size : blockSizes) {
      for (const auto& limit : limits) {
        // Counts that give even and odd numbers of blocks, and none.
        for (const size_t count :
             {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{40}, size_t{41}, size_t{3000} + g() % 2000}) {
          std::vector<TReading> readings(count);
          for (TReading& r : readings) {
            r.Value = kind.value(g);
            // Mostly active; deleted, invalid and the old lone bit 0 as well.
            const unsigned pick = g() % 100;
            r.Status = pick < 85 ? 3 : pick < 92 ? 2 : pick < 97 ? 0 : 1;
          }
          const std::string what = std::string(kind.name) + ", block size " + std::to_string(size) + ", " +
                                   std::to_string(count) + " readings, limits " + std::to_string(limit[0]) + " " +
                                   std::to_string(limit[1]);
          const TBatchStatistics want = Straightforward(readings, size, limit[0], limit[1]);
          TBatchStatistics got;
          ComputeStatistics(readings, size, limit[0], limit[1], got);
          ExpectSameFigures(got, want, what);
          // Given in pieces of random length, as a file is decoded; blocks straddle them.
          TBatchStatistics pieced;
          TStatisticsBuilder builder(size, limit[0], limit[1], pieced);
          for (size_t at = 0; at < count;) {
            const size_t length = std::min<size_t>(count - at, g() % 9);
            builder.Add(std::span<const TReading>(readings).subspan(at, length));
            at += length;
          }
          builder.Finish(readings);
          ExpectSameFigures(pieced, want, what + ", in pieces");
          if (HasFailure())
            return;
          ++cases;
        }
      }
    }
  }
  EXPECT_GT(cases, 3000);
}

TEST(Statistics, EvenMedianOfMeansThatRoundToTheSameDouble)
{
  // Block means 1 + 2^-52 / 3 and 1 - 2^-52 / 6 both round to 1.0; only their
  // extended values give the right middle pair.
  const double e = std::ldexp(1.0, -52);
  std::vector<TReading> r = Active({1, 1, 1 + e, 1, 1, 1 - e / 2, 3, 3, 3, -1, -1, -1});
  const TBatchStatistics s = Compute(r, 3);
  ExpectSameFigures(s, Straightforward(r, 3, NoValue(), NoValue()), "pairs");
  EXPECT_EQ(s.Median, 1.0);
}
