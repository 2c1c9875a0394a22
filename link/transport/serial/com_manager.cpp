#include "link/transport/serial/com_manager.h"

#include "link/transport/serial/serial.h"
#include "link/transport/serial/serial_device_scan.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <poll.h>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ComName(int n)
{
  return "COM" + std::to_string(n);
}

bool NodePresent(const std::string& path)
{
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string DirOf(const std::string& path)
{
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

TCOMManager::TCOMManager(TCOMManagerOptions options) : FOptions(std::move(options))
{
  Probe(FOptions.InitialProbe);
}

TCOMManager::~TCOMManager()
{
  StopWatching();
}

TCOMManager& TCOMManager::Instance()
{
  static TCOMManager manager;
  return manager;
}

void TCOMManager::SetPortMap(std::map<int, std::string> portMap)
{
  {
    std::lock_guard lock(FLock);
    FOptions.PortMap = std::move(portMap);
    FAssigned.clear();
  }
  Rescan();
  if (FWatchFd >= 0)
    AddWatches();
}

std::map<int, std::string> TCOMManager::PortMap() const
{
  std::lock_guard lock(FLock);
  return FOptions.PortMap;
}

std::map<int, std::string> TCOMManager::CurrentAssignment()
{
  std::map<int, std::string> result;
  if (!FOptions.PortMap.empty()) {
    for (const auto& [number, path] : FOptions.PortMap)
      if (number >= 1 && number <= kMaxComNumber && NodePresent(path))
        result[number] = path;
    return result;
  }

  // Enumerated devices keep the number they were given while present; new ones take the lowest free
  // number in sorted order, so the first scan numbers COM1, COM2, ... by the sorted device list.
  const std::vector<std::string> present = ListSerialDevices(FOptions.DevRoot, FOptions.SysRoot);
  const std::set<std::string> presentSet(present.begin(), present.end());
  for (auto it = FAssigned.begin(); it != FAssigned.end();)
    it = presentSet.count(it->first) ? std::next(it) : FAssigned.erase(it);
  std::set<int> used;
  for (const auto& [path, number] : FAssigned)
    used.insert(number);
  int next = 1;
  for (const auto& path : present) {
    if (FAssigned.count(path))
      continue;
    while (used.count(next))
      ++next;
    if (next > kMaxComNumber)
      break;
    FAssigned[path] = next;
    used.insert(next);
  }
  for (const auto& [path, number] : FAssigned)
    result[number] = path;
  return result;
}

void TCOMManager::Probe(int max)
{
  {
    std::lock_guard lock(FLock);
    max = std::min(max, kMaxComNumber);
    const auto assignment = CurrentAssignment();
    for (int n = FHighestProbed + 1; n <= max; ++n) {
      auto it = assignment.find(n);
      if (it != assignment.end())
        FPorts.push_back({n, ComName(n), it->second, nullptr});
    }
    // A smaller maximum probes nothing and keeps the range: lowering it would make the next rescan
    // drop ports that are there.
    FHighestProbed = std::max(FHighestProbed, max);
  }
  NotifyCallbacks();
}

int TCOMManager::HighestProbed() const
{
  std::lock_guard lock(FLock);
  return FHighestProbed;
}

bool TCOMManager::Rescan()
{
  std::vector<TCustomSerial*> removed;
  bool changed = false;
  {
    std::lock_guard lock(FLock);
    const auto assignment = CurrentAssignment();
    std::vector<TCOMPortEntry> ports;
    for (int n = 1; n <= FHighestProbed; ++n) {
      auto it = assignment.find(n);
      if (it != assignment.end())
        ports.push_back({n, ComName(n), it->second, nullptr});
    }
    for (const auto& old : FPorts) {
      auto now = std::find_if(ports.begin(), ports.end(), [&](const TCOMPortEntry& e) {
        return e.ComNumber == old.ComNumber && e.DevicePath == old.DevicePath;
      });
      if (now == ports.end()) {
        changed = true;
        if (old.Serial)
          removed.push_back(old.Serial);
      } else {
        now->Serial = old.Serial;
      }
    }
    changed = changed || ports.size() != FPorts.size();
    FPorts = std::move(ports);
  }
  // Outside the lock: the component closes itself and calls Link back.
  for (auto* serial : removed)
    serial->PortRemoved();
  return changed;
}

std::vector<TCOMPortEntry> TCOMManager::Ports() const
{
  std::lock_guard lock(FLock);
  return FPorts;
}

std::vector<std::string> TCOMManager::PortNames() const
{
  std::lock_guard lock(FLock);
  std::vector<std::string> names;
  for (const auto& e : FPorts)
    names.push_back(e.Name);
  return names;
}

int TCOMManager::Count() const
{
  std::lock_guard lock(FLock);
  return static_cast<int>(FPorts.size());
}

bool TCOMManager::Find(int comNumber, TCOMPortEntry* entry) const
{
  std::lock_guard lock(FLock);
  for (const auto& e : FPorts)
    if (e.ComNumber == comNumber) {
      if (entry)
        *entry = e;
      return true;
    }
  return false;
}

std::string TCOMManager::DevicePath(int comNumber) const
{
  TCOMPortEntry e;
  return Find(comNumber, &e) ? e.DevicePath : std::string();
}

void TCOMManager::Link(int comNumber, TCustomSerial* serial)
{
  std::lock_guard lock(FLock);
  for (auto& e : FPorts)
    if (e.ComNumber == comNumber)
      e.Serial = serial;
}

int TCOMManager::AddCallback(std::function<void(void*)> callback, void* user)
{
  std::lock_guard lock(FLock);
  const int id = FNextCallbackId++;
  FCallbacks.push_back({id, std::move(callback), user});
  return id;
}

void TCOMManager::RemoveCallback(int id)
{
  std::lock_guard lock(FLock);
  std::erase_if(FCallbacks, [id](const TCallback& c) { return c.Id == id; });
}

void TCOMManager::NotifyCallbacks()
{
  std::vector<TCallback> callbacks;
  {
    std::lock_guard lock(FLock);
    callbacks = FCallbacks;
  }
  // A failing callback ends the walk; the manager itself stays usable.
  try {
    for (auto& c : callbacks)
      if (c.Fn)
        c.Fn(c.User);
  } catch (...) {
  }
}

void TCOMManager::Notify(bool arrival)
{
  auto& handler = arrival ? OnArrival : OnRemoval;
  if (handler) {
    // A handler that throws is dropped, so one faulty listener cannot break every later change.
    try {
      handler(*this);
    } catch (...) {
      handler = nullptr;
    }
  }
}

void TCOMManager::AddWatches()
{
  std::set<std::string> dirs{FOptions.DevRoot};
  for (const auto& [number, path] : PortMap()) {
    dirs.insert(DirOf(path));
    // A mapped link (e.g. to a pseudo-terminal) also goes away when its target does.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved))
      dirs.insert(DirOf(resolved));
  }
  for (const auto& dir : dirs) {
    if (std::find(FWatchedDirs.begin(), FWatchedDirs.end(), dir) != FWatchedDirs.end())
      continue;
    if (::inotify_add_watch(FWatchFd, dir.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) >= 0)
      FWatchedDirs.push_back(dir);
  }
}

bool TCOMManager::StartWatching()
{
  if (FWatchFd >= 0)
    return true;
  FWatchFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (FWatchFd < 0)
    return false;
  AddWatches();
  if (FWatchedDirs.empty()) {
    StopWatching();
    return false;
  }
  return true;
}

void TCOMManager::StopWatching()
{
  if (FWatchFd >= 0)
    ::close(FWatchFd);
  FWatchFd = -1;
  FWatchedDirs.clear();
}

bool TCOMManager::HandleDeviceEvents()
{
  if (FWatchFd < 0)
    return false;
  const bool mapped = !PortMap().empty();
  bool arrival = false, removal = false;
  alignas(inotify_event) char buf[4096];
  for (;;) {
    const ssize_t n = ::read(FWatchFd, buf, sizeof buf);
    if (n <= 0)
      break;
    for (ssize_t off = 0; off < n;) {
      const auto* ev = reinterpret_cast<const inotify_event*>(buf + off);
      off += sizeof(inotify_event) + ev->len;
      const std::string name = ev->len ? ev->name : "";
      // Without a map only serial node names matter; with one, any change in a watched folder may
      // concern a mapped node or its target, and the rescan decides.
      if (!mapped && !IsSerialDeviceName(name))
        continue;
      if (ev->mask & (IN_CREATE | IN_MOVED_TO))
        arrival = true;
      if (ev->mask & (IN_DELETE | IN_MOVED_FROM))
        removal = true;
    }
  }
  if (!arrival && !removal)
    return false;
  if (mapped)
    AddWatches();
  if (!Rescan())
    return false;
  if (removal)
    Notify(false);
  if (arrival)
    Notify(true);
  NotifyCallbacks();
  return true;
}

bool TCOMManager::WaitDeviceEvents(int timeoutMs)
{
  if (FWatchFd < 0)
    return false;
  pollfd p{FWatchFd, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0)
    return false;
  return HandleDeviceEvents();
}
