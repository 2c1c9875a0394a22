#pragma once

// The simulated gauge's print function ("Send data to PC"): the protocol of one batch as plain
// Windows-1252 text, as a gauge with its transmission protocol switched off prints it on its line.
//
// Both families print a header (gauge, batch name, probe), the batch date, the calibration code,
// the statistics and the reading list ("X" lines for invalid readings, "nfe" after readings of the
// second measuring system). Family 0 (R10, R20, R30) prints the short statistics form with the
// block size and labelled limits, and numbers its readings block-wise ("2/3": second reading of the
// third block, a block end after every full block) when the block size is above 1. Family 1 (R100,
// R300) prints the long statistics form with the limits at fixed places and numbers its readings
// 1, 2, 3, ...

#include "sim/sim_model.h"

#include <optional>
#include <string>
#include <vector>

struct TSimPrintReading {
  double Value = 0;  // micrometres
  bool Valid = true;
  int CalIndex = 1;  // 2: the second measuring system ("nfe")
};

struct TSimPrintBatch {
  std::string Name;   // Windows-1252
  std::string Probe;  // Windows-1252
  int Year = 2026, Month = 1, Day = 1, Hour = 0, Minute = 0;
  std::optional<double> UpperLimit, LowerLimit, Offset;  // micrometres
  int BlockSize = 1;
  std::string CalCode = "STD";
  std::vector<TSimPrintReading> Readings;
};

// Languages of the printed labels.
enum class TSimPrintLanguage { English, German, French, Spanish, Italian, Swedish, Danish, Norwegian, Czech, Polish };
// "en", "de", "fr", "es", "it", "sv", "da", "no", "cs", "pl".
std::optional<TSimPrintLanguage> SimPrintLanguageFromCode(const std::string& code);

struct TSimPrintLayout {
  TSimModel Model = TSimModel::R300;
  TSimPrintLanguage Language = TSimPrintLanguage::English;
  bool Mils = false;  // values in mils instead of micrometres
};

// A small batch: ten readings, one of them invalid, two of the second measuring system, limits.
TSimPrintBatch BuiltInPrintBatch();

// The printout, lines ended by CR LF.
std::string PrintProtocol(const TSimPrintBatch& batch, const TSimPrintLayout& layout);
