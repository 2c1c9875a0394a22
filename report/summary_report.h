#pragma once
// The summary report of a job as pages: a cover with the title, user, date, the job's verdict
// and counts and the chart; the table of batches over as many pages as it needs (the broken
// criteria beneath a failing row); the statistics over all block means with their histogram.
// Fonts, header and footer are those of the batch report.

#include <QDateTime>
#include <QString>
#include <memory>

#include "report/report_document.h"
#include "settings/setup_data.h"

struct TJobSummary;

struct TSummaryReportRequest {
  std::shared_ptr<const TJobSummary> Summary;  // kept by the document's pages
  TSetupData Setup;                            // units, decimal separator, company logo
  QString Title;                               // the job; "Job summary" when empty
  QString User;
  QString Source;  // what was summarised (a folder), shown in the footer
  QDateTime PrintTime = QDateTime::currentDateTime();
};

TReportDocument BuildSummaryReport(const TSummaryReportRequest& request);

// The title a summary goes by: the request's, or the translated "Job summary".
QString SummaryTitle(const QString& title);
