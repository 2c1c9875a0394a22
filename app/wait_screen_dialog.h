#pragma once

// The "Wait for reconnect..." window shown while an infrared gauge restarts: a bar that fills in 30
// seconds, then the window closes with OK; Cancel closes it at once. The countdown is TWaitScr.

#include "link/system/wait_screen.h"

#include <QDialog>

class QProgressBar;
class QTimer;

class TWaitScrDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TWaitScrDialog(QWidget* parent = nullptr);

  QProgressBar* Bar() const { return FBar; }
  QTimer* Timer1() const { return FTimer; }
  // One tick of the timer (what Timer1 does every second).
  void Tick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TWaitScr FWait;
  QProgressBar* FBar;
  QTimer* FTimer;
};
