#include "batch/acceptance_text.h"

#include <cmath>
#include <cstdio>

// Marks a caption for the program's translation files (context "TAcceptance"); the window
// translates the pattern before it fills in the figures.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

struct TCriterionWords {
  TCriterionId Id;
  const char* Key;
  const char* Caption;  // %p: the percentage, %t: the threshold
};

const TCriterionWords kWords[] = {
    {TCriterionId::HasReadings, "HasReadings", QT_TRANSLATE_NOOP("TAcceptance", "Active readings")},
    {TCriterionId::IsoMean, "IsoMean", QT_TRANSLATE_NOOP("TAcceptance", "Mean of the readings")},
    {TCriterionId::IsoBelowLow, "IsoBelowLow", QT_TRANSLATE_NOOP("TAcceptance", "Readings below %p of NDFT (%t)")},
    {TCriterionId::IsoBandShare, "IsoBandShare",
     QT_TRANSLATE_NOOP("TAcceptance", "Readings between %p and 100 % of NDFT")},
    {TCriterionId::IsoAboveMax, "IsoAboveMax", QT_TRANSLATE_NOOP("TAcceptance", "Readings above the maximum (%t)")},
    {TCriterionId::PspcShareAtNdft, "PspcShareAtNdft",
     QT_TRANSLATE_NOOP("TAcceptance", "Readings at or above NDFT (%t)")},
    {TCriterionId::PspcBelowLow, "PspcBelowLow", QT_TRANSLATE_NOOP("TAcceptance", "Readings below %p of NDFT (%t)")},
    {TCriterionId::Pa2HasSpots, "Pa2HasSpots", QT_TRANSLATE_NOOP("TAcceptance", "Spot measurements (blocks)")},
    {TCriterionId::Pa2SpotBelowMin, "Pa2SpotBelowMin",
     QT_TRANSLATE_NOOP("TAcceptance", "Spot means below %p of the minimum (%t)")},
    {TCriterionId::Pa2SpotAboveMax, "Pa2SpotAboveMax",
     QT_TRANSLATE_NOOP("TAcceptance", "Spot means above %p of the maximum (%t)")},
    {TCriterionId::Pa2AreaBelowMin, "Pa2AreaBelowMin",
     QT_TRANSLATE_NOOP("TAcceptance", "Area mean (mean of the spot means)")},
    {TCriterionId::Pa2AreaAboveMax, "Pa2AreaAboveMax",
     QT_TRANSLATE_NOOP("TAcceptance", "Area mean (mean of the spot means)")},
};

const TCriterionWords& WordsOf(TCriterionId id)
{
  for (const TCriterionWords& w : kWords)
    if (w.Id == id)
      return w;
  return kWords[0];
}

std::string Replace(std::string text, std::string_view what, const std::string& by)
{
  const std::size_t at = text.find(what);
  if (at != std::string::npos)
    text.replace(at, what.size(), by);
  return text;
}

std::string Number(double v)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, v == std::floor(v) && std::fabs(v) < 1e15 ? "%.0f" : "%.1f", v);
  return buf;
}

}  // namespace

std::string AcceptancePercentText(double percent)
{
  if (!std::isfinite(percent))
    return "---";
  return Number(std::round(percent * 10) / 10) + " %";
}

std::string AcceptanceCriterionKey(TCriterionId id)
{
  return WordsOf(id).Key;
}

TAcceptanceFields AcceptanceFieldsOf(TAcceptanceStandard standard)
{
  TAcceptanceFields f;
  switch (standard) {
    case TAcceptanceStandard::Iso19840:
      f.Ndft = f.MaxDft = true;
      break;
    case TAcceptanceStandard::Pspc:
      f.Ndft = true;
      break;
    case TAcceptanceStandard::Pa2:
      f.Minimum = f.Maximum = f.Level = true;
      break;
    case TAcceptanceStandard::None:
      break;
  }
  return f;
}

