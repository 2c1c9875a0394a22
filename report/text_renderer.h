#pragma once
// The report as plain text on a character grid of 12 characters and 6 lines per inch: texts
// and rules where the page has them, rich text as its lines; frames, pictures and charts
// leave no trace. Pages are separated by a form feed.

#include <QString>
#include <QStringList>
#include <vector>

#include "report/report_document.h"

inline constexpr int kTextCharsPerInch = 12;
inline constexpr int kTextLinesPerInch = 6;

// The lines of one page, right-trimmed; no line is wider than the page (99 characters).
QStringList RenderTextPage(const TReportPage& page);
int TextPageColumns();

// Where the lines of a paragraph wrapped at blanks to `width` characters start.
std::vector<qsizetype> GridLineStarts(const QString& paragraph, int width);
