#pragma once

// kelvo7-gauge-sim --irda SOCKETPATH: the simulated gauge in an infrared neighbourhood instead of on a
// pseudo-terminal.

#include "sim/sim_irda.h"

#include <csignal>
#include <string>

namespace CLI {
class App;
}

class TSimStorage;

struct TSimIrDAOptions {
  std::string Path;  // empty: no infrared neighbourhood
  TSimIrDAConfig Config;
};

void AddIrDAOptions(CLI::App& app, TSimIrDAOptions& options);
// Serves until one of the signals arrives; the exit code.
// storage, when given, is what the gauge holds (as on the pseudo-terminal).
int ServeIrDA(const TSimGaugeConfig& gauge, const TSimIrDAOptions& options, const sigset_t& signals,
              TSimStorage* storage = nullptr);
