#pragma once
// Acceptance of a batch against the coating-inspection standards a contract names:
// ISO 19840, IMO PSPC (the 90/10 rule) and SSPC-PA 2 with its restriction levels.
//
// Readings are judged as stored (the gauge has already applied offset and roughness).
// Only active readings count; a block of the batch is what SSPC-PA 2 calls a spot.
// Thicknesses are micrometres; percentages are percent (80 means 80 %).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "batch/no_value.h"
#include "batch/reading.h"

enum class TAcceptanceStandard : std::uint8_t {
  None = 0,
  Iso19840 = 1,
  Pspc = 2,
  Pa2 = 3,
};

// "iso19840", "pspc", "pa2" (and "none"): the names of the command line and the batch file.
std::string_view AcceptanceStandardKey(TAcceptanceStandard standard);
std::optional<TAcceptanceStandard> AcceptanceStandardFromKey(std::string_view key);
// "ISO 19840", "IMO PSPC 90/10", "SSPC-PA 2" ("None").
std::string_view AcceptanceStandardName(TAcceptanceStandard standard);

inline constexpr int kPa2LevelCount = 5;
inline constexpr int kPa2DefaultLevel = 3;

// One SSPC-PA 2 restriction level: the spot means and the area mean as a percentage of the
// specified minimum and maximum. NoValue() for a side the level leaves unrestricted.
struct TPa2Level {
  double SpotMinPercent;  // of the specified minimum
  double SpotMaxPercent;  // of the specified maximum
  double AreaMinPercent;
  double AreaMaxPercent;
};
using TPa2LevelTable = std::array<TPa2Level, kPa2LevelCount>;  // levels 1 to 5

// The figures of a batch's criteria: which standard and the thicknesses the contract names.
struct TAcceptanceCriteria {
  TAcceptanceStandard Standard = TAcceptanceStandard::None;
  double Ndft = NoValue();     // nominal dry film thickness (ISO 19840, PSPC)
  double MaxDft = NoValue();   // ISO 19840: the maximum, when the contract gives one
  double Minimum = NoValue();  // SSPC-PA 2: the specified range
  double Maximum = NoValue();
  int Level = kPa2DefaultLevel;  // SSPC-PA 2 restriction level 1-5

  // No value equals no value.
  bool operator==(const TAcceptanceCriteria& other) const;
};

// What a standard leaves to the contract, and the published figures, as parameters.
struct TAcceptanceRules {
  // ISO 19840 (public summary: vereniging-qualion.nl, "discussie opdrachtgever over laagdikte",
  // August 2012, quoting NEN-ISO 19840): every reading at least 80 % of NDFT; the readings
  // between 80 % and NDFT fewer than 20 % of all readings ("minder dan 20 %"); every reading
  // at most the maximum ("minder dan of gelijk"); the mean at least NDFT.
  double IsoLowPercent = 80;
  double IsoBandSharePercent = 20;
  // Both summaries (also defelsko.com, "How to Use ISO 19840 Mode ... PosiTector 6000": "less than
  // 20% of the total number") read the share as strictly below; a contract may accept exactly 20 %.
  bool IsoBandShareInclusive = false;
  // IMO PSPC (public summary: tqc.eu FAQ "Coating thickness gauge PosiTector 6000", and
  // shipcalculators.com "hull-pspc-ndft" citing IMO MSC.215(82)): 90 % of all readings at
  // least NDFT and none of the remaining 10 % below 0.9 x NDFT.
  double PspcSharePercent = 90;
  double PspcLowPercent = 90;
  // SSPC-PA 2 restriction levels; see DefaultPa2Levels().
  TPa2LevelTable Pa2Levels;

  TAcceptanceRules();
};

// The restriction-level table used unless a contract gives its own.
// Level 3 is from public summaries (naylornetwork.com "SSPC-PA 2 Basics", SSPC newsletter;
// slideplayer.com 1430003 "SSPC PA-2 ... How much is enough?": no spot below 80 % of the
// minimum or above 120 % of the maximum, the area mean within the specified range).
// Levels 1, 2, 4 and 5 (100/100, 100/110, 80/150, 80/unrestricted) were not found in a
// public summary; they are the commonly quoted figures and are a parameter for that reason.
const TPa2LevelTable& DefaultPa2Levels();

