/*
 * Writes the job summary as a PDF, an xlsx workbook or a CSV file, with ExportSummary rejecting a
 * missing summary and then dispatching on the format. The PDF is painted into a temporary file,
 * then streamed through WritePdfInformation into a QSaveFile, which replaces the target only on
 * commit. CSV and workbook output go through ReplaceFile and WriteWorkbookFile, which hand the
 * writers a temporary path or an open workbook. For the workbook, TBook holds formats shared by
 * the sheets. SummarySheet writes totals, pooled statistics and one row per batch, then
 * ReadingsSheets reopens each batch file and lists its readings across as many sheets as the row
 * limit needs.
 */
#include "report/summary_export.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cmath>
#include <fstream>

#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "batch/csv_text.h"
#include "report/pdf_info.h"
#include "report/replace_file.h"
#include "report/workbook_file.h"
#include "report/report_painter.h"
#include "report/summary_words.h"
#include "settings/display_settings_of.h"
#include "summary/job_summary.h"
#include "summary/summary_csv.h"
#include "summary/summary_text.h"

namespace {

// Rows a worksheet holds; the readings go on to another sheet beyond it.
constexpr lxw_row_t kSheetRows = 1048576;

// The context matches that of the QT_TRANSLATE_NOOP markers below, so strings marked there are
// found when translated here.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TJobSummary", text);
}

// QString::toStdString yields UTF-8, the encoding libxlsxwriter expects for sheet names.
std::string U(const QString& text)
{
  return text.toStdString();
}

QString WriteError(const QString& path, const QString& reason)
{
  return Tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), reason);
}

// Always returns false so callers can `return Fail(...)`; `error` may be null, in which case the
// text is dropped.
bool Fail(QString* error, const QString& text)
{
  if (error)
    *error = text;
  return false;
}

bool ExportPdf(const TSummaryReportRequest& request, const QString& path, QString* error)
{
  // QTemporaryFile replaces the XXXXXX with a unique suffix and removes the file when it goes out
  // of scope.
  QTemporaryFile pages(QDir::tempPath() + QStringLiteral("/kelvo7-summary-XXXXXX.pdf"));
  if (!pages.open())
    return Fail(error, WriteError(path, pages.errorString()));
  const TReportDocument document = BuildSummaryReport(request);
  {
    // The writer lives in its own block so it is destroyed, finishing the PDF, before the
    // temporary file is flushed and read back.
    QPdfWriter writer(&pages);
    // 600 dpi on A4; the report items are positioned in inches, so the resolution sets how finely
    // they are placed.
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(document.Title);
    writer.setCreator(QStringLiteral("Self"));
    if (!PaintReport(writer, document))
      return Fail(error, WriteError(path, Tr("the report could not be drawn")));
  }
  if (!pages.flush())
    return Fail(error, WriteError(path, pages.errorString()));
  QSaveFile target(path);
  if (!target.open(QIODevice::WriteOnly))
    return Fail(error, WriteError(path, target.errorString()));
  std::string reason;
  // Reads the finished pages back by file name and streams the bytes, with document information
  // added, through the callback; a short write returns false and stops the copy.
  const bool written = WritePdfInformation(
      QFile::encodeName(pages.fileName()).toStdString(),
      [&](const unsigned char* data, std::size_t size) {
        return target.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
      },
      {U(document.Title), U(request.User), "Self", "Norvant"}, &reason);
  // A write failure on the target is reported first; otherwise the reason given by
  // WritePdfInformation is used.
  if (!written)
    return Fail(error, WriteError(path, target.error() != QFileDevice::NoError ? target.errorString()
                                                                               : QString::fromStdString(reason)));
  // Only here is the existing file replaced; every earlier return leaves it untouched, because an
  // uncommitted QSaveFile discards what it wrote.
  if (!target.commit())
    return Fail(error, WriteError(path, target.errorString()));
  return true;
}

// ReplaceFile passes a temporary path to the lambda and reports through `error`; the lambda fills
// in `reason` when it fails.
bool WriteCsv(const TJobSummary& summary, const std::string& path, std::string* error)
{
  return ReplaceFile(
      path,
      [&](const std::string& temporary, std::string* reason) {
        // Binary mode keeps the line endings exactly as WriteSummaryCsv writes them.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        WriteSummaryCsv(summary, out);
        out.flush();
        // The stream state after the flush catches failures during writing as well as during the
        // flush itself.
        if (!out) {
          *reason = "the file could not be written";
          return false;
        }
        return true;
      },
      error);
}

