// kelvo7-gauge-sim: a simulated gauge on a pseudo-terminal, for trying the program without a gauge.

#include "sim/sim_commands.h"
#include "sim/sim_dump.h"
#include "sim/sim_fixture.h"
#include "sim/irda_options.h"
#include "sim/sim_print_options.h"
#include "sim/sim_server.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <pthread.h>

int main(int argc, char** argv)
{
  CLI::App app{"Simulated Dicora gauge (address 53) on a pseudo-terminal"};
  TSimGaugeConfig config;
  std::string link, model = "R300", fixture;
  bool silent = false, dump = false;
  int address = config.Address;
  app.add_option("--link", link, "Create PATH as a symbolic link to the pseudo-terminal (removed at exit)");
  app.add_option("--baud", config.Baudrate, "Line speed to throttle to, 10 bits per byte (0: no throttle)")
      ->check(CLI::Range(0, 4000000))
      ->capture_default_str();
  auto* fixtureOption = app.add_option("--fixture", fixture, "Serve the gauge this JSON fixture file describes")
                            ->check(CLI::ExistingFile);
  app.add_option("--model", model, "Gauge model of the built-in small gauge: R10, R20, R30, R100 or R300")
      ->capture_default_str()
      ->excludes(fixtureOption);
  app.add_flag("--dump", dump, "Print the gauge's content as JSON and exit");
  app.add_option("--address", address, "Gauge address")->check(CLI::Range(1, 126))->capture_default_str();
  app.add_option("--frame-size", config.FrameDataMax, "Data bytes per reply frame (0: as many as fit)")
      ->check(CLI::Range(0, 94));
  app.add_option("--cyc-period", config.CycPeriodMs, "Send cyclic telegrams every MS milliseconds (0: none)")
      ->check(CLI::Range(0, 60000));
  app.add_option("--reply-delay", config.ReplyDelayMs, "Milliseconds the gauge takes before it answers")
      ->check(CLI::Range(0, 60000));
  auto& f = config.Faults;
  const auto rate = CLI::Range(0.0, 1.0);
  app.add_option("--drop-bytes", f.DropByteRate, "Fraction of sent bytes to drop")->check(rate);
  app.add_option("--corrupt-bytes", f.CorruptByteRate, "Fraction of sent bytes to corrupt")->check(rate);
  app.add_option("--delay-bytes", f.DelayByteRate, "Fraction of sent bytes to delay")->check(rate);
  app.add_option("--drop-telegrams", f.DropTelegramRate, "Fraction of sent telegrams to drop")->check(rate);
  app.add_option("--corrupt-telegrams", f.CorruptTelegramRate, "Fraction of sent telegrams to corrupt")->check(rate);
  app.add_option("--delay-telegrams", f.DelayTelegramRate, "Fraction of sent telegrams to delay")->check(rate);
  app.add_option("--delay-ms", f.DelayMs, "How late a delayed byte or telegram is")->check(CLI::Range(0, 60000));
  app.add_option("--nak", f.NakCode, "Answer with a NAK carrying this error code")->check(CLI::Range(0, 223));
  app.add_option("--nak-rate", f.NakRate, "Fraction of requests answered with --nak")->check(rate);
  app.add_flag("--silent", silent, "Answer nothing");
  app.add_option("--silent-rate", f.SilentRate, "Fraction of requests left unanswered")->check(rate);
  app.add_option("--slow-command", f.SlowCode, "Catalogue code of a command the gauge is slow with (\"*FTI\")");
  app.add_option("--slow-ms", f.SlowMs, "How long the slow command keeps the gauge busy and deaf")
      ->check(CLI::Range(0, 600000));
  app.add_flag("--slow-no-answer", f.SlowNoAnswer, "The slow command is done but never answered");
  app.add_option("--refuse-command", f.RefuseCode, "Catalogue code of a command the gauge refuses once (\"*FTI\")");
  app.add_option("--refuse-nth", f.RefuseNth, "Which use of --refuse-command is refused")
      ->check(CLI::Range(1, 1000000));
  const std::map<std::string, TSimFaults::TRefuse> refusals = {
      {"nak", TSimFaults::rfNak}, {"silent", TSimFaults::rfSilentOnce}, {"silent-from", TSimFaults::rfSilentFrom}};
  app.add_option("--refuse-how", f.Refuse, "nak, silent (that request) or silent-from (the gauge falls silent)")
      ->transform(CLI::CheckedTransformer(refusals, CLI::ignore_case));
  app.add_option("--seed", f.Seed, "Seed of the fault decisions")->capture_default_str();
  TSimIrDAOptions irda;
  AddIrDAOptions(app, irda);
  TSimPrintOptions print;
  AddPrintOptions(app, print);
  CLI11_PARSE(app, argc, argv);

  const auto parsed = SimModelFromName(model);
  if (!parsed) {
    std::cerr << "kelvo7-gauge-sim: unknown model \"" << model << "\" (R10, R20, R30, R100 or R300)\n";
    return 2;
  }
  config.Model = *parsed;
  std::unique_ptr<TSimStorage> storage;
  try {
    storage = fixture.empty() ? DefaultSimStorage(*parsed) : LoadSimFixture(fixture);
  } catch (const TSimFixtureError& e) {
    std::cerr << "kelvo7-gauge-sim: " << e.what() << "\n";
    return 2;
  }
  if (dump) {
    std::cout << SimStorageToJson(*storage) << std::endl;
    return 0;
  }
  config.Address = static_cast<std::uint8_t>(address);
  // A printing gauge has its transmission protocol off: it answers no telegram.
  if (silent || print.Print)
    f.SilentRate = 1.0;
  std::string printout, printError;
  if (print.Print) {
    const auto text = BuildPrintout(print, config.Model, printError);
    if (!text) {
      std::cerr << "kelvo7-gauge-sim: " << printError << "\n";
      return 2;
    }
    printout = *text;
  }

  // The serving thread must not take the signals; the main thread waits for them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  sigaddset(&signals, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  if (!irda.Path.empty())
    return ServeIrDA(config, irda, signals, storage.get());
  TSimServer server(config);
  SimServeStorage(server.Gauge(), *storage);
  if (!server.Start()) {
    std::cerr << "kelvo7-gauge-sim: " << server.LastError() << "\n";
    return 1;
  }
  if (!link.empty()) {
    if (!server.CreateLink(link)) {
      std::cerr << "kelvo7-gauge-sim: " << server.LastError() << "\n";
      return 1;
    }
  } else {
    std::cout << server.SlavePath() << std::endl;
  }

  int sig = 0;
  if (print.Print) {
    const timespec delay{print.DelayMs / 1000, (print.DelayMs % 1000) * 1000000L};
    sig = sigtimedwait(&signals, nullptr, &delay);
    if (sig < 0)
      sig = SIGUSR1;
  } else {
    sigwait(&signals, &sig);
  }
  // SIGUSR1: the user pressed the gauge's print key (a printing gauge) or took a reading into the
  // active batch (the tree session changes).
  double reading = 50.0;
  while (sig == SIGUSR1) {
    if (print.Print) {
      server.SendRaw(printout);
      std::cout << "printed " << printout.size() << " bytes" << std::endl;
    } else {
      std::lock_guard lock(storage->Mutex());
      storage->Measure(reading, 1);
      reading = reading >= 60.0 ? 50.0 : reading + 0.5;
    }
    sigwait(&signals, &sig);
  }
  server.Stop();
  return 0;
}
