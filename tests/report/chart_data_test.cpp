// The numbers the charts are drawn from: the shared unit floor, the histogram's classes,
// normal curve and layout, the reduced trend series and the axis numbers; and the histogram
// on paper drawn from the same layout as on screen.

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <random>

#include "batch/acceptance.h"
#include "report/chart_data.h"
#include "report/report_charts.h"
#include "tests/batch_ui/batch_fixture.h"

namespace {

bool Near(const std::vector<double>& a, const std::vector<double>& b)
{
  // Sizes must match. Each element may differ by 1e-9 times the expected value, or 1e-9 when that
  // value is below 1; for an expected 1000, up to 1e-6 passes.
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 1e-9 * std::max(1.0, std::abs(b[i])))
      return false;
  return true;
}

// Pixels of the histogram drawn on paper (a white picture) near `color`.
int PixelsOf(const TChartData& data, const QColor& color)
{
  QImage image(800, 500, QImage::Format_RGB32);
  image.setDotsPerMeterX(3937);  // 100 dpi
  image.setDotsPerMeterY(3937);
  image.fill(Qt::white);
  {
    // The painter lives in its own scope so drawing is finished before the pixels are read.
    QPainter painter(&image);
    DrawHistogram(painter, QRectF(0, 0, 800, 500), data);
  }
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // A pixel counts when its red, green and blue differences from the colour sum to under 30;
      // the comparison adds 0 or 1.
      count +=
          std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) + std::abs(c.blue() - color.blue()) <
          30;
    }
  return count;
}

}  // namespace

class TChartDataTest : public QObject {
  Q_OBJECT
 private slots:
  void sharedUnitFloor();
  void limitAboveTheMeansSetsTheUnit();
  void builderKeepsMeansOnlyWhileValid();
  void histogramClasses();
  void normalCurve();
  void histogramLayout();
  void histogramLayoutReachesTheNdftLines();
  void paperHistogramDrawsTheNdftLines();
  void reducedSeriesKeepsExtremes();
  void reducedSeriesKeepsFewPoints();
  void axisNumbers_data();
  void axisNumbers();
};

void TChartDataTest::sharedUnitFloor()
{
  QTemporaryDir dir;
  // 2500 um alone is 2.500 mm (AutoRange); 10 um would be 10 um alone but follows the floor.
  auto record = MakeBatch(dir, {{2500}, {10}, {1200}}, 1);
  const TChartData d = BuildChartData(*record, TDisplaySettings{});
  QCOMPARE(d.UnitName, QStringLiteral("mm"));
  QCOMPARE(d.MaxV, 2.5);
  QCOMPARE(d.MinV, 0.01);
  QVERIFY(Near(d.BlockMeans, {2.5, 0.01, 1.2}));
  QCOMPARE(d.MeanDecimals, 3);
  // Up to three decimals for values below 10: four significant digits, trailing zeros dropped.
  QCOMPARE(AxisLabelFormat(d.MeanDecimals, 2.5), QStringLiteral("%.4g"));
}

void TChartDataTest::limitAboveTheMeansSetsTheUnit()
{
  QTemporaryDir dir;
  // Means of 900 and 950 um alone stay in um, but the upper limit 1500 passes 1000, so means and
  // limit lines switch to mm and the limit text shows three decimals.
  auto record = MakeBatch(dir, {{900}, {950}}, 1, 1500, 100);
  const TChartData d = BuildChartData(*record, TDisplaySettings{});
  QCOMPARE(d.UnitName, QStringLiteral("mm"));
  QCOMPARE(d.MaxV, 0.95);
  QVERIFY(d.Upper);
  QCOMPARE(d.Upper->Value, 1.5);
  QCOMPARE(d.Upper->Text, QStringLiteral("1.500 mm"));
  QCOMPARE(d.Lower->Value, 0.1);
}

