/*
 * Writes a batch to a file in one of four formats, chosen by ExportBatch. Text and PDF first build
 * the batch report with BuildReport: text renders each page into UTF-8 lines, while PDF paints the
 * pages into a temporary file with QPdfWriter and then has WritePdfInformation stream that file,
 * with its information dictionary, into the target. The workbook and CSV writers take the path in
 * native encoding and return a reason string, which becomes the user's error text. Text and PDF go
 * through QSaveFile, so the target is only touched by the final commit. A cancel through
 * `progress`, or a report that cannot be built, returns false with `error` untouched.
 */
#include "report/export_files.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "report/csv_export.h"
#include "report/pdf_info.h"
#include "report/report_builder.h"
#include "report/text_renderer.h"
#include "report/workbook_export.h"

namespace {

// The text shown to the user for every failure: the path with the platform's separators, then the
// reason.
QString WriteError(const QString& path, const QString& reason)
{
  return QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), reason);
}

// Sets `error` when one is given and returns false, so each failure path is a single return
// statement.
bool Fail(QString* error, const QString& text)
{
  if (error)
    *error = text;
  return false;
}

// The report's pages into `pages`, without the document information Qt cannot set.
bool PaintPdf(const TBatchObject& batch, const TSetupData& setup, QIODevice& pages, const TPageProgress& progress)
{
  // The third member asks for the full layout; the text export passes false for the layout of its
  // character grid.
  const std::optional<TReportDocument> report = BuildReport({&batch, setup, true});
  if (!report)
    return false;
  QPdfWriter writer(&pages);
  // 600 dpi is also the resolution the report builder measures its texts at, so lines it broke
  // there still fit here.
  writer.setResolution(600);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setTitle(report->Title);
  writer.setCreator(QStringLiteral("Self"));
  return PaintReport(writer, *report, progress);
}

bool ExportPdf(const TBatchObject& batch, const TSetupData& setup, const QString& path, QString* error,
               const TPageProgress& progress)
{
  // Qt writes the pages; qpdf then adds the information Qt cannot set and writes the file.
  // The report is gone by then, so the two never hold their memory at the same time.
  QTemporaryFile pages(QDir::tempPath() + QStringLiteral("/kelvo7-report-XXXXXX.pdf"));
  if (!pages.open())
    return Fail(error, WriteError(path, pages.errorString()));
  if (!PaintPdf(batch, setup, pages, progress))
    return Fail(error, WriteError(path, QStringLiteral("the report could not be drawn")));
  // qpdf opens the temporary file by its name, so bytes still buffered in the QTemporaryFile would
  // be missing from what it reads.
  if (!pages.flush())
    return Fail(error, WriteError(path, pages.errorString()));

  // QSaveFile writes beside `path` and replaces it only on commit, so any return before that
  // leaves an existing file as it was.
  QSaveFile target(path);
  if (!target.open(QIODevice::WriteOnly))
    return Fail(error, WriteError(path, target.errorString()));
  std::string reason;
  const bool written = WritePdfInformation(
      QFile::encodeName(pages.fileName()).toStdString(),
      [&](const unsigned char* data, std::size_t size) {
        // A short write returns false; WritePdfInformation then stops passing bytes and reports
        // the failure.
        return target.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
      },
      BatchPdfInformation(batch), &reason);
  // The device's own error is more precise than the generic reason from the sink, so it takes
  // precedence when set.
  if (!written)
    return Fail(error, WriteError(path, target.error() != QFileDevice::NoError ? target.errorString()
                                                                               : QString::fromStdString(reason)));
  if (!target.commit())
    return Fail(error, WriteError(path, target.errorString()));
  return true;
}

bool ExportText(const TBatchObject& batch, const TSetupData& setup, const QString& path, QString* error,
                const TPageProgress& progress)
{
  const std::optional<TReportDocument> report = BuildReport({&batch, setup, false});
  if (!report)
    return false;
  QSaveFile target(path);
  if (!target.open(QIODevice::WriteOnly))
    return Fail(error, WriteError(path, target.errorString()));
  for (int i = 0; i < report->PageCount(); ++i) {
    // `progress` hears the page number counted from 1; false cancels, and cancelWriting keeps the
    // later commit from replacing the target.
    if (progress && !progress(i + 1)) {
      target.cancelWriting();
      return false;
    }
    // Each page ends with a line feed and a form feed separates pages, so two pages give
    // "a\nb\n\fc\n" with no form feed at the end.
    QString text = RenderTextPage(report->Page(i)).join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (i + 1 < report->PageCount())
      text += QLatin1Char('\f');
    // The result of write is not checked here; QSaveFile remembers a write error and commit then
    // fails.
    target.write(text.toUtf8());
  }
  if (!target.commit())
    return Fail(error, WriteError(path, target.errorString()));
  return true;
}

}  // namespace

QString ExportExtension(TExportFormat format)
{
  switch (format) {
    case TExportFormat::Text:
      return QStringLiteral(".txt");
    case TExportFormat::Pdf:
      return QStringLiteral(".pdf");
    case TExportFormat::Workbook:
      return QStringLiteral(".xlsx");
    case TExportFormat::Csv:
      // Csv leaves the switch and reaches the ".csv" return below, as does any value outside the
      // enum.
      break;
  }
  return QStringLiteral(".csv");
}

TPdfInformation BatchPdfInformation(const TBatchObject& batch)
{
  // Batch texts are CP1252 and TPdfInformation holds UTF-8, so each one is converted first.
  return {"Batch - " + Cp1252ToUtf8(batch.BatchName()), Cp1252ToUtf8(batch.User()), "Self", "Norvant"};
}

bool ExportBatch(TExportFormat format, const TBatchObject& batch, const TSetupData& setup, const QString& path,
                 QString* error, const TPageProgress& progress)
{
  std::string reason;
  switch (format) {
    case TExportFormat::Text:
      return ExportText(batch, setup, path, error, progress);
    case TExportFormat::Pdf:
      return ExportPdf(batch, setup, path, error, progress);
    case TExportFormat::Workbook:
      // Both writers take a std::string path, so it is passed in the file system's encoding.
      if (WriteWorkbook(batch, setup, QFile::encodeName(path).toStdString(), &reason))
        return true;
      break;
    case TExportFormat::Csv:
      if (WriteReadingsCsv(batch, setup, QFile::encodeName(path).toStdString(), &reason))
        return true;
      break;
  }
  // Workbook and CSV failures both arrive here, carrying the reason their writer gave.
  return Fail(error, WriteError(path, QString::fromStdString(reason)));
}
