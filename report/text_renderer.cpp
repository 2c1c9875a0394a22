#include "report/text_renderer.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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
QStringList FitLines(const QStringList& lines, int room)
{
  QStringList fitted;
  for (const QString& line : lines) {
    if (line.size() <= room) {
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

long RowKey(double top)
{
  return std::lround(top * 1000);
}

// Where a text goes across the grid: a right-aligned text ends at Base + Width, a centred
// one is centred in Width from Base, a left-aligned one starts at Base. No line starts
// before MinStart (one blank after what is left of it in its row).
struct TPlace {
  int Base = 0, Width = 0, MinStart = 0;
};

// Texts with the same left edge, width and alignment form a column, as label and value
// columns of a section or of the reading list do. A text wider than its place moves its
// whole column right (one blank clear of the texts left of it in every row), and every
// column right of it in the same stretch of the page moves along, so that rows and
// columns stay lined up as on paper.
struct TColumnLayout {
  std::map<const TReportItem*, TPlace> Places;
  struct TColumn {
    int Left = 0, Width = 0;
    TReportAlign Align = TReportAlign::Left;
    double Top = 0, Bottom = 0;
    std::vector<const TReportItem*> Items;
    int Shift = 0;      // of the left edge
    int RightGrow = 0;  // of the right edge
  };
  std::vector<TColumn> Columns;

  static bool Overlap(const TColumn& c, double top, double bottom)
  {
    return c.Top < bottom - 1e-6 && top < c.Bottom - 1e-6;
  }
};

int LeftColumn(const TReportItem& item, int pageColumns)
{
  return std::clamp(int(std::lround(item.Rect.left() * kTextCharsPerInch)), 0, pageColumns);
}

int ItemWidth(const TReportItem& item, int pageColumns)
{
  return std::min(Columns(item.Rect.width()), pageColumns - LeftColumn(item, pageColumns));
}

int Longest(const TReportItem& item, int width)
{
  int longest = 0;
  for (const QString& line : item.Text.split(QLatin1Char('\n')))
    longest = std::max(longest, int(line.size()) - int(line.count(QLatin1Char('\r'))));
  return item.ElideMiddle ? std::min(longest, width) : longest;
}

TColumnLayout LayOutColumns(const std::vector<const TReportItem*>& items, int pageColumns)
{
  TColumnLayout layout;
  std::map<std::tuple<int, int, int>, std::size_t> columnOf;
  for (const TReportItem* item : items) {
    if (item->Kind != TReportItem::itText)
      continue;
    const int left = LeftColumn(*item, pageColumns);
    const int width = ItemWidth(*item, pageColumns);
    const auto key = std::make_tuple(left, width, int(item->Align));
    auto found = columnOf.find(key);
    if (found == columnOf.end()) {
      found = columnOf.emplace(key, layout.Columns.size()).first;
      TColumnLayout::TColumn column;
      column.Left = left;
      column.Width = width;
      column.Align = item->Align;
      column.Top = item->Rect.top();
      layout.Columns.push_back(column);
    }
    TColumnLayout::TColumn& column = layout.Columns[found->second];
    const int lines = int(item->Text.count(QLatin1Char('\n'))) + 1;
    column.Top = std::min(column.Top, item->Rect.top());
    column.Bottom =
        std::max(column.Bottom, item->Rect.top() + std::max(item->Rect.height(), double(lines) / kTextLinesPerInch));
    column.Items.push_back(item);
  }
  std::vector<std::size_t> order(layout.Columns.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return layout.Columns[a].Left < layout.Columns[b].Left; });

  std::map<long, int> rowEnd;  // the rightmost column filled so far in each row
  auto endOf = [&](const TReportItem* item) {
    const auto found = rowEnd.find(RowKey(item->Rect.top()));
    return found == rowEnd.end() ? -1 : found->second;
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    TColumnLayout::TColumn& c = layout.Columns[order[i]];
    // Columns further left in the same stretch of the page have moved: this one moves as far.
    int floor = 0;
    for (std::size_t j = 0; j < i; ++j) {
      const TColumnLayout::TColumn& d = layout.Columns[order[j]];
      if (d.Left < c.Left && TColumnLayout::Overlap(d, c.Top, c.Bottom))
        floor = std::max(floor, std::max(d.Shift, d.RightGrow));
    }
    if (c.Align == TReportAlign::Right) {
      // One right edge for the column: as on paper where it fits, else as far right as the
      // texts left of it need, else at the page's edge.
      int hard = 0;
      for (const TReportItem* item : c.Items) {
        const int minStart = endOf(item) + 1;
        hard = std::max(hard, minStart + std::min(Longest(*item, c.Width), pageColumns - minStart));
      }
      const int right = std::max(hard, std::min(c.Left + c.Width + floor, pageColumns));
      c.RightGrow = right - (c.Left + c.Width);
      c.Shift = std::max(0, c.RightGrow);
      for (const TReportItem* item : c.Items) {
        const int minStart = endOf(item) + 1;
        layout.Places[item] = {right - c.Width, c.Width, minStart};
        rowEnd[RowKey(item->Rect.top())] = right;
      }
    } else {
      int shift = floor;
      for (const TReportItem* item : c.Items) {
        const int slack = c.Align == TReportAlign::Center ? std::max(0, c.Width - Longest(*item, c.Width)) / 2 : 0;
        shift = std::max(shift, endOf(item) + 1 - (c.Left + slack));
      }
      c.Shift = c.RightGrow = shift;
      for (const TReportItem* item : c.Items) {
        const int longest = Longest(*item, c.Width);
        const int slack = c.Align == TReportAlign::Center ? std::max(0, c.Width - longest) / 2 : 0;
        const int at = c.Left + shift + slack;
        layout.Places[item] = {c.Left + shift, c.Width, at};
        if (longest > 0)
          rowEnd[RowKey(item->Rect.top())] = std::min(at + longest, pageColumns);
      }
    }
  }
  return layout;
}

// A rule spans the columns under it as they have moved: it starts with the column at its left
// end and ends with the last column it covers.
std::pair<int, int> RuleSpan(const TReportItem& rule, const TColumnLayout& layout, int pageColumns)
{
  const int left = LeftColumn(rule, pageColumns);
  const int right = left + ItemWidth(rule, pageColumns);
  const double top = rule.Rect.top();
  int startShift = 0, endShift = 0;
  for (const TColumnLayout::TColumn& c : layout.Columns) {
    if (!TColumnLayout::Overlap(c, top, top + 1e-3) || c.Left < left - 1 || c.Left + c.Width > right + 1)
      continue;
    if (std::abs(c.Left - left) <= 1)
      startShift = std::max(startShift, c.Shift);
    endShift = std::max(endShift, c.RightGrow);
  }
  const int start = std::min(left + startShift, pageColumns);
  return {start, std::clamp(right + endShift, start, pageColumns)};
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
  const TColumnLayout layout = LayOutColumns(items, pageColumns);

  constexpr double kPitch = 1.0 / kTextLinesPerInch;
  std::map<long, int> lineOfTop;
  int lastLine = -1;
  double lastTop = -1;
  QStringList grid;
  auto blankOn = [&](int row, int from, int to) {
    if (row < 0 || row >= grid.size())
      return true;
    for (int c = from; c < std::min<int>(to, int(grid[row].size())); ++c)
      if (grid[row][c] != QLatin1Char(' '))
        return false;
    return true;
  };
  for (const TReportItem* item : items) {
    if (item->Kind != TReportItem::itText && item->Kind != TReportItem::itRule && item->Kind != TReportItem::itRichText)
      continue;
    const long key = RowKey(item->Rect.top());
    int column = LeftColumn(*item, pageColumns);
    int width = ItemWidth(*item, pageColumns);
    if (item->Kind == TReportItem::itRule) {
      const auto [from, to] = RuleSpan(*item, layout, pageColumns);
      column = from;
      width = to - from;
    }
    auto found = lineOfTop.find(key);
    int line;
    if (found != lineOfTop.end()) {
      line = found->second;
    } else {
      const double gap = item->Rect.top() - lastTop;
      if (lastTop >= 0 && gap < kPitch - 1e-6 && item->Kind == TReportItem::itRule &&
          blankOn(lastLine, column, column + width))
        line = lastLine;  // a rule between rows, beside another column's row, as on paper
      else if (lastTop >= 0 && gap < 1.5 * kPitch)
        line = lastLine + 1;  // rows a little more than a line apart stay on successive lines
      else
        // Items at different heights never share a line: rows closer than a line pitch move down.
        line = std::max(int(std::lround(item->Rect.top() * kTextLinesPerInch)), lastLine + 1);
      lineOfTop.emplace(key, line);
      lastTop = item->Rect.top();
    }
    TPlace place{column, width, column};
    if (item->Kind == TReportItem::itText)
      if (const auto p = layout.Places.find(item); p != layout.Places.end())
        place = p->second;
    QStringList lines = ItemLines(*item, width);
    if (item->Kind == TReportItem::itText)
      lines = FitLines(lines, std::max(1, pageColumns - place.MinStart));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QString& text = lines[i];
      const int slack = place.Width - int(text.size());
      int at = place.Base;
      if (item->Align == TReportAlign::Right)
        at += slack;
      else if (item->Align == TReportAlign::Center)
        at += std::max(0, slack) / 2;
      at = std::max(at, place.MinStart);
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
    }
    lastLine = std::max(lastLine, line + std::max<int>(0, int(lines.size()) - 1));
  }
  for (QString& line : grid)
    while (line.endsWith(QLatin1Char(' ')))
      line.chop(1);
  return grid;
}
