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

// False when the tool is not installed.
bool RunTool(const QString& tool, const QStringList& arguments, TDesktopInstallResult& result)
{
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) {
    result.Messages << QStringLiteral("%1 not found; skipped").arg(tool);
    return false;
  }
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    result.Messages
        << QStringLiteral("%1 failed: %2").arg(tool, QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
  return true;
}

}  // namespace

bool SetDefaultApplication(const QString& mimeAppsList, TDesktopInstallResult& result)
{
  QString text;
  QFile file(mimeAppsList);
  if (file.open(QIODevice::ReadOnly))
    text = QString::fromUtf8(file.readAll());
  file.close();
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  const QString key = QLatin1String(kBatchMimeType) + QLatin1Char('=');
  const QString entry = key + QLatin1String(kDesktopFileName) + QLatin1Char(';');
  int header = -1;
  bool inDefaults = false;
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inDefaults = line == QLatin1String("[Default Applications]");
      if (inDefaults && header < 0)
        header = i;
    } else if (inDefaults && line.startsWith(key)) {
      // A default the user chose stays.
      return true;
    }
  }
  if (header < 0) {
    lines << QStringLiteral("[Default Applications]");
    header = int(lines.size()) - 1;
  }
  lines.insert(header + 1, entry);
  return WriteFile(mimeAppsList, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), result);
}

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
  bool ok = WriteFile(applications + QLatin1Char('/') + QLatin1String(kDesktopFileName),
                      DesktopEntryText(program).toUtf8(), result);
  ok = WriteFile(mime + QStringLiteral("/packages/kelvo7.xml"), MimePackageText().toUtf8(), result) && ok;
  const QByteArray icon = ProgramIconSvg();
  if (!icon.isEmpty())
    ok = WriteFile(dataHome + QStringLiteral("/icons/hicolor/scalable/apps/kelvo7.svg"), icon, result) && ok;
  if (ok && runTools) {
    RunTool(QStringLiteral("update-mime-database"), {mime}, result);
    RunTool(QStringLiteral("update-desktop-database"), {applications}, result);
    if (!RunTool(QStringLiteral("xdg-mime"),
                 {QStringLiteral("default"), QLatin1String(kDesktopFileName), QLatin1String(kBatchMimeType)}, result)) {
      QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
      if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
      ok = SetDefaultApplication(config + QStringLiteral("/mimeapps.list"), result) && ok;
    }
  }
  result.Ok = ok;
  return result;
}
