#include "app/demo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/setup/data_dir.h"
#include "settings/user_dirs.h"

QString SamplesFolder(const QString& programDir)
{
  const QString data = DataDir(programDir);
  if (data.isEmpty())
    return {};
  const QDir dir(data + QStringLiteral("/samples"));
  if (dir.exists() && !dir.entryList({QStringLiteral("*.kv7")}, QDir::Files).isEmpty())
    return dir.canonicalPath();
  return {};
}

QString DefaultDemoFolder()
{
  return QFile::decodeName(QByteArray::fromStdString(DocumentsDir())) + QStringLiteral("/Kelvo 7 Samples");
}

QStringList PrepareDemoFolder(const QString& samples, const QString& target, QString* error)
{
  if (samples.isEmpty() || !QDir(samples).exists()) {
    if (error)
      *error = QStringLiteral("No sample batches found.");
    return {};
  }
  if (!QDir().mkpath(target)) {
    if (error)
      *error = QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(target));
    return {};
  }
  QStringList files;
  const QDir from(samples);
  for (const QString& name : from.entryList({QStringLiteral("*.kv7")}, QDir::Files, QDir::Name)) {
    const QString destination = QDir(target).filePath(name);
    if (!QFileInfo::exists(destination)) {
      if (!QFile::copy(from.filePath(name), destination)) {
        if (error)
          *error = QStringLiteral("Cannot copy %1.").arg(name);
        continue;
      }
      // The copies belong to the user, whatever the shipped files' modes.
      QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    files << destination;
  }
  return files;
}
