#pragma once

// Asynchronous select over descriptors: one thread polls the registered sockets and posts each
// wanted event (read, accept, connect, write, close) once to the socket's window, until the call that
// re-enables it. The infrared back-ends use it to give their sockets the socket library's
// notifications.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class TMsgWindow;

class TSocketNotifier {
 public:
  // Decides whether a connect in progress has finished: 0 when connected, an error code when it failed,
  // -1 while it is still under way. Runs on the notifier's thread.
  using TConnectCheck = std::function<int(int fd)>;

  TSocketNotifier();
  ~TSocketNotifier();
  TSocketNotifier(const TSocketNotifier&) = delete;
  TSocketNotifier& operator=(const TSocketNotifier&) = delete;

  // Posts the events of mask (0: stops) to window as (msg, fd, event | error << 16); re-enables all.
  void Select(int fd, TMsgWindow* window, std::uint32_t msg, std::uint32_t mask);
  // fd listens: readable means a connection to accept.
  void SetListening(int fd);
  // fd connects; `events` are the poll events that may end the connect.
  void SetConnecting(int fd, short events, TConnectCheck check);
  // fd is connected (accepted, or connected at once): its input and its end count from now on. Until
  // then (or a connect completes) a socket is not watched for reading.
  void SetConnected(int fd);
  // The call that re-enables an event was made (Recv: FD_READ, Accept: FD_ACCEPT).
  void Reenable(int fd, std::uint32_t event);
  // Forgets fd. When it returns, nothing is posted for fd any more and fd is not being polled, so it
  // may be closed.
  void Remove(int fd);

 private:
  struct TEntry {
    TMsgWindow* Window = nullptr;
    std::uint32_t Msg = 0;
    std::uint32_t Mask = 0;
    bool Listening = false;
    bool Connecting = false;
    bool Connected = false;
    short ConnectEvents = 0;
    TConnectCheck Check;
    bool ReadArmed = false, AcceptArmed = false, CloseSent = false;
  };
  void Run();
  void Wake();
  void EnsureThread();
  void Post(int fd, TEntry& e, std::uint32_t event, int error = 0);

  std::mutex FLock;
  std::condition_variable FPassed;
  std::map<int, TEntry> FEntries;
  std::uint64_t FPass = 0;
  bool FStop = false;
  int FWakeFd = -1;
  std::thread FThread;
};
