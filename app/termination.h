#pragma once
// Turns SIGTERM, SIGINT and SIGHUP (session end, Ctrl+C, closed terminal) into a
// signal on the user-interface thread, so the program ends as if its window was
// closed: the shown batch and the settings are written.

#include <QObject>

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
