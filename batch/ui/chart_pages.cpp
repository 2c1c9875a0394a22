#include "batch/ui/chart_pages.h"

#include <QAreaSeries>
#include <QFontMetrics>
#include <QLegend>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "batch/batch_object.h"
#include "batch/no_value.h"

namespace {

QChartView* MakeView(QWidget* parent, QChart* chart)
{
  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  view->setRubberBand(QChartView::RectangleRubberBand);
  return view;
}

QLineSeries* AddLine(QChart* chart, const QColor& color, qreal width, Qt::PenStyle style = Qt::SolidLine)
{
  auto* series = new QLineSeries(chart);
  QPen pen(color);
  pen.setWidthF(width);
  pen.setStyle(style);
  series->setPen(pen);
  chart->addSeries(series);
  return series;
}

void Attach(QChart* chart, QValueAxis* x, QValueAxis* y)
{
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
}

// A round tick step (1, 2 or 5 times a power of ten) giving about five ticks over `span`.
double RoundStep(double span)
{
  const double raw = span / 5;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 5.0})
    if (factor * magnitude >= raw)
      return factor * magnitude;
  return 10 * magnitude;
}

// Whole-number ticks (counts, block numbers) at a round step, so no label repeats.
void SetIntegerTicks(QValueAxis* axis, double span)
{
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(std::max(1.0, std::round(RoundStep(std::max(span, 1.0)))));
}

// Ticks at round values for a value axis whose range is fixed (the histogram's).
void SetRoundTicks(QValueAxis* axis, double min, double max)
{
  if (!(max > min))
    return;
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(RoundStep(max - min));
}

// A range for an axis with whole-number ticks: the step is set first, as a small step over
// a wide range would make the chart lay out a label for every whole number.
void SetIntegerRange(QValueAxis* axis, double min, double max)
{
  SetIntegerTicks(axis, max - min);
  axis->setRange(min, max);
}

}  // namespace

// ---- labels at chart coordinates ----

TChartLabels::TChartLabels(QChart* chart) : QObject(chart), Chart_(chart)
{
  connect(chart, &QChart::plotAreaChanged, this, &TChartLabels::Reposition);
}

void TChartLabels::Clear()
{
  for (auto& item : Items_)
    delete item.second;
  Items_.clear();
}

void TChartLabels::Add(QPointF at, const QString& text, const QColor& color)
{
  auto* item = new QGraphicsSimpleTextItem(text, Chart_);
  item->setBrush(color);
  item->setZValue(10);
  Items_.append({at, item});
}

QString TChartLabels::Text(int i) const
{
  return Items_.at(i).second->text();
}

QRectF TChartLabels::Rect(int i) const
{
  const QGraphicsSimpleTextItem* item = Items_.at(i).second;
  return item->isVisible() ? item->mapRectToParent(item->boundingRect()) : QRectF();
}

void TChartLabels::Reposition()
{
  const QList<QAbstractSeries*> series = Chart_->series();
  if (series.isEmpty())
    return;
  const QRectF plot = Chart_->plotArea();
  for (auto& [at, item] : Items_) {
    const QPointF pos = Chart_->mapToPosition(at, series.first());
    const QRectF box = item->boundingRect();
    // Centred over its point, but never past the chart's edges (the "-3x" at the far left).
    const qreal width = Chart_->size().width();
    const qreal x = std::clamp(pos.x() - box.width() / 2, 2.0, std::max(2.0, width - box.width() - 2));
    item->setPos(x, pos.y() - box.height() - 2);
    item->setVisible(plot.adjusted(-1, -box.height() - 4, 1, 1).contains(pos));
  }
}

// ---- histogram ----

