/*
 * Turns a batch record into chart coordinates and lays out the histogram. Every value is formatted
 * through FormatValue with one shared unit floor that each call may raise, so the statistics,
 * block means and limits end up rounded in one unit. Build runs this pass and repeats it when the
 * floor ends above the one the maximum alone gives. TChartDataBuilder keeps the last call's block
 * means together with their blocks, settings and floors, so a pass with the same inputs copies
 * them instead of formatting every block again. The histogram, normal curve, layout, series
 * reduction and acceptance lines all work on the finished TChartData.
 */
#include "report/chart_data.h"

#include "batch/acceptance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "batch/batch_object.h"
#include "batch/no_value.h"
#include "batch/value_format.h"

namespace {

struct TMeansCache {
  const std::vector<TBlockResult>* Blocks = nullptr;  // the blocks the kept means belong to
  const TDisplaySettings* Display = nullptr;
  int MeansFloor = -1;
  int FloorAfterMeans = 0;
  const std::vector<double>* Means = nullptr;
  int MeanDecimals = 0;
};

// One pass over every chart value with a shared unit floor starting at `floor`. When the
// cache holds the means for the same blocks, settings and floor, they are taken from it.
// Returns the floor the block means were formatted with.
int FormatAll(const TBatchObject& record, const TDisplaySettings& display, int& floor, TChartData& d,
              const TMeansCache* cache, int* floorAfterMeans)
{
  // `floor` is captured by reference and passed in and out of FormatValue, so each value may raise
  // the floor for every value formatted after it.
  auto format = [&](double v) { return ::FormatValue(display, v, 0, floor); };
  d.MaxV = format(record.Maximum).Rounded;
  d.MinV = format(record.Minimum).Rounded;
  const TFormattedValue mean = format(record.Mean);
  d.MeanV = mean.Rounded;
  d.MeanText = QString::fromStdString(mean.Text);
  d.StdV = format(record.StdDev).Rounded;

  // The floor from before the block means is the key the cache is matched against.
  const int meansFloor = floor;
  // The cache applies only when the starting floor, the display settings and the blocks all match.
  // Then the floor the means left behind is restored as well, so the limits continue exactly as
  // after a fresh pass.
  if (cache && cache->MeansFloor == meansFloor && *cache->Display == display && *cache->Blocks == record.BlockResults) {
    d.BlockMeans = *cache->Means;
    d.MeanDecimals = cache->MeanDecimals;
    floor = cache->FloorAfterMeans;
  } else {
    d.BlockMeans.clear();
    d.BlockMeans.reserve(record.BlockResults.size());
    d.MeanDecimals = 0;
    for (const TBlockResult& block : record.BlockResults) {
      const TFormattedValue v = format(block.Mean);
      d.BlockMeans.push_back(v.Rounded);
      // MeanDecimals is the largest decimal count among all block means.
      d.MeanDecimals = std::max(d.MeanDecimals, v.Decimals);
    }
  }
  if (floorAfterMeans)
    *floorAfterMeans = floor;
  auto limit = [&](double value) -> std::optional<TChartLimit> {
    // A missing limit stays empty and leaves the floor alone.
    if (IsNoValue(value))
      return std::nullopt;
    const TFormattedValue v = format(value);
    return TChartLimit{v.Rounded, QString::fromStdString(v.Text)};
  };
  d.Upper = limit(record.UpperLimit());
  d.Lower = limit(record.LowerLimit());
  return meansFloor;
}

TChartData Build(const TBatchObject& record, const TDisplaySettings& display, const TMeansCache* cache, int* meansFloor,
                 int* floorAfterMeans)
{
  TChartData d;
  d.StatCount = record.StatCount;
  // Without statistics, nothing is formatted and Unit stays 0.
  if (d.StatCount == 0)
    return d;
  int floor = 0;
  *meansFloor = FormatAll(record, display, floor, d, cache, floorAfterMeans);
  // A limit beyond the largest mean may have moved the floor to a larger unit; then every
  // value is formatted again in that unit, so the limit lines sit on the same scale.
  int check = 0;
  ::FormatValue(display, record.Maximum, 0, check);
  if (check != floor) {
    // The second pass starts at the final floor, so every value, including the first statistics,
    // is formatted in that unit.
    int again = floor;
    *meansFloor = FormatAll(record, display, again, d, cache, floorAfterMeans);
    floor = again;
  }
  d.Unit = floor;
  // UnitName's text is taken as Latin-1.
  d.UnitName = QString::fromLatin1(UnitName(floor).data(), qsizetype(UnitName(floor).size()));
  d.DecimalSeparator = display.DecimalSeparator;
  return d;
}

}  // namespace

