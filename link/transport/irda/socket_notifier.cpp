#include "link/transport/irda/socket_notifier.h"

#include "link/system/msg_window.h"
#include "link/transport/irda/irda_backend.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

TSocketNotifier::TSocketNotifier()
{
  FWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

TSocketNotifier::~TSocketNotifier()
{
  {
    std::lock_guard lk(FLock);
    FStop = true;
  }
  Wake();
  if (FThread.joinable())
    FThread.join();
  if (FWakeFd >= 0)
    ::close(FWakeFd);
}

void TSocketNotifier::Wake()
{
  const std::uint64_t one = 1;
  [[maybe_unused]] auto r = ::write(FWakeFd, &one, sizeof one);
}

void TSocketNotifier::EnsureThread()
{
  if (!FThread.joinable())
    FThread = std::thread([this] { Run(); });
}

void TSocketNotifier::Select(int fd, TMsgWindow* window, std::uint32_t msg, std::uint32_t mask)
{
  {
    std::lock_guard lk(FLock);
    TEntry& e = FEntries[fd];
    e.Window = window;
    e.Msg = msg;
    e.Mask = mask;
    e.ReadArmed = mask & FD_READ;
    e.AcceptArmed = mask & FD_ACCEPT;
    EnsureThread();
  }
  Wake();
}

void TSocketNotifier::SetListening(int fd)
{
  {
    std::lock_guard lk(FLock);
    FEntries[fd].Listening = true;
  }
  Wake();
}

void TSocketNotifier::SetConnecting(int fd, short events, TConnectCheck check)
{
  {
    std::lock_guard lk(FLock);
    TEntry& e = FEntries[fd];
    e.Connecting = true;
    e.ConnectEvents = events;
    e.Check = std::move(check);
  }
  Wake();
}

void TSocketNotifier::SetConnected(int fd)
{
  {
    std::lock_guard lk(FLock);
    FEntries[fd].Connected = true;
  }
  Wake();
}

void TSocketNotifier::Reenable(int fd, std::uint32_t event)
{
  {
    std::lock_guard lk(FLock);
    const auto it = FEntries.find(fd);
    if (it == FEntries.end())
      return;
    if (event == FD_READ)
      it->second.ReadArmed = it->second.Mask & FD_READ;
    if (event == FD_ACCEPT)
      it->second.AcceptArmed = it->second.Mask & FD_ACCEPT;
  }
  Wake();
}

void TSocketNotifier::Remove(int fd)
{
  std::unique_lock lk(FLock);
  if (!FEntries.erase(fd) || !FThread.joinable() || std::this_thread::get_id() == FThread.get_id())
    return;
  // Wait for the pass that polls without it.
  const std::uint64_t pass = FPass;
  lk.unlock();
  Wake();
  lk.lock();
  FPassed.wait(lk, [&] { return FPass > pass || FStop; });
}

void TSocketNotifier::Post(int fd, TEntry& e, std::uint32_t event, int error)
{
  if (e.Window && (e.Mask & event))
    e.Window->Post(e.Msg, static_cast<std::uintptr_t>(fd), static_cast<std::intptr_t>(event | (error << 16)));
}

void TSocketNotifier::Run()
{
  std::vector<pollfd> fds;
  std::unique_lock lk(FLock);
  while (!FStop) {
    fds.assign(1, pollfd{FWakeFd, POLLIN, 0});
    for (auto& [fd, e] : FEntries) {
      short events = 0;
      if (!e.Window || e.Mask == 0 || e.CloseSent)
        continue;
      if (e.Connecting)
        events = e.ConnectEvents;
      else if (e.Listening)
        events = e.AcceptArmed ? POLLIN : 0;
      else if (e.Connected && e.ReadArmed)
        events = POLLIN | POLLRDHUP;
      else
        continue;  // data waits for the Recv that re-enables reading; a close comes after it
      if (events)
        fds.push_back(pollfd{fd, events, 0});
    }
    ++FPass;
    FPassed.notify_all();
    lk.unlock();
    const int r = ::poll(fds.data(), fds.size(), -1);
    if (fds[0].revents & POLLIN) {
      std::uint64_t v;
      [[maybe_unused]] auto n = ::read(FWakeFd, &v, sizeof v);
    }
    lk.lock();
    if (r <= 0)
      continue;
    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (!fds[i].revents)
        continue;
      const int fd = fds[i].fd;
      const auto it = FEntries.find(fd);
      if (it == FEntries.end())
        continue;
      TEntry& e = it->second;
      if (e.Connecting) {
        const int result = e.Check ? e.Check(fd) : 0;
        if (result < 0)
          continue;
        e.Connecting = false;
        e.Connected = result == 0;
        Post(fd, e, FD_CONNECT, result);
        if (result == 0)
          Post(fd, e, FD_WRITE);
        else
          e.CloseSent = true;
      } else if (e.Listening) {
        e.AcceptArmed = false;
        Post(fd, e, FD_ACCEPT);
      } else {
        int waiting = 0;
        if (::ioctl(fd, FIONREAD, &waiting) != 0)
          waiting = 0;
        if (waiting > 0) {
          e.ReadArmed = false;
          Post(fd, e, FD_READ);
        } else {
          // Readable without data: the peer closed.
          e.CloseSent = true;
          Post(fd, e, FD_CLOSE);
        }
      }
    }
  }
  ++FPass;
  FPassed.notify_all();
}
