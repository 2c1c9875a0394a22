#include "link/soft_timer.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <iostream>

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(1);
}  // namespace

TSoftTimer::TSoftTimer() : FAbout(kVersion) {}

TSoftTimer::~TSoftTimer()
{
  Shutdown();
  ReapThreads(true);
}

bool TSoftTimer::Start()
{
  if (FThread.joinable())
    return true;
  {
    std::lock_guard lk(FQuitLock);
    FQuit = false;
    FKick = false;
    FSleepUntil = Clock::time_point::max();
  }
  FPaused = false;
  FStopped = false;
  FTickCount = 0;
  try {
    FThread = std::thread([this] {
      pthread_setname_np(pthread_self(), "kelvo-timer");
      TickLoop();
    });
  } catch (const std::exception&) {
    FPaused = true;
    FStopped = true;
    Message("Can`t create SoftTimer !!!");
    return false;
  }
  return true;
}

void TSoftTimer::Shutdown()
{
  if (FThread.joinable()) {
    if (std::this_thread::get_id() == FThread.get_id())
      return;  // from a handler: would wait for itself
    FPaused = true;
    Kick(Clock::time_point::min());
    // Wait until the tick has seen the pause (bounded: a tick that is stuck must not hang us).
    const auto limit = Clock::now() + std::chrono::seconds(2);
    while (!FStopped && Clock::now() < limit)
      std::this_thread::sleep_for(kTick);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    {
      std::lock_guard lk(FQuitLock);
      FQuit = true;
    }
    FQuitCv.notify_all();
    FThread.join();
  }
  ReapThreads(true);
}

void TSoftTimer::SetEnabled(bool value)
{
  std::lock_guard lk(FLock);
  if (!value) {
    if (!FPaused)
      FPausedAt = Clock::now();
    FPaused = true;
    // The tick acknowledges the pause even when it was sleeping.
    Kick(Clock::time_point::min());
  } else if (FPaused) {
    // No counting while paused: running timers resume with the time they had left.
    const auto paused = Clock::now() - FPausedAt;
    for (auto& r : FTable)
      if (r.Active == 1)
        r.Due += paused;
    FPaused = false;
    FStopped = false;
    Kick(Clock::time_point::min());
  }
}

void TSoftTimer::Arm(TSoftTimerArray& r)
{
  r.Due = Clock::now() + std::chrono::milliseconds(r.Counter);
  if (r.Counter > 0)
    Kick(r.Due);
}

void TSoftTimer::Kick(Clock::time_point due)
{
  // Only a deadline before the one the tick sleeps towards needs it awake; a restart that moves a
  // deadline later (the reception time-out on every byte) costs no wake-up.
  std::lock_guard lk(FQuitLock);
  if (due >= FSleepUntil)
    return;
  FKick = true;
  FQuitCv.notify_one();
}

Clock::time_point TSoftTimer::NextDue() const
{
  std::lock_guard lk(FLock);
  if (FPaused)
    return FStopped ? Clock::time_point::max() : Clock::time_point::min();
  auto next = Clock::time_point::max();
  for (const auto& r : FTable)
    if (r.Active == 1 && r.Counter > 0 && r.Due < next)
      next = r.Due;
  return next;
}

int TSoftTimer::FindLocked(const std::string& name) const
{
  if (name.empty())
    return -1;
  for (std::size_t i = 0; i < FTable.size(); ++i)
    if (FTable[i].Name == name)
      return static_cast<int>(i);
  return -1;
}

int TSoftTimer::SlotOf(const std::string& name)
{
  std::lock_guard lk(FLock);
  int i = FindLocked(name);
  if (i >= 0)
    return i;
  for (std::size_t j = 0; j < FTable.size(); ++j)
    if (FTable[j].Reload == 0)
      return static_cast<int>(j);
  FTable.emplace_back();
  return static_cast<int>(FTable.size()) - 1;
}

void TSoftTimer::Define(const std::string& name, std::int32_t interval, std::function<void()> handler, bool inThread,
                        std::uint32_t mode)
{
  std::lock_guard lk(FLock);
  auto& r = FTable[SlotOf(name)];
  r.Active = 0;
  r.Name = name;
  r.Reload = interval;
  r.Counter = interval;
  r.Mode = mode;
  r.InThread = inThread ? 1 : 0;
  r.Busy = 0;
  r.OnTimer = std::move(handler);
  r.Proc = nullptr;
}

void TSoftTimer::DefineProc(const std::string& name, std::int32_t interval, void (*proc)(), bool inThread,
                            std::uint32_t mode)
{
  std::lock_guard lk(FLock);
  Define(name, interval, {}, inThread, mode);
  FTable[FindLocked(name)].Proc = proc;
}

bool TSoftTimer::StopTimer(const std::string& name)
{
  std::lock_guard lk(FLock);
  const int i = FindLocked(name);
  if (i < 0)
    return false;
  FTable[i].Active = 0;
  return true;
}

bool TSoftTimer::Restart(const std::string& name)
{
  std::lock_guard lk(FLock);
  const int i = FindLocked(name);
  if (i < 0)
    return false;
  FTable[i].Counter = FTable[i].Reload;
  FTable[i].Active = 1;
  Arm(FTable[i]);
  return true;
}

