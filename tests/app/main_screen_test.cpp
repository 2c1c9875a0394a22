// The main window with real batch files: filling the pages, taking the edits
// back, the modification warning, pictures and notes across save and reload,
// ShowFile saving the shown batch, Save as, the GlobalMsg codes, the hand-over
// to a running instance and the settings written at exit.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QtTest>

#include "app/browser/file_browser.h"
#include "report/date_text.h"
#include "app/global_msg.h"
#include "app/main_screen.h"
#include "app/notes_pages.h"
#include "app/overview_page.h"
#include "app/pictures_page.h"
#include "settings/settings_file.h"
#include "app/single_instance.h"
#include "batch/batch_object.h"
#include "batch/message_sink.h"
#include "batch/ui/batch_stat_pages.h"
#include "batch/ui/readings_page.h"

namespace {

class TCollectingSink : public TMessageSink {
 public:
  void Report(TMessageSeverity, std::string_view text) override
  {
    Messages << QString::fromUtf8(text.data(), qsizetype(text.size()));
  }
  QStringList Messages;
};

}  // namespace

class TMainScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void ShowBatchFillsThePages();
  void TakeOverPageEditsCopiesTheFields();
  void ModificationWarning();
  void WarningNoMovesFocusToFileList();
  void PicturesSurviveSaveAndReload();
  void RichNotesSurviveSaveAndReload();
  void PlainNotesSurviveSaveAndReload();
  void ShowFileSavesTheShownBatchFirst();
  void SameFileTwiceChangesNothing();
  void AnotherBatchStartsAtTheTop();
  void DisabledToolButtonsLookDisabled();
  void PictureSizeShowsWhole();
  void SaveAsGivesTheBatchExtension();
  void RefreshRecomputes();
  void PrintImportWaitsForGaugeWork();
  void HandOverToRunningInstance();
  void SettingsWrittenAtExitAndReadAgain();
  void DateText();
  void PasteInTheNotesEditor();
  void EditMenuActsOnTheFocusedEditor();

 private:
  QString Copy(const QString& fixture, const QString& name = {});
  void CreateWindow();

  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TMainScreen> FWindow;
  TCollectingSink FSink;
  QString FSettings;
  int FAsked = 0;
  bool FAnswer = true;
};

QString TMainScreenTest::Copy(const QString& fixture, const QString& name)
{
  const QString target = FDir->filePath(name.isEmpty() ? fixture : name);
  QFile::remove(target);
  if (!QFile::copy(QStringLiteral(KELVO_TEST_DATA "/batch/") + fixture, target))
    qFatal("cannot copy %s", qPrintable(fixture));
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  return target;
}

