// Named millisecond timers on the 1 ms tick, and the posted-message dispatch.

#include "link/system/msg_window.h"
#include "link/soft_timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

long Ms(Clock::duration d)
{
  return static_cast<long>(std::chrono::duration_cast<milliseconds>(d).count());
}

// Waits (bounded) for something that must happen; a loaded machine makes it late, never absent.
template <class Pred>
bool WaitFor(Pred pred, int ms = 2000)
{
  const auto end = Clock::now() + milliseconds(ms);
  while (!pred()) {
    if (Clock::now() >= end)
      return false;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

class SoftTimerTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    timer.OnMessage = [this](const std::string& m) {
      std::lock_guard lk(lock);
      messages.push_back(m);
    };
    ASSERT_TRUE(timer.Start());
  }
  TSoftTimer timer;
  std::mutex lock;
  std::vector<std::string> messages;
};

TEST_F(SoftTimerTest, OneShotFiresOnceAndRestartFiresAgain)
{
  std::atomic<int> fired{0};
  std::atomic<Clock::time_point> at{};
  timer.Define("one", 5, [&] {
    at = Clock::now();
    ++fired;
  });
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(fired, 0);  // defined, not started
  const auto start = Clock::now();
  ASSERT_TRUE(timer.Restart("one"));
  ASSERT_TRUE(WaitFor([&] { return fired == 1; }));
  // Never early; late only by what the machine's load adds.
  EXPECT_GE(Ms(at.load() - start), 5);
  EXPECT_LE(Ms(at.load() - start), 500);
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.IsActive("one"));
  ASSERT_TRUE(timer.Restart("one"));
  ASSERT_TRUE(WaitFor([&] { return fired == 2; }));
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_EQ(fired, 2);
}

TEST_F(SoftTimerTest, PeriodicKeepsItsPeriodUntilStopped)
{
  std::mutex m;
  std::vector<Clock::time_point> times;
  timer.Define(
      "tick", 10,
      [&] {
        std::lock_guard lk(m);
        times.push_back(Clock::now());
      },
      false, tmPeriodic);
  const auto start = Clock::now();
  timer.Restart("tick");
  std::this_thread::sleep_for(milliseconds(505));
  ASSERT_TRUE(timer.StopTimer("tick"));
  std::size_t n;
  {
    std::lock_guard lk(m);
    n = times.size();
  }
  // 50 periods in 505 ms. Never more; a stall of the machine longer than a period may cost some.
  EXPECT_GE(n, 35u);
  EXPECT_LE(n, 51u);
  std::this_thread::sleep_for(milliseconds(40));
  std::lock_guard lk(m);
  EXPECT_EQ(times.size(), n);
  // The k-th firing is never before k periods.
  ASSERT_GE(times.size(), 20u);
  for (std::size_t k = 0; k < times.size(); ++k)
    EXPECT_GE(Ms(times[k] - start), 10 * static_cast<long>(k + 1)) << k;
  // No drift: each deadline is the one before plus the period (a firing later than a whole period
  // starts the count afresh), so lateness does not add up and most firings are about on time. A
  // timer re-armed from each late firing would fall further behind with every period.
  std::vector<long> late;
  auto due = start + milliseconds(10);
  for (auto t : times) {
    late.push_back(Ms(t - due));
    due += milliseconds(10);
    if (due <= t)
      due = t + milliseconds(10);
  }
  std::nth_element(late.begin(), late.begin() + static_cast<long>(late.size() / 2), late.end());
  EXPECT_LE(late[late.size() / 2], 3);
}

TEST_F(SoftTimerTest, ZeroIntervalNeverFires)
{
  std::atomic<int> fired{0};
  timer.Define("zero", 5, [&] { ++fired; });
  ASSERT_TRUE(timer.RestartWith("zero", 0));
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_TRUE(timer.IsActive("zero"));
  EXPECT_EQ(fired, 0);
  ASSERT_TRUE(timer.RestartWith("zero", 3));
  EXPECT_TRUE(WaitFor([&] { return fired == 1; }));
}

