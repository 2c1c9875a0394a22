/*
 * Tests the batch export end to end by building a batch with MakeReportBatch, sometimes changing
 * its readings, notes or setup switches, writing it out, and reading the file back with
 * command-line tools. Most tests write through ExportBatch (via Export) as PDF, workbook or CSV;
 * one uses BuildReport and PaintReport directly. PDFs are checked as pdftotext text and as
 * per-page word boxes from PdfWords. Workbooks are checked by unzipping single XML parts and
 * matching cells, styles and number formats with regular expressions. Every file goes under the
 * fixture's FDir folder, and sys/file.h supplies flock to hold a temporary locked the way a
 * running export would.
 */
#include <sys/file.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTest>

#include "report/export_files.h"
#include "report/report_builder.h"
#include "report/workbook_export.h"
#include "tests/report/report_fixture.h"
#include "tests/report/report_tests.h"

namespace {

// Turns ExportBatch's boolean into a string, so comparing against an empty QString both checks
// success and prints the reason when it fails. A failure with no message becomes "failed", so a
// failed export never compares equal to the empty success value.
QString Export(TExportFormat format, const TBatchObject& batch, const TSetupData& setup, const QString& path)
{
  QString error;
  if (!ExportBatch(format, batch, setup, path, &error))
    return error.isEmpty() ? QStringLiteral("failed") : error;
  return {};
}

// The tests treat worksheet part n as the n-th name SheetNames returns, so with sheets switched
// off a number means a position among the present sheets, not a fixed page.
QString Sheet(const QString& file, int n)
{
  return WorkbookPart(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(n));
}

// Words drawn over each other on a page, as "a / b" texts.
QStringList Overprinted(const QList<TPdfWord>& words)
{
  QStringList found;
  // Each unordered pair is compared once (j starts after i), so a clash is reported a single time,
  // as "first / second" in page order.
  for (qsizetype i = 0; i < words.size(); ++i)
    for (qsizetype j = i + 1; j < words.size(); ++j) {
      const QRectF both = words[i].Box.intersected(words[j].Box);
      // Overlaps of one point or less in either direction are ignored, so neighbours whose boxes
      // merely touch or graze are not reported.
      if (both.width() > 1 && both.height() > 1)
        found << words[i].Text + QStringLiteral(" / ") + words[j].Text;
    }
  return found;
}

// Words of a page inside a band of the page (points).
QStringList WordsWithin(const QList<TPdfWord>& words, const QRectF& band)
{
  QStringList found;
  for (const TPdfWord& w : words)
    if (w.Box.intersects(band))
      found << w.Text;
  return found;
}

}  // namespace

