/*
 * Draws a batch's histogram and trend chart as vectors with a QPainter into a given rectangle.
 * TPlot does the shared work: its constructor picks the tick steps, measures the y labels to size
 * the plot rectangle, and draws the grid, the axis labels and the titles straight away. Anything
 * drawn after that, through Map, lies on top of the grid. DrawHistogram takes its bars, curve and
 * marks from LayoutHistogram. DrawTrend builds its own value range and thins the block means with
 * ReduceSeries. Both functions restore the painter's state on return.
 */
#include "report/report_charts.h"

#include "report/chart_style.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

const QColor kMeanColor(0, 150, 0);
const QColor kBarColor(90, 140, 220);
const QColor kBarEdge(30, 60, 140);

int DecimalsOf(double step)
{
  // The decimals follow the step: 5 gives 0, 0.1 gives 1 and 0.02 gives 2, capped at 6. The 1e-9
  // keeps a step of 0.1, whose log is not exactly -1, from getting 2 decimals.
  return step >= 1 ? 0 : std::min(6, int(std::ceil(-std::log10(step) - 1e-9)));
}

// A plot: value ranges mapped onto the pixel rectangle left after the axis labels.
class TPlot {
 public:
  // An empty or inverted range is widened to one unit above its start, so Map never divides by
  // zero.
  TPlot(QPainter& painter, const QRectF& area, double x0, double x1, double y0, double y1, const QString& xTitle,
        const QString& yTitle, bool integerX)
      : P(painter), X0(x0), X1(x1 > x0 ? x1 : x0 + 1), Y0(y0), Y1(y1 > y0 ? y1 : y0 + 1)
  {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(7);
    P.setFont(font);
    const QFontMetricsF fm(font, P.device());
    Line = fm.height();
    const double dpi = P.device()->logicalDpiX();
    YStep = NiceStep(Y1 - Y0, 6);
    XStep = NiceStep(X1 - X0, 8);
    // Trend positions are block numbers, so the x step is rounded to a whole number of at least 1.
    if (integerX)
      XStep = std::max(1.0, std::round(XStep));
    double labelWidth = 0;
    // The loop starts at the first multiple of the step at or above Y0. The tolerance keeps the
    // tick at Y1 when summed steps overshoot it by rounding, as 0.2 added five times does.
    for (double v = std::ceil(Y0 / YStep) * YStep; v <= Y1 + YStep * 1e-9; v += YStep)
      labelWidth = std::max(labelWidth, fm.horizontalAdvance(Label(v, YStep)));
    const double pad = dpi * 0.05;
    // The plot's left edge leaves room for the widest y label, two pads and, with a title, one
    // rotated text line. The top leaves one line for the labels above the marks.
    Plot = QRectF(area.left() + labelWidth + pad * 2 + (yTitle.isEmpty() ? 0 : Line + pad), area.top() + Line, 0, 0);
    Plot.setRight(area.right() - pad * 3);
    Plot.setBottom(area.bottom() - Line * (xTitle.isEmpty() ? 1 : 2) - pad * 2);
    // Both pens are at least one pixel wide; at 600 dpi Thin is 3 pixels and Grid 2.
    Thin = QPen(Qt::black, std::max(1.0, dpi / 200));
    Grid = QPen(QColor(210, 210, 210), std::max(1.0, dpi / 300));
    DrawAxes(xTitle, yTitle, fm, pad);
  }

  QPointF Map(double x, double y) const
  {
    // Device y grows downwards, so values are measured up from the bottom. With Y0=0, Y1=10 and a
    // height of 100, y=2.5 lands 25 pixels above the bottom.
    return {Plot.left() + (x - X0) / (X1 - X0) * Plot.width(), Plot.bottom() - (y - Y0) / (Y1 - Y0) * Plot.height()};
  }
  // Converts points to device pixels: 1.5 points at 300 dpi is 6.25 pixels.
  double Pen(double points) const { return points * P.device()->logicalDpiX() / 72.0; }

  // A label centred above a point; near a side of the plot it moves inward to stay whole.
  void LabelAt(double x, double y, const QString& text, const QColor& color) const
  {
    const QPointF at = Map(x, y);
    const double width = QFontMetricsF(P.font(), P.device()).horizontalAdvance(text) + Pen(1);
    // The upper bound is never below the left edge, which keeps std::clamp valid when the label is
    // wider than the plot; such a label starts at the left edge.
    const double left = std::clamp(at.x() - width / 2, Plot.left(), std::max(Plot.left(), Plot.right() - width));
    P.setPen(color);
    P.drawText(QRectF(left, at.y() - Line - Pen(1), width, Line), Qt::AlignHCenter | Qt::AlignBottom, text);
  }