TEST_F(SoftTimerTest, UnknownNamesChangeNothing)
{
  timer.Define("known", 5, [] {});
  const int last = timer.LastIndex();
  EXPECT_FALSE(timer.StopTimer("unknown"));
  EXPECT_FALSE(timer.Restart("unknown"));
  EXPECT_FALSE(timer.RestartWith("unknown", 3));
  EXPECT_FALSE(timer.Remove("unknown"));
  EXPECT_EQ(timer.LastIndex(), last);
}

TEST_F(SoftTimerTest, RemovedSlotsAreReused)
{
  timer.Define("a", 5, [] {});
  timer.Define("b", 5, [] {});
  const int slotA = timer.SlotOf("a");
  EXPECT_EQ(timer.SlotOf("b"), slotA + 1);
  ASSERT_TRUE(timer.Remove("a"));
  EXPECT_FALSE(timer.Restart("a"));
  // A new name takes the removed record; so does the old name defined again.
  timer.Define("c", 5, [] {});
  EXPECT_EQ(timer.SlotOf("c"), slotA);
  timer.Remove("c");
  timer.Define("a", 7, [] {});
  EXPECT_EQ(timer.SlotOf("a"), slotA);
  EXPECT_EQ(timer.LastIndex(), slotA + 1);
  // A record defined with interval 0 counts as free as well.
  timer.Define("z", 0, [] {});
  EXPECT_EQ(timer.SlotOf("new"), timer.SlotOf("z"));
}

TEST_F(SoftTimerTest, HandlersMayRestartOtherTimers)
{
  std::atomic<int> second{0};
  timer.Define("second", 3, [&] { ++second; });
  timer.Define("first", 3, [&] { timer.Restart("second"); });
  timer.Restart("first");
  EXPECT_TRUE(WaitFor([&] { return second == 1; }));
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(second, 1);
}

TEST_F(SoftTimerTest, OverlappedThreadHandlerStopsTheTimer)
{
  std::atomic<int> runs{0};
  // The handler outlasts the period by far, so the second expiry always finds it running.
  timer.Define(
      "slow", 5,
      [&] {
        ++runs;
        std::this_thread::sleep_for(milliseconds(300));
      },
      true, tmPeriodic);
  timer.Restart("slow");
  ASSERT_TRUE(WaitFor([&] { return !timer.IsActive("slow"); }));
  ASSERT_TRUE(WaitFor([&] { return runs > 0; }));
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(runs, 1);
  std::lock_guard lk(lock);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Timer slow overlapped !!!\n\nTimer stopped !!!");
}

TEST_F(SoftTimerTest, ThreadHandlerRunsOffTheTickThread)
{
  std::thread::id tick, handler;
  std::atomic<bool> probed{false}, done{false};
  timer.Define("probe", 2, [&] {
    tick = std::this_thread::get_id();
    probed = true;
  });
  timer.Define(
      "threaded", 2,
      [&] {
        handler = std::this_thread::get_id();
        done = true;
      },
      true);
  timer.Restart("probe");
  timer.Restart("threaded");
  ASSERT_TRUE(WaitFor([&] { return probed && done; }));
  EXPECT_NE(tick, handler);
  EXPECT_TRUE(messages.empty());
}

TEST_F(SoftTimerTest, PauseAndShutdown)
{
  std::atomic<int> fired{0};
  timer.Define(
      "p", 5, [&] { ++fired; }, false, tmPeriodic);
  timer.Restart("p");
  ASSERT_TRUE(WaitFor([&] { return fired > 0; }));
  // No handler runs once SetEnabled(false) has returned.
  timer.SetEnabled(false);
  const int paused = fired;
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_EQ(fired, paused);
  timer.SetEnabled(true);
  EXPECT_TRUE(WaitFor([&] { return fired > paused; }));
  timer.Shutdown();
  EXPECT_FALSE(timer.Running());
  const int stopped = fired;
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(fired, stopped);
  // The table outlives the tick: restarting needs Start again.
  EXPECT_TRUE(timer.Restart("p"));
  ASSERT_TRUE(timer.Start());
  EXPECT_TRUE(WaitFor([&] { return fired > stopped; }));
}

