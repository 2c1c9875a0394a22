#pragma once

// The waits of the tests: until a condition holds or a generous deadline passes, looking again
// every millisecond. PumpUntil also pumps an engine's posted reports on the calling thread, as the
// user-interface thread would.

#include <chrono>
#include <thread>

template <class Pred, class Between>
bool WaitUntil(Pred pred, int ms, Between between)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    between();
    if (pred())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

template <class Pred>
bool WaitUntil(Pred pred, int ms = 3000)
{
  return WaitUntil(pred, ms, [] {});
}

template <class Engine, class Pred>
bool PumpUntil(Engine& comm, Pred pred, int ms = 3000)
{
  return WaitUntil(pred, ms, [&comm] { comm.ProcessMessages(); });
}
