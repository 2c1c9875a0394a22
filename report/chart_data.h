#pragma once
// The numbers the histogram and the trend diagram are drawn from. Every value goes through
// FormatValue with one shared unit floor, so both charts use the unit of the largest value;
// the rounded values are the chart coordinates.

#include <QLocale>
#include <QPointF>
#include <QString>
#include <QVector>
#include <array>
#include <optional>
#include <vector>

#include "batch/display_settings.h"
#include "batch/statistics.h"

class TBatchObject;

struct TChartLimit {
  double Value = 0;  // rounded, in the chart unit
  QString Text;      // formatted
};

struct TChartData {
  int StatCount = 0;
  int Unit = 0;  // the shared unit floor after all values
  QString UnitName;
  double MaxV = 0, MinV = 0, MeanV = 0, StdV = 0;
  QString MeanText;
  std::vector<double> BlockMeans;  // rounded block means, block order
  int MeanDecimals = 0;            // largest number of decimals of a block mean
  char DecimalSeparator = '.';     // of the display settings, for the axis numbers too
  std::optional<TChartLimit> Upper;
  std::optional<TChartLimit> Lower;
  // NDFT and the lowest reading it allows, when the batch is judged by a rule based on NDFT.
  std::optional<TChartLimit> Ndft;
  std::optional<TChartLimit> NdftLow;
  std::optional<TChartLimit> MaxDft;  // the ISO 19840 maximum, when the criteria give one
};

TChartData BuildChartData(const TBatchObject& record, const TDisplaySettings& display);

struct TAcceptanceCriteria;
// Adds the NDFT lines of `criteria` (ISO 19840: NDFT and 80 %, PSPC: NDFT and 90 %) in the
// chart's unit; none for other standards or when NDFT would need another unit.
void AddAcceptanceLines(TChartData& data, const TAcceptanceCriteria& criteria, const TDisplaySettings& display);

// BuildChartData that keeps the rounded block means of its last call: a refresh that leaves
// the block means alone (a limit change) does not format them all again.
class TChartDataBuilder {
 public:
  const TChartData& Build(const TBatchObject& record, const TDisplaySettings& display);
  void Clear();

 private:
  TChartData Data_;
  std::vector<TBlockResult> Blocks_;
  TDisplaySettings Display_;
  int MeansFloor_ = -1;  // unit floor the means were formatted with; -1: nothing kept
  int FloorAfterMeans_ = 0;
};

// Label format of a value axis: at most `decimals` decimals, trailing zeros dropped
// ("0.##"), for values up to `largest` in size. Used with AxisLocale, which gives the
// numbers the settings' decimal separator.
QString AxisLabelFormat(int decimals, double largest);
// The locale the charts format their axis numbers with: `separator` as the decimal
// separator, no group separators.
QLocale AxisLocale(char separator);

// Histogram of the rounded block means: 31 classes, class i with the upper edge
// minV + i x w (w = (maxV - minV) / 30); a value goes to the first class whose edge it does
// not exceed; values above the last edge are not counted.
struct THistogram {
  static constexpr int kClasses = 31;
  double ClassWidth = 0;
  std::array<int, kClasses> Counts{};
  int MaxCount = 0;
};
THistogram BuildHistogram(const TChartData& data);

// Normal curve of the histogram (only when StdV is not 0): 601 points for z = -3..3 in steps
// of 0.01, with a vertical line to the axis at each whole z; Height0 is the curve's top.
struct TNormalCurve {
  QVector<QPointF> Points;
  std::array<QPointF, 7> StdDevMarks{};  // (x, height) for z = -3..3
  double Height0 = 0;
};
TNormalCurve BuildNormalCurve(const TChartData& data, double classWidth);

// Where the histogram's parts go, in chart coordinates (x in the chart unit, y in counts):
// one layout for the page on screen and the report on paper.
struct THistogramMark {
  double X = 0;
  double Top = 0;  // the line runs from the axis up to here; its label sits above
  QString Text;
};
struct THistogramLayout {
  THistogram Histogram;
  // The value axis: every block mean, three standard deviations either side of the mean and
  // every line, widened by half a percent outward.
  double XMin = 0, XMax = 1;
  // The count axis: one above the highest class, or above the top of the normal curve.
  double YMax = 1;
  // Class i is centred on minV + i x w - w / 2, with gaps between the bars (a narrow bar when
  // all block means are equal).
  double BarWidth = 0;
  std::vector<QPointF> Bars;  // (centre, count) of each class with readings
  std::optional<THistogramMark> Upper, Lower, Ndft, NdftLow, MaxDft;
  THistogramMark Mean;
  TNormalCurve Curve;  // no points when the standard deviation is 0
};
// Nothing to draw (no bars, no lines) without statistics.
THistogramLayout LayoutHistogram(const TChartData& data);

// A drawing-faithful reduction of a series ordered by x: within [xFrom, xTo] the points are
// grouped into `columns` equal x ranges and each group keeps its first, smallest, largest
// and last point (in x order). With few points, all points in range are kept. One point on
// either side of the range is kept, so lines run on to the edges.
QVector<QPointF> ReduceSeries(const QVector<QPointF>& points, double xFrom, double xTo, int columns);
