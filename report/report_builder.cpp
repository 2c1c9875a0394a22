#include "report/report_builder.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>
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

namespace {

// ---- template: fonts, sizes and positions in inches ----

const TReportFont kTitleFont{QStringLiteral("Arial"), 12, true};
const TReportFont kHeaderFont{QStringLiteral("Arial"), 10, false};
const TReportFont kListHeaderFont{QStringLiteral("Arial"), 10, true};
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

// Page4: the pictures.
constexpr double kPicturesLeft = 0.5, kPicturesTop = 1.5, kPicturesHeight = 9.0;
constexpr double kPictureHeaderBand = 0.2, kPictureRow = 4.3;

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
  return Caption("TMainScreen", text) + QLatin1Char(':');
}

// Items of a section, placed relative to its corner.
class TSection {
 public:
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
  const TBatchObject* Batch = nullptr;
  TSetupData Setup;
  TDisplaySettings Display;
  bool Full = true;
  int PageCount = 0;
  QString BatchName, FilePath, PrintDate, Contents, User;
  QImage Logo;
  std::shared_ptr<QTextDocument> Notes, CalPoints;
  TChartData Charts;
  TChartData Histogram;  // the charts' numbers with the lines of the acceptance criteria
  TReadingRows Readings;
  TAcceptanceResult Acceptance;
};

QString FormatOrNone(const TDisplaySettings& display, double value, int extra = 0)
{
  if (IsNoValue(value) || std::isinf(value))
    return QStringLiteral("---");
  int floor = 0;
  return QString::fromStdString(Cp1252ToUtf8(::FormatValue(display, value, extra, floor).Text));
}

QString CountText(const std::string& percent, int count)
{
  return QString::asprintf("(%4s)  %6d", percent.c_str(), count);
}

QString NumberOrNone(double value, const char* format, char separator)
{
  return IsNoValue(value) || !std::isfinite(value) ? QStringLiteral("---")
                                                   : WithSeparator(QString::asprintf(format, value), separator);
}

std::shared_ptr<QTextDocument> OneBlank()
{
  auto doc = std::make_shared<QTextDocument>();
  doc->setPlainText(QStringLiteral(" "));
  return doc;
}

std::shared_ptr<QTextDocument> NotesDocument(const TBatchObject& batch)
{
  auto doc = std::make_shared<QTextDocument>();
  doc->setDefaultFont(kHeaderFont.Font());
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
    s.Text(0.1, 0.9, 6.7, d->BatchName, {QStringLiteral("Arial"), 20, false}, TReportAlign::Center).ShrinkToFit = 12;
    s.Frame(0.3, 1.45, 6.3, 1.5);
    s.Text(0.45, 1.55, 6.0, QStringLiteral("This data report includes %1 Pages:").arg(d->PageCount), kHeaderFont);
    s.Text(0.45, 1.85, 6.0, d->Contents, kHeaderFont, TReportAlign::Left, 1.05);
    if (d->Setup.ExportNotes) {
      TSection notes(page.Items, 0.9, 5.5);
      notes.Text(0, 0, 6.5, Caption("TMainScreen", "Notes") + QLatin1Char(':'), kTitleFont);
      notes.Frame(0, 0.3, 6.5, 4.4);
      notes.AddAt(TReportItem::itRichText, 0.2, 0.5, 6.1, 4.0).Rich = d->Notes;
    }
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
      double y = 0.4;
      auto group = [&](const char* caption) {
        s.Text(0.1, y, 6.3, Caption("TOverviewPage", caption), kGroupFont);
        y += kLine + 0.04;
      };
      auto row = [&](const char* label, const QString& value) {
        s.Text(0.2, y, 3.0, Caption("TOverviewPage", label), kHeaderFont);
        // Long names (typed on the PC) are set smaller to stay inside the frame.
        s.Text(3.3, y, 3.1, value, kHeaderFont).ShrinkToFit = 6;
        y += kLine;
      };
      auto rule = [&] {
        s.Rule(0.1, y + 0.06, 6.3);
        y += 0.12;
      };
      group("Batch");
      row("Batch name:", Q(b.BatchName()));
      row("User:", Q(b.User()));
      row("Creation date:", BatchDateTimeText(b.CreateDate()));
      row("Modification date:", BatchDateTimeText(b.ChangeDate()));
      rule();
      group("System data");
      row("Gauge type:", Q(b.GaugeTyp()));
      row("Gauge serial number:", Q(b.GaugeSerial()));
      row("Sensor type:", Q(b.SensorTyp()));
      row("Sensor serial number:", Q(b.SensorSerial()));
      rule();
      group("Calibration");
      row("Calibration mode:", Q(b.CalTypTxt()));
      s.Text(0.2, y, 3.0, Caption("TOverviewPage", "Calibration points:"), kHeaderFont);
      s.AddAt(TReportItem::itRichText, 3.3, y, 3.0, 1.5).Rich = d->CalPoints;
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
    s.Frame(0, 0.3, 6.5, 0.9 + kStatsSlot * double(lines.size()));
    s.Text(0.1, 0.38, 4.6, AcceptanceCriteriaWords(r.Criteria, d->Display), kGroupFont);
    s.Text(4.8, 0.38, 1.6, AcceptanceVerdictWord(r.Verdict), kGroupFont, TReportAlign::Right);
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
  const int perPage = int((kPicturesHeight - 2 * kPictureHeaderBand) / kPictureRow);
  for (int first = 0; first < count; first += perPage) {
    const int last = std::min(count, first + perPage);
    document.AddPage([d, first, last] {
      TReportPage page;
      TSection s(page.Items, kPicturesLeft, kPicturesTop);
      s.Text(0, 0, 6.4, PageCaption("Pictures"), kTitleFont);
      double y = 2 * kPictureHeaderBand;
      for (int i = first; i < last; ++i, y += kPictureRow) {
        const TBatchPicture& picture = d->Batch->Pictures[std::size_t(i)];
        s.AddAt(TReportItem::itImage, 0.1, y + 0.05, 6.2, 3.8).Picture = ReportPicture(picture.Name, picture.Content);
        s.Text(0.1, y + 3.9, 6.2, Q(picture.Name), kHeaderFont, TReportAlign::Center);
      }
      return page;
    });
  }
}

