/*
 * Builds the batch report as a list of page makers. BuildReport first computes everything the
 * pages show into one shared TReportData: texts, the fitted batch name, notes and calibration
 * points split into boxes, overview rows, chart data, reading rows and the acceptance result. It
 * then adds the makers of each template page in order Page1 to Page5, each a lambda holding the
 * shared data, and ends with a frame lambda for the header and footer of every page. Positions are
 * inches from a section's corner, placed through TSection. Texts are measured on a 600-dpi image,
 * so the lines broken here match the PDF.
 */
#include "report/report_builder.h"

#include <QCoreApplication>
#include <QLocale>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <memory>

#include "batch/acceptance_text.h"
#include "batch/batch_acceptance.h"
#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "batch/no_value.h"
#include "report/acceptance_words.h"
#include "report/box_filter.h"
#include "report/chart_data.h"
#include "report/date_text.h"
#include "report/page_settings_of.h"
#include "report/reading_rows.h"
#include "report/report_charts.h"
#include "report/rtf_text_document.h"
#include "report/text_renderer.h"

namespace {

// ---- template: fonts, sizes and positions in inches ----

const TReportFont kTitleFont{QStringLiteral("Arial"), 12, true};
const TReportFont kHeaderFont{QStringLiteral("Arial"), 10, false};
const TReportFont kListHeaderFont{QStringLiteral("Arial"), 10, true};
// Reading rows use 8 points so that a row fits the 0.14-inch row height.
const TReportFont kRowFont{QStringLiteral("Arial"), 8, false};
const TReportFont kGroupFont{QStringLiteral("Arial"), 10, true};

constexpr double kGlobalLeft = 0.5, kGlobalTop = 0.4;
constexpr double kLine = 0.18;      // label rows of the overview section
constexpr double kStatsSlot = 0.2;  // rows, titles and rules of the statistics section

// Page5: the reading list.
constexpr double kReadingsLeft = 1.0, kReadingsTop = 1.9, kReadingsWidth = 6.4, kReadingsHeight = 8.8;
constexpr double kReadingTitleBand = 0.3, kReadingColumnBand = 0.2, kReadingRow = 0.14;
struct TColumn {
  double Left, Width;
  TReportAlign Align;
};
constexpr TColumn kReadingColumns[5] = {{0, 0.6, TReportAlign::Center},
                                        {0.4, 1.0, TReportAlign::Right},
                                        {1.5, 1.3, TReportAlign::Center},
                                        {2.85, 0.8, TReportAlign::Center},
                                        {3.7, 2.7, TReportAlign::Left}};

// Page1: the batch name under the title, the notes box.
constexpr double kCoverNameHeight = 0.52;
constexpr double kNotesWidth = 6.1, kNotesHeight = 4.0;
// Page2: the overview's value column and its calibration points box.
constexpr double kOverviewTop = 0.4, kOverviewValueLeft = 3.3, kOverviewValueWidth = 3.1;
constexpr double kOverviewBottom = 4.65;  // inside the frame
constexpr double kCalPointsWidth = 3.0, kCalPointsHeight = 1.5;
// A page continuing a box: its section, frame and the text inside.
constexpr double kContinuedLeft = 0.9, kContinuedTop = 2.0, kContinuedFrame = 8.3, kContinuedBox = 7.9;

// Page4: the pictures.
constexpr double kPicturesLeft = 0.5, kPicturesTop = 1.5, kPicturesHeight = 9.0;
constexpr double kLogoBottom = kGlobalTop + 0.4 + 1.1;  // the company logo's field in the page frame
constexpr double kPictureHeaderBand = 0.2, kPictureRow = 4.3;

// Batch texts are stored as CP1252.
QString Q(const std::string& cp1252)
{
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

QString Caption(const char* context, const char* text)
{
  return QCoreApplication::translate(context, text);
}

QString PageCaption(const char* text)
{
  // Page titles use the main screen's translations and end with a colon.
  return Caption("TMainScreen", text) + QLatin1Char(':');
}

// The title of a box continued on a following page, from its caption ("Notes:").
QString ContinuedTitle(QString caption)
{
  // For example "Notes:" becomes "Notes (continued):".
  if (caption.endsWith(QLatin1Char(':')))
    caption.chop(1);
  return QCoreApplication::translate("TReport", "%1 (continued)").arg(caption) + QLatin1Char(':');
}

// Texts are measured as the PDF export draws them. A little room is kept so that another
// device's hinting cannot make a measured line too wide or a measured box too full.
constexpr int kMeasureDpi = 600;
constexpr double kMeasureSlack = 0.97;

const QPaintDevice& MeasureDevice()
{
  // Built once on first use: an 8 by 8 image whose dots per metre are 600 / 0.0254, about 23622,
  // so font metrics come out in 600-dpi pixels.
  static const QImage device = [] {
    QImage image(8, 8, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(kMeasureDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

// A text fitted to a column: set smaller (down to a floor) to stay on one line, else broken
// into lines of the floor size at blanks (inside a word that has none), at most `maxLines`
// of them, the last one shortened when even that is not enough.
struct TFittedText {
  QString Text;
  double Size = 10;
  int Lines = 1;
};

TFittedText FitToWidth(const QString& text, TReportFont font, double width, double floor, int maxLines = 1000)
{
  // The usable width in measuring pixels; a 3.1-inch column gives 3.1 × 600 × 0.97 = 1804.2.
  const double room = width * kMeasureDpi * kMeasureSlack;
  auto metrics = [&] { return QFontMetricsF(font.Font(), &MeasureDevice()); };
  if (metrics().horizontalAdvance(text) <= room)
    return {text, font.Size, 1};
  while (font.Size > floor) {
    // Half-point steps never below the floor; from 20 down to 12 that is at most 16 tries.
    font.Size = std::max(floor, font.Size - 0.5);
    if (metrics().horizontalAdvance(text) <= room)
      return {text, font.Size, 1};
  }
  // Lines are broken at the floor size, where the loop above left font.Size.
  const QFontMetricsF m = metrics();
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (m.horizontalAdvance(joined) <= room) {
      line = joined;
      continue;
    }
    if (!line.isEmpty())
      lines << line;
    line = word;
    // A word wider than the column is broken where it reaches the edge.
    while (m.horizontalAdvance(line) > room && line.size() > 1) {
      qsizetype n = line.size() - 1;
      // n starts one below the length and stops at 1, so each piece is shorter than the line and
      // the loop always ends.
      while (n > 1 && m.horizontalAdvance(line.left(n)) > room)
        --n;
      lines << line.left(n);
      line = line.mid(n);
    }
  }
  if (!line.isEmpty())
    lines << line;
  // The first maxLines-1 lines are kept; everything after them is joined and elided into the last
  // line.
  if (lines.size() > maxLines) {
    const QString rest = QStringList(lines.mid(maxLines - 1)).join(QLatin1Char(' '));
    lines = lines.mid(0, maxLines - 1);
    lines << m.elidedText(rest, Qt::ElideRight, room);
  }
  return {lines.join(QLatin1Char('\n')), font.Size, int(lines.size())};
}

// Line height of a font in inches.
double LineHeight(const TReportFont& font)
{
  // Metrics are in 600-dpi pixels, so dividing by 600 gives inches.
  return QFontMetricsF(font.Font(), &MeasureDevice()).height() / kMeasureDpi;
}

// The part of `doc` between two positions, formats kept.
std::shared_ptr<QTextDocument> DocumentPart(const QTextDocument& doc, int from, int to)
{
  std::shared_ptr<QTextDocument> part(doc.clone());
  QTextCursor cursor(part.get());
  // The tail is cut first, so the position `from` is still valid when the head is cut.
  cursor.setPosition(to);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.setPosition(0);
  cursor.setPosition(from, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  // The paragraph the part starts in keeps its own alignment and spacing.
  QTextCursor(part.get()).setBlockFormat(doc.findBlock(from).blockFormat());
  return part;
}

// `doc` cut between lines into parts that fill a box of `width` inches by `firstHeight`,
// then boxes of `nextHeight`. On the text grid (`grid`) lines are those of the text export.
std::vector<std::shared_ptr<QTextDocument>> SplitIntoBoxes(const std::shared_ptr<QTextDocument>& doc, double width,
                                                           double firstHeight, double nextHeight, bool grid)
{
  std::vector<int> cuts{0};
  double height = firstHeight;
  if (grid) {
    // The grid's character columns for the box width; the small addition keeps a product such as
    // 6.1 × 10 from rounding down below 61.
    const int columns = int(std::floor(width * kTextCharsPerInch + 1e-6));
    // At least one line per box, so a box too small for any line still lets the walk move on.
    int room = std::max(1, int(height * kTextLinesPerInch));
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      // One character replaces one, so offsets into the text still match document positions.
      const QString text = b.text().replace(QChar::LineSeparator, QLatin1Char(' '));
      for (qsizetype start : GridLineStarts(text, columns)) {
        if (room == 0) {
          cuts.push_back(b.position() + int(start));
          room = std::max(1, int(nextHeight * kTextLinesPerInch));
        }
        --room;
      }
    }
  } else {
    // A clone is laid out without margin at the measuring resolution, so the caller's document is
    // left as it is.
    const std::unique_ptr<QTextDocument> measured(doc->clone());
    measured->setDocumentMargin(0);
    measured->documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(&MeasureDevice()));
    measured->setTextWidth(width * kMeasureDpi);
    measured->size();  // lays it out
    double top = 0;
    for (QTextBlock b = measured->begin(); b.isValid(); b = b.next()) {
      const QTextLayout* layout = b.layout();
      for (int i = 0; layout && i < layout->lineCount(); ++i) {
        const QRectF line = layout->lineAt(i).rect().translated(layout->position());
        // A line is cut before when its bottom passes the box's room from the current top; the
        // first line of a box always stays, so a line taller than a box gets one alone.
        if (line.bottom() - top > height * kMeasureDpi * kMeasureSlack && line.top() > top) {
          cuts.push_back(b.position() + layout->lineAt(i).textStart());
          // The next box starts at this line's top and has the later boxes' height.
          top = line.top();
          height = nextHeight;
        }
      }
    }
  }
  if (cuts.size() == 1)
    return {doc};
  std::vector<std::shared_ptr<QTextDocument>> parts;
  // The last part ends before the document's final paragraph separator.
  cuts.push_back(doc->characterCount() - 1);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
    parts.push_back(DocumentPart(*doc, cuts[i], cuts[i + 1]));
  return parts;
}

// Items of a section, placed relative to its corner.
class TSection {
 public:
  // Text, Rule, Add and AddAt return references into the item vector; they are good only until the
  // next item is added, so callers set fields at once.
  TSection(std::vector<TReportItem>& items, double left, double top) : FItems(items), FLeft(left), FTop(top) {}

  TReportItem& Text(double l, double t, double w, const QString& text, const TReportFont& font,
                    TReportAlign align = TReportAlign::Left, double h = 0)
  {
    TReportItem item;
    item.Rect = QRectF(FLeft + l, FTop + t, w, h);
    item.Text = text;
    item.Font = font;
    item.Align = align;
    FItems.push_back(std::move(item));
    return FItems.back();
  }
  TReportItem& Rule(double l, double t, double w)
  {
    return Add(TReportItem::itRule, QRectF(FLeft + l, FTop + t, w, 0));
  }
  // A vertical rule is a frame of width 0.
  void VerticalRule(double l, double t, double h) { Add(TReportItem::itFrame, QRectF(FLeft + l, FTop + t, 0, h)); }
  void Frame(double l, double t, double w, double h) { Add(TReportItem::itFrame, QRectF(FLeft + l, FTop + t, w, h)); }
  TReportItem& Add(TReportItem::TKind kind, const QRectF& rect)
  {
    TReportItem item;
    item.Kind = kind;
    item.Rect = rect;
    FItems.push_back(std::move(item));
    return FItems.back();
  }
  TReportItem& AddAt(TReportItem::TKind kind, double l, double t, double w, double h)
  {
    return Add(kind, QRectF(FLeft + l, FTop + t, w, h));
  }

 private:
  std::vector<TReportItem>& FItems;
  double FLeft, FTop;
};

// The settings' decimal separator in a number text made with a point.
QString WithSeparator(QString text, char separator)
{
  if (separator != '.')
    text.replace(QLatin1Char('.'), QLatin1Char(separator));
  return text;
}

// ---- what the report shows, computed once per run ----

struct TReportData {
  // Borrowed: the page makers dereference it, so the batch must live as long as pages are made.
  const TBatchObject* Batch = nullptr;
  TSetupData Setup;
  TDisplaySettings Display;
  bool Full = true;
  int PageCount = 0;
  QString BatchName, FilePath, PrintDate, Contents, User;
  QImage Logo;
  std::shared_ptr<QTextDocument> Notes, CalPoints;
  // The parts of the notes and calibration points: the first in its box, the others on
  // pages of their own.
  std::vector<std::shared_ptr<QTextDocument>> NotesParts, CalParts;
  TFittedText CoverName;
  struct TOverviewEntry {
    enum { Group, Row, Rule } Kind;
    const char* Caption;
    TFittedText Value;
    // The entry's slot height in inches; the next entry starts below it.
    double Height;
  };
  std::vector<TOverviewEntry> Overview;
  double CalTop = 0, CalHeight = 0;  // the calibration points box in the overview section
  TChartData Charts;
  TChartData Histogram;  // the charts' numbers with the lines of the acceptance criteria
  TReadingRows Readings;
  TAcceptanceResult Acceptance;
};

QString FormatOrNone(const TDisplaySettings& display, double value, int extra = 0)
{
  // A missing or infinite value shows as "---".
  if (IsNoValue(value) || std::isinf(value))
    return QStringLiteral("---");
  int floor = 0;
  return QString::fromStdString(Cp1252ToUtf8(::FormatValue(display, value, extra, floor).Text));
}

QString CountText(const std::string& percent, int count)
{
  // The percent is right-aligned in 4 characters and the count in 6, so rows line up in a
  // fixed-width layout.
  return QString::asprintf("(%4s)  %6d", percent.c_str(), count);
}

QString NumberOrNone(double value, const char* format, char separator)
{
  // A value such as 1.2345 with "%.3f" and separator ',' becomes "1,235".
  return IsNoValue(value) || !std::isfinite(value) ? QStringLiteral("---")
                                                   : WithSeparator(QString::asprintf(format, value), separator);
}

std::shared_ptr<QTextDocument> OneBlank()
{
  auto doc = std::make_shared<QTextDocument>();
  // A box whose section is off still gets a document, so splitting and placing need no special
  // case.
  doc->setPlainText(QStringLiteral(" "));
  return doc;
}

std::shared_ptr<QTextDocument> NotesDocument(const TBatchObject& batch)
{
  auto doc = std::make_shared<QTextDocument>();
  doc->setDefaultFont(kHeaderFont.Font());
  // Notes are read as RTF only in rich-text mode and only when LoadRtf succeeds; otherwise they
  // are plain text with CR LF folded to line feeds.
  const bool rich = batch.SoftwareMode() == kSoftwareModeRichText && LoadRtf(batch.Notes, *doc);
  if (!rich) {
    QString text = Q(batch.Notes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    doc->setPlainText(text);
  }
  return doc;
}

// ---- pages ----

void AddCover(TReportDocument& document, std::shared_ptr<const TReportData> d)
{
  document.AddPage([d] {
    TReportPage page;
    TSection s(page.Items, 0.7, 2.2);
    s.Frame(0, 0, 6.9, 3.1);
    s.Text(0, 0.15, 6.9, QStringLiteral("Data report"), {QStringLiteral("Arial"), 36, false}, TReportAlign::Center);
    TReportItem& name = s.Text(0.1, 0.9, 6.7, d->CoverName.Text, {QStringLiteral("Arial"), d->CoverName.Size, false},
                               TReportAlign::Center, kCoverNameHeight);
    // The item gets the size the name was fitted to.
    name.ShrinkToFit = d->CoverName.Size;
    s.Frame(0.3, 1.45, 6.3, 1.5);
    // The count comes from the shared data, which BuildReport fills only after every page is
    // added, so this maker must run after that.
    s.Text(0.45, 1.55, 6.0, QStringLiteral("This data report includes %1 Pages:").arg(d->PageCount), kHeaderFont);
    s.Text(0.45, 1.85, 6.0, d->Contents, kHeaderFont, TReportAlign::Left, 1.05);
    if (d->Setup.ExportNotes) {
      TSection notes(page.Items, 0.9, 5.5);
      notes.Text(0, 0, 6.5, Caption("TMainScreen", "Notes") + QLatin1Char(':'), kTitleFont);
      notes.Frame(0, 0.3, 6.5, 4.4);
      // Only the first part fits the box; the others get continued pages after the cover.
      notes.AddAt(TReportItem::itRichText, 0.2, 0.5, kNotesWidth, kNotesHeight).Rich = d->NotesParts.front();
    }
    // Without a user name the signature line is left out.
    if (!d->User.isEmpty()) {
      TSection user(page.Items, 4.9, 10.3);
      user.Rule(0, 0.25, 2.7);
      user.Text(0, 0.3, 2.7, QLatin1Char('(') + d->User + QLatin1Char(')'), kHeaderFont, TReportAlign::Center);
    }
    return page;
  });
}

void AddOverviewAndStatistics(TReportDocument& document, std::shared_ptr<const TReportData> d)
{
  document.AddPage([d] {
    TReportPage page;
    const TBatchObject& b = *d->Batch;
    if (d->Setup.ExportOverview) {
      TSection s(page.Items, 0.9, 2.0);
      s.Text(0, 0, 6.5, PageCaption("Overview"), kTitleFont);
      s.Frame(0, 0.3, 6.5, 4.4);
      // Entries stack down from kOverviewTop, each taking its own height.
      double y = kOverviewTop;
      for (const TReportData::TOverviewEntry& e : d->Overview) {
        switch (e.Kind) {
          case TReportData::TOverviewEntry::Group:
            s.Text(0.1, y, 6.3, Caption("TOverviewPage", e.Caption), kGroupFont);
            break;
          case TReportData::TOverviewEntry::Row: {
            s.Text(0.2, y, 3.0, Caption("TOverviewPage", e.Caption), kHeaderFont);
            // Long names (typed on the PC) are set smaller, then wrapped, to stay inside the frame.
            TReportItem& value = s.Text(kOverviewValueLeft, y, kOverviewValueWidth, e.Value.Text,
                                        {kHeaderFont.Family, e.Value.Size, false}, TReportAlign::Left, e.Height);
            value.ShrinkToFit = e.Value.Size;
            break;
          }
          case TReportData::TOverviewEntry::Rule:
            s.Rule(0.1, y + 0.06, 6.3);
            break;
        }
        y += e.Height;
      }
      // The label lands at the y where BuildReport put CalTop, the same sum of entry heights, so
      // it lines up with its box.
      s.Text(0.2, y, 3.0, Caption("TOverviewPage", "Calibration points:"), kHeaderFont);
      s.AddAt(TReportItem::itRichText, kOverviewValueLeft, d->CalTop, kCalPointsWidth, d->CalHeight).Rich =
          d->CalParts.front();
    }
    if (d->Setup.ExportStats) {
      const TDisplaySettings& display = d->Display;
      const char sep = display.DecimalSeparator;
      TSection s(page.Items, 0.9, 6.8);
      s.Text(0, 0, 6.5, PageCaption("Statistics"), kTitleFont);
      s.Frame(0, 0.3, 6.5, 3.7);
      s.VerticalRule(3.25, 0.3, 3.7);
      // Two columns of label/value rows with group titles and rules between groups. Every
      // entry takes one slot, so the rows of both columns stay side by side (also as text).
      auto column = [&](double left, const std::vector<std::pair<const char*, QString>>& rows) {
        double y = 0.38;
        for (const auto& [label, value] : rows) {
          // A null label marks a rule and a null value a group title; the label is checked first
          // because rules also carry a null value.
          if (label == nullptr)  // a rule
            s.Rule(left, y + kStatsSlot / 2, 3.05);
          else if (value.isNull())  // a group title
            s.Text(left, y, 3.05, Caption("TStatisticsPage", label), kGroupFont);
          else {
            s.Text(left + 0.1, y, 2.2, Caption("TStatisticsPage", label), kHeaderFont);
            s.Text(left + 1.55, y, 1.55, value, kHeaderFont, TReportAlign::Right);
          }
          y += kStatsSlot;
        }
      };
      const QString group;  // null: a group title
      column(0.1, {{"Distribution", group},
                   {"Above the upper limit:", CountText(b.AboveText, b.AboveCount)},
                   {"Within the limits:", CountText(b.WithinText, b.WithinCount)},
                   {"Below the lower limit:", CountText(b.BelowText, b.BelowCount)},
                   {nullptr, {}},
                   {"Total:", QString::asprintf("(100%%)  %6d", b.StatCount)},
                   {nullptr, {}},
                   {"Statistics", group},
                   {"Mean value:", FormatOrNone(display, b.Mean, 1)},
                   {"Standard deviation:", FormatOrNone(display, b.StdDev, 1)},
                   {"Coefficient of variation:", NumberOrNone(b.VarCoeff, "%5.2f%%", sep)},
                   {"Median:", FormatOrNone(display, b.Median)},
                   {nullptr, {}},
                   {"Process capability", group},
                   {"Cp:", NumberOrNone(b.Cp, "%.3f", sep)},
                   {"Cpk:", NumberOrNone(b.Cpk, "%.3f", sep)}});
      column(3.35, {{"Limits", group},
                    {"Upper limit:", FormatOrNone(display, b.UpperLimit())},
                    {"Lower limit:", FormatOrNone(display, b.LowerLimit())},
                    {nullptr, {}},
                    {"Limit range:", FormatOrNone(display, b.LimitRange)},
                    {nullptr, {}},
                    {"Extreme values", group},
                    {"Maximum:", FormatOrNone(display, b.Maximum)},
                    {"Minimum:", FormatOrNone(display, b.Minimum)},
                    {nullptr, {}},
                    {"Range:", b.StatCount == 0 ? QStringLiteral("---") : FormatOrNone(display, b.MeasRange)},
                    {nullptr, {}},
                    {"Batch parameters", group},
                    {"Block size:", QString::number(b.BlockSize())},
                    {"Offset:", FormatOrNone(display, b.Offset())},
                    {"Roughness:", FormatOrNone(display, b.Rough())}});
    }
    return page;
  });
}

// The parts of a box that did not fit, a page each, under the box's title.
void AddContinued(TReportDocument& document, std::shared_ptr<const TReportData> d, QString title,
                  const std::vector<std::shared_ptr<QTextDocument>> TReportData::*parts, double width)
{
  // Part 0 sits in the box on its own page; the member pointer lets one function serve both notes
  // and calibration points.
  for (std::size_t i = 1; i < ((*d).*parts).size(); ++i)
    document.AddPage([d, title, parts, width, i] {
      TReportPage page;
      TSection s(page.Items, kContinuedLeft, kContinuedTop);
      s.Text(0, 0, 6.5, title, kTitleFont);
      s.Frame(0, 0.3, 6.5, kContinuedFrame);
      s.AddAt(TReportItem::itRichText, 0.2, 0.5, width, kContinuedBox).Rich = ((*d).*parts)[i];
      return page;
    });
}

// The acceptance of the batch after its statistics: the standard, the verdict and each
// criterion with its figure.
void AddAcceptance(TReportDocument& document, std::shared_ptr<const TReportData> d)
{
  document.AddPage([d] {
    TReportPage page;
    const TAcceptanceResult& r = d->Acceptance;
    const TThicknessText thickness = [&](double v) { return ::FormatValue(d->Display, v); };
    TSection s(page.Items, 0.9, 2.0);
    s.Text(0, 0, 6.5, PageCaption("Acceptance"), kTitleFont);
    const std::vector<TAcceptanceLine> lines = AcceptanceLines(r, thickness);
    // The frame grows with the number of criteria: 4 lines give 0.9 + 4 × 0.2 = 1.7 inches.
    s.Frame(0, 0.3, 6.5, 0.9 + kStatsSlot * double(lines.size()));
    s.Text(0.1, 0.38, 4.6, AcceptanceCriteriaWords(r.Criteria, d->Display), kGroupFont);
    s.Text(4.8, 0.38, 1.6, AcceptanceVerdictWord(r.Verdict), kGroupFont, TReportAlign::Right);
    // Criteria start two slots below the standard and verdict line.
    double y = 0.38 + 2 * kStatsSlot;
    for (const TAcceptanceLine& line : lines) {
      s.Text(0.2, y, 3.9, AcceptanceCaptionWords(line) + QLatin1Char(':'), kHeaderFont);
      s.Text(4.1, y, 1.0, Q(line.Figure), kHeaderFont, TReportAlign::Right);
      s.Text(5.2, y, 0.8, Q(line.Requirement), kHeaderFont);
      s.Text(6.0, y, 0.45, AcceptanceMarkWord(line.Passed), kHeaderFont);
      y += kStatsSlot;
    }
    return page;
  });
}

void AddCharts(TReportDocument& document, std::shared_ptr<const TReportData> d)
{
  document.AddPage([d] {
    TReportPage page;
    auto chart = [&](double top, const char* caption, void (*draw)(QPainter&, const QRectF&, const TChartData&),
                     const TChartData* data) {
      TSection s(page.Items, 0.9, top);
      s.Text(0, 0, 6.7, PageCaption(caption), kTitleFont);
      // `data` points into the shared data, which stays alive because the drawer also captures
      // `d`.
      s.AddAt(TReportItem::itDrawing, 0.1, 0.3, 6.5, 4.0).Draw = [d, draw, data](QPainter& p, QRectF r) {
        draw(p, r, *data);
      };
    };
    if (d->Setup.ExportTrend)
      chart(2.1, "Trend diagram", DrawTrend, &d->Charts);
    if (d->Setup.ExportHisto)
      chart(6.6, "Histogram", DrawHistogram, &d->Histogram);
    return page;
  });
}

void AddPictures(TReportDocument& document, std::shared_ptr<const TReportData> d)
{
  const int count = int(d->Batch->Pictures.size());
  // (9.0 - 0.4) / 4.3 gives 2 pictures per page.
  const int perPage = int((kPicturesHeight - 2 * kPictureHeaderBand) / kPictureRow);
  for (int first = 0; first < count; first += perPage) {
    const int last = std::min(count, first + perPage);
    document.AddPage([d, first, last] {
      TReportPage page;
      // Below a company logo rather than over it: two pictures still fit above the footer.
      TSection s(page.Items, kPicturesLeft, d->Logo.isNull() ? kPicturesTop : kLogoBottom);
      s.Text(0, 0, 6.4, PageCaption("Pictures"), kTitleFont);
      double y = 2 * kPictureHeaderBand;
      for (int i = first; i < last; ++i, y += kPictureRow) {
        const TBatchPicture& picture = d->Batch->Pictures[std::size_t(i)];
        s.AddAt(TReportItem::itImage, 0.1, y + 0.05, 6.2, 3.8).Picture = ReportPicture(picture.Name, picture.Content);
        // A long file name keeps its start and end.
        s.Text(0.1, y + 3.9, 6.2, Q(picture.Name), kHeaderFont, TReportAlign::Center).ElideMiddle = true;
      }
      return page;
    });
  }
}

// The number column of a reading row: "X" for a deleted reading, else the label between
// the kind letter and the first "|".
QString ReportNumber(const QString& label)
{
  // A deleted row shows "X"; "M3/2|7" gives "3/2", while "B|4" and "g|12" give an empty text,
  // which is then not drawn.
  if (label.startsWith(QLatin1Char('m')))
    return QStringLiteral("X");
  const qsizetype bar = label.indexOf(QLatin1Char('|'));
  return bar < 0 ? label.mid(1) : label.mid(1, bar - 1);
}

void AddReadings(TReportDocument& document, std::shared_ptr<const TReportData> d)
{
  // The text export puts one row on each line of its grid.
  const double rowHeight = d->Full ? kReadingRow : 1.0 / 6;
  const int rows = d->Readings.Count();
  const int perPage = int((kReadingsHeight - kReadingTitleBand - kReadingColumnBand) / rowHeight + 1e-9);
  // The first == 0 test makes one readings page even when no row is listed.
  for (int first = 0, last = 0; first == 0 || first < rows; first = last) {
    last = std::min(rows, first + perPage);
    // A block's result row stays on the page of the block's last reading.
    while (last < rows && last - 1 > first && d->Readings.Row(last).Kind == TReadingRows::KindBlock)
      --last;
    document.AddPage([d, first, last, rowHeight] {
      TReportPage page;
      // About six items per row plus the titles, so the vector grows only once.
      page.Items.reserve(std::size_t(last - first) * 6 + 8);
      TSection s(page.Items, kReadingsLeft, kReadingsTop);
      s.Text(0, 0, kReadingsWidth, PageCaption("Readings"), kTitleFont);
      const char* titles[5] = {"Number", "Reading", "Measuring system", "Limits", "Notes"};
      for (int c = 0; c < 5; ++c)
        s.Text(kReadingColumns[c].Left, kReadingTitleBand, kReadingColumns[c].Width, QString::fromLatin1(titles[c]),
               kListHeaderFont, kReadingColumns[c].Align);
      double y = kReadingTitleBand + kReadingColumnBand;
      for (int r = first; r < last; ++r, y += rowHeight) {
        const QString values[5] = {ReportNumber(d->Readings.RowLabel(r)), d->Readings.CellText(r, 1),
                                   d->Readings.CellText(r, 2), d->Readings.CellText(r, 3), d->Readings.CellText(r, 4)};
        for (int c = 0; c < 5; ++c)
          if (!values[c].isEmpty())
            s.Text(kReadingColumns[c].Left, y, kReadingColumns[c].Width, values[c], kRowFont, kReadingColumns[c].Align,
                   rowHeight)
                .ShrinkToFit = c == 4 ? 6 : 0;  // a long note is set smaller, shortened only at 6 points
        // Rules between rows are drawn only in the full layout.
        if (d->Full) {
          TReportItem& rule = s.Rule(0, y + rowHeight, kReadingsWidth);
          rule.PenWidth = 0.3;
          rule.PenColor = QColor(140, 140, 140);
        }
      }
      return page;
    });
  }
}

}  // namespace

QString ReportContents(const TSetupData& setup, bool hasPictures, bool hasAcceptance)
{
  QStringList lines;
  auto pair = [&](bool first, const char* a, bool second, const char* b) {
    QStringList names;
    if (first)
      names << QString::fromLatin1(a);
    if (second)
      names << QString::fromLatin1(b);
    if (!names.isEmpty())
      lines << QStringLiteral("- ") + names.join(QStringLiteral(" / "));
  };
  pair(true, "Cover sheet", setup.ExportNotes, "Notes");
  pair(setup.ExportOverview, "Overview", setup.ExportStats, "Statistics");
  // With statistics on, the pair above always adds a line, so lines.back() is the
  // overview/statistics line.
  if (hasAcceptance && setup.ExportStats)
    lines.back() += QStringLiteral(" / Acceptance");
  pair(setup.ExportTrend, "Trend diagram", setup.ExportHisto, "Histogram");
  // The pictures line appears only when the batch has pictures.
  pair(setup.ExportPicture && hasPictures, "Pictures", false, "");
  pair(setup.ExportReadings, "Readings", false, "");
  // The contents box takes CR LF line ends.
  return lines.join(QStringLiteral("\r\n"));
}

QStringList ReportTemplatePages(const TSetupData& setup, bool full, const TBatchObject& batch)
{
  QStringList pages{QStringLiteral("Page1")};
  if (setup.ExportOverview || setup.ExportStats)
    pages << QStringLiteral("Page2");
  // The text layout leaves out charts and pictures; the readings page needs at least one reading.
  if (full && (setup.ExportHisto || setup.ExportTrend))
    pages << QStringLiteral("Page3");
  if (full && setup.ExportPicture && !batch.Pictures.empty())
    pages << QStringLiteral("Page4");
  if (setup.ExportReadings && !batch.Readings.empty())
    pages << QStringLiteral("Page5");
  return pages;
}

void FillCalibrationPoints(QTextDocument& document, const TBatchObject& record, const TDisplaySettings& display)
{
  document.clear();
  QTextCursor cursor(&document);
  QTextCharFormat heading;
  heading.setFontWeight(QFont::Bold);
  heading.setFontUnderline(true);
  const QTextCharFormat normal;
  bool first = true;
  const TCalData& cal = record.CalData();
  for (int k = 1; k <= kCalRecordCount; ++k) {
    if (!cal.Available(k))
      continue;
    // Each record after the first starts a new paragraph, so the text has no empty first line.
    if (!first)
      cursor.insertBlock(QTextBlockFormat(), normal);
    first = false;
    cursor.insertText(Q(cal.Name(k)), heading);
    for (int p = 0; p < kCalPointCount; ++p) {
      const TCalPoint point = cal.Point(k, p);
      if (!point.Set)
        continue;
      cursor.insertBlock(QTextBlockFormat(), normal);
      cursor.insertText(Q(::FormatValue(display, point.Value)), normal);
    }
  }
}

std::optional<TReportDocument> BuildReport(const TReportRequest& request)
{
  // Without a batch there is no report; export callers treat that as a failure.
  if (!request.Batch)
    return std::nullopt;
  const TBatchObject& batch = *request.Batch;
  const TSetupData& setup = request.Setup;
  auto d = std::make_shared<TReportData>();
  d->Batch = &batch;
  d->Setup = setup;
  const TPageSettings pageSettings = PageSettingsOf(setup);
  d->Display = pageSettings.Display;
  d->Full = request.Full;
  d->Acceptance = EvaluateBatchAcceptance(batch, pageSettings.AcceptanceDefaults);
  d->BatchName = Q(batch.BatchName());
  d->User = Q(batch.User());
  d->FilePath = QString::fromStdString(batch.FileName());
  const QLocale locale = QLocale::system();
  // The print time in the system locale's short date and time.
  d->PrintDate = locale.toString(request.PrintTime.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                 locale.toString(request.PrintTime.time(), QLocale::ShortFormat);
  d->Contents =
      ReportContents(setup, !batch.Pictures.empty(), d->Acceptance.Criteria.Standard != TAcceptanceStandard::None);
  d->Logo = ReportLogo(QString::fromStdString(setup.CompanyLogo));
  // With notes off, the notes and calibration points boxes both get a single blank.
  d->Notes = setup.ExportNotes ? NotesDocument(batch) : OneBlank();
  if (setup.ExportNotes) {
    d->CalPoints = std::make_shared<QTextDocument>();
    d->CalPoints->setDefaultFont(kHeaderFont.Font());
    FillCalibrationPoints(*d->CalPoints, batch, d->Display);
  } else {
    d->CalPoints = OneBlank();
  }
  // The text export splits on its character grid, the full layout by measured lines.
  d->NotesParts = SplitIntoBoxes(d->Notes, kNotesWidth, kNotesHeight, kContinuedBox, !request.Full);
  // The cover name goes from 20 points down to 12, in as many lines at 12 points as fit 0.52 inch.
  d->CoverName = FitToWidth(d->BatchName, {QStringLiteral("Arial"), 20, false}, 6.7, 12,
                            std::max(1, int(kCoverNameHeight / LineHeight({QStringLiteral("Arial"), 12, false}))));
  {
    // The overview's rows, a long value taking the lines it needs; the calibration points
    // box gets what is left of the frame.
    using TEntry = TReportData::TOverviewEntry;
    auto group = [&](const char* caption) { d->Overview.push_back({TEntry::Group, caption, {}, kLine + 0.04}); };
    auto row = [&](const char* caption, const QString& value) {
      // An overview value goes from 10 points down to 8, in at most three lines.
      const TFittedText fitted = FitToWidth(value, kHeaderFont, kOverviewValueWidth, 8, 3);
      const double height = fitted.Lines == 1
                                ? kLine
                                : std::max(kLine, fitted.Lines * LineHeight({kHeaderFont.Family, fitted.Size}) + 0.02);
      d->Overview.push_back({TEntry::Row, caption, fitted, height});
    };
    auto rule = [&] { d->Overview.push_back({TEntry::Rule, nullptr, {}, 0.12}); };
    group("Batch");
    row("Batch name:", d->BatchName);
    row("User:", d->User);
    row("Creation date:", BatchDateTimeText(batch.CreateDate()));
    row("Modification date:", BatchDateTimeText(batch.ChangeDate()));
    rule();
    group("System data");
    row("Gauge type:", Q(batch.GaugeTyp()));
    row("Gauge serial number:", Q(batch.GaugeSerial()));
    row("Sensor type:", Q(batch.SensorTyp()));
    row("Sensor serial number:", Q(batch.SensorSerial()));
    rule();
    group("Calibration");
    row("Calibration mode:", Q(batch.CalTypTxt()));
    d->CalTop = kOverviewTop;
    for (const TEntry& e : d->Overview)
      d->CalTop += e.Height;
    // The calibration box gets what is left above 4.65 inch, between 0.2 and 1.5: a CalTop of 3.2
    // leaves 1.45.
    d->CalHeight = std::clamp(kOverviewBottom - d->CalTop, 0.2, kCalPointsHeight);
  }
  // Needs CalHeight from the overview rows above, so it cannot come earlier.
  d->CalParts = SplitIntoBoxes(d->CalPoints, kCalPointsWidth, d->CalHeight, kContinuedBox, !request.Full);
  const QStringList pages = ReportTemplatePages(setup, request.Full, batch);
  if (pages.contains(QStringLiteral("Page3"))) {
    d->Charts = BuildChartData(batch, d->Display);
    // The histogram works on a copy with the acceptance lines added; the trend uses the plain
    // data.
    d->Histogram = d->Charts;
    AddAcceptanceLines(d->Histogram, AcceptanceCriteriaOf(batch.Header(), pageSettings.AcceptanceDefaults), d->Display);
  }
  if (pages.contains(QStringLiteral("Page5")))
    d->Readings.Build(batch, pageSettings);

  TReportDocument document;
  document.Title = QStringLiteral("Batch - ") + d->BatchName;
  document.Author = d->User;
  // Pages come in template order, and continued pages follow the page of their box.
  for (const QString& name : pages) {
    if (name == QLatin1String("Page1")) {
      AddCover(document, d);
      if (setup.ExportNotes)
        AddContinued(document, d, ContinuedTitle(Caption("TMainScreen", "Notes")), &TReportData::NotesParts,
                     kNotesWidth);
    } else if (name == QLatin1String("Page2")) {
      AddOverviewAndStatistics(document, d);
      if (setup.ExportOverview)
        AddContinued(document, d, ContinuedTitle(Caption("TOverviewPage", "Calibration points:")),
                     &TReportData::CalParts, kCalPointsWidth);
      // The acceptance page needs statistics on and a standard other than None.
      if (setup.ExportStats && d->Acceptance.Criteria.Standard != TAcceptanceStandard::None)
        AddAcceptance(document, d);
    } else if (name == QLatin1String("Page3"))
      AddCharts(document, d);
    else if (name == QLatin1String("Page4"))
      AddPictures(document, d);
    else
      AddReadings(document, d);
  }
  // Read later by the cover's page maker through the shared data.
  d->PageCount = document.PageCount();

  // The frame is drawn on each page with its index from 0 and the total page count.
  document.SetFrame([d](TReportPage& page, int index, int count) {
    TSection s(page.Items, kGlobalLeft, kGlobalTop);
    s.Text(0, 0, 3.5, QStringLiteral("Print date: ") + d->PrintDate, kHeaderFont);
    // The whole name is on the cover and the overview.
    s.Text(3.9, 0, 3.4, QStringLiteral("Batch - ") + d->BatchName, kHeaderFont, TReportAlign::Right).ElideMiddle = true;
    s.Rule(0, 0.2, 7.305);
    // The logo field sits between the header rule and the page content.
    if (!d->Logo.isNull())
      s.AddAt(TReportItem::itImage, 0.4, 0.4, 6.6, 1.1).Picture = d->Logo;
    s.Rule(0, 10.65, 7.3);
    // Long paths are common: kept clear of the page number.
    s.Text(0, 10.7, 4.8, d->FilePath, kHeaderFont).ElideMiddle = true;
    s.Text(4.9, 10.7, 2.4, QStringLiteral("Page %1 / %2").arg(index + 1).arg(count), kHeaderFont, TReportAlign::Right);
  });
  return document;
}
