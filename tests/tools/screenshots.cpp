// Writes pictures of the pages and windows for a person to look at: kelvo7-screenshots FOLDER.
// Nothing here is checked; the tests check the same widgets.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <cstdio>
#include <random>
#include <utility>

#include "app/browser/file_browser.h"
#include "app/wait_screen_dialog.h"
#include "batch/ui/batch_stat_pages.h"
#include "batch/ui/chart_pages.h"
#include "batch/ui/readings_page.h"
#include "batch/ui/statistics_page.h"
#include "batch_fixture.h"

namespace {

QString OutDir;
int Failures = 0;

// Lets the widgets lay themselves out and paint (charts and previews finish in later events).
void Settle(int ms)
{
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void Save(QWidget& widget, const char* name)
{
  const QString path = OutDir + QLatin1Char('/') + QLatin1String(name);
  if (widget.grab().save(path)) {
    std::printf("%s\n", qPrintable(path));
  } else {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    ++Failures;
  }
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(bytes);
}

void WritePdf(const QString& path)
{
  QPdfWriter writer(path);
  writer.setResolution(72);
  QPainter painter(&writer);
  painter.fillRect(QRect(50, 50, 200, 100), Qt::black);
  painter.drawText(QPoint(50, 200), QStringLiteral("Kelvo"));
}

void Browser()
{
  QTemporaryDir dir;
  WriteFile(dir.filePath("notes.txt"), "First line\nSecond line\n");
  WritePdf(dir.filePath("report.pdf"));
  QDir(dir.path()).mkdir("Batches");
  TFileBrowser browser;
  browser.resize(700, 600);
  browser.show();
  browser.SetFolder(dir.path());
  browser.ShowFile(dir.filePath("notes.txt"));
  Settle(300);
  Save(browser, "browser-text.png");
  browser.SetViewStyle(3);
  browser.ShowFile(dir.filePath("report.pdf"));
  Settle(300);
  Save(browser, "browser-pdf.png");
}

void Readings()
{
  constexpr int D = kStatusDeleted;
  constexpr int G = kStatusInvalid;
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}, {18}, {20, D}, {3}, {14}, {16, G}, {11}, {12}, {13}}, 3, 17, 5);
  record->ReadingNotes = {{'B', 1, "first block"}, {'M', 4, "low"}};
  TReadingsPage page;
  page.resize(700, 400);
  page.show();
  TPageSettings settings;
  settings.ShowDeleteReadings = true;
  page.ShowBatch(*record, settings);
  page.Model()->SetMarkedRange(3, 5);
  Save(page, "readings.png");
  record->SetModified(false);
}

void Statistics()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{4}, {10}, {16}, {11}, {12}}, 1, 15, 5);
  TStatisticsPage page;
  page.resize(640, 420);
  page.show();
  page.ShowBatch(*record, TPageSettings{});
  Save(page, "statistics.png");
  record->SetModified(false);
}

void Charts()
{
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
  for (auto [widget, name] : {std::pair<QWidget*, const char*>{pages.HistogramPage(), "histogram.png"},
                              {pages.TrendPage(), "trend.png"},
                              {pages.DistributionChart(), "distribution.png"}}) {
    widget->setParent(nullptr);
    widget->resize(700, 420);
    widget->show();
    Settle(50);
    Save(*widget, name);
    widget->hide();
    widget->setParent(&host);
  }
  record->SetModified(false);
}

void WaitScreen()
{
  TWaitScrDialog dialog;
  dialog.show();
  for (int i = 0; i < 29; ++i)
    dialog.Tick();
  Save(dialog, "wait_screen.png");
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 1;
  }
  OutDir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(OutDir)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 2;
  }
  Browser();
  Readings();
  Statistics();
  Charts();
  WaitScreen();
  return Failures == 0 ? 0 : 2;
}
