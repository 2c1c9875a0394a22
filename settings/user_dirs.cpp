#include "settings/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <sys/stat.h>

namespace {

std::string Env(const char* name)
{
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool IsDirectory(const std::string& path)
{
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One value of user-dirs.dirs: a double-quoted shell word that is either "$HOME/..." or an
// absolute path, with backslash escapes. Anything else is not a usable entry.
std::string ParseUserDirValue(std::string_view v, const std::string& home)
{
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r'))
    v.remove_suffix(1);
  if (v.size() < 2 || v.front() != '"' || v.back() != '"')
    return {};
  v = v.substr(1, v.size() - 2);
  std::string out;
  if (v.substr(0, 5) == "$HOME" && (v.size() == 5 || v[5] == '/')) {
    out = home;
    v.remove_prefix(5);
  } else if (v.empty() || v.front() != '/') {
    return {};
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size())
      ++i;
    out += v[i];
  }
  return out;
}

}  // namespace

std::string HomeDir()
{
  std::string home = Env("HOME");
  if (!home.empty())
    return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
    return pw->pw_dir;
  return {};
}

std::string ConfigHome()
{
  std::string dir = Env("XDG_CONFIG_HOME");
  if (!dir.empty() && dir.front() == '/')
    return dir;
  const std::string home = HomeDir();
  return home.empty() ? std::string() : home + "/.config";
}

std::string DocumentsDir()
{
  const std::string home = HomeDir();
  const std::string config = ConfigHome();
  if (!config.empty()) {
    // The file is shell syntax, so a later assignment overrides an earlier one.
    std::string found;
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
      std::string_view l = line;
      while (!l.empty() && (l.front() == ' ' || l.front() == '\t'))
        l.remove_prefix(1);
      constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
      if (l.substr(0, kKey.size()) != kKey)
        continue;
      if (std::string dir = ParseUserDirValue(l.substr(kKey.size()), home); !dir.empty())
        found = dir;
    }
    if (!found.empty())
      return found;
  }
  if (IsDirectory(home + "/Documents"))
    return home + "/Documents";
  return home;
}
