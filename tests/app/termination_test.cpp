// Ending on a signal (a session that logs out, a system that shuts down): the
// window closes as if the user closed it, but nothing waits for a person. Errors
// go to standard error; a batch that cannot be written to its own file goes to a
// recovery file, and the next start says where it is.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/main_screen.h"
#include "app/overview_page.h"
#include "app/recovery.h"
#include "app/termination.h"
#include "batch/batch_object.h"
#include "batch/message_sink.h"

namespace {

// Notes every dialog that shows up and cancels it, so that a wrong one cannot hang the test.
class TDialogWatch : public QObject {
 public:
  TDialogWatch()
  {
    connect(&FTimer, &QTimer::timeout, this, [this] {
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
          Seen << QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(": ") + dialog->windowTitle();
          dialog->reject();
        }
    });
    FTimer.start(5);
  }
  QStringList Seen;

 private:
  QTimer FTimer;
};

// Standard error of this process into a file for as long as it lives.
class TStderrCapture {
 public:
  explicit TStderrCapture(const QString& file)
  {
    std::fflush(stderr);
    FSaved = ::dup(2);
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
  }
  ~TStderrCapture()
  {
    std::fflush(stderr);
    ::dup2(FSaved, 2);
    ::close(FSaved);
  }

 private:
  int FSaved = -1;
};

class TCollectingSink : public TMessageSink {
 public:
  void Report(TMessageSeverity, std::string_view text) override
  {
    Messages << QString::fromUtf8(text.data(), qsizetype(text.size()));
  }
  QStringList Messages;
};

QByteArray ReadAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TTerminationTest : public QObject {
  Q_OBJECT

 private slots:
  void SignalNeverWaitsForAPerson_data();
  void SignalNeverWaitsForAPerson();
  void ClosingDuringGaugeWorkAsksFirst_data();
  void ClosingDuringGaugeWorkAsksFirst();
  void DeadlineEndsAProcessHeldByAHungLine();
};

void TTerminationTest::SignalNeverWaitsForAPerson_data()
{
  QTest::addColumn<QString>("broken");  // "settings" or "batch"
  QTest::addColumn<bool>("readOnly");   // read-only folder, else its place taken by something else
  QTest::newRow("settings folder read-only") << "settings" << true;
  QTest::newRow("settings folder gone, a file in its place") << "settings" << false;
  QTest::newRow("batch folder read-only, edit pending") << "batch" << true;
  QTest::newRow("batch file gone, a folder in its place, edit pending") << "batch" << false;
}

