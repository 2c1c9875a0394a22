#include "report/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Temporaries of this target left by a run that was killed. A live writer
// holds a lock on its temporary, so only unlocked ones are removed.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix)
{
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    const int fd = open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
      continue;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0)
      unlink(it->path().c_str());
    close(fd);
  }
}

}  // namespace

bool ReplaceFile(const std::string& target,
                 const std::function<bool(const std::string& temporary, std::string* reason)>& write,
                 std::string* error)
{
  namespace fs = std::filesystem;
  const fs::path path(target);
  // A name nobody else holds, in the target's folder so that the rename stays on one file system.
  const std::string prefix = "." + path.filename().string() + ".";
  RemoveStaleTemporaries(path.parent_path(), prefix);
  std::string pattern = (path.parent_path() / (prefix + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    if (error)
      *error = std::strerror(errno);
    return false;
  }
  // Held until the end: marks the temporary as in use for a concurrent export.
  flock(fd, LOCK_EX);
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
  close(fd);
  return ok;
}
