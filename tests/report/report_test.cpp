#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <map>

#include "report/box_filter.h"
#include "report/export_files.h"
#include "report/report_builder.h"
#include "report/report_painter.h"
#include "report/text_renderer.h"
#include "tests/report/report_fixture.h"
#include "tests/report/report_tests.h"

namespace {

QStringList Texts(const TReportPage& page)
{
  QStringList texts;
  for (const TReportItem& item : page.Items)
    if (item.Kind == TReportItem::itText)
      texts << item.Text;
  return texts;
}

// The text item beside the label on the same row, to its right.
QString ValueBeside(const TReportPage& page, const QString& label)
{
  for (const TReportItem& l : page.Items)
    if (l.Kind == TReportItem::itText && l.Text == label)
      for (const TReportItem& v : page.Items)
        if (v.Kind == TReportItem::itText && &v != &l && std::abs(v.Rect.top() - l.Rect.top()) < 1e-6 &&
            v.Rect.left() > l.Rect.left())
          return v.Text;
  return {};
}

TReportDocument Build(const TBatchObject& batch, const TSetupData& setup = {}, bool full = true)
{
  TReportRequest request{&batch, setup, full, QDateTime(QDate(2026, 1, 5), QTime(9, 30))};
  std::optional<TReportDocument> doc = BuildReport(request);
  Q_ASSERT(doc);
  return std::move(*doc);
}

}  // namespace

void TReportTest::pagesFollowSwitches_data()
{
  QTest::addColumn<bool>("overview");
  QTest::addColumn<bool>("stats");
  QTest::addColumn<bool>("charts");
  QTest::addColumn<bool>("pictures");
  QTest::addColumn<int>("readings");
  QTest::addColumn<bool>("full");
  QTest::addColumn<QStringList>("pages");
  const QStringList all{"Page1", "Page2", "Page3", "Page4", "Page5"};
  QTest::newRow("everything, printed") << true << true << true << true << 12 << true << all;
  QTest::newRow("overview and statistics off")
      << false << false << true << true << 12 << true << QStringList{"Page1", "Page3", "Page4", "Page5"};
  QTest::newRow("only statistics") << false << true << false << false << 12 << true
                                   << QStringList{"Page1", "Page2", "Page5"};
  QTest::newRow("no readings") << true << true << true << true << 0 << true
                               << QStringList{"Page1", "Page2", "Page3", "Page4"};
  QTest::newRow("text export") << true << true << true << true << 12 << false << QStringList{"Page1", "Page2", "Page5"};
}

void TReportTest::pagesFollowSwitches()
{
  QFETCH(bool, overview);
  QFETCH(bool, stats);
  QFETCH(bool, charts);
  QFETCH(bool, pictures);
  QFETCH(int, readings);
  QFETCH(bool, full);
  QFETCH(QStringList, pages);
  QTemporaryDir dir;
  TFixtureOptions options;
  options.Readings = readings;
  const auto batch = MakeReportBatch(dir.filePath("b.kv7"), options);
  TSetupData setup;
  setup.ExportOverview = overview;
  setup.ExportStats = stats;
  setup.ExportTrend = setup.ExportHisto = charts;
  setup.ExportPicture = pictures;
  QCOMPARE(ReportTemplatePages(setup, full, *batch), pages);
  const TReportDocument doc = Build(*batch, setup, full);
  QCOMPARE(doc.PageCount(), pages.size());
  // Every page carries the header and footer with its number.
  for (int i = 0; i < doc.PageCount(); ++i)
    QVERIFY(Texts(doc.Page(i)).contains(QStringLiteral("Page %1 / %2").arg(i + 1).arg(pages.size())));
  QVERIFY(Texts(doc.Page(0)).contains(QStringLiteral("This data report includes %1 Pages:").arg(pages.size())));
  // The contents list follows the switches alone.
  const QString contents = ReportContents(setup, !batch->Pictures.empty());
  QCOMPARE(contents.contains("- Readings"), true);
  QCOMPARE(contents.contains("Pictures"), pictures);
}

