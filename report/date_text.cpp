#include "report/date_text.h"

#include <QLocale>

#include "batch/stream/zel_date_time.h"

QDateTime DateTimeOfDays(double days)
{
  const zel::TCivilDateTime when = zel::CivilOfDays(days).value_or(zel::TCivilDateTime{});
  // The gauge's wall-clock time as stored: no time zone, so no daylight-saving gap can shift it.
  return QDateTime(QDate(when.Year, when.Month, when.Day), QTime(when.Hour, when.Minute, when.Second, when.Millisecond),
                   Qt::UTC);
}

QString BatchDateTimeText(double days)
{
  const QDateTime when = DateTimeOfDays(days);
  const QLocale locale = QLocale();
  QString text = locale.toString(when.date(), QLocale::ShortFormat);
  if (when.time() != QTime(0, 0)) {
    // The long time without a time zone: batch times are the gauge's local times.
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    text += QLatin1Char(' ') + locale.toString(when.time(), format.trimmed());
  }
  return text;
}