void TChartDataTest::builderKeepsMeansOnlyWhileValid()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{900}, {950}, {990}}, 1, 990, 100);
  // Build returns a reference to the builder's result. Each following Build changes the limits,
  // readings or settings and checks that the means follow.
  TChartDataBuilder builder;
  QCOMPARE(builder.Build(*record, TDisplaySettings{}).BlockMeans, (std::vector<double>{900, 950, 990}));
  // A limit beyond 1000 um moves everything to mm.
  record->SetUpperLimit(1500);
  record->ComputeStatistics();
  const TChartData& mm = builder.Build(*record, TDisplaySettings{});
  QCOMPARE(mm.UnitName, QStringLiteral("mm"));
  // 900, 950 and 990 um become 0.9, 0.95 and 0.99 mm.
  QVERIFY(Near(mm.BlockMeans, {0.9, 0.95, 0.99}));
  // A limit of 999 stays below 1000, so the means return to um.
  record->SetUpperLimit(999);
  record->ComputeStatistics();
  QCOMPARE(builder.Build(*record, TDisplaySettings{}).BlockMeans, (std::vector<double>{900, 950, 990}));
  // Other readings, other means.
  record->Readings[0].Value = 901.26;
  record->ComputeStatistics();
  const TChartData& changed = builder.Build(*record, TDisplaySettings{});
  // 901.26 shows as 901.3: with one decimal in use, the means are rounded to it.
  QVERIFY(Near(changed.BlockMeans, {901.3, 950, 990}));
  QCOMPARE(changed.MeanDecimals, 1);
  // Other settings, other means.
  TDisplaySettings mils;
  // BaseUnit 3 gives mils: 950 um / 25.4 = 37.4016, rounded to 37.402.
  mils.BaseUnit = 3;
  QCOMPARE(builder.Build(*record, mils).UnitName, QStringLiteral("mils"));
  QVERIFY(std::abs(builder.Build(*record, mils).BlockMeans[1] - 37.402) < 1e-9);
  // The builder's result agrees with a direct BuildChartData call.
  QCOMPARE(builder.Build(*record, mils).BlockMeans, BuildChartData(*record, mils).BlockMeans);
}

void TChartDataTest::histogramClasses()
{
  TChartData d;
  d.StatCount = 5;
  d.MinV = 10;
  // (40 - 10) / 30 classes gives width 1. Class 0 takes means equal to 10, and class k takes those
  // above 10 + k - 1 up to 10 + k.
  d.MaxV = 40;  // w = 1
  d.BlockMeans = {10, 10.5, 11, 39.5, 40};
  const THistogram h = BuildHistogram(d);
  QCOMPARE(h.ClassWidth, 1.0);
  QCOMPARE(h.Counts[0], 1);   // 10 <= 10
  QCOMPARE(h.Counts[1], 2);   // 10.5 and 11 <= 11
  QCOMPARE(h.Counts[30], 2);  // 39.5, 40 <= 40
  QCOMPARE(h.MaxCount, 2);
  int total = 0;
  for (int c : h.Counts)
    total += c;
  QCOMPARE(total, 5);
  // Above the last edge: not counted.
  d.BlockMeans = {41};
  QCOMPARE(BuildHistogram(d).MaxCount, 0);
}

void TChartDataTest::normalCurve()
{
  TChartData d;
  d.StatCount = 100;
  d.MeanV = 50;
  d.StdV = 2;
  // 0.5 is the class width. Height0 = 100 x 0.5 / 2 / sqrt(2 pi), about 9.97: the curve's peak
  // scaled to readings per class.
  const TNormalCurve c = BuildNormalCurve(d, 0.5);
  // 601 curve points plus two for each of the seven marks at -3 to +3 sd, from 44 to 56.
  QCOMPARE(c.Points.size(), 601 + 7 * 2);
  const double scale = 100 * 0.5 / 2;
  QVERIFY(qFuzzyCompare(c.Height0, scale / std::sqrt(2 * M_PI)));
  QCOMPARE(c.StdDevMarks[0].x(), 44.0);
  QCOMPARE(c.StdDevMarks[6].x(), 56.0);
  // The list opens with the first mark as a vertical line from its top down to zero.
  QCOMPARE(c.Points.first(), QPointF(44, c.StdDevMarks[0].y()));
  QCOMPARE(c.Points[1], QPointF(44, 0));
}

