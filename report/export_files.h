#pragma once
// The exports of a batch into files: PDF and text (rendered from the batch report), the
// workbook and the CSV list of readings. None needs a window. An existing file is replaced
// only when the new one is complete; after a failure it is as it was.

#include <QString>

#include "report/report_painter.h"

class TBatchObject;
struct TSetupData;

enum class TExportFormat { Text, Pdf, Workbook, Csv };

// The file name extension with its dot (".txt", ".pdf", ".xlsx", ".csv").
QString ExportExtension(TExportFormat format);

// Writes `batch` as `format` to `path` with the switches of `setup`. False with `error` set
// (a text for the user) when nothing was written. `progress` hears of each report page.
bool ExportBatch(TExportFormat format, const TBatchObject& batch, const TSetupData& setup, const QString& path,
                 QString* error = nullptr, const TPageProgress& progress = {});

// The same document information the PDF export writes: title "Batch - " + batch name,
// author the batch user, creator "Self", producer "Norvant".
struct TPdfInformation;
TPdfInformation BatchPdfInformation(const TBatchObject& batch);
