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
        if (item.ElideMiddle && line.size() > width && width > 5) {
          const qsizetype keep = width - 3;
          line = line.left(keep / 2) + QStringLiteral("...") + line.right(keep - keep / 2);
        }
        lines << line;
      }
      break;
    case TReportItem::itRule:
      lines << QString(width, QLatin1Char('-'));
      break;
    case TReportItem::itRichText:
      if (item.Rich)
        for (QTextBlock b = item.Rich->begin(); b.isValid(); b = b.next()) {
          const QString text = b.text().replace(QChar::LineSeparator, QLatin1Char(' '));
          const std::vector<qsizetype> starts = GridLineStarts(text, width);
          for (std::size_t i = 0; i < starts.size(); ++i)
            lines << (i + 1 < starts.size() ? text.mid(starts[i], starts[i + 1] - starts[i]) : text.mid(starts[i]))
                         .trimmed();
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

// A number or unit is never cut: a line longer than its room wraps at blanks;
// only a single word longer than the room is split.
QStringList FitLines(const QStringList& lines, int width, int room)
{
  QStringList fitted;
  for (const QString& line : lines) {
    if (line.size() <= std::max(width, room)) {
      fitted << line;
      continue;
    }
    QString rest = line.trimmed();
    while (rest.size() > room && room > 0) {
      qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), room);
      // A number keeps its unit on its line.
      while (cut > 0 && rest[cut - 1].isDigit() && cut + 1 < rest.size() && rest[cut + 1].isLetter())
        cut = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
      if (cut <= 0)
        cut = room;
      fitted << rest.left(cut);
      rest = rest.mid(cut).trimmed();
    }
    fitted << rest;
  }
  return fitted;
}

}  // namespace

std::vector<qsizetype> GridLineStarts(const QString& paragraph, int width)
{
  // A long paragraph is wrapped at blanks to the width.
  std::vector<qsizetype> starts{0};
  qsizetype at = 0;
  while (paragraph.size() - at > width && width > 0) {
    qsizetype cut = paragraph.lastIndexOf(QLatin1Char(' '), at + width) - at;
    if (cut <= 0)
      cut = width;
    at += cut;
    while (at < paragraph.size() && paragraph[at].isSpace())
      ++at;
    starts.push_back(at);
  }
  return starts;
}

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

  // A text wider than its column pushes the texts right of it in its row
  // along (one blank apart) rather than being cut or overprinted.
  std::map<const TReportItem*, int> shiftOf;
  {
    std::map<long, std::vector<const TReportItem*>> rows;
    for (const TReportItem* item : items)
      if (item->Kind == TReportItem::itText)
        rows[std::lround(item->Rect.top() * 1000)].push_back(item);
    auto columnOf = [&](const TReportItem* item) {
      return std::clamp(int(std::lround(item->Rect.left() * kTextCharsPerInch)), 0, pageColumns);
    };
    for (auto& [key, row] : rows) {
      std::stable_sort(row.begin(), row.end(),
                       [&](const TReportItem* a, const TReportItem* b) { return columnOf(a) < columnOf(b); });
      int end = -1;
      for (const TReportItem* item : row) {
        const int column = columnOf(item);
        const int width = std::min(Columns(item->Rect.width()), pageColumns - column);
        int longest = 0;
        for (const QString& line : item->Text.split(QLatin1Char('\n')))
          longest = std::max(longest, int(line.size()));
        if (item->ElideMiddle)
          longest = std::min(longest, width);
        if (longest == 0)
          continue;
        const int slack = std::max(0, width - longest);
        int at = column + (item->Align == TReportAlign::Right    ? slack
                           : item->Align == TReportAlign::Center ? slack / 2
                                                                 : 0);
        const int shift = end >= 0 && at <= end ? end + 1 - at : 0;
        shiftOf[item] = shift;
        end = at + shift + longest;
      }
    }
  }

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
    const auto shifted = shiftOf.find(item);
    const int shift = shifted == shiftOf.end() ? 0 : shifted->second;
    QStringList lines = ItemLines(*item, width);
    if (item->Kind == TReportItem::itText)
      lines = FitLines(lines, width, std::max(width, pageColumns - column - shift));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QString& text = lines[i];
      int at = column + shift;
      // A line wider than its column grows into the room on its right.
      const int slack = std::max(0, width - int(text.size()));
      if (item->Align == TReportAlign::Right)
        at += slack;
      else if (item->Align == TReportAlign::Center)
        at += slack / 2;
      // ... but never off the page.
      at = std::clamp(at, 0, std::max(0, pageColumns - int(text.size())));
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
