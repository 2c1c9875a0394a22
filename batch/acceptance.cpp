#include "batch/acceptance.h"

#include <algorithm>
#include <cmath>

namespace {

struct TStandardNames {
  TAcceptanceStandard Standard;
  std::string_view Key;
  std::string_view Name;
};

constexpr TStandardNames kStandardNames[] = {
    {TAcceptanceStandard::None, "none", "None"},
    {TAcceptanceStandard::Iso19840, "iso19840", "ISO 19840"},
    {TAcceptanceStandard::Pspc, "pspc", "IMO PSPC 90/10"},
    {TAcceptanceStandard::Pa2, "pa2", "SSPC-PA 2"},
};

// A spot: one block with at least one active reading, formed as the statistics form blocks.
struct TSpot {
  double Mean = 0;
  std::vector<std::int32_t> Readings;  // its active readings
};

std::vector<TSpot> Spots(std::span<const TReading> readings, int blockSize)
{
  const unsigned size = blockSize < 1 ? 1u : static_cast<unsigned>(blockSize);
  std::vector<TSpot> spots;
  TSpot current;
  long double sum = 0;
  unsigned positions = 0;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const TReading& r = readings[i];
    if (r.Status & kStatusPosition)
      ++positions;
    if (r.IsActive()) {
      sum += r.Value;
      current.Readings.push_back(static_cast<std::int32_t>(i));
    }
    if (positions == size) {
      if (!current.Readings.empty()) {
        current.Mean = static_cast<double>(sum / static_cast<long double>(current.Readings.size()));
        spots.push_back(std::move(current));
      }
      current = {};
      sum = 0;
      positions = 0;
    }
  }
  return spots;
}

// p % of a thickness, exact for whole figures (80 % of 100 um is 80 um, not 80.000...1).
double PercentOf(double value, double percent)
{
  return value * percent / 100;
}

double Share(int count, int total)
{
  return total == 0 ? 0 : count * 100.0 / total;
}

bool ValidThickness(double v)
{
  return std::isfinite(v) && v > 0;
}

TCriterionResult Criterion(TCriterionId id, TCriterionKind kind)
{
  TCriterionResult c;
  c.Id = id;
  c.Kind = kind;
  return c;
}

TCriterionResult Counted(TCriterionId id, double threshold)
{
  TCriterionResult c = Criterion(id, TCriterionKind::Count);
  c.Threshold = threshold;
  return c;
}

void Close(TCriterionResult& c)
{
  switch (c.Kind) {
    case TCriterionKind::Count:
      c.Value = static_cast<double>(std::max(c.Readings.size(), c.Blocks.size()));
      c.Passed = c.Value == 0;
      break;
    case TCriterionKind::AtLeast:
    case TCriterionKind::ShareAtLeast:
      c.Passed = c.Value >= c.Limit;
      break;
    case TCriterionKind::AtMost:
      c.Passed = c.Value <= c.Limit;
      break;
    case TCriterionKind::ShareBelow:
      c.Passed = c.Inclusive ? c.Value <= c.Limit : c.Value < c.Limit;
      break;
  }
}

std::vector<std::int32_t> ActiveIndices(std::span<const TReading> readings)
{
  std::vector<std::int32_t> out;
  for (std::size_t i = 0; i < readings.size(); ++i)
    if (readings[i].IsActive())
      out.push_back(static_cast<std::int32_t>(i));
  return out;
}

double MeanOf(std::span<const TReading> readings, const std::vector<std::int32_t>& indices)
{
  long double sum = 0;
  for (std::int32_t i : indices)
    sum += readings[static_cast<std::size_t>(i)].Value;
  return indices.empty() ? NoValue() : static_cast<double>(sum / static_cast<long double>(indices.size()));
}

