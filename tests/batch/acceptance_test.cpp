#include "batch/acceptance.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Readings from values; a negative value stands for a deleted reading of that magnitude.
std::vector<TReading> Batch(std::initializer_list<double> values)
{
  std::vector<TReading> out;
  for (double v : values) {
    TReading r;
    r.Value = v < 0 ? -v : v;
    r.Status = v < 0 ? kStatusDeleted : kStatusActive;
    out.push_back(r);
  }
  return out;
}

TAcceptanceCriteria Iso(double ndft, double max = NoValue())
{
  TAcceptanceCriteria k;
  k.Standard = TAcceptanceStandard::Iso19840;
  k.Ndft = ndft;
  k.MaxDft = max;
  return k;
}

TAcceptanceCriteria Pspc(double ndft)
{
  TAcceptanceCriteria k;
  k.Standard = TAcceptanceStandard::Pspc;
  k.Ndft = ndft;
  return k;
}

TAcceptanceCriteria Pa2(double min, double max, int level = kPa2DefaultLevel)
{
  TAcceptanceCriteria k;
  k.Standard = TAcceptanceStandard::Pa2;
  k.Minimum = min;
  k.Maximum = max;
  k.Level = level;
  return k;
}

struct TCase {
  const char* Name;
  TAcceptanceCriteria Criteria;
  std::vector<TReading> Readings;
  int BlockSize;
  TAcceptanceVerdict Verdict;
  // The failed criteria, in the standard's order.
  std::vector<TCriterionId> Failed;
};

std::vector<TCriterionId> FailedOf(const TAcceptanceResult& r)
{
  std::vector<TCriterionId> out;
  for (const TCriterionResult& c : r.Checks)
    if (!c.Passed)
      out.push_back(c.Id);
  return out;
}

using V = TAcceptanceVerdict;
using C = TCriterionId;

