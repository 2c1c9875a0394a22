// The desktop program's export actions: proposed names, the favourite folder, the overwrite
// question, the status texts and the preview of the result.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/browser/file_browser.h"
#include "app/export/report_actions.h"
#include "app/main_screen.h"
#include "tests/report/report_fixture.h"

// Each test works on a main window whose save, confirm and open dialogs are callbacks installed by
// init(), so no real dialog appears and every call is recorded.
class TReportActionsTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void actionsNeedAShownBatch();
  void proposedNameAndFolder_data();
  void proposedNameAndFolder();
  void existingFileKeptOnCancel();
  void existingFileReplacedOnOk();

 private:
  // Shows a batch and writes "old" into the file the save dialog will answer.
  void ShowBatchBesideOldFile(const QString& name);

  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TMainScreen> FWindow;
  // FProposed and FFilter hold the name and filter the save dialog was last called with.
  QString FChosen;  // what the save dialog answers
  QString FProposed, FFilter;
  int FConfirms = 0;
  // The answer to the overwrite question. It applies only when the question text matches exactly.
  bool FConfirmAnswer = false;
  // Paths the export asked to open as a preview.
  QStringList FOpened;
};

void TReportActionsTest::init()
{
  FDir = std::make_unique<QTemporaryDir>();
  // Keeps settings written by the window inside the temporary folder.
  qputenv("XDG_CONFIG_HOME", FDir->filePath("config").toLocal8Bit());
  TMainScreenOptions options;
  options.SettingsPath = FDir->filePath("config/Kelvo 7/Kelvo7.ini").toStdString();
  options.ProbeTransports = false;
  FWindow = std::make_unique<TMainScreen>(options);
  FConfirms = 0;
  FOpened.clear();
  TReportActionDialogs dialogs;
  // The save dialog answers with FChosen. An empty answer acts as a cancel.
  dialogs.SaveFile = [this](QWidget*, const QString& proposed, const QString& filter) {
    FProposed = proposed;
    FFilter = filter;
    return FChosen;
  };
  dialogs.Confirm = [this](QWidget*, const QString& text) {
    ++FConfirms;
    return text == "File already exists! Continue ?" && FConfirmAnswer;
  };
  // Records the path instead of opening the file.
  dialogs.Open = [this](const QString& path) { FOpened << path; };
  InstallReportActions(*FWindow, dialogs);
  FWindow->ApplySettings(false);
}

void TReportActionsTest::cleanup()
{
  FWindow.reset();
  FDir.reset();
}

void TReportActionsTest::actionsNeedAShownBatch()
{
  // Without a shown batch, all four exports and print are disabled.
  for (QAction* action : {FWindow->actTextExport, FWindow->actPdfExport, FWindow->actExcelExport, FWindow->actCsvExport,
                          FWindow->actPrint})
    QVERIFY(!action->isEnabled());
  const QString file = FDir->filePath("Girder.kv7");
  MakeReportBatch(file)->Save();
  FWindow->ShowFile(file);
  for (QAction* action : {FWindow->actTextExport, FWindow->actPdfExport, FWindow->actExcelExport, FWindow->actCsvExport,
                          FWindow->actPrint})
    QVERIFY(action->isEnabled());
}

void TReportActionsTest::proposedNameAndFolder_data()
{
  // Columns: the index into the four export actions, whether ExportDir names an existing folder,
  // the proposed file name, and the expected filter. The workbook expects an empty filter.
  QTest::addColumn<int>("action");
  QTest::addColumn<bool>("exportDir");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("filter");
  QTest::newRow("text") << 0 << false << "Girder 4.txt"
                        << "(*.txt)";
  QTest::newRow("pdf, favourite folder") << 1 << true << "Girder 4.pdf"
                                         << "(*.pdf)";
  QTest::newRow("workbook") << 2 << false << "Girder 4.xlsx"
                            << "";
  QTest::newRow("csv") << 3 << true << "Girder 4.csv"
                       << "(*.csv)";
}

void TReportActionsTest::proposedNameAndFolder()
{
  QFETCH(int, action);
  QFETCH(bool, exportDir);
  QFETCH(QString, name);
  QFETCH(QString, filter);
  const QString favourite = FDir->filePath("exports");
  QVERIFY(QDir().mkpath(favourite));
  // When the favourite folder is missing, the proposal falls back to the browser's current folder.
  FWindow->Setup().ExportDir = exportDir ? favourite.toStdString() : FDir->filePath("missing").toStdString();
  const QString file = FDir->filePath("Girder.kv7");
  MakeReportBatch(file)->Save();
  FWindow->ShowFile(file);
  // With an empty answer the export stops: no status text and no preview.
  FChosen.clear();  // cancelled: nothing happens
  QAction* actions[] = {FWindow->actTextExport, FWindow->actPdfExport, FWindow->actExcelExport, FWindow->actCsvExport};
  actions[action]->trigger();
  const QString folder = exportDir ? favourite : FWindow->Browser()->CurrentFolder();
  QCOMPARE(FProposed, QDir(folder).filePath(name));
  QCOMPARE(FFilter, filter);
  QCOMPARE(FWindow->StatusText(0), QString());
  QVERIFY(FOpened.isEmpty());
}

void TReportActionsTest::existingFileKeptOnCancel()
{
  ShowBatchBesideOldFile("old.pdf");
  FConfirmAnswer = false;
  FWindow->actPdfExport->trigger();
  // The existing file triggers exactly one overwrite question. A refusal leaves its content "old"
  // untouched.
  QCOMPARE(FConfirms, 1);
  QFile old(FChosen);
  QVERIFY(old.open(QIODevice::ReadOnly));
  QCOMPARE(old.readAll(), QByteArray("old"));
  QVERIFY(FOpened.isEmpty());
}

void TReportActionsTest::existingFileReplacedOnOk()
{
  ShowBatchBesideOldFile("old.xlsx");
  FConfirmAnswer = true;
  // With ReportPreview on, the finished export is opened and the status reads "Completed".
  FWindow->Setup().ReportPreview = true;
  FWindow->actExcelExport->trigger();
  QCOMPARE(FConfirms, 1);
  QCOMPARE(FWindow->StatusText(0), QStringLiteral("Completed"));
  QCOMPARE(FOpened, QStringList{FChosen});
  // WorkbookPart reads the workbook entry of the written file, which must name a "Readings" sheet.
  QCOMPARE(WorkbookPart(FChosen, "xl/workbook.xml").contains("name=\"Readings\""), true);
  // Without ReportPreview the result is not opened.
  FWindow->Setup().ReportPreview = false;
  FChosen = FDir->filePath("new.csv");
  FWindow->actCsvExport->trigger();
  // The count is still one: the CSV is written but not opened.
  QCOMPARE(FOpened.size(), 1);
  QVERIFY(QFile::exists(FChosen));
}

// The export answer FChosen points at the file holding "old", so the next export finds an existing
// file.
void TReportActionsTest::ShowBatchBesideOldFile(const QString& name)
{
  const QString file = FDir->filePath("Girder.kv7");
  MakeReportBatch(file)->Save();
  FWindow->ShowFile(file);
  FChosen = FDir->filePath(name);
  QFile old(FChosen);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("old");
}

QTEST_MAIN(TReportActionsTest)
#include "report_actions_test.moc"
