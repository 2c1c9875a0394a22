#pragma once

// A scripted gauge on the master side of a pseudo-terminal, for engine tests: it cuts the PC's
// telegrams out of the byte stream and answers each through a script.

#include "link/telegram.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TPtyPeer {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using Clock = std::chrono::steady_clock;
  // Gets each complete telegram (raw bytes) and its decoded message; returns the bytes to write.
  using TScript = std::function<Bytes(const Bytes& telegram, const TBuffer& msg, bool decoded)>;

  TPtyPeer()
  {
    FMaster = posix_openpt(O_RDWR | O_NOCTTY);
    if (FMaster >= 0 && grantpt(FMaster) == 0 && unlockpt(FMaster) == 0)
      FPath = ptsname(FMaster);
    // Keep the slave side open so the master never sees a hang-up between the engine's opens.
    if (!FPath.empty())
      FHold = open(FPath.c_str(), O_RDWR | O_NOCTTY);
    if (FHold >= 0) {
      termios t{};
      tcgetattr(FHold, &t);
      cfmakeraw(&t);
      tcsetattr(FHold, TCSANOW, &t);
    }
  }
  ~TPtyPeer()
  {
    Stop();
    if (FHold >= 0)
      close(FHold);
    if (FMaster >= 0)
      close(FMaster);
  }

  const std::string& Path() const { return FPath; }
  bool Ok() const { return FMaster >= 0 && !FPath.empty(); }

  void Start(TScript script, TProtocolTyp typ = ptNVK)
  {
    FScript = std::move(script);
    FTyp = typ;
    FRun = true;
    FThread = std::thread([this] { Loop(); });
  }
  void Stop()
  {
    FRun = false;
    if (FThread.joinable())
      FThread.join();
  }

  void Write(const Bytes& b)
  {
    std::lock_guard lk(FWriteLock);
    std::size_t off = 0;
    while (off < b.size()) {
      const auto n = ::write(FMaster, b.data() + off, b.size() - off);
      if (n <= 0)
        break;
      off += static_cast<std::size_t>(n);
    }
  }

  // Telegrams received so far, with their arrival times.
  std::vector<Bytes> Telegrams() const
  {
    std::lock_guard lk(FLock);
    return FTelegrams;
  }
  std::vector<Clock::time_point> Arrivals() const
  {
    std::lock_guard lk(FLock);
    return FArrivals;
  }
  std::size_t Count() const
  {
    std::lock_guard lk(FLock);
    return FTelegrams.size();
  }
  Bytes RawInput() const
  {
    std::lock_guard lk(FLock);
    return FRaw;
  }

  // The gauge's answer to the telegram last received: ACK (or another start byte) with the
  // message bytes; msg[0] is the code byte the number is derived from, data follow.
  Bytes Answer(std::uint8_t start, const Bytes& msg, std::uint8_t end = tkEOT)
  {
    std::lock_guard lk(FGaugeLock);
    FGauge.StartByte = start;
    TBuffer tel;
    GenToMsg(TBuffer::Of(std::span<const std::uint8_t>(msg)), tel, {kGaugeAddress, kPCAddress, 0}, FGauge, end);
    return {tel.View().begin(), tel.View().end()};
  }
  // A telegram of the gauge to the PC no matter what was received before (CYC, BOT, ...).
  Bytes Unsolicited(std::uint8_t start, const Bytes& msg, std::uint8_t end = tkEOT)
  {
    std::lock_guard lk(FGaugeLock);
    FGauge.RecvByte2 = kGaugeAddress;
    FGauge.RecvByte3 = kPCAddress;
    FGauge.RecvByte4 = 0;
    if (start == tkBOT) {
      TBuffer tel;
      FGauge.StartByte = tkBOT;
      GenToMsg(TBuffer::Of(std::span<const std::uint8_t>(msg)), tel, {kGaugeAddress, kPCAddress, 0}, FGauge, end);
      return {tel.View().begin(), tel.View().end()};
    }
    return Answer(start, msg, end);
  }

 private:
  void Loop()
  {
    TTelegramAssembler assembler;
    TTelegramState rx;
    while (FRun) {
      pollfd p{FMaster, POLLIN, 0};
      if (poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN)) {
        if (p.revents & (POLLHUP | POLLERR))
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      std::uint8_t buf[256];
      const auto n = ::read(FMaster, buf, sizeof buf);
      if (n <= 0)
        continue;
      for (ssize_t i = 0; i < n; ++i) {
        {
          std::lock_guard lk(FLock);
          FRaw.push_back(buf[i]);
        }
        const bool more = i + 1 < n;
        if (assembler.Feed(buf[i], rx, FTyp, 10, more) != TTelegramAssembler::fdComplete)
          continue;
        const TBuffer& t = assembler.Telegram();
        Bytes tel(t.View().begin(), t.View().end());
        TBuffer msg;
        bool decoded = false;
        if (FTyp == ptNVK) {
          std::lock_guard lk(FGaugeLock);
          decoded = MsgToGen(t, msg, {kGaugeAddress, kPCAddress, 0}, FGauge);
        } else {
          msg = t;
          decoded = true;
        }
        {
          std::lock_guard lk(FLock);
          FTelegrams.push_back(tel);
          FArrivals.push_back(Clock::now());
        }
        if (FScript) {
          const Bytes out = FScript(tel, msg, decoded);
          if (!out.empty())
            Write(out);
        }
      }
    }
  }

  int FMaster = -1;
  int FHold = -1;
  std::string FPath;
  TScript FScript;
  TProtocolTyp FTyp = ptNVK;
  std::atomic<bool> FRun{false};
  std::thread FThread;
  mutable std::mutex FLock;
  std::mutex FWriteLock;
  std::vector<Bytes> FTelegrams;
  std::vector<Clock::time_point> FArrivals;
  Bytes FRaw;
  std::recursive_mutex FGaugeLock;
  TTelegramState FGauge;  // the gauge's protocol state
};