const TCase kCases[] = {
    // ISO 19840, NDFT 100: 10 readings, mean 100+.
    {"IsoAllAtNdft", Iso(100), Batch({100, 100, 100, 100, 100}), 1, V::Pass, {}},
    {"IsoExactly80PercentPasses", Iso(100), Batch({80, 120, 120, 120, 120, 120, 120, 120, 120, 120}), 1, V::Pass, {}},
    {"IsoJustBelow80PercentFails",
     Iso(100),
     Batch({79.9, 120, 120, 120, 120, 120, 120, 120, 120, 120}),
     1,
     V::Fail,
     {C::IsoBelowLow}},
    // 2 of 10 between 80 % and NDFT is exactly 20 %: not below 20 %.
    {"IsoBandExactly20PercentFails",
     Iso(100),
     Batch({90, 90, 120, 120, 120, 120, 120, 120, 120, 120}),
     1,
     V::Fail,
     {C::IsoBandShare}},
    {"IsoBandBelow20PercentPasses", Iso(100), Batch({90, 120, 120, 120, 120, 120, 120, 120, 120, 120}), 1, V::Pass, {}},
    {"IsoMeanBelowNdftFails",
     Iso(100),
     Batch({99, 100, 100, 100, 100, 100, 100, 100, 100, 100}),
     1,
     V::Fail,
     {C::IsoMean}},
    {"IsoOneOverMaximumFails", Iso(100, 300), Batch({100, 100, 300.1, 100, 100}), 1, V::Fail, {C::IsoAboveMax}},
    {"IsoAtMaximumPasses", Iso(100, 300), Batch({100, 100, 300, 100, 100}), 1, V::Pass, {}},
    {"IsoDeletedReadingsIgnored", Iso(100), Batch({100, -10, 100, -500, 100}), 1, V::Pass, {}},
    {"IsoEmptyFails", Iso(100), Batch({}), 1, V::Fail, {C::HasReadings}},
    {"IsoOnlyDeletedFails", Iso(100), Batch({-100, -100}), 1, V::Fail, {C::HasReadings}},
    {"IsoNoNdftIncomplete", Iso(NoValue()), Batch({100}), 1, V::Incomplete, {}},
    // PSPC, NDFT 100: 9 of 10 at NDFT is exactly 90 %.
    {"PspcExactly90PercentPasses", Pspc(100), Batch({95, 100, 100, 100, 100, 100, 100, 100, 100, 100}), 1, V::Pass, {}},
    {"PspcBelow90PercentFails",
     Pspc(100),
     Batch({95, 95, 100, 100, 100, 100, 100, 100, 100, 100}),
     1,
     V::Fail,
     {C::PspcShareAtNdft}},
    {"PspcExactly90PercentOfNdftPasses",
     Pspc(100),
     Batch({90, 100, 100, 100, 100, 100, 100, 100, 100, 100}),
     1,
     V::Pass,
     {}},
    {"PspcBelow90PercentOfNdftFails",
     Pspc(100),
     Batch({89.9, 100, 100, 100, 100, 100, 100, 100, 100, 100}),
     1,
     V::Fail,
     {C::PspcBelowLow}},
    {"PspcDeletedReadingsIgnored", Pspc(100), Batch({100, -50, -50, 100}), 1, V::Pass, {}},
    {"PspcEmptyFails", Pspc(100), Batch({}), 1, V::Fail, {C::HasReadings}},
    // SSPC-PA 2, range 100-200, level 3: spots 80-240, area 100-200; blocks of three.
    {"Pa2SpotsWithinPass", Pa2(100, 200), Batch({100, 110, 120, 150, 160, 170}), 3, V::Pass, {}},
    {"Pa2SpotExactly80PercentPasses", Pa2(100, 200), Batch({80, 80, 80, 200, 200, 200}), 3, V::Pass, {}},
    {"Pa2SpotBelow80PercentFails", Pa2(100, 200), Batch({70, 80, 80, 200, 200, 200}), 3, V::Fail, {C::Pa2SpotBelowMin}},
    {"Pa2SpotAbove120PercentOfMaxFails",
     Pa2(100, 200),
     Batch({250, 250, 250, 100, 100, 100}),
     3,
     V::Fail,
     {C::Pa2SpotAboveMax}},
    // A single reading far out is not judged on its own when its spot mean is within.
    {"Pa2SingleReadingNotJudged", Pa2(100, 200), Batch({20, 160, 160, 150, 150, 150}), 3, V::Pass, {}},
    {"Pa2AreaMeanBelowMinimumFails", Pa2(100, 200), Batch({90, 90, 90, 95, 95, 95}), 3, V::Fail, {C::Pa2AreaBelowMin}},
    {"Pa2AreaMeanAboveMaximumFails",
     Pa2(100, 200),
     Batch({210, 210, 210, 205, 205, 205}),
     3,
     V::Fail,
     {C::Pa2AreaAboveMax}},
    {"Pa2Level1SpotBelowMinimumFails",
     Pa2(100, 200, 1),
     Batch({95, 95, 95, 150, 150, 150}),
     1,
     V::Fail,
     {C::Pa2SpotBelowMin}},
    {"Pa2Level5NoSpotMaximum", Pa2(100, 200, 5), Batch({400, 400, 400, 100, 100, 100, 100, 100, 100}), 3, V::Pass, {}},
    {"Pa2DeletedReadingsIgnored", Pa2(100, 200), Batch({150, -10, 150, 150}), 3, V::Pass, {}},
    {"Pa2EmptyFails", Pa2(100, 200), Batch({}), 3, V::Fail, {C::HasReadings}},
    // Readings after the last complete block form no spot.
    {"Pa2NoCompleteBlockFails", Pa2(100, 200), Batch({150, 150}), 3, V::Fail, {C::Pa2HasSpots}},
    {"Pa2LevelOutOfRangeIncomplete", Pa2(100, 200, 6), Batch({150}), 1, V::Incomplete, {}},
    {"Pa2MinimumAboveMaximumIncomplete", Pa2(200, 100), Batch({150}), 1, V::Incomplete, {}},
};

class AcceptanceCases : public testing::TestWithParam<TCase> {};

TEST_P(AcceptanceCases, Verdict)
{
  const TCase& c = GetParam();
  const TAcceptanceResult r = EvaluateAcceptance(c.Readings, c.BlockSize, c.Criteria);
  EXPECT_EQ(r.Verdict, c.Verdict);
  EXPECT_EQ(FailedOf(r), c.Failed);
}

INSTANTIATE_TEST_SUITE_P(Edges, AcceptanceCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

}  // namespace