void TExportTest::pdfReadsBack()
{
  const auto batch = MakeReportBatch(FDir.filePath("pdf.kv7"));
  const QString pdf = FDir.filePath("report.pdf");
  // Default setup: all sheet and page switches take TSetupData's defaults, which give the five
  // pages checked below.
  QCOMPARE(Export(TExportFormat::Pdf, *batch, TSetupData(), pdf), QString());
  const QString info = RunTool("pdfinfo", {pdf});
  // On failure the whole pdfinfo output is printed, which shows which metadata field differs.
  QVERIFY2(info.contains(QRegularExpression("Title: +Batch - Girder 4\\n")), qPrintable(info));
  QVERIFY(info.contains(QRegularExpression("Author: +J. Berger\\n")));
  QVERIFY(info.contains(QRegularExpression("Creator: +Self\\n")));
  QVERIFY(info.contains(QRegularExpression("Producer: +Norvant\\n")));
  QVERIFY(info.contains(QRegularExpression("Pages: +5\\n")));
  // The page-size line names the paper, so a plain substring match is enough here.
  QVERIFY(info.contains("A4"));
  // Every font is embedded.
  const QStringList fonts = RunTool("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
  QVERIFY(!fonts.isEmpty());
  for (const QString& font : fonts)
    QVERIFY2(font.contains(QRegularExpression(" yes +(yes|no) +(yes|no) ")), qPrintable(font));
  // The -layout option keeps columns in place, so label and value pairs such as a calibration
  // value with its unit stay on one line.
  const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
  for (const char* expected : {"Data report", "This data report includes 5 Pages:", "- Trend diagram / Histogram",
                               "First line of notes", "Calibration points:", "Cal fe", "49.8 um", "Cp:", "Girder.bmp",
                               "Edge of the seam", "Page 5 / 5", "(J. Berger)"})
    QVERIFY2(text.contains(QString::fromLatin1(expected)), expected);
  // pdftotext ends every page with a form feed, so five of them confirm the five pages pdfinfo
  // reported.
  QCOMPARE(text.count('\f'), 5);
}

void TExportTest::pdfFooterKeepsPageNumberWithLongPath()
{
  QString folder = FDir.path();
  // Appends a fixed folder name until the folder is at least 110 characters; adding
  // "/Girder-4.kv7" (13 characters) gives at least 123, which the check below needs to be 120 or
  // more.
  while (folder.size() < 110)
    folder += QStringLiteral("/inspection-reports-2026");
  QVERIFY(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/Girder-4.kv7");
  QVERIFY(path.size() >= 120);
  const auto batch = MakeReportBatch(path);
  const QString pdf = FDir.filePath("path.pdf");
  QCOMPARE(Export(TExportFormat::Pdf, *batch, TSetupData(), pdf), QString());
  // SkipEmptyParts drops the empty piece after the last form feed, so exactly one entry per page
  // remains.
  const QStringList pages = RunTool("pdftotext", {"-layout", pdf, "-"}).split('\f', Qt::SkipEmptyParts);
  QCOMPARE(pages.size(), 5);
  for (int n = 1; n <= 5; ++n) {
    // The path is shortened in its middle and stays clear of the page number.
    const QRegularExpression footer(QStringLiteral("\n(\\S.*Girder-4\\.kv7) +Page %1 / 5\n").arg(n));
    const auto m = footer.match(pages[n - 1]);
    QVERIFY2(m.hasMatch(), qPrintable(pages[n - 1].right(300)));
    // The start of the path is kept (the temporary folder's first five characters) and U+2026, the
    // horizontal ellipsis, shows the middle was cut.
    QVERIFY2(m.captured(1).startsWith(FDir.path().left(5)) && m.captured(1).contains(QChar(0x2026)),
             qPrintable(m.captured(1)));
  }
}

void TExportTest::workbookSheetsFollowSwitches_data()
{
  QTest::addColumn<bool>("overview");
  QTest::addColumn<bool>("stats");
  QTest::addColumn<bool>("readings");
  QTest::addColumn<bool>("notes");
  QTest::addColumn<QStringList>("sheets");
  QTest::newRow("all") << true << true << true << true << QStringList{"Overview", "Statistics", "Readings", "Notes"};
  QTest::newRow("statistics off") << true << false << true << true << QStringList{"Overview", "Readings", "Notes"};
  // This row turns overview and statistics off as well, leaving Notes as the only sheet.
  QTest::newRow("readings off, notes on") << false << false << false << true << QStringList{"Notes"};
}

void TExportTest::workbookSheetsFollowSwitches()
{
  QFETCH(bool, overview);
  QFETCH(bool, stats);
  QFETCH(bool, readings);
  QFETCH(bool, notes);
  QFETCH(QStringList, sheets);
  const auto batch = MakeReportBatch(FDir.filePath("sheets.kv7"));
  TSetupData setup;
  setup.ExportOverview = overview;
  setup.ExportStats = stats;
  setup.ExportReadings = readings;
  setup.ExportNotes = notes;
  const QString file = FDir.filePath("sheets.xlsx");
  QCOMPARE(Export(TExportFormat::Workbook, *batch, setup, file), QString());
  QCOMPARE(SheetNames(file), sheets);
  for (int n = 1; n <= sheets.size(); ++n) {
    const QString xml = Sheet(file, n);
    // The coefficient caption may appear only on the Statistics sheet, and only when statistics
    // are on; every other sheet is checked not to carry it.
    QCOMPARE(xml.contains("Coefficient of variation:"), stats && sheets[n - 1] == "Statistics");
    // The notes' CRLF-separated lines land in column B, one per row from row 1.
    if (sheets[n - 1] == "Notes") {
      QCOMPARE(CellOf(xml, "B1"), QStringLiteral("First line of notes"));
      QCOMPARE(CellOf(xml, "B2"), QStringLiteral("Second line"));
    }
  }
}

void TExportTest::workbookCellsAndFormats()
{
  TFixtureOptions options;
  // A block size of 3 turns the 12 readings into 4 blocks, which gives the block section checked
  // at the end.
  options.BlockSize = 3;
  const auto batch = MakeReportBatch(FDir.filePath("cells.kv7"), options);
  const QString file = FDir.filePath("cells.xlsx");
  QCOMPARE(Export(TExportFormat::Workbook, *batch, TSetupData(), file), QString());
  // With default switches all four sheets are written, so parts 1 to 3 are Overview, Statistics
  // and Readings.
  const QString overview = Sheet(file, 1), stats = Sheet(file, 2), readings = Sheet(file, 3);
  const QString styles = WorkbookPart(file, "xl/styles.xml");

  QCOMPARE(CellOf(overview, "B2"), QStringLiteral("Batch"));
  QVERIFY(overview.contains("<mergeCell ref=\"B2:C2\"/>"));
  QCOMPARE(CellOf(overview, "B4"), QStringLiteral("Batch name:"));
  QCOMPARE(CellOf(overview, "C4"), QStringLiteral("Girder 4"));
  QCOMPARE(CellOf(overview, "C21"), QStringLiteral("Cal fe"));
  QCOMPARE(CellOf(overview, "C23"), QStringLiteral("49.8 um"));
  // Column B must be 40 wide; any decimals the writer adds are accepted.
  QVERIFY(overview.contains(QRegularExpression("<col min=\"2\" max=\"2\" width=\"40[.0-9]*\"")));

  // The statistics page's captions.
  QCOMPARE(CellOf(stats, "B12"), QStringLiteral("Mean value:"));
  QCOMPARE(CellOf(stats, "B2"), QStringLiteral("Distribution"));
  QCOMPARE(CellOf(stats, "B4"), QStringLiteral("Above the upper limit:"));
  QCOMPARE(CellOf(stats, "D12"), QStringLiteral("um"));
  // The count cell must equal the batch's own StatCount, i.e. the readings the statistics used,
  // alongside 100%.
  QCOMPARE(CellOf(stats, "C7"), QString::number(batch->StatCount));
  QCOMPARE(CellOf(stats, "D7"), QStringLiteral("100%"));
  QCOMPARE(CellOf(stats, "G18"), QStringLiteral("3"));
  QCOMPARE(CellOf(stats, "G19"), QStringLiteral("---"));  // no offset
  // Floating-point cells show two decimals (not the thousands format the locale-bound text suggests).
  QVERIFY(styles.contains("formatCode=\"0.00_)\""));
  const QRegularExpression xfs("<xf [^>]*?numFmtId=\"(\\d+)\"");
  QStringList numFmts;
  // Starting at "<cellXfs" skips the cellStyleXfs list before it, so the list index of each xf
  // equals a cell's s attribute.
  const QString cellXfs = styles.mid(styles.indexOf("<cellXfs"));
  for (const auto& m : xfs.globalMatch(cellXfs))
    numFmts << m.captured(1);
  // The chain is: cell C12's s attribute, then that xf's numFmtId, which must be 164, the first id
  // used for custom formats.
  QCOMPARE(numFmts.value(StyleOf(stats, "C12")), QStringLiteral("164"));
  // Boxes are medium borders; the header is bold 12 points.
  QVERIFY(styles.contains("style=\"medium\""));
  QVERIFY(styles.contains("<sz val=\"12\"/>"));

  QCOMPARE(CellOf(readings, "A1"), QStringLiteral("Single readings"));
  QCOMPARE(CellOf(readings, "D3"), QStringLiteral("Measuring system"));
  QCOMPARE(CellOf(readings, "A4"), QStringLiteral("1"));
  QCOMPARE(CellOf(readings, "C4"), QStringLiteral("um"));
  QCOMPARE(CellOf(readings, "D4"), QStringLiteral("Cal fe"));
  QCOMPARE(CellOf(readings, "F6"), QStringLiteral("Edge of the seam"));
  // The fifth reading (every fifth is deleted) sits in row 4 + 4 = 8 and shows "X" instead of a
  // number.
  QCOMPARE(CellOf(readings, "A8"), QStringLiteral("X"));
  // 12 readings in rows 4-15, three empty rows, then the blocks.
  QCOMPARE(CellOf(readings, "A19"), QStringLiteral("Block readings"));
  QCOMPARE(CellOf(readings, "B21"), QStringLiteral("Mean"));
  // Blocks of three give four rows; the first block is numbered 1 in row 22, the row after the
  // column captions in 21.
  QCOMPARE(CellOf(readings, "A22"), QStringLiteral("1"));
  QCOMPARE(CellOf(readings, "F23"), QStringLiteral("Second block"));
}

void TExportTest::workbookInBaseUnit()
{
  const auto batch = MakeReportBatch(FDir.filePath("mm.kv7"));
  batch->Readings.clear();
  // Three readings whose mean is (1234 + 1230 + 1238) / 3 = 1234 um; with limits of 1100 and 1300
  // every reading counts.
  for (double v : {1234.0, 1230.0, 1238.0})
    batch->AddReading(1, true, v);
  batch->SetUpperLimit(1300);
  batch->SetLowerLimit(1100);
  batch->ComputeStatistics();
  TSetupData setup;
  // Base unit 1 is millimetres, as the "mm" caption below confirms, so the 1234 um mean appears as
  // 1.234.
  setup.BaseUnit = 1;
  const QString file = FDir.filePath("mm.xlsx");
  QCOMPARE(Export(TExportFormat::Workbook, *batch, setup, file), QString());
  const QString stats = Sheet(file, 2);
  QCOMPARE(CellOf(stats, "C12").toDouble(), 1.234);
  QCOMPARE(CellOf(stats, "D12"), QStringLiteral("mm"));
  // Cp is a ratio of thicknesses, so it is compared with the batch's value unchanged.
  QCOMPARE(CellOf(stats, "C20").toDouble(), batch->Cp);  // no conversion
  QCOMPARE(CellOf(stats, "H4"), QStringLiteral("mm"));
  // The first single reading, 1234 um, in row 4 of the Readings sheet, converted the same way.
  QCOMPARE(CellOf(Sheet(file, 3), "B4").toDouble(), 1.234);
}

void TExportTest::workbookNumberFormatFollowsUnit_data()
{
  QTest::addColumn<int>("baseUnit");
  QTest::addColumn<QString>("format");
  QTest::newRow("um") << 0 << "0.00_)";
  QTest::newRow("mm") << 1 << "0.000";
  QTest::newRow("cm") << 2 << "0.0000";
  QTest::newRow("mils") << 3 << "0.000";
  QTest::newRow("inch") << 4 << "0.00000";
  QTest::newRow("thou") << 5 << "0.000";
}

void TExportTest::workbookNumberFormatFollowsUnit()
{
  QFETCH(int, baseUnit);
  QFETCH(QString, format);
  const auto batch = MakeReportBatch(FDir.filePath("fmt.kv7"));
  TSetupData setup;
  setup.BaseUnit = baseUnit;
  const QString file = FDir.filePath("fmt.xlsx");
  QCOMPARE(Export(TExportFormat::Workbook, *batch, setup, file), QString());
  const QString styles = WorkbookPart(file, "xl/styles.xml");
  QMap<QString, QString> codes;
  // Maps each custom numFmtId to its code; "&quot;" is turned back into a quote so codes with
  // literal text compare as written.
  for (const auto& m : QRegularExpression("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\"").globalMatch(styles))
    codes[m.captured(1)] = m.captured(2).replace("&quot;", "\"");
  QStringList numFmts;
  const QString cellXfs = styles.mid(styles.indexOf("<cellXfs"));
  for (const auto& m : QRegularExpression("<xf [^>]*?numFmtId=\"(\\d+)\"").globalMatch(cellXfs))
    numFmts << m.captured(1);
  const QString stats = Sheet(file, 2), readings = Sheet(file, 3);
  // Readings and thickness figures in the unit's decimals; Cp keeps two.
  QCOMPARE(codes.value(numFmts.value(StyleOf(readings, "B4"))), format);
  QCOMPARE(codes.value(numFmts.value(StyleOf(stats, "C12"))), format);
  QCOMPARE(codes.value(numFmts.value(StyleOf(stats, "C20"))), QStringLiteral("0.00_)"));
}

void TExportTest::workbookKeepsNotesOfInvalidReadings()
{
  const auto batch = MakeReportBatch(FDir.filePath("inv.kv7"));
  // Reading index 3 (number 4, row 7) is marked invalid after the fixture built the batch, so
  // statistics are recomputed before export.
  batch->Readings[3].Status = kStatusInvalid;
  batch->ReadingNotes.push_back({'G', 3, "Probe lifted/tilted"});
  batch->ReadingNotes.push_back({'M', 4, "Not this one"});  // reading 4 is deleted: kinds agree
  batch->ComputeStatistics();
  const QString file = FDir.filePath("inv.xlsx");
  QCOMPARE(Export(TExportFormat::Workbook, *batch, TSetupData(), file), QString());
  const QString readings = Sheet(file, 3);
  QCOMPARE(CellOf(readings, "A7"), QStringLiteral("X"));
  // The note on index 3 stays on row 7 even though the reading no longer counts.
  QCOMPARE(CellOf(readings, "F7"), QStringLiteral("Probe lifted/tilted"));
  // Index 4 is the fixture's first deleted reading; its note lands on row 8 beside it.
  QCOMPARE(CellOf(readings, "F8"), QStringLiteral("Not this one"));
}

void TExportTest::workbookWithoutDeletedReadings()
{
  const auto batch = MakeReportBatch(FDir.filePath("del.kv7"));
  TSetupData setup;
  setup.ShowDeleteReadings = false;
  const QString file = FDir.filePath("del.xlsx");
  QCOMPARE(Export(TExportFormat::Workbook, *batch, setup, file), QString());
  const QString readings = Sheet(file, 3);
  // 12 readings, the 5th and 10th deleted: numbers 1 to 10 without gaps, no "X".
  for (int n = 1; n <= 10; ++n)
    QCOMPARE(CellOf(readings, QStringLiteral("A%1").arg(n + 3)), QString::number(n));
  // Null (not empty) means no cell is written for row 14 at all, since CellOf returns an empty
  // non-null string for a cell without text.
  QVERIFY(CellOf(readings, "A14").isNull());
  QVERIFY(!readings.contains("<t>X</t>"));
}

void TExportTest::failedExportKeepsOldFile()
{
  const auto batch = MakeReportBatch(FDir.filePath("keep.kv7"));
  QDir folder(FDir.filePath("keep"));
  QVERIFY(folder.mkpath("."));
  for (TExportFormat format : {TExportFormat::Workbook, TExportFormat::Pdf, TExportFormat::Text, TExportFormat::Csv}) {
    // One target per format, each named "old" with the format's extension, all in the same folder.
    const QString path = folder.filePath("old" + ExportExtension(format));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    // A workbook without sheets cannot be written: the old file stays.
    TSetupData none;
    // With every sheet switch off the workbook has nothing to write; this setup is used only for
    // the workbook case.
    none.ExportOverview = none.ExportStats = none.ExportReadings = none.ExportNotes = false;
    if (format == TExportFormat::Workbook) {
      // The failing export must report an error and leave the earlier content byte for byte.
      QVERIFY(!Export(format, *batch, none, path).isEmpty());
      QVERIFY(old.open(QIODevice::ReadOnly));
      QCOMPARE(old.readAll(), QByteArray("old content"));
      old.close();
    }
    // A successful export replaces it and leaves nothing else behind.
    QCOMPARE(Export(format, *batch, TSetupData(), path), QString());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QVERIFY(old.readAll() != QByteArray("old content"));
    old.close();
  }
  // QDir::Hidden is needed to see dot-named temporaries; exactly four files means the four targets
  // and no leftovers.
  QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden).size(), 4);
  // Into a folder that does not exist nothing is written and the reason is given.
  for (TExportFormat format : {TExportFormat::Workbook, TExportFormat::Pdf, TExportFormat::Text, TExportFormat::Csv})
    QVERIFY(!Export(format, *batch, TSetupData(), FDir.filePath("missing/x" + ExportExtension(format))).isEmpty());
}