void TMainScreenTest::CreateWindow()
{
  TMainScreenOptions options;
  options.SettingsPath = FSettings.toStdString();
  options.ProbeTransports = false;
  options.Sink = &FSink;
  FWindow = std::make_unique<TMainScreen>(options);
  FWindow->AskYesNo = [this](QWidget*, const QString&) {
    ++FAsked;
    return FAnswer;
  };
  FWindow->RichNotes()->Confirm = [](QWidget*, const QString&) { return true; };
  FWindow->RichNotes()->Inform = [](QWidget*, const QString&) {};
  FWindow->Pictures()->Warn = [this](QWidget*, const QString& text) { FSink.Messages << text; };
  FWindow->show();
  QApplication::setActiveWindow(FWindow.get());
  QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void TMainScreenTest::init()
{
  FDir = std::make_unique<QTemporaryDir>();
  QVERIFY(FDir->isValid());
  qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
  FSettings = FDir->filePath(QStringLiteral("config/Kelvo 7/Kelvo7.ini"));
  FSink.Messages.clear();
  FAsked = 0;
  FAnswer = true;
  CreateWindow();
  FWindow->ApplySettings(true);
}

void TMainScreenTest::cleanup()
{
  FWindow.reset();
  FDir.reset();
}

void TMainScreenTest::ShowBatchFillsThePages()
{
  FWindow->ShowFile(Copy(QStringLiteral("plain.kv7")));
  QVERIFY(FWindow->Batch());
  QVERIFY(FWindow->BatchPages()->isVisibleTo(FWindow.get()));
  QCOMPARE(FWindow->BatchPages()->currentIndex(), int(TMainScreen::pgOverview));
  TOverviewPage* o = FWindow->Overview();
  QCOMPARE(o->BatchName->text(), QStringLiteral("Plain"));
  QCOMPARE(o->User->text(), QStringLiteral("Inspector"));
  QCOMPARE(o->GaugeType->text(), QStringLiteral("R300"));
  QCOMPARE(o->GaugeSerial->text(), QStringLiteral("30012345"));
  QCOMPARE(o->SensorType->text(), QStringLiteral("F1.5"));
  QCOMPARE(o->SensorSerial->text(), QStringLiteral("S4711"));
  QCOMPARE(o->CalMode->text(), QStringLiteral("STD"));
  QCOMPARE(o->CreationDate->text(), BatchDateTimeText(FWindow->Batch()->CreateDate()));
  QVERIFY(!o->CreationDate->text().isEmpty());
  // Calibration: names, then the set points.
  QCOMPARE(o->CalPoints->toPlainText(), QStringLiteral("fe\n0 um\n100 um\nnfe\n0 um"));

  // Rich notes for "PF": the rich page is shown, the plain one hidden.
  QVERIFY(FWindow->RichNotesVisible());
  QVERIFY(FWindow->BatchPages()->isTabVisible(TMainScreen::pgNotesRich));
  QVERIFY(!FWindow->BatchPages()->isTabVisible(TMainScreen::pgNotesPlain));
  QCOMPARE(FWindow->RichNotes()->Editor()->toPlainText(),
           QStringLiteral("First paragraph with bold text.\nSecond paragraph.\nCafé."));
  QCOMPARE(FWindow->RichNotes()->Editor()->document()->isModified(), false);

  QCOMPARE(FWindow->Pictures()->Entries().size(), std::size_t(1));
  QCOMPARE(FWindow->Pictures()->Entries()[0].Name, QStringLiteral("tiny.bmp"));
  QCOMPARE(FWindow->Pictures()->SelectedIndex(), 0);
  QVERIFY(FWindow->Pictures()->Preview()->HasPicture());

  QVERIFY(FWindow->actSaveAs->isEnabled());
  QVERIFY(!FWindow->Updating());
}

void TMainScreenTest::TakeOverPageEditsCopiesTheFields()
{
  FWindow->ShowFile(Copy(QStringLiteral("plain.kv7")));
  TOverviewPage* o = FWindow->Overview();
  o->BatchName->setText(QStringLiteral("Renamed"));
  o->User->setText(QStringLiteral("Müller"));
  o->GaugeType->setText(QStringLiteral("R30"));
  o->GaugeSerial->setText(QStringLiteral("1"));
  o->SensorType->setText(QStringLiteral("N2"));
  o->SensorSerial->setText(QStringLiteral("2"));
  TBatchObject& record = *FWindow->Batch();
  FWindow->TakeOverPageEdits(record);
  QCOMPARE(QByteArray::fromStdString(record.BatchName()), QByteArray("Renamed"));
  QCOMPARE(QByteArray::fromStdString(record.User()), QByteArray("M\xfcller"));
  QCOMPARE(QByteArray::fromStdString(record.GaugeTyp()), QByteArray("R30"));
  QCOMPARE(QByteArray::fromStdString(record.GaugeSerial()), QByteArray("1"));
  QCOMPARE(QByteArray::fromStdString(record.SensorTyp()), QByteArray("N2"));
  QCOMPARE(QByteArray::fromStdString(record.SensorSerial()), QByteArray("2"));
}

void TMainScreenTest::ModificationWarning()
{
  const QString path = Copy(QStringLiteral("plain.kv7"));
  FWindow->ShowFile(path);
  TOverviewPage* o = FWindow->Overview();

  // The batch name never warns.
  o->BatchName->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  QCOMPARE(FAsked, 0);

  // A serial number holding text warns once per entry.
  o->GaugeSerial->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(FAsked, 1);
  QCoreApplication::processEvents();
  QCOMPARE(FAsked, 1);
  QVERIFY(o->GaugeSerial->hasFocus());  // Yes leaves the user in the field

  // An empty one does not.
  o->SensorSerial->clear();
  o->SensorSerial->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  QCOMPARE(FAsked, 1);

  // Filling the pages raises no warning, even with the focus in a field.
  o->GaugeType->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(FAsked, 2);
  FWindow->ShowBatch(*FWindow->Batch());
  QCoreApplication::processEvents();
  QCOMPARE(FAsked, 2);
}

void TMainScreenTest::WarningNoMovesFocusToFileList()
{
  FWindow->ShowFile(Copy(QStringLiteral("plain.kv7")));
  FAnswer = false;
  FWindow->Overview()->SensorType->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(FAsked, 1);
  QTRY_VERIFY(FWindow->Browser()->FileList()->hasFocus());
  QCOMPARE(QByteArray::fromStdString(FWindow->Batch()->SensorTyp()), QByteArray("F1.5"));
}

void TMainScreenTest::PicturesSurviveSaveAndReload()
{
  const QString batch = Copy(QStringLiteral("plain.kv7"));
  const QString other = Copy(QStringLiteral("legacy_status1.kv7"));
  const QString red = FDir->filePath(QStringLiteral("red.png"));
  const QString blue = FDir->filePath(QStringLiteral("blue.jpg"));
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  QVERIFY(image.save(red));
  image = QImage(40, 10, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QVERIFY(image.save(blue));

  FWindow->ShowFile(batch);
  TPicturesPage* page = FWindow->Pictures();
  QCOMPARE(page->AddFiles({red, blue, FDir->filePath(QStringLiteral("missing.png"))}), 2);
  QCOMPARE(page->Entries().size(), std::size_t(3));

  // Removing the first: the next one takes its place and is previewed.
  page->SelectIndex(0);
  page->RemoveSelected();
  QCOMPARE(page->Entries().size(), std::size_t(2));
  QCOMPARE(page->SelectedIndex(), 0);
  QCOMPARE(page->Entries()[0].Name, QStringLiteral("red.png"));
  QCOMPARE(page->Preview()->PictureSize(), QSize(30, 20));
  // Removing the last: nothing is selected any more.
  page->SelectIndex(1);
  page->RemoveSelected();
  QCOMPARE(page->SelectedIndex(), -1);
  QVERIFY(!page->Preview()->HasPicture());
  page->AddFiles({blue});

  // Export writes the bytes unchanged.
  page->SelectIndex(1);
  const QString exported = FDir->filePath(QStringLiteral("exported.jpg"));
  QVERIFY(page->ExportSelected(exported));
  QFile a(exported), b(blue);
  QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  QCOMPARE(a.readAll(), b.readAll());

  // Another file: the pictures go into the record, which writes its file.
  FWindow->ShowFile(other);
  FWindow->ShowFile(batch);
  QCOMPARE(page->Entries().size(), std::size_t(2));
  QCOMPARE(page->Entries()[0].Name, QStringLiteral("red.png"));
  QCOMPARE(page->Entries()[1].Name, QStringLiteral("blue.jpg"));
  QVERIFY(page->Preview()->HasPicture());
  QCOMPARE(page->Preview()->PictureSize(), QSize(30, 20));
}

void TMainScreenTest::RichNotesSurviveSaveAndReload()
{
  const QString batch = Copy(QStringLiteral("plain.kv7"));
  const QString other = Copy(QStringLiteral("legacy_status1.kv7"));
  FWindow->ShowFile(batch);
  QTextEdit* editor = FWindow->RichNotes()->Editor();
  QTextCursor c(editor->document());
  c.movePosition(QTextCursor::End);
  QTextCharFormat red;
  red.setForeground(QColor(255, 0, 0));
  red.setFontWeight(QFont::Bold);
  c.insertBlock();
  c.insertText(QStringLiteral("Added in red – ok"), red);
  const QString expected = editor->toPlainText();

  FWindow->ShowFile(other);
  FWindow->ShowFile(batch);
  QCOMPARE(editor->toPlainText(), expected);
  QTextCursor found = editor->document()->find(QStringLiteral("Added"));
  QVERIFY(!found.isNull());
  QCOMPARE(found.charFormat().foreground().color(), QColor(255, 0, 0));
  QCOMPARE(found.charFormat().fontWeight(), int(QFont::Bold));
  found = editor->document()->find(QStringLiteral("bold"));
  QCOMPARE(found.charFormat().fontWeight(), int(QFont::Bold));
  QCOMPARE(QByteArray::fromStdString(FWindow->Batch()->SoftwareMode()), QByteArray("PF"));
}

void TMainScreenTest::PlainNotesSurviveSaveAndReload()
{
  const QString batch = Copy(QStringLiteral("legacy_status1.kv7"));
  const QString other = Copy(QStringLiteral("plain.kv7"));
  FWindow->ShowFile(batch);
  QVERIFY(!FWindow->RichNotesVisible());
  QVERIFY(FWindow->BatchPages()->isTabVisible(TMainScreen::pgNotesPlain));
  QVERIFY(!FWindow->BatchPages()->isTabVisible(TMainScreen::pgNotesRich));
  QPlainTextEdit* editor = FWindow->PlainNotes()->Editor();
  QCOMPARE(editor->toPlainText(), QStringLiteral("Line one\nLine two"));
  editor->selectAll();
  editor->insertPlainText(QStringLiteral("Line one\nLine 2 changed\nÄ third"));

  FWindow->ShowFile(other);
  {
    TSilentMessageSink silent;
    TBatchObject record(batch.toStdString(), &silent);
    QCOMPARE(QByteArray::fromStdString(record.Notes), QByteArray("Line one\r\nLine 2 changed\r\n\xc4 third\r\n"));
    QVERIFY(record.SoftwareMode().empty());
  }
  FWindow->ShowFile(batch);
  QCOMPARE(editor->toPlainText(), QStringLiteral("Line one\nLine 2 changed\nÄ third"));
}

void TMainScreenTest::ShowFileSavesTheShownBatchFirst()
{
  const QString batch = Copy(QStringLiteral("plain.kv7"));
  const QString text = FDir->filePath(QStringLiteral("readme.txt"));
  QFile file(text);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("hello\n");
  file.close();

  FWindow->ShowFile(batch);
  FWindow->Overview()->User->setText(QStringLiteral("Somebody else"));
  FWindow->ShowFile(text);
  QVERIFY(!FWindow->Batch());
  QVERIFY(!FWindow->actSaveAs->isEnabled());
  TSilentMessageSink silent;
  TBatchObject record(batch.toStdString(), &silent);
  QCOMPARE(QByteArray::fromStdString(record.User()), QByteArray("Somebody else"));
}

void TMainScreenTest::SameFileTwiceChangesNothing()
{
  const QString batch = Copy(QStringLiteral("plain.kv7"));
  FWindow->ShowFile(batch);
  TBatchObject* record = FWindow->Batch();
  FWindow->Overview()->User->setText(QStringLiteral("typed"));
  const QDateTime written = QFileInfo(batch).lastModified();
  FWindow->ShowFile(batch);
  QCOMPARE(FWindow->Batch(), record);
  QCOMPARE(FWindow->Overview()->User->text(), QStringLiteral("typed"));
  QCOMPARE(QFileInfo(batch).lastModified(), written);
}

void TMainScreenTest::AnotherBatchStartsAtTheTop()
{
  const QString first = Copy(QStringLiteral("plain.kv7"));
  const QString second = Copy(QStringLiteral("plain.kv7"), QStringLiteral("second.kv7"));
  FWindow->resize(FWindow->minimumSize());
  FWindow->ShowFile(first);
  auto* overview = FWindow->Overview()->findChild<QScrollArea*>();
  QVERIFY(overview);
  QTRY_VERIFY(overview->verticalScrollBar()->maximum() > 0);
  overview->verticalScrollBar()->setValue(overview->verticalScrollBar()->maximum());
  TReadingGrid* grid = FWindow->StatPages()->ReadingsPage()->ReadingList();
  grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 4));

  FWindow->ShowFile(second);
  QCOMPARE(FWindow->BatchPages()->currentIndex(), int(TMainScreen::pgOverview));
  QCOMPARE(overview->verticalScrollBar()->value(), 0);
  QVERIFY(!grid->currentIndex().isValid());
  QCOMPARE(grid->verticalScrollBar()->value(), 0);
}

