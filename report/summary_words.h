#pragma once
// The words of a job summary in the program's language: verdicts, reasons, criteria and
// column captions, shared by the summary window and the summary report.

#include <QString>

#include "batch/display_settings.h"
#include "summary/summary_row.h"

QString SummaryVerdictWord(TSummaryVerdict verdict);
// Why the row's file could not be read.
QString SummaryProblemWord(const TSummaryRow& row);
// A broken criterion in a few words: "Readings below 80 % of NDFT".
QString CriterionWord(const TCriterionResult& criterion);
// The row's broken criteria joined by "; ", or why it could not be judged or read.
QString SummaryRemark(const TSummaryRow& row);
// The settings' decimal separator and the display unit: thicknesses as the pages show them.
QString SummaryThickness(const TDisplaySettings& display, double micrometres, int extraDecimals = 0);
// Cp and Cpk: three decimals, "---" for none.
QString SummaryRatio(const TDisplaySettings& display, double value);
// A batch date as the overview shows it.
QString SummaryDate(double days);
