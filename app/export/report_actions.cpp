#include "app/export/report_actions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>
#include <QVBoxLayout>

#include "app/browser/file_browser.h"
#include "report/export_files.h"
#include "app/main_screen.h"
#include "report/report_builder.h"
#include "batch/batch_object.h"
#include "batch/cp1252.h"

namespace {

// Asks for the target file; empty when the user cancelled or declined to overwrite.
QString AskTarget(TMainScreen& window, const TReportActionDialogs& dialogs, const TBatchObject& batch,
                  TExportFormat format)
{
  const QString exportDir = QString::fromStdString(window.Setup().ExportDir);
  const QString folder =
      !exportDir.isEmpty() && QFileInfo(exportDir).isDir() ? exportDir : window.Browser()->CurrentFolder();
  const QString extension = ExportExtension(format);
  const QString proposed = QDir(folder).filePath(QString::fromStdString(Cp1252ToUtf8(batch.BatchName())) + extension);
  // The workbook's dialog has no filter of its own.
  const QString filter = format == TExportFormat::Workbook ? QString() : QStringLiteral("(*%1)").arg(extension);
  const QString path = dialogs.SaveFile(&window, proposed, filter);
  if (path.isEmpty() ||
      (QFileInfo::exists(path) &&
       !dialogs.Confirm(&window, QCoreApplication::translate("TMainScreen", "File already exists! Continue ?"))))
    return {};
  return path;
}

void Export(TMainScreen& window, const TReportActionDialogs& dialogs, const TBatchObject& batch, TExportFormat format)
{
  const QString path = AskTarget(window, dialogs, batch, format);
  if (path.isEmpty())
    return;
  window.SetStatusText(0, QCoreApplication::translate("TMainScreen", "Exporting data"));
  QString error;
  bool written;
  {
    TReportProgress progress(&window);
    written =
        ExportBatch(format, batch, window.Setup(), path, &error, [&progress](int page) { return progress.Page(page); });
  }
  if (!written) {
    window.SetStatusText(0, QString());
    if (!error.isEmpty())
      QMessageBox::critical(&window, QApplication::applicationDisplayName(), error);
    return;
  }
  window.SetStatusText(0, QCoreApplication::translate("TMainScreen", "Completed"));
  QApplication::beep();
  if (window.Setup().ReportPreview)
    dialogs.Open(path);
}

void Print(TMainScreen& window, const TBatchObject& batch)
{
  std::optional<TReportDocument> report;
  {
    TReportProgress progress(&window);
    report = BuildReport({&batch, window.Setup(), true});
  }
  if (!report)
    return;
  // The preview shows the pages; its print button leads to the system print dialog.
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(report->Title);
  QPrintPreviewDialog preview(&printer, &window);
  preview.setWindowTitle(QCoreApplication::translate("TMainScreen", "Print..."));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &window, [&](QPrinter* target) {
    TReportProgress progress(&window);
    PaintReport(*target, *report, [&progress](int page) { return progress.Page(page); });
  });
  if (preview.exec() != QDialog::Accepted)
    return;
  window.SetStatusText(0, QCoreApplication::translate("TMainScreen", "Completed"));
  QApplication::beep();
}

}  // namespace

TReportProgress::TReportProgress(QWidget* over)
    : FWindow(new QFrame(over, Qt::Tool | Qt::FramelessWindowHint)), FStatus(new QLabel(FWindow))
{
  auto* frame = static_cast<QFrame*>(FWindow);
  frame->setFrameStyle(QFrame::Box | QFrame::Raised);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(24, 16, 24, 16);
  auto* wait = new QLabel(QCoreApplication::translate("TMainScreen", "Please wait..."), frame);
  QFont font = wait->font();
  font.setBold(true);
  wait->setFont(font);
  layout->addWidget(wait, 0, Qt::AlignHCenter);
  layout->addWidget(FStatus, 0, Qt::AlignHCenter);
  FStatus->setMinimumWidth(frame->fontMetrics().horizontalAdvance(QStringLiteral("Print page 000000")));
  FStatus->setAlignment(Qt::AlignHCenter);
  frame->adjustSize();
  if (over) {
    const QWidget* top = over->window();
    frame->move(top->geometry().center() - frame->rect().center());
  }
  frame->show();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TReportProgress::~TReportProgress()
{
  delete FWindow;
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TReportProgress::Page(int page)
{
  FStatus->setText(QCoreApplication::translate("TMainScreen", "Print page %1").arg(page));
  FWindow->repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return true;
}

void InstallReportActions(TMainScreen& window, TReportActionDialogs dialogs)
{
  if (!dialogs.SaveFile)
    dialogs.SaveFile = [](QWidget* parent, const QString& proposed, const QString& filter) {
      return QFileDialog::getSaveFileName(parent, QCoreApplication::translate("TMainScreen", "Export as"), proposed,
                                          filter, nullptr, QFileDialog::DontConfirmOverwrite);
    };
  if (!dialogs.Confirm)
    dialogs.Confirm = [](QWidget* parent, const QString& text) {
      return QMessageBox::warning(parent, QApplication::applicationDisplayName(), text,
                                  QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
  if (!dialogs.Open)
    dialogs.Open = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  const std::pair<TMainScreen::TExportKind, TExportFormat> kinds[] = {{TMainScreen::exText, TExportFormat::Text},
                                                                      {TMainScreen::exPdf, TExportFormat::Pdf},
                                                                      {TMainScreen::exExcel, TExportFormat::Workbook},
                                                                      {TMainScreen::exCsv, TExportFormat::Csv}};
  for (const auto& [kind, format] : kinds)
    window.SetExportHandler(
        kind, [&window, dialogs, format = format](TBatchObject& batch) { Export(window, dialogs, batch, format); });
  window.SetPrintHandler([&window](TBatchObject& batch) { Print(window, batch); });
}
