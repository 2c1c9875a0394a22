// The summary window over a folder of batches (by default the one bench_summary fills): the
// time from opening it until its first rows are shown and until all are, the window painted
// at both points. Runs on the offscreen platform unless another one is asked for.
//
//   bench_summary_window [folder] [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/summary/summary_model.h"
#include "app/summary/summary_window.h"

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string folder =
      argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "kelvo7-bench-summary").string();
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "No folder %s: run bench_summary first\n", folder.c_str());
    return 1;
  }
  std::vector<double> first, all;
  std::size_t rows = 0;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    TSummaryWindow window({folder}, QStringLiteral("Bench"), TSetupData{});
    window.show();
    window.Start();
    double firstMs = -1;
    QEventLoop loop;
    QObject::connect(window.Model(), &QAbstractItemModel::dataChanged, &loop, [&] {
      if (firstMs < 0) {
        window.Table()->viewport()->repaint();
        firstMs = double(timer.nsecsElapsed()) / 1e6;
      }
    });
    QObject::connect(&window, &TSummaryWindow::finished, &loop, &QEventLoop::quit);
    if (!window.Finished())
      loop.exec();
    window.repaint();
    all.push_back(double(timer.nsecsElapsed()) / 1e6);
    first.push_back(firstMs < 0 ? all.back() : firstMs);
    rows = window.Summary()->Rows.size();
  }
  std::sort(first.begin(), first.end());
  std::sort(all.begin(), all.end());
  std::printf("Summary window over %zu batches (%s), %d runs, medians\n", rows, folder.c_str(), runs);
  std::printf("  first rows shown: %8.1f ms (goal <= 200)\n", first[first.size() / 2]);
  std::printf("  all rows shown:   %8.1f ms (goal <= 2000)\n", all[all.size() / 2]);
  return 0;
}