  QPainter& P;
  QRectF Plot;
  double X0, X1, Y0, Y1;
  double XStep = 1, YStep = 1;
  double Line = 10;
  QPen Thin, Grid;

 private:
  static QString Label(double v, double step)
  {
    // Values within a billionth of a step of zero print as 0, so a tick sum such as -1e-17 does
    // not show a minus sign.
    return QString::number(std::abs(v) < step * 1e-9 ? 0.0 : v, 'f', DecimalsOf(step));
  }

  void DrawAxes(const QString& xTitle, const QString& yTitle, const QFontMetricsF& fm, double pad)
  {
    P.setBrush(Qt::NoBrush);
    for (double v = std::ceil(Y0 / YStep) * YStep; v <= Y1 + YStep * 1e-9; v += YStep) {
      const double y = Map(X0, v).y();
      P.setPen(Grid);
      P.drawLine(QPointF(Plot.left(), y), QPointF(Plot.right(), y));
      P.setPen(Qt::black);
      // A 1000-pixel box that ends one pad left of the plot, with the label aligned right inside
      // it.
      P.drawText(QRectF(Plot.left() - 1000 - pad, y - Line / 2, 1000, Line), Qt::AlignRight | Qt::AlignVCenter,
                 Label(v, YStep));
    }
    for (double v = std::ceil(X0 / XStep) * XStep; v <= X1 + XStep * 1e-9; v += XStep) {
      const double x = Map(v, Y0).x();
      P.setPen(Grid);
      P.drawLine(QPointF(x, Plot.top()), QPointF(x, Plot.bottom()));
      P.setPen(Qt::black);
      P.drawText(QRectF(x - 500, Plot.bottom() + pad, 1000, Line), Qt::AlignHCenter | Qt::AlignTop, Label(v, XStep));
    }
    P.setPen(Thin);
    P.drawRect(Plot);
    P.setPen(Qt::black);
    if (!xTitle.isEmpty())
      P.drawText(QRectF(Plot.left(), Plot.bottom() + pad + Line, Plot.width(), Line), Qt::AlignHCenter, xTitle);
    if (!yTitle.isEmpty()) {
      P.save();
      // The title's column is placed by the width of the Y1 label, one line plus two pads left of
      // it.
      P.translate(Plot.left() - fm.horizontalAdvance(Label(Y1, YStep)) - 2 * pad - Line, Plot.center().y());
      P.rotate(-90);
      P.drawText(QRectF(-Plot.height() / 2, 0, Plot.height(), Line), Qt::AlignHCenter | Qt::AlignTop, yTitle);
      P.restore();
    }
  }
};

// Runs from value 0 up to `top`. Flat caps end the line exactly at the data values.
void VerticalLine(const TPlot& plot, double x, double top, const QColor& color, double width,
                  Qt::PenStyle style = Qt::SolidLine)
{
  plot.P.setPen(QPen(color, plot.Pen(width), style, Qt::FlatCap));
  plot.P.drawLine(plot.Map(x, 0), plot.Map(x, top));
}

void HorizontalLine(const TPlot& plot, double y, double x0, double x1, const QColor& color,
                    Qt::PenStyle style = Qt::SolidLine)
{
  plot.P.setPen(QPen(color, plot.Pen(1.5), style, Qt::FlatCap));
  plot.P.drawLine(plot.Map(x0, y), plot.Map(x1, y));
}

}  // namespace

