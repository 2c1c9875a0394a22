// The print import in the desktop program: the import window fed directly (pauses, manual
// collection, messages, a refused printout), the whole path from the simulated gauge's printout
// over a pseudo-terminal to the batch the main window opens, and File -> "Import from text file...".
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/browser/file_browser.h"
#include "app/import/form_data_import.h"
#include "app/import/print_import_action.h"
#include "app/import/print_receivers.h"
#include "app/main_screen.h"
#include "batch/batch_object.h"
#include "batch/message_sink.h"
#include "batch/print_import.h"
#include "sim/sim_printer.h"
#include "sim/sim_server.h"

namespace {

// Returns once every call queued to `target` before it has run: an evaluation that was going to
// start on its own has started by then.
bool QueueDrained(QObject* target)
{
  // Queues a flag setter on the target's thread. Queued calls run in the order they were posted,
  // so once the flag is set, every call queued earlier has run. Returns false if this does not
  // happen within 5000 ms.
  bool reached = false;
  QMetaObject::invokeMethod(
      target, [&reached] { reached = true; }, Qt::QueuedConnection);
  return QTest::qWaitFor([&reached] { return reached; }, 5000);
}

QByteArray Fixture(const QString& name)
{
  // KELVO_TEST_DATA is pasted in front of the "/print/" folder. A missing fixture ends the run
  // through qFatal.
  QFile file(QStringLiteral(KELVO_TEST_DATA "/print/") + name);
  if (!file.open(QIODevice::ReadOnly))
    qFatal("cannot read %s", qPrintable(name));
  return file.readAll();
}

}  // namespace

// Each test builds a main window with its own settings file inside a fresh temporary folder. It
// then drives the print import form that InstallPrintImport attaches to that window.
class TPrintImportTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void PauseAfterThreeLinesEvaluates();
  void ShortPrintWaitsForOK();
  void DoubleClickCollectsSeveralPrints();
  void TextAfterAnEvaluationStartsAfresh();
  void BlockSizeErrorKeepsTheWindowOpen();
  void MissingFolderFallsBackToDocuments();
  void PrintoutFromTheSimulatedGauge();
  void ImportFromTextFile();

 private:
  // Writes the given settings text into the ini file under the temporary config folder. It then
  // creates and shows the main window, points its browser at FOut and installs the print import.
  void CreateWindow(const QString& settingsText);
  // The import window shown on its own (no receivers), writing into the output folder.
  void ShowFormAlone();

  // FOut is the browser folder that imports are written to. FShown records every message the form
  // would show.
  std::unique_ptr<QTemporaryDir> FDir;
  QString FOut;
  std::unique_ptr<TMainScreen> FWindow;
  TFormDataImport* FForm = nullptr;
  TSilentMessageSink FSink;
  QStringList FShown;
};

void TPrintImportTest::init()
{
  FDir = std::make_unique<QTemporaryDir>();
  QVERIFY(FDir->isValid());
  // Config and home are moved into the temporary folder. MissingFolderFallsBackToDocuments expects
  // its fallback Documents folder under this HOME.
  qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("HOME", FDir->path().toLocal8Bit());
  FOut = FDir->filePath(QStringLiteral("out"));
  QVERIFY(QDir().mkpath(FOut));
  QVERIFY(QDir().mkpath(FDir->filePath(QStringLiteral("Documents"))));
  FShown.clear();
}

void TPrintImportTest::cleanup()
{
  // FForm is reached through the window, so it is cleared before the window goes. The window is
  // destroyed while the temporary folder still exists.
  FForm = nullptr;
  FWindow.reset();
  FDir.reset();
}

void TPrintImportTest::CreateWindow(const QString& settingsText)
{
  // The path lies under the XDG_CONFIG_HOME set in init().
  const QString settings = FDir->filePath(QStringLiteral("config/Kelvo 7/Kelvo7.ini"));
  QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
  QFile file(settings);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(settingsText.toUtf8());
  file.close();
  TMainScreenOptions options;
  options.SettingsPath = settings.toStdString();
  options.ProbeTransports = false;
  options.Sink = &FSink;
  FWindow = std::make_unique<TMainScreen>(options);
  FWindow->show();
  QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
  FWindow->ApplySettings(true);
  // Fails the test if FOut cannot be shown in the browser.
  QVERIFY(FWindow->Browser()->SetFolder(FOut));
  FForm = InstallPrintImport(*FWindow);
  // Messages are recorded rather than shown, so no test waits on a dialog.
  FForm->ShowMessage = [this](QWidget*, const QString& text) { FShown << text; };
}

