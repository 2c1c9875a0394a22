#include "app/desktop_integration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QByteArray Resource(const QString& name)
{
  QFile file(QStringLiteral(":/kelvo7/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Quotes a program path for the Exec key of a desktop entry.
QString DesktopExecQuote(const QString& program)
{
  bool plain = true;
  for (const QChar c : program)
    if (!(c.isLetterOrNumber() || QStringLiteral("/._-+").contains(c)))
      plain = false;
  if (plain)
    return program;
  QString quoted = program;
  quoted.replace(QLatin1String("\\"), QLatin1String("\\\\\\\\"));
  quoted.replace(QLatin1String("%"), QLatin1String("%%"));
  for (const char* c : {"\"", "`", "$"})
    quoted.replace(QLatin1String(c), QLatin1String("\\\\") + QLatin1String(c));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool WriteFile(const QString& path, const QByteArray& bytes, TDesktopInstallResult& result)
{
  QDir().mkpath(QFileInfo(path).path());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    result.Messages << QStringLiteral("Cannot write %1").arg(path);
    return false;
  }
  result.Written << path;
  return true;
}

void RunTool(const QString& tool, const QStringList& arguments, TDesktopInstallResult& result)
{
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) {
    result.Messages << QStringLiteral("%1 not found; skipped").arg(tool);
    return;
  }
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    result.Messages << QStringLiteral("%1 failed: %2").arg(tool, QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
}

} // namespace

QString DesktopEntryText(const QString& program)
{
  // The installed entry names the installed program; this one names `program`.
  QStringList lines = QString::fromUtf8(Resource(QStringLiteral("kelvo7.desktop.in"))).split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.startsWith(QLatin1String("Exec=")))
      line = QStringLiteral("Exec=") + DesktopExecQuote(program) + QStringLiteral(" %f");
  return lines.join(QLatin1Char('\n'));
}

QString MimePackageText()
{
  return QString::fromUtf8(Resource(QStringLiteral("kelvo7-mime.xml")));
}

QByteArray ProgramIconSvg()
{
  return Resource(QStringLiteral("kelvo7.svg"));
}

TDesktopInstallResult InstallDesktopIntegration(const QString& program, QString dataHome, bool runTools)
{
  TDesktopInstallResult result;
  if (dataHome.isEmpty()) {
    dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
      dataHome = QDir::homePath() + QStringLiteral("/.local/share");
  }
  const QString applications = dataHome + QStringLiteral("/applications");
  const QString mime = dataHome + QStringLiteral("/mime");
  bool ok = WriteFile(applications + QLatin1Char('/') + QLatin1String(kDesktopFileName), DesktopEntryText(program).toUtf8(), result);
  ok = WriteFile(mime + QStringLiteral("/packages/kelvo7.xml"), MimePackageText().toUtf8(), result) && ok;
  const QByteArray icon = ProgramIconSvg();
  if (!icon.isEmpty())
    ok = WriteFile(dataHome + QStringLiteral("/icons/hicolor/scalable/apps/kelvo7.svg"), icon, result) && ok;
  if (ok && runTools) {
    RunTool(QStringLiteral("update-mime-database"), {mime}, result);
    RunTool(QStringLiteral("update-desktop-database"), {applications}, result);
    RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QLatin1String(kDesktopFileName), QLatin1String(kBatchMimeType)}, result);
  }
  result.Ok = ok;
  return result;
}