TEST_F(SoftTimerTest, TickSleepsWhileNothingRuns)
{
  std::atomic<int> fired{0};
  timer.Define("idle", 5, [&] { ++fired; });
  timer.Define(
      "stopped", 5, [&] { ++fired; }, false, tmPeriodic);
  timer.Restart("stopped");
  timer.StopTimer("stopped");
  std::this_thread::sleep_for(milliseconds(50));
  const auto before = timer.TickCount();
  std::this_thread::sleep_for(milliseconds(300));
  // A 1 ms beat would have looked about 300 times.
  EXPECT_LE(timer.TickCount() - before, 2u);
  EXPECT_EQ(fired, 0);

  // A running period wakes the tick about once per period, not once per millisecond.
  timer.Define(
      "beat", 50, [&] { ++fired; }, false, tmPeriodic);
  timer.Restart("beat");
  const auto running = timer.TickCount();
  std::this_thread::sleep_for(milliseconds(500));
  timer.StopTimer("beat");
  EXPECT_GE(fired, 3);
  EXPECT_LE(timer.TickCount() - running, 2u * static_cast<unsigned>(fired.load()) + 4u);

  // Paused, even a running timer costs nothing.
  timer.Restart("beat");
  timer.SetEnabled(false);
  std::this_thread::sleep_for(milliseconds(20));
  const auto paused = timer.TickCount();
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_LE(timer.TickCount() - paused, 1u);
  timer.SetEnabled(true);
  timer.StopTimer("beat");
}

TEST_F(SoftTimerTest, EarlierDeadlineWakesTheSleepingTick)
{
  std::atomic<int> late{0};
  Clock::time_point at{};
  std::atomic<bool> done{false};
  timer.Define("late", 2000, [&] { ++late; });
  timer.Define("early", 5, [&] {
    at = Clock::now();
    done = true;
  });
  timer.Restart("late");
  std::this_thread::sleep_for(milliseconds(20));
  // The tick now sleeps towards the late deadline; an earlier one must not wait for it.
  const auto start = Clock::now();
  timer.Restart("early");
  const auto limit = start + std::chrono::seconds(1);
  while (!done && Clock::now() < limit)
    std::this_thread::sleep_for(milliseconds(1));
  ASSERT_TRUE(done);
  EXPECT_GE(Ms(at - start), 4);
  EXPECT_LT(Ms(at - start), 500);
  EXPECT_EQ(late, 0);
  EXPECT_TRUE(timer.IsActive("late"));
  // The counter left follows the deadline although the tick slept meanwhile.
  const auto left = timer.CounterOf("late");
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 1980);
  timer.StopTimer("late");
}

TEST_F(SoftTimerTest, LaterRestartMovesTheDeadline)
{
  // A restart that moves a deadline later (as every received byte does to the reception time-out)
  // must neither fire at the old deadline nor be lost.
  std::atomic<int> fired{0};
  Clock::time_point at{};
  timer.Define("watch", 60, [&] {
    at = Clock::now();
    ++fired;
  });
  timer.Restart("watch");
  std::this_thread::sleep_for(milliseconds(20));
  const auto moved = Clock::now();
  ASSERT_TRUE(timer.RestartWith("watch", 150));
  const auto limit = moved + std::chrono::seconds(2);
  while (fired == 0 && Clock::now() < limit)
    std::this_thread::sleep_for(milliseconds(2));
  ASSERT_EQ(fired, 1);
  EXPECT_GE(Ms(at - moved), 149);
}

TEST_F(SoftTimerTest, ShutdownOfAnIdleTickIsPrompt)
{
  timer.Define("unused", 5, [] {});
  std::this_thread::sleep_for(milliseconds(30));
  const auto start = Clock::now();
  timer.Shutdown();
  EXPECT_FALSE(timer.Running());
  // Shutdown waits for the tick's acknowledgement (bounded at 2 s) plus 10 ms.
  EXPECT_LT(Ms(Clock::now() - start), 1000);
}

