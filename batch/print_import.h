#pragma once
// The evaluation of a printed batch protocol: header, date, limits, block
// size, calibration code and the reading list, found by the line patterns of
// batch/print_patterns.h. Pure: no file is touched and nothing is shown; the
// messages come back in the order the user is to see them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_object.h"
#include "batch/display_settings.h"

inline constexpr std::string_view kPrintOrderErrorText = "Error in the order !!!";
inline constexpr std::string_view kPrintFirstNumberText = "First found reading-number isn`t 1  (";
inline constexpr std::string_view kPrintNoReadingsText = "No readings found !";
inline constexpr std::string_view kPrintBlockSizeErrorText = "Block size determination error!";

struct TPrintImportResult {
  bool HeaderFound = false;
  std::string BatchName;  // Windows-1252, as printed (trimmed)
  std::string SensorTyp;
  std::optional<double> PrintedDate;  // days since 1899-12-30, when a date was found and read
  double UpperLimit;                  // micrometres, NoValue() when none
  double LowerLimit;
  double Offset;
  std::string BlockSizeText = "1";
  int BlockSize = 1;
  std::string CalTypTxt;
  std::vector<TTextReading> Readings;  // in printed order
  std::vector<std::string> Messages;   // the texts to show, in order
  // The first block's length does not match the block size: nothing may be written.
  bool BlockSizeError = false;

  TPrintImportResult();
};

// Evaluates the received bytes (the micro sign already turned into 'u' or not).
// `display` decides the unit of numbers printed without one.
TPrintImportResult EvaluatePrintout(std::string_view bytes, const TDisplaySettings& display);

// "13.12.2026 14:25", "13.12.26 14:25:07", "13.12.2026" (also with "/"): days since
// 1899-12-30; nothing when the text is not such a date or names no real day.
std::optional<double> ParsePrintedDateTime(std::string_view text);

// Copies what the evaluation found into a reset record: name, probe, dates (`now` when the
// printout has none), limits, offset, block size, calibration code and the readings.
void FillPrintedBatch(const TPrintImportResult& result, double now, TBatchObject& record);
