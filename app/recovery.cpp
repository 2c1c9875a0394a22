#include "app/recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "batch/batch_object.h"

namespace {

constexpr char kNoticeFile[] = "recovered.txt";

QString NoticePath()
{
  return QDir(RecoveryFolder()).filePath(QString::fromLatin1(kNoticeFile));
}

}  // namespace

QString RecoveryFolder()
{
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (!QDir::isAbsolutePath(state))
    state = QDir::homePath() + QStringLiteral("/.local/state");
  return QDir(state).filePath(QStringLiteral("Kelvo 7"));
}

QString WriteRecoveryCopy(TBatchObject& record, QString* error)
{
  const QString folder = RecoveryFolder();
  if (!QDir().mkpath(folder)) {
    if (error)
      *error = QCoreApplication::translate("TRecovery", "The folder %1 cannot be created.").arg(folder);
    return {};
  }
  QString base = QFileInfo(QFile::decodeName(QByteArray::fromStdString(record.FileName()))).completeBaseName();
  if (base.isEmpty())
    base = QStringLiteral("batch");
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
  QString target = QDir(folder).filePath(QStringLiteral("%1 %2.kv7").arg(base, stamp));
  for (int n = 2; QFileInfo::exists(target); ++n)
    target = QDir(folder).filePath(QStringLiteral("%1 %2 (%3).kv7").arg(base, stamp).arg(n));
  if (!record.SaveAs(QFile::encodeName(target).toStdString())) {
    if (error)
      *error = QCoreApplication::translate("TRecovery", "The batch cannot be written to %1 either.").arg(target);
    return {};
  }
  return target;
}

bool AddRecoveryNotice(const QString& original, const QString& recovery)
{
  QFile file(NoticePath());
  if (!QDir().mkpath(RecoveryFolder()) || !file.open(QIODevice::Append | QIODevice::Text))
    return false;
  const QByteArray line = (original + QLatin1Char('\t') + recovery + QLatin1Char('\n')).toUtf8();
  return file.write(line) == line.size() && file.flush();
}

QStringList TakeRecoveryNotices()
{
  QFile file(NoticePath());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  QStringList messages;
  while (!file.atEnd()) {
    QString line = QString::fromUtf8(file.readLine());
    if (line.endsWith(QLatin1Char('\n')))
      line.chop(1);
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab <= 0)
      continue;
    messages << QCoreApplication::translate(
                    "TRecovery",
                    "The batch file %1 could not be written when Kelvo 7 was ended. Its last state was saved as %2.")
                    .arg(line.left(tab), line.mid(tab + 1));
  }
  file.close();
  file.remove();
  return messages;
}
