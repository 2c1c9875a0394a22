#pragma once

// A pseudo-terminal pair for tests: the slave stands in for a serial device node, the master for the
// far end of the line.

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

class TPtyPair {
 public:
  TPtyPair()
  {
    FMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (FMaster >= 0 && ::grantpt(FMaster) == 0 && ::unlockpt(FMaster) == 0) {
      char name[128];
      if (::ptsname_r(FMaster, name, sizeof name) == 0)
        FSlave = name;
    }
    // Keep one slave descriptor open so the line never hangs up between opens of the device under test.
    if (!FSlave.empty())
      FHold = ::open(FSlave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~TPtyPair()
  {
    if (FHold >= 0)
      ::close(FHold);
    if (FMaster >= 0)
      ::close(FMaster);
  }
  TPtyPair(const TPtyPair&) = delete;
  TPtyPair& operator=(const TPtyPair&) = delete;

  bool Ok() const { return FMaster >= 0 && FHold >= 0; }
  const std::string& SlavePath() const { return FSlave; }
  int Master() const { return FMaster; }

  bool Write(const std::string& s) { return ::write(FMaster, s.data(), s.size()) == static_cast<ssize_t>(s.size()); }
  // Reads what arrives within timeoutMs, until `want` bytes are there.
  std::string Read(size_t want, int timeoutMs = 1000)
  {
    std::string out;
    while (out.size() < want) {
      pollfd p{FMaster, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0)
        break;
      char buf[256];
      const ssize_t n = ::read(FMaster, buf, sizeof buf);
      if (n <= 0)
        break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }

 private:
  int FMaster = -1;
  int FHold = -1;
  std::string FSlave;
};