void TTerminationTest::SignalNeverWaitsForAPerson()
{
  QFETCH(QString, broken);
  QFETCH(bool, readOnly);
  // Permissions do not stop the super-user; the other rows break the folders for everyone.
  if (readOnly && ::geteuid() == 0)
    QSKIP("read-only folders do not stop the super-user");

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
  const QString settingsFolder = dir.filePath(QStringLiteral("config/Kelvo 7"));
  QVERIFY(QDir().mkpath(settingsFolder));
  const QString work = dir.filePath(QStringLiteral("work"));
  QVERIFY(QDir().mkpath(work));
  const QString batch = QDir(work).filePath(QStringLiteral("plain.kv7"));
  QVERIFY(QFile::copy(QStringLiteral(KELVO_TEST_DATA "/batch/plain.kv7"), batch));
  QFile::setPermissions(batch, QFile::ReadOwner | QFile::WriteOwner);

  TDialogWatch dialogs;
  {
    // The window's own sink: message boxes, as in the program.
    TMainScreenOptions options;
    options.SettingsPath = QDir(settingsFolder).filePath(QStringLiteral("Kelvo7.ini")).toStdString();
    options.ProbeTransports = false;
    TMainScreen window(options);
    TTerminationWatcher termination;
    connect(&termination, &TTerminationWatcher::terminationRequested, &window, &TMainScreen::EndOnSignal);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.ApplySettings(true);
    window.ShowFile(batch);
    QVERIFY(window.Batch());
    window.Overview()->User->setText(QStringLiteral("Edited before the end"));

    const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString folder = broken == QLatin1String("settings") ? settingsFolder : work;
    if (readOnly) {
      QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else if (broken == QLatin1String("settings")) {
      QVERIFY(QDir(settingsFolder).removeRecursively());
      QFile blocker(settingsFolder);
      QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
      QVERIFY(QFile::remove(batch));
      QVERIFY(QDir().mkpath(QDir(batch).filePath(QStringLiteral("inside"))));
    }

    const QString errors = dir.filePath(QStringLiteral("stderr.txt"));
    {
      TStderrCapture capture(errors);
      QVERIFY(::raise(SIGTERM) == 0);
      QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible() && !window.Batch(), 10000);
    }
    if (readOnly)
      QFile::setPermissions(folder, writable);
    QVERIFY2(dialogs.Seen.isEmpty(), qPrintable(dialogs.Seen.join(u'\n')));
    const QByteArray text = ReadAll(errors);
    QVERIFY2(text.contains("Error") || text.contains("error"), text.constData());
    QVERIFY(window.Unattended());
  }

  const QDir recovery(RecoveryFolder());
  const QStringList copies = recovery.entryList({QStringLiteral("*.kv7")}, QDir::Files);
  if (broken == QLatin1String("settings")) {
    // The batch was written where it belongs.
    QVERIFY(copies.isEmpty());
    TBatchObject saved(QFile::encodeName(batch).toStdString());
    QCOMPARE(QByteArray::fromStdString(saved.User()), QByteArray("Edited before the end"));
    return;
  }
  QCOMPARE(copies.size(), 1);
  QVERIFY(copies[0].startsWith(QStringLiteral("plain ")));
  const QString copy = recovery.filePath(copies[0]);
  {
    TBatchObject saved(QFile::encodeName(copy).toStdString());
    QCOMPARE(saved.LoadState(), TBatchLoadState::Loaded);
    QCOMPARE(QByteArray::fromStdString(saved.User()), QByteArray("Edited before the end"));
    QCOMPARE(QByteArray::fromStdString(saved.BatchName()), QByteArray("Plain"));
  }

  // The next start says where it is, once.
  TCollectingSink sink;
  for (int start = 0; start < 2; ++start) {
    TMainScreenOptions options;
    options.SettingsPath = dir.filePath(QStringLiteral("other/Kelvo7.ini")).toStdString();
    options.ProbeTransports = false;
    options.Sink = &sink;
    TMainScreen window(options);
    window.ApplySettings(true);
  }
  QCOMPARE(sink.Messages.size(), 1);
  QVERIFY2(sink.Messages[0].contains(batch) && sink.Messages[0].contains(copy), qPrintable(sink.Messages[0]));
  QVERIFY(dialogs.Seen.isEmpty());
}

void TTerminationTest::ClosingDuringGaugeWorkAsksFirst_data()
{
  QTest::addColumn<bool>("stop");
  QTest::newRow("stop the gauge work") << true;
  QTest::newRow("go on") << false;
}

// Closed while a download runs (the close comes from inside its waits): the window asks; stopping
// cancels the work, which ends by itself, and the window goes only then.
void TTerminationTest::ClosingDuringGaugeWorkAsksFirst()
{
  QFETCH(bool, stop);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  TMainScreenOptions options;
  options.SettingsPath = dir.filePath(QStringLiteral("Kelvo7.ini")).toStdString();
  options.ProbeTransports = false;
  TMainScreen window(options);
  int asked = 0, ending = 0;
  window.AskYesNo = [&](QWidget*, const QString&) {
    ++asked;
    return stop;
  };
  window.EndingStarted = [&] { ++ending; };
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.BeginBusy();
  window.ProgressBar()->show();
  QVERIFY(!window.close());
  QVERIFY(window.isVisible());
  QCOMPARE(asked, 1);
  QCOMPARE(window.CancelRequested(), stop);
  QCOMPARE(ending, stop ? 1 : 0);
  // A second close while the work is being stopped asks nothing more.
  QVERIFY(!window.close());
  QCOMPARE(asked, stop ? 1 : 2);
  window.ProgressBar()->hide();
  window.EndBusy();
  QCoreApplication::sendPostedEvents();
  QCOMPARE(window.isVisible(), !stop);
  QCOMPARE(ending, stop ? 1 : 0);
}

// However the link hangs, the program ends once its deadline has passed.
void TTerminationTest::DeadlineEndsAProcessHeldByAHungLine()
{
  int line[2];
  QVERIFY(::pipe(line) == 0);
  const pid_t child = ::fork();
  QVERIFY(child >= 0);
  if (child == 0) {
    TExitDeadline deadline;
    deadline.Arm(50);
    char byte;
    // Nobody ever writes: a read that never returns, as on a hung line.
    [[maybe_unused]] const auto got = ::read(line[0], &byte, 1);
    ::_exit(3);
  }
  int status = 0;
  QCOMPARE(::waitpid(child, &status, 0), child);
  ::close(line[0]);
  ::close(line[1]);
  QVERIFY(WIFEXITED(status));
  QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_MAIN(TTerminationTest)
#include "termination_test.moc"