void TReportTest::contentsListsFiveLines()
{
  QCOMPARE(ReportContents(TSetupData(), true),
           QStringLiteral("- Cover sheet / Notes\r\n- Overview / Statistics\r\n"
                          "- Trend diagram / Histogram\r\n- Pictures\r\n- Readings"));
  TSetupData setup;
  setup.ExportOverview = false;
  setup.ExportTrend = false;
  setup.ExportNotes = false;
  QCOMPARE(ReportContents(setup, false), QStringLiteral("- Cover sheet\r\n- Statistics\r\n- Histogram\r\n- Readings"));
  // The acceptance page follows the statistics, and so does its name.
  QCOMPARE(ReportContents(setup, false, true),
           QStringLiteral("- Cover sheet\r\n- Statistics / Acceptance\r\n- Histogram\r\n- Readings"));
  setup.ExportStats = false;
  QCOMPARE(ReportContents(setup, false, true), QStringLiteral("- Cover sheet\r\n- Histogram\r\n- Readings"));
}

void TReportTest::userLineOnlyWithUser()
{
  QTemporaryDir dir;
  const auto withUser = MakeReportBatch(dir.filePath("a.kv7"));
  QVERIFY(Texts(Build(*withUser).Page(0)).contains("(J. Berger)"));
  TFixtureOptions options;
  options.User.clear();
  const auto without = MakeReportBatch(dir.filePath("b.kv7"), options);
  for (const QString& text : Texts(Build(*without).Page(0)))
    QVERIFY2(!text.startsWith('('), qPrintable(text));
}

void TReportTest::logoOnSixToOneCanvas()
{
  QTemporaryDir dir;
  QImage logo(200, 100, QImage::Format_RGB888);
  logo.fill(Qt::black);
  const QString path = dir.filePath("logo.BMP");
  QVERIFY(logo.save(path, "BMP"));
  const QImage canvas = ReportLogo(path);
  QCOMPARE(canvas.size(), QSize(5000, 834));
  // Drawn at the right end: white on the left, the logo's black on the right.
  QCOMPARE(canvas.pixelColor(100, 400), QColor(Qt::white));
  QCOMPARE(canvas.pixelColor(4900, 400), QColor(Qt::black));
  QVERIFY(ReportLogo(dir.filePath("missing.bmp")).isNull());
  QVERIFY(logo.save(dir.filePath("logo.png"), "PNG"));
  QVERIFY(ReportLogo(dir.filePath("logo.png")).isNull());
}

void TReportTest::picturesBroughtToPrintableWidth_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QSize>("delivered");
  QTest::newRow("1500 wide stays") << "a.bmp" << QSize(1500, 900) << QSize(1500, 900);
  QTest::newRow("800 wide is enlarged") << "b.BMP" << QSize(800, 600) << QSize(1000, 750);
  QTest::newRow("2400 wide is reduced") << "c.jpg" << QSize(2400, 1000) << QSize(1000, 416);
  QTest::newRow("other type is empty") << "d.png" << QSize(800, 600) << QSize();
}

void TReportTest::picturesBroughtToPrintableWidth()
{
  QFETCH(QString, name);
  QFETCH(QSize, size);
  QFETCH(QSize, delivered);
  const char* format = name.endsWith("jpg") ? "JPEG" : name.endsWith("png") ? "PNG" : "BMP";
  const QByteArray bytes = BitmapBytes(size.width(), size.height(), format);
  const QImage picture = ReportPicture(name.toStdString(), std::string_view(bytes.constData(), bytes.size()));
  QCOMPARE(picture.size(), delivered.isValid() ? delivered : QSize(0, 0));
}

void TReportTest::noValueFiguresShowDashes()
{
  QTemporaryDir dir;
  TFixtureOptions options;
  options.Upper = NoValue();
  const auto batch = MakeReportBatch(dir.filePath("b.kv7"), options);
  QVERIFY(IsNoValue(batch->Cp));
  const TReportPage page = Build(*batch).Page(1);
  QCOMPARE(ValueBeside(page, "Cp:"), QStringLiteral("---"));
  QCOMPARE(ValueBeside(page, "Cpk:"), QStringLiteral("---"));
  QCOMPARE(ValueBeside(page, "Upper limit:"), QStringLiteral("---"));
  QCOMPARE(ValueBeside(page, "Lower limit:"), QStringLiteral("105 um"));
  QCOMPARE(ValueBeside(page, "Mean value:").isEmpty(), false);
}

