#include "app/demo_gauge.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <map>
#include <sys/prctl.h>

#include "link/transport/serial/com_manager.h"
#include "settings/settings_file.h"

namespace {

constexpr int kStartTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 2000;
constexpr const char* kFixtureName = "r300-plant.json";

}  // namespace

TDemoGauge::~TDemoGauge()
{
  Stop();
}

QString TDemoGauge::FindProgram(const QString& programDir)
{
  QStringList candidates = {programDir + QStringLiteral("/kelvo7-gauge-sim")};
#ifdef KELVO_SIM_PROGRAM
  candidates << QStringLiteral(KELVO_SIM_PROGRAM);
#endif
  for (const QString& c : candidates)
    if (QFileInfo(c).isExecutable())
      return QFileInfo(c).absoluteFilePath();
  return {};
}

QString TDemoGauge::FindFixture(const QString& programDir)
{
  QStringList candidates = {programDir + QStringLiteral("/../share/kelvo7/fixtures/") + QLatin1String(kFixtureName)};
#ifdef KELVO_SIM_FIXTURES_DIR
  candidates << QStringLiteral(KELVO_SIM_FIXTURES_DIR "/") + QLatin1String(kFixtureName);
#endif
  for (const QString& c : candidates)
    if (QFileInfo(c).isFile())
      return QFileInfo(c).absoluteFilePath();
  return {};
}

bool TDemoGauge::Start(const QString& program, const QString& fixture)
{
  if (program.isEmpty() || fixture.isEmpty()) {
    FError = QStringLiteral("the simulated gauge or its sample fixture is not installed");
    return false;
  }
  if (!FDir.isValid()) {
    FError = QStringLiteral("no temporary folder for the simulated gauge");
    return false;
  }
  FLink = FDir.filePath(QStringLiteral("demo-gauge"));
  FProcess = std::make_unique<QProcess>();
  FProcess->setProgram(program);
  FProcess->setArguments({QStringLiteral("--fixture"), fixture, QStringLiteral("--link"), FLink});
  FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The simulator must not outlive the program, even when the program dies.
  FProcess->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  FProcess->start();
  if (!FProcess->waitForStarted(kStartTimeoutMs)) {
    FError = QStringLiteral("cannot start %1: %2").arg(program, FProcess->errorString());
    FProcess.reset();
    return false;
  }
  const QDeadlineTimer deadline(kStartTimeoutMs);
  while (!QFileInfo(FLink).isSymLink() && !deadline.hasExpired() && FProcess->state() == QProcess::Running)
    QThread::msleep(10);
  if (!QFileInfo(FLink).isSymLink()) {
    FError = QStringLiteral("the simulated gauge did not open its line");
    Stop();
    return false;
  }
  // The settings' own ports stay; the demo gauge takes the first free number.
  std::map<int, std::string> ports = ReadPortMap(SettingsPath());
  FComNumber = 1;
  while (ports.count(FComNumber))
    ++FComNumber;
  ports[FComNumber] = QFile::encodeName(FLink).toStdString();
  TCOMManager::Instance().SetPortMap(ports);
  return true;
}

void TDemoGauge::Stop()
{
  if (!FProcess)
    return;
  FProcess->terminate();
  if (!FProcess->waitForFinished(kStopTimeoutMs)) {
    FProcess->kill();
    FProcess->waitForFinished(kStopTimeoutMs);
  }
  FProcess.reset();
}
