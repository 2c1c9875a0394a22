#include "app/date_text.h"

#include <QLocale>
#include <cmath>

QDateTime DateTimeOfDays(double days)
{
  const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
  if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
    return epoch;
  // Milliseconds rounded, so that stored times like 10:30 do not show 10:29:59.
  const auto ms = static_cast<qint64>(std::llround(days * 86400000.0));
  return epoch.addMSecs(ms);
}

QString BatchDateTimeText(double days)
{
  const QDateTime when = DateTimeOfDays(days);
  const QLocale locale = QLocale::system();
  QString text = locale.toString(when.date(), QLocale::ShortFormat);
  if (when.time() != QTime(0, 0)) {
    // The long time without a time zone: batch times are the gauge's local times.
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    text += QLatin1Char(' ') + locale.toString(when.time(), format.trimmed());
  }
  return text;
}
