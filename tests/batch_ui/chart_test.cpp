// Chart data (shared unit floor, histogram classes, normal curve), the reduced trend series,
// and what the histogram, trend and pie pages hold for known batches.

#include <QAreaSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <random>

#include "batch/ui/batch_stat_pages.h"
#include "batch/ui/chart_pages.h"
#include "batch_fixture.h"

namespace {

bool Near(const std::vector<double>& a, const std::vector<double>& b)
{
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 1e-9 * std::max(1.0, std::abs(b[i])))
      return false;
  return true;
}

}  // namespace

class TChartTest : public QObject {
  Q_OBJECT
 private slots:
  void sharedUnitFloor();
  void limitAboveTheMeansSetsTheUnit();
  void builderKeepsMeansOnlyWhileValid();
  void histogramClasses();
  void oneBlockHasNoNormalCurve();
  void normalCurve();
  void reducedSeriesKeepsExtremes();
  void reducedSeriesKeepsFewPoints();
  void histogramPage();
  void trendPage();
  void trendZoomShowsDetail();
  void distributionPie();
  void axisNumbers_data();
  void axisNumbers();
  void histogramLabelsInsideTheChart();
  void pieWithOneFullSliceDrawsNoBorder();
  void emptyBatchClearsCharts();
  void histogramNdftLines();
  void grabShots();
};

void TChartTest::sharedUnitFloor()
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

void TChartTest::limitAboveTheMeansSetsTheUnit()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{900}, {950}}, 1, 1500, 100);
  const TChartData d = BuildChartData(*record, TDisplaySettings{});
  QCOMPARE(d.UnitName, QStringLiteral("mm"));
  QCOMPARE(d.MaxV, 0.95);
  QVERIFY(d.Upper);
  QCOMPARE(d.Upper->Value, 1.5);
  QCOMPARE(d.Upper->Text, QStringLiteral("1.500 mm"));
  QCOMPARE(d.Lower->Value, 0.1);
}

void TChartTest::builderKeepsMeansOnlyWhileValid()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{900}, {950}, {990}}, 1, 990, 100);
  TChartDataBuilder builder;
  QCOMPARE(builder.Build(*record, TDisplaySettings{}).BlockMeans, (std::vector<double>{900, 950, 990}));
  // A limit beyond 1000 um moves everything to mm.
  record->SetUpperLimit(1500);
  record->ComputeStatistics();
  const TChartData& mm = builder.Build(*record, TDisplaySettings{});
  QCOMPARE(mm.UnitName, QStringLiteral("mm"));
  QVERIFY(Near(mm.BlockMeans, {0.9, 0.95, 0.99}));
  record->SetUpperLimit(999);
  record->ComputeStatistics();
  QCOMPARE(builder.Build(*record, TDisplaySettings{}).BlockMeans, (std::vector<double>{900, 950, 990}));
  // Other readings, other means.
  record->Readings[0].Value = 901.26;
  record->ComputeStatistics();
  const TChartData& changed = builder.Build(*record, TDisplaySettings{});
  QVERIFY(Near(changed.BlockMeans, {901.3, 950, 990}));
  QCOMPARE(changed.MeanDecimals, 1);
  // Other settings, other means.
  TDisplaySettings mils;
  mils.BaseUnit = 3;
  QCOMPARE(builder.Build(*record, mils).UnitName, QStringLiteral("mils"));
  QVERIFY(std::abs(builder.Build(*record, mils).BlockMeans[1] - 37.402) < 1e-9);
  QCOMPARE(builder.Build(*record, mils).BlockMeans, BuildChartData(*record, mils).BlockMeans);
}

void TChartTest::histogramClasses()
{
  TChartData d;
  d.StatCount = 5;
  d.MinV = 10;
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

void TChartTest::oneBlockHasNoNormalCurve()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{12}, {14}}, 2);
  QCOMPARE(record->StatCount, 1);
  THistogramPage page;
  page.ShowData(BuildChartData(*record, TDisplaySettings{}));
  QCOMPARE(page.Histogram().Counts[0], 1);
  QCOMPARE(page.Histogram().MaxCount, 1);
  QCOMPARE(page.HistoNormal()->count(), 0);
  QCOMPARE(page.HistoStdDev()->count(), 0);
  QCOMPARE(page.AxisY()->max(), 2.0);
  QVERIFY(page.HistoReadings()->upperSeries()->count() > 0);
}

