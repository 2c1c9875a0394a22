#pragma once

// D2XXUnit: the USB layer of the link. Gauges with a USB cable are FTDI USB-serial converters. The
// wrappers keep the names, statuses and error display the link has always used with the vendor's
// driver library; on Linux they are met by the kernel's own FTDI driver: converters are listed from
// sysfs, opened by serial number through their tty, configured with termios and the sysfs latency
// timer. The USB transfer sizes have no counterpart on a tty: they are accepted and kept.
//
// One unit per process (Instance()); tests make their own over a fake sysfs tree. The listing and
// open calls share one text buffer and belong to the user-interface thread; the handle calls may be
// made from any thread (the link serialises them as it always did, and a Close never pulls a
// descriptor from under a read running on another thread).

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/transport/usb/ftdi_sysfs.h"

using FT_STATUS = std::uint32_t;
using FT_HANDLE = std::uintptr_t;  // 0: no device open

// Driver statuses.
enum : FT_STATUS {
  FT_OK = 0,
  FT_INVALID_HANDLE = 1,
  FT_DEVICE_NOT_FOUND = 2,
  FT_DEVICE_NOT_OPENED = 3,
  FT_IO_ERROR = 4,
  FT_INSUFFICIENT_RESOURCES = 5,
  FT_INVALID_PARAMETER = 6,
};

// Argument values of the configuration calls.
inline constexpr std::uint8_t FT_BITS_8 = 8, FT_BITS_7 = 7;
inline constexpr std::uint8_t FT_STOP_BITS_1 = 0, FT_STOP_BITS_2 = 2;
inline constexpr std::uint8_t FT_PARITY_NONE = 0, FT_PARITY_ODD = 1, FT_PARITY_EVEN = 2, FT_PARITY_MARK = 3,
                              FT_PARITY_SPACE = 4;
inline constexpr std::uint16_t FT_FLOW_NONE = 0x0000, FT_FLOW_RTS_CTS = 0x0100, FT_FLOW_DTR_DSR = 0x0200,
                               FT_FLOW_XON_XOFF = 0x0400;
inline constexpr std::uint32_t FT_PURGE_RX = 1, FT_PURGE_TX = 2;

struct TD2XXRoots {
  std::string Sys = "/sys";
  std::string Dev = "/dev";
};

class TD2XXUnit {
 public:
  // Longest serial number or description the shared text buffer holds.
  static constexpr std::size_t kTextMax = 49;

  explicit TD2XXUnit(TD2XXRoots roots = {});
  ~TD2XXUnit();
  TD2XXUnit(const TD2XXUnit&) = delete;
  TD2XXUnit& operator=(const TD2XXUnit&) = delete;

  // The process-wide unit, over SysfsRoot() and DevRoot().
  static TD2XXUnit& Instance();
  // Points the unit at other roots (tests); closes nothing.
  void SetRoots(TD2XXRoots roots);
  TD2XXRoots Roots() const;

  // True when the system has USB serial support (the usb-serial bus in sysfs). Until it succeeds
  // every wrapper returns 1 without doing anything, as with a missing entry point.
  bool LoadDriver();
  void UnloadDriver();
  bool Loaded() const { return FLoaded; }

  // ---- Listing (user-interface thread) ----
  // "GetFTDeviceCount": counts the converters; DeviceCount() holds the number. Later index calls refer
  // to the converters as counted.
  FT_STATUS GetFTDeviceCount();
  std::uint32_t DeviceCount() const { return FDeviceCount; }
  // "GetFTDeviceSerialNo", "GetFTDeviceDescription": on success ListString() holds the text.
  FT_STATUS GetFTDeviceSerialNo(std::uint32_t index);
  FT_STATUS GetFTDeviceDescription(std::uint32_t index);
  const std::string& ListString() const { return FListString; }

  // ---- Handle calls ----
  // "Open_USB_Device_By_Serial_Number": opens the converter's tty exclusively, raw 8N1 at 9600 Bd.
  // On failure LastOpenProblem() says why in words a user can act on.
  FT_STATUS Open_USB_Device_By_Serial_Number(FT_HANDLE& handle, const std::string& serialNumber);
  const std::string& LastOpenProblem() const { return FLastOpenProblem; }
  FT_STATUS FT_Close(FT_HANDLE handle);
  FT_STATUS FT_Purge_TX(FT_HANDLE handle);
  FT_STATUS FT_Purge_RX(FT_HANDLE handle);
  FT_STATUS FT_SetBaudRate(FT_HANDLE handle, std::uint32_t rate);
  FT_STATUS FT_SetDataCharacteristics(FT_HANDLE handle, std::uint8_t bits, std::uint8_t stop, std::uint8_t parity);
  FT_STATUS FT_SetFlowControl(FT_HANDLE handle, std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff);
  FT_STATUS FT_SetTimeouts(FT_HANDLE handle, std::uint32_t readMs, std::uint32_t writeMs);
  FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, std::uint32_t& count);
  // Both store their status as LastStatus(). Write waits up to the write time-out for the line to
  // take the bytes; Read returns what is queued and waits up to the read time-out for the rest. A
  // time-out of 0 does not wait (no call can hang a thread that a Close would have to wait for).
  FT_STATUS FT_Write(FT_HANDLE handle, const void* buffer, std::uint32_t count, std::uint32_t& written);
  FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, std::uint32_t count, std::uint32_t& read);
  // Writes the port's sysfs latency_timer (1..255 ms).
  FT_STATUS FT_SetLatencyTimer(FT_HANDLE handle, std::uint8_t ms);
  // Kept only: a tty has no USB transfer sizes.
  FT_STATUS FT_SetUSBParameters(FT_HANDLE handle, std::uint32_t inSize, std::uint32_t outSize);
  FT_STATUS LastStatus() const { return FLastStatus; }

  // Sleeps until input is queued, the converter is gone, wakeFd (-1: none) becomes readable or timeoutMs
  // runs out: the kWait* bits that hold, 0 after the time-out or when the handle was closed meanwhile.
  // Stands in for the driver's event notification.
  static constexpr int kWaitInput = 1, kWaitWake = 2, kWaitGone = 4;
  int WaitEvents(FT_HANDLE handle, int timeoutMs, int wakeFd);

  // The device node of an open handle (empty when it is not open).
  std::string DevNodeOf(FT_HANDLE handle) const;

  // ---- Error display ----
  // When set, a failing call shows its name and status through ShowErrorHook.
  std::atomic<bool> ShowErrors{false};
  std::function<void(const std::string& text)> ShowErrorHook;
  // The text the display shows for a wrapper name and status.
  static std::string ErrorText(const std::string& wrapper, FT_STATUS status);

 private:
  struct TPort;
  std::shared_ptr<TPort> Find(FT_HANDLE handle) const;
  FT_STATUS Done(const char* wrapper, FT_STATUS status, const std::string& detail = {});
  FT_STATUS ApplyLine(TPort& port);
  FT_STATUS PurgeQueue(const char* wrapper, FT_HANDLE handle, int queue);

  mutable std::mutex FLock;  // roots and handle table
  TD2XXRoots FRoots;
  bool FLoaded = false;
  std::uint32_t FDeviceCount = 0;
  std::vector<TFtdiConverter> FCounted;
  std::string FListString;
  std::string FLastOpenProblem;
  FT_STATUS FLastStatus = FT_OK;
  std::map<FT_HANDLE, std::shared_ptr<TPort>> FPorts;
  FT_HANDLE FNextHandle = 1;
};
