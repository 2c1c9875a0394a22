#pragma once
// A workbook written whole or not at all: the sheets go to a temporary file that replaces
// the target only once the workbook is closed without error.

#include <xlsxwriter.h>

#include <functional>
#include <string>

// `fill` adds the sheets to the open workbook. False with `error` set when the workbook could
// not be made, closed or moved into place; the target is untouched then.
bool WriteWorkbookFile(const std::string& path, const std::function<void(lxw_workbook*)>& fill, std::string* error);