bool TSoftTimer::RestartWith(const std::string& name, std::int32_t interval)
{
  std::lock_guard lk(FLock);
  const int i = FindLocked(name);
  if (i < 0)
    return false;
  FTable[i].Reload = interval;
  FTable[i].Counter = interval;
  FTable[i].Active = 1;
  Arm(FTable[i]);
  return true;
}

bool TSoftTimer::Remove(const std::string& name)
{
  std::lock_guard lk(FLock);
  const int i = FindLocked(name);
  if (i < 0)
    return false;
  auto& r = FTable[i];
  r.Active = 0;
  r.Name.clear();
  r.Reload = 0;
  r.Counter = 0;
  r.Mode = 0;
  r.InThread = 0;
  // A handler thread still running keeps its own copy of the handler; Busy stays its business.
  r.OnTimer = nullptr;
  r.Proc = nullptr;
  return true;
}

bool TSoftTimer::IsActive(const std::string& name) const
{
  std::lock_guard lk(FLock);
  const int i = FindLocked(name);
  return i >= 0 && FTable[i].Active == 1;
}

std::int32_t TSoftTimer::CounterOf(const std::string& name) const
{
  std::lock_guard lk(FLock);
  const int i = FindLocked(name);
  if (i < 0)
    return 0;
  const auto& r = FTable[i];
  // The tick sleeps between deadlines, so the count left is worked out from the deadline.
  if (r.Active != 1 || r.Counter <= 0 || FPaused)
    return r.Counter;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(r.Due - Clock::now()).count();
  return static_cast<std::int32_t>(std::clamp<long long>(left, 0, r.Counter));
}

int TSoftTimer::LastIndex() const
{
  std::lock_guard lk(FLock);
  return static_cast<int>(FTable.size()) - 1;
}

void TSoftTimer::TickLoop()
{
  // The tick sleeps until the earliest deadline of a running timer, or until told of an earlier
  // one; with nothing running (or the table paused) it costs nothing.
  for (;;) {
    const auto due = NextDue();
    std::unique_lock lk(FQuitLock);
    if (!FKick && !FQuit) {
      FSleepUntil = due;
      const auto woken = [this] { return FQuit || FKick; };
      if (due == Clock::time_point::max())
        FQuitCv.wait(lk, woken);
      else
        FQuitCv.wait_until(lk, due, woken);
    }
    // Awake: every arm until the next sleep asks for another look at the table.
    FSleepUntil = Clock::time_point::max();
    FKick = false;
    if (FQuit)
      break;
    lk.unlock();
    ++FTickCount;
    Tick(Clock::now());
  }
}

void TSoftTimer::Tick(Clock::time_point now)
{
  if (FStopped)
    return;
  {
    std::lock_guard lk(FLock);
    for (std::size_t i = 0; i < FTable.size(); ++i) {
      if (FPaused) {
        FStopped = true;
        return;
      }
      auto& r = FTable[i];
      if (r.Active != 1 || r.Counter <= 0)
        continue;
      if (now < r.Due) {
        r.Counter = static_cast<std::int32_t>(std::chrono::ceil<std::chrono::milliseconds>(r.Due - now).count());
        continue;
      }
      if (r.Mode == tmPeriodic) {
        // The next period counts from this deadline, not from the late tick.
        r.Due += std::chrono::milliseconds(r.Reload);
        if (r.Due <= now)
          r.Due = now + std::chrono::milliseconds(r.Reload);
        r.Counter = r.Reload;
      } else {
        r.Counter = 0;
        r.Active = 0;
      }
      Fire(static_cast<int>(i));
    }
  }
  if (FPaused)
    FStopped = true;
}

void TSoftTimer::Fire(int index)
{
  auto& r = FTable[index];
  if (r.InThread == 0) {
    // A copy: the handler may redefine its own record.
    if (r.OnTimer) {
      auto handler = r.OnTimer;
      handler();
    } else if (r.Proc) {
      r.Proc();
    }
    return;
  }
  if (r.Busy == 0) {
    RunInThread(index);
    return;
  }
  r.Active = 0;
  Message("Timer " + r.Name + " overlapped !!!\n\nTimer stopped !!!");
}

void TSoftTimer::RunInThread(int index)
{
  auto& r = FTable[index];
  ReapThreads(false);
  std::function<void()> handler = r.OnTimer;
  if (!handler && r.Proc)
    handler = r.Proc;
  if (!handler)
    return;
  r.Busy = 1;
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::atomic<std::uint8_t>* busy = &r.Busy;
  auto sync = Synchronize;
  try {
    std::lock_guard lk(FThreadsLock);
    FHandlerThreads.push_back({std::thread([handler, busy, done, sync] {
                                 if (sync)
                                   sync(handler);
                                 else
                                   handler();
                                 *busy = 0;
                                 *done = true;
                               }),
                               done});
  } catch (const std::exception&) {
    r.Busy = 0;
  }
}

void TSoftTimer::ReapThreads(bool all)
{
  std::list<THandlerThread> finished;
  {
    std::lock_guard lk(FThreadsLock);
    for (auto it = FHandlerThreads.begin(); it != FHandlerThreads.end();) {
      if (all || *it->Done) {
        auto next = std::next(it);
        finished.splice(finished.end(), FHandlerThreads, it);
        it = next;
      } else {
        ++it;
      }
    }
  }
  for (auto& t : finished)
    if (t.Thread.joinable())
      t.Thread.join();
}

void TSoftTimer::Message(const std::string& text)
{
  if (OnMessage)
    OnMessage(text);
  else
    std::cerr << text << '\n';
}
