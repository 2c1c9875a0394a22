#include "app/import/print_import_run.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "settings/display_settings_of.h"
#include "settings/user_dirs.h"
#include "batch/print_import.h"
#include "batch/print_import_file.h"

namespace {

std::string Native(const QString& path)
{
  return QFile::encodeName(path).toStdString();
}

QString Utf8(const std::string& text)
{
  return QString::fromStdString(text);
}

// The evaluation's messages in the program's language; a message starts with one of these texts.
const char* const kMessages[] = {
    QT_TRANSLATE_NOOP("TPrintImport", "Error in the order !!!"),
    QT_TRANSLATE_NOOP("TPrintImport", "First found reading-number isn`t 1  ("),
    QT_TRANSLATE_NOOP("TPrintImport", "No readings found !"),
    QT_TRANSLATE_NOOP("TPrintImport", "Block size determination error!"),
    QT_TRANSLATE_NOOP("TPrintImport", "File cannot be saved to the selected directory:"),
    QT_TRANSLATE_NOOP("TPrintImport", "File will be saved to:"),
};

QString Translated(const QString& message)
{
  QString text = message;
  for (const char* known : kMessages) {
    const QString source = QString::fromLatin1(known);
    qsizetype at = 0;
    while ((at = text.indexOf(source, at)) >= 0) {
      const QString translated = QCoreApplication::translate("TPrintImport", known);
      text.replace(at, source.size(), translated);
      at += translated.size();
    }
  }
  return text;
}

// Days since 1899-12-30 of the local time now.
double NowDays()
{
  const QDateTime now = QDateTime::currentDateTime();
  return static_cast<double>(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace

TPrintImportOutcome RunPrintImport(const std::string& bytes, const TPrintImportRun& run)
{
  TPrintImportOutcome outcome;
  // The program's own folder is no place for user files here: the documents folder stands in.
  const TImportFolder folder = ResolveImportFolder(Native(run.TargetFolder), DocumentsDir());
  if (!folder.Message.empty())
    run.Show(Translated(QString::fromLocal8Bit(folder.Message)));

  const TDisplaySettings display = DisplaySettingsOf(run.Setup);
  const TPrintImportResult result = EvaluatePrintout(bytes, display);
  for (const std::string& message : result.Messages)
    run.Show(Translated(Utf8(message)));
  if (result.BlockSizeError) {
    outcome.BlockSizeError = true;
    return outcome;
  }

  TPrintImportFileOptions options;
  options.Folder = folder.Folder;
  options.Today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
  options.Now = NowDays();
  options.Display = display;
  options.Sink = run.Sink;
  const QString notes = QFile::decodeName(QByteArray::fromStdString(run.Setup.NotesDefaultDir));
  if (run.Setup.UseDefaultNotes && !notes.isEmpty() && QFileInfo(notes).isFile() && run.LoadNotes)
    options.Notes = run.LoadNotes(notes);
  outcome.FileName = QFile::decodeName(QByteArray::fromStdString(WritePrintImport(result, options)));
  return outcome;
}
