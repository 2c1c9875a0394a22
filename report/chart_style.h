#pragma once
// What the batch report's charts and the job summary's chart share: the line colours and the
// axis steps.

#include <QColor>

#include <cmath>

inline const QColor kUpperColor(0, 0, 230);
inline const QColor kLowerColor(220, 0, 0);
inline const QColor kNdftColor(230, 120, 0);

// 1, 2 or 5 times a power of ten, giving about `ticks` steps over `span`.
inline double NiceStep(double span, int ticks)
{
  if (!(span > 0) || !std::isfinite(span))
    return 1;
  const double raw = span / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (raw <= m * power)
      return m * power;
  return 10 * power;
}
