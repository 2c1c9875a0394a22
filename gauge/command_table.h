#pragma once
// The command definition table (rows 0 to 77, row 0 empty; the last column says how each command is
// sent) and the gauge's error texts, which the gauge controller installs into the link engine.

#include "link/nvk_comm.h"

#include <array>

inline constexpr int kGaugeCommandCount = 77;
inline constexpr int kGaugeErrorHigh = 3;

const std::array<TCmdVerDefinition, kGaugeCommandCount + 1>& GaugeCommandTable();
const std::array<TErrorDefinition, kGaugeErrorHigh + 1>& GaugeErrorTable();
