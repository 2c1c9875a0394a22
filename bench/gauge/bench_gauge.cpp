// Figures of the gauge services against the simulated gauge on a pseudo-terminal at 57600 Bd with
// the main window's link settings: a 10,000-reading download against the protocol floor, reading the
// whole tree of the larger sample gauge, and a search over 8 serial ports of which one has a gauge.

#include "gauge/download.h"
#include "gauge/gauge_file_system.h"
#include "gauge/gauge_tree_control.h"
#include "link/transport/serial/com_manager.h"
#include "sim/sim_commands.h"
#include "sim/sim_fixture.h"
#include "sim/sim_server.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBaud = 57600;
constexpr double kBitsPerByte = 10;

double Seconds(Clock::duration d)
{
  return std::chrono::duration<double>(d).count();
}

// A serial port with nothing behind it: a pseudo-terminal whose other end never answers.
struct TDeadPort {
  int Master = -1, Hold = -1;
  std::string Path;
  TDeadPort()
  {
    Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (Master >= 0 && grantpt(Master) == 0 && unlockpt(Master) == 0)
      Path = ptsname(Master);
    Hold = Path.empty() ? -1 : open(Path.c_str(), O_RDWR | O_NOCTTY);
  }
  ~TDeadPort()
  {
    if (Hold >= 0)
      close(Hold);
    if (Master >= 0)
      close(Master);
  }
};

struct TBench {
  std::unique_ptr<TSimStorage> Storage;
  std::unique_ptr<TSimServer> Server;
  std::unique_ptr<TCOMManager> Manager;
  std::unique_ptr<TNVKComm> Comm;
  std::unique_ptr<TGauge> Gauge;
  TGaugeTree Tree;
  std::unique_ptr<TGaugeTreeControl> Control;

  // The gauge on COM`com`; dead ports on the other numbers up to `ports`.
  bool Start(const std::string& fixture, int ports, int com, std::vector<std::unique_ptr<TDeadPort>>& dead)
  {
    Storage = LoadSimFixture(std::string(KELVO_SIM_FIXTURES) + "/" + fixture);
    TSimGaugeConfig config;
    config.Baudrate = kBaud;
    config.Model = Storage->Identity().Model;
    Server = std::make_unique<TSimServer>(config);
    SimServeStorage(Server->Gauge(), *Storage);
    if (!Server->Start())
      return false;
    TCOMManagerOptions options;
    options.DevRoot = "/nonexistent-kelvo-dev";
    for (int n = 1; n <= ports; ++n) {
      if (n == com) {
        options.PortMap[n] = Server->SlavePath();
      } else {
        dead.push_back(std::make_unique<TDeadPort>());
        options.PortMap[n] = dead.back()->Path;
      }
    }
    Manager = std::make_unique<TCOMManager>(options);
    Comm = std::make_unique<TNVKComm>(Manager.get());
    // The main window's engine.
    Comm->SetErrorMessage(false);
    Comm->SetEnableEvents(false);
    Comm->SetCYCAutoFrame(false);
    Comm->SetCMDSendDelay(10);
    Comm->SetRecvTimeout(1500);
    Comm->SetCycTimeout(1000);
    Comm->SetRetryMax(2);
    Comm->SetBaudrate(kBaud);
    Gauge = std::make_unique<TGauge>(Comm.get());
    Control = std::make_unique<TGaugeTreeControl>(Tree, *Gauge);
    return true;
  }
  void ReadWholeTree()
  {
    for (bool again = true; again;) {
      again = false;
      for (TGaugeTreeNode* n : Tree.AllNodes())
        if (n->Data && n->Data->Kind != kKindBatch && !n->Data->Loaded) {
          ReadTreeLevel(Tree, *Gauge, n);
          again = n->Data->Loaded;
          break;
        }
    }
  }
};

}  // namespace

int main()
{
  std::vector<std::unique_ptr<TDeadPort>> none;
  TBench b;
  if (!b.Start("r300-plant.json", 1, 1, none) || !b.Control->Search()) {
    std::fprintf(stderr, "the simulated gauge did not answer\n");
    return 1;
  }

  // Reading the whole tree.
  auto t0 = Clock::now();
  b.ReadWholeTree();
  const double treeSeconds = Seconds(Clock::now() - t0);
  std::printf("Whole tree of the R300 sample gauge (%zu nodes) at %d Bd: %.3f s\n", b.Tree.AllNodes().size(), kBaud,
              treeSeconds);

  // The 10,000-reading batch.
  TGaugeTreeNode* big = nullptr;
  for (TGaugeTreeNode* n : b.Tree.AllNodes())
    if (n->Data && n->Data->Kind == kKindBatch && !n->IsEmptyBatch() && (!big || n->Data->Handle > 0)) {
      ReadQuickInfo(b.Tree, *b.Gauge, *n->Data);
      if (!big || n->Data->Readings > big->Data->Readings)
        big = n;
    }
  const fs::path dir = fs::temp_directory_path() / ("kelvo-bench-gauge-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  TBatchDownload dl(b.Tree, *b.Gauge);
  dl.TargetFolder = dir.string();
  const auto sent0 = b.Server->BytesSent(), received0 = b.Server->BytesReceived(),
             requests0 = b.Server->RequestsServed();
  t0 = Clock::now();
  const TDownloadResult r = dl.DownloadBatch(big, false);
  const double seconds = Seconds(Clock::now() - t0);
  const auto sent = b.Server->BytesSent() - sent0, received = b.Server->BytesReceived() - received0;
  const auto exchanges = b.Server->RequestsServed() - requests0;
  // The floor: every byte on the line at 10 bits, plus the send delay where the reply does not cover it
  // (the delay runs from the reply's first byte).
  const double line = static_cast<double>(sent + received) * kBitsPerByte / kBaud;
  const double replyMs = static_cast<double>(sent) * kBitsPerByte / kBaud * 1000 / static_cast<double>(exchanges);
  const double delay = static_cast<double>(exchanges) * std::max(0.0, b.Comm->CMDSendDelay() - replyMs) / 1000;
  const double floor = line + delay;
  std::printf("Download of %s (%zu readings, %s): %.3f s; %llu exchanges, %llu bytes to the gauge, %llu back\n",
              big->Text.c_str(), r.Readings, r.Complete ? "complete" : r.Problem.c_str(), seconds,
              static_cast<unsigned long long>(exchanges), static_cast<unsigned long long>(received),
              static_cast<unsigned long long>(sent));
  std::printf("Protocol floor %.3f s (line %.3f s + send delay %.3f s); ratio %.3f (goal at most 1.10)\n", floor, line,
              delay, seconds / floor);
  fs::remove_all(dir);

  // The search over 8 ports, the gauge on the last one.
  std::vector<std::unique_ptr<TDeadPort>> dead;
  TBench s;
  if (!s.Start("r300-plant.json", 8, 8, dead))
    return 1;
  t0 = Clock::now();
  const bool found = s.Control->Search();
  std::printf("Search of 8 serial ports, a gauge on the last: %.3f s (%s)\n", Seconds(Clock::now() - t0),
              found ? "found" : "not found");
  return 0;
}
