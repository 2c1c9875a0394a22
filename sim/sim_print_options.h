#pragma once

// The print function's command-line options of kelvo7-gauge-sim.

#include "sim/sim_model.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

struct TSimPrintOptions {
  bool Print = false;     // be a printing gauge: no telegrams, the protocol as plain text
  std::string BatchFile;  // .kv7 to print; empty: the built-in batch
  std::string Language = "en";
  bool Mils = false;
  int BlockSize = 0;   // overrides the batch's block size when not 0
  int DelayMs = 2000;  // first print after this time; again on SIGUSR1
};

void AddPrintOptions(CLI::App& app, TSimPrintOptions& options);

// The printout the options ask for; nothing, with the reason in `error`, when the batch file or
// the language is not usable.
std::optional<std::string> BuildPrintout(const TSimPrintOptions& options, TSimModel model, std::string& error);
