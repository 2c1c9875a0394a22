#include "batch/ui/batch_stat_pages.h"

#include "batch/batch_acceptance.h"

#include "batch/batch_object.h"
#include "batch/ui/chart_pages.h"
#include "batch/ui/readings_page.h"
#include "batch/ui/statistics_page.h"

TBatchStatPages::TBatchStatPages(QWidget* parent) : QObject(parent)
{
  Statistics_ = new TStatisticsPage(parent);
  Readings_ = new TReadingsPage(parent);
  Histogram_ = new THistogramPage(parent);
  Trend_ = new TTrendPage(parent);
  Distribution_ = new TDistributionChart(parent);
  for (QWidget* page :
       {static_cast<QWidget*>(Statistics_), static_cast<QWidget*>(Readings_), static_cast<QWidget*>(Histogram_),
        static_cast<QWidget*>(Trend_), static_cast<QWidget*>(Distribution_)})
    page->hide();
  connect(Statistics_, &TStatisticsPage::refreshRequested, this, &TBatchStatPages::refreshRequested);
  connect(Readings_, &TReadingsPage::refreshRequested, this, &TBatchStatPages::refreshRequested);
  connect(Statistics_, &TStatisticsPage::modificationWarningRequested, this,
          &TBatchStatPages::modificationWarningRequested);
  connect(Statistics_, &TStatisticsPage::recordModified, this, &TBatchStatPages::recordModified);
  connect(Readings_, &TReadingsPage::recordModified, this, &TBatchStatPages::recordModified);
}

void TBatchStatPages::ShowBatch(TBatchObject& record, const TPageSettings& settings)
{
  // The window may hold the flag for longer than this; it is given back as it was.
  const bool wasUpdating = Updating_;
  SetUpdating(true);
  Statistics_->ShowBatch(record, settings);
  Readings_->ShowBatch(record, settings);
  ShowCharts(record, settings.Display, settings.AcceptanceDefaults);
  SetUpdating(wasUpdating);
}

void TBatchStatPages::ShowCharts(const TBatchObject& record, const TDisplaySettings& display,
                                 const TAcceptanceCriteria& acceptanceDefaults)
{
  Distribution_->ShowBatch(record);
  const TChartData& data = ChartData_.Build(record, display);
  Trend_->ShowData(data);
  TChartData histogram = data;
  AddAcceptanceLines(histogram, AcceptanceCriteriaOf(record.Header(), acceptanceDefaults), display);
  Histogram_->ShowData(histogram);
}

void TBatchStatPages::TakeOverPageEdits(TBatchObject& record) const
{
  Statistics_->TakeOverPageEdits(record);
  Readings_->TakeOverPageEdits(record);
}

void TBatchStatPages::ClearBatch()
{
  Statistics_->ClearBatch();
  Readings_->ClearBatch();
  Distribution_->Clear();
  ChartData_.Clear();
  Histogram_->Clear();
  Trend_->Clear();
}

void TBatchStatPages::ResetZoom()
{
  Histogram_->ResetZoom();
  Trend_->ResetZoom();
}

void TBatchStatPages::ClearMarks()
{
  Readings_->ClearMarks();
}

void TBatchStatPages::SetUpdating(bool updating)
{
  Updating_ = updating;
  Statistics_->SetUpdating(updating);
  Readings_->SetUpdating(updating);
}
