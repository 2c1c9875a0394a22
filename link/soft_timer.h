#pragma once

// TSoftTimer: a table of named one-shot and periodic millisecond timers driven by one tick thread.
//
// The tick runs on its own thread on steady_clock. Each running timer keeps an absolute deadline:
// a restart sets it to now + interval, a periodic timer advances it by its interval, so periods do
// not drift under load and a late tick makes a timer late, never early. The tick sleeps until the
// earliest deadline (a restart with an earlier one wakes it), so a table with no running timer, or
// a paused one, costs no CPU. Timers are addressed by name, so several link engines share one
// table. Handlers of ordinary timers run on the tick thread while the table lock is held: they must
// be short (set a flag, restart another timer, post a report) and may call the name-addressed
// operations (the lock is recursive), but never Shutdown.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// One named timer.
struct TSoftTimerArray {
  std::uint8_t Active = 0;            // 1 while the timer counts
  std::string Name;                   // the key
  std::int32_t Reload = 0;            // interval in ticks (ms); 0 marks a removed record
  std::int32_t Counter = 0;           // ms left when last counted (0 or less: never expires)
  std::uint32_t Mode = 0;             // 2 = periodic, anything else one-shot
  std::uint8_t InThread = 0;          // 1: the handler runs on a short-lived thread
  std::atomic<std::uint8_t> Busy{0};  // set while that thread runs
  std::function<void()> OnTimer;
  void (*Proc)() = nullptr;                     // used when OnTimer is empty
  std::chrono::steady_clock::time_point Due{};  // when Counter reaches 0
};

inline constexpr std::uint32_t tmOneShot = 1;
inline constexpr std::uint32_t tmPeriodic = 2;

class TSoftTimer {
 public:
  static constexpr const char* kVersion = "V1.5_17.10.08_QX";

  TSoftTimer();
  ~TSoftTimer();  // runs Shutdown
  TSoftTimer(const TSoftTimer&) = delete;
  TSoftTimer& operator=(const TSoftTimer&) = delete;

  const std::string& About() const { return FAbout; }

  // Starts the 1 ms tick. On failure reports "Can`t create SoftTimer !!!" and leaves the table
  // paused and stopped. True when the tick runs (also when it already ran).
  bool Start();
  // Pauses the table, waits until the tick has seen the pause, then ends the tick thread. Waits for
  // handler threads still running. Must not be called from a handler.
  void Shutdown();
  bool Running() const { return FThread.joinable(); }

  // false pauses the tick (no counting, no handlers); true resumes it.
  void SetEnabled(bool value);
  bool Enabled() const { return !FPaused.load(); }

  // Index of the record with that name; else the first removed record (Reload 0); else a new record.
  int SlotOf(const std::string& name);
  // Fills the record of `name` (not running until started). mode: tmOneShot or tmPeriodic.
  void Define(const std::string& name, std::int32_t interval, std::function<void()> handler, bool inThread = false,
              std::uint32_t mode = tmOneShot);
  // Variant with a plain procedure (used when no handler method is given).
  void DefineProc(const std::string& name, std::int32_t interval, void (*proc)(), bool inThread = false,
                  std::uint32_t mode = tmOneShot);
  // These four return false (and change nothing) when the name is not in the table.
  bool StopTimer(const std::string& name);
  bool Restart(const std::string& name);                             // Counter := Reload, active
  bool RestartWith(const std::string& name, std::int32_t interval);  // Reload := Counter := interval, active
  bool Remove(const std::string& name);                              // clears the whole record

  // Holds the table lock: no tick runs while the returned lock lives, so several timers can be
  // restarted as one step. The lock is recursive; the operations above may be called under it.
  std::unique_lock<std::recursive_mutex> Hold() { return std::unique_lock(FLock); }

  // Inspection (tests, diagnostics).
  bool IsActive(const std::string& name) const;
  std::int32_t CounterOf(const std::string& name) const;
  int LastIndex() const;
  // Times the tick thread has woken to look at the table since Start.
  std::uint64_t TickCount() const { return FTickCount.load(); }

  // Runs a thread-run handler on the user-interface thread and returns when it has run; without
  // it the handler runs on the short-lived thread itself. Shutdown waits for these threads, so an
  // implementation must give up (return without running) once the user interface is shutting down.
  std::function<void(const std::function<void()>&)> Synchronize;
  // Receives the timer's messages ("Timer ... overlapped !!!"); may be called on the tick thread,
  // so it must only hand the text on (e.g. post it to the UI thread). Empty: written to stderr.
  std::function<void(const std::string&)> OnMessage;

 private:
  int FindLocked(const std::string& name) const;
  void TickLoop();
  // Earliest deadline of a running timer; max() when none runs, min() when a pause awaits its
  // acknowledgement.
  std::chrono::steady_clock::time_point NextDue() const;
  // Wakes the tick when `due` comes before the deadline it sleeps towards.
  void Kick(std::chrono::steady_clock::time_point due);
  void Tick(std::chrono::steady_clock::time_point now);
  void Arm(TSoftTimerArray& r);
  void Fire(int index);
  void RunInThread(int index);
  void ReapThreads(bool all);
  void Message(const std::string& text);

  std::string FAbout;
  mutable std::recursive_mutex FLock;
  std::deque<TSoftTimerArray> FTable;  // deque: records keep their address when the table grows
  std::atomic<bool> FPaused{false};
  std::atomic<bool> FStopped{false};
  std::atomic<std::uint64_t> FTickCount{0};
  std::chrono::steady_clock::time_point FPausedAt{};  // deadlines move on by the pause on resume

  std::thread FThread;
  // Guards the tick's sleep (FQuit, FKick, FSleepUntil). Taken after FLock, never the other way.
  std::mutex FQuitLock;
  std::condition_variable FQuitCv;
  bool FQuit = false;
  bool FKick = false;  // look at the table again before sleeping
  std::chrono::steady_clock::time_point FSleepUntil = std::chrono::steady_clock::time_point::max();

  struct THandlerThread {
    std::thread Thread;
    std::shared_ptr<std::atomic<bool>> Done;
  };
  std::mutex FThreadsLock;
  std::list<THandlerThread> FHandlerThreads;
};
