#pragma once

// A throw-away device root and sysfs root for the port enumeration tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TFakeTree {
 public:
  TFakeTree()
  {
    char tmpl[] = "/tmp/kelvo-transport-XXXXXX";
    if (const char* dir = ::mkdtemp(tmpl))
      FRoot = dir;
    std::filesystem::create_directories(Dev());
    std::filesystem::create_directories(Sys() + "/class/tty");
  }
  ~TFakeTree()
  {
    std::error_code ec;
    std::filesystem::remove_all(FRoot, ec);
  }
  TFakeTree(const TFakeTree&) = delete;
  TFakeTree& operator=(const TFakeTree&) = delete;

  std::string Root() const { return FRoot; }
  std::string Dev() const { return FRoot + "/dev"; }
  std::string Sys() const { return FRoot + "/sys"; }

  // A device node stand-in (a plain file) named `name` under the device root.
  void AddNode(const std::string& name) { std::ofstream(Dev() + "/" + name).put('\0'); }
  void RemoveNode(const std::string& name) { std::filesystem::remove(Dev() + "/" + name); }
  void LinkNode(const std::string& name, const std::string& target)
  {
    std::filesystem::create_symlink(target, Dev() + "/" + name);
  }
  // The sysfs class entry of a tty; withDevice: hardware behind it; type: the serial core's port
  // type attribute (-1: none).
  void AddTtyClass(const std::string& name, bool withDevice, int type)
  {
    const std::string dir = Sys() + "/class/tty/" + name;
    std::filesystem::create_directories(dir);
    if (withDevice)
      std::filesystem::create_directories(dir + "/device");
    if (type >= 0)
      std::ofstream(dir + "/type") << type << "\n";
  }

 private:
  std::string FRoot;
};
