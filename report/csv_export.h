#pragma once
// The readings of a batch as CSV (UTF-8, comma-separated, CR LF): a header row, one row per
// reading in stored order with its number, value in micrometres, unit, status, calibration
// set, limit mark and note; with a block size above 1 a row per block result after them.
// When the batch has acceptance criteria (its own or the settings'), a last column names the
// criteria each reading or block broke.

#include <string>

class TBatchObject;
struct TSetupData;

bool WriteReadingsCsv(const TBatchObject& batch, const TSetupData& setup, const std::string& path, std::string* error);
