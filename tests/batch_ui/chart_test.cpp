// What the histogram, trend and pie pages hold for known batches.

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

class TChartTest : public QObject {
  Q_OBJECT
 private slots:
  void oneBlockHasNoNormalCurve();
  void histogramPage();
  void histogramPageDrawsTheLayout();
  void trendPage();
  void trendZoomShowsDetail();
  void distributionPie();
  void histogramLabelsInsideTheChart();
  void pieWithOneFullSliceDrawsNoBorder();
  void emptyBatchClearsCharts();
  void histogramNdftLines();
};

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

void TChartTest::histogramPageDrawsTheLayout()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{90}, {110}, {130}, {112}, {104}, {99}}, 1, 140, 85);
  TChartData data = BuildChartData(*record, TDisplaySettings{});
  TAcceptanceCriteria iso;
  iso.Standard = TAcceptanceStandard::Iso19840;
  iso.Ndft = 100;
  AddAcceptanceLines(data, iso, TDisplaySettings{});
  const THistogramLayout layout = LayoutHistogram(data);
  THistogramPage page;
  page.ShowData(data);
  QCOMPARE(page.AxisX()->min(), layout.XMin);
  QCOMPARE(page.AxisX()->max(), layout.XMax);
  QCOMPARE(page.AxisY()->max(), layout.YMax);
  // Four corners per bar, at the layout's centres and width.
  const QList<QPointF> bars = page.HistoReadings()->upperSeries()->points();
  QCOMPARE(bars.size(), qsizetype(layout.Bars.size() * 4));
  for (size_t i = 0; i < layout.Bars.size(); ++i) {
    QCOMPARE(bars[qsizetype(i * 4 + 1)], QPointF(layout.Bars[i].x() - layout.BarWidth / 2, layout.Bars[i].y()));
    QCOMPARE(bars[qsizetype(i * 4 + 2)], QPointF(layout.Bars[i].x() + layout.BarWidth / 2, layout.Bars[i].y()));
  }
  const std::pair<QLineSeries*, THistogramMark> lines[] = {{page.HistoUpperLimit(), *layout.Upper},
                                                           {page.HistoLowerLimit(), *layout.Lower},
                                                           {page.HistoNdft(), *layout.Ndft},
                                                           {page.HistoNdftLow(), *layout.NdftLow},
                                                           {page.HistoMean(), layout.Mean}};
  for (const auto& [series, mark] : lines)
    QCOMPARE(series->points(), (QList<QPointF>{{mark.X, 0}, {mark.X, mark.Top}}));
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

QTEST_MAIN(TChartTest)
#include "chart_test.moc"