void TPrintImportTest::ShowFormAlone()
{
  CreateWindow(QStringLiteral("[Setup]\nPort=1\n"));
  TFormDataImport::TContext context;
  // The context hands the form the target folder and the sink it uses when it evaluates.
  context.Run = [this] {
    TPrintImportRun run;
    run.TargetFolder = FOut;
    run.Sink = &FSink;
    return run;
  };
  FForm->SetContext(context);
  FForm->show();
  QVERIFY(QTest::qWaitForWindowExposed(FForm));
  QCOMPARE(FForm->StatusText(), QStringLiteral("Wait..."));
}

void TPrintImportTest::PauseAfterThreeLinesEvaluates()
{
  ShowFormAlone();
  const QByteArray text = Fixture(QStringLiteral("long_form.txt"));
  // Pieces split anywhere, even between CR and LF.
  for (qsizetype at = 0; at < text.size(); at += 37)
    FForm->ReceiveText(text.mid(at, 37));
  QCOMPARE(FForm->StatusText(), QStringLiteral("Transmitting data......"));
  // The screen shows every received byte, with each CRLF turned into LF.
  QCOMPARE(FForm->ImportScreen->toPlainText().toUtf8(), QByteArray(text).replace("\r\n", "\n"));
  // No more text arrives, so the pause after the last piece starts the evaluation. The form then
  // reports success and closes itself.
  QTRY_COMPARE_WITH_TIMEOUT(FForm->StatusText(), QStringLiteral("Data set has been imported successfully."), 5000);
  QTRY_VERIFY_WITH_TIMEOUT(!FForm->isVisible(), 5000);
  QCOMPARE(FForm->result(), int(QDialog::Accepted));
  // The file is named after the batch name found in the printout, "BRIDGE 7", with the .kv7
  // extension.
  QCOMPARE(FForm->FileName(), QDir(FOut).filePath(QStringLiteral("BRIDGE 7.kv7")));
  TBatchObject batch(FForm->FileName().toStdString());
  QCOMPARE(batch.Readings.size(), std::size_t(5));
  QCOMPARE(batch.UpperLimit(), 60.0);
  QVERIFY(FShown.isEmpty());
}

void TPrintImportTest::ShortPrintWaitsForOK()
{
  ShowFormAlone();
  // This two-line print does not evaluate by itself. After the pause the form switches to manual
  // mode and writes nothing.
  FForm->ReceiveText("1 10.0 um\r\n2 11.0 um\r\n");
  QTRY_VERIFY_WITH_TIMEOUT(FForm->Manual(), 3000);
  QCOMPARE(FForm->StatusText(), QStringLiteral("Transmitting data......"));
  QVERIFY(QDir(FOut).isEmpty());
  // Further text no longer starts the pause.
  FForm->ReceiveText("3 12.0 um\r\n");
  // In manual mode, new text does not restart the reload timer, so only OK evaluates.
  QVERIFY(!FForm->ReloadTimer->isActive());
  FForm->btnOK->click();
  QTRY_VERIFY_WITH_TIMEOUT(!FForm->isVisible(), 5000);
  // Without a batch name, the name is "Import " plus the system locale's short date, with slashes
  // replaced by underscores so the date can be part of a file name.
  QCOMPARE(FForm->FileName(), QDir(FOut).filePath(QStringLiteral("Import ")) +
                                  QLocale::system()
                                      .toString(QDate::currentDate(), QLocale::ShortFormat)
                                      .replace(QLatin1Char('/'), QLatin1Char('_')) +
                                  QStringLiteral(".kv7"));
  // All three lines are evaluated, including the one received after the switch to manual mode.
  QCOMPARE(TBatchObject(FForm->FileName().toStdString()).Readings.size(), std::size_t(3));
}

void TPrintImportTest::DoubleClickCollectsSeveralPrints()
{
  ShowFormAlone();
  // Double-clicking the image switches to manual mode before any text arrives.
  QTest::mouseDClick(FForm->Image1, Qt::LeftButton);
  QVERIFY(FForm->Manual());
  const QByteArray text = Fixture(QStringLiteral("x_lines.txt"));
  FForm->ReceiveText(text);
  FForm->ReceiveText(text);
  QVERIFY(!FForm->ReloadTimer->isActive());
  // Once the queue is drained, any evaluation already scheduled would have started, so the
  // unchanged status proves that none did.
  QVERIFY(QueueDrained(FForm));
  QCOMPARE(FForm->StatusText(), QStringLiteral("Transmitting data......"));  // no evaluation began
  QVERIFY(FForm->isVisible());
  QVERIFY(QDir(FOut).isEmpty());
  FForm->btnOK->click();
  QTRY_VERIFY_WITH_TIMEOUT(!FForm->isVisible(), 5000);
  // The second print's list.
  QCOMPARE(TBatchObject(FForm->FileName().toStdString()).Readings.size(), std::size_t(5));
}

