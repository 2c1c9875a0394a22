// bench_link: the link engine against the simulated gauge over a pseudo-terminal.
//  (a) request-reply round trips per second without a baud throttle;
//  (b) time per Transact of "V" at 57600 Bd against its floor (bytes on the wire both ways at
//      10 bits per byte, plus CMDSendDelay); goal: at most 1.15 times the floor;
//  (c) CPU time of an idle connected engine over 10 s; goal: below 2 % of one core. Shown also
//      for a gauge that sends cyclic telegrams every 50 ms, which keeps the send-window timers and
//      the CYC watchdog running (not held to the goal: that engine is receiving, not idle).
// The gauge runs as its own program (kelvo7-gauge-sim), so its CPU time is not counted.
//
// Usage: bench_link [--idle-seconds N] [--sim PATH]

#include "link/nvk_comm.h"
#include "link/transport/serial/com_manager.h"
#include "sim/sim_model.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <numeric>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

// The simulated gauge as a child process; its pseudo-terminal's path comes on its standard output.
class TSimChild {
 public:
  TSimChild(const std::string& program, const std::vector<std::string>& options)
  {
    int out[2];
    if (::pipe(out) != 0)
      return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {program};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&FPid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
      FPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char c;
    while (FPid > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
      FPath += c;
    ::close(out[0]);
  }
  ~TSimChild()
  {
    if (FPid > 0) {
      ::kill(FPid, SIGTERM);
      ::waitpid(FPid, nullptr, 0);
    }
  }
  const std::string& Path() const { return FPath; }

 private:
  pid_t FPid = -1;
  std::string FPath;
};

// An engine with the main window's link settings, connected to `device` as COM1.
struct TLink {
  std::unique_ptr<TCOMManager> Manager;
  std::unique_ptr<TNVKComm> Comm;

  explicit TLink(const std::string& device)
  {
    TCOMManagerOptions o;
    o.PortMap = {{1, device}};
    Manager = std::make_unique<TCOMManager>(o);
    Comm = std::make_unique<TNVKComm>(Manager.get());
    TNVKComm& c = *Comm;
    c.SetErrorMessage(false);
    c.SetEnableEvents(false);
    c.SetCheckCOMMax(16);
    c.SetBaudrate(57600);
    c.SetCYCAutoFrame(false);
    c.SetCMDSendDelay(10);
    c.SetRecvTimeout(1500);
    c.SetCycTimeout(1000);
    c.SetRetryMax(2);
    c.SetPort(portRS232);
    c.SearchDevices();
    c.SelectDeviceByName("COM1");
    c.Connect();
  }
  bool Ok() const { return Comm->Connected(); }
  bool Version(TBuffer& reply)
  {
    TBuffer msg = TBuffer::Of("V");
    return Comm->Transact(msg, reply);
  }
};

double CpuSeconds()
{
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of each thread of this process, by thread id, with the thread's name.
struct TThreadCpu {
  std::string Name;
  double Seconds;
};
std::map<int, TThreadCpu> ThreadCpu()
{
  std::map<int, TThreadCpu> result;
  const long tick = ::sysconf(_SC_CLK_TCK);
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream stat(e.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos)
      continue;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14)
        utime = std::stoull(field);
      if (i == 15)
        stime = std::stoull(field);
    }
    const auto open = line.find('(');
    result[std::stoi(e.path().filename().string())] = {line.substr(open + 1, close - open - 1),
                                                       static_cast<double>(utime + stime) / tick};
  }
  return result;
}

