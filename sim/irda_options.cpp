#include "sim/irda_options.h"

#include "sim/sim_commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

void AddIrDAOptions(CLI::App& app, TSimIrDAOptions& options)
{
  auto& c = options.Config;
  auto* irda = app.add_option("--irda", options.Path,
                              "Offer the gauge in a simulated infrared neighbourhood on a Unix-domain socket at "
                              "SOCKETPATH (programs reach it through KELVO7_IRDA_SOCKET) instead of a pseudo-terminal");
  app.add_option("--irda-name", c.Name, "Device name the gauge shows in the neighbourhood (up to 22 characters)")
      ->capture_default_str()
      ->needs(irda);
  app.add_option("--irda-neighbours", c.Neighbours, "Further devices in range (none of them a gauge)")
      ->check(CLI::Range(0, 1000))
      ->needs(irda);
  app.add_flag("!--irda-no-9wire", c.NineWire, "The gauge's IrCOMM entry lacks the 9-wire service")->needs(irda);
  app.add_flag("!--irda-no-ircomm", c.IrComm, "The gauge offers no IrCOMM entry")->needs(irda);
  app.add_flag("!--irda-no-call", c.CallListeners, "The gauge does not call a listening program")->needs(irda);
}

int ServeIrDA(const TSimGaugeConfig& gauge, const TSimIrDAOptions& options, const sigset_t& signals,
              TSimStorage* storage)
{
  TSimIrDA neighbourhood(gauge, options.Config);
  if (storage)
    SimServeStorage(neighbourhood.Gauge(), *storage);
  if (!neighbourhood.Start(options.Path)) {
    std::cerr << "kelvo7-gauge-sim: " << neighbourhood.LastError() << "\n";
    return 1;
  }
  std::cout << options.Path << std::endl;
  int sig = 0;
  sigwait(&signals, &sig);
  neighbourhood.Stop();
  return 0;
}
