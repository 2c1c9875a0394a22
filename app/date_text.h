#pragma once
// The date-time text of a batch (creation and modification date): the system's
// short date, a blank and its long time; the time is left out at exactly midnight.

#include <QDateTime>
#include <QString>

// Days since 1899-12-30, the fraction being the time of day.
QDateTime DateTimeOfDays(double days);
QString BatchDateTimeText(double days);
