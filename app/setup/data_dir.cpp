#include "app/setup/data_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const char* const kDataSubdir = "share/kelvo7";

QString ExistingDir(const QString& path)
{
  const QFileInfo info(path);
  return info.isDir() ? info.canonicalFilePath() : QString();
}

}  // namespace

QString BuildTreeDir(const QString& programDir)
{
  if (programDir.isEmpty())
    return {};
  QDir dir(QDir::cleanPath(QDir(programDir).absolutePath()));
  do {
    if (QFileInfo(dir.filePath(QStringLiteral("CMakeCache.txt"))).isFile())
      return dir.canonicalPath();
  } while (dir.cdUp());
  return {};
}

QString DataDir(const QString& programDir)
{
  if (programDir.isEmpty())
    return {};
  const QString installed = ExistingDir(programDir + QStringLiteral("/../") + QLatin1String(kDataSubdir));
  if (!installed.isEmpty())
    return installed;
  const QString build = BuildTreeDir(programDir);
  return build.isEmpty() ? QString() : ExistingDir(build + QLatin1Char('/') + QLatin1String(kDataSubdir));
}

QString DataDir()
{
  return DataDir(QCoreApplication::applicationDirPath());
}