enum class TCriterionId : std::uint8_t {
  HasReadings,      // at least one active reading (every standard)
  IsoMean,          // mean of the readings >= NDFT
  IsoBelowLow,      // readings below 80 % of NDFT: none
  IsoBandShare,     // readings from 80 % of NDFT up to NDFT: share below 20 %
  IsoAboveMax,      // readings above the maximum: none
  PspcShareAtNdft,  // share of readings >= NDFT: at least 90 %
  PspcBelowLow,     // readings below 90 % of NDFT: none
  Pa2HasSpots,      // at least one spot (block with an active reading)
  Pa2SpotBelowMin,  // spot means below the level's lower limit: none
  Pa2SpotAboveMax,  // spot means above the level's upper limit: none
  Pa2AreaBelowMin,  // area mean >= the level's area minimum
  Pa2AreaAboveMax,  // area mean <= the level's area maximum
};

// How a criterion's figure is to be read.
enum class TCriterionKind : std::uint8_t {
  Count,        // Value is a number of readings or spots that must be 0 (Limit unused)
  AtLeast,      // Value (a thickness) must be >= Limit
  AtMost,       // Value (a thickness) must be <= Limit
  ShareBelow,   // Value (percent) must be < Limit (<= when Inclusive)
  ShareAtLeast  // Value (percent) must be >= Limit
};

struct TCriterionResult {
  TCriterionId Id = TCriterionId::HasReadings;
  TCriterionKind Kind = TCriterionKind::Count;
  bool Passed = true;
  double Value = 0;              // the figure found
  double Limit = 0;              // the figure it is held against (thickness or percent)
  double Threshold = NoValue();  // the thickness a reading or spot is compared with, if any
  double Percent = NoValue();    // Threshold (or Limit) as a percentage of the contract's figure
  bool Inclusive = true;         // ShareBelow: whether Value == Limit passes
  // What broke the criterion: indices into the batch's readings, and indices into its block
  // results (the blocks that hold an active reading, in block order, as the statistics count
  // them). A broken spot lists its block and its active readings.
  std::vector<std::int32_t> Readings;
  std::vector<std::int32_t> Blocks;
};

enum class TAcceptanceVerdict : std::uint8_t {
  Pass,
  Fail,
  Incomplete,  // no standard chosen, or a figure the standard needs is missing or invalid
};

struct TAcceptanceResult {
  TAcceptanceCriteria Criteria;
  TAcceptanceVerdict Verdict = TAcceptanceVerdict::Incomplete;
  int ReadingCount = 0;     // active readings
  double Mean = NoValue();  // of the active readings (ISO, PSPC) or of the spot means (PA 2)
  int SpotCount = 0;        // PA 2
  // PA 2: the level's limits in micrometres (NoValue() where unrestricted).
  double SpotLow = NoValue(), SpotHigh = NoValue(), AreaLow = NoValue(), AreaHigh = NoValue();
  std::vector<TCriterionResult> Checks;  // in the standard's order

  bool Passed() const { return Verdict == TAcceptanceVerdict::Pass; }
  const TCriterionResult* Find(TCriterionId id) const;
};

// Why criteria cannot be judged (empty when they can): "no standard", "NDFT missing", ...
std::string_view AcceptanceCriteriaProblem(const TAcceptanceCriteria& criteria);

// Judges `readings` (blocks of `blockSize`, as the statistics form them) against `criteria`.
TAcceptanceResult EvaluateAcceptance(std::span<const TReading> readings, int blockSize,
                                     const TAcceptanceCriteria& criteria, const TAcceptanceRules& rules = {});

// Per reading (index into the batch's readings), the criteria it broke as a bit set of
// 1 << TCriterionId; a reading of a broken spot carries the spot's criterion.
std::vector<std::uint32_t> BrokenCriteriaPerReading(const TAcceptanceResult& result, std::size_t readingCount);
// Per block result, likewise.
std::vector<std::uint32_t> BrokenCriteriaPerBlock(const TAcceptanceResult& result, std::size_t blockCount);