TChartData BuildChartData(const TBatchObject& record, const TDisplaySettings& display)
{
  int meansFloor = 0, floorAfterMeans = 0;
  return Build(record, display, nullptr, &meansFloor, &floorAfterMeans);
}

const TChartData& TChartDataBuilder::Build(const TBatchObject& record, const TDisplaySettings& display)
{
  TMeansCache cache;
  cache.Blocks = &Blocks_;
  cache.Display = &Display_;
  cache.MeansFloor = MeansFloor_;
  cache.FloorAfterMeans = FloorAfterMeans_;
  // The previous data is moved out so its block means can serve as the cache source while Data_ is
  // rebuilt.
  TChartData previous = std::move(Data_);
  cache.Means = &previous.BlockMeans;
  cache.MeanDecimals = previous.MeanDecimals;
  int meansFloor = -1, floorAfterMeans = 0;
  // A cache is offered only after a successful earlier call and no Clear since, which is when
  // MeansFloor_ is not -1.
  Data_ = ::Build(record, display, MeansFloor_ >= 0 ? &cache : nullptr, &meansFloor, &floorAfterMeans);
  if (Data_.StatCount == 0) {
    // An empty result drops the kept means, so the next call formats from scratch.
    Clear();
    return Data_;
  }
  // The blocks are compared first, to avoid copying them when they are unchanged.
  if (Blocks_ != record.BlockResults)
    Blocks_ = record.BlockResults;
  Display_ = display;
  MeansFloor_ = meansFloor;
  FloorAfterMeans_ = floorAfterMeans;
  return Data_;
}

void TChartDataBuilder::Clear()
{
  MeansFloor_ = -1;
  Blocks_.clear();
}

QString AxisLabelFormat(int decimals, double largest)
{
  // Significant digits: the whole part of the largest value plus the decimals; "g" drops
  // the trailing zeros that "f" would show.
  const double whole = std::abs(largest) < 1 ? 1 : std::floor(std::log10(std::abs(largest))) + 1;
  const int digits = std::clamp(int(whole) + std::clamp(decimals, 0, 12), 1, 17);
  return QStringLiteral("%.%1g").arg(digits);
}

