// The figures over block means follow the rules of a batch's statistics exactly.
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "batch/no_value.h"
#include "batch/statistics.h"

namespace {

void ExpectSame(double a, double b, const char* what)
{
  if (std::isnan(a) || std::isnan(b))
    EXPECT_TRUE(std::isnan(a) && std::isnan(b)) << what << ": " << a << " vs " << b;
  else
    EXPECT_EQ(a, b) << what;
}

TEST(MeanStatistics, AreThoseOfABatchWithBlockSizeOne)
{
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::vector<double> Values;
    double Lower, Upper;
  } cases[] = {
      {{10, 12, 14}, NoValue(), NoValue()},
      {{10, 14}, 5, 15},
      {{4, 10, 16}, 5, 15},
      {{100.1, 99.7, 100.3, 101.9, 98.2, 100.0}, 90, 110},
      {{1e300, -1e300, 3, 3e-300}, NoValue(), 1},
      {{1, NoValue(), 3}, 0, 2},
      {{1, inf, 3}, 0, 2},
      {{}, 1, 2},
      {{5, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4}, NoValue(), NoValue()},
  };
  for (const auto& c : cases) {
    std::vector<TReading> readings;
    for (double v : c.Values)
      readings.push_back(TReading{v});
    TBatchStatistics batch, means;
    ComputeStatistics(readings, 1, c.Upper, c.Lower, batch);
    // In two parts, as the batches of a summary give them.
    const std::size_t half = c.Values.size() / 2;
    const std::span<const double> all(c.Values);
    const std::span<const double> parts[] = {all.first(half), all.subspan(half)};
    ComputeMeanStatistics(parts, c.Upper, c.Lower, means);
    EXPECT_EQ(means.StatCount, batch.StatCount);
    EXPECT_EQ(means.AboveCount, batch.AboveCount);
    EXPECT_EQ(means.WithinCount, batch.WithinCount);
    EXPECT_EQ(means.BelowCount, batch.BelowCount);
    EXPECT_EQ(means.AboveText, batch.AboveText);
    EXPECT_EQ(means.BelowText, batch.BelowText);
    ExpectSame(means.Mean, batch.Mean, "mean");
    ExpectSame(means.StdDev, batch.StdDev, "std dev");
    ExpectSame(means.VarCoeff, batch.VarCoeff, "var coeff");
    ExpectSame(means.Cp, batch.Cp, "Cp");
    ExpectSame(means.Cpk, batch.Cpk, "Cpk");
    ExpectSame(means.Minimum, batch.Minimum, "minimum");
    ExpectSame(means.Maximum, batch.Maximum, "maximum");
    ExpectSame(means.Median, batch.Median, "median");
    EXPECT_TRUE(means.BlockResults.empty());
  }
}

}  // namespace