void TMainScreenTest::DisabledToolButtonsLookDisabled()
{
  // Without export and print handlers these stay disabled; their icons must show it.
  for (QAction* action : {FWindow->actPrint, FWindow->actTextExport, FWindow->actExcelExport, FWindow->actPdfExport}) {
    QVERIFY(!action->isEnabled());
    const QImage normal = action->icon().pixmap(QSize(24, 24), QIcon::Normal).toImage();
    const QImage disabled = action->icon().pixmap(QSize(24, 24), QIcon::Disabled).toImage();
    QVERIFY(!normal.isNull() && !disabled.isNull());
    int normalAlpha = 0, disabledAlpha = 0;
    for (int y = 0; y < normal.height(); ++y)
      for (int x = 0; x < normal.width(); ++x) {
        normalAlpha += qAlpha(normal.pixel(x, y));
        disabledAlpha += qAlpha(disabled.pixel(x, y));
      }
    QVERIFY2(disabledAlpha * 2 < normalAlpha, qPrintable(action->text()));
  }
}

void TMainScreenTest::PictureSizeShowsWhole()
{
  FWindow->SetStatusText(1, QStringLiteral("2000x1500"));
  auto* panel = FWindow->findChild<QLabel*>(QStringLiteral("StatusPanel1"));
  QVERIFY(panel);
  QTRY_VERIFY(panel->width() >= panel->fontMetrics().horizontalAdvance(panel->text()));
  QVERIFY(panel->width() >= 50);
}

