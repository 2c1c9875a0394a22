#pragma once
// BuildReport: the batch report of a batch record as pages (cover with contents and notes,
// overview and statistics, trend and histogram, pictures, reading list) following the export
// switches of the settings. Everything comes from the record and the settings, so the
// desktop program and the command line make the same report.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "batch/display_settings.h"
#include "report/report_document.h"
#include "settings/setup_data.h"

class QTextDocument;
class TBatchObject;

struct TReportRequest {
  const TBatchObject* Batch = nullptr;  // must outlive the document
  TSetupData Setup;                     // export switches, units, company logo
  // Print and PDF: with the trend/histogram and pictures pages. False for the text export,
  // which also lays the reading rows out on the text grid's line pitch.
  bool Full = true;
  QDateTime PrintTime = QDateTime::currentDateTime();
};

// Empty when no batch is given.
std::optional<TReportDocument> BuildReport(const TReportRequest& request);

// The cover's contents list: "- " lines joined by CR LF.
QString ReportContents(const TSetupData& setup, bool hasPictures);

// The report's numbered pages by name ("Page1" ... "Page5") in the order they appear, one
// entry per included template page.
QStringList ReportTemplatePages(const TSetupData& setup, bool full, const TBatchObject& batch);

// The calibration points as rich text: each present calibration set's name in bold
// underlined, its set points formatted below it.
void FillCalibrationPoints(QTextDocument& document, const TBatchObject& record, const TDisplaySettings& display);