void TReportTest::readingRowsRunAcrossPages()
{
  QTemporaryDir dir;
  TFixtureOptions options;
  options.Readings = 150;
  options.Pictures = false;
  const auto batch = MakeReportBatch(dir.filePath("b.kv7"), options);
  TSetupData setup;
  setup.ExportOverview = setup.ExportStats = setup.ExportTrend = setup.ExportHisto = false;
  const TReportDocument doc = Build(*batch, setup);
  // 150 rows at 59 a page.
  QCOMPARE(doc.PageCount(), 1 + 3);
  const QStringList first = Texts(doc.Page(1));
  QVERIFY(first.contains("Readings:"));
  QVERIFY(first.contains("Measuring system"));
  QVERIFY(first.contains("1"));
  QVERIFY(first.contains("X"));  // the fifth reading is deleted
  QVERIFY(first.contains("Edge of the seam"));
  QVERIFY(Texts(doc.Page(3)).contains("Measuring system"));  // column titles on every page
  QVERIFY(Texts(doc.Page(3)).contains("120"));               // the last valid reading's number
}

void TReportTest::textPagesFitTheGrid()
{
  QTemporaryDir dir;
  TFixtureOptions options;
  options.Readings = 120;
  const auto batch = MakeReportBatch(dir.filePath("b.kv7"), options);
  const TReportDocument doc = Build(*batch, TSetupData(), false);
  QCOMPARE(TextPageColumns(), 99);
  QStringList all;
  for (int i = 0; i < doc.PageCount(); ++i) {
    const QStringList lines = RenderTextPage(doc.Page(i));
    for (const QString& line : lines)
      QVERIFY2(line.size() <= 99, qPrintable(line));
    // 11.69 inches at 6 lines per inch.
    QVERIFY2(lines.size() <= 71, qPrintable(QString::number(lines.size())));
    all << lines;
  }
  const QString text = all.join('\n');
  QVERIFY(text.contains("- Pictures"));  // named in the contents list ...
  QVERIFY(!text.contains("Pictures:"));  // ... but the page is left out
  QVERIFY(!text.contains("Histogram:"));
  // Every row of the reading list has its own line: the 96 valid readings are all there.
  for (int n : {1, 48, 49, 50, 96})
    QVERIFY2(QRegularExpression(QStringLiteral("\\n +%1 +1\\d\\d um").arg(n)).match(text).hasMatch(),
             qPrintable(QString::number(n)));
  QVERIFY(text.contains("First line of notes"));
  QVERIFY(text.contains("Print date:"));
}

void TReportTest::textBlockMeansKeepTheirUnit_data()
{
  QTest::addColumn<int>("baseUnit");
  QTest::addColumn<QString>("unit");
  QTest::newRow("mm") << 1 << "mm";
  QTest::newRow("mils") << 3 << "mils";
}

void TReportTest::textBlockMeansKeepTheirUnit()
{
  QFETCH(int, baseUnit);
  QFETCH(QString, unit);
  QTemporaryDir dir;
  TFixtureOptions options;
  options.Readings = 30;
  options.BlockSize = 3;
  options.Upper = 2400;
  options.Lower = 1900;
  const auto batch = MakeReportBatch(dir.filePath("b.kv7"), options);
  // Means with four decimals in mm: the widest numbers the reading list shows.
  for (size_t i = 0; i < batch->Readings.size(); ++i)
    batch->Readings[i].Value = 2193.17 + 3.31 * double(i);
  batch->ComputeStatistics();
  TSetupData setup;
  setup.BaseUnit = baseUnit;
  const TReportDocument doc = Build(*batch, setup, false);
  QStringList all;
  for (int i = 0; i < doc.PageCount(); ++i)
    for (const QString& line : RenderTextPage(doc.Page(i))) {
      QVERIFY2(line.size() <= 99, qPrintable(line));
      all << line;
    }
  const QString text = all.join('\n');
  const QRegularExpression mean(QStringLiteral("x = (\\S+)( (\\S*))?"));
  int means = 0;
  for (const auto& m : mean.globalMatch(text)) {
    ++means;
    QVERIFY2(m.captured(3) == unit, qPrintable(m.captured(0)));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(m.captured(1)).hasMatch(),
             qPrintable(m.captured(0)));
  }
  QCOMPARE(means, 10);  // 30 positions in blocks of three
  QVERIFY(text.contains("Measuring system"));
}