// Creates the shared cell formats once per workbook; the workbook owns them, so they must be
// created only after the workbook exists.
class TBook {
 public:
  explicit TBook(lxw_workbook* book) : Book(book)
  {
    Bold = workbook_add_format(book);
    format_set_bold(Bold);
    Big = workbook_add_format(book);
    format_set_bold(Big);
    format_set_font_size(Big, 14);
    Number = workbook_add_format(book);
    format_set_num_format(Number, "0.00");
    Fail = workbook_add_format(book);
    format_set_bg_color(Fail, 0xFFBEBE);
    Date = workbook_add_format(book);
    format_set_num_format(Date, "yyyy-mm-dd hh:mm");
  }

  lxw_workbook* Book;
  lxw_format *Bold, *Big, *Number, *Fail, *Date;
};

// Empty text leaves the cell blank rather than writing an empty string.
void Text(lxw_worksheet* s, lxw_row_t r, lxw_col_t c, const QString& text, lxw_format* f = nullptr)
{
  if (!text.isEmpty())
    worksheet_write_string(s, r, c, text.toUtf8().constData(), f);
}

// Non-finite values such as NoValue() leave the cell blank, so a missing figure never appears as a
// number.
void Value(lxw_worksheet* s, lxw_row_t r, lxw_col_t c, double v, lxw_format* f = nullptr)
{
  if (std::isfinite(v))
    worksheet_write_number(s, r, c, v, f);
}

