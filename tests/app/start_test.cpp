// Start-up pieces: the command line, the demo folder, the desktop files, and
// the program itself started twice in one session.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "app/demo.h"
#include "app/demo_gauge.h"
#include "app/desktop_integration.h"
#include "app/setup/data_dir.h"
#include "app/single_instance.h"
#include "app/start_up.h"

// Each XYZ_data slot supplies rows that QFETCH and QTEST read in the slot of the same name without
// the suffix; the remaining slots check one start-up piece each, the last by running the real
// program twice.
class TStartTest : public QObject {
  Q_OBJECT

 private slots:
  void ParseOptions_data();
  void ParseOptions();
  void HandOverText();
  void StaleLockIsTakenOver_data();
  void StaleLockIsTakenOver();
  void DemoFolderKeepsTheUsersEdits();
  void DataFoundFromTheProgramsFolder_data();
  void DataFoundFromTheProgramsFolder();
  void DesktopFiles();
  void InstallDesktopIntegration();
  void DefaultApplication();
  void SecondStartHandsOverAndEnds();
};

// Each row lists the arguments after the program name and the fields the parser should fill;
// "error" is only whether any error text is expected, not its wording.
void TStartTest::ParseOptions_data()
{
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QStringList>("parameters");
  QTest::addColumn<bool>("demo");
  QTest::addColumn<bool>("install");
  QTest::addColumn<QString>("screenshot");
  QTest::addColumn<bool>("error");
  QTest::newRow("nothing") << QStringList{} << QStringList{} << false << false << QString() << false;
  QTest::newRow("file") << QStringList{"a.kv7"} << QStringList{"a.kv7"} << false << false << QString() << false;
  QTest::newRow("demo") << QStringList{"--demo"} << QStringList{} << true << false << QString() << false;
  QTest::newRow("install") << QStringList{"--install-desktop"} << QStringList{} << false << true << QString() << false;
  QTest::newRow("screenshot") << QStringList{"--screenshot", "s.png", "b.kv7"} << QStringList{"b.kv7"} << false << false
                              << QString("s.png") << false;
  // "--" ends option parsing, so an argument after it that begins with dashes is kept as a file
  // parameter instead of being rejected as an unknown option.
  QTest::newRow("dash file") << QStringList{"--", "--odd.kv7"} << QStringList{"--odd.kv7"} << false << false
                             << QString() << false;
  QTest::newRow("unknown") << QStringList{"--frobnicate"} << QStringList{} << false << false << QString() << true;
  // "--screenshot" as the last argument has no value after it, so the parser must report an error
  // instead of reading past the end.
  QTest::newRow("missing value") << QStringList{"--screenshot"} << QStringList{} << false << false << QString() << true;
}

void TStartTest::ParseOptions()
{
  QFETCH(QStringList, arguments);
  // The parser takes the whole list with the program name first, as QCoreApplication::arguments()
  // gives it, so the rows only list what follows the name.
  arguments.prepend(QStringLiteral("kelvo7"));
  const TStartOptions options = ParseStartOptions(arguments);
  QTEST(options.Parameters, "parameters");
  QTEST(options.Demo, "demo");
  QTEST(options.InstallDesktop, "install");
  QTEST(options.Screenshot, "screenshot");
  QTEST(!options.Error.isEmpty(), "error");
}

void TStartTest::HandOverText()
{
  // An empty list gives an empty string; otherwise each parameter is preceded by one space and not
  // quoted, so {"x", "y"} gives " x y" and a path with a space is passed on unchanged.
  QCOMPARE(TSingleInstance::HandOverText({}), QString());
  QCOMPARE(TSingleInstance::HandOverText({"/a b/c.kv7"}), QStringLiteral(" /a b/c.kv7"));
  QCOMPARE(TSingleInstance::HandOverText({"x", "y"}), QStringLiteral(" x y"));
}

// Each row is the content of a lock file left behind, and every one of them must be taken as stale
// and replaced by a new claim.
void TStartTest::StaleLockIsTakenOver_data()
{
  const QByteArray host = QSysInfo::machineHostName().toUtf8();
  const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
  const QByteArray app = QCoreApplication::applicationName().toUtf8();
  QTest::addColumn<QByteArray>("lockText");
  // The row relies on pid 999999 naming no running process on the test machine.
  QTest::newRow("process gone") << QByteArray("999999\nkelvo7\n" + host + "\n");
  // An empty lock is what a file cut off before its contents were written looks like.
  QTest::newRow("cut short by the crash") << QByteArray();
  QTest::newRow("garbage") << QByteArray("\x01\x02 not a lock");
  // After a crash and a restart the old number can belong to a live process, even to this one.
  QTest::newRow("number given to this process") << QByteArray(self + "\n" + app + "\n" + host + "\n");
}

