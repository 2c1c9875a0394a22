/*
 * Turns summary rows into one chart mark per batch and paints them with a QPainter: a bar from the
 * smallest to the largest block mean, a dot at the mean, and short horizontal segments for each
 * batch's limits and NDFT across its own slot. TLayout is built fresh by both DrawSummaryChart and
 * SummaryChartMarkAt from the same device, area and data. A point tested later therefore falls
 * into the same slot its mark was drawn in. The layout picks one display unit from the largest
 * magnitude, pads the range and rounds it to whole steps. It also reserves a left column as wide
 * as the widest tick label.
 */
#include "report/summary_chart.h"

#include "report/chart_style.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "batch/cp1252.h"
#include "batch/value_format.h"

namespace {

// Colour of marks whose batch does not fail; failing marks take SummaryFailingColor instead.
const QColor kPassColor(30, 60, 160);

// Used both to measure labels in TLayout and to paint them, so the reserved label column fits the
// drawn text.
QFont ChartFont()
{
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(7);
  return font;
}

// Where things go: the value range in the display unit mapped onto the plot rectangle.
class TLayout {
 public:
  // The range is taken over Low, High, Lower, Upper and Ndft; non-finite values such as NoValue()
  // limits are skipped so they cannot stretch the axis.
  TLayout(const QPaintDevice& device, const QRectF& area, const TSummaryChartData& d) : Data(d)
  {
    // One unit for the whole axis: that of the largest value.
    double lo = INFINITY, hi = -INFINITY;
    auto take = [&](double v) {
      if (std::isfinite(v)) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    };
    for (const TSummaryChartMark& m : d.Marks) {
      take(m.Low);
      take(m.High);
      take(m.Lower);
      take(m.Upper);
      take(m.Ndft);
    }
    // No finite value at all (for example, no marks) falls back to 0..1 micrometres.
    if (!std::isfinite(lo)) {
      lo = 0;
      hi = 1;
    }
    int floor = 0;
    // Called only for its `floor` output, the unit index chosen for the largest magnitude; the
    // formatted text is discarded.
    FormatValue(d.Display, std::max(std::fabs(hi), std::fabs(lo)), 0, floor);
    Unit = floor;
    const std::string_view unit = ::UnitName(floor);
    UnitName = QString::fromLatin1(unit.data(), qsizetype(unit.size()));
    // Divisor turns micrometres into the display unit; Y0, Y1 and Step are all in display units.
    Divisor = UnitDivisor(floor);
    double y0 = lo / Divisor, y1 = hi / Divisor;
    // The pad is 8 % of the span, but never less than 1 % of the top value, so equal values still
    // give a visible range. For example, 100..200 pads by 8 to 92..208.
    const double pad = std::max((y1 - y0) * 0.08, std::fabs(y1) * 0.01 + 1e-9);
    // Thicknesses are not negative: the axis starts at 0 at the lowest.
    y0 = lo >= 0 ? std::max(0.0, y0 - pad) : y0 - pad;
    y1 += pad;
    // Y0 and Y1 are then snapped outward to whole multiples of Step, so each gridline lands on a
    // step.
    Step = NiceStep(y1 - y0, 6);
    Y0 = std::floor(y0 / Step) * Step;
    Y1 = std::ceil(y1 / Step) * Step;

    const QFontMetricsF fm(ChartFont(), &device);
    Line = fm.height();
    double labelWidth = fm.horizontalAdvance(UnitName);
    // The Step*1e-9 tolerance keeps accumulated rounding from dropping the top tick;
    // DrawSummaryChart loops the same way, so exactly the drawn labels are measured.
    for (double v = Y0; v <= Y1 + Step * 1e-9; v += Step)
      labelWidth = std::max(labelWidth, fm.horizontalAdvance(Label(v)));
    // A gap of 0.05 inch in device pixels; 30 pixels at 600 dpi.
    const double gap = device.logicalDpiX() * 0.05;
    // The left edge leaves the label column plus two gaps; the top leaves one text line for the
    // unit name.
    Plot = QRectF(area.left() + labelWidth + 2 * gap, area.top() + Line, 0, 0);
    Plot.setRight(area.right() - gap);
    Plot.setBottom(area.bottom() - gap);
    // Each mark gets an equal slot; with no marks the whole width is one slot.
    Slot = d.Marks.empty() ? Plot.width() : Plot.width() / double(d.Marks.size());
  }

  double X(std::size_t i) const { return Plot.left() + Slot * (double(i) + 0.5); }
  // Divides micrometres into display units, then maps Y0..Y1 linearly onto bottom..top: with Y0 0,
  // Y1 200 and Divisor 1, a value of 100 lands halfway up.
  double Y(double micrometres) const
  {
    return Plot.bottom() - (micrometres / Divisor - Y0) / (Y1 - Y0) * Plot.height();
  }
  QString Label(double v) const
  {
    // Values within a millionth of a step of zero print as 0, so a residue like 1e-17 from
    // repeated addition does not appear in exponent form.
    QString text = QString::number(std::fabs(v) < Step * 1e-6 ? 0.0 : v, 'g', 6);
    if (Data.Display.DecimalSeparator != '.')
      text.replace(QLatin1Char('.'), QLatin1Char(Data.Display.DecimalSeparator));
    return text;
  }

  // Held by reference, so the layout must not outlive the chart data it was built from.
  const TSummaryChartData& Data;
  int Unit = 0;
  QString UnitName;
  double Divisor = 1, Y0 = 0, Y1 = 1, Step = 1, Line = 10, Slot = 1;
  QRectF Plot;
};

}  // namespace

QColor SummaryFailingColor()
{
  return QColor(200, 0, 0);
}

