#pragma once

// A USB converter as a link transport: opened by serial number through the USB layer and configured
// as the link wants it (latency, transfer sizes, rate, 8N1, no flow control, 10 ms time-outs).

#include "link/transport/usb/d2xx_unit.h"
#include "link/transport/transport.h"

#include <atomic>
#include <string>

struct TUsbSettings {
  std::string SerialNumber;
  int Baudrate = 57600;
  int Latency = 10;
  bool ShowErrors = true;  // the layer shows its own errors while opening
};

class TUsbTransport : public TTransport {
 public:
  TUsbTransport(TD2XXUnit& unit, TUsbSettings settings);
  ~TUsbTransport() override;

  // Opens and configures; the statuses of the configuration calls do not count.
  bool Open() override;
  void Close() override;
  bool Active() const override;
  int BytesWaiting() override;
  int Read(std::uint8_t* buffer, int count) override;
  int Write(const std::uint8_t* data, int count) override;
  void Purge() override;
  int Wait(int timeoutMs, int wakeFd) override;

  FT_HANDLE Handle() const { return FHandle.load(); }

 private:
  TD2XXUnit& FUnit;
  TUsbSettings FSettings;
  std::atomic<FT_HANDLE> FHandle{0};
};
