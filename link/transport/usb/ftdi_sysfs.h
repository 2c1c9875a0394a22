#pragma once

// FTDI USB-serial converters as the kernel's ftdi_sio driver shows them in sysfs: each usb-serial port
// (bus/usb-serial/devices/ttyUSBn) whose USB device has vendor 0403, with the device's serial number
// and product string and the port's tty node.

#include <string>
#include <vector>

inline constexpr const char* kFtdiVendorId = "0403";

struct TFtdiConverter {
  int TtyNumber = 0;         // n of ttyUSBn: the listing order
  std::string TtyName;       // "ttyUSB0"
  std::string DevNode;       // device root + "/" + TtyName
  std::string PortDir;       // the usb-serial port's sysfs folder (holds latency_timer)
  std::string SerialNumber;  // USB "serial"; with a letter per port on converters with several ports
  std::string Description;   // USB "product"; likewise with " A", " B", ...
  bool SerialReadable = false;
  bool DescriptionReadable = false;
};

// True when the kernel has USB serial support: the usb-serial bus exists under sysRoot.
bool UsbSerialSupported(const std::string& sysRoot);

// The converters present, in ttyUSB number order.
std::vector<TFtdiConverter> ListFtdiConverters(const std::string& sysRoot, const std::string& devRoot);
