#pragma once

// The simulated gauge in an infrared neighbourhood: a Unix-domain socket that answers the requests of
// the programs' simulated infrared back-end (discovery, information-base queries, connect, listen; see
// link/transport/irda/irda_sim_protocol.h). The gauge is one device in range; further neighbours can be
// added to make the device list long. A session carries the gauge's telegrams both ways.

#include "link/transport/irda/irda_backend.h"
#include "sim/sim_gauge.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

struct TSimIrDAConfig {
  std::string Name = "Dicora Gauge";                  // cut to 22 characters
  TIrdaDeviceId DeviceId = {0x4B, 0x37, 0x00, 0x01};  // the gauge's device address
  bool IrComm = true;                                 // offers an IrCOMM entry at all
  bool NineWire = true;                               // that entry offers the 9-wire service
  int Neighbours = 0;                                 // further devices in range, without 9-wire IrCOMM
  bool CallListeners = true;                          // the gauge calls a PC that listens (slave mode)
};

class TSimIrDA {
 public:
  TSimIrDA(TSimGaugeConfig gauge = {}, TSimIrDAConfig config = {});
  ~TSimIrDA();  // Stop
  TSimIrDA(const TSimIrDA&) = delete;
  TSimIrDA& operator=(const TSimIrDA&) = delete;

  // The gauge, to register command handlers before Start.
  TSimGauge& Gauge() { return FGauge; }
  const TSimIrDAConfig& Config() const { return FConfig; }

  // Serves the neighbourhood on a Unix-domain socket at path (a stale socket there is replaced, any
  // other file is left alone and the call fails). False with LastError() on failure.
  bool Start(const std::string& path);
  void Stop();
  bool Running() const { return FThread.joinable(); }
  const std::string& LastError() const { return FLastError; }

  // The gauge leaves the range: every session ends.
  void DropSessions();

  std::uint64_t Discoveries() const { return FDiscoveries.load(); }
  std::uint64_t SessionsOpened() const { return FSessionsOpened.load(); }
  std::uint64_t RequestsServed() const { return FGaugeRequests.load(); }
  int OpenSessions() const { return FOpenSessions.load(); }

  // The information-base answer of the gauge, for a class and attribute.
  TIasAttribute GaugeAttribute(const std::string& className, const std::string& attributeName) const;

 private:
  struct TClient {
    std::string Line;      // request line as far as it came
    bool Session = false;  // carries telegrams
    bool Control = false;  // a listener's registration; only its end matters
  };
  void Run();
  void Wake();
  void HandleLine(int fd, TClient& client, const std::string& line);
  bool FeedSession(int fd);
  void CloseClient(int fd);
  void CallListener(const std::string& path);

  TSimGauge FGauge;
  TSimIrDAConfig FConfig;
  std::string FPath;
  std::string FLastError;
  int FListen = -1;
  int FWakeFd = -1;
  std::map<int, TClient> FClients;
  std::atomic<bool> FStop{false}, FDrop{false};
  std::thread FThread;
  std::atomic<std::uint64_t> FDiscoveries{0}, FSessionsOpened{0}, FGaugeRequests{0};
  std::atomic<int> FOpenSessions{0};
};