// The number column of a reading row: "X" for a deleted reading, else the label between
// the kind letter and the first "|".
QString ReportNumber(const QString& label)
{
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
  for (int first = 0; first == 0 || first < rows; first += perPage) {
    const int last = std::min(rows, first + perPage);
    document.AddPage([d, first, last, rowHeight] {
      TReportPage page;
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
                   rowHeight);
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
  if (hasAcceptance && setup.ExportStats)
    lines.back() += QStringLiteral(" / Acceptance");
  pair(setup.ExportTrend, "Trend diagram", setup.ExportHisto, "Histogram");
  pair(setup.ExportPicture && hasPictures, "Pictures", false, "");
  pair(setup.ExportReadings, "Readings", false, "");
  return lines.join(QStringLiteral("\r\n"));
}

QStringList ReportTemplatePages(const TSetupData& setup, bool full, const TBatchObject& batch)
{
  QStringList pages{QStringLiteral("Page1")};
  if (setup.ExportOverview || setup.ExportStats)
    pages << QStringLiteral("Page2");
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
  d->PrintDate = locale.toString(request.PrintTime.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                 locale.toString(request.PrintTime.time(), QLocale::ShortFormat);
  d->Contents = ReportContents(setup, !batch.Pictures.empty(),
                               d->Acceptance.Criteria.Standard != TAcceptanceStandard::None);
  d->Logo = ReportLogo(QString::fromStdString(setup.CompanyLogo));
  d->Notes = setup.ExportNotes ? NotesDocument(batch) : OneBlank();
  if (setup.ExportNotes) {
    d->CalPoints = std::make_shared<QTextDocument>();
    d->CalPoints->setDefaultFont(kHeaderFont.Font());
    FillCalibrationPoints(*d->CalPoints, batch, d->Display);
  } else {
    d->CalPoints = OneBlank();
  }
  const QStringList pages = ReportTemplatePages(setup, request.Full, batch);
  if (pages.contains(QStringLiteral("Page3"))) {
    d->Charts = BuildChartData(batch, d->Display);
    d->Histogram = d->Charts;
    AddAcceptanceLines(d->Histogram, AcceptanceCriteriaOf(batch.Header(), pageSettings.AcceptanceDefaults), d->Display);
  }
  if (pages.contains(QStringLiteral("Page5")))
    d->Readings.Build(batch, pageSettings);

  TReportDocument document;
  document.Title = QStringLiteral("Batch - ") + d->BatchName;
  document.Author = d->User;
  for (const QString& name : pages) {
    if (name == QLatin1String("Page1"))
      AddCover(document, d);
    else if (name == QLatin1String("Page2")) {
      AddOverviewAndStatistics(document, d);
      if (setup.ExportStats && d->Acceptance.Criteria.Standard != TAcceptanceStandard::None)
        AddAcceptance(document, d);
    } else if (name == QLatin1String("Page3"))
      AddCharts(document, d);
    else if (name == QLatin1String("Page4"))
      AddPictures(document, d);
    else
      AddReadings(document, d);
  }
  d->PageCount = document.PageCount();

  document.SetFrame([d](TReportPage& page, int index, int count) {
    TSection s(page.Items, kGlobalLeft, kGlobalTop);
    s.Text(0, 0, 3.5, QStringLiteral("Print date: ") + d->PrintDate, kHeaderFont);
    s.Text(3.9, 0, 3.4, QStringLiteral("Batch - ") + d->BatchName, kHeaderFont, TReportAlign::Right);
    s.Rule(0, 0.2, 7.305);
    if (!d->Logo.isNull())
      s.AddAt(TReportItem::itImage, 0.4, 0.4, 6.6, 1.1).Picture = d->Logo;
    s.Rule(0, 10.65, 7.3);
    // Long paths are common: kept clear of the page number.
    s.Text(0, 10.7, 4.8, d->FilePath, kHeaderFont).ElideMiddle = true;
    s.Text(4.9, 10.7, 2.4, QStringLiteral("Page %1 / %2").arg(index + 1).arg(count), kHeaderFont, TReportAlign::Right);
  });
  return document;
}
