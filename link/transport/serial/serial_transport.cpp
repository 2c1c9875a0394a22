#include "link/transport/serial/serial_transport.h"

static_assert(TTransport::kInput == TSerial::kWaitPort && TTransport::kWake == TSerial::kWaitExtra &&
              TTransport::kHangup == TSerial::kWaitHangup);

TSerialTransport::TSerialTransport(TCOMManager& manager, int comNumber, int baudrate)
    : FSerial(&manager), FCOMNumber(comNumber)
{
  FSerial.SetEnableEvents(true);
  FSerial.SetRecTimeOut(100);
  FSerial.SetRTSActive(true);
  FSerial.SetDTRActive(true);
  FSerial.SetBaudrate(baudrate);
}

bool TSerialTransport::Open()
{
  if (FCOMNumber <= 0)
    return false;
  FSerial.SetCOMPort(FCOMNumber);
  // The component ignores numbers its manager does not list.
  if (FSerial.COMPort() != FCOMNumber)
    return false;
  return FSerial.Open();
}

void TSerialTransport::Close()
{
  if (FSerial.Active())
    FSerial.Close();
}

bool TSerialTransport::Active() const
{
  return FSerial.Active();
}

int TSerialTransport::BytesWaiting()
{
  return FSerial.BytesWaiting();
}

int TSerialTransport::Read(std::uint8_t* buffer, int count)
{
  return FSerial.ReadBuffer(buffer, count);
}

int TSerialTransport::Write(const std::uint8_t* data, int count)
{
  return FSerial.WriteBuffer(data, count);
}

void TSerialTransport::Purge()
{
  FSerial.Purge(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

int TSerialTransport::Wait(int timeoutMs, int wakeFd)
{
  // The port's own wait: a Close on another thread ends it, and the descriptor is never polled after
  // it was closed (its number may already belong to another open file).
  return FSerial.WaitEvents(timeoutMs, wakeFd);
}
