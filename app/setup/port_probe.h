#pragma once

#include <string>
#include <vector>

#include "link/link_types.h"

// What the settings window needs of a link engine to find out which transports exist.
// The desktop program hands in its engine through TCommProbe; tests hand in a stand-in.
class TPortProbe {
 public:
  virtual ~TPortProbe() = default;
  virtual void SetPort(TPorts port) = 0;
  virtual void SearchDevices() = 0;
  virtual int LastError() const = 0;
  // Windows-1252 texts, in the engine's order.
  virtual std::vector<std::string> DeviceList() const = 0;
};

// Adapts a link engine (TNVKComm) without tying this library to the link library.
template <class Comm>
class TCommProbe final : public TPortProbe {
 public:
  explicit TCommProbe(Comm& comm) : FComm(comm) {}
  void SetPort(TPorts port) override { FComm.SetPort(port); }
  void SearchDevices() override { FComm.SearchDevices(); }
  int LastError() const override { return static_cast<int>(FComm.LastError()); }
  std::vector<std::string> DeviceList() const override
  {
    return {FComm.DeviceList().begin(), FComm.DeviceList().end()};
  }

 private:
  Comm& FComm;
};
