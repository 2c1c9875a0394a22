#pragma once

// A batch file (.kv7) as the simulated gauge's print function prints it.

#include "sim/sim_printer.h"

#include <optional>
#include <string>

// Nothing, with the reason in `error`, when the file is missing or no batch file.
std::optional<TSimPrintBatch> LoadPrintBatch(const std::string& path, std::string& error);