// Every figure in micrometres: a workbook is for calculating, not for reading aloud.
void SummarySheet(TBook& b, const TSummaryReportRequest& request)
{
  const TJobSummary& sum = *request.Summary;
  const TSummaryTotals& t = sum.Totals;
  lxw_worksheet* s = workbook_add_worksheet(b.Book, U(Tr("Summary")).c_str());
  lxw_row_t r = 0;
  Text(s, r++, 0, SummaryTitle(request.Title), b.Big);
  Text(s, r, 0, Tr("User"), b.Bold);
  Text(s, r++, 1, request.User);
  Text(s, r, 0, Tr("Verdict of the job"), b.Bold);
  Text(s, r++, 1, SummaryVerdictWord(t.Overall));
  // Counts are held as double so the single Value path writes them all; the captions are marked
  // for extraction here and translated by Tr when written.
  const std::pair<const char*, double> counts[] = {
      {QT_TRANSLATE_NOOP("TJobSummary", "Batches"), t.Batches},
      {QT_TRANSLATE_NOOP("TJobSummary", "Pass"), t.Passing},
      {QT_TRANSLATE_NOOP("TJobSummary", "Fail"), t.Failing},
      {QT_TRANSLATE_NOOP("TJobSummary", "Not judged"), t.NotJudged},
      {QT_TRANSLATE_NOOP("TJobSummary", "Unreadable"), t.Unreadable},
      {QT_TRANSLATE_NOOP("TJobSummary", "Readings"), double(t.ActiveReadings)},
      {QT_TRANSLATE_NOOP("TJobSummary", "Deleted readings"), double(t.DeletedReadings)},
  };
  for (const auto& [caption, v] : counts) {
    Text(s, r, 0, Tr(caption), b.Bold);
    Value(s, r++, 1, v);
  }
  ++r;
  const TBatchStatistics& p = t.Pooled;
  // With no block means, the pooled mean, deviation, median, minimum and maximum are left blank;
  // limits, Cp and Cpk are written regardless and stay blank only when non-finite.
  const bool any = p.StatCount > 0;
  Text(s, r++, 0, Tr("Statistics over all block means") + QStringLiteral(" (um)"), b.Bold);
  const std::pair<const char*, double> pooled[] = {
      {QT_TRANSLATE_NOOP("TJobSummary", "Block means"), double(p.StatCount)},
      {QT_TRANSLATE_NOOP("TJobSummary", "Mean"), any ? p.Mean : NoValue()},
      {QT_TRANSLATE_NOOP("TJobSummary", "Standard deviation"), any ? p.StdDev : NoValue()},
      {QT_TRANSLATE_NOOP("TJobSummary", "Median"), any ? p.Median : NoValue()},
      {QT_TRANSLATE_NOOP("TJobSummary", "Minimum"), any ? p.Minimum : NoValue()},
      {QT_TRANSLATE_NOOP("TJobSummary", "Maximum"), any ? p.Maximum : NoValue()},
      {QT_TRANSLATE_NOOP("TJobSummary", "Lower limit"), t.LowerLimit},
      {QT_TRANSLATE_NOOP("TJobSummary", "Upper limit"), t.UpperLimit},
      {QT_TRANSLATE_NOOP("TJobSummary", "Cp"), p.Cp},
      {QT_TRANSLATE_NOOP("TJobSummary", "Cpk"), p.Cpk},
  };
  for (const auto& [caption, v] : pooled) {
    Text(s, r, 0, Tr(caption));
    Value(s, r++, 1, v, b.Number);
  }
  ++r;
  // Twenty captions whose positions the cells below must match: 0 to 9 file through blocks, 10 to
  // 17 the figures, 18 verdict, 19 remark.
  const char* columns[] = {
      QT_TRANSLATE_NOOP("TJobSummary", "File"),        QT_TRANSLATE_NOOP("TJobSummary", "Batch"),
      QT_TRANSLATE_NOOP("TJobSummary", "User"),        QT_TRANSLATE_NOOP("TJobSummary", "Created"),
      QT_TRANSLATE_NOOP("TJobSummary", "Changed"),     QT_TRANSLATE_NOOP("TJobSummary", "Gauge"),
      QT_TRANSLATE_NOOP("TJobSummary", "Sensor"),      QT_TRANSLATE_NOOP("TJobSummary", "Readings"),
      QT_TRANSLATE_NOOP("TJobSummary", "Deleted"),     QT_TRANSLATE_NOOP("TJobSummary", "Blocks"),
      QT_TRANSLATE_NOOP("TJobSummary", "Mean"),        QT_TRANSLATE_NOOP("TJobSummary", "Std dev"),
      QT_TRANSLATE_NOOP("TJobSummary", "Minimum"),     QT_TRANSLATE_NOOP("TJobSummary", "Maximum"),
      QT_TRANSLATE_NOOP("TJobSummary", "Lower limit"), QT_TRANSLATE_NOOP("TJobSummary", "Upper limit"),
      QT_TRANSLATE_NOOP("TJobSummary", "Cp"),          QT_TRANSLATE_NOOP("TJobSummary", "Cpk"),
      QT_TRANSLATE_NOOP("TJobSummary", "Verdict"),     QT_TRANSLATE_NOOP("TJobSummary", "Remark"),
  };
  for (lxw_col_t c = 0; c < std::size(columns); ++c)
    Text(s, r, c, Tr(columns[c]), b.Bold);
  ++r;
  for (const TSummaryRow& row : sum.Rows) {
    // Only the file and verdict cells of a failing row get the highlight.
    lxw_format* mark = row.Verdict() == TSummaryVerdict::Fail ? b.Fail : nullptr;
    Text(s, r, 0, QString::fromLocal8Bit(row.File.c_str()), mark);
    // For an unreadable row only the file, verdict and remark cells are filled.
    if (row.Readable()) {
      auto text = [](const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); };
      Text(s, r, 1, text(row.BatchName));
      Text(s, r, 2, text(row.User));
      // The workbook's own date numbers count days from the same day.
      if (row.CreateDate != 0)
        Value(s, r, 3, row.CreateDate, b.Date);
      if (row.ChangeDate != 0)
        Value(s, r, 4, row.ChangeDate, b.Date);
      Text(s, r, 5, text(row.GaugeTyp));
      Text(s, r, 6, text(row.SensorTyp));
      Value(s, r, 7, row.ActiveReadings);
      Value(s, r, 8, row.DeletedReadings);
      Value(s, r, 9, row.Blocks);
      const double figures[] = {row.Mean,       row.StdDev,     row.Minimum, row.Maximum,
                                row.LowerLimit, row.UpperLimit, row.Cp,      row.Cpk};
      // The eight figures fill columns 10 to 17, in the same order as their captions.
      for (lxw_col_t c = 0; c < std::size(figures); ++c)
        Value(s, r, 10 + c, figures[c], b.Number);
    }
    Text(s, r, 18, SummaryVerdictWord(row.Verdict()), mark);
    Text(s, r, 19, SummaryRemark(row));
    ++r;
  }
  worksheet_set_column(s, 0, 0, 40, nullptr);
  worksheet_set_column(s, 1, 2, 16, nullptr);
  worksheet_set_column(s, 3, 4, 16, nullptr);
}