// The probe instance is only used for the lock and server paths of the folder; both are filled
// with leftovers before a second instance on the same folder tries to claim.
void TStartTest::StaleLockIsTakenOver()
{
  QFETCH(QByteArray, lockText);
  QTemporaryDir dir;
  TSingleInstance probe(dir.path());
  QFile lock(probe.LockPath());
  QVERIFY(lock.open(QIODevice::WriteOnly));
  lock.write(lockText);
  lock.close();
  // A plain empty file takes the server name's path, as a socket file left by a crashed process
  // would, so Claim must cope with that path being taken.
  QFile socket(probe.ServerName());
  QVERIFY(socket.open(QIODevice::WriteOnly));
  socket.close();
  // A fresh instance must take over in spite of both leftovers, and Claimed must agree with what
  // Claim returned.
  TSingleInstance instance(dir.path());
  QVERIFY(instance.Claim());
  QVERIFY(instance.Claimed());
}

// "samples" holds the shipped set and "home" the user's copy; PrepareDemoFolder is run twice to
// show that the second run only restores missing files.
void TStartTest::DemoFolderKeepsTheUsersEdits()
{
  QTemporaryDir samples, home;
  for (const char* name : {"One.kv7", "Two.kv7"}) {
    QFile f(samples.filePath(QLatin1String(name)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("shipped ") + name);
  }
  // The target has parent folders that do not exist yet and a space in its name, so the call has
  // to create the whole path.
  const QString target = home.filePath(QStringLiteral("Docs/Kelvo 7 Samples"));
  QStringList files = PrepareDemoFolder(samples.path(), target);
  QCOMPARE(files.size(), 2);
  QFile edited(target + QStringLiteral("/One.kv7"));
  QVERIFY(edited.open(QIODevice::WriteOnly));
  edited.write("edited by the user");
  edited.close();
  // Between the two runs one file is edited and the other deleted, so the second run can be
  // checked both for keeping the edit and for restoring the deleted file.
  QFile::remove(target + QStringLiteral("/Two.kv7"));

  // Still two files: One.kv7 keeps the user's text, and Two.kv7 is copied again with its shipped
  // content.
  files = PrepareDemoFolder(samples.path(), target);
  QCOMPARE(files.size(), 2);
  QVERIFY(edited.open(QIODevice::ReadOnly));
  QCOMPARE(edited.readAll(), QByteArray("edited by the user"));
  QFile two(target + QStringLiteral("/Two.kv7"));
  QVERIFY(two.open(QIODevice::ReadOnly));
  QCOMPARE(two.readAll(), QByteArray("shipped Two.kv7"));

  QString error;
  // An empty source folder gives an empty list and fills the optional error text.
  QVERIFY(PrepareDemoFolder(QString(), target, &error).isEmpty());
  QVERIFY(!error.isEmpty());
  // The shipped samples are found from the build tree, and only from where a program lies.
  QVERIFY(QFileInfo::exists(SamplesFolder(QCoreApplication::applicationDirPath()) + QStringLiteral("/Sample.kv7")));
  // A program folder that does not exist gives an empty string.
  QVERIFY(SamplesFolder(QStringLiteral("/nonexistent")).isEmpty());
}

// Each row builds a small file tree under a scratch folder and names the folder a program would
// run from; the four lookups must then find the expected paths in that tree.
void TStartTest::DataFoundFromTheProgramsFolder_data()
{
  QTest::addColumn<QStringList>("files");    // made in a scratch folder; "*" marks a program
  QTest::addColumn<QString>("programDir");
  QTest::addColumn<QString>("dataDir");      // expected; empty: none
  QTest::addColumn<QString>("simulator");    // expected; empty: none
  // Installed layout: the simulator in usr/bin, and samples and fixtures under usr/share/kelvo7
  // next to it.
  const QStringList installed = {"usr/bin/kelvo7-gauge-sim*", "usr/share/kelvo7/samples/Sample.kv7",
                                 "usr/share/kelvo7/fixtures/r300-plant.json"};
  // In the build-tree layout, CMakeCache.txt marks the top of the tree, the simulator lies under
  // sim and the data under share/kelvo7.
  const QStringList buildTree = {"b/CMakeCache.txt", "b/sim/kelvo7-gauge-sim*", "b/share/kelvo7/samples/Sample.kv7",
                                 "b/share/kelvo7/fixtures/r300-plant.json"};
  QTest::newRow("installed") << installed << "usr/bin" << "usr/share/kelvo7" << "usr/bin/kelvo7-gauge-sim";
  QTest::newRow("build tree, program's folder") << buildTree << "b/app" << "b/share/kelvo7" << "b/sim/kelvo7-gauge-sim";
  // Here the program folder lies two levels below the build root, so the search must climb past
  // more than one parent folder.
  QTest::newRow("build tree, deeper folder") << buildTree << "b/tests/app" << "b/share/kelvo7" << "b/sim/kelvo7-gauge-sim";
  QStringList unpacked = buildTree;
  for (const QString& f : installed)
    unpacked << QStringLiteral("b/pkg/") + f;
  // An installed layout nested under b/pkg inside a build tree: the nearer, installed data must
  // win over the data of the build tree around it.
  QTest::newRow("unpacked in a build tree: its own data first")
      << unpacked << "b/pkg/usr/bin" << "b/pkg/usr/share/kelvo7" << "b/pkg/usr/bin/kelvo7-gauge-sim";
  // Samples exist under opt/kelvo7, but neither layout matches, so every lookup must come back
  // empty.
  QTest::newRow("neither") << QStringList{"opt/bin/kelvo7", "opt/kelvo7/samples/Sample.kv7"} << "opt/bin" << ""
                           << "";
}

void TStartTest::DataFoundFromTheProgramsFolder()
{
  QFETCH(QStringList, files);
  QFETCH(QString, programDir);
  QFETCH(QString, dataDir);
  QFETCH(QString, simulator);
  QTemporaryDir scratch;
  // Expected paths are built from the canonical scratch path, so they still compare equal to
  // canonical results when the temporary folder is reached through a symbolic link.
  const QDir root(QFileInfo(scratch.path()).canonicalFilePath());
  for (QString f : files) {
    // A trailing "*" marks a file to be made executable and is chopped before use:
    // "usr/bin/kelvo7-gauge-sim*" becomes "usr/bin/kelvo7-gauge-sim".
    const bool program = f.endsWith(QLatin1Char('*'));
    f.chop(program ? 1 : 0);
    // The relative parent folder is made first so that opening the file can create it; contents do
    // not matter, only that the file exists and whether it is executable.
    QVERIFY(root.mkpath(QFileInfo(f).path()));
    QFile file(root.filePath(f));
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (program)
      file.setPermissions(file.permissions() | QFile::ExeOwner);
  }
  // A program folder may hold no files, as b/app does, so it is created separately.
  QVERIFY(root.mkpath(programDir));
  const QString dir = root.filePath(programDir);
  // An empty expected value stays empty; anything else becomes an absolute path under the root.
  const auto expected = [&root](const QString& relative) { return relative.isEmpty() ? QString() : root.filePath(relative); };
  QCOMPARE(DataDir(dir), expected(dataDir));
  QCOMPARE(TDemoGauge::FindProgram(dir), expected(simulator));
  // Samples and fixture are expected inside the found data folder, so when no data folder is
  // expected they must be empty too.
  QCOMPARE(SamplesFolder(dir), dataDir.isEmpty() ? QString() : expected(dataDir + QStringLiteral("/samples")));
  QCOMPARE(TDemoGauge::FindFixture(dir),
           dataDir.isEmpty() ? QString() : expected(dataDir + QStringLiteral("/fixtures/r300-plant.json")));
}

void TStartTest::DesktopFiles()
{
  const QString entry = DesktopEntryText(QStringLiteral("/opt/kelvo 7/kelvo7"));
  QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]")));
  // A program path with a space is quoted in Exec, while a path without one stays unquoted; %f
  // passes a single file.
  QVERIFY(entry.contains(QStringLiteral("\nExec=\"/opt/kelvo 7/kelvo7\" %f\n")));
  QVERIFY(entry.contains(QStringLiteral("\nMimeType=application/x-kelvo7-batch;\n")));
  QVERIFY(DesktopEntryText(QStringLiteral("/usr/bin/kelvo7")).contains(QStringLiteral("\nExec=/usr/bin/kelvo7 %f\n")));

  // Only the last mime-type and glob start elements seen are kept, so the checks below fit a
  // package that describes one type.
  QXmlStreamReader xml(MimePackageText());
  QString type, glob;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement())
      continue;
    if (xml.name() == QLatin1String("mime-type"))
      type = xml.attributes().value(QLatin1String("type")).toString();
    else if (xml.name() == QLatin1String("glob"))
      glob = xml.attributes().value(QLatin1String("pattern")).toString();
  }
  // A read error also makes atEnd true and ends the loop, so a malformed package is caught here
  // and not inside the loop.
  QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  QCOMPARE(type, QStringLiteral("application/x-kelvo7-batch"));
  QCOMPARE(glob, QStringLiteral("*.kv7"));
  QVERIFY(ProgramIconSvg().contains("<svg"));
}

