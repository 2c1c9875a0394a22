#pragma once

// The simulated gauge on a pseudo-terminal: the program under test opens SlavePath() as its serial
// port; a thread serves the master side, receives and sends at the configured baud rate (10 bits per
// byte, so timing is that of a real line), sends cyclic telegrams when asked and injects faults.

#include "sim/sim_gauge.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class TSimServer {
 public:
  explicit TSimServer(TSimGaugeConfig config = {});
  ~TSimServer();  // Stop

  TSimServer(const TSimServer&) = delete;
  TSimServer& operator=(const TSimServer&) = delete;

  // The gauge, to register command handlers or change the configuration before Start.
  TSimGauge& Gauge() { return FGauge; }

  // Opens the pseudo-terminal pair and starts serving. False with LastError() on failure.
  bool Start();
  // Stops serving, removes the link made by CreateLink and closes the pseudo-terminal.
  void Stop();
  bool Running() const { return FThread.joinable(); }

  const std::string& SlavePath() const { return FSlavePath; }
  // Makes `path` a symbolic link to the slave. An existing symbolic link is replaced; any other
  // existing file is left alone and the call fails.
  bool CreateLink(const std::string& path);
  const std::string& LastError() const { return FLastError; }

  // Period of cyclic telegrams (0: none); may be changed while running.
  void SetCycPeriod(int ms);
  // Puts bytes on the line as they are, no telegram, after what is being sent and at the line
  // speed: the print function of a gauge whose transmission protocol is off.
  void SendRaw(const std::string& bytes);

  // Counters, readable while running.
  std::uint64_t RequestsServed() const { return FRequests.load(std::memory_order_relaxed); }
  std::uint64_t CycsSent() const { return FCycs.load(std::memory_order_relaxed); }
  std::uint64_t BytesSent() const { return FBytesSent.load(std::memory_order_relaxed); }
  std::uint64_t BytesReceived() const { return FBytesReceived.load(std::memory_order_relaxed); }

 private:
  void Run();
  void Wake();

  TSimGauge FGauge;
  int FMaster = -1;
  int FHoldSlave = -1;  // keeps the line from hanging up while the program under test has it closed
  int FWakeFd = -1;
  std::string FSlavePath;
  std::string FLinkPath;
  std::string FLastError;
  std::thread FThread;
  std::atomic<bool> FStop{false};
  std::atomic<int> FCycPeriodMs{0};
  std::mutex FRawLock;
  std::string FRaw;  // bytes of SendRaw not yet on the line
  std::atomic<std::uint64_t> FRequests{0}, FCycs{0}, FBytesSent{0}, FBytesReceived{0};
};
