// The send window of the cyclic frame and of the command delay, measured on the wall clock (label
// "timing": run them on their own with ctest -L timing).

#include "engine_fixture.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

using namespace engine_test;

TEST_F(EngineTest, SendWindowTimeoutIsASendError)
{
  comm->SetRecvTimeout(200);
  comm->SetRetryMax(0);
  comm->SetCMDSendDelay(5000);
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  // Any received start byte closes the window until CMDSendDelay has passed; one that is not CYC
  // also stops the cyclic window timers (which would open it 12 ms after the CYC).
  Bytes bytes = peer.Unsolicited(tkCYC, {'c'});
  bytes.push_back(tkBOT);
  peer.Write(bytes);
  ASSERT_TRUE(PumpUntil(*comm, [&] { return !comm->SendWindowOpen(); }));
  std::this_thread::sleep_for(milliseconds(60));
  EXPECT_FALSE(comm->SendWindowOpen());
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(Msg("V"), reply));
  EXPECT_EQ(comm->LastError(), leSendTimeout);
  EXPECT_EQ(peer.Count(), 0u);
}

// A gauge sending CYC telegrams every `period` ms until stopped.
class TCycSender {
 public:
  TCycSender(TPtyPeer& peer, int period) : FPeer(peer)
  {
    FThread = std::thread([this, period] {
      auto next = Clock::now();
      int n = 0;
      while (FRun) {
        {
          // The scheduled time: a late wake-up of this thread only delays what the worker sees.
          std::lock_guard lk(FLock);
          FTimes.push_back(next);
        }
        FPeer.Write(FPeer.Unsolicited(tkCYC, {'c', static_cast<std::uint8_t>('0' + n++ % 10)}));
        next += milliseconds(period);
        std::this_thread::sleep_until(next);
      }
    });
  }
  ~TCycSender() { Stop(); }
  void Stop()
  {
    FRun = false;
    if (FThread.joinable())
      FThread.join();
  }
  // Time of the last CYC sent before `t`.
  Clock::time_point LastBefore(Clock::time_point t)
  {
    std::lock_guard lk(FLock);
    Clock::time_point last{};
    for (auto x : FTimes)
      if (x <= t)
        last = x;
    return last;
  }

 private:
  TPtyPeer& FPeer;
  std::atomic<bool> FRun{true};
  std::thread FThread;
  std::mutex FLock;
  std::vector<Clock::time_point> FTimes;
};

TEST_F(EngineTest, CyclicTelegramsAreDeliveredAsReplies)
{
  std::atomic<int> cycs{0};
  comm->OnCYC = [&](TNVKComm&, const TBuffer& b) {
    if (b.Size() == 1)
      ++cycs;
  };
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  TCycSender sender(peer, 50);
  ASSERT_TRUE(PumpUntil(
      *comm, [&] { return cycs >= 3; }, 1000));
  // WaitReply without a request takes the next cyclic telegram.
  TBuffer reply;
  ASSERT_TRUE(comm->WaitReply(reply));
  EXPECT_EQ(reply.Size(), 1u);
  EXPECT_EQ(comm->ReplyInfo().StartByte, tkCYC);
  sender.Stop();
}

TEST_F(EngineTest, SendWindowOpensBetween12And37MsAfterEachCyc)
{
  // Requests may only go out inside the window of the cyclic frame (defaults 50 ms, 25 %, 75 %).
  // The gauge never answers: each request gets the next cyclic telegram as its reply, so no
  // other start byte switches the window to the command delay.
  // A fixed frame (as the main window's engine has it): a measured one follows the jitter of the
  // test threads.
  comm->SetCYCAutoFrame(false);
  comm->SetRecvTimeout(2000);
  comm->SetRetryMax(0);
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  TCycSender sender(peer, 50);
  std::this_thread::sleep_for(milliseconds(100));
  int answered = 0;
  for (int i = 0; i < 16; ++i) {
    TBuffer reply;
    if (comm->Transact(Msg("m"), reply) && comm->ReplyInfo().StartByte == tkCYC)
      ++answered;
    std::this_thread::sleep_for(milliseconds(7 * i % 49));  // spread the requests over the frame
  }
  EXPECT_GE(answered, 14) << comm->LastError();
  // Every answered request was written; on a loaded machine the gauge thread may still be reading.
  PumpUntil(*comm, [&] { return peer.Arrivals().size() >= static_cast<std::size_t>(answered); });
  const auto arrivals = peer.Arrivals();
  EXPECT_GE(arrivals.size(), 14u);
  // The arrival is taken when the gauge thread reads the request, and the worker sees each CYC
  // when it reads it: on a loaded machine both lag by some ms. So the test looks at the offsets
  // modulo the frame: they must lie in one band of the window's width (25 ms, plus jitter),
  // starting 12 ms after the CYC plus the lag.
  std::vector<long> offsets;
  for (auto t : arrivals)
    offsets.push_back(Ms(t - sender.LastBefore(t)) % 50);
  std::sort(offsets.begin(), offsets.end());
  long gap = 0, bandStart = 0;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const long next = i + 1 < offsets.size() ? offsets[i + 1] : offsets[0] + 50;
    if (next - offsets[i] > gap) {
      gap = next - offsets[i];
      bandStart = next % 50;
    }
  }
  const long span = 50 - gap;
  // Requests spread over the whole frame would span about 45 ms.
  EXPECT_LE(span, 25 + 14) << "requests outside one window per frame";
  EXPECT_GE(bandStart, 10) << "requests sent before the window opened";
  EXPECT_LE(bandStart, 30);
  sender.Stop();
}

TEST_F(EngineTest, WindowFollowsTheCycsOfTheWorker)
{
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  comm->SetCYCAutoFrame(false);
  // Sample the window every millisecond over a few frames and find where it is open.
  TCycSender sender(peer, 50);
  std::this_thread::sleep_for(milliseconds(120));
  std::vector<std::pair<long, bool>> samples;
  const auto start = Clock::now();
  while (Clock::now() - start < milliseconds(500)) {
    const auto now = Clock::now();
    samples.push_back({Ms(now - sender.LastBefore(now)), comm->SendWindowOpen()});
    std::this_thread::sleep_for(milliseconds(1));
  }
  sender.Stop();
  int wrongOpen = 0, wrongClosed = 0, n = 0;
  for (auto [offset, open] : samples) {
    ++n;
    // Allow 4 ms on each edge for pty and scheduling latency.
    if (offset < 8 && open)
      ++wrongOpen;
    if (offset > 42 && offset < 50 && open)
      ++wrongOpen;
    if (offset >= 16 && offset <= 33 && !open)
      ++wrongClosed;
  }
  // Mostly right even on a loaded machine (a late wake-up of the sampler or the worker).
  EXPECT_GT(n, 50);
  EXPECT_LE(wrongOpen, n / 20);
  EXPECT_LE(wrongClosed, n / 20);
}

TEST_F(EngineTest, CycWatchdogReportsOnTheUserInterfaceThread)
{
  comm->SetCycTimeout(150);
  comm->SetErrorMessage(false);
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  {
    TCycSender sender(peer, 50);
    std::this_thread::sleep_for(milliseconds(200));
  }
  EXPECT_TRUE(reports.empty());
  ASSERT_TRUE(PumpUntil(
      *comm, [&] { return !reports.empty(); }, 1000));
  EXPECT_EQ(reports[0].Code, leCycTimeout);
  EXPECT_EQ(reports[0].Text, "CYC - Timeout !!!");
  EXPECT_EQ(reports[0].Thread, std::this_thread::get_id());
  EXPECT_EQ(comm->LastError(), leCycTimeout);
}
}  // namespace
