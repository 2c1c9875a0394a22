#pragma once

// The protocol side of the simulated gauge: a slave at address 53 that takes BOT telegrams byte by
// byte, hands each request to the handler registered for its command code, and encodes the handler's
// reply as ACK (split into ACK ... EOF, BOF ... EOF, BOF ... EOT frames when it is long or when asked)
// or NAK with a code. It knows no port and no clock: TSimServer puts it on a pseudo-terminal, tests
// may drive it directly.

#include "link/buffer.h"
#include "link/telegram.h"
#include "sim/sim_faults.h"
#include "sim/sim_model.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct TSimGaugeConfig {
  TSimModel Model = TSimModel::R300;
  std::uint8_t Address = kGaugeAddress;     // the gauge's own address
  std::uint8_t MasterAddress = kPCAddress;  // receiver of cyclic telegrams
  int FrameDataMax = 0;                     // data bytes per frame; 0: as many as one telegram holds
  int ReplyDelayMs = 0;                     // time the gauge takes before it answers
  int CycPeriodMs = 0;                      // period of cyclic telegrams; 0: none
  int Baudrate = 57600;                     // output throttle at 10 bits per byte; 0: none
  TSimFaults Faults;
};

// One decoded request.
struct TSimRequest {
  std::string Code;                  // the command code as registered ("V", " ", "*FTG")
  std::vector<std::uint8_t> Params;  // the bytes after the code
  TBuffer Message;                   // the whole request message
};

struct TSimReply {
  enum TKind { rkAck, rkNak, rkSilent };
  TKind Kind = rkAck;
  int NakCode = 0;                 // device error code 32..47 or a gauge code ('1', '2', '3', 'P')
  std::vector<std::uint8_t> Data;  // reply message data (at most 100 bytes)
  int BusyMs = 0;                  // the gauge hears nothing for so long and answers after it

  static TSimReply Ack(std::vector<std::uint8_t> data = {}) { return {rkAck, 0, std::move(data), 0}; }
  static TSimReply AckText(const std::string& text) { return Ack({text.begin(), text.end()}); }
  static TSimReply Nak(int code) { return {rkNak, code, {}, 0}; }
  static TSimReply Silent() { return {rkSilent, 0, {}, 0}; }
};

using TSimHandler = std::function<TSimReply(const TSimRequest&)>;

// Device error codes a gauge returns in a NAK.
inline constexpr int kNakDataError = 34;       // "Daten fehlerhaft"
inline constexpr int kNakChecksum = 35;        // "Checksumme fehlerhaft"
inline constexpr int kNakUnknownCommand = 40;  // "Unbekanntes Kommando"

class TSimGauge {
 public:
  explicit TSimGauge(TSimGaugeConfig config = {});

  // Registers the handler of a command code written as in the command catalogue: a leading '*' marks
  // a binary command (bit 7 of its first character on the wire). The longest registered code that
  // begins the request message wins. The gauge registers Prompt (" ") and Version ("V") itself.
  void Register(const std::string& code, TSimHandler handler);
  void Unregister(const std::string& code);

  // Takes one received byte. True when it completed a request that the gauge handled: `frames` then
  // holds the telegrams of its answer (empty when the gauge stays silent), faults not yet applied.
  bool Feed(std::uint8_t b, std::vector<std::vector<std::uint8_t>>& frames);

  // Milliseconds the request completed by the last Feed keeps the gauge busy (a slow command).
  int BusyMs() const { return FBusyMs; }

  // Dispatches one request message to its handler (no telegram and byte faults; a slow command
  // gets its busy time).
  TSimReply Dispatch(const TBuffer& message);
  // Encodes a reply to a request whose message began with `first` as telegram frames.
  std::vector<std::vector<std::uint8_t>> EncodeReply(std::uint8_t first, const TSimReply& reply);
  // One cyclic telegram with the current reading.
  std::vector<std::uint8_t> MakeCyc();

  // Arms the refusal fault anew from another thread (the server's runs Feed): the count starts now.
  void Refuse(const std::string& code, int nth, TSimFaults::TRefuse how, int nakCode = 36);
  // True once a refusal of the kind rfSilentFrom has made the gauge silent.
  bool GoneSilent() const { return FGoneSilent.load(); }
  // Requests heard after it went silent.
  std::uint64_t HeardWhileSilent() const { return FHeardWhileSilent.load(); }

  TSimGaugeConfig& Config() { return FConfig; }
  const TSimGaugeConfig& Config() const { return FConfig; }
  TSimRandom& Random() { return FRandom; }

  // Counters for tests and the benchmark.
  std::uint64_t Requests() const { return FRequests; }
  std::uint64_t Naks() const { return FNaks; }
  std::uint64_t Cycs() const { return FCycs; }

  // The request key of a catalogue code: the bytes the code is on the wire.
  static std::string WireCode(const std::string& code);

 private:
  TSimGaugeConfig FConfig;
  TLinkAddresses FAddresses;
  TTelegramState FState;
  TTelegramAssembler FAssembler;
  std::map<std::string, TSimHandler> FHandlers;  // by wire code
  TSimRandom FRandom;
  std::uint64_t FRequests = 0, FNaks = 0, FCycs = 0;
  int FBusyMs = 0;
  // The refusal fault, armed from the configuration or by Refuse.
  struct TRefusal {
    std::string Code;
    int Nth = 1;
    TSimFaults::TRefuse How = TSimFaults::rfNak;
    int NakCode = 36;
    int Seen = 0;
  };
  // Whether the request `code` is refused now, and how.
  bool Refused(const std::string& code, TSimFaults::TRefuse& how, int& nakCode);
  std::mutex FRefusalLock;
  TRefusal FRefusal;
  std::atomic<bool> FGoneSilent{false};
  std::atomic<std::uint64_t> FHeardWhileSilent{0};
};
