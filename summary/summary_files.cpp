#include "summary/summary_files.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "batch/batch_object.h"

namespace fs = std::filesystem;

namespace {

void AddFolder(const fs::path& folder, bool recursive, std::vector<std::string>& out)
{
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    out.push_back(folder.string());
    return;
  }
  std::vector<std::string> files, folders;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec)
      break;
    const fs::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    // The entry's type comes with the listing; the name decides before any look at the file.
    if (HasBatchExtension(name)) {
      if (!entry.is_directory(ec))
        files.push_back(entry.path().string());
    } else if (recursive && !entry.is_symlink(ec) && entry.is_directory(ec)) {
      folders.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  out.insert(out.end(), files.begin(), files.end());
  for (const std::string& sub : folders)
    AddFolder(sub, recursive, out);
}

}  // namespace

bool HasBatchExtension(const std::string& name)
{
  const std::size_t n = kBatchFileExtension.size();
  if (name.size() <= n)
    return false;
  return std::equal(name.end() - static_cast<std::ptrdiff_t>(n), name.end(), kBatchFileExtension.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; });
}

std::vector<std::string> CollectBatchFiles(const std::vector<std::string>& paths, bool recursive)
{
  std::vector<std::string> found;
  for (const std::string& path : paths) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
      AddFolder(path, recursive, found);
    else
      found.push_back(path);
  }
  // The same file named twice (or through a folder and by hand) is one row.
  // Compared by their written form: resolving every link would cost a look at each folder
  // on the way, for each of thousands of files.
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  std::set<std::string> seen;
  std::vector<std::string> out;
  out.reserve(found.size());
  for (std::string& file : found) {
    const fs::path p(file);
    if (seen.insert((p.is_absolute() ? p : here / p).lexically_normal().string()).second)
      out.push_back(std::move(file));
  }
  return out;
}