TEST(Acceptance, IsoFiguresAndBrokenReadings)
{
  const auto readings = Batch({70, 90, -50, 120, 130, 140, 150, 160});
  const TAcceptanceResult r = EvaluateAcceptance(readings, 1, Iso(100, 155));
  ASSERT_EQ(r.Verdict, TAcceptanceVerdict::Fail);
  EXPECT_EQ(r.ReadingCount, 7);
  EXPECT_DOUBLE_EQ(r.Mean, (70 + 90 + 120 + 130 + 140 + 150 + 160) / 7.0);
  const TCriterionResult* low = r.Find(TCriterionId::IsoBelowLow);
  ASSERT_NE(low, nullptr);
  EXPECT_DOUBLE_EQ(low->Threshold, 80);
  EXPECT_EQ(low->Readings, std::vector<std::int32_t>{0});
  const TCriterionResult* band = r.Find(TCriterionId::IsoBandShare);
  ASSERT_NE(band, nullptr);
  EXPECT_NEAR(band->Value, 100.0 / 7, 1e-12);
  EXPECT_TRUE(band->Passed);
  EXPECT_TRUE(band->Readings.empty());
  const TCriterionResult* max = r.Find(TCriterionId::IsoAboveMax);
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(max->Readings, std::vector<std::int32_t>{7});

  const std::vector<std::uint32_t> marks = BrokenCriteriaPerReading(r, readings.size());
  EXPECT_EQ(marks[0], 1u << static_cast<unsigned>(TCriterionId::IsoBelowLow));
  EXPECT_EQ(marks[1], 0u);
  EXPECT_EQ(marks[7], 1u << static_cast<unsigned>(TCriterionId::IsoAboveMax));
}

TEST(Acceptance, IsoBandShareInclusiveByContract)
{
  TAcceptanceRules rules;
  rules.IsoBandShareInclusive = true;
  const auto readings = Batch({90, 90, 120, 120, 120, 120, 120, 120, 120, 120});
  EXPECT_EQ(EvaluateAcceptance(readings, 1, Iso(100), rules).Verdict, TAcceptanceVerdict::Pass);
}

TEST(Acceptance, Pa2NamesBrokenSpotsAndTheirReadings)
{
  // Blocks of 2: 150, 65 (broken), then a deleted reading and 150; the last reading forms no block.
  const auto readings = Batch({150, 150, 60, 70, -10, 150, 150});
  const TAcceptanceResult r = EvaluateAcceptance(readings, 2, Pa2(100, 200));
  ASSERT_EQ(r.Verdict, TAcceptanceVerdict::Fail);
  EXPECT_EQ(r.SpotCount, 3);
  EXPECT_DOUBLE_EQ(r.SpotLow, 80);
  EXPECT_DOUBLE_EQ(r.SpotHigh, 240);
  const TCriterionResult* low = r.Find(TCriterionId::Pa2SpotBelowMin);
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->Value, 1);
  EXPECT_EQ(low->Blocks, std::vector<std::int32_t>{1});
  EXPECT_EQ(low->Readings, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(BrokenCriteriaPerBlock(r, 3),
            (std::vector<std::uint32_t>{0, 1u << static_cast<unsigned>(C::Pa2SpotBelowMin), 0}));
}

TEST(Acceptance, Pa2LevelTableIsAParameter)
{
  TAcceptanceRules rules;
  rules.Pa2Levels[2] = {90, 110, 100, 100};
  const auto readings = Batch({85, 85, 85, 150, 150, 150});
  EXPECT_EQ(EvaluateAcceptance(readings, 3, Pa2(100, 200)).Verdict, TAcceptanceVerdict::Pass);
  EXPECT_EQ(EvaluateAcceptance(readings, 3, Pa2(100, 200), rules).Verdict, TAcceptanceVerdict::Fail);
}

TEST(Acceptance, StandardKeysRoundTrip)
{
  for (auto s :
       {TAcceptanceStandard::None, TAcceptanceStandard::Iso19840, TAcceptanceStandard::Pspc, TAcceptanceStandard::Pa2})
    EXPECT_EQ(AcceptanceStandardFromKey(AcceptanceStandardKey(s)), s);
  EXPECT_FALSE(AcceptanceStandardFromKey("ISO").has_value());
}
