#include "report/text_renderer.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

int Columns(double inches)
{
  return int(std::floor(inches * kTextCharsPerInch + 1e-6));
}

// The lines an item puts on the grid, each already fitted to `width` characters.
QStringList ItemLines(const TReportItem& item, int width)
{
  QStringList lines;
  switch (item.Kind) {
    case TReportItem::itText:
      for (QString line : item.Text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        lines << line;
      }
      break;
    case TReportItem::itRule:
      lines << QString(width, QLatin1Char('-'));
      break;
    case TReportItem::itRichText:
      if (item.Rich)
        for (QTextBlock b = item.Rich->begin(); b.isValid(); b = b.next()) {
          // A long paragraph is wrapped at blanks to the item's width.
          QString rest = b.text().replace(QChar::LineSeparator, QLatin1Char(' '));
          while (rest.size() > width && width > 0) {
            qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
            if (cut <= 0)
              cut = width;
            lines << rest.left(cut);
            rest = rest.mid(cut).trimmed();
          }
          lines << rest;
        }
      // As on paper, rich text ends at the bottom of its box.
      if (item.Rect.height() > 0)
        lines = lines.mid(0, std::max(1, int(item.Rect.height() * kTextLinesPerInch)));
      break;
    case TReportItem::itFrame:
    case TReportItem::itImage:
    case TReportItem::itDrawing:
      break;
  }
  return lines;
}

}  // namespace

int TextPageColumns()
{
  return Columns(TReportDocument::kPageWidth);
}

QStringList RenderTextPage(const TReportPage& page)
{
  const int pageColumns = TextPageColumns();
  std::vector<const TReportItem*> items;
  for (const TReportItem& item : page.Items)
    items.push_back(&item);
  std::stable_sort(items.begin(), items.end(),
                   [](const TReportItem* a, const TReportItem* b) { return a->Rect.top() < b->Rect.top(); });

  // Items at different heights never share a line: rows closer than a line pitch move down.
  std::map<long, int> lineOfTop;
  int lastLine = -1;
  QStringList grid;
  for (const TReportItem* item : items) {
    const long key = std::lround(item->Rect.top() * 1000);
    auto found = lineOfTop.find(key);
    int line;
    if (found != lineOfTop.end()) {
      line = found->second;
    } else {
      line = std::max(int(std::lround(item->Rect.top() * kTextLinesPerInch)), lastLine + 1);
      lineOfTop.emplace(key, line);
    }
    const int column = std::clamp(int(std::lround(item->Rect.left() * kTextCharsPerInch)), 0, pageColumns);
    const int width = std::min(Columns(item->Rect.width()), pageColumns - column);
    const QStringList lines = ItemLines(*item, width);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      QString text = lines[i].left(width);
      int at = column;
      if (item->Align == TReportAlign::Right)
        at += width - int(text.size());
      else if (item->Align == TReportAlign::Center)
        at += (width - int(text.size())) / 2;
      const int row = line + int(i);
      while (grid.size() <= row)
        grid << QString();
      QString& target = grid[row];
      if (target.size() < at + text.size())
        target = target.leftJustified(at + text.size(), QLatin1Char(' '));
      // Blanks of a text do not wipe out what is already there.
      for (qsizetype c = 0; c < text.size(); ++c)
        if (text[c] != QLatin1Char(' '))
          target[at + c] = text[c];
      lastLine = std::max(lastLine, line);
    }
    lastLine = std::max(lastLine, line + std::max<int>(0, int(lines.size()) - 1));
  }
  for (QString& line : grid)
    while (line.endsWith(QLatin1Char(' ')))
      line.chop(1);
  return grid;
}