void JudgeIso(std::span<const TReading> readings, const TAcceptanceCriteria& k, const TAcceptanceRules& rules,
              TAcceptanceResult& result)
{
  const std::vector<std::int32_t> active = ActiveIndices(readings);
  result.ReadingCount = static_cast<int>(active.size());
  result.Mean = MeanOf(readings, active);

  TCriterionResult mean = Criterion(TCriterionId::IsoMean, TCriterionKind::AtLeast);
  mean.Value = result.Mean;
  mean.Limit = k.Ndft;
  const double low = PercentOf(k.Ndft, rules.IsoLowPercent);
  TCriterionResult belowLow = Counted(TCriterionId::IsoBelowLow, low);
  belowLow.Percent = rules.IsoLowPercent;
  TCriterionResult band = Criterion(TCriterionId::IsoBandShare, TCriterionKind::ShareBelow);
  band.Limit = rules.IsoBandSharePercent;
  band.Inclusive = rules.IsoBandShareInclusive;
  band.Threshold = low;  // the band runs from here up to NDFT
  band.Percent = rules.IsoLowPercent;
  TCriterionResult aboveMax = Counted(TCriterionId::IsoAboveMax, k.MaxDft);

  for (std::int32_t i : active) {
    const double v = readings[static_cast<std::size_t>(i)].Value;
    if (v < low)
      belowLow.Readings.push_back(i);
    else if (v < k.Ndft)
      band.Readings.push_back(i);
    if (HasValue(k.MaxDft) && v > k.MaxDft)
      aboveMax.Readings.push_back(i);
  }
  band.Value = Share(static_cast<int>(band.Readings.size()), result.ReadingCount);

  for (TCriterionResult* c : {&mean, &belowLow, &band})
    Close(*c);
  // The band's readings are named only when the share broke the rule: each of them alone is
  // acceptable.
  if (band.Passed)
    band.Readings.clear();
  result.Checks.push_back(std::move(mean));
  result.Checks.push_back(std::move(belowLow));
  result.Checks.push_back(std::move(band));
  if (HasValue(k.MaxDft)) {
    Close(aboveMax);
    result.Checks.push_back(std::move(aboveMax));
  }
}

void JudgePspc(std::span<const TReading> readings, const TAcceptanceCriteria& k, const TAcceptanceRules& rules,
               TAcceptanceResult& result)
{
  const std::vector<std::int32_t> active = ActiveIndices(readings);
  result.ReadingCount = static_cast<int>(active.size());
  result.Mean = MeanOf(readings, active);

  TCriterionResult share = Criterion(TCriterionId::PspcShareAtNdft, TCriterionKind::ShareAtLeast);
  share.Limit = rules.PspcSharePercent;
  share.Threshold = k.Ndft;
  const double low = PercentOf(k.Ndft, rules.PspcLowPercent);
  TCriterionResult belowLow = Counted(TCriterionId::PspcBelowLow, low);
  belowLow.Percent = rules.PspcLowPercent;
  std::vector<std::int32_t> belowNdft;
  for (std::int32_t i : active) {
    const double v = readings[static_cast<std::size_t>(i)].Value;
    if (v < k.Ndft)
      belowNdft.push_back(i);
    if (v < low)
      belowLow.Readings.push_back(i);
  }
  share.Value = Share(result.ReadingCount - static_cast<int>(belowNdft.size()), result.ReadingCount);
  Close(share);
  if (!share.Passed)
    share.Readings = std::move(belowNdft);
  Close(belowLow);
  result.Checks.push_back(std::move(share));
  result.Checks.push_back(std::move(belowLow));
}

