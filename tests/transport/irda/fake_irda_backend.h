#pragma once

// An infrared back-end in memory: the devices in range, their information-base entries and what each
// socket receives are set by the test; every call is recorded.

#include "link/transport/irda/irda_backend.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

class TFakeIrDABackend : public TIrDABackend {
 public:
  struct TSelect {
    int Socket;
    std::uint32_t Mask;
  };

  std::vector<TIrdaDeviceEntry> Devices;
  std::map<TIrdaDeviceId, TIasAttribute> Ias;  // missing: no IrCOMM entry
  std::map<int, std::deque<std::string>> Incoming;
  bool NoAdapter = false;
  bool ConnectAtOnce = false;

  std::vector<int> EnumRooms;
  std::vector<TSelect> Selects;
  std::vector<std::string> Calls;
  std::set<int> Closed;
  std::vector<std::string> Sent;
  TIasAttribute RegisteredIas;
  int NextSocket = 100;

  int Socket() override
  {
    if (NoAdapter) {
      FError = WSAEAFNOSUPPORT;
      return kInvalidSocket;
    }
    Calls.push_back("socket");
    return NextSocket++;
  }
  bool SetNineWireMode(int) override { return Ok("9wire"); }
  bool SetLinger(int, bool on, int seconds) override
  {
    return Ok("linger " + std::to_string(on) + " " + std::to_string(seconds));
  }
  bool SetNonBlocking(int) override { return Ok("nonblocking"); }
  bool AsyncSelect(int s, TMsgWindow*, std::uint32_t, std::uint32_t mask) override
  {
    Selects.push_back({s, mask});
    return Ok("select");
  }
  bool EnumDevices(int, int room, int& count, std::vector<TIrdaDeviceEntry>& devices) override
  {
    EnumRooms.push_back(room);
    devices.assign(Devices.begin(), Devices.begin() + std::min<std::size_t>(Devices.size(), room));
    count = static_cast<int>(devices.size());
    return Ok("enum");
  }
  bool QueryIAS(int, const TIrdaDeviceId& device, const std::string&, const std::string&, TIasAttribute& value) override
  {
    const auto it = Ias.find(device);
    if (it == Ias.end()) {
      FError = WSAEINVAL;
      return false;
    }
    value = it->second;
    return Ok("ias");
  }
  bool SetIAS(int, const std::string& className, const std::string& attributeName, const TIasAttribute& value) override
  {
    RegisteredIas = value;
    return Ok("setias " + className + " " + attributeName);
  }
  bool Bind(int, const std::string& serviceName) override { return Ok("bind " + serviceName); }
  bool Listen(int, int backlog) override { return Ok("listen " + std::to_string(backlog)); }
  bool Connect(int, const TIrdaDeviceId&, const std::string& serviceName) override
  {
    Calls.push_back("connect " + serviceName);
    if (ConnectAtOnce)
      return Ok("connected");
    FError = WSAEWOULDBLOCK;
    return false;
  }
  int Accept(int) override
  {
    Calls.push_back("accept");
    return NextSocket++;
  }
  int Recv(int s, void* buffer, int length) override
  {
    auto& q = Incoming[s];
    if (q.empty()) {
      FError = WSAEWOULDBLOCK;
      return -1;
    }
    const std::string block = q.front();
    q.pop_front();
    const int n = std::min<int>(length, static_cast<int>(block.size()));
    std::copy_n(block.begin(), n, static_cast<char*>(buffer));
    return n;
  }
  int Send(int, const void* data, int length) override
  {
    Sent.emplace_back(static_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
  }
  bool CloseSocket(int& s) override
  {
    Closed.insert(s);
    s = kInvalidSocket;
    return Ok("close");
  }
  int LastError() const override { return FError; }

 private:
  bool Ok(const std::string& call)
  {
    Calls.push_back(call);
    FError = 0;
    return true;
  }
  int FError = 0;
};
