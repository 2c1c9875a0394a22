#pragma once
// The summary report into files: PDF (the report's pages), workbook (a summary sheet and every
// reading of every batch in long form) and CSV (one row per batch). An existing file is
// replaced only when the new one is complete.

#include <QString>

#include "report/summary_report.h"

enum class TSummaryFormat { Pdf, Workbook, Csv };

// ".pdf", ".xlsx", ".csv".
QString SummaryExtension(TSummaryFormat format);

// False with `error` set (a text for the user) when nothing was written.
bool ExportSummary(TSummaryFormat format, const TSummaryReportRequest& request, const QString& path,
                   QString* error = nullptr);

// The workbook alone; `path` in the native encoding.
bool WriteSummaryWorkbook(const TSummaryReportRequest& request, const std::string& path, std::string* error);