void JudgePa2(std::span<const TReading> readings, int blockSize, const TAcceptanceCriteria& k,
              const TAcceptanceRules& rules, TAcceptanceResult& result)
{
  result.ReadingCount = static_cast<int>(ActiveIndices(readings).size());
  const std::vector<TSpot> spots = Spots(readings, blockSize);
  result.SpotCount = static_cast<int>(spots.size());
  const TPa2Level& level = rules.Pa2Levels[static_cast<std::size_t>(k.Level - 1)];
  auto limit = [](double thickness, double percent) {
    return IsNoValue(percent) ? NoValue() : PercentOf(thickness, percent);
  };
  result.SpotLow = limit(k.Minimum, level.SpotMinPercent);
  result.SpotHigh = limit(k.Maximum, level.SpotMaxPercent);
  result.AreaLow = limit(k.Minimum, level.AreaMinPercent);
  result.AreaHigh = limit(k.Maximum, level.AreaMaxPercent);

  TCriterionResult hasSpots = Criterion(TCriterionId::Pa2HasSpots, TCriterionKind::AtLeast);
  hasSpots.Value = result.SpotCount;
  hasSpots.Limit = 1;
  Close(hasSpots);
  result.Checks.push_back(std::move(hasSpots));
  if (spots.empty())
    return;

  TCriterionResult spotLow = Counted(TCriterionId::Pa2SpotBelowMin, result.SpotLow);
  spotLow.Percent = level.SpotMinPercent;
  TCriterionResult spotHigh = Counted(TCriterionId::Pa2SpotAboveMax, result.SpotHigh);
  spotHigh.Percent = level.SpotMaxPercent;
  long double sum = 0;
  for (std::size_t b = 0; b < spots.size(); ++b) {
    const TSpot& s = spots[b];
    sum += s.Mean;
    TCriterionResult* broken = nullptr;
    if (HasValue(result.SpotLow) && s.Mean < result.SpotLow)
      broken = &spotLow;
    else if (HasValue(result.SpotHigh) && s.Mean > result.SpotHigh)
      broken = &spotHigh;
    if (broken) {
      broken->Blocks.push_back(static_cast<std::int32_t>(b));
      broken->Readings.insert(broken->Readings.end(), s.Readings.begin(), s.Readings.end());
    }
  }
  // The area mean is the mean of the spot means.
  result.Mean = static_cast<double>(sum / static_cast<long double>(spots.size()));
  for (TCriterionResult* c : {&spotLow, &spotHigh}) {
    Close(*c);
    c->Value = static_cast<double>(c->Blocks.size());
  }
  result.Checks.push_back(std::move(spotLow));
  if (HasValue(result.SpotHigh))
    result.Checks.push_back(std::move(spotHigh));

  TCriterionResult areaLow = Criterion(TCriterionId::Pa2AreaBelowMin, TCriterionKind::AtLeast);
  areaLow.Value = result.Mean;
  areaLow.Limit = result.AreaLow;
  areaLow.Percent = level.AreaMinPercent;
  Close(areaLow);
  result.Checks.push_back(std::move(areaLow));
  if (HasValue(result.AreaHigh)) {
    TCriterionResult areaHigh = Criterion(TCriterionId::Pa2AreaAboveMax, TCriterionKind::AtMost);
    areaHigh.Value = result.Mean;
    areaHigh.Limit = result.AreaHigh;
    areaHigh.Percent = level.AreaMaxPercent;
    Close(areaHigh);
    result.Checks.push_back(std::move(areaHigh));
  }
}

}  // namespace

bool TAcceptanceCriteria::operator==(const TAcceptanceCriteria& o) const
{
  auto same = [](double a, double b) { return a == b || (IsNoValue(a) && IsNoValue(b)); };
  return Standard == o.Standard && same(Ndft, o.Ndft) && same(MaxDft, o.MaxDft) && same(Minimum, o.Minimum) &&
         same(Maximum, o.Maximum) && Level == o.Level;
}

TAcceptanceRules::TAcceptanceRules() : Pa2Levels(DefaultPa2Levels()) {}

const TPa2LevelTable& DefaultPa2Levels()
{
  // Spot minimum, spot maximum (percent of the specified minimum and maximum), area minimum,
  // area maximum. The area mean stays within the specified range at every level.
  static const TPa2LevelTable table = {{
      {100, 100, 100, 100},       // level 1 (not confirmed by a public summary)
      {100, 110, 100, 100},       // level 2 (not confirmed by a public summary)
      {80, 120, 100, 100},        // level 3: naylornetwork "SSPC-PA 2 Basics"; slideplayer 1430003
      {80, 150, 100, 100},        // level 4 (not confirmed by a public summary)
      {80, NoValue(), 100, 100},  // level 5 (not confirmed by a public summary)
  }};
  return table;
}

std::string_view AcceptanceStandardKey(TAcceptanceStandard standard)
{
  for (const TStandardNames& n : kStandardNames)
    if (n.Standard == standard)
      return n.Key;
  return {};
}

