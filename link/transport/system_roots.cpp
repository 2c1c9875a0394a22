#include "link/transport/system_roots.h"

#include <cstdlib>

namespace {

std::string FromEnvironment(const char* name, const char* fallback)
{
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string(fallback);
}

}  // namespace

std::string SysfsRoot()
{
  return FromEnvironment("KELVO7_SYSFS_ROOT", "/sys");
}

std::string DevRoot()
{
  return FromEnvironment("KELVO7_DEV_ROOT", "/dev");
}
