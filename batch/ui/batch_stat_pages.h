#pragma once
// The statistics side of the batch pages, for the main window:
//   StatisticsPage()    tab "Statistics"
//   ReadingsPage()      tab "Readings"
//   HistogramPage()     tab "Histogram"
//   TrendPage()         tab "Trend diagram"
//   DistributionChart() the reading-distribution pie on the Overview page
// The widgets are created with the given parent; the window puts them into its tabs.
//
// How the window uses it:
//   - its ShowBatch(record) calls ShowBatch(record, PageSettingsOf(setup)) (this sets the
//     updating flag of these pages for the time it runs; SetUpdating mirrors the window's own
//     flag if the window wants edit events ignored longer);
//   - its TakeOverPageEdits(record) calls TakeOverPageEdits(record) (BlockSize and the
//     reading notes);
//   - refreshRequested(): post GlobalMsg code 4 (TakeOverPageEdits, ComputeStatistics,
//     ShowBatch); modificationWarningRequested(): post GlobalMsg code 5;
//   - ClearBatch() BEFORE the record is released (the pages keep a pointer to it for the
//     limit edits and the Delete/Activate menu);
//   - ResetZoom() when the active page changes; ClearMarks() when the file list selection
//     changes.

#include <QObject>

#include "report/chart_data.h"
#include "report/page_settings.h"

class QWidget;
class TBatchObject;
class TDistributionChart;
class THistogramPage;
class TReadingsPage;
class TStatisticsPage;
class TTrendPage;

class TBatchStatPages : public QObject {
  Q_OBJECT
 public:
  explicit TBatchStatPages(QWidget* parent);

  TStatisticsPage* StatisticsPage() const { return Statistics_; }
  TReadingsPage* ReadingsPage() const { return Readings_; }
  THistogramPage* HistogramPage() const { return Histogram_; }
  TTrendPage* TrendPage() const { return Trend_; }
  TDistributionChart* DistributionChart() const { return Distribution_; }

  void ShowBatch(TBatchObject& record, const TPageSettings& settings);
  void TakeOverPageEdits(TBatchObject& record) const;
  void ClearBatch();
  void ResetZoom();
  void ClearMarks();
  void SetUpdating(bool updating);
  bool Updating() const { return Updating_; }

  // Only the charts (after the lists), from the record's current statistics.
  void ShowCharts(const TBatchObject& record, const TDisplaySettings& display,
                  const TAcceptanceCriteria& acceptanceDefaults);

 signals:
  void refreshRequested();
  void modificationWarningRequested();
  void recordModified();

 private:
  TStatisticsPage* Statistics_ = nullptr;
  TReadingsPage* Readings_ = nullptr;
  THistogramPage* Histogram_ = nullptr;
  TTrendPage* Trend_ = nullptr;
  TDistributionChart* Distribution_ = nullptr;
  TChartDataBuilder ChartData_;
  bool Updating_ = false;
};
