#pragma once
// The words and figures of an acceptance result, as the statistics page, the report and the
// command line show them. Texts are Windows-1252; thicknesses go through the caller's
// formatter (FormatValue with the display settings).

#include <functional>
#include <string>
#include <vector>

#include "batch/acceptance.h"

using TThicknessText = std::function<std::string(double micrometres)>;
// A word pattern of the texts below ("NDFT %1") in the caller's language, Windows-1252. The
// patterns, verdicts and captions are marked for the translation files (context "TAcceptance").
using TWordText = std::function<std::string(const char* pattern)>;

struct TAcceptanceLine {
  TCriterionId Id;
  bool Passed = true;
  std::string Caption;      // "Readings below 80 % of NDFT (80 um)"
  std::string Figure;       // "0", "14.3 %", "101.2 um"
  std::string Requirement;  // "= 0", "< 20 %", ">= 100 um"
  // What the caption is made of, for a window that shows it in another language.
  std::string CaptionPattern;  // "Readings below %p of NDFT (%t)"
  std::string PercentText;     // "80 %"
  std::string ThresholdText;   // "80 um"
};

// The criteria fields a standard reads; the others are left out of its judgement.
struct TAcceptanceFields {
  bool Ndft = false;
  bool MaxDft = false;
  bool Minimum = false;
  bool Maximum = false;
  bool Level = false;
};
TAcceptanceFields AcceptanceFieldsOf(TAcceptanceStandard standard);

// "PASS", "FAIL", "NOT JUDGED" (English; the marked source texts).
std::string AcceptanceVerdictText(TAcceptanceVerdict verdict);
// "ISO 19840, NDFT 100 um, maximum 300 um"; "SSPC-PA 2 level 3, minimum 100 um, maximum 200 um".
// Without `word` the words stay English.
std::string AcceptanceCriteriaText(const TAcceptanceCriteria& criteria, const TThicknessText& thickness,
                                   const TWordText& word = {});
// One line per criterion, in the result's order.
std::vector<TAcceptanceLine> AcceptanceLines(const TAcceptanceResult& result, const TThicknessText& thickness);
// A percentage as the lines show it: "14.3 %", "20 %".
std::string AcceptancePercentText(double percent);
// The key of a criterion in JSON and CSV: "IsoBelowLow".
std::string AcceptanceCriterionKey(TCriterionId id);
