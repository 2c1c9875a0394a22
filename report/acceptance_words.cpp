/*
 * Translates the core's English acceptance texts under the "TAcceptance" context. The core works
 * in Windows-1252 strings and Qt in UTF-8 QStrings, so each function converts at the boundary:
 * patterns are translated, filled in and then converted to QString.
 */
#include "report/acceptance_words.h"

#include <QCoreApplication>

#include "batch/cp1252.h"
#include "batch/value_format.h"

namespace {

// The marked source texts of the core (context "TAcceptance").
QString Tr(const char* text)
{
  return QCoreApplication::translate("TAcceptance", text);
}

QString FromCp1252(const std::string& text)
{
  return QString::fromStdString(Cp1252ToUtf8(text));
}

}  // namespace

QString AcceptanceVerdictWord(TAcceptanceVerdict verdict)
{
  return Tr(AcceptanceVerdictText(verdict).c_str());
}

QString AcceptanceCriteriaWords(const TAcceptanceCriteria& criteria, const TDisplaySettings& display)
{
  const TThicknessText thickness = [&](double v) { return ::FormatValue(display, v); };
  // Translated words go back to Windows-1252 because AcceptanceCriteriaText assembles Windows-1252
  // text; the result is converted once, at the end.
  const TWordText word = [](const char* pattern) { return Utf8ToCp1252(Tr(pattern).toStdString()); };
  return FromCp1252(AcceptanceCriteriaText(criteria, thickness, word));
}

QString AcceptanceCaptionWords(const TAcceptanceLine& line)
{
  // Without a pattern the stored caption is shown untranslated.
  if (line.CaptionPattern.empty())
    return FromCp1252(line.Caption);
  QString caption = Tr(line.CaptionPattern.c_str());
  // The figures replace %p and %t after translation, so a translation may place them anywhere.
  caption.replace(QStringLiteral("%p"), FromCp1252(line.PercentText));
  caption.replace(QStringLiteral("%t"), FromCp1252(line.ThresholdText));
  return caption;
}

QString AcceptanceMarkWord(bool passed)
{
  // The third argument separates these short words from any other "ok" or "FAIL" in the same
  // context.
  return passed ? QCoreApplication::translate("TAcceptance", "ok", "one criterion met")
                : QCoreApplication::translate("TAcceptance", "FAIL", "one criterion not met");
}