void TExportTest::killedExportsTemporariesAreRemoved()
{
  const auto batch = MakeReportBatch(FDir.filePath("stale.kv7"));
  QDir folder(FDir.filePath("stale"));
  QVERIFY(folder.mkpath("."));
  auto touch = [&](const QString& name) {
    QFile f(folder.filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write("partial") == 7;
  };
  // Left by a killed run (nobody holds them), by a run still writing (locked), and
  // files that only look alike.
  QVERIFY(touch(".o.xlsx.HxXnPD"));
  QVERIFY(touch(".o.xlsx.live01"));
  // Same suffix but for another target, and next a suffix of seven characters instead of six: both
  // must survive.
  QVERIFY(touch(".other.xlsx.HxXnPD"));
  QVERIFY(touch(".o.xlsx.toolong"));
  QFile live(folder.filePath(".o.xlsx.live01"));
  QVERIFY(live.open(QIODevice::ReadOnly));
  // Takes an exclusive, non-blocking flock (0 means granted), held for as long as `live` stays
  // open, i.e. through the export.
  QCOMPARE(flock(live.handle(), LOCK_EX | LOCK_NB), 0);
  QCOMPARE(Export(TExportFormat::Workbook, *batch, TSetupData(), folder.filePath("o.xlsx")), QString());
  QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
  // Sorted so the comparison does not depend on the listing's order.
  left.sort();
  // Only the unlocked temporary of o.xlsx is gone: the locked one and the look-alikes remain
  // beside the new workbook.
  QCOMPARE(left, (QStringList{".o.xlsx.live01", ".o.xlsx.toolong", ".other.xlsx.HxXnPD", "o.xlsx"}));
}

void TExportTest::csvListsReadingsAndBlocks()
{
  TFixtureOptions options;
  options.BlockSize = 3;
  const auto batch = MakeReportBatch(FDir.filePath("csv.kv7"), options);
  // Reading index 0 gets a note with a comma, which forces CSV quoting.
  batch->ReadingNotes.push_back({'M', 0, "with, comma"});
  const QString file = FDir.filePath("r.csv");
  QCOMPARE(Export(TExportFormat::Csv, *batch, TSetupData(), file), QString());
  QFile f(file);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // Rows end in CRLF; SkipEmptyParts drops the piece after the final line break.
  const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  QCOMPARE(lines.value(0), QStringLiteral("Number,Value,Unit,Status,Calibration,Limits,Notes"));
  // One header, 12 reading rows and 12 / 3 = 4 block rows.
  QCOMPARE(lines.size(), 1 + 12 + 4);
  // The first reading is 110 with no limits column text; the note with a comma is wrapped in
  // double quotes.
  QCOMPARE(lines.value(1), QStringLiteral("1,110,um,active,Cal fe,,\"with, comma\""));
  QCOMPARE(lines.value(3), QStringLiteral("3,114,um,active,Cal fe,,Edge of the seam"));
  // Reading 5 (110 + 2 × 4 = 118) is deleted: its number shows as "X" and its status as "deleted".
  QCOMPARE(lines.value(5), QStringLiteral("X,118,um,deleted,Cal fe,,"));
  QVERIFY(lines.value(14).startsWith("B2,"));
  QVERIFY(lines.value(14).endsWith(",Second block"));
}

void TExportTest::acceptanceInCsvAndWorkbook()
{
  TFixtureOptions options;
  options.BlockSize = 3;
  const auto batch = MakeReportBatch(FDir.filePath("accept.kv7"), options);
  TSetupData setup;
  setup.AcceptStandard = "iso19840";
  // NDFT 200 um under ISO 19840 makes 80 % of it, 160 um, the lower bound each reading is judged
  // against.
  setup.AcceptNdft = 200;
  const QString csv = FDir.filePath("accept.csv");
  QCOMPARE(Export(TExportFormat::Csv, *batch, setup, csv), QString());
  QFile f(csv);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  // Setting a standard adds an Acceptance column to the header.
  QCOMPARE(lines.value(0), QStringLiteral("Number,Value,Unit,Status,Calibration,Limits,Notes,Acceptance"));
  // 110 um is below 80 % of 200 um; a deleted reading breaks nothing.
  QVERIFY(lines.value(1).endsWith(",IsoBelowLow"));
  QVERIFY(lines.value(5).endsWith(","));

  const QString book = FDir.filePath("accept.xlsx");
  QCOMPARE(Export(TExportFormat::Workbook, *batch, setup, book), QString());
  const QString stats = Sheet(book, 2);
  QCOMPARE(CellOf(stats, "B24"), QStringLiteral("Acceptance"));
  QCOMPARE(CellOf(stats, "B26"), QStringLiteral("ISO 19840, NDFT 200 um"));
  QCOMPARE(CellOf(stats, "F26"), QStringLiteral("FAIL"));
}

void TExportTest::pdfContinuesNotesAndCalibrationPoints()
{
  const auto batch = MakeReportBatch(FDir.filePath("notes.kv7"));
  // Forty paragraphs and six calibration sets of six points are more than one page's boxes hold,
  // so both must continue on later pages.
  batch->Notes = ManyNotes(40);
  SixCalibrationSets(*batch);
  const QString pdf = FDir.filePath("notes.pdf");
  QCOMPARE(Export(TExportFormat::Pdf, *batch, TSetupData(), pdf), QString());
  const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
  // Every paragraph once, none lost and none drawn twice.
  for (int n = 1; n <= 40; ++n) {
    // Each paragraph's start and end must appear exactly once. The \b stops "1 ends." from also
    // matching "11 ends.", and \s+ allows the end to wrap to a new line.
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("Paragraph %1 begins").arg(n))), 1);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b%1\\s+ends\\.").arg(n))), 1);
  }
  for (int k = 1; k <= 6; ++k) {
    QVERIFY(text.contains(QStringLiteral("Set %1").arg(k)));
    for (int p = 0; p < 6; ++p)
      QVERIFY2(text.contains(QStringLiteral("%1.3 um").arg(100 * k + 10 * p + 1)), qPrintable(QString::number(k)));
  }
  QVERIFY(text.contains("Notes (continued):"));
  QVERIFY(text.contains("Calibration points (continued):"));
  const QList<QList<TPdfWord>> pages = PdfWords(pdf);
  // pdftotext's two output modes must agree on the page count before pages are indexed.
  QCOMPARE(pages.size(), text.count('\f'));
  // No line cut at the bottom of a box: nothing between the notes box (ending 10 inches down)
  // and the user line, nor between the calibration points box and the statistics title.
  QCOMPARE(WordsWithin(pages[0], QRectF(0, 721.5, 612, 28)), QStringList());
  // On the third page, the band from x 300 to 550 and y 465 to 487 points must be empty as well.
  QCOMPARE(WordsWithin(pages[2], QRectF(300, 465, 250, 22)), QStringList());
  for (const QList<TPdfWord>& page : pages)
    QCOMPARE(Overprinted(page), QStringList());
}

