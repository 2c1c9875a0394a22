#pragma once

// Gauge models the simulated gauge can be, and what each one tells about itself.

#include <optional>
#include <string>

enum class TSimModel { R10, R20, R30, R100, R300 };

const char* SimModelName(TSimModel model);
// "R300", "r300" -> R300; nullopt for anything else.
std::optional<TSimModel> SimModelFromName(const std::string& name);
// Three-digit models form family 0, four-digit ones family 1.
int SimModelFamily(TSimModel model);

// The software version a gauge of this model reports ("V2.11"), and the whole text of its answer to
// the version command ("R300 V2.11 14.10.09").
std::string SimSoftwareVersion(TSimModel model);
std::string SimVersionText(TSimModel model);
