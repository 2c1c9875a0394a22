#pragma once
// The demo gauge: the simulated gauge program serving a sample gauge on a pseudo-terminal, mapped as a
// COM port for this run only. It ends with the program (and with it, should the program die).

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TDemoGauge {
 public:
  TDemoGauge() = default;
  ~TDemoGauge();  // Stop
  TDemoGauge(const TDemoGauge&) = delete;
  TDemoGauge& operator=(const TDemoGauge&) = delete;

  // Starts `program` with `fixture` and waits for its line; false with Error() when it cannot.
  bool Start(const QString& program, const QString& fixture);
  void Stop();
  // The device node the program serves, and the COM number it was given.
  QString DevicePath() const { return FLink; }
  int ComNumber() const { return FComNumber; }
  const QString& Error() const { return FError; }

  // The simulator beside the program (installed), else the one of the build tree the program
  // lies in; empty when none.
  static QString FindProgram(const QString& programDir);
  // The sample gauge's fixture in the program's data folder (data_dir.h); empty when none.
  static QString FindFixture(const QString& programDir);

 private:
  std::unique_ptr<QProcess> FProcess;
  QTemporaryDir FDir;
  QString FLink;
  QString FError;
  int FComNumber = 0;
};