void TChartDataTest::histogramLayout()
{
  QTemporaryDir dir;
  // Five blocks of 10 to 14 um, upper limit 16, lower limit 9.
  auto record = MakeBatch(dir, {{10}, {12}, {14}, {13}, {11}}, 1, 16, 9);
  const TChartData d = BuildChartData(*record, TDisplaySettings{});
  const THistogramLayout layout = LayoutHistogram(d);
  // Mean 12, sd 1.6: from min(10, 12 - 3.1 x 1.6, 9) to max(14, 12 + 3.1 x 1.6, 16), widened
  // by half a percent.
  QVERIFY(qFuzzyCompare(layout.XMin, (12 - 3.1 * 1.6) * 0.995));
  QVERIFY(qFuzzyCompare(layout.XMax, (12 + 3.1 * 1.6) * 1.005));
  // Classes of (14 - 10) / 30, each bar centred half a class below its upper edge.
  const double w = 4.0 / 30;
  // Bars take 85 percent of a class width.
  QCOMPARE(layout.BarWidth, w * 0.85);
  // Each reading falls in a class of its own, and only those get bars, so five of the 31 classes
  // show, each at height 1. 14 sits in the last class, ending at 10 + 30w.
  QCOMPARE(layout.Bars.size(), size_t(5));
  QCOMPARE(layout.Bars.front(), QPointF(10 - w / 2, 1));
  QCOMPARE(layout.Bars.back(), QPointF(10 + 30 * w - w / 2, 1));
  // One above the highest class (the curve of five readings stays far lower).
  QVERIFY(layout.Curve.Height0 < 1);
  QCOMPARE(layout.YMax, 2.0);
  QCOMPARE(layout.Upper->X, 16.0);
  QCOMPARE(layout.Upper->Top, 0.92 * layout.YMax);
  QCOMPARE(layout.Upper->Text, QStringLiteral("16 um"));
  QCOMPARE(layout.Lower->X, 9.0);
  QCOMPARE(layout.Mean.X, 12.0);
  QCOMPARE(layout.Mean.Top, 0.85 * layout.YMax);
  QVERIFY(!layout.Ndft && !layout.NdftLow);

  const THistogramLayout none = LayoutHistogram(TChartData());
  QVERIFY(none.Bars.empty());
  QVERIFY(none.Curve.Points.isEmpty());
}

void TChartDataTest::histogramLayoutReachesTheNdftLines()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{190}, {200}, {210}}, 1);
  TChartData d = BuildChartData(*record, TDisplaySettings{});
  TAcceptanceCriteria iso;
  iso.Standard = TAcceptanceStandard::Iso19840;
  // ISO 19840 with NDFT 250 adds one line at 250 and one at 0.8 x 250 = 200.
  iso.Ndft = 250;
  AddAcceptanceLines(d, iso, TDisplaySettings{});
  const THistogramLayout layout = LayoutHistogram(d);
  QCOMPARE(layout.Ndft->X, 250.0);
  QCOMPARE(layout.NdftLow->X, 200.0);
  QCOMPARE(layout.Ndft->Top, 0.92 * layout.YMax);
  // The readings end at 210, but the x range stretches to include the NDFT line.
  QVERIFY(qFuzzyCompare(layout.XMax, 250 * 1.005));
}

void TChartDataTest::paperHistogramDrawsTheNdftLines()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{90}, {110}, {130}, {112}, {104}, {99}}, 1);
  TChartData d = BuildChartData(*record, TDisplaySettings{});
  const QColor ndft(230, 120, 0);
  // Without acceptance lines, no pixel comes near the NDFT line colour.
  QCOMPARE(PixelsOf(d, ndft), 0);
  TAcceptanceCriteria iso;
  iso.Standard = TAcceptanceStandard::Iso19840;
  iso.Ndft = 100;
  AddAcceptanceLines(d, iso, TDisplaySettings{});
  // More than 100 matching pixels show the lines are drawn on paper too.
  QVERIFY(PixelsOf(d, ndft) > 100);
}