void TExportTest::pdfHistogramLimitLabelsWhole()
{
  const auto batch = MakeReportBatch(FDir.filePath("histo.kv7"));
  // Readings close together: the axis runs from just below the lower limit to the upper one.
  for (std::size_t i = 0; i < batch->Readings.size(); ++i)
    batch->Readings[i].Value = 118 + 2 * double(i % 4);
  batch->ComputeStatistics();
  const QString pdf = FDir.filePath("histo.pdf");
  QCOMPARE(Export(TExportFormat::Pdf, *batch, TSetupData(), pdf), QString());
  const QList<QList<TPdfWord>> pages = PdfWords(pdf);
  QVERIFY(pages.size() >= 3);
  // The limits' labels above the bars stay inside the plot: right of the value axis' labels
  // (whose right edges are a pad left of the plot) and left of the plot's right edge, which
  // is three pads inside the chart's field.
  const QList<TPdfWord>& page = pages[2];
  QList<QRectF> lower, upper;
  double tick = 0;
  // Only words below 6.9 inches (496.8 points) whose text is a limit value are collected; the tops
  // of pdftotext boxes grow downward.
  for (const TPdfWord& w : page)
    if (w.Box.top() > 6.9 * 72 && (w.Text == QLatin1String("105") || w.Text == QLatin1String("135")))
      (w.Text == QLatin1String("105") ? lower : upper) << w.Box;
  QCOMPARE(lower.size(), 2);  // the label, the tick
  QCOMPARE(upper.size(), 2);
  // Of each pair the higher one (smaller top) is the label above the bars, and the lower one the
  // axis tick.
  const QRectF lowerLabel = lower[0].top() < lower[1].top() ? lower[0] : lower[1];
  const QRectF upperLabel = upper[0].top() < upper[1].top() ? upper[0] : upper[1];
  const QRectF lowerTick = lower[0].top() < lower[1].top() ? lower[1] : lower[0];
  // The value axis' labels lie between the lower label and the lower tick vertically and left of
  // that tick; the rightmost of their right edges marks the axis column.
  for (const TPdfWord& w : page)
    if (w.Box.top() > lowerLabel.top() && w.Box.bottom() < lowerTick.top() && w.Box.right() < lowerTick.left())
      tick = std::max(tick, w.Box.right());
  QVERIFY(tick > 0);
  // A pad is 0.05 inch (3.6 points), with half a point of tolerance.
  QVERIFY2(lowerLabel.left() >= tick + 0.05 * 72 - 0.5, qPrintable(QString::number(lowerLabel.left())));
  // 7.5 inches is 540 points; three pads of 3.6 bring the plot's right edge to 529.2, plus half a
  // point of tolerance.
  QVERIFY2(upperLabel.right() <= 7.5 * 72 - 3 * 0.05 * 72 + 0.5, qPrintable(QString::number(upperLabel.right())));
}

