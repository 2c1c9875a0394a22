#pragma once

// What both infrared back-ends do the same way, since their sockets are descriptors: non-blocking
// mode, linger, notifications, accept, receive, send, close, and the socket library's error codes.

#include "link/transport/irda/irda_backend.h"
#include "link/transport/irda/socket_notifier.h"

class TIrDAFdBackend : public TIrDABackend {
 public:
  bool SetLinger(int s, bool on, int seconds) override;
  bool SetNonBlocking(int s) override;
  bool AsyncSelect(int s, TMsgWindow* window, std::uint32_t msg, std::uint32_t mask) override;
  int Accept(int s) override;
  int Recv(int s, void* buffer, int length) override;
  int Send(int s, const void* data, int length) override;
  bool CloseSocket(int& s) override;
  int LastError() const override;

 protected:
  // Stores the socket library's code for an errno value and returns false.
  static bool Fail(int errnoValue);
  static bool FailWith(int wsaCode);
  static void Succeeded();
  static bool IsNonBlocking(int s);
  // Runs before a socket is closed (a back-end drops what it kept for it).
  virtual void Forget(int) {}
  TSocketNotifier FNotifier;
};
