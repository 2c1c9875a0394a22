#pragma once
// The summary's chart on screen; hovering a mark names its batch.

#include <QWidget>

#include "report/summary_chart.h"

class TSummaryChartView : public QWidget {
  Q_OBJECT
 public:
  explicit TSummaryChartView(QWidget* parent = nullptr);
  void SetData(TSummaryChartData data);
  const TSummaryChartData& Data() const { return FData; }
  // The mark under a point of the widget, or -1.
  int MarkAt(QPointF point) const;
  // What hovering over mark `mark` shows.
  QString MarkText(int mark) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  TSummaryChartData FData;
};