void TReportTest::textStatisticsLineUp_data()
{
  QTest::addColumn<QString>("language");
  QTest::addColumn<int>("baseUnit");
  for (const char* language : {"", "DEU", "FRA", "ESP"})
    for (const auto& [unit, name] : {std::pair{1, "mm"}, std::pair{3, "mils"}})
      QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(*language ? language : "ENG", name)))
          << QString::fromLatin1(language) << unit;
}

void TReportTest::textStatisticsLineUp()
{
  QFETCH(QString, language);
  QFETCH(int, baseUnit);
  const TLanguage program(language);
  if (!language.isEmpty() && !program.Loaded())
    QSKIP("the translations are built with the desktop program");
  QTemporaryDir dir;
  TFixtureOptions options;
  options.Readings = 2000;  // counts of four digits
  options.BlockSize = 5;
  auto batch = MakeReportBatch(dir.filePath("s.kv7"), options);
  batch->SetOffset(12.5);
  batch->ComputeStatistics();
  TSetupData setup;
  setup.BaseUnit = baseUnit;
  const QString path = dir.filePath("s.txt");
  QVERIFY(ExportBatch(TExportFormat::Text, *batch, setup, path));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).remove('\r').split('\n');
  for (const QString& line : lines)
    QVERIFY2(line.size() <= 99, qPrintable(line));

  // Each label with one blank or more and then its whole value; the labels of a row of
  // both columns (or a label and the other column's rule) on one line.
  const TReportPage page = Build(*batch, setup, false).Page(1);
  auto tr = [](const char* label) { return QCoreApplication::translate("TStatisticsPage", label); };
  auto lineOf = [&](const QString& label) {
    const QString value = ValueBeside(page, label);
    const QRegularExpression labelAndValue(QRegularExpression::escape(label) + QStringLiteral(" +") +
                                           QRegularExpression::escape(value) + QStringLiteral("( |$)"));
    for (int i = 0; i < lines.size(); ++i)
      if (!value.isEmpty() && labelAndValue.match(lines[i]).hasMatch())
        return i;
    return -1;
  };
  const char* rows[][2] = {{"Above the upper limit:", "Upper limit:"},
                           {"Within the limits:", "Lower limit:"},
                           {"Below the lower limit:", nullptr},
                           {nullptr, "Limit range:"},
                           {"Total:", nullptr},
                           {"Mean value:", "Minimum:"},
                           {"Standard deviation:", nullptr},
                           {"Coefficient of variation:", "Range:"},
                           {"Median:", nullptr},
                           {"Cp:", "Offset:"},
                           {"Cpk:", "Roughness:"},
                           {nullptr, "Maximum:"},
                           {nullptr, "Block size:"}};
  for (const auto& [left, right] : rows) {
    const int l = left ? lineOf(tr(left)) : -1, r = right ? lineOf(tr(right)) : -1;
    QVERIFY2(!left || l >= 0, left);
    QVERIFY2(!right || r >= 0, right);
    if (left && right)
      QVERIFY2(l == r, left);
  }
  // A rule of one column beside the other column's row, as on paper.
  QVERIFY(lines[lineOf(tr("Below the lower limit:"))].contains(QRegularExpression(" -{20,}$")));
  QVERIFY(lines[lineOf(tr("Limit range:"))].contains(QRegularExpression("^ +-{20,} ")));
  // The columns stay columns: every label of a column starts where the others do.
  auto start = [&](const char* label) { return int(lines[lineOf(tr(label))].indexOf(tr(label))); };
  for (const char* label : {"Within the limits:", "Total:", "Median:", "Cpk:"})
    QCOMPARE(start(label), start("Above the upper limit:"));
  for (const char* label : {"Lower limit:", "Limit range:", "Range:", "Block size:", "Roughness:"})
    QCOMPARE(start(label), start("Upper limit:"));
}