void TChartTest::normalCurve()
{
  TChartData d;
  d.StatCount = 100;
  d.MeanV = 50;
  d.StdV = 2;
  const TNormalCurve c = BuildNormalCurve(d, 0.5);
  QCOMPARE(c.Points.size(), 601 + 7 * 2);
  const double scale = 100 * 0.5 / 2;
  QVERIFY(qFuzzyCompare(c.Height0, scale / std::sqrt(2 * M_PI)));
  QCOMPARE(c.StdDevMarks[0].x(), 44.0);
  QCOMPARE(c.StdDevMarks[6].x(), 56.0);
  QCOMPARE(c.Points.first(), QPointF(44, c.StdDevMarks[0].y()));
  QCOMPARE(c.Points[1], QPointF(44, 0));
}

void TChartTest::reducedSeriesKeepsExtremes()
{
  QVector<QPointF> points;
  std::mt19937 random(7);
  std::normal_distribution<double> noise(50, 5);
  for (int j = 1; j <= 200000; ++j)
    points.append(QPointF(j, noise(random)));
  points[123456].setY(500);
  points[777].setY(-400);
  const QVector<QPointF> reduced = ReduceSeries(points, 0, 200000, 800);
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

void TChartTest::reducedSeriesKeepsFewPoints()
{
  QVector<QPointF> points;
  for (int j = 1; j <= 50; ++j)
    points.append(QPointF(j, j * j));
  QCOMPARE(ReduceSeries(points, 0, 50, 400), points);
  // A zoomed range keeps one point beyond each edge.
  QCOMPARE(ReduceSeries(points, 10.5, 20.5, 400), points.mid(9, 12));
}

void TChartTest::histogramPage()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}, {14}, {13}, {11}}, 1, 16, 9);
  THistogramPage page;
  page.resize(600, 400);
  page.show();
  page.ShowData(BuildChartData(*record, TDisplaySettings{}));
  // Mean 12, sd 1.6 (shown 1.6 um); classes of (14 - 10) / 30.
  const QList<QPointF> upper = page.HistoUpperLimit()->points();
  QCOMPARE(upper.size(), 2);
  QCOMPARE(upper[0], QPointF(16, 0));
  const double yMax = page.AxisY()->max();
  QCOMPARE(page.HistoLowerLimit()->points()[0].x(), 9.0);
  QCOMPARE(page.HistoMean()->points()[0].x(), 12.0);
  QCOMPARE(page.HistoNormal()->count(), 615);
  QCOMPARE(page.HistoStdDev()->count(), 7);
  QStringList labels;
  for (int i = 0; i < page.Labels()->Count(); ++i)
    labels << page.Labels()->Text(i);
  QCOMPARE(labels, (QStringList{"16 um", "9 um", "12 um", "-3x", "-2x", "-1x", "0x", "1x", "2x", "3x"}));
  // Axis: from min(10, 12 - 3.1 x 1.6, 9) to max(14, 12 + 3.1 x 1.6, 16), widened by half a percent.
  QVERIFY(qFuzzyCompare(page.AxisX()->min(), (12 - 3.1 * 1.6) * 0.995));
  QVERIFY(qFuzzyCompare(page.AxisX()->max(), (12 + 3.1 * 1.6) * 1.005));
  QVERIFY(yMax >= page.Histogram().MaxCount + 1);
  QCOMPARE(page.AxisX()->titleText(), QStringLiteral("um"));
  // Zoom and reset.
  page.Chart()->zoomIn(QRectF(page.Chart()->plotArea().center(), QSizeF(20, 20)));
  QVERIFY(page.AxisX()->max() < (12 + 3.1 * 1.6) * 1.005 - 0.01);
  page.ResetZoom();
  QVERIFY(qFuzzyCompare(page.AxisX()->max(), (12 + 3.1 * 1.6) * 1.005));
}

void TChartTest::trendPage()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}, {14}, {16}, {18}, {20}}, 2, 30);
  TTrendPage page;
  page.resize(600, 400);
  page.show();
  page.ShowData(BuildChartData(*record, TDisplaySettings{}));
  QCOMPARE(page.Points(), (QVector<QPointF>{{1, 11}, {2, 15}, {3, 19}}));
  QCOMPARE(page.TrendReadings()->points(), (QList<QPointF>{{1, 11}, {2, 15}, {3, 19}}));
  QCOMPARE(page.AxisX()->max(), 3.0);
  QCOMPARE(page.TrendMean()->points(), (QList<QPointF>{{0, 15}, {3, 15}}));
  QCOMPARE(page.TrendUpperLimit()->points(), (QList<QPointF>{{0, 30}, {3, 30}}));
  QCOMPARE(page.TrendLowerLimit()->count(), 0);
  QCOMPARE(page.AxisY()->titleText(), QStringLiteral("um"));
  QVERIFY(page.AxisY()->max() >= 30);
}

