/*
 * Turns the parts of a job summary into the program's language: verdicts, reasons a file could not
 * be read, broken acceptance criteria, and thickness, ratio and date values. Every word goes
 * through the "TJobSummary" translation context. SummaryRemark combines the other words to give
 * one remark per summary row, chosen by the row's verdict. Values with nothing to show read "---".
 */
#include "report/summary_words.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

#include "batch/cp1252.h"
#include "batch/stream/zel_date_time.h"
#include "batch/value_format.h"

namespace {

QString Tr(const char* text)
{
  // Every word here shares one translation context, so translators find the summary's words
  // together.
  return QCoreApplication::translate("TJobSummary", text);
}

QString Percent(double p)
{
  // At most four significant digits, with trailing zeros dropped: 80 gives "80" and 66.666 gives
  // "66.67".
  return QString::number(p, 'g', 4);
}

}  // namespace

QString SummaryVerdictWord(TSummaryVerdict verdict)
{
  switch (verdict) {
    case TSummaryVerdict::Pass:
      return Tr("PASS");
    case TSummaryVerdict::Fail:
      return Tr("FAIL");
    case TSummaryVerdict::NotJudged:
      return Tr("NOT JUDGED");
    case TSummaryVerdict::Unreadable:
      break;
  }
  // Unreadable, and any value outside the listed cases, reads "UNREADABLE".
  return Tr("UNREADABLE");
}

QString SummaryProblemWord(const TSummaryRow& row)
{
  // The detail is text in the local 8-bit encoding. Only a file that cannot be opened or a folder
  // that cannot be listed adds it after a colon.
  const QString detail = QString::fromLocal8Bit(row.Detail.c_str());
  auto with = [&](const QString& text) { return detail.isEmpty() ? text : text + QStringLiteral(": ") + detail; };
  switch (row.Problem) {
    case TSummaryProblem::None:
      return {};
    case TSummaryProblem::Missing:
      return Tr("The file does not exist");
    case TSummaryProblem::NoAccess:
      return with(Tr("The file cannot be opened"));
    case TSummaryProblem::Folder:
      return with(Tr("The folder cannot be listed"));
    case TSummaryProblem::Empty:
      return Tr("The file is empty");
    case TSummaryProblem::NotABatch:
      return Tr("Not a batch file");
    case TSummaryProblem::WrongVersion:
      return Tr("A format version this program does not read");
    case TSummaryProblem::Damaged:
      return Tr("The file is damaged or cut short");
    case TSummaryProblem::OtherProgram:
      return Tr("Written by another program");
  }
  return {};
}

QString CriterionWord(const TCriterionResult& c)
{
  switch (c.Id) {
    case TCriterionId::HasReadings:
      return Tr("No active reading");
    case TCriterionId::IsoMean:
      return Tr("Mean below NDFT");
    case TCriterionId::IsoBelowLow:
    // Both standards' lower-limit checks share one wording, filled with the criterion's own
    // percentage.
    case TCriterionId::PspcBelowLow:
      return Tr("Readings below %1 % of NDFT").arg(Percent(c.Percent));
    case TCriterionId::IsoBandShare:
      return Tr("Too many readings between %1 % of NDFT and NDFT").arg(Percent(c.Percent));
    case TCriterionId::IsoAboveMax:
      return Tr("Readings above the maximum");
    case TCriterionId::PspcShareAtNdft:
      return Tr("Too few readings at NDFT");
    case TCriterionId::Pa2HasSpots:
      return Tr("No spot");
    case TCriterionId::Pa2SpotBelowMin:
      return Tr("Spots below the minimum");
    case TCriterionId::Pa2SpotAboveMax:
      return Tr("Spots above the maximum");
    case TCriterionId::Pa2AreaBelowMin:
      return Tr("Area mean below the minimum");
    case TCriterionId::Pa2AreaAboveMax:
      return Tr("Area mean above the maximum");
  }
  return {};
}

QString SummaryRemark(const TSummaryRow& row)
{
  switch (row.Verdict()) {
    case TSummaryVerdict::Unreadable:
      return SummaryProblemWord(row);
    case TSummaryVerdict::NotJudged:
      // A row that was not judged has either no standard at all or criteria with something
      // missing.
      return row.Acceptance.Criteria.Standard == TAcceptanceStandard::None ? Tr("No acceptance criteria")
                                                                           : Tr("Acceptance criteria incomplete");
    case TSummaryVerdict::Pass:
      return {};
    case TSummaryVerdict::Fail:
      break;
  }
  QStringList broken;
  // A failing row lists every check that did not pass, in check order. If no check is marked
  // failed, the remark is empty.
  for (const TCriterionResult& c : row.Acceptance.Checks)
    if (!c.Passed)
      broken << CriterionWord(c);
  return broken.join(QStringLiteral("; "));
}

QString SummaryThickness(const TDisplaySettings& display, double micrometres, int extraDecimals)
{
  // NaN and both infinities read "---" before any formatting is tried.
  if (!std::isfinite(micrometres))
    return QStringLiteral("---");
  int floor = 0;
  // FormatValue gives its text in CP1252, which is converted here to UTF-8.
  return QString::fromStdString(Cp1252ToUtf8(FormatValue(display, micrometres, extraDecimals, floor).Text));
}

QString SummaryRatio(const TDisplaySettings& display, double value)
{
  if (!std::isfinite(value))
    return QStringLiteral("---");
  // 1.33333 gives "1.333", and with a ',' separator "1,333".
  QString text = QString::number(value, 'f', 3);
  if (display.DecimalSeparator != '.')
    text.replace(QLatin1Char('.'), QLatin1Char(display.DecimalSeparator));
  return text;
}

QString SummaryDate(double days)
{
  const auto text = zel::DateTimeText(days, ' ');
  // A zero date and a date that cannot be converted both read "---".
  if (!text || days == 0)
    return QStringLiteral("---");
  // Only the first 16 characters of the converted text are kept.
  return QString::fromStdString(text->substr(0, 16));
}
