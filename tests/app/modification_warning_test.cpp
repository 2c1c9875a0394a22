// The modification warning as a person meets it: the real message box (answered
// by a timer, as a person would click it) and the focus events a desktop sends
// (mouse entry, window activation, the message box closing, a page change).
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "app/browser/file_browser.h"
#include "app/main_screen.h"
#include "app/notes_pages.h"
#include "app/overview_page.h"
#include "app/pictures_page.h"
#include "batch/batch_object.h"
#include "batch/message_sink.h"
#include "batch/ui/batch_stat_pages.h"
#include "batch/ui/limit_edit.h"
#include "batch/ui/readings_page.h"
#include "batch/ui/statistics_page.h"

namespace {

// Clicks a button of every modal message box that appears, as a person would.
// The main window then gets the activation back, as a window manager gives it.
// After `limit` questions it answers No, so that a question that keeps coming
// back ends the test instead of hanging it.
class TDialogAnswerer : public QObject {
 public:
  explicit TDialogAnswerer(QMessageBox::StandardButton answer, int limit = 5) : FAnswer(answer), FLimit(limit)
  {
    connect(&FTimer, &QTimer::timeout, this, &TDialogAnswerer::Poll);
    FTimer.start(10);
  }
  void SetAnswer(QMessageBox::StandardButton answer) { FAnswer = answer; }
  QStringList Texts;

 private:
  void Poll()
  {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      // A window manager gives the activation back to the window the box belonged
      // to; the offscreen platform has none, so do what it would do.
      if (!box && FOwner && !QApplication::activeWindow())
        FOwner->activateWindow();
      return;
    }
    Texts << box->text();
    QAbstractButton* button = box->button(Texts.size() > FLimit ? QMessageBox::No : FAnswer);
    if (!button)
      button = box->buttons().value(0);
    FOwner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    button->click();
  }

  QTimer FTimer;
  QPointer<QWidget> FOwner;
  QMessageBox::StandardButton FAnswer;
  int FLimit;
};

class TCollectingSink : public TMessageSink {
 public:
  void Report(TMessageSeverity, std::string_view text) override
  {
    Messages << QString::fromUtf8(text.data(), qsizetype(text.size()));
  }
  QStringList Messages;
};

// Lets everything that is already queued run, including what it queues in turn.
void Settle()
{
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

}  // namespace

class TModificationWarningTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void YesAsksOnceAndStaysInTheField_data();
  void YesAsksOnceAndStaysInTheField();
  void NoMovesToTheFileListAndAsksNoMore_data();
  void NoMovesToTheFileListAndAsksNoMore();
  void PageChangeAsksNothing_data();
  void PageChangeAsksNothing();
  void EnteringAnEmptyOrNameFieldAsksNothing();

 private:
  QLineEdit* Field(const QString& name) const;
  int PageOf(const QString& name) const;
  void ShowPage(int page);
  void ClickInto(QWidget* widget);

  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TMainScreen> FWindow;
  TCollectingSink FSink;
};

void TModificationWarningTest::init()
{
  FDir = std::make_unique<QTemporaryDir>();
  QVERIFY(FDir->isValid());
  qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_STATE_HOME", FDir->filePath(QStringLiteral("state")).toLocal8Bit());
  TMainScreenOptions options;
  options.SettingsPath = FDir->filePath(QStringLiteral("config/Kelvo 7/Kelvo7.ini")).toStdString();
  options.ProbeTransports = false;
  options.Sink = &FSink;
  FWindow = std::make_unique<TMainScreen>(options);
  FWindow->show();
  FWindow->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
  FWindow->ApplySettings(true);

  const QString batch = FDir->filePath(QStringLiteral("plain.kv7"));
  QVERIFY(QFile::copy(QStringLiteral(KELVO_TEST_DATA "/batch/plain.kv7"), batch));
  QFile::setPermissions(batch, QFile::ReadOwner | QFile::WriteOwner);
  FWindow->ShowFile(batch);
  QVERIFY(FWindow->Batch());
  Settle();
}

void TModificationWarningTest::cleanup()
{
  FWindow.reset();
  FDir.reset();
}

QLineEdit* TModificationWarningTest::Field(const QString& name) const
{
  TStatisticsPage* stats = FWindow->StatPages()->StatisticsPage();
  if (name == QLatin1String("StatUpperLimit"))
    return stats->StatUpperLimit;
  if (name == QLatin1String("StatLowerLimit"))
    return stats->StatLowerLimit;
  if (name == QLatin1String("StatBlockSize"))
    return stats->StatBlockSize;
  return FWindow->Overview()->findChild<QLineEdit*>(name);
}

int TModificationWarningTest::PageOf(const QString& name) const
{
  return name.startsWith(QLatin1String("Stat")) ? TMainScreen::pgStatistics : TMainScreen::pgOverview;
}

void TModificationWarningTest::ShowPage(int page)
{
  QTabBar* bar = FWindow->BatchPages()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  QTRY_COMPARE(FWindow->BatchPages()->currentIndex(), page);
  Settle();
}

void TModificationWarningTest::ClickInto(QWidget* widget)
{
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
}

void TModificationWarningTest::YesAsksOnceAndStaysInTheField_data()
{
  QTest::addColumn<QString>("field");
  for (const char* name :
       {"GaugeType", "GaugeSerial", "SensorType", "SensorSerial", "StatUpperLimit", "StatLowerLimit", "StatBlockSize"})
    QTest::newRow(name) << QString::fromLatin1(name);
}