// Every reading of every batch, one a row, read again batch by batch so that no more than
// one batch is held at a time.
void ReadingsSheets(TBook& b, const TJobSummary& sum)
{
  const QString name = Tr("Readings");
  int sheets = 0;
  lxw_worksheet* s = nullptr;
  lxw_row_t r = 0;
  // Adds the first sheet as "Readings" and each later one as "Readings 2", "Readings 3" and so on,
  // writes the header at row 0 and restarts the data at row 1.
  auto next = [&] {
    ++sheets;
    s = workbook_add_worksheet(b.Book,
                               U(sheets == 1 ? name : name + QLatin1Char(' ') + QString::number(sheets)).c_str());
    const char* columns[] = {QT_TRANSLATE_NOOP("TJobSummary", "Batch"), QT_TRANSLATE_NOOP("TJobSummary", "File"),
                             QT_TRANSLATE_NOOP("TJobSummary", "Number"), QT_TRANSLATE_NOOP("TJobSummary", "Value (um)"),
                             QT_TRANSLATE_NOOP("TJobSummary", "Status")};
    for (lxw_col_t c = 0; c < std::size(columns); ++c)
      Text(s, 0, c, Tr(columns[c]), b.Bold);
    worksheet_set_column(s, 0, 1, 24, nullptr);
    r = 1;
  };
  // Indexed below as 2 for active, 1 for deleted and 0 for any other status.
  const QString status[] = {Tr("invalid"), Tr("deleted"), Tr("active")};
  next();
  for (const TSummaryRow& row : sum.Rows) {
    if (!row.Readable())
      continue;
    // Each batch is loaded from its file with messages suppressed and released at the end of the
    // iteration, so one batch's readings are held at a time.
    TSilentMessageSink quiet;
    TBatchObject batch(row.File, &quiet);
    batch.SetModified(false);
    // A batch that no longer loads is skipped without a note in the sheet.
    if (batch.LoadState() != TBatchLoadState::Loaded)
      continue;
    const std::string batchName = Cp1252ToUtf8(batch.BatchName());
    const std::string file = row.File;
    for (std::size_t i = 0; i < batch.Readings.size(); ++i) {
      // Rows are zero-based, so row kSheetRows is the first that does not fit and starts a new
      // sheet.
      if (r >= kSheetRows)
        next();
      const TReading& reading = batch.Readings[i];
      worksheet_write_string(s, r, 0, batchName.c_str(), nullptr);
      worksheet_write_string(s, r, 1, file.c_str(), nullptr);
      // Readings are numbered from 1 within their batch, counting deleted and invalid ones.
      worksheet_write_number(s, r, 2, double(i + 1), nullptr);
      Value(s, r, 3, reading.Value);
      const QString& word = reading.Status == kStatusActive    ? status[2]
                            : reading.Status == kStatusDeleted ? status[1]
                                                               : status[0];
      worksheet_write_string(s, r, 4, word.toUtf8().constData(), nullptr);
      ++r;
    }
  }
}

}  // namespace

// Csv, and any value not matched above, falls through to ".csv".
QString SummaryExtension(TSummaryFormat format)
{
  switch (format) {
    case TSummaryFormat::Pdf:
      return QStringLiteral(".pdf");
    case TSummaryFormat::Workbook:
      return QStringLiteral(".xlsx");
    case TSummaryFormat::Csv:
      break;
  }
  return QStringLiteral(".csv");
}

bool WriteSummaryWorkbook(const TSummaryReportRequest& request, const std::string& path, std::string* error)
{
  // The summary sheet is added before the readings sheets, so it is the first sheet of the
  // workbook. `request.Summary` must be non-null; ExportSummary checks this.
  return WriteWorkbookFile(
      path,
      [&](lxw_workbook* workbook) {
        TBook book(workbook);
        SummarySheet(book, request);
        ReadingsSheets(book, *request.Summary);
      },
      error);
}

bool ExportSummary(TSummaryFormat format, const TSummaryReportRequest& request, const QString& path, QString* error)
{
  // A missing summary is rejected before any file is touched.
  if (!request.Summary)
    return Fail(error, WriteError(path, Tr("there is no summary")));
  std::string reason;
  switch (format) {
    case TSummaryFormat::Pdf:
      return ExportPdf(request, path, error);
    case TSummaryFormat::Workbook:
      // QFile::encodeName gives the native-encoded path the std::string writers expect.
      if (WriteSummaryWorkbook(request, QFile::encodeName(path).toStdString(), &reason))
        return true;
      break;
    case TSummaryFormat::Csv:
      if (WriteCsv(*request.Summary, QFile::encodeName(path).toStdString(), &reason))
        return true;
      break;
  }
  // Workbook and CSV failures arrive here with the helper's reason; the PDF path reports its own
  // errors.
  return Fail(error, WriteError(path, QString::fromStdString(reason)));
}
