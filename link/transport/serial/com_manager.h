#pragma once

// Which COM ports exist, and following ports that appear and disappear.
//
// Ports keep their "COM" + number names (1..99) because settings and the gauge search rely on them.
// A port map (the [Ports] section of the settings file, e.g. {3, "/dev/ttyUSB0"}) names the device
// node of each number; with an empty map the real serial devices under the device root (UARTs that
// exist, ttyUSB*, ttyACM*, rfcomm*) are numbered COM1, COM2, ... in sorted order. A device keeps its
// number for as long as it stays present, so an open port is not renumbered under its user.

#include "link/transport/system_roots.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class TCustomSerial;

// One entry of the port list.
struct TCOMPortEntry {
  int ComNumber = 0;
  std::string Name;                 // "COM" + number
  std::string DevicePath;           // device node the number maps to
  TCustomSerial* Serial = nullptr;  // the component open on it, or nullptr
};

struct TCOMManagerOptions {
  std::string DevRoot = ::DevRoot();   // where device nodes are looked for and watched
  std::string SysRoot = SysfsRoot();   // sysfs, to tell real UARTs from phantom ones
  std::map<int, std::string> PortMap;  // COM number -> device node; empty: enumerate
  int InitialProbe = 4;                // the manager probes up to this COM number at once
};

class TCOMManager {
 public:
  static constexpr int kMaxComNumber = 99;

  explicit TCOMManager(TCOMManagerOptions options = {});
  ~TCOMManager();

  TCOMManager(const TCOMManager&) = delete;
  TCOMManager& operator=(const TCOMManager&) = delete;

  // The process-wide manager (DevRoot() and SysfsRoot(), no port map until SetPortMap is called).
  static TCOMManager& Instance();

  // Replaces the port map and rebuilds the list (like Rescan). The application passes the [Ports]
  // section of the settings file here before it searches for gauges.
  void SetPortMap(std::map<int, std::string> portMap);
  std::map<int, std::string> PortMap() const;

  // Probes COM numbers from the highest probed + 1 up to max (capped at 99) and appends the ports that
  // exist; the highest probed number becomes max (a smaller max changes nothing). Notifies the
  // callback list.
  void Probe(int max);
  int HighestProbed() const;

  // Rebuilds the list by probing 1 to the highest probed number again. An open component moves to the
  // new entry of its number when that number still names the same device node; otherwise it is told
  // that its port was removed. True when the count changed or a port disappeared.
  bool Rescan();

  // A copy of the port list, in list order (ascending COM numbers).
  std::vector<TCOMPortEntry> Ports() const;
  std::vector<std::string> PortNames() const;
  int Count() const;
  bool Find(int comNumber, TCOMPortEntry* entry = nullptr) const;
  // The device node of a listed COM number, or "" when it is not listed.
  std::string DevicePath(int comNumber) const;

  // Records the component open on a port (nullptr when it was closed).
  void Link(int comNumber, TCustomSerial* serial);

  // Notifications after a rescan that changed the list (arrival or removal of a port).
  std::function<void(TCOMManager& sender)> OnArrival;
  std::function<void(TCOMManager& sender)> OnRemoval;
  // Further callbacks, run after OnArrival/OnRemoval and after Probe; returns an id for RemoveCallback.
  int AddCallback(std::function<void(void* user)> callback, void* user);
  void RemoveCallback(int id);

  // Device-change watching with inotify on the device root (and the folders of mapped nodes).
  // The owner of the event loop polls WatchHandle() and calls HandleDeviceEvents() on the thread that
  // uses the ports (the UI thread) whenever it is readable.
  bool StartWatching();
  void StopWatching();
  int WatchHandle() const { return FWatchFd; }
  // Reads the pending inotify events; for an arrival or removal of a port-type node runs Rescan and,
  // when it reports a change, the notifications. Returns true when a notification ran.
  bool HandleDeviceEvents();
  // Convenience for headless callers: waits up to timeoutMs for device events and handles them.
  bool WaitDeviceEvents(int timeoutMs);

  const TCOMManagerOptions& Options() const { return FOptions; }

 private:
  struct TCallback {
    int Id;
    std::function<void(void*)> Fn;
    void* User;
  };

  // Present devices, number -> node, under the current map or enumeration rule.
  std::map<int, std::string> CurrentAssignment();
  void NotifyCallbacks();
  void Notify(bool arrival);
  void AddWatches();

  TCOMManagerOptions FOptions;
  mutable std::recursive_mutex FLock;
  int FHighestProbed = 0;
  std::vector<TCOMPortEntry> FPorts;
  std::map<std::string, int> FAssigned;  // enumerated node -> number it keeps while present
  std::vector<TCallback> FCallbacks;
  int FNextCallbackId = 1;
  int FWatchFd = -1;
  std::vector<std::string> FWatchedDirs;
};