namespace {

// Compares `page` with the reference picture between two heights (inches); with
// KELVO_WRITE_REFERENCE set it writes the reference instead.
void CompareWithReference(const QImage& rendered, const QString& name, int dpi, double fromInch, double toInch)
{
  const QImage page = rendered.convertToFormat(QImage::Format_Grayscale8);
  const QString referencePath = QStringLiteral(KELVO_TEST_DATA "/report/") + name;
  if (qEnvironmentVariableIsSet("KELVO_WRITE_REFERENCE"))
    page.save(referencePath);
  const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_Grayscale8);
  QCOMPARE(page.size(), reference.size());
  long long sum = 0, differing = 0, pixels = 0;
  for (int y = int(fromInch * dpi); y < int(toInch * dpi); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const int d = std::abs(int(page.constScanLine(y)[x]) - int(reference.constScanLine(y)[x]));
      sum += d;
      differing += d > 64;
      ++pixels;
    }
  // Anti-aliasing and a slightly different font build may move edges, not whole texts.
  QVERIFY2(double(differing) / pixels < 0.01, qPrintable(QString::number(double(differing) / pixels)));
  QVERIFY2(double(sum) / pixels < 3.0, qPrintable(QString::number(double(sum) / pixels)));
}

}  // namespace

void TReportTest::pageLooksLikeReference()
{
  // The overview and statistics page of a fixed batch, without the footer (it holds the
  // temporary file's path), at a resolution where the texts are still recognisable.
  QTemporaryDir dir;
  const auto batch = MakeReportBatch(dir.filePath("b.kv7"));
  CompareWithReference(RenderReportPage(Build(*batch), 1, 40), "page2.png", 40, 0, 10.9);
  // The same page of the PDF export as a PDF viewer draws it; the header holds the time of
  // the export, so only the body is compared.
  const QString pdf = dir.filePath("b.pdf");
  QVERIFY(ExportBatch(TExportFormat::Pdf, *batch, TSetupData(), pdf));
  RunTool("pdftoppm", {"-r", "40", "-gray", "-png", "-f", "2", "-l", "2", "-singlefile", pdf, dir.filePath("p")});
  const QImage viewed(dir.filePath("p.png"));
  QVERIFY(!viewed.isNull());
  CompareWithReference(viewed, "page2_pdf.png", 40, 0.7, 10.9);
}

void TReportTest::acceptancePageWithCriteria()
{
  QTemporaryDir dir;
  const auto batch = MakeReportBatch(dir.filePath("a.kv7"));
  TSetupData setup;
  const int without = Build(*batch, setup).PageCount();
  setup.AcceptStandard = "iso19840";
  setup.AcceptNdft = 200;
  const TReportDocument doc = Build(*batch, setup);
  QCOMPARE(doc.PageCount(), without + 1);
  // The acceptance follows the statistics page.
  const QStringList texts = Texts(doc.Page(2));
  QVERIFY(texts.contains(QStringLiteral("Acceptance:")));
  QVERIFY(texts.contains(QStringLiteral("ISO 19840, NDFT 200 um")));
  QVERIFY(texts.contains(QStringLiteral("FAIL")));
  QVERIFY(texts.contains(QStringLiteral("Readings below 80 % of NDFT (160 um):")));
  // Without the statistics there is no acceptance either.
  setup.ExportStats = false;
  TSetupData plain;
  plain.ExportStats = false;
  QCOMPARE(Build(*batch, setup).PageCount(), Build(*batch, plain).PageCount());
}

void TReportTest::histogramWithTheNdftLines()
{
  QTemporaryDir dir;
  const auto batch = MakeReportBatch(dir.filePath("n.kv7"));
  // Pixels in the orange of the NDFT lines on the page with the histogram.
  auto ndftPixels = [&](const TSetupData& setup) {
    const TReportDocument doc = Build(*batch, setup);
    for (int i = 0; i < doc.PageCount(); ++i) {
      if (!Texts(doc.Page(i)).contains(QStringLiteral("Histogram:")))
        continue;
      const QImage page = RenderReportPage(doc, i, 60).convertToFormat(QImage::Format_RGB32);
      int count = 0;
      for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
          const QColor c = page.pixelColor(x, y);
          count += std::abs(c.red() - 230) + std::abs(c.green() - 120) + std::abs(c.blue()) < 30;
        }
      return count;
    }
    return -1;
  };
  TSetupData setup;
  QCOMPARE(ndftPixels(setup), 0);
  setup.AcceptStandard = "iso19840";
  setup.AcceptNdft = 110;
  QVERIFY(ndftPixels(setup) > 50);
}

