/*
 * Drives one FTDI converter through TD2XXUnit. Open finds it by serial number and applies the
 * fixed link configuration, the I/O calls pass the current handle to the unit, and Close releases
 * it. The handle sits in an atomic that holds 0 while closed, so repeated or concurrent Close
 * calls release it only once. Read, Write, Purge and Wait use whatever handle they load, including
 * 0.
 */
#include "link/transport/usb/usb_transport.h"

#include <algorithm>

// Wait returns the unit's WaitEvents result unchanged, so the two sets of result codes must be
// equal.
static_assert(TTransport::kInput == TD2XXUnit::kWaitInput && TTransport::kWake == TD2XXUnit::kWaitWake &&
              TTransport::kHangup == TD2XXUnit::kWaitGone);

namespace {

// The link's fixed converter settings.
constexpr std::uint32_t kTransferSize = 128;
constexpr std::uint8_t kXOn = 0x11, kXOff = 0x13;
constexpr std::uint32_t kTimeoutMs = 10;

}  // namespace

TUsbTransport::TUsbTransport(TD2XXUnit& unit, TUsbSettings settings) : FUnit(unit), FSettings(std::move(settings)) {}

TUsbTransport::~TUsbTransport()
{
  Close();
}

bool TUsbTransport::Open()
{
  // The layer shows its errors only during the open call. After a failed open the flag stays as
  // set; after a successful one it is turned off before configuration.
  FUnit.ShowErrors = FSettings.ShowErrors;
  FT_HANDLE handle = 0;
  if (FUnit.Open_USB_Device_By_Serial_Number(handle, FSettings.SerialNumber) != FT_OK)
    return false;
  FUnit.ShowErrors = false;
  // Clamping before the narrowing cast keeps out-of-range latencies from wrapping: 0 becomes 1 and
  // 300 becomes 255.
  FUnit.FT_SetLatencyTimer(handle, static_cast<std::uint8_t>(std::clamp(FSettings.Latency, 1, 255)));
  FUnit.FT_SetUSBParameters(handle, kTransferSize, kTransferSize);
  FUnit.FT_SetBaudRate(handle, static_cast<std::uint32_t>(FSettings.Baudrate));
  FUnit.FT_SetDataCharacteristics(handle, FT_BITS_8, FT_STOP_BITS_1, FT_PARITY_NONE);
  FUnit.FT_SetFlowControl(handle, FT_FLOW_NONE, kXOn, kXOff);
  FUnit.FT_SetTimeouts(handle, kTimeoutMs, kTimeoutMs);
  // The handle is published only after configuration, so Active() stays false until the converter
  // is fully set up.
  FHandle = handle;
  return true;
}

void TUsbTransport::Close()
{
  // exchange takes the handle and leaves 0 in one step, so a second Close finds 0 and calls
  // nothing.
  const FT_HANDLE handle = FHandle.exchange(0);
  if (handle != 0)
    FUnit.FT_Close(handle);
}

bool TUsbTransport::Active() const
{
  return FHandle.load() != 0;
}

int TUsbTransport::BytesWaiting()
{
  std::uint32_t count = 0;
  // A failing status reads as nothing waiting.
  if (FUnit.FT_GetQueueStatus(FHandle.load(), count) != FT_OK)
    return 0;
  return static_cast<int>(count);
}

int TUsbTransport::Read(std::uint8_t* buffer, int count)
{
  std::uint32_t read = 0;
  // Checked before the unsigned cast, because a negative count would turn into a huge length.
  if (count <= 0)
    return 0;
  // FT_Read's status is not checked; the result is the byte count the unit reports, 0 if it
  // reports none.
  FUnit.FT_Read(FHandle.load(), buffer, static_cast<std::uint32_t>(count), read);
  return static_cast<int>(read);
}

int TUsbTransport::Write(const std::uint8_t* data, int count)
{
  std::uint32_t written = 0;
  if (count <= 0)
    return 0;
  FUnit.FT_Write(FHandle.load(), data, static_cast<std::uint32_t>(count), written);
  return static_cast<int>(written);
}

void TUsbTransport::Purge()
{
  const FT_HANDLE handle = FHandle.load();
  // Both queues are purged, transmit first.
  FUnit.FT_Purge_TX(handle);
  FUnit.FT_Purge_RX(handle);
}

int TUsbTransport::Wait(int timeoutMs, int wakeFd)
{
  return FUnit.WaitEvents(FHandle.load(), timeoutMs, wakeFd);
}