void TMainScreenTest::SaveAsGivesTheBatchExtension()
{
  const QString batch = Copy(QStringLiteral("plain.kv7"));
  FWindow->ShowFile(batch);
  FWindow->Overview()->BatchName->setText(QStringLiteral("Saved copy"));
  const QString target = FDir->filePath(QStringLiteral("copy.txt"));
  QVERIFY(FWindow->SaveBatchAs(target));
  QVERIFY(!QFileInfo::exists(target));
  const QString written = FDir->filePath(QStringLiteral("copy.kv7"));
  QVERIFY(QFileInfo::exists(written));
  {
    TSilentMessageSink silent;
    TBatchObject record(written.toStdString(), &silent);
    QCOMPARE(QByteArray::fromStdString(record.BatchName()), QByteArray("Saved copy"));
  }
  // Edits after Save as reach the new file when the record is released.
  FWindow->Overview()->User->setText(QStringLiteral("later"));
  FWindow->RichNotes()->Editor()->selectAll();
  FWindow->RichNotes()->Editor()->insertPlainText(QStringLiteral("new notes"));
  FWindow->ReleaseBatch(true);
  TSilentMessageSink silent;
  TBatchObject record(written.toStdString(), &silent);
  QCOMPARE(QByteArray::fromStdString(record.User()), QByteArray("later"));
  QVERIFY(QByteArray::fromStdString(record.Notes).contains("new notes"));
}

