#include "app/global_msg.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

QEvent::Type TGlobalMsgEvent::EventType()
{
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void PostGlobalMsg(QObject* target, int code, qintptr value)
{
  if (target)
    QCoreApplication::postEvent(target, new TGlobalMsgEvent(code, value));
}

void SendDelayedGlobalMsg(QObject* target, int code, int delayMs)
{
  QPointer<QObject> guarded(target);
  QTimer::singleShot(delayMs < 0 ? 0 : delayMs, [guarded, code] {
    if (guarded)
      PostGlobalMsg(guarded, code, 0);
  });
}
