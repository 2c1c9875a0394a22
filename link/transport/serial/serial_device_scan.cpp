#include "link/transport/serial/serial_device_scan.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Kinds in the order their ports are numbered.
constexpr const char* kKinds[] = {"ttyS", "ttyUSB", "ttyACM", "rfcomm"};

// Kind index and number of a node name, or false when the name is no serial port name.
bool SplitName(const std::string& name, int& kind, long& number)
{
  for (int k = 0; k < 4; ++k) {
    const size_t len = std::strlen(kKinds[k]);
    if (name.size() <= len || name.compare(0, len, kKinds[k]) != 0)
      continue;
    const std::string digits = name.substr(len);
    if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    kind = k;
    number = std::stol(digits);
    return true;
  }
  return false;
}

bool PathExists(const std::string& path)
{
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// A legacy UART node exists for every port the 8250 driver reserved; only ports with a known
// type are real. sysfs tells the type without opening the port (and without permissions).
bool IsRealUart(const std::string& devPath, const std::string& ttyClassDir)
{
  if (!PathExists(ttyClassDir + "/device"))
    return false;  // virtual tty: no hardware behind it
  std::ifstream typeFile(ttyClassDir + "/type");
  int type = -1;
  if (typeFile && (typeFile >> type))
    return type != PORT_UNKNOWN;

  // Older kernels lack the attribute: ask the port.
  const int fd = ::open(devPath.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct serial_struct info {};
  const bool real = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
  ::close(fd);
  return real;
}

}  // namespace

bool IsSerialDeviceName(const std::string& name)
{
  int kind = 0;
  long number = 0;
  return SplitName(name, kind, number);
}

std::vector<std::string> ListSerialDevices(const std::string& devRoot, const std::string& sysRoot)
{
  struct TFound {
    int Kind;
    long Number;
    std::string Path;
  };
  std::vector<TFound> found;
  DIR* dir = ::opendir(devRoot.c_str());
  if (!dir)
    return {};
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    int kind = 0;
    long number = 0;
    if (!SplitName(name, kind, number))
      continue;
    const std::string path = devRoot + "/" + name;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
      continue;
    if (kind == 0 && !IsRealUart(path, sysRoot + "/class/tty/" + name))
      continue;
    found.push_back({kind, number, path});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(),
            [](const TFound& a, const TFound& b) { return a.Kind != b.Kind ? a.Kind < b.Kind : a.Number < b.Number; });
  std::vector<std::string> paths;
  for (auto& f : found)
    paths.push_back(std::move(f.Path));
  return paths;
}