QLocale AxisLocale(char separator)
{
  // A comma separator uses the German locale, whose decimal mark is a comma; anything else uses
  // the C locale with a point.
  QLocale locale = separator == ',' ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

THistogram BuildHistogram(const TChartData& data)
{
  THistogram h;
  if (data.StatCount == 0)
    return h;
  // Example: MinV 100, MaxV 160 gives w = 2. The value 103 estimates ceil(1.5) = 2, passes both
  // edge tests (above 102, not above 104) and lands in class 2.
  const double w = (data.MaxV - data.MinV) / 30;
  h.ClassWidth = w;
  const double minV = data.MinV;
  for (double v : data.BlockMeans) {
    int i = 0;
    if (w > 0) {
      // The estimate is at most a class off; the edge tests decide.
      const double estimate = std::ceil((v - minV) / w);
      i = estimate <= 0 ? 0 : estimate >= THistogram::kClasses ? THistogram::kClasses - 1 : int(estimate);
      while (i > 0 && v <= minV + (i - 1) * w)
        --i;
      while (i < THistogram::kClasses && v > minV + i * w)
        ++i;
    } else if (v > minV) {
      continue;
    }
    // i reaches kClasses only when v exceeds the last edge, and such a value is not counted.
    if (i < THistogram::kClasses)
      ++h.Counts[size_t(i)];
  }
  // MaxCount is 0 when no class received a value.
  h.MaxCount = *std::max_element(h.Counts.begin(), h.Counts.end());
  return h;
}

TNormalCurve BuildNormalCurve(const TChartData& data, double classWidth)
{
  TNormalCurve c;
  if (data.StdV == 0 || data.StatCount == 0)
    return c;
  // N × w / σ scales the standard normal density so the curve's area equals that of the bars. For
  // N = 50, w = 2 and σ = 5, the top is 0.399 × 20 ≈ 7.98. A class width of 0 flattens the curve
  // to 0.
  const double scale = data.StatCount * classWidth / data.StdV;
  const double norm = 1.0 / std::sqrt(2 * std::numbers::pi);
  c.Points.reserve(601 + 14);
  for (int p = -300; p <= 300; ++p) {
    const double z = p / 100.0;
    const double x = data.MeanV + z * data.StdV;
    const double height = std::exp(-z * z / 2) * norm * scale;
    c.Points.append(QPointF(x, height));
    // At each whole z the polyline drops to the axis and climbs back, drawing the vertical line
    // within the same series. This adds 2 points at each of 7 places, hence the 615 reserved.
    if (p % 100 == 0) {
      c.Points.append(QPointF(x, 0));
      c.Points.append(QPointF(x, height));
      c.StdDevMarks[size_t(p / 100 + 3)] = QPointF(x, height);
      if (p == 0)
        c.Height0 = height;
    }
  }
  return c;
}

THistogramLayout LayoutHistogram(const TChartData& d)
{
  THistogramLayout layout;
  if (d.StatCount == 0)
    return layout;
  layout.Histogram = BuildHistogram(d);
  const double w = layout.Histogram.ClassWidth;
  // 3.1 σ keeps the curve's ±3 σ ends inside the axis.
  double lo = std::min(d.MinV, d.MeanV - 3.1 * d.StdV);
  double hi = std::max(d.MaxV, d.MeanV + 3.1 * d.StdV);
  for (const auto& line : {d.Upper, d.Lower, d.Ndft, d.NdftLow, d.MaxDft})
    if (line) {
      lo = std::min(lo, line->Value);
      hi = std::max(hi, line->Value);
    }
  // Half a percent outward, whatever the sign.
  layout.XMin = lo - std::abs(lo) * 0.005;
  layout.XMax = hi + std::abs(hi) * 0.005;
  // This widens a zero span, such as all values 0, and the negated test also catches NaN.
  if (!(layout.XMax > layout.XMin)) {
    layout.XMin -= 1;
    layout.XMax += 1;
  }
  // Bars take 85 % of a class for gaps between them; with w = 0 they take a sixtieth of the axis.
  layout.BarWidth = w > 0 ? w * 0.85 : (layout.XMax - layout.XMin) / 60;
  for (int i = 0; i < THistogram::kClasses; ++i)
    if (const int count = layout.Histogram.Counts[size_t(i)])
      layout.Bars.push_back(QPointF(d.MinV + i * w - w / 2, count));

  layout.YMax = layout.Histogram.MaxCount + 1;
  layout.Curve = BuildNormalCurve(d, w);
  if (layout.Curve.Height0 > layout.YMax)
    layout.YMax = std::round(layout.Curve.Height0 + 1);
  auto mark = [&](const TChartLimit& limit, double height) {
    // Top is a share of the count axis: limit lines reach 92 %, the mean 85 %, so their labels sit
    // at different heights.
    return THistogramMark{limit.Value, height * layout.YMax, limit.Text};
  };
  for (auto [line, to] : {std::pair{&d.Upper, &layout.Upper}, std::pair{&d.Lower, &layout.Lower},
                          std::pair{&d.Ndft, &layout.Ndft}, std::pair{&d.NdftLow, &layout.NdftLow},
                          std::pair{&d.MaxDft, &layout.MaxDft}})
    if (*line)
      *to = mark(**line, 0.92);
  layout.Mean = mark(TChartLimit{d.MeanV, d.MeanText}, 0.85);
  return layout;
}

QVector<QPointF> ReduceSeries(const QVector<QPointF>& points, double xFrom, double xTo, int columns)
{
  auto byX = [](const QPointF& p, double x) { return p.x() < x; };
  qsizetype first = std::lower_bound(points.begin(), points.end(), xFrom, byX) - points.begin();
  qsizetype last = std::lower_bound(points.begin(), points.end(), xTo, byX) - points.begin();  // first beyond
  // lower_bound stops at the first x ≥ xTo; this moves past points lying exactly on xTo.
  while (last < points.size() && points[last].x() <= xTo)
    ++last;
  if (first > 0)
    --first;
  if (last < points.size())
    ++last;
  const qsizetype count = last - first;
  columns = std::max(columns, 1);
  // With at most four points per column, or an empty or reversed range, the points in range are
  // returned unreduced.
  if (count <= qsizetype(columns) * 4 || xTo <= xFrom)
    return points.mid(first, count);

  QVector<QPointF> out;
  out.reserve(columns * 4 + 2);
  const double scale = columns / (xTo - xFrom);
  qsizetype i = first;
  while (i < last) {
    // Example: xFrom 0, xTo 100, 10 columns gives scale 0.1, so x = 37 is column 3. The neighbours
    // kept outside the range get columns outside 0..columns−1 and form groups of their own.
    const double column = std::floor((points[i].x() - xFrom) * scale);
    qsizetype lo = i, hi = i, end = i;
    // Points of one column are consecutive because the series is ordered by x. The strict
    // comparisons keep the first point among equal extremes.
    while (end < last && std::floor((points[end].x() - xFrom) * scale) == column) {
      if (points[end].y() < points[lo].y())
        lo = end;
      if (points[end].y() > points[hi].y())
        hi = end;
      ++end;
    }
    // First, lowest and highest in x order, last.
    qsizetype keep[4] = {i, std::min(lo, hi), std::max(lo, hi), end - 1};
    qsizetype previous = -1;
    // The kept indices never decrease, so skipping repeats of the previous index removes every
    // duplicate; a one-point group yields one point.
    for (qsizetype k : keep) {
      if (k != previous)
        out.append(points[k]);
      previous = k;
    }
    i = end;
  }
  return out;
}

void AddAcceptanceLines(TChartData& d, const TAcceptanceCriteria& criteria, const TDisplaySettings& display)
{
  // Lines are cleared first, so an early return leaves no stale lines from earlier criteria.
  d.Ndft.reset();
  d.NdftLow.reset();
  d.MaxDft.reset();
  if (d.StatCount == 0 || AcceptanceCriteriaProblem(criteria).size() != 0)
    return;
  const TAcceptanceRules rules;
  double lowPercent = 0;
  if (criteria.Standard == TAcceptanceStandard::Iso19840)
    lowPercent = rules.IsoLowPercent;
  else if (criteria.Standard == TAcceptanceStandard::Pspc)
    lowPercent = rules.PspcLowPercent;
  else
    return;
  auto line = [&](double um) -> std::optional<TChartLimit> {
    int floor = d.Unit;
    // Formatting starts at the chart's unit. A value that would need another unit is dropped
    // rather than moving a chart whose values are already placed.
    const TFormattedValue v = ::FormatValue(display, um, 0, floor);
    if (v.Unit != d.Unit)
      return std::nullopt;
    return TChartLimit{v.Rounded, QString::fromStdString(v.Text)};
  };
  d.Ndft = line(criteria.Ndft);
  // Example: NDFT 200 with a low percent of 80 gives a line at 160.
  d.NdftLow = line(criteria.Ndft * lowPercent / 100);
  if (criteria.Standard == TAcceptanceStandard::Iso19840 && HasValue(criteria.MaxDft))
    d.MaxDft = line(criteria.MaxDft);
}
