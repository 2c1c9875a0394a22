#pragma once

// The infrared socket as a link transport. Opening connects as master to the discovered device of the
// selected name, or listens as slave. Received blocks arrive as socket notifications on the
// user-interface thread and are queued here for the worker. Writing while the session is down starts
// a reconnect on the user-interface thread and writes nothing.

#include "link/transport/transport.h"
#include "link/transport/irda/wirda_socket.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Received bytes between the socket's data event and the worker.
class TIrDAInput {
 public:
  TIrDAInput();
  ~TIrDAInput();
  TIrDAInput(const TIrDAInput&) = delete;
  TIrDAInput& operator=(const TIrDAInput&) = delete;

  void Push(const std::uint8_t* data, int count);
  int Count();
  int Pop(std::uint8_t* buffer, int count);
  void Clear();
  // Readable while bytes are queued.
  int Handle() const { return FEventFd; }

 private:
  std::mutex FLock;
  std::deque<std::uint8_t> FBytes;
  int FEventFd = -1;
};

struct TIrDASettings {
  bool Slave = false;
  std::string DeviceName;  // master: the discovered device to connect to
  int ConnectTimeoutMs = 1000;
  // Runs pending user-interface events while a connect is awaited.
  std::function<void()> ProcessMessages;
};

class TIrDATransport : public TTransport {
 public:
  TIrDATransport(std::shared_ptr<TWIrDASocket> socket, std::shared_ptr<TIrDAInput> input, TIrDASettings settings);
  ~TIrDATransport() override;

  bool Open() override;
  void Close() override;
  bool Active() const override;
  int BytesWaiting() override;
  int Read(std::uint8_t* buffer, int count) override;
  int Write(const std::uint8_t* data, int count) override;
  void Purge() override;
  int Wait(int timeoutMs, int wakeFd) override;

  // Master: discovers, connects to the device named in the settings and waits for the session;
  // slave: listens. User-interface thread.
  bool ConnectIrDA();

 private:
  // What a reconnect posted to the user-interface thread needs; it may run after the transport went.
  struct TLink {
    std::shared_ptr<TWIrDASocket> Socket;
    TIrDASettings Settings;
    std::atomic<bool> Open{false};
    std::atomic<bool> Reconnecting{false};
    bool Connect();
  };
  std::shared_ptr<TLink> FLink;
  std::shared_ptr<TWIrDASocket> FSocket;
  std::shared_ptr<TIrDAInput> FInput;
  int FClosedFd = -1;
};