void TPrintImportTest::TextAfterAnEvaluationStartsAfresh()
{
  ShowFormAlone();
  FForm->ReceiveText(Fixture(QStringLiteral("block_mismatch.txt")));
  QTRY_COMPARE_WITH_TIMEOUT(FShown, QStringList{QStringLiteral("Block size determination error!")}, 5000);
  QVERIFY(!FForm->ImportScreen->toPlainText().isEmpty());
  // Text that arrives after an evaluation replaces the screen's contents instead of being appended
  // to them.
  FForm->ReceiveText("new\r\n");
  QCOMPARE(FForm->ImportScreen->toPlainText(), QStringLiteral("new\n"));
  QCOMPARE(FForm->StatusText(), QStringLiteral("Transmitting data......"));
}

void TPrintImportTest::BlockSizeErrorKeepsTheWindowOpen()
{
  ShowFormAlone();
  const QByteArray text = Fixture(QStringLiteral("block_mismatch.txt"));
  FForm->ReceiveText(text);
  QTRY_COMPARE_WITH_TIMEOUT(FShown, QStringList{QStringLiteral("Block size determination error!")}, 5000);
  // After the refusal the status falls back to "Wait...", and the window stays open with its text.
  QTRY_COMPARE_WITH_TIMEOUT(FForm->StatusText(), QStringLiteral("Wait..."), 3000);
  QVERIFY(QueueDrained(FForm));
  QVERIFY(FForm->isVisible());
  QVERIFY(QDir(FOut).isEmpty());
  QCOMPARE(FForm->ImportScreen->toPlainText().toUtf8(), QByteArray(text).replace("\r\n", "\n"));
  // Corrected by hand and evaluated with OK.
  QString corrected = FForm->ImportScreen->toPlainText();
  // The user corrects the block size in the shown text. OK evaluates the screen's contents, not
  // the received bytes.
  corrected.replace(QStringLiteral("Block size   =  3"), QStringLiteral("Block size   =  2"));
  FForm->ImportScreen->setPlainText(corrected);
  FForm->btnOK->click();
  QTRY_VERIFY_WITH_TIMEOUT(!FForm->isVisible(), 5000);
  QCOMPARE(FForm->result(), int(QDialog::Accepted));
  QVERIFY(QFileInfo::exists(FForm->FileName()));
}

void TPrintImportTest::MissingFolderFallsBackToDocuments()
{
  CreateWindow(QStringLiteral("[Setup]\nPort=1\n"));
  TFormDataImport::TContext context;
  const QString missing = FDir->filePath(QStringLiteral("gone"));
  // The run names a folder that does not exist and sets no sink.
  context.Run = [missing] {
    TPrintImportRun run;
    run.TargetFolder = missing;
    return run;
  };
  FForm->SetContext(context);
  FForm->show();
  FForm->ReceiveText(Fixture(QStringLiteral("long_form.txt")));
  QTRY_VERIFY_WITH_TIMEOUT(!FForm->isVisible(), 5000);
  const QString documents = FDir->filePath(QStringLiteral("Documents"));
  // The message names the refused folder and then the fallback, separated by two CRLFs. The
  // fallback is Documents under the HOME set in init().
  QCOMPARE(FShown, QStringList{QStringLiteral("File cannot be saved to the selected directory: ") + missing +
                               QStringLiteral("\r\n\r\nFile will be saved to: ") + documents});
  QCOMPARE(FForm->FileName(), QDir(documents).filePath(QStringLiteral("BRIDGE 7.kv7")));
}