void TReportTest::blockResultStaysWithItsReadings()
{
  QTemporaryDir dir;
  TSetupData setup;
  setup.ExportOverview = setup.ExportStats = setup.ExportTrend = setup.ExportHisto = false;
  int movedBreaks = 0;
  // Block sizes and both row pitches put block boundaries on many page breaks.
  for (bool full : {true, false})
    for (int blockSize = 2; blockSize <= 9; ++blockSize) {
      TFixtureOptions options;
      options.Readings = 200;
      options.BlockSize = blockSize;
      options.Pictures = false;
      const auto batch = MakeReportBatch(dir.filePath("b.kv7"), options);
      const TReportDocument doc = Build(*batch, setup, full);
      int fullPage = 0;
      for (int i = 1; i < doc.PageCount(); ++i) {
        // The rows of the list: the row font's texts. A block's result row has no number.
        std::map<long, bool> numbered;
        for (const TReportItem& item : doc.Page(i).Items)
          if (item.Kind == TReportItem::itText && item.Font.Size == 8) {
            bool& has = numbered[std::lround(item.Rect.top() * 1000)];
            has = has || std::abs(item.Rect.left() - 1.0) < 1e-6;
          }
        QVERIFY(!numbered.empty());
        QVERIFY2(
            numbered.begin()->second,
            qPrintable(QStringLiteral("block size %1, page %2 opens with a result row").arg(blockSize).arg(i + 1)));
        fullPage = std::max(fullPage, int(numbered.size()));
        if (i + 1 < doc.PageCount() && int(numbered.size()) < fullPage)
          ++movedBreaks;
      }
    }
  // Some breaks had to move for a result row: the rule was put to the test.
  QVERIFY(movedBreaks > 0);
}

void TReportTest::textExportContinuesNotes()
{
  QTemporaryDir dir;
  const auto batch = MakeReportBatch(dir.filePath("t.kv7"));
  batch->Notes = ManyNotes(40);
  SixCalibrationSets(*batch);
  const TReportDocument doc = Build(*batch, TSetupData(), false);
  QStringList all;
  for (int i = 0; i < doc.PageCount(); ++i)
    all << RenderTextPage(doc.Page(i));
  const QString text = all.join('\n');
  for (int n = 1; n <= 40; ++n) {
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("Paragraph %1 begins").arg(n))), 1);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b%1\\s+ends\\.").arg(n))), 1);
  }
  for (int k = 1; k <= 6; ++k)
    for (int p = 0; p < 6; ++p)
      QVERIFY2(text.contains(QStringLiteral("%1.3 um").arg(100 * k + 10 * p + 1)), qPrintable(QString::number(k)));
  QVERIFY(text.contains("Notes (continued):"));
  QVERIFY(text.contains("Calibration points (continued):"));
}

void TReportTest::picturesTitleClearOfTheLogo()
{
  QTemporaryDir dir;
  const auto batch = MakeReportBatch(dir.filePath("p.kv7"));
  TSetupData setup;
  for (bool withLogo : {false, true}) {
    if (withLogo) {
      // As wide as the logo field: the whole field is logo.
      QImage logo(600, 100, QImage::Format_RGB888);
      logo.fill(Qt::darkGreen);
      setup.CompanyLogo = dir.filePath("wide.bmp").toStdString();
      QVERIFY(logo.save(QString::fromStdString(setup.CompanyLogo), "BMP"));
    }
    const TReportDocument doc = Build(*batch, setup);
    bool seen = false;
    for (int i = 0; i < doc.PageCount(); ++i) {
      const TReportPage page = doc.Page(i);
      QRectF logo, title;
      for (const TReportItem& item : page.Items) {
        if (item.Kind == TReportItem::itImage && !item.Picture.isNull() && item.Rect.top() < 1)  // the frame's
          logo = item.Rect;
        if (item.Kind == TReportItem::itText && item.Text == QLatin1String("Pictures:"))
          title = item.Rect;
      }
      if (title.isNull())
        continue;
      seen = true;
      QCOMPARE(logo.isNull(), !withLogo);
      QVERIFY(logo.isNull() || title.top() >= logo.bottom());
      // The pictures and their names (the page's items after the frame's) stay above the
      // footer's rule; a name's text takes up to 0.2 inch.
      bool own = false;
      for (const TReportItem& item : page.Items) {
        own = own || item.Text == QLatin1String("Pictures:");
        if (own)
          QVERIFY2(item.Rect.bottom() + (item.Kind == TReportItem::itText ? 0.2 : 0) <= 0.4 + 10.65,
                   qPrintable(item.Text));
      }
    }
    QVERIFY(seen);
  }
}