THistogramPage::THistogramPage(QWidget* parent) : QWidget(parent)
{
  Chart_ = new QChart();
  // Axis numbers with the settings' decimal separator (AxisLocale).
  Chart_->setLocalizeNumbers(true);
  Chart_->legend()->hide();
  Chart_->setMargins(QMargins(4, 4, 4, 4));
  BarTop_ = new QLineSeries(Chart_);
  Bars_ = new QAreaSeries(BarTop_);
  Bars_->setName(QStringLiteral("HistoReadings"));
  Bars_->setBrush(QColor(90, 140, 220));
  Bars_->setPen(QPen(QColor(30, 60, 140), 1));
  Chart_->addSeries(Bars_);
  Normal_ = AddLine(Chart_, QColor(0, 0, 0), 1.5);
  Upper_ = AddLine(Chart_, QColor(0, 0, 230), 2);
  Lower_ = AddLine(Chart_, QColor(220, 0, 0), 2);
  Mean_ = AddLine(Chart_, QColor(0, 150, 0), 2, Qt::DashLine);
  Ndft_ = AddLine(Chart_, QColor(230, 120, 0), 2, Qt::DashDotLine);
  NdftLow_ = AddLine(Chart_, QColor(230, 120, 0), 1.5, Qt::DotLine);
  MaxDft_ = AddLine(Chart_, QColor(150, 0, 150), 2, Qt::DashDotLine);
  StdDev_ = new QScatterSeries(Chart_);
  StdDev_->setMarkerSize(5);
  StdDev_->setColor(Qt::black);
  StdDev_->setBorderColor(Qt::black);
  Chart_->addSeries(StdDev_);

  AxisX_ = new QValueAxis(Chart_);
  AxisY_ = new QValueAxis(Chart_);
  AxisY_->setLabelFormat(QStringLiteral("%.0f"));  // "%d" draws nothing with localised numbers
  Chart_->addAxis(AxisX_, Qt::AlignBottom);
  Chart_->addAxis(AxisY_, Qt::AlignLeft);
  Attach(Chart_, AxisX_, AxisY_);
  Labels_ = new TChartLabels(Chart_);
  connect(AxisX_, &QValueAxis::rangeChanged, Labels_, &TChartLabels::Reposition);
  connect(AxisY_, &QValueAxis::rangeChanged, Labels_, &TChartLabels::Reposition);
  connect(AxisY_, &QValueAxis::rangeChanged, this,
          [this](qreal min, qreal max) { SetIntegerTicks(AxisY_, max - min); });
  connect(AxisX_, &QValueAxis::rangeChanged, this, [this](qreal min, qreal max) { SetRoundTicks(AxisX_, min, max); });

  View_ = MakeView(this, Chart_);
  View_->setObjectName(QStringLiteral("ChartHisto"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(View_);
  Clear();
}

void THistogramPage::Clear()
{
  for (QXYSeries* series :
       {static_cast<QXYSeries*>(BarTop_), static_cast<QXYSeries*>(Upper_), static_cast<QXYSeries*>(Lower_),
        static_cast<QXYSeries*>(Mean_), static_cast<QXYSeries*>(Ndft_), static_cast<QXYSeries*>(NdftLow_),
        static_cast<QXYSeries*>(MaxDft_), static_cast<QXYSeries*>(Normal_), static_cast<QXYSeries*>(StdDev_)})
    series->clear();
  Labels_->Clear();
  Histo_ = THistogram();
  // A zoom back out with the step of a deep zoom would lay out thousands of labels.
  SetIntegerTicks(AxisY_, std::max(FullYMax_, AxisY_->max() - AxisY_->min()));
  SetRoundTicks(AxisX_, std::min(FullXMin_, AxisX_->min()), std::max(FullXMax_, AxisX_->max()));
  Chart_->zoomReset();
  AxisX_->setTitleText(QString());
  FullXMin_ = 0;
  FullXMax_ = 1;
  FullYMax_ = 1;
  SetRoundTicks(AxisX_, FullXMin_, FullXMax_);
  AxisX_->setRange(FullXMin_, FullXMax_);
  SetIntegerRange(AxisY_, 0, FullYMax_);
}

void THistogramPage::ShowData(const TChartData& d)
{
  if (d.StatCount == 0) {
    Clear();
    return;
  }
  // Every series is replaced as a whole and the axes are set once: each change makes the
  // chart lay its series out again.
  Labels_->Clear();
  // A zoom back out with the step of a deep zoom would lay out thousands of labels.
  SetIntegerTicks(AxisY_, std::max(FullYMax_, AxisY_->max() - AxisY_->min()));
  SetRoundTicks(AxisX_, std::min(FullXMin_, AxisX_->min()), std::max(FullXMax_, AxisX_->max()));
  Chart_->zoomReset();
  const THistogramLayout layout = LayoutHistogram(d);
  Histo_ = layout.Histogram;

  const double half = layout.BarWidth / 2;
  QList<QPointF> bars;
  for (const QPointF& bar : layout.Bars)
    bars << QPointF(bar.x() - half, 0) << QPointF(bar.x() - half, bar.y()) << QPointF(bar.x() + half, bar.y())
         << QPointF(bar.x() + half, 0);
  BarTop_->replace(bars);

  AxisX_->setTitleText(d.UnitName);
  AxisX_->setLabelFormat(AxisLabelFormat(d.MeanDecimals, std::max(std::abs(layout.XMin), std::abs(layout.XMax))));
  Chart_->setLocale(AxisLocale(d.DecimalSeparator));

  auto markLine = [&](QLineSeries* series, const std::optional<THistogramMark>& mark, const QColor& textColor) {
    if (!mark) {
      series->clear();
      return;
    }
    series->replace({QPointF(mark->X, 0), QPointF(mark->X, mark->Top)});
    Labels_->Add(QPointF(mark->X, mark->Top), mark->Text, textColor);
  };
  markLine(Upper_, layout.Upper, Upper_->color());
  markLine(Lower_, layout.Lower, Lower_->color());
  markLine(Ndft_, layout.Ndft, Ndft_->color());
  markLine(NdftLow_, layout.NdftLow, NdftLow_->color());
  markLine(MaxDft_, layout.MaxDft, MaxDft_->color());
  markLine(Mean_, layout.Mean, QColor(0, 120, 0));

  if (!layout.Curve.Points.isEmpty()) {
    Normal_->replace(layout.Curve.Points);
    StdDev_->replace(QList<QPointF>(layout.Curve.StdDevMarks.begin(), layout.Curve.StdDevMarks.end()));
    for (int z = -3; z <= 3; ++z)
      Labels_->Add(layout.Curve.StdDevMarks[size_t(z + 3)], QStringLiteral("%1x").arg(z));
  } else {
    Normal_->clear();
    StdDev_->clear();
  }

  FullXMin_ = layout.XMin;
  FullXMax_ = layout.XMax;
  FullYMax_ = layout.YMax;
  SetRoundTicks(AxisX_, FullXMin_, FullXMax_);
  AxisX_->setRange(FullXMin_, FullXMax_);
  SetIntegerRange(AxisY_, 0, FullYMax_);
  Labels_->Reposition();
}

void THistogramPage::ResetZoom()
{
  // A zoom back out with the step of a deep zoom would lay out thousands of labels.
  SetIntegerTicks(AxisY_, std::max(FullYMax_, AxisY_->max() - AxisY_->min()));
  SetRoundTicks(AxisX_, std::min(FullXMin_, AxisX_->min()), std::max(FullXMax_, AxisX_->max()));
  Chart_->zoomReset();
  AxisX_->setRange(FullXMin_, FullXMax_);
  SetIntegerRange(AxisY_, 0, FullYMax_);
}

// ---- trend ----

TTrendPage::TTrendPage(QWidget* parent) : QWidget(parent)
{
  Chart_ = new QChart();
  // Axis numbers with the settings' decimal separator (AxisLocale).
  Chart_->setLocalizeNumbers(true);
  Chart_->legend()->hide();
  Chart_->setMargins(QMargins(4, 4, 4, 4));
  Readings_ = AddLine(Chart_, QColor(30, 60, 160), 1.2);
  Mean_ = AddLine(Chart_, QColor(0, 150, 0), 1.5, Qt::DashLine);
  Upper_ = AddLine(Chart_, QColor(0, 0, 230), 2);
  Lower_ = AddLine(Chart_, QColor(220, 0, 0), 2);
  AxisX_ = new QValueAxis(Chart_);
  AxisX_->setLabelFormat(QStringLiteral("%.0f"));  // "%d" draws nothing with localised numbers
  AxisY_ = new QValueAxis(Chart_);
  Chart_->addAxis(AxisX_, Qt::AlignBottom);
  Chart_->addAxis(AxisY_, Qt::AlignLeft);
  Attach(Chart_, AxisX_, AxisY_);
  View_ = MakeView(this, Chart_);
  View_->setObjectName(QStringLiteral("ChartTrend"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(View_);
  // A zoom shows the points of the new range at full detail.
  connect(AxisX_, &QValueAxis::rangeChanged, this, [this] { Redraw(); });
  connect(Chart_, &QChart::plotAreaChanged, this, [this] { Redraw(); });
  Clear();
}

void TTrendPage::Clear()
{
  Points_.clear();
  for (QLineSeries* series : {Readings_, Mean_, Upper_, Lower_})
    series->clear();
  // A zoom back out with the step of a deep zoom would lay out thousands of labels.
  SetIntegerTicks(AxisX_, std::max(FullXMax_, AxisX_->max() - AxisX_->min()));
  Chart_->zoomReset();
  AxisY_->setTitleText(QString());
  FullXMax_ = 1;
  FullYMin_ = 0;
  FullYMax_ = 1;
  SetIntegerRange(AxisX_, 0, FullXMax_);
  AxisY_->setRange(FullYMin_, FullYMax_);
}

void TTrendPage::ShowData(const TChartData& d)
{
  if (d.StatCount == 0) {
    Clear();
    return;
  }
  // A zoom back out with the step of a deep zoom would lay out thousands of labels.
  SetIntegerTicks(AxisX_, std::max({FullXMax_, double(d.StatCount), AxisX_->max() - AxisX_->min()}));
  Chart_->zoomReset();
  Points_.clear();
  Points_.reserve(qsizetype(d.BlockMeans.size()));
  double yMin = d.MeanV, yMax = d.MeanV;
  for (size_t j = 0; j < d.BlockMeans.size(); ++j) {
    const double v = d.BlockMeans[j];
    Points_.append(QPointF(double(j + 1), v));
    yMin = std::min(yMin, v);
    yMax = std::max(yMax, v);
  }
  const double lastX = Points_.isEmpty() ? 0 : Points_.last().x();
  Mean_->replace({QPointF(0, d.MeanV), QPointF(d.StatCount, d.MeanV)});
  for (auto [series, limit] : {std::pair{Upper_, &d.Upper}, std::pair{Lower_, &d.Lower}}) {
    if (!*limit) {
      series->clear();
      continue;
    }
    series->replace({QPointF(0, (*limit)->Value), QPointF(lastX, (*limit)->Value)});
    yMin = std::min(yMin, (*limit)->Value);
    yMax = std::max(yMax, (*limit)->Value);
  }
  const double margin = yMax > yMin ? (yMax - yMin) * 0.05 : std::max(1.0, std::abs(yMax) * 0.05);
  FullYMin_ = yMin - margin;
  FullYMax_ = yMax + margin;
  FullXMax_ = d.StatCount;
  AxisY_->setTitleText(d.UnitName);
  Chart_->setLocale(AxisLocale(d.DecimalSeparator));
  Readings_->setPointsVisible(Points_.size() <= 100);
  Redrawing_ = true;  // one reduction for the final ranges
  AxisY_->setRange(FullYMin_, FullYMax_);
  // Round numbers on the value axis; the range only widens.
  AxisY_->applyNiceNumbers();
  FullYMin_ = AxisY_->min();
  FullYMax_ = AxisY_->max();
  AxisY_->setLabelFormat(AxisLabelFormat(d.MeanDecimals, std::max(std::abs(FullYMin_), std::abs(FullYMax_))));
  SetIntegerRange(AxisX_, 0, FullXMax_);
  Redrawing_ = false;
  Redraw();
}

void TTrendPage::Redraw()
{
  if (Redrawing_)
    return;
  Redrawing_ = true;
  SetIntegerTicks(AxisX_, AxisX_->max() - AxisX_->min());
  const int columns = std::max(200, int(Chart_->plotArea().width()));
  const QVector<QPointF> shown = ReduceSeries(Points_, AxisX_->min(), AxisX_->max(), columns);
  // A dense line is drawn as a hairline: a wide antialiased stroke over thousands of steep
  // segments costs a hundred times more and shows the same.
  QPen pen = Readings_->pen();
  const qreal width = shown.size() > columns ? 0.0 : 1.2;
  if (pen.widthF() != width) {
    pen.setWidthF(width);
    Readings_->setPen(pen);
  }
  View_->setRenderHint(QPainter::Antialiasing, width > 0);
  Readings_->replace(shown);
  Redrawing_ = false;
}

void TTrendPage::ResetZoom()
{
  // A zoom back out with the step of a deep zoom would lay out thousands of labels.
  SetIntegerTicks(AxisX_, std::max(FullXMax_, AxisX_->max() - AxisX_->min()));
  Chart_->zoomReset();
  SetIntegerRange(AxisX_, 0, FullXMax_);
  AxisY_->setRange(FullYMin_, FullYMax_);
}

// ---- distribution pie ----

TDistributionChart::TDistributionChart(QWidget* parent) : QChartView(parent)
{
  auto* chart = new QChart();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->detachFromChart();
  chart->legend()->setBackgroundVisible(false);
  Pie_ = new QPieSeries(chart);
  chart->addSeries(Pie_);
  setChart(chart);
  setRenderHint(QPainter::Antialiasing);
  setObjectName(QStringLiteral("ReadingDistribution"));
}

void TDistributionChart::Clear()
{
  Pie_->clear();
}

void TDistributionChart::ShowBatch(const TBatchObject& record)
{
  Clear();
  if (record.StatCount == 0)
    return;
  auto add = [this](const std::string& percent, const QString& phrase, int count, const QColor& color) {
    QPieSlice* slice = Pie_->append(QString::fromStdString(percent) + u' ' + phrase, count);
    slice->setColor(color);
  };
  add(record.WithinText, tr("within the limits"), record.WithinCount, QColor(0, 170, 0));
  if (HasValue(record.UpperLimit()))
    add(record.AboveText, tr("above the limit"), record.AboveCount, QColor(0, 0, 220));
  if (HasValue(record.LowerLimit()))
    add(record.BelowText, tr("below the limit"), record.BelowCount, QColor(220, 0, 0));
  // White borders part the slices. An empty slice, or one that is the whole circle, would
  // draw its border as a line from the centre to 12 o'clock, parting nothing.
  for (QPieSlice* slice : Pie_->slices()) {
    if (slice->value() > 0 && slice->value() < Pie_->sum())
      slice->setBorderColor(Qt::white);
    else
      slice->setPen(Qt::NoPen);
  }
  PlaceLegend();
}

void TDistributionChart::resizeEvent(QResizeEvent* event)
{
  QChartView::resizeEvent(event);
  PlaceLegend();
}

// The attached legend is squeezed beside the pie and cuts its phrases (longer
// still when translated): it is placed by hand, right of the pie when its phrases fit
// there, else below it over the whole width.
void TDistributionChart::PlaceLegend()
{
  QLegend* legend = chart()->legend();
  const qreal w = std::max(1, width()), h = std::max(1, height());
  // The legend would elide a phrase wider than the chart: its font shrinks instead (to
  // 70 % at most), so the phrase shows whole.
  QFont font = this->font();
  auto widestIn = [this](const QFont& f) {
    const QFontMetrics m(f);
    int widest = 0;
    for (const QPieSlice* slice : Pie_->slices())
      widest = std::max(widest, m.horizontalAdvance(slice->label()));
    // The legend's marker and paddings take about five text heights.
    return widest + 5 * m.height();
  };
  const qreal full = widestIn(font);
  if (full > w && font.pointSizeF() > 0)
    font.setPointSizeF(std::max(0.7, (w - 4) / full) * font.pointSizeF());
  legend->setFont(font);
  const QFontMetrics metrics(font);
  const int widest = widestIn(font) - 5 * metrics.height();
  const qreal needed = widest + 5 * metrics.height();
  const qreal legendHeight = (Pie_->count() + 1) * 2.0 * metrics.height();
  qreal pieWidth = w, pieHeight = h;
  if (needed <= w * 0.6) {
    pieWidth = w - needed;
    legend->setGeometry(QRectF(pieWidth, (h - legendHeight) / 2, needed, legendHeight));
  } else {
    pieHeight = std::max<qreal>(1, h - legendHeight);
    legend->setGeometry(QRectF(std::max<qreal>(0, (w - needed) / 2), pieHeight, std::min(w, needed), legendHeight));
  }
  legend->update();
  const qreal side = std::max<qreal>(1, std::min(pieWidth, pieHeight));
  Pie_->setHorizontalPosition(pieWidth / 2 / w);
  Pie_->setVerticalPosition(pieHeight / 2 / h);
  Pie_->setPieSize(0.9 * side / std::min(w, h));
}
