#include "link/transport/usb/ftdi_sysfs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The attribute's text without the kernel's trailing newline; false when it cannot be read.
bool ReadAttribute(const fs::path& path, std::string& value)
{
  std::ifstream in(path);
  if (!in)
    return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad())
    return false;
  value = text.str();
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
    value.pop_back();
  return true;
}

// n of "ttyUSBn", or -1.
int TtyUsbNumber(const std::string& name)
{
  static const std::string prefix = "ttyUSB";
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
    return -1;
  const std::string digits = name.substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stoi(digits);
}

bool SameVendor(std::string id)
{
  for (auto& c : id)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id == kFtdiVendorId;
}

}  // namespace

bool UsbSerialSupported(const std::string& sysRoot)
{
  std::error_code ec;
  return fs::is_directory(fs::path(sysRoot) / "bus/usb-serial", ec);
}

std::vector<TFtdiConverter> ListFtdiConverters(const std::string& sysRoot, const std::string& devRoot)
{
  struct TFound {
    TFtdiConverter Converter;
    fs::path UsbDevice;
    int Interface = 0;
  };
  std::vector<TFound> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(sysRoot) / "bus/usb-serial/devices", ec)) {
    const std::string name = entry.path().filename().string();
    const int number = TtyUsbNumber(name);
    if (number < 0)
      continue;
    // The port's folder sits in its USB interface, which sits in the USB device.
    std::error_code linkError;
    const fs::path port = fs::canonical(entry.path(), linkError);
    if (linkError)
      continue;
    const fs::path usbInterface = port.parent_path();
    const fs::path usbDevice = usbInterface.parent_path();
    std::string vendor;
    if (!ReadAttribute(usbDevice / "idVendor", vendor) || !SameVendor(vendor))
      continue;
    TFound f;
    f.Converter.TtyNumber = number;
    f.Converter.TtyName = name;
    f.Converter.DevNode = devRoot + "/" + name;
    f.Converter.PortDir = port.string();
    f.Converter.SerialReadable = ReadAttribute(usbDevice / "serial", f.Converter.SerialNumber);
    f.Converter.DescriptionReadable = ReadAttribute(usbDevice / "product", f.Converter.Description);
    f.UsbDevice = usbDevice;
    std::string interfaceNumber;
    if (ReadAttribute(usbInterface / "bInterfaceNumber", interfaceNumber))
      f.Interface = static_cast<int>(std::strtol(interfaceNumber.c_str(), nullptr, 16));
    found.push_back(std::move(f));
  }

  // A chip with several ports carries one serial number: its ports are told apart by a letter per
  // interface, as the vendor's own driver names them.
  std::map<fs::path, int> portsPerDevice;
  for (const auto& f : found)
    ++portsPerDevice[f.UsbDevice];
  std::vector<TFtdiConverter> result;
  for (auto& f : found) {
    if (portsPerDevice[f.UsbDevice] > 1 && f.Interface >= 0 && f.Interface < 26) {
      const char letter = static_cast<char>('A' + f.Interface);
      f.Converter.SerialNumber += letter;
      f.Converter.Description += std::string(" ") + letter;
    }
    result.push_back(std::move(f.Converter));
  }
  std::sort(result.begin(), result.end(),
            [](const TFtdiConverter& a, const TFtdiConverter& b) { return a.TtyNumber < b.TtyNumber; });
  return result;
}
