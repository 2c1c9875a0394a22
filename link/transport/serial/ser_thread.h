#pragma once

// Event thread of a TSerial: waits for port events and calls the component's handlers. Started by
// Open only when handlers are assigned (the link engine assigns none).

#include <atomic>
#include <functional>
#include <thread>

class TCustomSerial;
class TSerial;

class TSerThread {
 public:
  explicit TSerThread(TSerial& owner);
  ~TSerThread();  // terminates and joins

  TSerThread(const TSerThread&) = delete;
  TSerThread& operator=(const TSerThread&) = delete;

  void Start();
  void Terminate();
  bool Terminated() const { return FTerminated.load(std::memory_order_acquire); }
  bool IsCurrent() const { return std::this_thread::get_id() == FId.load(std::memory_order_acquire); }

 private:
  void Execute();
  // Reads what is waiting into the owner's read-ahead queue; returns the bytes added, -1 on hang-up.
  int ReadAhead(bool& sawEventChar);
  // Calls a handler unless the thread was told to end (a handler may close the port).
  void Fire(const std::function<void(TCustomSerial&)>& handler);

  TSerial& FOwner;
  std::atomic<bool> FTerminated{false};
  int FWakeFd = -1;
  std::thread FThread;
  // Set by the thread itself: a handler may ask IsCurrent before Start has stored FThread.
  std::atomic<std::thread::id> FId{};
};
