#pragma once
// The workbook export: an Office Open XML workbook (".xlsx") written cell by cell with
// libxlsxwriter, one sheet per export switch (Overview, Statistics, Readings, Notes).

#include <string>

class TBatchObject;
struct TSetupData;

// Writes the workbook to `path` (native encoding); an existing file is replaced only when
// the new one is complete. False with `error` set otherwise, also when no sheet is switched on.
bool WriteWorkbook(const TBatchObject& batch, const TSetupData& setup, const std::string& path, std::string* error);

// The number format of floating-point cells: two decimals.
inline constexpr const char* kWorkbookNumberFormat = "0.00_)";
