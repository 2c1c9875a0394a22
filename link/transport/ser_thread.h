#pragma once

// Event thread of a TSerial: waits for port events and calls the component's handlers. Started by
// Open only when handlers are assigned (the link engine assigns none).

#include <atomic>
#include <thread>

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

private:
  void Execute();
  // Reads what is waiting into the owner's read-ahead queue; returns the bytes added, -1 on hang-up.
  int ReadAhead(bool& sawEventChar);

  TSerial& FOwner;
  std::atomic<bool> FTerminated{false};
  int FWakeFd = -1;
  std::thread FThread;
};