TEST(SoftTimer, VersionAndPlainProcedure)
{
  TSoftTimer timer;
  EXPECT_EQ(timer.About(), "V1.5_17.10.08_QX");
  static std::atomic<int> calls{0};
  timer.DefineProc("proc", 2, [] { ++calls; });
  ASSERT_TRUE(timer.Start());
  timer.Restart("proc");
  EXPECT_TRUE(WaitFor([] { return calls == 1; }));
}

// ---- TMsgWindow ----

TEST(MsgWindow, EmptyNameCreatesNoWindow)
{
  TMsgWindow w("");
  EXPECT_EQ(w.Handle(), 0u);
  EXPECT_FALSE(w.Post(1025, 1));
  EXPECT_EQ(TMsgWindow::Make("", {}), nullptr);
  auto named = TMsgWindow::Make("GlobalMsg", {});
  ASSERT_NE(named, nullptr);
  EXPECT_NE(named->Handle(), 0u);
  EXPECT_NE(TMsgWindow("other").Handle(), named->Handle());
}

TEST(MsgWindow, DeliversInOrderOnThePumpingThread)
{
  std::vector<std::pair<std::uint32_t, std::uintptr_t>> got;
  std::vector<std::thread::id> where;
  TMsgWindow w("Test", [&](std::uint32_t msg, std::uintptr_t wp, std::intptr_t) {
    got.push_back({msg, wp});
    where.push_back(std::this_thread::get_id());
  });
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&w, t] {
      for (int i = 0; i < kEach; ++i)
        w.Post(1025 + t, static_cast<std::uintptr_t>(i));
    });
  std::size_t delivered = 0;
  while (delivered < kThreads * kEach) {
    w.WaitPending(100);
    delivered += w.Pump();
  }
  for (auto& p : posters)
    p.join();
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kThreads * kEach));
  // Each poster's messages arrive in the order it posted them.
  std::vector<std::uintptr_t> next(kThreads, 0);
  for (auto [msg, wp] : got) {
    const int t = static_cast<int>(msg) - 1025;
    EXPECT_EQ(wp, next[t]++);
  }
  for (auto id : where)
    EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MsgWindow, TasksAndMessagesShareOneOrder)
{
  std::vector<std::string> log;
  TMsgWindow w("Order", [&](std::uint32_t msg, std::uintptr_t wp, std::intptr_t lp) {
    log.push_back(std::to_string(msg) + ":" + std::to_string(wp) + ":" + std::to_string(lp));
  });
  w.Post(1025, 2, -7);
  w.PostTask([&] { log.push_back("task"); });
  w.Post(1026, 0x12345678, 0);
  EXPECT_EQ(w.Pending(), 3u);
  EXPECT_EQ(w.Pump(), 3u);
  EXPECT_EQ(log, (std::vector<std::string>{"1025:2:-7", "task", "1026:305419896:0"}));
  EXPECT_EQ(w.Pump(), 0u);
}

TEST(MsgWindow, WakeRunsOnEveryPostAndNestedPumpKeepsOrder)
{
  std::atomic<int> wakes{0};
  std::vector<int> log;
  TMsgWindow* self = nullptr;
  TMsgWindow w("Nested", [&](std::uint32_t msg, std::uintptr_t, std::intptr_t) {
    log.push_back(static_cast<int>(msg));
    if (msg == 1)
      self->Pump();  // a handler that pumps (a modal loop) delivers the rest in order
  });
  self = &w;
  w.SetWake([&] { ++wakes; });
  for (int i = 1; i <= 4; ++i)
    w.Post(static_cast<std::uint32_t>(i));
  EXPECT_EQ(wakes, 4);
  w.Pump();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MsgWindow, WaitPendingTimesOut)
{
  TMsgWindow w("Wait");
  const auto start = Clock::now();
  EXPECT_FALSE(w.WaitPending(30));
  EXPECT_GE(Ms(Clock::now() - start), 29);
  std::thread t([&] {
    std::this_thread::sleep_for(milliseconds(10));
    w.Post(5);
  });
  EXPECT_TRUE(w.WaitPending(1000));
  t.join();
}

}  // namespace
