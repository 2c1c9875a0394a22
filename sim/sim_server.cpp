#include "sim/sim_server.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;
using TTime = TClock::time_point;
using std::chrono::nanoseconds;

struct TTimedByte {
  TTime Due;
  std::uint8_t Byte;
};

std::string OsError(const char* what)
{
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

TSimServer::TSimServer(TSimGaugeConfig config) : FGauge(std::move(config))
{
  FCycPeriodMs = FGauge.Config().CycPeriodMs;
}

TSimServer::~TSimServer()
{
  Stop();
}

bool TSimServer::Start()
{
  if (Running())
    return true;
  FMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char name[128] = {};
  if (FMaster < 0 || ::grantpt(FMaster) != 0 || ::unlockpt(FMaster) != 0 ||
      ::ptsname_r(FMaster, name, sizeof name) != 0) {
    FLastError = OsError("pseudo-terminal");
    Stop();
    return false;
  }
  FSlavePath = name;
  FHoldSlave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (FHoldSlave < 0) {
    FLastError = OsError(name);
    Stop();
    return false;
  }
  // A raw line from the start: no echo, no line editing, all 256 byte values through.
  termios t{};
  if (::tcgetattr(FHoldSlave, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(FHoldSlave, TCSANOW, &t);
  }
  // Never block on a line that nobody reads: output for an absent reader is dropped, as on a wire.
  ::fcntl(FMaster, F_SETFL, ::fcntl(FMaster, F_GETFL) | O_NONBLOCK);
  FWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  FStop = false;
  FThread = std::thread([this] { Run(); });
  return true;
}

void TSimServer::Wake()
{
  if (FWakeFd >= 0) {
    const std::uint64_t one = 1;
    if (::write(FWakeFd, &one, sizeof one) < 0) {
    }
  }
}

void TSimServer::SetCycPeriod(int ms)
{
  FCycPeriodMs.store(ms, std::memory_order_relaxed);
  Wake();
}

void TSimServer::SendRaw(const std::string& bytes)
{
  {
    std::lock_guard lk(FRawLock);
    FRaw += bytes;
  }
  Wake();
}

void TSimServer::Stop()
{
  FStop = true;
  Wake();
  if (FThread.joinable())
    FThread.join();
  if (!FLinkPath.empty()) {
    // Only our own link goes; a file someone put there meanwhile stays.
    char target[256] = {};
    const ssize_t n = ::readlink(FLinkPath.c_str(), target, sizeof target - 1);
    if (n > 0 && FSlavePath == std::string(target, static_cast<std::size_t>(n)))
      ::unlink(FLinkPath.c_str());
    FLinkPath.clear();
  }
  for (int* fd : {&FHoldSlave, &FMaster, &FWakeFd}) {
    if (*fd >= 0)
      ::close(*fd);
    *fd = -1;
  }
}

bool TSimServer::CreateLink(const std::string& path)
{
  if (FSlavePath.empty()) {
    FLastError = "not started";
    return false;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      FLastError = path + ": exists and is not a symbolic link";
      return false;
    }
    ::unlink(path.c_str());
  }
  if (::symlink(FSlavePath.c_str(), path.c_str()) != 0) {
    FLastError = OsError(path.c_str());
    return false;
  }
  FLinkPath = path;
  return true;
}

void TSimServer::Run()
{
  const auto& config = FGauge.Config();
  // Time one byte takes on the wire: start bit, 8 data bits, stop bit.
  const nanoseconds byteTime = config.Baudrate > 0 ? nanoseconds(10'000'000'000LL / config.Baudrate) : nanoseconds(0);
  const nanoseconds replyDelay = std::chrono::milliseconds(config.ReplyDelayMs);

  std::deque<TTimedByte> input, output;
  TTime inFree = TClock::now(), outFree = inFree;
  TTime busyUntil = inFree;  // a slow command keeps the gauge deaf until then
  int cycPeriod = FCycPeriodMs.load();
  TTime nextCyc = inFree + std::chrono::milliseconds(cycPeriod);
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<std::uint8_t> chunk;

  // Puts frames on the output line after `earliest`, faults applied, each byte due when its last bit
  // has left.
  const auto schedule = [&](const std::vector<std::vector<std::uint8_t>>& f, TTime earliest) {
    TTime t = std::max(earliest, outFree);
    for (const auto& wb : ApplyOutputFaults(f, config.Faults, FGauge.Random())) {
      t += std::chrono::microseconds(wb.PauseBeforeUs) + byteTime;
      output.push_back({t, wb.Byte});
    }
    outFree = t;
  };

  while (!FStop.load()) {
    TTime now = TClock::now();

    // Requests, byte by byte as they arrive on the line.
    while (!input.empty() && input.front().Due <= now) {
      const std::uint8_t b = input.front().Byte;
      const TTime arrived = input.front().Due;
      input.pop_front();
      if (arrived < busyUntil)
        continue;
      if (FGauge.Feed(b, frames)) {
        FRequests.fetch_add(1, std::memory_order_relaxed);
        const TTime ready = now + std::chrono::milliseconds(FGauge.BusyMs());
        busyUntil = std::max(busyUntil, ready);
        if (!frames.empty())
          schedule(frames, std::max(now + replyDelay, ready));
      }
    }

    // Cyclic telegrams.
    const int period = FCycPeriodMs.load(std::memory_order_relaxed);
    if (period != cycPeriod) {
      cycPeriod = period;
      nextCyc = now + std::chrono::milliseconds(period);
    }
    if (cycPeriod > 0 && now >= nextCyc) {
      schedule({FGauge.MakeCyc()}, now);
      FCycs.fetch_add(1, std::memory_order_relaxed);
      nextCyc += std::chrono::milliseconds(cycPeriod);
      if (nextCyc <= now)
        nextCyc = now + std::chrono::milliseconds(cycPeriod);
    }

    // Printed text.
    std::string raw;
    {
      std::lock_guard lk(FRawLock);
      raw.swap(FRaw);
    }
    if (!raw.empty())
      schedule({std::vector<std::uint8_t>(raw.begin(), raw.end())}, now);

    // Bytes whose time has come.
    chunk.clear();
    while (!output.empty() && output.front().Due <= now) {
      chunk.push_back(output.front().Byte);
      output.pop_front();
    }
    if (!chunk.empty()) {
      const ssize_t n = ::write(FMaster, chunk.data(), chunk.size());
      if (n > 0)
        FBytesSent.fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
    }

    // Sleep until the next due byte, the next cyclic telegram, input or Stop.
    TTime wake = TTime::max();
    if (!input.empty())
      wake = std::min(wake, input.front().Due);
    if (!output.empty())
      wake = std::min(wake, output.front().Due);
    if (cycPeriod > 0)
      wake = std::min(wake, nextCyc);
    timespec ts{};
    timespec* timeout = nullptr;
    if (wake != TTime::max()) {
      const auto left = std::max(nanoseconds(0), std::chrono::duration_cast<nanoseconds>(wake - TClock::now()));
      ts.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
      ts.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
      timeout = &ts;
    }
    pollfd fds[2] = {{FMaster, POLLIN, 0}, {FWakeFd, POLLIN, 0}};
    const int r = ::ppoll(fds, 2, timeout, nullptr);
    if (r < 0 && errno != EINTR)
      break;
    if (r > 0 && (fds[1].revents & POLLIN)) {
      std::uint64_t v;
      if (::read(FWakeFd, &v, sizeof v) < 0) {
      }
    }
    if (r > 0 && (fds[0].revents & POLLIN)) {
      std::uint8_t buf[512];
      const ssize_t n = ::read(FMaster, buf, sizeof buf);
      if (n > 0) {
        FBytesReceived.fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
        now = TClock::now();
        // Received bytes count as arrived one byte time after another, as they would on the wire.
        for (ssize_t i = 0; i < n; ++i) {
          inFree = std::max(inFree, now) + byteTime;
          input.push_back({inFree, buf[i]});
        }
      }
    }
  }
}