void DrawHistogram(QPainter& painter, const QRectF& area, const TChartData& data)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const THistogramLayout layout = LayoutHistogram(data);
  const TPlot plot(painter, area, layout.XMin, layout.XMax, 0, layout.YMax, data.UnitName, QString(), false);
  // The clip reaches two text lines above the plot, so labels over marks near the top stay
  // visible.
  painter.setClipRect(plot.Plot.adjusted(0, -plot.Line * 2, 0, 0));

  // Without values, only the empty axes are drawn.
  if (data.StatCount > 0) {
    painter.setPen(QPen(kBarEdge, plot.Pen(0.5)));
    painter.setBrush(kBarColor);
    const double half = layout.BarWidth / 2;
    for (const QPointF& bar : layout.Bars)
      painter.drawRect(QRectF(plot.Map(bar.x() - half, bar.y()), plot.Map(bar.x() + half, 0)));
    painter.setBrush(Qt::NoBrush);
    const TNormalCurve& curve = layout.Curve;
    if (!curve.Points.isEmpty()) {
      QPainterPath path;
      path.moveTo(plot.Map(curve.Points.front().x(), curve.Points.front().y()));
      for (const QPointF& p : curve.Points)
        path.lineTo(plot.Map(p.x(), p.y()));
      painter.setPen(QPen(Qt::black, plot.Pen(1)));
      painter.drawPath(path);
      // Seven marks, at -3 to +3 standard deviations, are read from StdDevMarks at index z+3 and
      // labelled "-3x" to "3x".
      for (int z = -3; z <= 3; ++z) {
        const QPointF mark = curve.StdDevMarks[std::size_t(z + 3)];
        VerticalLine(plot, mark.x(), mark.y(), Qt::black, 0.5);
        plot.LabelAt(mark.x(), mark.y(), QString::number(z) + QLatin1Char('x'), Qt::black);
      }
    }
    auto markLine = [&](const THistogramMark& mark, const QColor& color, double width, Qt::PenStyle style) {
      VerticalLine(plot, mark.X, mark.Top, color, width, style);
      plot.LabelAt(mark.X, mark.Top, mark.Text, color);
    };
    if (layout.Upper)
      markLine(*layout.Upper, kUpperColor, 2, Qt::SolidLine);
    if (layout.Lower)
      markLine(*layout.Lower, kLowerColor, 2, Qt::SolidLine);
    if (layout.Ndft)
      markLine(*layout.Ndft, kNdftColor, 2, Qt::DashDotLine);
    if (layout.NdftLow)
      markLine(*layout.NdftLow, kNdftColor, 1.5, Qt::DotLine);
    if (layout.MaxDft)
      markLine(*layout.MaxDft, QColor(150, 0, 150), 2, Qt::DashDotLine);
    // The mean is drawn last, so it lies over any mark at the same place.
    markLine(layout.Mean, kMeanColor, 2, Qt::DashLine);
  }
  painter.restore();
}

void DrawTrend(QPainter& painter, const QRectF& area, const TChartData& data)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  double lo = data.MinV, hi = data.MaxV;
  if (data.Lower)
    lo = std::min(lo, data.Lower->Value);
  if (data.Upper)
    hi = std::max(hi, data.Upper->Value);
  // With a flat series the margin is 5% of the value and at least 1: all readings at 20 give 19 to
  // 21, and at 100 give 95 to 105.
  const double margin = hi > lo ? (hi - lo) * 0.05 : std::max(1.0, std::abs(hi) * 0.05);
  const int n = data.StatCount;
  // The x range is 0 to n, and at least 0 to 1. Block j is plotted at x=j+1, so the last one lands
  // on the right edge.
  const TPlot plot(painter, area, 0, std::max(1, n), lo - margin, hi + margin, QString(), data.UnitName, true);
  painter.setClipRect(plot.Plot);
  if (n > 0) {
    if (data.Upper)
      HorizontalLine(plot, data.Upper->Value, 0, n, kUpperColor);
    if (data.Lower)
      HorizontalLine(plot, data.Lower->Value, 0, n, kLowerColor);
    HorizontalLine(plot, data.MeanV, 0, n, kMeanColor, Qt::DashLine);
    QVector<QPointF> points;
    points.reserve(qsizetype(data.BlockMeans.size()));
    for (std::size_t j = 0; j < data.BlockMeans.size(); ++j)
      points.append(QPointF(double(j + 1), data.BlockMeans[j]));
    // More points than the plot has device pixels would only be drawn over each other.
    points = ReduceSeries(points, 0, n, std::max(1, int(plot.Plot.width())));
    QPainterPath path;
    for (qsizetype i = 0; i < points.size(); ++i) {
      const QPointF p = plot.Map(points[i].x(), points[i].y());
      if (i == 0)
        path.moveTo(p);
      else
        path.lineTo(p);
    }
    painter.setPen(QPen(kBarEdge, plot.Pen(1)));
    painter.drawPath(path);
    // Dots mark the points only up to 200 values.
    if (n <= 200) {
      painter.setBrush(kBarEdge);
      const double r = plot.Pen(1.5);
      for (const QPointF& p : points)
        painter.drawEllipse(plot.Map(p.x(), p.y()), r, r);
    }
  }
  painter.restore();
}