void TModificationWarningTest::YesAsksOnceAndStaysInTheField()
{
  QFETCH(QString, field);
  QLineEdit* edit = Field(field);
  QVERIFY(edit);
  QVERIFY(!edit->text().trimmed().isEmpty());
  ShowPage(PageOf(field));
  FWindow->Browser()->FileList()->setFocus(Qt::MouseFocusReason);
  Settle();

  TDialogAnswerer answerer(QMessageBox::Yes);
  ClickInto(edit);
  QTRY_COMPARE(answerer.Texts.size(), 1);
  QVERIFY(answerer.Texts[0].startsWith(QStringLiteral("Are you sure you want to modify this batch information ?")));
  // The box has closed and the window has its focus back: the user is in the field,
  // and the focus coming back is no new entry.
  QTRY_VERIFY(!QApplication::activeModalWidget() && FWindow->isActiveWindow() && edit->hasFocus());
  Settle();
  QCOMPARE(answerer.Texts.size(), 1);
  QVERIFY(edit->hasFocus());

  // The user can type a value.
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("7"));
  QCOMPARE(edit->text(), QStringLiteral("7"));

  // Another window takes the activation and gives it back: still the same entry.
  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  QTRY_VERIFY(other.isActiveWindow());
  FWindow->activateWindow();
  QTRY_VERIFY(FWindow->isActiveWindow() && edit->hasFocus());
  Settle();
  QCOMPARE(answerer.Texts.size(), 1);

  // Leaving the field and entering it again is a new entry: one more question.
  ClickInto(FWindow->Browser()->FileList());
  QTRY_VERIFY(!edit->hasFocus());
  Settle();
  ClickInto(edit);
  QTRY_COMPARE(answerer.Texts.size(), 2);
  QTRY_VERIFY(!QApplication::activeModalWidget() && edit->hasFocus());
  Settle();
  QCOMPARE(answerer.Texts.size(), 2);
}

void TModificationWarningTest::NoMovesToTheFileListAndAsksNoMore_data()
{
  YesAsksOnceAndStaysInTheField_data();
}

void TModificationWarningTest::NoMovesToTheFileListAndAsksNoMore()
{
  QFETCH(QString, field);
  QLineEdit* edit = Field(field);
  ShowPage(PageOf(field));
  const QString before = edit->text();
  TDialogAnswerer answerer(QMessageBox::No);
  ClickInto(edit);
  QTRY_COMPARE(answerer.Texts.size(), 1);
  QTRY_VERIFY(!QApplication::activeModalWidget() && FWindow->Browser()->FileList()->hasFocus());
  Settle();
  QCOMPARE(answerer.Texts.size(), 1);
  QCOMPARE(edit->text(), before);
}

void TModificationWarningTest::PageChangeAsksNothing_data()
{
  QTest::addColumn<int>("fromPage");
  QTest::addColumn<int>("toPage");
  QTest::newRow("reading list to Statistics") << int(TMainScreen::pgReadings) << int(TMainScreen::pgStatistics);
  QTest::newRow("notes to Statistics") << int(TMainScreen::pgNotesRich) << int(TMainScreen::pgStatistics);
  QTest::newRow("picture list to Statistics") << int(TMainScreen::pgPictures) << int(TMainScreen::pgStatistics);
  QTest::newRow("reading list to Overview") << int(TMainScreen::pgReadings) << int(TMainScreen::pgOverview);
  QTest::newRow("notes to Overview") << int(TMainScreen::pgNotesRich) << int(TMainScreen::pgOverview);
}

void TModificationWarningTest::PageChangeAsksNothing()
{
  QFETCH(int, fromPage);
  QFETCH(int, toPage);
  TDialogAnswerer answerer(QMessageBox::Yes);
  // A field of the page was entered before (answered Yes), so the page remembers it as
  // the widget to give the focus to when it is shown again.
  ShowPage(toPage);
  ClickInto(
      Field(toPage == TMainScreen::pgStatistics ? QStringLiteral("StatUpperLimit") : QStringLiteral("GaugeSerial")));
  QTRY_COMPARE(answerer.Texts.size(), 1);
  QTRY_VERIFY(!QApplication::activeModalWidget());
  Settle();

  ShowPage(fromPage);
  QWidget* target = nullptr;
  switch (fromPage) {
    case TMainScreen::pgReadings:
      target = FWindow->StatPages()->ReadingsPage()->ReadingList()->viewport();
      break;
    case TMainScreen::pgPictures:
      target = FWindow->Pictures()->PictureList()->viewport();
      break;
    default:
      target = FWindow->RichNotes()->Editor()->viewport();
      break;
  }
  ClickInto(target);
  QTRY_VERIFY(target->hasFocus() || target->parentWidget()->hasFocus());
  Settle();
  QCOMPARE(answerer.Texts.size(), 1);

  ShowPage(toPage);
  Settle();
  QCOMPARE(answerer.Texts.size(), 1);
}

void TModificationWarningTest::EnteringAnEmptyOrNameFieldAsksNothing()
{
  TDialogAnswerer answerer(QMessageBox::Yes);
  ShowPage(TMainScreen::pgOverview);
  ClickInto(FWindow->Overview()->BatchName);
  QTRY_VERIFY(FWindow->Overview()->BatchName->hasFocus());
  ClickInto(FWindow->Overview()->User);
  QTRY_VERIFY(FWindow->Overview()->User->hasFocus());
  FWindow->Overview()->SensorSerial->clear();
  ClickInto(FWindow->Overview()->SensorSerial);
  QTRY_VERIFY(FWindow->Overview()->SensorSerial->hasFocus());
  Settle();
  QCOMPARE(answerer.Texts.size(), 0);
}

QTEST_MAIN(TModificationWarningTest)
#include "modification_warning_test.moc"