void TExportTest::pdfLongNamesStayInTheirColumn_data()
{
  QTest::addColumn<QString>("name");
  QTest::newRow("one word") << QStringLiteral("NorthAbutmentSpan7GirderCoatingInspectionSecondCoatDryFilmThicknessWWM");
  QTest::newRow("words") << QStringLiteral("NORTH ABUTMENT SPAN 7 GIRDER COATING INSPECTION SECOND COAT DRY FILM M");
}

void TExportTest::pdfLongNamesStayInTheirColumn()
{
  QFETCH(QString, name);
  // Both names are exactly 70 characters: one unbreakable word and one that can wrap at spaces.
  QCOMPARE(name.size(), 70);
  const auto batch = MakeReportBatch(FDir.filePath("name.kv7"));
  batch->SetBatchName(name.toStdString());
  // A reading note as long as a note may be: set smaller, then shortened at the list's edge.
  batch->ReadingNotes.push_back(
      {'M', 4, std::string(40, 'W') + " probe lifted near the weld seam, re-measured after grinding"});
  const QString pdf = FDir.filePath("name.pdf");
  QCOMPARE(Export(TExportFormat::Pdf, *batch, TSetupData(), pdf), QString());
  const QList<QList<TPdfWord>> pages = PdfWords(pdf);
  QVERIFY(pages.size() >= 2);
  for (const QList<TPdfWord>& page : pages) {
    QCOMPARE(Overprinted(page), QStringList());
    // Inside the frame's right edge; the reading list's texts inside the list's.
    bool list = false;
    for (const TPdfWord& w : page) {
      list = list || w.Text == QLatin1String("Readings:");
      const bool body = w.Box.top() > 1.9 * 72 && w.Box.bottom() < 10.9 * 72;
      // Body words after the list caption must end by 7.4 inches (532.8 points); all others by the
      // frame at 7.8 inches (561.6), each with half a point of tolerance.
      QVERIFY2(w.Box.right() <= ((list && body) ? 7.4 : 7.8) * 72 + 0.5, qPrintable(w.Text));
    }
  }
  // The cover: the whole name, inside the frame and above the contents box.
  QString cover;
  // Cover words between 2.2 and 3.65 inches, leaving out the title words, are joined without
  // spaces.
  for (const TPdfWord& w : pages[0])
    if (w.Box.top() > 2.2 * 72 && w.Box.bottom() < 3.65 * 72 && w.Text != QLatin1String("Data") &&
        w.Text != QLatin1String("report")) {
      QVERIFY2(w.Box.left() >= 0.7 * 72 && w.Box.right() <= 7.6 * 72, qPrintable(w.Text));
      cover += w.Text;
    }
  // Comparing against the name without spaces works whether the name wrapped at spaces or was
  // broken inside its single word.
  QCOMPARE(cover, QString(name).remove(' '));
  // The overview: the whole name in the value column, inside the frame; the user's row
  // below it moved down rather than being drawn over (no words overprinted, above).
  double nameTop = -1, userTop = -1;
  // Only the first "name:" and "User:" on the overview page set the tops of the name row and the
  // row below it.
  for (const TPdfWord& w : pages[1]) {
    if (w.Text == QLatin1String("name:") && nameTop < 0)
      nameTop = w.Box.top();
    if (w.Text == QLatin1String("User:") && userTop < 0)
      userTop = w.Box.top();
  }
  QVERIFY(nameTop > 0 && userTop > nameTop);
  QString overview;
  for (const TPdfWord& w : pages[1])
    if (w.Box.left() >= 4.1 * 72 && w.Box.top() >= nameTop - 1 && w.Box.top() < userTop - 1) {
      QVERIFY2(w.Box.right() <= 7.4 * 72, qPrintable(w.Text));
      overview += w.Text;
    }
  QCOMPARE(overview, QString(name).remove(' '));
}