double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
  std::string sim = KELVO_GAUGE_SIM;
  double idleSeconds = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--idle-seconds"))
      idleSeconds = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--sim"))
      sim = argv[i + 1];
  }
  // Both gauges start before this process has threads of its own.
  TSimChild fast(sim, {"--baud", "0"});
  TSimChild line(sim, {"--baud", "57600"});
  TSimChild cyclic(sim, {"--baud", "57600", "--cyc-period", "50"});
  if (fast.Path().empty() || line.Path().empty() || cyclic.Path().empty()) {
    std::fprintf(stderr, "bench_link: cannot start %s\n", sim.c_str());
    return 1;
  }
  int failed = 0;

  // (a) Round trips without throttle.
  {
    TLink link(fast.Path());
    if (!link.Ok()) {
      std::fprintf(stderr, "bench_link: cannot connect to %s\n", fast.Path().c_str());
      return 1;
    }
    TBuffer reply;
    for (int i = 0; i < 20; ++i)
      link.Version(reply);  // warm up
    int n = 0, errors = 0;
    const auto start = TClock::now();
    while (TClock::now() - start < std::chrono::seconds(3)) {
      errors += !link.Version(reply);
      ++n;
    }
    const double s = std::chrono::duration<double>(TClock::now() - start).count();
    std::printf("(a) round trips without throttle: %.0f per second (%d in %.2f s, %.3f ms each, %d failed)\n", n / s, n,
                s, 1000 * s / n, errors);
    failed += errors != 0;

    // The engine's own turnaround: the same without the send delay after a received start byte.
    link.Comm->SetCMDSendDelay(0);
    n = 0;
    errors = 0;
    const auto start0 = TClock::now();
    while (TClock::now() - start0 < std::chrono::seconds(3)) {
      errors += !link.Version(reply);
      ++n;
    }
    const double s0 = std::chrono::duration<double>(TClock::now() - start0).count();
    std::printf("    with CMDSendDelay 0: %.0f per second (%.3f ms each, %d failed)\n", n / s0, 1000 * s0 / n, errors);
    failed += errors != 0;
  }

  // (b) Transact of "V" at 57600 Bd against its floor.
  {
    TLink link(line.Path());
    const std::string text = SimVersionText(TSimModel::R300);
    const double byteMs = 10.0 * 1000 / 57600;
    const int requestBytes = 6, replyBytes = 6 + static_cast<int>(text.size());
    const double floorMs = (requestBytes + replyBytes) * byteMs + link.Comm->CMDSendDelay();
    TBuffer reply;
    link.Version(reply);
    std::vector<double> backToBack, spaced;
    int errors = 0;
    for (int i = 0; i < 200; ++i) {
      const auto t0 = TClock::now();
      errors += !link.Version(reply) || reply.ToString() != text;
      backToBack.push_back(std::chrono::duration<double, std::milli>(TClock::now() - t0).count());
    }
    // With a pause first, the send window is already open when the request comes.
    for (int i = 0; i < 50; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const auto t0 = TClock::now();
      errors += !link.Version(reply);
      spaced.push_back(std::chrono::duration<double, std::milli>(TClock::now() - t0).count());
    }
    const double mean = std::accumulate(backToBack.begin(), backToBack.end(), 0.0) / backToBack.size();
    std::printf(
        "(b) Transact \"V\" at 57600 Bd: floor %.2f ms (%d + %d bytes on the wire = %.2f ms, CMDSendDelay %d ms)\n",
        floorMs, requestBytes, replyBytes, (requestBytes + replyBytes) * byteMs, link.Comm->CMDSendDelay());
    std::printf("    back to back: mean %.2f ms, median %.2f ms, max %.2f ms -> %.2f x floor (goal <= 1.15)\n", mean,
                Median(backToBack), *std::max_element(backToBack.begin(), backToBack.end()), mean / floorMs);
    std::printf("    after a 20 ms pause: median %.2f ms (wire time alone %.2f ms), %d failed\n", Median(spaced),
                (requestBytes + replyBytes) * byteMs, errors);
    failed += errors != 0 || mean / floorMs > 1.15;
  }

  // (c) CPU of an idle connected engine; percent of one core.
  const auto idleCpu = [idleSeconds](const std::string& device, const char* title) {
    TLink link(device);
    TBuffer reply;
    link.Version(reply);
    TSoftTimer* timer = TNVKComm::SharedTimer();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double cpu0 = CpuSeconds();
    const auto threads0 = ThreadCpu();
    const auto ticks0 = timer ? timer->TickCount() : 0;
    const auto t0 = TClock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    const double wall = std::chrono::duration<double>(TClock::now() - t0).count();
    const double cpu = CpuSeconds() - cpu0;
    const auto ticks = timer ? timer->TickCount() - ticks0 : 0;
    std::printf("%s: %.3f s CPU in %.1f s = %.2f %% of one core, timer woke %.0f times per second\n", title, cpu, wall,
                100 * cpu / wall, static_cast<double>(ticks) / wall);
    for (const auto& [tid, t] : ThreadCpu()) {
      const auto before = threads0.find(tid);
      const double used = t.Seconds - (before != threads0.end() ? before->second.Seconds : 0);
      std::printf("    thread %d (%s): %.2f s\n", tid, t.Name.c_str(), used);
    }
    return 100 * cpu / wall;
  };
  failed += idleCpu(line.Path(), "(c) idle connected engine (goal < 2 %)") >= 2;
  idleCpu(cyclic.Path(), "    with cyclic telegrams every 50 ms");
  return failed ? 2 : 0;
}
