// The request and reply hand-over between the engine's requester and its worker, with the worker
// played by a thread of the test.

#include "link/request_hand_over.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Clock = TRequestHandOver::Clock;
using Outcome = TRequestHandOver::TOutcome;
using std::chrono::milliseconds;

// Deadlines the other side meets long before on any machine.
constexpr milliseconds kGenerous{5000};

TBuffer Msg(const std::string& s)
{
  return TBuffer::Of(std::string_view(s));
}

const TRequestHandOver::TCheck kNever = [] { return false; };
const TRequestHandOver::TCheck kAlways = [] { return true; };

TEST(HandOver, RequestIsTakenOnceAndItsReplyWaitedFor)
{
  TRequestHandOver h;
  EXPECT_TRUE(h.Written());  // nothing taken yet: nothing waits for the wire
  ASSERT_TRUE(h.WaitFree(Clock::now() + kGenerous, kAlways, nullptr));
  h.Offer(Msg("V"));
  EXPECT_TRUE(h.Pending());

  std::thread worker([&] {
    const auto request = h.Take();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->ToString(), "V");
    EXPECT_FALSE(h.Take());  // taken once
    h.MarkWritten();
    h.StoreReply(Msg("V1"), {0x06, 127, 3, 0});
  });
  EXPECT_TRUE(h.WaitTaken(Clock::now() + kGenerous, nullptr));
  TBuffer reply;
  std::int32_t error = 0;
  EXPECT_EQ(h.WaitReply(Clock::now() + kGenerous, kNever, kNever, nullptr, reply, error), Outcome::Reply);
  worker.join();
  EXPECT_EQ(reply.ToString(), "V1");
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(h.Written());
  EXPECT_EQ(h.Info().MsgNumber, 3);
  EXPECT_FALSE(h.Pending());
  h.Consume();
  EXPECT_EQ(h.WaitReply(Clock::now() + milliseconds(5), kNever, kNever, nullptr, reply, error), Outcome::None);
}

TEST(HandOver, WithdrawnRequestIsNotTaken)
{
  TRequestHandOver h;
  h.Offer(Msg("V"));
  // No worker takes it: at the deadline the requester withdraws it, and a worker that looks only
  // then finds nothing to send.
  EXPECT_FALSE(h.WaitTaken(Clock::now() + milliseconds(5), nullptr));
  EXPECT_FALSE(h.Pending());
  EXPECT_FALSE(h.Take());
}

TEST(HandOver, FailedAttemptCarriesItsError)
{
  TRequestHandOver h;
  h.Offer(Msg("V"));
  ASSERT_TRUE(h.Take());
  h.StoreFailure({0x02, 0, 0, -15});
  TBuffer reply = Msg("old");
  std::int32_t error = 0;
  EXPECT_EQ(h.WaitReply(Clock::now() + kGenerous, kNever, kNever, nullptr, reply, error), Outcome::Failed);
  EXPECT_EQ(error, -15);
  EXPECT_EQ(h.Info().Error, -15);
  EXPECT_FALSE(h.Written());  // the attempt failed before the wire
}

TEST(HandOver, TakingARequestDropsAReplyStoredBefore)
{
  TRequestHandOver h;
  h.StoreReply(Msg("cyc"), {0x05, 255, 0, 0});  // e.g. a cyclic telegram while idle
  h.Offer(Msg("V"));
  ASSERT_TRUE(h.Take());
  TBuffer reply;
  std::int32_t error = 0;
  EXPECT_EQ(h.WaitReply(Clock::now() + milliseconds(5), kNever, kNever, nullptr, reply, error), Outcome::None);
}

TEST(HandOver, HeldReplyIsNotTakenAndCancelEndsTheWait)
{
  TRequestHandOver h;
  h.StoreReply(Msg("late"), {});
  TBuffer reply;
  std::int32_t error = 0;
  // The worker abandoned reception: the reply stored meanwhile does not count.
  EXPECT_EQ(h.WaitReply(Clock::now() + milliseconds(5), kNever, kAlways, nullptr, reply, error), Outcome::None);
  // A nested wait ended this one: cancelled wins over a reply.
  EXPECT_EQ(h.WaitReply(Clock::now() + kGenerous, kAlways, kNever, nullptr, reply, error), Outcome::Cancelled);
  // The poll runs between the checks and can cancel (as a nested request does).
  bool nested = false;
  h.Consume();
  EXPECT_EQ(h.WaitReply(
                Clock::now() + kGenerous, [&] { return nested; }, kNever, [&] { nested = true; }, reply, error),
            Outcome::Cancelled);
}

TEST(HandOver, WaitFreeWaitsForTheWorkerToBeIdle)
{
  TRequestHandOver h;
  std::atomic<bool> idle{false}, waiting{false};
  // The worker becomes idle only once the requester is waiting for it.
  std::thread worker([&] {
    waiting.wait(false);
    idle = true;
    h.Notify();
  });
  EXPECT_TRUE(h.WaitFree(
      Clock::now() + kGenerous, [&] { return idle.load(); },
      [&] {
        if (!waiting.exchange(true))
          waiting.notify_one();
      }));
  worker.join();
  h.Offer(Msg("V"));
  // A pending request keeps the hand-over busy.
  EXPECT_FALSE(h.WaitFree(Clock::now() + milliseconds(5), kAlways, nullptr));
}

TEST(HandOver, ClearForgetsTheReplyRecord)
{
  TRequestHandOver h;
  h.SetLastTelegram(Msg("raw"));
  h.StoreReply(Msg("r"), {0x06, 127, 1, 40});
  h.SetError(-16);
  EXPECT_EQ(h.Info().Error, -16);
  h.Clear();
  EXPECT_TRUE(h.LastTelegram().Empty());
  EXPECT_EQ(h.Info().StartByte, 0);
  EXPECT_EQ(h.Info().Error, 0);
  TBuffer reply;
  std::int32_t error = 0;
  EXPECT_EQ(h.WaitReply(Clock::now() + milliseconds(5), kNever, kNever, nullptr, reply, error), Outcome::None);
}

}  // namespace