void TMainScreenTest::RefreshRecomputes()
{
  FWindow->ShowFile(Copy(QStringLiteral("plain.kv7")));
  FWindow->Overview()->User->setText(QStringLiteral("kept"));
  FWindow->Batch()->Readings[0].Status = kStatusDeleted;
  PostGlobalMsg(FWindow.get(), gmRefreshBatch);
  QTRY_COMPARE(FWindow->Batch()->StatCount, 2);
  QCOMPARE(FWindow->Overview()->User->text(), QStringLiteral("kept"));
  QCOMPARE(QByteArray::fromStdString(FWindow->Batch()->User()), QByteArray("kept"));
}

void TMainScreenTest::PrintImportWaitsForGaugeWork()
{
  const QString batch = Copy(QStringLiteral("plain.kv7"));
  FWindow->ShowFile(batch);
  int imports = 0;
  FWindow->SetPrintImportHandler([&imports] {
    ++imports;
    return QString();
  });
  QVERIFY(FWindow->actPrintImport->isEnabled());
  FWindow->BeginBusy();
  FWindow->actPrintImport->trigger();
  QTest::qWait(700);
  QCOMPARE(imports, 0);
  QVERIFY(FWindow->CancelRequested());
  QVERIFY(FWindow->Batch());
  FWindow->EndBusy();
  QTRY_COMPARE_WITH_TIMEOUT(imports, 1, 2000);
  // The shown batch was released without taking the pages over.
  QVERIFY(!FWindow->Batch());
  // It can be shown again.
  FWindow->ShowFile(batch);
  QVERIFY(FWindow->Batch());
}

