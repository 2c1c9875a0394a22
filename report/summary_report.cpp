/*
 * Builds the summary report as a TReportDocument made of page callbacks: a cover with the job
 * verdict, counts and batch chart, as many table pages as the rows need, then a page of pooled
 * statistics with a histogram. A frame callback adds the header, logo and footer to every page.
 * All callbacks capture one shared TSummaryData, so the precomputed chart, histogram and page
 * starts live as long as the document. Pagination is settled once in BuildSummaryReport; each
 * table page then reads its row range from PageStarts. Positions are in inches, and TSection
 * offsets every item by its section's origin.
 */
#include "report/summary_report.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "report/box_filter.h"
#include "report/report_charts.h"
#include "report/summary_chart.h"
#include "report/summary_words.h"
#include "settings/display_settings_of.h"
#include "summary/job_summary.h"

namespace {

// The batch report's fonts and frame.
const TReportFont kTitleFont{QStringLiteral("Arial"), 12, true};
const TReportFont kHeaderFont{QStringLiteral("Arial"), 10, false};
const TReportFont kGroupFont{QStringLiteral("Arial"), 10, true};
const TReportFont kRowFont{QStringLiteral("Arial"), 8, false};
const TReportFont kRowBoldFont{QStringLiteral("Arial"), 8, true};
// Origin of the frame drawn on every page by the SetFrame callback.
constexpr double kGlobalLeft = 0.5, kGlobalTop = 0.4;

// The table: columns in inches from the left margin.
constexpr double kTableLeft = 0.5, kTableTop = 1.7, kTableBottom = 10.5, kTableWidth = 7.3;
// Height of one table line and of the band between the table title and the column captions, in
// inches.
constexpr double kRow = 0.17, kTitleBand = 0.3;
// Left is measured from the table's left edge, not from the page.
struct TColumn {
  const char* Caption;
  double Left, Width;
  TReportAlign Align;
};
// Order must match the cells array built in AddTable; the last column is printed bold.
constexpr TColumn kColumns[] = {
    {QT_TRANSLATE_NOOP("TJobSummary", "Batch"), 0.05, 1.75, TReportAlign::Left},
    {QT_TRANSLATE_NOOP("TJobSummary", "Readings"), 1.8, 0.55, TReportAlign::Right},
    {QT_TRANSLATE_NOOP("TJobSummary", "Blocks"), 2.35, 0.45, TReportAlign::Right},
    {QT_TRANSLATE_NOOP("TJobSummary", "Mean"), 2.8, 0.7, TReportAlign::Right},
    {QT_TRANSLATE_NOOP("TJobSummary", "Std dev"), 3.5, 0.65, TReportAlign::Right},
    {QT_TRANSLATE_NOOP("TJobSummary", "Minimum"), 4.15, 0.65, TReportAlign::Right},
    {QT_TRANSLATE_NOOP("TJobSummary", "Maximum"), 4.8, 0.65, TReportAlign::Right},
    {QT_TRANSLATE_NOOP("TJobSummary", "Cp"), 5.45, 0.45, TReportAlign::Right},
    {QT_TRANSLATE_NOOP("TJobSummary", "Cpk"), 5.9, 0.45, TReportAlign::Right},
    {QT_TRANSLATE_NOOP("TJobSummary", "Verdict"), 6.45, 0.85, TReportAlign::Left},
};

QString Tr(const char* text)
{
  return QCoreApplication::translate("TJobSummary", text);
}

// Batch strings are stored in CP1252 and are converted before display.
QString Q(const std::string& cp1252)
{
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// Appends items to a page with coordinates relative to the section's origin; it holds the item
// vector by reference and must not outlive the page.
class TSection {
 public:
  TSection(std::vector<TReportItem>& items, double left, double top) : FItems(items), FLeft(left), FTop(top) {}

  TReportItem& Text(double l, double t, double w, const QString& text, const TReportFont& font,
                    TReportAlign align = TReportAlign::Left, double h = 0)
  {
    TReportItem& item = Add(TReportItem::itText, l, t, w, h);
    item.Text = text;
    item.Font = font;
    item.Align = align;
    return item;
  }
  // The returned reference points into the vector, so set its fields before adding another item.
  TReportItem& Add(TReportItem::TKind kind, double l, double t, double w, double h)
  {
    TReportItem item;
    item.Kind = kind;
    item.Rect = QRectF(FLeft + l, FTop + t, w, h);
    FItems.push_back(std::move(item));
    return FItems.back();
  }
  // A rule is a frame item kind with zero height: a horizontal line of width `w`.
  void Rule(double l, double t, double w) { Add(TReportItem::itRule, l, t, w, 0); }
  void Frame(double l, double t, double w, double h) { Add(TReportItem::itFrame, l, t, w, h); }

 private:
  std::vector<TReportItem>& FItems;
  double FLeft, FTop;
};

// Built once by BuildSummaryReport and shared read-only by every page callback.
struct TSummaryData {
  std::shared_ptr<const TJobSummary> Summary;
  TDisplaySettings Display;
  QString Title, User, Source, PrintDate;
  QImage Logo;
  TSummaryChartData Chart;
  TChartData Histogram;
  // The table's pages: the first row of each.
  std::vector<std::size_t> PageStarts;
};

// Used both when paginating and when drawing, so each row takes the same number of lines in both.
bool HasRemarkLine(const TSummaryRow& row)
{
  return row.Verdict() != TSummaryVerdict::Pass;
}

// The histogram of every block mean, drawn by the batch report's own chart from a batch
// whose readings are those means.
TChartData PooledChart(const TJobSummary& s, const TDisplaySettings& display)
{
  // A batch object with an empty path, used only as a container for the block means.
  TBatchObject pooled(std::string{});
  pooled.SetModified(false);
  pooled.Readings.reserve(std::size_t(s.Totals.Pooled.StatCount));
  for (const TSummaryRow& row : s.Rows)
    for (double m : row.BlockMeans)
      pooled.AddReading(1, true, m);
  // A block size of 1 makes each block mean its own block, so the statistics and chart are taken
  // over the means themselves.
  pooled.SetBlockSize(1);
  // The job-wide limits are given to it so the histogram can show them.
  pooled.SetUpperLimit(s.Totals.UpperLimit);
  pooled.SetLowerLimit(s.Totals.LowerLimit);
  pooled.ComputeStatistics();
  TChartData chart = BuildChartData(pooled, display);
  pooled.SetModified(false);
  return chart;
}

void AddCover(TReportDocument& document, std::shared_ptr<const TSummaryData> d)
{
  // The lambda captures the shared data by value, keeping it alive until the page is built.
  document.AddPage([d] {
    TReportPage page;
    const TSummaryTotals& t = d->Summary->Totals;
    TSection s(page.Items, 0.7, 1.7);
    s.Frame(0, 0, 6.9, 3.0);
    s.Text(0, 0.15, 6.9, Tr("Job summary"), {QStringLiteral("Arial"), 36, false}, TReportAlign::Center);
    s.Text(0, 0.9, 6.9, d->Title, {QStringLiteral("Arial"), 20, false}, TReportAlign::Center);
    s.Text(0, 1.4, 6.9, d->PrintDate, kHeaderFont, TReportAlign::Center);
    s.Frame(0.3, 1.7, 6.3, 1.1);
    s.Text(0.45, 1.8, 3.0, Tr("Verdict of the job:"), kGroupFont);
    TReportItem& verdict = s.Text(3.3, 1.75, 3.1, SummaryVerdictWord(t.Overall), {QStringLiteral("Arial"), 14, true},
                                  TReportAlign::Right);
    // Only a failing job verdict is coloured; every other verdict stays in the default pen.
    if (t.Overall == TSummaryVerdict::Fail)
      verdict.PenColor = SummaryFailingColor();
    s.Text(0.45, 2.15, 6.0,
           Tr("%1 batches: %2 pass, %3 fail, %4 not judged, %5 unreadable")
               .arg(t.Batches)
               .arg(t.Passing)
               .arg(t.Failing)
               .arg(t.NotJudged)
               .arg(t.Unreadable),
           kHeaderFont);
    s.Text(0.45, 2.42, 6.0, Tr("%1 readings (%2 deleted), %3 block means").arg(t.ActiveReadings).arg(t.DeletedReadings).arg(t.Pooled.StatCount),
           kHeaderFont);

    TSection chart(page.Items, 0.7, 5.0);
    chart.Text(0, 0, 6.9, Tr("Batches at a glance") + QLatin1Char(':'), kTitleFont);
    // The chart is drawn at paint time into whatever rectangle the painter passes, in that
    // device's pixels.
    chart.Add(TReportItem::itDrawing, 0, 0.3, 6.9, 4.4).Draw = [d](QPainter& p, QRectF r) {
      DrawSummaryChart(p, r, d->Chart);
    };
    // The signature line and name appear only when a user is given.
    if (!d->User.isEmpty()) {
      TSection user(page.Items, 4.9, 10.0);
      user.Rule(0, 0.25, 2.7);
      user.Text(0, 0.3, 2.7, QLatin1Char('(') + d->User + QLatin1Char(')'), kHeaderFont, TReportAlign::Center);
    }
    return page;
  });
}

// `page` indexes PageStarts; the callback draws only the rows from that start up to the next.
void AddTable(TReportDocument& document, std::shared_ptr<const TSummaryData> d, std::size_t page)
{
  document.AddPage([d, page] {
    TReportPage out;
    const std::vector<TSummaryRow>& rows = d->Summary->Rows;
    TSection s(out.Items, kTableLeft, kTableTop);
    s.Text(0, 0, kTableWidth, Tr("Batches") + QLatin1Char(':'), kTitleFont);
    double y = kTitleBand;
    for (const TColumn& c : kColumns)
      s.Text(c.Left, y, c.Width, Tr(c.Caption), kRowBoldFont, c.Align);
    y += kRow;
    s.Rule(0, y, kTableWidth);
    y += 0.03;
    // The last page runs to the end of the rows.
    const std::size_t end = page + 1 < d->PageStarts.size() ? d->PageStarts[page + 1] : rows.size();
    for (std::size_t i = d->PageStarts[page]; i < end; ++i) {
      const TSummaryRow& r = rows[i];
      const TSummaryVerdict v = r.Verdict();
      QString name = Q(r.BatchName);
      // An unreadable row, or one with no batch name, shows the file name after its last '/'.
      if (name.isEmpty() || !r.Readable())
        name = QString::fromLocal8Bit(r.File.c_str()).section(QLatin1Char('/'), -1);
      // For unreadable rows every cell except the name and verdict stays empty.
      const QString cells[] = {name,
                               r.Readable() ? QString::number(r.ActiveReadings) : QString(),
                               r.Readable() ? QString::number(r.Blocks) : QString(),
                               r.Readable() ? SummaryThickness(d->Display, r.Mean, 1) : QString(),
                               r.Readable() ? SummaryThickness(d->Display, r.StdDev, 1) : QString(),
                               r.Readable() ? SummaryThickness(d->Display, r.Minimum) : QString(),
                               r.Readable() ? SummaryThickness(d->Display, r.Maximum) : QString(),
                               r.Readable() ? SummaryRatio(d->Display, r.Cp) : QString(),
                               r.Readable() ? SummaryRatio(d->Display, r.Cpk) : QString(),
                               SummaryVerdictWord(v)};
      for (std::size_t c = 0; c < std::size(kColumns); ++c) {
        TReportItem& item = s.Text(kColumns[c].Left, y, kColumns[c].Width, cells[c],
                                   c + 1 == std::size(kColumns) ? kRowBoldFont : kRowFont, kColumns[c].Align);
        if (v == TSummaryVerdict::Fail)
          item.PenColor = SummaryFailingColor();
      }
      y += kRow;
      // Non-passing rows get an indented second line with the remark, in the failing colour when
      // the row fails.
      if (HasRemarkLine(r)) {
        TReportItem& remark = s.Text(0.25, y, kTableWidth - 0.3, SummaryRemark(r), kRowFont);
        if (v == TSummaryVerdict::Fail)
          remark.PenColor = SummaryFailingColor();
        y += kRow;
      }
    }
    // The closing rule sits just below the last line drawn, so it moves up on a short last page.
    s.Rule(0, y + 0.02, kTableWidth);
    return out;
  });
}

void AddPooled(TReportDocument& document, std::shared_ptr<const TSummaryData> d)
{
  document.AddPage([d] {
    TReportPage page;
    const TSummaryTotals& t = d->Summary->Totals;
    const TBatchStatistics& p = t.Pooled;
    const bool any = p.StatCount > 0;
    // With no block means every thickness shows "---" instead of a number.
    auto value = [&](double v, int extra = 0) { return any ? SummaryThickness(d->Display, v, extra) : QStringLiteral("---"); };
    TSection s(page.Items, 0.9, 1.7);
    s.Text(0, 0, 6.5, Tr("Statistics over all block means") + QLatin1Char(':'), kTitleFont);
    const std::pair<QString, QString> lines[] = {
        {Tr("Block means:"), QString::number(p.StatCount)},
        {Tr("Mean:"), value(p.Mean, 1)},
        {Tr("Standard deviation:"), value(p.StdDev, 1)},
        {Tr("Coefficient of variation:"),
         any && std::isfinite(p.VarCoeff) ? SummaryRatio(d->Display, p.VarCoeff).chopped(1) + QStringLiteral(" %")
                                          : QStringLiteral("---")},
        {Tr("Median:"), value(p.Median)},
        {Tr("Minimum:"), value(p.Minimum)},
        {Tr("Maximum:"), value(p.Maximum)},
        {Tr("Lower limit:"), SummaryThickness(d->Display, t.LowerLimit)},
        {Tr("Upper limit:"), SummaryThickness(d->Display, t.UpperLimit)},
        {Tr("Cp:"), SummaryRatio(d->Display, p.Cp)},
        {Tr("Cpk:"), SummaryRatio(d->Display, p.Cpk)},
    };
    // The frame grows with the line count: 0.25 inch plus 0.2 per line, so the 11 lines give 2.45
    // inches.
    s.Frame(0, 0.3, 6.5, 0.25 + 0.2 * double(std::size(lines)));
    double y = 0.4;
    for (const auto& [caption, text] : lines) {
      s.Text(0.2, y, 3.0, caption, kHeaderFont);
      s.Text(3.3, y, 2.0, text, kHeaderFont, TReportAlign::Right);
      y += 0.2;
    }
    // The histogram appears only when there are block means, the same condition under which
    // BuildSummaryReport computes it.
    if (any) {
      TSection h(page.Items, 0.9, 6.6);
      h.Text(0, 0, 6.5, Tr("Histogram of all block means") + QLatin1Char(':'), kTitleFont);
      h.Add(TReportItem::itDrawing, 0.1, 0.3, 6.5, 3.6).Draw = [d](QPainter& painter, QRectF r) {
        DrawHistogram(painter, r, d->Histogram);
      };
    }
    return page;
  });
}

}  // namespace

QString SummaryTitle(const QString& title)
{
  return title.isEmpty() ? Tr("Job summary") : title;
}

TReportDocument BuildSummaryReport(const TSummaryReportRequest& request)
{
  auto d = std::make_shared<TSummaryData>();
  d->Summary = request.Summary;
  // One set of display settings serves the table, chart and histogram, so all of them use the same
  // units and separators.
  d->Display = DisplaySettingsOf(request.Setup);
  d->Title = SummaryTitle(request.Title);
  d->User = request.User;
  d->Source = request.Source;
  // Print date and time in the system locale's short format.
  const QLocale locale = QLocale::system();
  d->PrintDate = locale.toString(request.PrintTime.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                 locale.toString(request.PrintTime.time(), QLocale::ShortFormat);
  d->Logo = ReportLogo(QString::fromStdString(request.Setup.CompanyLogo));
  d->Chart = SummaryChartData(d->Summary->Rows, d->Display);
  if (d->Summary->Totals.Pooled.StatCount > 0)
    d->Histogram = PooledChart(*d->Summary, d->Display);

  // The table's rows in pages: a failing, unjudged or unreadable row takes a second line.
  const double room = kTableBottom - kTableTop - kTitleBand - kRow - 0.1;
  double used = 0;
  // The first page starts at row 0, so there is always one table page, even when there are no
  // rows.
  d->PageStarts.push_back(0);
  const std::vector<TSummaryRow>& rows = d->Summary->Rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double height = kRow * (HasRemarkLine(rows[i]) ? 2 : 1);
    // The `used > 0` test always places at least one row on a page, so a row taller than the room
    // cannot leave an empty page.
    if (used + height > room && used > 0) {
      d->PageStarts.push_back(i);
      used = 0;
    }
    used += height;
  }

  TReportDocument document;
  document.Title = Tr("Summary - ") + d->Title;
  document.Author = d->User;
  // Pages are added in printed order: cover, table pages, then pooled statistics.
  AddCover(document, d);
  for (std::size_t p = 0; p < d->PageStarts.size(); ++p)
    AddTable(document, d, p);
  AddPooled(document, d);

  // Called for each page with its zero-based index and the total count; page numbers are printed
  // from 1.
  document.SetFrame([d](TReportPage& page, int index, int count) {
    TSection s(page.Items, kGlobalLeft, kGlobalTop);
    s.Text(0, 0, 3.5, Tr("Print date: ") + d->PrintDate, kHeaderFont);
    s.Text(3.9, 0, 3.4, Tr("Summary - ") + d->Title, kHeaderFont, TReportAlign::Right);
    s.Rule(0, 0.2, 7.305);
    // The logo band is drawn only when the image could be loaded.
    if (!d->Logo.isNull())
      s.Add(TReportItem::itImage, 0.4, 0.4, 6.6, 1.1).Picture = d->Logo;
    s.Rule(0, 10.65, 7.3);
    s.Text(0, 10.7, 4.9, d->Source, kHeaderFont);
    s.Text(4.9, 10.7, 2.4, Tr("Page %1 / %2").arg(index + 1).arg(count), kHeaderFont, TReportAlign::Right);
  });
  return document;
}