void TChartTest::trendZoomShowsDetail()
{
  QTemporaryDir dir;
  std::vector<TFixtureReading> readings;
  for (int i = 0; i < 100000; ++i)
    readings.push_back({50.0 + (i % 97) * 0.1});
  auto record = MakeBatch(dir, readings, 1);
  TTrendPage page;
  page.resize(800, 400);
  page.show();
  page.ShowData(BuildChartData(*record, TDisplaySettings{}));
  QCOMPARE(page.Points().size(), 100000);
  QVERIFY(page.TrendReadings()->count() < 10000);
  page.AxisX()->setRange(1000, 1100);
  QCOMPARE(page.TrendReadings()->count(), 103);  // every point of the range, one beyond each edge
  page.ResetZoom();
  QCOMPARE(page.AxisX()->min(), 0.0);
  QVERIFY(page.TrendReadings()->count() < 10000);
}

void TChartTest::distributionPie()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{4}, {10}, {16}, {12}}, 1, 15, 5);
  TDistributionChart chart;
  chart.ShowBatch(*record);
  QPieSeries* pie = chart.ReadingDistribution();
  QCOMPARE(pie->count(), 3);
  QCOMPARE(pie->slices()[0]->label(), QStringLiteral("50% within the limits"));
  QCOMPARE(pie->slices()[0]->value(), 2.0);
  QCOMPARE(pie->slices()[0]->color(), QColor(0, 170, 0));
  QCOMPARE(pie->slices()[1]->label(), QStringLiteral("25% above the limit"));
  QCOMPARE(pie->slices()[2]->label(), QStringLiteral("25% below the limit"));

  auto noLimits = MakeBatch(dir, {{4}, {10}}, 1, NoValue(), NoValue(), "b.kv7");
  chart.ShowBatch(*noLimits);
  QCOMPARE(pie->count(), 1);
  QCOMPARE(pie->slices()[0]->label(), QStringLiteral("100% within the limits"));
}

void TChartTest::axisNumbers_data()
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
  QTest::newRow("tick with binary noise") << 0.1 * 3 << 1 << 1.0 << "."
                                          << "0.3";
  QTest::newRow("negative") << -12.5 << 1 << 20.0 << "."
                            << "-12.5";
  QTest::newRow("zero") << 0.0 << 2 << 5.0 << ","
                        << "0";
}

void TChartTest::axisNumbers()
{
  QFETCH(double, value);
  QFETCH(int, decimals);
  QFETCH(double, largest);
  QFETCH(QString, separator);
  QFETCH(QString, text);
  // The charts format "%.Ng" with their locale exactly so.
  const QString format = AxisLabelFormat(decimals, largest);
  QVERIFY(format.startsWith(u"%.") && format.endsWith(u'g'));
  const int digits = format.mid(2, format.size() - 3).toInt();
  QCOMPARE(AxisLocale(separator.at(0).toLatin1()).toString(value, 'g', digits), text);
}

void TChartTest::histogramLabelsInsideTheChart()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}, {14}, {13}, {11}}, 1, 16, 9);
  THistogramPage page;
  page.resize(500, 300);
  page.show();
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  TDisplaySettings display;
  display.DecimalSeparator = ',';
  page.ShowData(BuildChartData(*record, display));
  QCOMPARE(page.Chart()->locale().decimalPoint(), QStringLiteral(","));
  QVERIFY(page.Chart()->localizeNumbers());
  QCoreApplication::processEvents();
  const qreal width = page.Chart()->size().width();
  for (int i = 0; i < page.Labels()->Count(); ++i) {
    const QRectF rect = page.Labels()->Rect(i);
    if (rect.isEmpty())
      continue;
    QVERIFY2(rect.left() >= 0 && rect.right() <= width, qPrintable(page.Labels()->Text(i)));
  }
  QVERIFY(!page.Labels()->Rect(3).isEmpty());  // "-3x" is shown
}

void TChartTest::pieWithOneFullSliceDrawsNoBorder()
{
  QTemporaryDir dir;
  // Both limits set, every reading within: two of three slices are 0 %.
  auto record = MakeBatch(dir, {{10}, {12}}, 1, 15, 5);
  TDistributionChart chart;
  chart.ShowBatch(*record);
  QPieSeries* pie = chart.ReadingDistribution();
  QCOMPARE(pie->count(), 3);
  for (QPieSlice* slice : pie->slices())
    QCOMPARE(slice->pen().style(), Qt::NoPen);
  // Two slices with readings keep the white line between them.
  auto mixed = MakeBatch(dir, {{10}, {16}}, 1, 15, 5, "m.kv7");
  chart.ShowBatch(*mixed);
  QCOMPARE(pie->slices()[0]->pen().color(), QColor(Qt::white));
  QCOMPARE(pie->slices()[1]->pen().color(), QColor(Qt::white));
  QCOMPARE(pie->slices()[2]->pen().style(), Qt::NoPen);
}

