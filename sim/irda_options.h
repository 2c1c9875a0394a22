#pragma once

// kelvo7-gauge-sim --irda SOCKETPATH: the simulated gauge in an infrared neighbourhood instead of on a
// pseudo-terminal.

#include "sim/sim_irda.h"
#include "sim/sim_storage.h"

#include <csignal>
#include <string>

namespace CLI {
class App;
}

struct TSimIrDAOptions {
  std::string Path;  // empty: no infrared neighbourhood
  TSimIrDAConfig Config;
};

void AddIrDAOptions(CLI::App& app, TSimIrDAOptions& options);
// Serves the gauge with its storage until a signal other than SIGUSR1 arrives (SIGUSR1: the gauge's
// user takes a reading); the exit code.
int ServeIrDA(const TSimGaugeConfig& gauge, const TSimIrDAOptions& options, TSimStorage& storage,
              const sigset_t& signals);
