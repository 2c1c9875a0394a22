#include "report/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

bool ReplaceFile(const std::string& target,
                 const std::function<bool(const std::string& temporary, std::string* reason)>& write,
                 std::string* error)
{
  namespace fs = std::filesystem;
  const fs::path path(target);
  // A name nobody else holds, in the target's folder so that the rename stays on one file system.
  std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    if (error)
      *error = std::strerror(errno);
    return false;
  }
  close(fd);
  const std::string temporary(name.data());
  std::string reason;
  bool ok = write(temporary, &reason);
  if (ok) {
    // mkstemp made the file private; the result gets the permissions of a newly created file.
    const mode_t mask = umask(0);
    umask(mask);
    std::error_code ec;
    fs::permissions(temporary, static_cast<fs::perms>(0666 & ~mask), ec);
    fs::rename(temporary, path, ec);
    if (ec) {
      ok = false;
      reason = ec.message();
    }
  }
  if (!ok) {
    std::remove(temporary.c_str());
    if (error)
      *error = reason;
  }
  return ok;
}