void TStartTest::InstallDesktopIntegration()
{
  QTemporaryDir data;
  // The leading :: calls the free function instead of this test slot of the same name; each of the
  // three files must then exist under the temporary data folder.
  const TDesktopInstallResult result =
      ::InstallDesktopIntegration(QStringLiteral("/usr/bin/kelvo7"), data.path(), false);
  QVERIFY2(result.Ok, qPrintable(result.Messages.join('\n')));
  for (const char* file :
       {"/applications/kelvo7.desktop", "/mime/packages/kelvo7.xml", "/icons/hicolor/scalable/apps/kelvo7.svg"})
    QVERIFY2(QFileInfo::exists(data.path() + QLatin1String(file)), file);
}

// One mimeapps.list goes through three cases: the file is missing, it holds other entries, and it
// already holds a default for the type.
void TStartTest::DefaultApplication()
{
  QTemporaryDir dir;
  const QString list = dir.filePath(QStringLiteral("mimeapps.list"));
  TDesktopInstallResult result;
  // No file: the section is created.
  QVERIFY(SetDefaultApplication(list, result));
  QFile file(list);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("[Default Applications]\napplication/x-kelvo7-batch=kelvo7.desktop;\n"));
  file.close();

  // Other sections and defaults stay; the entry goes under the existing header.
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[Added Associations]\ntext/plain=gedit.desktop;\n[Default Applications]\ntext/html=firefox.desktop\n");
  file.close();
  // The entry is put straight after the existing [Default Applications] header, ahead of
  // text/html, and the [Added Associations] section is left as it was.
  QVERIFY(SetDefaultApplication(list, result));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("[Added Associations]\ntext/plain=gedit.desktop;\n[Default Applications]\n"
                                      "application/x-kelvo7-batch=kelvo7.desktop;\ntext/html=firefox.desktop\n"));
  file.close();

  // A default the user chose is kept.
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[Default Applications]\napplication/x-kelvo7-batch=other.desktop;\n");
  file.close();
  // The call succeeds even though nothing changes, and other.desktop stays the default.
  QVERIFY(SetDefaultApplication(list, result));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("[Default Applications]\napplication/x-kelvo7-batch=other.desktop;\n"));
}

