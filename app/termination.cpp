#include "app/termination.h"

#include <QSocketNotifier>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a descriptor.
int gSignalFds[2] = {-1, -1};

void OnSignal(int)
{
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(gSignalFds[0], &byte, 1);
}

}  // namespace

TTerminationWatcher::TTerminationWatcher(QObject* parent) : QObject(parent)
{
  if (gSignalFds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalFds) != 0)
    return;
  ::fcntl(gSignalFds[0], F_SETFL, O_NONBLOCK);
  FNotifier = new QSocketNotifier(gSignalFds[1], QSocketNotifier::Read, this);
  connect(FNotifier, &QSocketNotifier::activated, this, [this] {
    char buffer[16];
    [[maybe_unused]] const auto read = ::read(gSignalFds[1], buffer, sizeof buffer);
    emit terminationRequested();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int sig : {SIGTERM, SIGINT, SIGHUP})
    ::sigaction(sig, &action, nullptr);
}

TTerminationWatcher::~TTerminationWatcher()
{
  if (!FNotifier)
    return;
  for (const int sig : {SIGTERM, SIGINT, SIGHUP})
    std::signal(sig, SIG_DFL);
  ::close(gSignalFds[0]);
  ::close(gSignalFds[1]);
  gSignalFds[0] = gSignalFds[1] = -1;
}

TExitDeadline::~TExitDeadline()
{
  {
    std::lock_guard lk(FLock);
    FDisarmed = true;
  }
  FDisarm.notify_all();
  if (FThread.joinable())
    FThread.join();
}

void TExitDeadline::Arm(int ms)
{
  if (FThread.joinable())
    return;
  FThread = std::thread([this, ms] {
    std::unique_lock lk(FLock);
    if (FDisarm.wait_for(lk, std::chrono::milliseconds(ms), [this] { return FDisarmed; }))
      return;
    // What could be saved was saved before the deadline was armed.
    std::fflush(nullptr);
    ::_exit(0);
  });
}