void TChartDataTest::reducedSeriesKeepsExtremes()
{
  QVector<QPointF> points;
  // The fixed seed makes the noise repeatable.
  std::mt19937 random(7);
  std::normal_distribution<double> noise(50, 5);
  for (int j = 1; j <= 200000; ++j)
    points.append(QPointF(j, noise(random)));
  // Two spikes far outside the noise must survive the reduction.
  points[123456].setY(500);
  points[777].setY(-400);
  const QVector<QPointF> reduced = ReduceSeries(points, 0, 200000, 800);
  // 800 columns of at most four points each, plus the two end points, bound the output; more than
  // 800 shows more than one point per column is kept.
  QVERIFY(reduced.size() <= 800 * 4 + 2);
  QVERIFY(reduced.size() > 800);
  double lo = 1e9, hi = -1e9;
  for (const QPointF& p : reduced) {
    lo = std::min(lo, p.y());
    hi = std::max(hi, p.y());
  }
  QCOMPARE(hi, 500.0);
  QCOMPARE(lo, -400.0);
  QCOMPARE(reduced.first(), points.first());
  QCOMPARE(reduced.last(), points.last());
  // x must rise strictly, with no point repeated.
  for (int i = 1; i < reduced.size(); ++i)
    QVERIFY(reduced[i].x() > reduced[i - 1].x());
  // Every pixel column keeps its own extremes.
  const double columnWidth = 200000.0 / 800;
  for (int column = 0; column < 800; column += 97) {
    double want = -1e9, got = -1e9;
    for (const QPointF& p : points)
      if (std::floor(p.x() / columnWidth) == column)
        want = std::max(want, p.y());
    for (const QPointF& p : reduced)
      if (std::floor(p.x() / columnWidth) == column)
        got = std::max(got, p.y());
    QCOMPARE(got, want);
  }
}

void TChartDataTest::reducedSeriesKeepsFewPoints()
{
  QVector<QPointF> points;
  for (int j = 1; j <= 50; ++j)
    points.append(QPointF(j, j * j));
  // 50 points over 400 columns come back unchanged.
  QCOMPARE(ReduceSeries(points, 0, 50, 400), points);
  // A zoomed range keeps one point beyond each edge.
  QCOMPARE(ReduceSeries(points, 10.5, 20.5, 400), points.mid(9, 12));
}

void TChartDataTest::axisNumbers_data()
{
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<double>("largest");
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("text");
  QTest::newRow("whole number, one decimal allowed") << 110.0 << 1 << 150.0 << "."
                                                     << "110";
  QTest::newRow("trailing zero dropped") << 2.5 << 2 << 3.0 << "."
                                         << "2.5";
  QTest::newRow("comma separator") << 2.5 << 2 << 3.0 << ","
                                   << "2,5";
  QTest::newRow("all decimals used") << 3.08 << 2 << 3.5 << ","
                                     << "3,08";
  QTest::newRow("no group separator") << 1234.5 << 1 << 2000.0 << ","
                                      << "1234,5";
  QTest::newRow("small inch values") << 0.0045 << 4 << 0.006 << "."
                                     << "0.0045";
  // 0.1 * 3 is slightly above 0.3 in binary, and the digit count must round it to "0.3".
  QTest::newRow("tick with binary noise") << 0.1 * 3 << 1 << 1.0 << "."
                                          << "0.3";
  QTest::newRow("negative") << -12.5 << 1 << 20.0 << "."
                            << "-12.5";
  QTest::newRow("zero") << 0.0 << 2 << 5.0 << ","
                        << "0";
}

void TChartDataTest::axisNumbers()
{
  QFETCH(double, value);
  QFETCH(int, decimals);
  QFETCH(double, largest);
  QFETCH(QString, separator);
  QFETCH(QString, text);
  // The charts format "%.Ng" with their locale exactly so.
  const QString format = AxisLabelFormat(decimals, largest);
  QVERIFY(format.startsWith(u"%.") && format.endsWith(u'g'));
  // Takes N out of "%.Ng" by dropping "%." in front and "g" behind.
  const int digits = format.mid(2, format.size() - 3).toInt();
  // 'g' with N significant digits drops trailing zeros, and the locale built from the separator
  // adds no thousands grouping.
  QCOMPARE(AxisLocale(separator.at(0).toLatin1()).toString(value, 'g', digits), text);
}

QTEST_MAIN(TChartDataTest)
#include "chart_data_test.moc"
