#pragma once
// Turns SIGTERM, SIGINT and SIGHUP (session end, Ctrl+C, closed terminal) into a
// signal on the user-interface thread, so the program ends as if its window was
// closed: the shown batch and the settings are written.

#include <QObject>

#include <condition_variable>
#include <mutex>
#include <thread>

class QSocketNotifier;

class TTerminationWatcher : public QObject {
  Q_OBJECT
 public:
  explicit TTerminationWatcher(QObject* parent = nullptr);
  ~TTerminationWatcher() override;

 signals:
  void terminationRequested();

 private:
  QSocketNotifier* FNotifier = nullptr;
};

// Ends the process (exit code 0) when it is still running `ms` after Arm: closing a link that a hung
// line holds must not keep the program alive. Destroying it disarms it.
class TExitDeadline {
 public:
  TExitDeadline() = default;
  ~TExitDeadline();
  TExitDeadline(const TExitDeadline&) = delete;
  TExitDeadline& operator=(const TExitDeadline&) = delete;
  // Only the first call counts.
  void Arm(int ms);

 private:
  std::mutex FLock;
  std::condition_variable FDisarm;
  bool FDisarmed = false;
  std::thread FThread;
};
