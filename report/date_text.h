#pragma once
// The date-time text of a batch (creation and modification date): the system's
// short date, a blank and its long time; the time is left out at exactly midnight.

#include <QDateTime>
#include <QString>

// Days since 1899-12-30 (see batch/stream/zel_date_time.h); 1899-12-30 for a value that names
// no day of the years 1 to 9999.
QDateTime DateTimeOfDays(double days);
QString BatchDateTimeText(double days);