void TMainScreenTest::HandOverToRunningInstance()
{
  const QString batch = Copy(QStringLiteral("plain.kv7"), QStringLiteral("handed over.kv7"));
  const QString folder = FDir->filePath(QStringLiteral("run"));
  QVERIFY(QDir().mkpath(folder));
  TSingleInstance first(folder);
  QVERIFY(first.Claim());
  connect(&first, &TSingleInstance::commandLineReceived, FWindow.get(), &TMainScreen::RestartParam);

  // A second start in the same session finds the instance taken.
  TSingleInstance second(folder);
  QVERIFY(!second.Claim());
  const QString text = TSingleInstance::HandOverText({batch});
  QCOMPARE(text, QLatin1Char(' ') + batch);
  bool delivered = false;
  QThread* sender = QThread::create([&] { delivered = second.HandOver(text); });
  sender->start();
  QTRY_VERIFY(sender->isFinished());
  delete sender;
  QVERIFY(delivered);
  QTRY_VERIFY(FWindow->Batch());
  QCOMPARE(QString::fromStdString(FWindow->Batch()->FileName()), batch);

  // Once the first instance ends, the next start is a first start again.
  first.deleteLater();
}

void TMainScreenTest::SettingsWrittenAtExitAndReadAgain()
{
  FWindow->Setup().BaseUnit = 3;
  FWindow->Setup().AutoSearch = true;
  FWindow->Browser()->SetFolder(FDir->path());
  FWindow->close();
  QVERIFY(QFileInfo::exists(FSettings));
  const TAppSettings written = ReadSettings(FSettings.toStdString());
  QCOMPARE(int(written.Setup.BaseUnit), 3);
  QVERIFY(written.Setup.AutoSearch);
  QCOMPARE(QString::fromStdString(written.ShellPath), FDir->path());

  // The next start reads what the last one wrote.
  FWindow.reset();
  CreateWindow();
  QCOMPARE(int(FWindow->Setup().BaseUnit), 3);
  QCOMPARE(FWindow->Settings(), written);
}

void TMainScreenTest::DateText()
{
  QVERIFY(!BatchDateTimeText(45000.0).contains(QLatin1Char(':')));
  QVERIFY(BatchDateTimeText(45000.5).contains(QLatin1Char(':')));
  QCOMPARE(DateTimeOfDays(45000.4375).time(), QTime(10, 30));
  // Below zero the fraction still counts forward from the day's midnight.
  QCOMPARE(DateTimeOfDays(-1.25).date(), QDate(1899, 12, 29));
  QCOMPARE(DateTimeOfDays(-1.25).time(), QTime(6, 0));
}

void TMainScreenTest::PasteInTheNotesEditor()
{
  FWindow->ShowFile(Copy(QStringLiteral("plain.kv7")));
  FWindow->BatchPages()->setCurrentIndex(TMainScreen::pgNotesRich);
  QTextEdit* editor = FWindow->RichNotes()->Editor();
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(QStringLiteral(" pasted"));
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QVERIFY(editor->toPlainText().endsWith(QStringLiteral("Café. pasted")));
  QVERIFY(!QApplication::activeModalWidget());
}

void TMainScreenTest::EditMenuActsOnTheFocusedEditor()
{
  FWindow->ShowFile(Copy(QStringLiteral("plain.kv7")));
  QLineEdit* name = FWindow->Overview()->BatchName;
  name->setFocus();
  QTRY_VERIFY(name->hasFocus());
  FWindow->actSelectAll->trigger();
  QCOMPARE(name->selectedText(), QStringLiteral("Plain"));
  FWindow->actCut->trigger();
  QCOMPARE(name->text(), QString());
  FWindow->actPaste->trigger();
  FWindow->actPaste->trigger();
  QCOMPARE(name->text(), QStringLiteral("PlainPlain"));
  FWindow->actUndo->trigger();
  QCOMPARE(name->text(), QStringLiteral("Plain"));
}

QTEST_MAIN(TMainScreenTest)
#include "main_screen_test.moc"
