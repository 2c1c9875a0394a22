#pragma once

// TWaitScr: the countdown of the "Wait for reconnect..." window shown while an infrared gauge
// restarts. Show starts it at 0; every tick of its 1-second timer advances it by one; at 30 the timer
// stops and the window closes with OK; Cancel closes it with Cancel. The desktop program drives a
// dialog with it; the logic needs no window.

#include <functional>

class TWaitScr {
 public:
  static constexpr int kMax = 30;
  static constexpr int kTimerIntervalMs = 1000;
  enum TModalResult { mrNone, mrOk, mrCancel };

  void Show();
  // One tick of the timer (ignored while it is off).
  void Tick();
  void Cancel();

  int Position() const { return FPosition; }
  bool TimerEnabled() const { return FTimer; }
  TModalResult ModalResult() const { return FResult; }
  bool Closed() const { return FResult != mrNone; }

  // Runs once when the window closes, with its result.
  std::function<void(TModalResult result)> OnClose;

 private:
  void Close(TModalResult result);
  int FPosition = 0;
  bool FTimer = false;
  TModalResult FResult = mrNone;
};