// The first start waits for its server socket; a second start given a batch must hand it over and
// exit with code 0 while the first keeps running.
void TStartTest::SecondStartHandsOverAndEnds()
{
  QTemporaryDir home;
  const QString run = home.filePath(QStringLiteral("run"));
  QVERIFY(QDir().mkpath(run));
  // The runtime folder is made private to its owner, as XDG_RUNTIME_DIR is expected to be.
  QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the program run with no display; HOME and the XDG folders keep its
  // settings and socket inside the temporary folder.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);

  const QString batch = home.filePath(QStringLiteral("batch.kv7"));
  QVERIFY(QFile::copy(QStringLiteral(KELVO_TEST_DATA "/batch/plain.kv7"), batch));
  QFile::setPermissions(batch, QFile::ReadOwner | QFile::WriteOwner);
  QFile old(batch);
  QVERIFY(old.open(QIODevice::ReadWrite));
  // The batch's modification time is set a day back, so any later write by the first instance
  // shows as a newer time.
  const QDateTime past = QDateTime::currentDateTime().addDays(-1);
  QVERIFY(old.setFileTime(past, QFileDevice::FileModificationTime));
  old.close();

  QProcess first;
  first.setProcessEnvironment(env);
  first.setProcessChannelMode(QProcess::ForwardedChannels);
  first.start(QStringLiteral(KELVO_PROGRAM), {});
  QVERIFY(first.waitForStarted());
  const QString socket = run + QStringLiteral("/NVK_Kelvo7_QX2009");
  // The socket file appearing in the runtime folder is the sign that the first instance accepts
  // hand-overs; up to 20 seconds are allowed.
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);

  QProcess second;
  second.setProcessEnvironment(env);
  second.start(QStringLiteral(KELVO_PROGRAM), {batch});
  QVERIFY(second.waitForFinished(20000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QCOMPARE(first.state(), QProcess::Running);

  // The second start ends only after the running instance has answered, and the running
  // instance answers and opens the batch in one step of its event loop; the terminate request
  // reaches it through that loop, so it is handled only once the batch is shown. Ending it
  // then writes the batch and the settings.
  first.terminate();
  QVERIFY(first.waitForFinished(20000));
  QCOMPARE(first.exitStatus(), QProcess::NormalExit);
  QCOMPARE(first.exitCode(), 0);
  // A time more than a minute after the one set back shows that the file was written again when
  // the first instance ended, not merely kept.
  QVERIFY(QFileInfo(batch).lastModified() > past.addSecs(60));
  QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("config/Kelvo 7/Kelvo7.ini"))));
  QVERIFY(!QFileInfo::exists(socket));
}

QTEST_MAIN(TStartTest)
#include "start_test.moc"