std::string AcceptanceVerdictText(TAcceptanceVerdict verdict)
{
  switch (verdict) {
    case TAcceptanceVerdict::Pass:
      return QT_TRANSLATE_NOOP("TAcceptance", "PASS");
    case TAcceptanceVerdict::Fail:
      return QT_TRANSLATE_NOOP("TAcceptance", "FAIL");
    case TAcceptanceVerdict::Incomplete:
      break;
  }
  return QT_TRANSLATE_NOOP("TAcceptance", "NOT JUDGED");
}

std::string AcceptanceCriteriaText(const TAcceptanceCriteria& k, const TThicknessText& thickness, const TWordText& word)
{
  auto words = [&](const char* pattern, const std::string& figure) {
    return Replace(word ? word(pattern) : std::string(pattern), "%1", figure);
  };
  std::string text(AcceptanceStandardName(k.Standard));
  auto figure = [&](const char* pattern, double v) {
    if (HasValue(v))
      text += ", " + words(pattern, thickness(v));
  };
  switch (k.Standard) {
    case TAcceptanceStandard::Iso19840:
      figure(QT_TRANSLATE_NOOP("TAcceptance", "NDFT %1"), k.Ndft);
      figure(QT_TRANSLATE_NOOP("TAcceptance", "maximum %1"), k.MaxDft);
      break;
    case TAcceptanceStandard::Pspc:
      figure(QT_TRANSLATE_NOOP("TAcceptance", "NDFT %1"), k.Ndft);
      break;
    case TAcceptanceStandard::Pa2:
      text += ' ' + words(QT_TRANSLATE_NOOP("TAcceptance", "level %1"), std::to_string(k.Level));
      figure(QT_TRANSLATE_NOOP("TAcceptance", "minimum %1"), k.Minimum);
      figure(QT_TRANSLATE_NOOP("TAcceptance", "maximum %1"), k.Maximum);
      break;
    case TAcceptanceStandard::None:
      break;
  }
  return text;
}

std::vector<TAcceptanceLine> AcceptanceLines(const TAcceptanceResult& result, const TThicknessText& thickness)
{
  auto value = [&](double v) { return HasValue(v) ? thickness(v) : std::string("---"); };
  std::vector<TAcceptanceLine> lines;
  for (const TCriterionResult& c : result.Checks) {
    TAcceptanceLine line;
    line.Id = c.Id;
    line.Passed = c.Passed;
    line.CaptionPattern = WordsOf(c.Id).Caption;
    line.PercentText = AcceptancePercentText(c.Percent);
    line.ThresholdText = value(c.Threshold);
    line.Caption = Replace(line.CaptionPattern, "%p", line.PercentText);
    line.Caption = Replace(line.Caption, "%t", line.ThresholdText);
    switch (c.Kind) {
      case TCriterionKind::Count:
        line.Figure = Number(c.Value);
        line.Requirement = "= 0";
        break;
      case TCriterionKind::AtLeast:
        line.Figure =
            c.Id == TCriterionId::HasReadings || c.Id == TCriterionId::Pa2HasSpots ? Number(c.Value) : value(c.Value);
        line.Requirement =
            ">= " +
            (c.Id == TCriterionId::HasReadings || c.Id == TCriterionId::Pa2HasSpots ? Number(c.Limit) : value(c.Limit));
        break;
      case TCriterionKind::AtMost:
        line.Figure = value(c.Value);
        line.Requirement = "<= " + value(c.Limit);
        break;
      case TCriterionKind::ShareBelow:
        line.Figure = AcceptancePercentText(c.Value);
        line.Requirement = (c.Inclusive ? "<= " : "< ") + AcceptancePercentText(c.Limit);
        break;
      case TCriterionKind::ShareAtLeast:
        line.Figure = AcceptancePercentText(c.Value);
        line.Requirement = ">= " + AcceptancePercentText(c.Limit);
        break;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
