#pragma once

// The serial port as a link transport: one COM port at the link's rate, RTS and DTR raised.

#include "link/transport/serial/serial.h"
#include "link/transport/transport.h"

class TCOMManager;

class TSerialTransport : public TTransport {
 public:
  TSerialTransport(TCOMManager& manager, int comNumber, int baudrate);

  // False when the manager does not list the COM number or the port cannot be opened.
  bool Open() override;
  void Close() override;
  bool Active() const override;
  int BytesWaiting() override;
  int Read(std::uint8_t* buffer, int count) override;
  int Write(const std::uint8_t* data, int count) override;
  void Purge() override;
  int Wait(int timeoutMs, int wakeFd) override;

  TSerial& Serial() { return FSerial; }

 private:
  TSerial FSerial;
  int FCOMNumber;
};
