#pragma once
// Work that must run after the current event: posted to the main window as a
// GlobalMsg event with a code and a code-specific value.

#include <QEvent>
#include <QtGlobal>

class QObject;

enum TGlobalMsgCode {
  gmNothing = 0,
  gmApplySettings = 1,        // apply the settings
  gmApplySettingsStart = 2,   // apply the settings with the start actions
  gmPrintImport = 3,          // print import once gauge work has stopped
  gmRefreshBatch = 4,         // take over the page edits, recompute, show again
  gmModificationWarning = 5,  // warn before a system data field is edited
  gmReloadGaugeNode = 6,      // reload one gauge directory node (value: the gauge panel's ticket)
};

class TGlobalMsgEvent : public QEvent {
 public:
  TGlobalMsgEvent(int code, qintptr value) : QEvent(EventType()), Code(code), Value(value) {}
  static QEvent::Type EventType();

  const int Code;
  const qintptr Value;
};

// Posts the message; it is handled once the current event has finished.
void PostGlobalMsg(QObject* target, int code, qintptr value = 0);
// Posts the message after `delayMs` milliseconds (value 0). Nothing is posted
// when the target is gone by then.
void SendDelayedGlobalMsg(QObject* target, int code, int delayMs);