void TExportTest::pdfOnLetterPaperKeepsTheFooter()
{
  const auto batch = MakeReportBatch(FDir.filePath("letter.kv7"));
  // Built and painted directly so the page size can be set to Letter, which Export does not offer.
  const std::optional<TReportDocument> report = BuildReport({batch.get(), TSetupData(), true});
  QVERIFY(report);
  const QString pdf = FDir.filePath("letter.pdf");
  {
    // The writer's scope ends before pdfinfo runs, so the PDF is finished and closed first.
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QVERIFY(PaintReport(writer, *report));
  }
  QVERIFY(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Page size: +612 x 792 pts")));
  const QList<QList<TPdfWord>> pages = PdfWords(pdf);
  QCOMPARE(pages.size(), report->PageCount());
  for (int n = 1; n <= pages.size(); ++n) {
    const QList<TPdfWord>& page = pages[n - 1];
    QVERIFY(!page.isEmpty());
    for (const TPdfWord& w : page)
      QVERIFY2(QRectF(0, 0, 612, 792).contains(w.Box), qPrintable(w.Text));
    // "Page n / N" is the page's last line.
    QCOMPARE(page.back().Text, QString::number(pages.size()));
    QCOMPARE(page[page.size() - 3].Text, QString::number(n));
  }
}

void TExportTest::acceptanceInTheProgramsLanguage()
{
  // Installs the translation for as long as `german` lives, and removes it when the object is
  // destroyed.
  const TLanguage german(QStringLiteral("DEU"));
  if (!german.Loaded())
    QSKIP("the translations are built with the desktop program");
  const auto batch = MakeReportBatch(FDir.filePath("abnahme.kv7"));
  TSetupData setup;
  setup.AcceptStandard = "iso19840";
  setup.AcceptNdft = 200;
  setup.AcceptMaxDft = 400;
  // Looks up texts in the TAcceptance context, so the expected strings come from the same
  // catalogue the export uses.
  auto tr = [](const char* text, const char* disambiguation = nullptr) {
    return QCoreApplication::translate("TAcceptance", text, disambiguation);
  };
  const QString verdict = tr("FAIL"),
                caption = tr("Readings below %p of NDFT (%t)").replace("%p", "80 %").replace("%t", "160 um");
  const QString criteria = QStringLiteral("ISO 19840, NDFT 200 um, ") + tr("maximum %1").arg("400 um");
  QCOMPARE(verdict, QStringLiteral("NICHT BESTANDEN"));
  QVERIFY(criteria.endsWith(QStringLiteral("Maximum 400 um")));

  const QString pdf = FDir.filePath("abnahme.pdf");
  QCOMPARE(Export(TExportFormat::Pdf, *batch, setup, pdf), QString());
  const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
  // "FAIL" with a disambiguation is its own catalogue entry, so the per-criterion verdict may
  // differ from the overall one.
  for (const QString& expected : {verdict, caption + ':', criteria, tr("FAIL", "one criterion not met")})
    QVERIFY2(text.contains(expected), qPrintable(expected));
  // No English caption may remain once the language is installed.
  QVERIFY(!text.contains(QStringLiteral("Readings below")));

  const QString book = FDir.filePath("abnahme.xlsx");
  QCOMPARE(Export(TExportFormat::Workbook, *batch, setup, book), QString());
  const QString stats = Sheet(book, 2);
  QCOMPARE(CellOf(stats, "B26"), criteria);
  QCOMPARE(CellOf(stats, "F26"), verdict);
  bool found = false;
  // The criterion's row is not fixed, so rows 27 to 39 are searched for the translated caption.
  for (int row = 27; row < 40; ++row)
    if (CellOf(stats, QStringLiteral("B%1").arg(row)) == caption) {
      found = true;
      QCOMPARE(CellOf(stats, QStringLiteral("F%1").arg(row)), tr("FAIL", "one criterion not met"));
    }
  QVERIFY(found);

  // The CSV is read by other programs: its column names and criterion keys stay as they are.
  const QString csv = FDir.filePath("abnahme.csv");
  QCOMPARE(Export(TExportFormat::Csv, *batch, setup, csv), QString());
  QFile f(csv);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  QCOMPARE(lines.value(0), QStringLiteral("Number,Value,Unit,Status,Calibration,Limits,Notes,Acceptance"));
  QVERIFY(lines.value(1).endsWith(",IsoBelowLow"));
}