std::optional<TAcceptanceStandard> AcceptanceStandardFromKey(std::string_view key)
{
  for (const TStandardNames& n : kStandardNames)
    if (n.Key == key)
      return n.Standard;
  return std::nullopt;
}

std::string_view AcceptanceStandardName(TAcceptanceStandard standard)
{
  for (const TStandardNames& n : kStandardNames)
    if (n.Standard == standard)
      return n.Name;
  return {};
}

std::string_view AcceptanceCriteriaProblem(const TAcceptanceCriteria& k)
{
  switch (k.Standard) {
    case TAcceptanceStandard::None:
      return "No standard chosen";
    case TAcceptanceStandard::Iso19840:
      if (!ValidThickness(k.Ndft))
        return "NDFT missing";
      if (HasValue(k.MaxDft) && !(std::isfinite(k.MaxDft) && k.MaxDft >= k.Ndft))
        return "Maximum below NDFT";
      return {};
    case TAcceptanceStandard::Pspc:
      return ValidThickness(k.Ndft) ? std::string_view{} : std::string_view{"NDFT missing"};
    case TAcceptanceStandard::Pa2:
      if (!ValidThickness(k.Minimum) || !ValidThickness(k.Maximum))
        return "Minimum and maximum missing";
      if (k.Minimum > k.Maximum)
        return "Minimum above maximum";
      if (k.Level < 1 || k.Level > kPa2LevelCount)
        return "Level must be 1 to 5";
      return {};
  }
  return "No standard chosen";
}

const TCriterionResult* TAcceptanceResult::Find(TCriterionId id) const
{
  for (const TCriterionResult& c : Checks)
    if (c.Id == id)
      return &c;
  return nullptr;
}

TAcceptanceResult EvaluateAcceptance(std::span<const TReading> readings, int blockSize,
                                     const TAcceptanceCriteria& criteria, const TAcceptanceRules& rules)
{
  TAcceptanceResult result;
  result.Criteria = criteria;
  if (!AcceptanceCriteriaProblem(criteria).empty())
    return result;

  // Nothing measured proves nothing: an empty batch fails every standard.
  TCriterionResult hasReadings = Criterion(TCriterionId::HasReadings, TCriterionKind::AtLeast);
  hasReadings.Limit = 1;
  hasReadings.Value = static_cast<double>(ActiveIndices(readings).size());
  Close(hasReadings);
  const bool any = hasReadings.Passed;
  result.Checks.push_back(std::move(hasReadings));
  if (any) {
    switch (criteria.Standard) {
      case TAcceptanceStandard::Iso19840:
        JudgeIso(readings, criteria, rules, result);
        break;
      case TAcceptanceStandard::Pspc:
        JudgePspc(readings, criteria, rules, result);
        break;
      case TAcceptanceStandard::Pa2:
        JudgePa2(readings, blockSize, criteria, rules, result);
        break;
      case TAcceptanceStandard::None:
        break;
    }
  }
  const bool passed =
      std::all_of(result.Checks.begin(), result.Checks.end(), [](const TCriterionResult& c) { return c.Passed; });
  result.Verdict = passed ? TAcceptanceVerdict::Pass : TAcceptanceVerdict::Fail;
  return result;
}

namespace {

std::vector<std::uint32_t> BrokenPer(const TAcceptanceResult& result, std::size_t count,
                                     std::vector<std::int32_t> TCriterionResult::*list)
{
  std::vector<std::uint32_t> out(count, 0);
  for (const TCriterionResult& c : result.Checks) {
    if (c.Passed)
      continue;
    for (std::int32_t i : c.*list)
      if (i >= 0 && static_cast<std::size_t>(i) < count)
        out[static_cast<std::size_t>(i)] |= 1u << static_cast<unsigned>(c.Id);
  }
  return out;
}

}  // namespace

std::vector<std::uint32_t> BrokenCriteriaPerReading(const TAcceptanceResult& result, std::size_t readingCount)
{
  return BrokenPer(result, readingCount, &TCriterionResult::Readings);
}

std::vector<std::uint32_t> BrokenCriteriaPerBlock(const TAcceptanceResult& result, std::size_t blockCount)
{
  return BrokenPer(result, blockCount, &TCriterionResult::Blocks);
}
