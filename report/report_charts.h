#pragma once
// The histogram and the trend diagram of a batch drawn as vectors on a report page, from the
// same numbers as the chart pages (one unit for both, rounded block means).

#include <QRectF>

#include "report/chart_data.h"

class QPainter;

// `area` in device pixels; fonts are given in points, so the device's resolution decides
// their size.
void DrawHistogram(QPainter& painter, const QRectF& area, const TChartData& data);
void DrawTrend(QPainter& painter, const QRectF& area, const TChartData& data);
