#pragma once

// The gauge's content as JSON, as the gauge holds it: identity, and every batch with its path,
// handle, quick information, batch parameters (decoded by type) and readings (decoded from their
// three bytes). For checks that compare downloaded batch files with the gauge, and for a look at
// what a fixture expands to (kelvo7-gauge-sim --dump).

#include "sim/sim_storage.h"

#include <string>

// Texts in UTF-8; floats without value as null; dates as "2009-02-14T10:30:05".
std::string SimStorageToJson(const TSimStorage& storage);