void TChartTest::emptyBatchClearsCharts()
{
  QTemporaryDir dir;
  auto full = MakeBatch(dir, {{4}, {10}, {16}}, 1, 15, 5);
  auto empty = MakeBatch(dir, {{4, kStatusDeleted}}, 1, 15, 5, "e.kv7");
  QWidget host;
  TBatchStatPages pages(&host);
  pages.ShowBatch(*full, TPageSettings{});
  QVERIFY(pages.TrendPage()->TrendReadings()->count() > 0);
  pages.ShowBatch(*empty, TPageSettings{});
  QCOMPARE(pages.TrendPage()->TrendReadings()->count(), 0);
  QCOMPARE(pages.HistogramPage()->HistoNormal()->count(), 0);
  QCOMPARE(pages.HistogramPage()->HistoUpperLimit()->count(), 0);
  QCOMPARE(pages.HistogramPage()->Labels()->Count(), 0);
  QCOMPARE(pages.DistributionChart()->ReadingDistribution()->count(), 0);
}

void TChartTest::histogramNdftLines()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{90}, {110}, {130}}, 1);
  QWidget host;
  TBatchStatPages pages(&host);
  TPageSettings settings;
  pages.ShowBatch(*record, settings);
  QCOMPARE(pages.HistogramPage()->HistoNdft()->count(), 0);

  // ISO 19840 with NDFT 100 um: lines at NDFT and at 80 % of it.
  settings.AcceptanceDefaults.Standard = TAcceptanceStandard::Iso19840;
  settings.AcceptanceDefaults.Ndft = 100;
  pages.ShowBatch(*record, settings);
  QCOMPARE(pages.HistogramPage()->HistoNdft()->count(), 2);
  QCOMPARE(pages.HistogramPage()->HistoNdft()->at(0).x(), 100.0);
  QCOMPARE(pages.HistogramPage()->HistoNdftLow()->at(0).x(), 80.0);
  // The axis reaches the lower line.
  QVERIFY(pages.HistogramPage()->AxisX()->min() <= 80.0);
  // No maximum given: no line for it.
  QCOMPARE(pages.HistogramPage()->HistoMaxDft()->count(), 0);

  // With a maximum the histogram draws it too, and the axis reaches it.
  settings.AcceptanceDefaults.MaxDft = 300;
  pages.ShowBatch(*record, settings);
  QCOMPARE(pages.HistogramPage()->HistoMaxDft()->count(), 2);
  QCOMPARE(pages.HistogramPage()->HistoMaxDft()->at(0).x(), 300.0);
  QVERIFY(pages.HistogramPage()->AxisX()->max() >= 300.0);

  // SSPC-PA 2 judges a range, not NDFT: no lines.
  settings.AcceptanceDefaults.Standard = TAcceptanceStandard::Pa2;
  settings.AcceptanceDefaults.Minimum = 80;
  settings.AcceptanceDefaults.Maximum = 150;
  pages.ShowBatch(*record, settings);
  QCOMPARE(pages.HistogramPage()->HistoNdft()->count(), 0);
  QCOMPARE(pages.HistogramPage()->HistoNdftLow()->count(), 0);
  QCOMPARE(pages.HistogramPage()->HistoMaxDft()->count(), 0);
  record->SetModified(false);
}

void TChartTest::grabShots()
{
  const QByteArray shots = qgetenv("KELVO_SHOT_DIR");
  if (shots.isEmpty())
    QSKIP("set KELVO_SHOT_DIR to write pictures of the charts");
  QTemporaryDir dir;
  std::vector<TFixtureReading> readings;
  std::mt19937 random(3);
  std::normal_distribution<double> noise(52, 3);
  for (int i = 0; i < 500; ++i)
    readings.push_back({noise(random)});
  auto record = MakeBatch(dir, readings, 5, 58, 47);
  QWidget host;
  TBatchStatPages pages(&host);
  pages.ShowBatch(*record, TPageSettings{});
  const QString out = QString::fromLocal8Bit(shots);
  for (auto [widget, name] : {std::pair<QWidget*, const char*>{pages.HistogramPage(), "histogram.png"},
                              {pages.TrendPage(), "trend.png"},
                              {pages.DistributionChart(), "distribution.png"}}) {
    widget->setParent(nullptr);
    widget->resize(700, 420);
    widget->show();
    QTest::qWait(50);
    QVERIFY(widget->grab().save(out + u'/' + QLatin1String(name)));
    widget->hide();
    widget->setParent(&host);
  }
}

QTEST_MAIN(TChartTest)
#include "chart_test.moc"
