#pragma once

// A throw-away sysfs and device root in the shape the kernel gives them for USB-serial converters:
//   sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/{idVendor,serial,product,...}
//   sys/devices/.../1-2/1-2:1.0/{bInterfaceNumber}
//   sys/devices/.../1-2/1-2:1.0/ttyUSB0/{latency_timer,port_number}
//   sys/devices/.../1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0/dev
//   sys/class/tty/ttyUSB0        -> ../../devices/.../ttyUSB0/tty/ttyUSB0
//   sys/bus/usb-serial/devices/ttyUSB0 -> ../../../devices/.../ttyUSB0
//   sys/bus/usb/devices/1-2, 1-2:1.0  -> ../../../devices/.../1-2[:1.0]
// Attributes end in a newline, as the kernel writes them. The device node dev/ttyUSBn is a symbolic
// link to a tty the test chooses (a pseudo-terminal of the simulated gauge).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TFakeSysfs {
 public:
  static constexpr const char* kController = "devices/pci0000:00/0000:00:14.0/usb1";

  TFakeSysfs()
  {
    char tmpl[] = "/tmp/kelvo-sysfs-XXXXXX";
    if (const char* dir = ::mkdtemp(tmpl))
      FRoot = dir;
    std::filesystem::create_directories(Dev());
    std::filesystem::create_directories(Sys() + "/class/tty");
    std::filesystem::create_directories(Sys() + "/bus/usb/devices");
    Attribute(std::string(kController) + "/idVendor", "1d6b");
    Attribute(std::string(kController) + "/product", "xHCI Host Controller");
  }
  ~TFakeSysfs()
  {
    std::error_code ec;
    std::filesystem::remove_all(FRoot, ec);
  }
  TFakeSysfs(const TFakeSysfs&) = delete;
  TFakeSysfs& operator=(const TFakeSysfs&) = delete;

  std::string Root() const { return FRoot; }
  std::string Dev() const { return FRoot + "/dev"; }
  std::string Sys() const { return FRoot + "/sys"; }

  // The kernel's usb-serial bus, present once the usb-serial core is loaded.
  void AddUsbSerialBus()
  {
    std::filesystem::create_directories(Sys() + "/bus/usb-serial/devices");
    std::filesystem::create_directories(Sys() + "/bus/usb-serial/drivers/ftdi_sio");
  }

  // A hub at `parent` (a folder under the controller, "" for the root hub) named `name` ("1-1").
  std::string AddHub(const std::string& parent, const std::string& name)
  {
    const std::string dir = Under(parent) + "/" + name;
    Attribute(dir + "/idVendor", "05e3");
    Attribute(dir + "/idProduct", "0610");
    Attribute(dir + "/product", "USB2.0 Hub");
    LinkBusDevice(name, dir);
    return parent.empty() ? name : parent + "/" + name;
  }

  struct TUsbSerial {
    TUsbSerial(std::string name, int ttyNumber) : Name(std::move(name)), TtyNumber(ttyNumber) {}
    TUsbSerial& OnHub(std::string hub) { return Parent = std::move(hub), *this; }
    TUsbSerial& WithVendor(std::string v) { return Vendor = std::move(v), *this; }
    TUsbSerial& WithProduct(std::string v) { return Product = std::move(v), *this; }
    TUsbSerial& WithSerial(std::string v) { return Serial = std::move(v), *this; }
    TUsbSerial& OnInterface(int n) { return Interface = n, *this; }
    TUsbSerial& NodeTo(std::string target) { return NodeTarget = std::move(target), *this; }

    std::string Name;    // USB device name: "1-2", "1-1.3"
    int TtyNumber = 0;   // n of ttyUSBn
    std::string Parent;  // hub path from AddHub, "" for the root hub
    std::string Vendor = "0403";
    std::string Product = "FT232R USB UART";  // empty: the device has no product string
    std::string Serial = "A1B2C3D4";          // empty: no serial string
    int Interface = 0;
    std::string NodeTarget;  // what dev/ttyUSBn links to; empty: a plain file
  };

  // One usb-serial port of a USB device; a second call with the same device adds another port.
  void AddUsbSerial(const TUsbSerial& d)
  {
    const std::string dev = Under(d.Parent) + "/" + d.Name;
    Attribute(dev + "/idVendor", d.Vendor);
    Attribute(dev + "/idProduct", d.Vendor == "0403" ? "6001" : "2303");
    Attribute(dev + "/manufacturer", d.Vendor == "0403" ? "FTDI" : "Prolific Technology Inc.");
    if (!d.Product.empty())
      Attribute(dev + "/product", d.Product);
    if (!d.Serial.empty())
      Attribute(dev + "/serial", d.Serial);
    LinkBusDevice(d.Name, dev);
    const std::string ifName = d.Name + ":1." + std::to_string(d.Interface);
    const std::string intf = dev + "/" + ifName;
    Attribute(intf + "/bInterfaceNumber", (d.Interface < 10 ? "0" : "") + std::to_string(d.Interface));
    LinkBusDevice(ifName, intf);
    const std::string tty = "ttyUSB" + std::to_string(d.TtyNumber);
    const std::string port = intf + "/" + tty;
    Attribute(port + "/latency_timer", "16");
    Attribute(port + "/port_number", "0");
    Attribute(port + "/tty/" + tty + "/dev", "188:" + std::to_string(d.TtyNumber));
    std::filesystem::create_directory_symlink("../../" + port + "/tty/" + tty, Sys() + "/class/tty/" + tty);
    std::filesystem::create_directory_symlink("../../../" + port, Sys() + "/bus/usb-serial/devices/" + tty);
    const std::string node = Dev() + "/" + tty;
    if (d.NodeTarget.empty())
      std::ofstream(node).put('\0');
    else
      std::filesystem::create_symlink(d.NodeTarget, node);
  }

  // What was unplugged disappears from sysfs and /dev.
  void RemoveUsbSerial(const std::string& usbName, int ttyNumber)
  {
    const std::string tty = "ttyUSB" + std::to_string(ttyNumber);
    std::filesystem::remove(Sys() + "/class/tty/" + tty);
    std::filesystem::remove(Sys() + "/bus/usb-serial/devices/" + tty);
    std::filesystem::remove(Dev() + "/" + tty);
    std::filesystem::remove(Sys() + "/bus/usb/devices/" + usbName);
  }

  // The latency_timer attribute of a port, as written.
  std::string LatencyTimer(int ttyNumber) const
  {
    const std::string link = Sys() + "/bus/usb-serial/devices/ttyUSB" + std::to_string(ttyNumber);
    std::ifstream in(std::filesystem::canonical(link) / "latency_timer");
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return s;
  }

 private:
  std::string Under(const std::string& parent) const
  {
    return std::string(kController) + (parent.empty() ? "" : "/" + parent);
  }
  void Attribute(const std::string& rel, const std::string& value)
  {
    const std::filesystem::path path = Sys() + "/" + rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << value << "\n";
  }
  void LinkBusDevice(const std::string& name, const std::string& dir)
  {
    const std::string link = Sys() + "/bus/usb/devices/" + name;
    if (!std::filesystem::is_symlink(link))
      std::filesystem::create_directory_symlink("../../../" + dir, link);
  }

  std::string FRoot;
};
