// Times the statistics pages for a batch of a million readings (block size 5): filling every
// page, painting them, and the refresh after a limit change (take over the page edits,
// recompute, show again, paint the reading list, histogram and trend).
// Runs on the offscreen platform unless another one is asked for.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>
#include <random>

#include "batch/batch_object.h"
#include "batch/ui/batch_stat_pages.h"
#include "batch/ui/chart_pages.h"
#include "batch/ui/limit_edit.h"
#include "batch/ui/readings_page.h"
#include "batch/ui/statistics_page.h"

#include "app/browser/file_browser.h"
#include "app/main_screen.h"

namespace {

double Ms(QElapsedTimer& timer)
{
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  timer.restart();
  return ms;
}

void Paint(QWidget* page)
{
  page->repaint();
  (void)page->grab();
}

}  // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int readings = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int blockSize = 5;

  QTemporaryDir dir;
  QElapsedTimer timer;
  timer.start();
  TBatchObject record(dir.filePath("bench.kv7").toStdString());
  std::mt19937 random(42);
  std::normal_distribution<double> noise(120.0, 6.0);
  record.Readings.reserve(size_t(readings));
  for (int i = 0; i < readings; ++i) {
    record.AddReading(1 + (i % 2), true, noise(random));
    if (i % 97 == 13)
      record.Readings.back().Status = kStatusDeleted;
  }
  record.SetBlockSize(blockSize);
  record.SetUpperLimit(135);
  record.SetLowerLimit(105);
  const double fill = Ms(timer);
  record.ComputeStatistics();
  const double compute = Ms(timer);

  QWidget window;
  window.resize(1000, 700);
  auto* tabs = new QTabWidget(&window);
  tabs->resize(window.size());
  TBatchStatPages pages(&window);
  tabs->addTab(pages.StatisticsPage(), QStringLiteral("Statistics"));
  tabs->addTab(pages.ReadingsPage(), QStringLiteral("Readings"));
  tabs->addTab(pages.HistogramPage(), QStringLiteral("Histogram"));
  tabs->addTab(pages.TrendPage(), QStringLiteral("Trend diagram"));
  tabs->addTab(pages.DistributionChart(), QStringLiteral("Overview"));
  window.show();
  QApplication::processEvents();
  timer.restart();

  TPageSettings settings;
  pages.ShowBatch(record, settings);
  const double show = Ms(timer);
  double paint = 0;
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    QApplication::processEvents();
    timer.restart();
    Paint(tabs->widget(i));
    paint += Ms(timer);
  }

  // Limit change: the edit is left, the window answers the refresh request.
  bool refreshed = false;
  QObject::connect(&pages, &TBatchStatPages::refreshRequested, [&] {
    pages.TakeOverPageEdits(record);
    record.ComputeStatistics();
    pages.ShowBatch(record, settings);
    refreshed = true;
  });
  // Three limit changes; the figures of the best and the median run are printed (the machine
  // is shared, single runs scatter).
  std::vector<std::array<double, 4>> runs;
  for (int run = 0; run < 3; ++run) {
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    timer.restart();
    pages.StatisticsPage()->StatUpperLimit->setText(QStringLiteral("%1 um").arg(130 + run));
    pages.StatisticsPage()->RefreshStats(pages.StatisticsPage()->StatUpperLimit);
    const double refresh = Ms(timer);
    Paint(pages.ReadingsPage());
    const double repaintList = Ms(timer);
    tabs->setCurrentIndex(2);
    Paint(pages.HistogramPage());
    const double repaintHisto = Ms(timer);
    tabs->setCurrentIndex(3);
    Paint(pages.TrendPage());
    const double repaintTrend = Ms(timer);
    runs.push_back({refresh, repaintList, repaintHisto, repaintTrend});
  }
  std::sort(runs.begin(), runs.end(),
            [](const auto& a, const auto& b) { return a[0] + a[1] + a[2] + a[3] < b[0] + b[1] + b[2] + b[3]; });

  // Where the fill goes.
  timer.restart();
  pages.ReadingsPage()->Model()->Build(record, settings);
  const double buildList = Ms(timer);
  const TChartData data = BuildChartData(record, settings.Display);
  const double chartData = Ms(timer);
  pages.TrendPage()->ShowData(data);
  const double trend = Ms(timer);
  pages.HistogramPage()->ShowData(data);
  const double histo = Ms(timer);
  pages.TakeOverPageEdits(record);
  const double takeOver = Ms(timer);

  std::printf("readings                          %d (block size %d, %d blocks, %d list rows)\n", readings, blockSize,
              record.StatCount, pages.ReadingsPage()->Model()->rowCount());
  std::printf("building the record               %8.1f ms\n", fill);
  std::printf("ComputeStatistics                 %8.1f ms\n", compute);
  std::printf("fill every page (ShowBatch)       %8.1f ms\n", show);
  std::printf("first paint of the five pages     %8.1f ms\n", paint);
  std::printf("fill + paint                      %8.1f ms   (goal < 1500 ms)\n", show + paint);
  for (auto [name, r] : {std::pair{"best", runs.front()}, std::pair{"median", runs[1]}}) {
    std::printf(
        "limit change (%s run): take over, recompute, show %.1f ms; repaint list %.1f, histogram %.1f, "
        "trend %.1f ms\n",
        name, r[0], r[1], r[2], r[3]);
    std::printf("limit change total (%s run)      %8.1f ms   (goal < 500 ms)\n", name, r[0] + r[1] + r[2] + r[3]);
  }
  std::printf("parts: list rows %.1f, chart data %.1f, trend %.1f, histogram %.1f, take over edits %.1f ms\n",
              buildList, chartData, trend, histo, takeOver);
  std::printf("trend points drawn                %lld of %lld\n",
              (long long)pages.TrendPage()->TrendReadings()->count(), (long long)pages.TrendPage()->Points().size());

  // The same batch through the main window: ShowFile from the file (reading it included) to
  // the painted Overview page, then a limit change answered by GlobalMsg code 4.
  {
    const QString file = dir.filePath(QStringLiteral("window.kv7"));
    if (!record.SaveAs(file.toStdString()))
      return 1;
    TMainScreenOptions options;
    options.SettingsPath = dir.filePath(QStringLiteral("Kelvo7.ini")).toStdString();
    options.ProbeTransports = false;
    TMainScreen screen(options);
    screen.resize(1200, 800);
    screen.show();
    QApplication::processEvents();
    timer.restart();
    screen.ShowFile(file);
    const double open = Ms(timer);
    QApplication::processEvents();
    screen.repaint();
    (void)screen.grab();
    const double openPaint = Ms(timer);

    screen.BatchPages()->setCurrentIndex(TMainScreen::pgReadings);
    QApplication::processEvents();
    std::vector<double> changes;
    for (int run = 0; run < 3; ++run) {
      timer.restart();
      TStatisticsPage* stats = screen.StatPages()->StatisticsPage();
      stats->StatUpperLimit->setText(QStringLiteral("%1 um").arg(128 + run));
      stats->RefreshStats(stats->StatUpperLimit);
      QApplication::processEvents();  // the posted GlobalMsg code 4
      screen.repaint();
      (void)screen.grab();
      changes.push_back(Ms(timer));
    }
    std::sort(changes.begin(), changes.end());
    const TBatchObject* shown = screen.Batch();
    std::printf("main window: %zu readings, %d list rows, upper limit %.0f um after the changes\n",
                shown ? shown->Readings.size() : size_t(0), screen.StatPages()->ReadingsPage()->Model()->rowCount(),
                shown ? shown->UpperLimit() : 0.0);
    std::printf("main window: ShowFile %.1f ms, painted %.1f ms, total %.1f ms   (goal < 1500 ms)\n", open, openPaint,
                open + openPaint);
    std::printf("main window: limit change to painted reading list, best %.1f ms, median %.1f ms   (goal < 500 ms)\n",
                changes.front(), changes[1]);
    // Pictures of the window's pages, for looking at them.
    const QString shots = qEnvironmentVariable("KELVO_SHOT_DIR");
    if (!shots.isEmpty()) {
      for (int page : {int(TMainScreen::pgOverview), int(TMainScreen::pgStatistics), int(TMainScreen::pgReadings),
                       int(TMainScreen::pgHistogram), int(TMainScreen::pgTrend)}) {
        screen.BatchPages()->setCurrentIndex(page);
        QApplication::processEvents();
        screen.grab().save(shots + QStringLiteral("/window-%1.png").arg(page));
      }
    }
    // Leaving without writing the big file back.
    if (screen.Batch())
      screen.Batch()->SetModified(false);
  }
  return refreshed ? 0 : 1;
}