void TPrintImportTest::PrintoutFromTheSimulatedGauge()
{
  // A printing gauge on a pseudo-terminal, reached as COM7 through the [Ports] map.
  TSimGaugeConfig config;
  config.Model = TSimModel::R20;
  config.Faults.SilentRate = 1.0;
  TSimServer gauge(config);
  QVERIFY2(gauge.Start(), gauge.LastError().c_str());
  TSimPrintBatch printed = BuiltInPrintBatch();
  // The block size set here is the one the opened batch must report below.
  printed.BlockSize = 3;
  TSimPrintLayout layout;
  layout.Model = TSimModel::R20;
  layout.Language = TSimPrintLanguage::German;
  const std::string printout = PrintProtocol(printed, layout);

  // The [Ports] map names the pseudo-terminal's slave path as COM7.
  CreateWindow(QStringLiteral("[Setup]\nPort=1\nRS232=0\n[Ports]\nCOM7=") + QString::fromStdString(gauge.SlavePath()) +
               QStringLiteral("\n"));
  // The user presses the gauge's print key once the window listens.
  bool sent = false;
  QStringList listening;
  QTimer printKey;
  // Every 50 ms the timer checks whether the form is shown with exactly one receiver. It sends the
  // printout only then and only once, so no bytes go out before the port is listening.
  connect(&printKey, &QTimer::timeout, this, [&] {
    if (!sent && FForm->isVisible() && FForm->Receivers()->Count() == 1) {
      sent = true;
      listening = FForm->Receivers()->Devices();
      gauge.SendRaw(printout);
    }
  });
  printKey.start(50);
  FWindow->actPrintImport->trigger();
  // The printout counts as sent only after the form opened its single receiver.
  QTRY_VERIFY_WITH_TIMEOUT(sent, 10000);
  QCOMPARE(listening, QStringList{QStringLiteral("COM7")});
  const QString expectedFile = QDir(FOut).filePath(QStringLiteral("Bridge girder 7.kv7"));
  // The German printout's batch name gives the file name. The test waits up to 20 s for the main
  // window to open that batch.
  QTRY_VERIFY_WITH_TIMEOUT(FWindow->Batch() && FWindow->Batch()->FileName() == expectedFile.toStdString(), 20000);
  QVERIFY(!FForm->isVisible());
  // Once the import finishes, the form has closed every receiver.
  QCOMPARE(FForm->Receivers()->Count(), 0);
  QVERIFY(FShown.isEmpty());

  // The batch holds what the evaluation of the printout predicts.
  const TPrintImportResult expected = EvaluatePrintout(printout, TDisplaySettings{});
  const TBatchObject& batch = *FWindow->Batch();
  QCOMPARE(batch.BatchName(), expected.BatchName);
  QCOMPARE(batch.BlockSize(), 3);
  QCOMPARE(batch.UpperLimit(), expected.UpperLimit);
  QCOMPARE(batch.CreateDate(), *expected.PrintedDate);
  QCOMPARE(batch.Readings.size(), expected.Readings.size());
  QCOMPARE(batch.Readings.size(), printed.Readings.size());
  for (std::size_t i = 0; i < batch.Readings.size(); ++i) {
    QCOMPARE(batch.Readings[i].Value, expected.Readings[i].Value);
    QCOMPARE(batch.Readings[i].IsActive(), expected.Readings[i].Active);
    QCOMPARE(int(batch.Readings[i].CalIndex), expected.Readings[i].CalIndex);
  }
}

void TPrintImportTest::ImportFromTextFile()
{
  CreateWindow(QStringLiteral("[Setup]\nPort=1\n"));
  // The action sits right after "Print import" in the File menu.
  auto* action = FWindow->findChild<QAction*>(QStringLiteral("actImportText"));
  QVERIFY(action);
  QCOMPARE(action->text(), QStringLiteral("Import from text file..."));
  bool placed = false;
  // Each menu holding actPrintImport is checked: the text-file action must sit at the very next
  // index.
  for (QObject* owner : FWindow->actPrintImport->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(owner)) {
      const QList<QAction*> actions = menu->actions();
      placed = actions.indexOf(action) == actions.indexOf(FWindow->actPrintImport) + 1;
    }
  QVERIFY(placed);

  // gap.txt produces the order error message, yet its batch is still written, returned and opened
  // with three readings.
  const QString file = ImportTextFile(*FWindow, *FForm, QStringLiteral(KELVO_TEST_DATA "/print/gap.txt"));
  QCOMPARE(file, QDir(FOut).filePath(QStringLiteral("BRIDGE 7.kv7")));
  QCOMPARE(FShown, QStringList{QStringLiteral("Error in the order !!!")});
  QVERIFY(FWindow->Batch());
  QCOMPARE(FWindow->Batch()->FileName(), file.toStdString());
  QCOMPARE(FWindow->Batch()->Readings.size(), std::size_t(3));

  // Refused printouts write nothing and leave the shown batch alone.
  FShown.clear();
  // A refused file returns an empty path, writes nothing (the folder still holds one file) and
  // keeps the batch already shown.
  QVERIFY(ImportTextFile(*FWindow, *FForm, QStringLiteral(KELVO_TEST_DATA "/print/block_mismatch.txt")).isEmpty());
  QCOMPARE(FShown, QStringList{QStringLiteral("Block size determination error!")});
  QCOMPARE(FWindow->Batch()->FileName(), file.toStdString());
  QCOMPARE(QDir(FOut).entryList(QDir::Files).size(), 1);
}

QTEST_MAIN(TPrintImportTest)
#include "print_import_test.moc"
