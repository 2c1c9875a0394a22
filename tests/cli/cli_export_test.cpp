// kelvo7-cli export: the four files of a batch, and no file at all when one would replace
// another without --force or the batch cannot be read.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "tests/report/report_fixture.h"

class TCliExportTest : public QObject {
  Q_OBJECT
 private slots:
  void cliWritesAllFour();
  void cliRefusesExistingAndUnreadable();

 private:
  QTemporaryDir FDir;
};

void TCliExportTest::cliWritesAllFour()
{
  const QString kv7 = FDir.filePath("cli.kv7");
  MakeReportBatch(kv7)->Save();
  QDir out(FDir.filePath("cli"));
  QVERIFY(out.mkpath("."));
  QStringList args{"export", kv7};
  for (const char* kind : {"pdf", "txt", "xlsx", "csv"})
    args << QStringLiteral("--%1").arg(kind) << out.filePath(QStringLiteral("b.%1").arg(kind));
  int code = -1;
  RunTool(KELVO_CLI, args, &code);
  QCOMPARE(code, 0);
  for (const char* kind : {"pdf", "txt", "xlsx", "csv"})
    QVERIFY2(QFileInfo(out.filePath(QStringLiteral("b.%1").arg(kind))).size() > 100, kind);
  QVERIFY(RunTool("pdfinfo", {out.filePath("b.pdf")}).contains("Norvant"));
  QCOMPARE(SheetNames(out.filePath("b.xlsx")).size(), 4);
}

void TCliExportTest::cliRefusesExistingAndUnreadable()
{
  const QString kv7 = FDir.filePath("refuse.kv7");
  MakeReportBatch(kv7)->Save();
  const QString existing = FDir.filePath("exists.pdf");
  const QString fresh = FDir.filePath("fresh.csv");
  QFile f(existing);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("mine");
  f.close();
  int code = -1;
  RunTool(KELVO_CLI, {"export", kv7, "--csv", fresh, "--pdf", existing}, &code);
  QCOMPARE(code, 2);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray("mine"));
  f.close();
  QVERIFY(!QFile::exists(fresh));
  RunTool(KELVO_CLI, {"export", kv7, "--pdf", existing, "--force"}, &code);
  QCOMPARE(code, 0);
  QVERIFY(RunTool("pdfinfo", {existing}).contains("Norvant"));

  const QString junk = FDir.filePath("junk.kv7");
  QFile j(junk);
  QVERIFY(j.open(QIODevice::WriteOnly));
  j.write("not a batch");
  j.close();
  RunTool(KELVO_CLI, {"export", junk, "--csv", fresh}, &code);
  QCOMPARE(code, 2);
  QVERIFY(!QFile::exists(fresh));
}

QTEST_MAIN(TCliExportTest)
#include "cli_export_test.moc"
