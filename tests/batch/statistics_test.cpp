#include "batch/statistics.h"

#include <cmath>
#include <limits>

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

} // namespace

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
  EXPECT_EQ(s.BlockResults[0].StdDev, 0); // two readings in the block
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
  EXPECT_EQ(s.AboveText, "33%"); // not recomputed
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
    x.Value = 1e6 + (i % 3); // 1e6, 1e6+1, 1e6+2, ...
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
