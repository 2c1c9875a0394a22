#pragma once
// The job at a glance: one mark per batch at its mean with a bar from its smallest to its
// largest block mean, the batch's limits and NDFT as lines, failing batches in the failing
// colour. Drawn as vectors, so the summary window and the report show the same chart.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "batch/display_settings.h"
#include "summary/summary_row.h"

class QPainter;
class QPaintDevice;

struct TSummaryChartMark {
  int Row = 0;  // index into the summary's rows
  QString Name;
  double Mean = 0, Low = 0, High = 0;  // micrometres
  double Lower = 0, Upper = 0, Ndft = 0;  // NoValue() for none
  bool Failing = false;
};

struct TSummaryChartData {
  std::vector<TSummaryChartMark> Marks;  // readable batches with at least one block
  TDisplaySettings Display;
};

TSummaryChartData SummaryChartData(const std::vector<TSummaryRow>& rows, const TDisplaySettings& display);

// The failing colour of marks and table rows (that of a broken reading in the reading list).
QColor SummaryFailingColor();

// `area` in device pixels of `painter`'s device; fonts in points.
void DrawSummaryChart(QPainter& painter, const QRectF& area, const TSummaryChartData& data);
// The mark under `point` (device pixels of `device`, the chart drawn into `area`), or -1.
int SummaryChartMarkAt(const QPaintDevice& device, const QRectF& area, const TSummaryChartData& data, QPointF point);
