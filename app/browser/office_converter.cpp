#include "app/browser/office_converter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

TOfficeConverter::TOfficeConverter(QObject* parent) : QObject(parent) {}

TOfficeConverter::~TOfficeConverter()
{
  Cancel();
}

QString TOfficeConverter::OfficeProgram()
{
  QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (program.isEmpty())
    program = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
  return program;
}

bool TOfficeConverter::Running() const
{
  return Process_ != nullptr;
}

void TOfficeConverter::Cancel()
{
  if (!Process_)
    return;
  QProcess* process = Process_;
  Process_ = nullptr;
  process->disconnect(this);
  process->kill();
  process->waitForFinished(2000);
  process->deleteLater();
  WorkDir_.reset();
}

bool TOfficeConverter::Start(const QString& path)
{
  Cancel();
  const QString program = OfficeProgram();
  if (program.isEmpty())
    return false;
  WorkDir_ = std::make_unique<QTemporaryDir>();
  if (!WorkDir_->isValid())
    return false;
  Source_ = QFileInfo(path).absoluteFilePath();
  const QString outDir = WorkDir_->filePath(QStringLiteral("out"));
  QDir().mkpath(outDir);
  // A profile of its own, so a LibreOffice the user has open does not swallow the request.
  const QString profile = QUrl::fromLocalFile(WorkDir_->filePath(QStringLiteral("profile"))).toString();
  Process_ = new QProcess(this);
  Process_->setProcessChannelMode(QProcess::MergedChannels);
  connect(Process_, &QProcess::finished, this, &TOfficeConverter::Finished);
  connect(Process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart)
      Finished(-1, QProcess::CrashExit);
  });
  QTimer::singleShot(kTimeoutMs, Process_, [this] {
    if (Process_)
      Process_->kill();
  });
  // The source is an absolute path, so it can never be taken for an option.
  Process_->start(program, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                            QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--convert-to"),
                            QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir, Source_});
  return true;
}

void TOfficeConverter::Finished(int exitCode, QProcess::ExitStatus status)
{
  if (!Process_)
    return;
  Process_->deleteLater();
  Process_ = nullptr;
  const QString pdf =
      WorkDir_->filePath(QStringLiteral("out/") + QFileInfo(Source_).completeBaseName() + QStringLiteral(".pdf"));
  if (status == QProcess::NormalExit && exitCode == 0 && QFileInfo::exists(pdf))
    emit converted(Source_, pdf);
  else
    emit failed(Source_);
}