// Rows that are unreadable or have no blocks get no mark, so mark indices can differ from row
// indices; Row keeps the link back.
TSummaryChartData SummaryChartData(const std::vector<TSummaryRow>& rows, const TDisplaySettings& display)
{
  TSummaryChartData d;
  d.Display = display;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TSummaryRow& r = rows[i];
    if (!r.Readable() || r.Blocks == 0)
      continue;
    TSummaryChartMark m;
    m.Row = int(i);
    // The batch name is stored in CP1252; an empty name falls back to the file path.
    m.Name = QString::fromStdString(Cp1252ToUtf8(r.BatchName));
    if (m.Name.isEmpty())
      m.Name = QString::fromStdString(r.File);
    m.Mean = r.Mean;
    m.Low = r.Minimum;
    m.High = r.Maximum;
    m.Lower = r.LowerLimit;
    m.Upper = r.UpperLimit;
    const TAcceptanceStandard standard = r.Acceptance.Criteria.Standard;
    // An NDFT line is shown only under the Iso19840 and Pspc standards; otherwise NoValue() makes
    // `level` skip it.
    m.Ndft = standard == TAcceptanceStandard::Iso19840 || standard == TAcceptanceStandard::Pspc
                 ? r.Acceptance.Criteria.Ndft
                 : NoValue();
    m.Failing = r.Verdict() == TSummaryVerdict::Fail;
    d.Marks.push_back(std::move(m));
  }
  return d;
}

void DrawSummaryChart(QPainter& p, const QRectF& area, const TSummaryChartData& d)
{
  const TLayout l(*p.device(), area, d);
  // Line widths scale with resolution but never drop below one pixel: 150 dpi gives 1, 600 dpi
  // gives 4.
  const double px = std::max(1.0, p.device()->logicalDpiX() / 150.0);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(ChartFont());

  // Grid and value axis.
  p.setPen(QPen(QColor(210, 210, 210), px * 0.5));
  for (double v = l.Y0; v <= l.Y1 + l.Step * 1e-9; v += l.Step) {
    const double y = l.Plot.bottom() - (v - l.Y0) / (l.Y1 - l.Y0) * l.Plot.height();
    p.drawLine(QPointF(l.Plot.left(), y), QPointF(l.Plot.right(), y));
  }
  p.setPen(Qt::black);
  for (double v = l.Y0; v <= l.Y1 + l.Step * 1e-9; v += l.Step) {
    const double y = l.Plot.bottom() - (v - l.Y0) / (l.Y1 - l.Y0) * l.Plot.height();
    // Tick labels are right-aligned and end three pen units before the plot's left edge,
    // vertically centred on their gridline.
    p.drawText(QRectF(area.left(), y - l.Line / 2, l.Plot.left() - area.left() - px * 3, l.Line),
               Qt::AlignRight | Qt::AlignVCenter, l.Label(v));
  }
  p.drawText(QRectF(area.left(), area.top(), l.Plot.left() - area.left(), l.Line), Qt::AlignLeft | Qt::AlignTop,
             l.UnitName);
  p.setPen(QPen(Qt::black, px * 0.7));
  p.drawRect(l.Plot);

  // Each batch's limits and NDFT over its own slot: one line where the batches agree.
  auto level = [&](double TSummaryChartMark::*member, const QColor& color, Qt::PenStyle style) {
    p.setPen(QPen(color, px * 1.2, style));
    for (std::size_t i = 0; i < d.Marks.size(); ++i) {
      const double v = d.Marks[i].*member;
      if (!std::isfinite(v))
        continue;
      const double y = l.Y(v);
      p.drawLine(QPointF(l.X(i) - l.Slot / 2, y), QPointF(l.X(i) + l.Slot / 2, y));
    }
  };
  // Levels are drawn before the marks so that bars and dots sit on top of them.
  level(&TSummaryChartMark::Upper, kUpperColor, Qt::SolidLine);
  level(&TSummaryChartMark::Lower, kLowerColor, Qt::SolidLine);
  level(&TSummaryChartMark::Ndft, kNdftColor, Qt::DashLine);

  // The marks: a bar over the block means, a dot at the mean.
  const double radius = std::clamp(l.Slot * 0.3, px * 1.2, px * 4);
  for (std::size_t i = 0; i < d.Marks.size(); ++i) {
    const TSummaryChartMark& m = d.Marks[i];
    const QColor color = m.Failing ? SummaryFailingColor() : kPassColor;
    const double x = l.X(i);
    p.setPen(QPen(color, std::max(px, std::min(l.Slot * 0.2, px * 2))));
    p.drawLine(QPointF(x, l.Y(m.Low)), QPointF(x, l.Y(m.High)));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(x, l.Y(m.Mean)), radius, radius);
  }
  p.restore();
}

// Returns an index into d.Marks, not a summary row; use that mark's Row to reach the row.
int SummaryChartMarkAt(const QPaintDevice& device, const QRectF& area, const TSummaryChartData& d, QPointF point)
{
  if (d.Marks.empty())
    return -1;
  const TLayout l(device, area, d);
  // The plot is widened by one text line above and below, so bars touching the top or bottom edge
  // can still be hit.
  if (!l.Plot.adjusted(0, -l.Line, 0, l.Line).contains(point))
    return -1;
  // Clamping keeps points on the plot's edges inside the first or last slot.
  const auto i = std::size_t(std::clamp((point.x() - l.Plot.left()) / l.Slot, 0.0, double(d.Marks.size() - 1)));
  // Near the bar of that slot, not anywhere in its column.
  const TSummaryChartMark& m = d.Marks[i];
  // Half a text line of slack above the highest and below the lowest block mean.
  const double top = l.Y(m.High) - l.Line / 2, bottom = l.Y(m.Low) + l.Line / 2;
  return point.y() >= top && point.y() <= bottom ? int(i) : -1;
}
