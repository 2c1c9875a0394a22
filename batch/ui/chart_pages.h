#pragma once
// The Histogram and Trend diagram pages and the reading-distribution pie of the Overview
// page, drawn with Qt Charts. The histogram and trend can be zoomed with a rubber band;
// ResetZoom() returns to the whole batch (the window calls it when the active page changes).

#include <QChartView>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include "report/chart_data.h"

class QAreaSeries;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QPieSeries;
class QScatterSeries;
class QValueAxis;
class TBatchObject;

// Text items that stay at chart coordinates (labels of single points).
class TChartLabels : public QObject {
  Q_OBJECT
 public:
  explicit TChartLabels(QChart* chart);
  void Clear();
  // The text sits centred above the point.
  void Add(QPointF at, const QString& text, const QColor& color = Qt::black);
  void Reposition();
  int Count() const { return int(Items_.size()); }
  QString Text(int i) const;
  // Where label i is drawn, in chart coordinates; empty when it is hidden.
  QRectF Rect(int i) const;

 private:
  QChart* Chart_;
  QVector<QPair<QPointF, QGraphicsSimpleTextItem*>> Items_;
};

class THistogramPage : public QWidget {
  Q_OBJECT
 public:
  explicit THistogramPage(QWidget* parent = nullptr);

  void ShowData(const TChartData& data);
  void Clear();
  void ResetZoom();

  QChartView* ChartHisto() const { return View_; }
  QChart* Chart() const { return Chart_; }
  QAreaSeries* HistoReadings() const { return Bars_; }
  QLineSeries* HistoUpperLimit() const { return Upper_; }
  QLineSeries* HistoLowerLimit() const { return Lower_; }
  QLineSeries* HistoMean() const { return Mean_; }
  QLineSeries* HistoNdft() const { return Ndft_; }
  QLineSeries* HistoNdftLow() const { return NdftLow_; }
  QLineSeries* HistoMaxDft() const { return MaxDft_; }
  QLineSeries* HistoNormal() const { return Normal_; }
  QScatterSeries* HistoStdDev() const { return StdDev_; }
  QValueAxis* AxisX() const { return AxisX_; }
  QValueAxis* AxisY() const { return AxisY_; }
  const THistogram& Histogram() const { return Histo_; }
  TChartLabels* Labels() const { return Labels_; }

 private:
  QChartView* View_ = nullptr;
  QChart* Chart_ = nullptr;
  QLineSeries* BarTop_ = nullptr;
  QAreaSeries* Bars_ = nullptr;
  QLineSeries* Upper_ = nullptr;
  QLineSeries* Lower_ = nullptr;
  QLineSeries* Mean_ = nullptr;
  QLineSeries* Ndft_ = nullptr;
  QLineSeries* NdftLow_ = nullptr;
  QLineSeries* MaxDft_ = nullptr;
  QLineSeries* Normal_ = nullptr;
  QScatterSeries* StdDev_ = nullptr;
  QValueAxis* AxisX_ = nullptr;
  QValueAxis* AxisY_ = nullptr;
  TChartLabels* Labels_ = nullptr;
  THistogram Histo_;
  double FullXMin_ = 0, FullXMax_ = 1, FullYMax_ = 1;
};

class TTrendPage : public QWidget {
  Q_OBJECT
 public:
  explicit TTrendPage(QWidget* parent = nullptr);

  void ShowData(const TChartData& data);
  void Clear();
  void ResetZoom();

  QChartView* ChartTrend() const { return View_; }
  QChart* Chart() const { return Chart_; }
  // Drawn series (reduced to what the plot can show when there are many points).
  QLineSeries* TrendReadings() const { return Readings_; }
  QLineSeries* TrendMean() const { return Mean_; }
  QLineSeries* TrendUpperLimit() const { return Upper_; }
  QLineSeries* TrendLowerLimit() const { return Lower_; }
  QValueAxis* AxisX() const { return AxisX_; }
  QValueAxis* AxisY() const { return AxisY_; }
  // All points (j, rounded block mean), unreduced.
  const QVector<QPointF>& Points() const { return Points_; }

 private:
  void Redraw();

  QChartView* View_ = nullptr;
  QChart* Chart_ = nullptr;
  QLineSeries* Readings_ = nullptr;
  QLineSeries* Mean_ = nullptr;
  QLineSeries* Upper_ = nullptr;
  QLineSeries* Lower_ = nullptr;
  QValueAxis* AxisX_ = nullptr;
  QValueAxis* AxisY_ = nullptr;
  QVector<QPointF> Points_;
  double FullYMin_ = 0, FullYMax_ = 1, FullXMax_ = 1;
  bool Redrawing_ = false;
};

// The reading-distribution pie (Overview page).
class TDistributionChart : public QChartView {
  Q_OBJECT
 public:
  explicit TDistributionChart(QWidget* parent = nullptr);

  void ShowBatch(const TBatchObject& record);
  void Clear();
  QPieSeries* ReadingDistribution() const { return Pie_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceLegend();

  QPieSeries* Pie_ = nullptr;
};
