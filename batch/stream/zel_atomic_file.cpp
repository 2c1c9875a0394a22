#include "batch/stream/zel_atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

namespace zel {
namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, int error)
{
  return what + " \"" + path.string() + "\": " + std::strerror(error);
}

void SetError(std::string* errorText, const std::string& text)
{
  if (errorText != nullptr)
    *errorText = text;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Opens a new, exclusive file next to the target; the kernel applies the umask to 0666.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& tempPath)
{
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    tempPath = folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                         std::to_string(counter++) + "." + std::to_string(ticks % 1000000) + ".tmp");
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& fileName, std::span<const std::uint8_t> bytes,
                         std::string* errorText)
{
  std::error_code ec;
  std::filesystem::path target = fileName;
  // Replace what a link points to, not the link itself.
  if (std::filesystem::is_symlink(fileName, ec)) {
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(fileName, ec);
    if (!ec)
      target = resolved;
  }
  if (target.filename().empty()) {
    SetError(errorText, "Kein Dateiname: \"" + fileName.string() + "\"");
    return false;
  }

  std::filesystem::path tempPath;
  const int fd = CreateTemporary(target, tempPath);
  if (fd < 0) {
    SetError(errorText, Describe("Datei kann nicht angelegt werden", tempPath, errno));
    return false;
  }
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      ::close(fd);
      ::unlink(tempPath.c_str());
      SetError(errorText, Describe("Datei kann nicht geschrieben werden", target, EISDIR));
      return false;
    }
    ::fchmod(fd, existing.st_mode & 07777);
  }

  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  int error = ok ? 0 : errno;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(tempPath.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(tempPath.c_str());
    SetError(errorText, Describe("Datei kann nicht geschrieben werden", target, error));
    return false;
  }
  // Make the rename itself durable.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace zel
