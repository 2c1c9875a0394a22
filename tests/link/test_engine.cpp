// The link engine with its worker and timer threads against a scripted gauge on a pseudo-terminal.

#include "link/nvk_comm.h"
#include "link/transport/com_manager.h"
#include "pty_peer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Bytes = TPtyPeer::Bytes;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kCom = 7;

Bytes Data(const TBuffer& b)
{
  return {b.View().begin(), b.View().end()};
}
std::string Text(const TBuffer& b)
{
  return b.ToString();
}
TBuffer Msg(const std::string& s)
{
  return TBuffer::Of(std::string_view(s));
}

long Ms(Clock::duration d)
{
  return static_cast<long>(std::chrono::duration_cast<milliseconds>(d).count());
}

struct TReport {
  std::string Text;
  int Code;
  std::thread::id Thread;
};

// An engine connected to the peer's pty as COM7.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(peer.Ok());
    TCOMManagerOptions options;
    options.PortMap = {{kCom, peer.Path()}};
    manager = std::make_unique<TCOMManager>(options);
    comm = std::make_unique<TNVKComm>(manager.get());
    comm->OnError = [this](TNVKComm&, const std::string& text, int code) {
      reports.push_back({text, code, std::this_thread::get_id()});
    };
    comm->SetPort(portRS232);
    comm->SearchDevices();
    ASSERT_TRUE(comm->SelectDeviceByName("COM7"));
  }
  // Connects the engine. Event handlers are assigned before (the worker reads them without a
  // lock); the returned guard, declared after the test's own variables, ends the engine and the
  // gauge before those variables go away.
  [[nodiscard]] std::shared_ptr<void> Connect()
  {
    EXPECT_TRUE(comm->Connect());
    return std::shared_ptr<void>(nullptr, [this](void*) {
      comm.reset();
      peer.Stop();
    });
  }
  void TearDown() override
  {
    comm.reset();
    peer.Stop();
  }

  // Pumps the engine's posted reports for a while (as the user-interface thread would).
  void PumpFor(int ms)
  {
    const auto end = Clock::now() + milliseconds(ms);
    while (Clock::now() < end) {
      comm->ProcessMessages();
      std::this_thread::sleep_for(milliseconds(1));
    }
  }
  template <class Pred>
  bool PumpUntil(Pred pred, int ms = 2000)
  {
    const auto end = Clock::now() + milliseconds(ms);
    while (Clock::now() < end) {
      comm->ProcessMessages();
      if (pred())
        return true;
      std::this_thread::sleep_for(milliseconds(1));
    }
    return pred();
  }

  TPtyPeer peer;
  std::unique_ptr<TCOMManager> manager;
  std::unique_ptr<TNVKComm> comm;
  std::vector<TReport> reports;
};

TEST_F(EngineTest, RequestAndReply)
{
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer& msg, bool ok) -> Bytes {
    if (!ok || Text(msg) != "")
      return {};
    return peer.Answer(tkACK, {'V', '1', '.', '2', '3'});
  });
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(Msg("V"), reply)) << comm->LastError();
  EXPECT_EQ(Text(reply), "1.23");
  EXPECT_EQ(comm->LastError(), 0);
  EXPECT_EQ(peer.Telegrams().at(0), (Bytes{0x02, 0x35, 0x7F, 0x56, 0x8C, 0x04}));
  const auto info = comm->ReplyInfo();
  EXPECT_EQ(info.StartByte, tkACK);
  EXPECT_EQ(info.RecvByte2, 127);
  EXPECT_EQ(info.Error, 0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(EngineTest, MultiFrameReplyJoinsAndRaisesOneEvent)
{
  std::atomic<int> acks{0};
  std::string acked;
  std::mutex lock;
  comm->OnACK = [&](TNVKComm&, const TBuffer& b) {
    std::lock_guard lk(lock);
    acked = Text(b);
    ++acks;
  };
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    Bytes out = peer.Answer(tkACK, {'F', 'o', 'n', 'e', '-'}, tkEOF);
    const auto f2 = peer.Answer(tkBOF, {'2', 't', 'w', 'o', '-'}, tkEOF);
    const auto f3 = peer.Answer(tkBOF, {'3', 't', 'h', 'r', 'e', 'e'}, tkEOT);
    out.insert(out.end(), f2.begin(), f2.end());
    out.insert(out.end(), f3.begin(), f3.end());
    return out;
  });
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(Msg("F"), reply)) << comm->LastError();
  EXPECT_EQ(Text(reply), "one-two-three");
  ASSERT_TRUE(PumpUntil([&] { return acks > 0; }));
  PumpFor(30);
  EXPECT_EQ(acks, 1);
  std::lock_guard lk(lock);
  EXPECT_EQ(acked, "one-two-three");
}

TEST_F(EngineTest, BinaryRequestIsPacked)
{
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer& msg, bool ok) -> Bytes {
    if (!ok)
      return {};
    // Echo the parameter bytes back as a binary reply.
    Bytes m{0x80 | 'E'};
    for (auto b : msg.View())
      m.push_back(b);
    return peer.Answer(tkACK, m);
  });
  TCmdVerDefinition def{"Echo", nullptr, "*FR", "1.0", 1, "", ""};
  TBuffer params = TBuffer::Of({0x00, 0x12, 0x34, 0xAB, 0xFF, 0x80, 0x01});
  TBuffer request;
  ASSERT_TRUE(comm->BuildRequest(def, &params, request));
  EXPECT_EQ(Data(request), (Bytes{0xC6, 0x52, 0x00, 0x12, 0x34, 0xAB, 0xFF, 0x80, 0x01}));
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(request, reply));
  EXPECT_EQ(peer.Telegrams().at(0),
            (Bytes{0x02, 0x35, 0x7F, 0xC6, 0xD2, 0x80, 0x92, 0xB4, 0xAB, 0xFF, 0x80, 0x87, 0x81, 0x80, 0xC6, 0x04}));
  EXPECT_EQ(Data(reply), (Bytes{0x52, 0x00, 0x12, 0x34, 0xAB, 0xFF, 0x80, 0x01}));
}

TEST_F(EngineTest, RetriesUntilAnsweredWithoutReport)
{
  comm->SetRecvTimeout(200);
  comm->SetRetryMax(2);
  std::atomic<int> seen{0};
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    if (++seen < 3)
      return {};  // silent twice
    return peer.Answer(tkACK, {'P', 'o', 'k'});
  });
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(Msg("P"), reply));
  EXPECT_EQ(Text(reply), "ok");
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(comm->LastError(), 0);
  PumpFor(20);
  EXPECT_TRUE(reports.empty());
}

TEST_F(EngineTest, OnlyTheLastErrorIsReported)
{
  comm->SetRecvTimeout(1000);
  comm->SetRetryMax(2);
  std::atomic<int> seen{0};
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    switch (++seen) {
      case 1:
        return {};  // silent: -16
      case 2: {     // checksum: -15
        auto t = peer.Answer(tkACK, {'P', 'x'});
        t[t.size() - 2] ^= 0x01;
        return t;
      }
      default: {  // addressed to someone else: -20
        auto t = peer.Answer(tkACK, {'P', 'y'});
        t[1] = 0x20;
        t[t.size() - 2] = TelegramChecksum(std::span<const std::uint8_t>(t.data(), t.size() - 2));
        return t;
      }
    }
  });
  TBuffer reply = Msg("stale");
  const auto start = Clock::now();
  EXPECT_FALSE(comm->Transact(Msg("P"), reply));
  EXPECT_EQ(seen, 3);
  EXPECT_TRUE(reply.Empty());
  EXPECT_EQ(comm->LastError(), leWrongAddress);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Code, leWrongAddress);
  EXPECT_EQ(reports[0].Text, "Falsche Adresse !!!");
  // Two decode failures end their attempts at once; only the silent one waits out its budget of
  // 501 ms (all three waiting would take 1.5 s).
  EXPECT_LT(Ms(Clock::now() - start), 501 + 450);
}

TEST_F(EngineTest, SilentGaugeTimesOut)
{
  comm->SetRecvTimeout(600);
  comm->SetRetryMax(1);
  std::string shown;
  comm->ShowErrorHook = [&](const std::string& t) { shown = t; };
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  TBuffer reply;
  const auto start = Clock::now();
  EXPECT_FALSE(comm->Transact(Msg("V"), reply));
  const long took = Ms(Clock::now() - start);
  EXPECT_EQ(peer.Count(), 2u);
  EXPECT_EQ(comm->LastError(), leRecvTimeout);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Code, -16);
  EXPECT_EQ(shown, "Empfangs-Timeout !!!  (Error -16)");
  // Two attempts of RecvTimeout div 2 + 1 ms each (of the whole RecvTimeout they would take 1.2 s).
  EXPECT_GE(took, 2 * 301);
  EXPECT_LT(took, 2 * 301 + 450);
}

TEST_F(EngineTest, ChecksumErrorIsAFailedAttemptNotAnEmptyReply)
{
  comm->SetRetryMax(0);
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    auto t = peer.Answer(tkACK, {'V', '1'});
    t[t.size() - 2] ^= 0x02;
    return t;
  });
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(Msg("V"), reply));
  EXPECT_TRUE(reply.Empty());
  EXPECT_EQ(comm->LastError(), leChecksum);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Text, "Falsche Telegramm-Checksumme !!!");
}

TEST_F(EngineTest, NakIsAnAnswerCarryingTheDeviceCode)
{
  std::atomic<int> naks{0};
  comm->OnNAK = [&](TNVKComm&, const TBuffer& b) {
    EXPECT_TRUE(b.Empty());
    ++naks;
  };
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    Bytes t{tkNAK, 0x7F, 0x35, 40 + 32};
    t.push_back(TelegramChecksum(t));
    t.push_back(tkEOT);
    return t;
  });
  TBuffer reply;
  EXPECT_TRUE(comm->Transact(Msg("Q"), reply));
  EXPECT_TRUE(reply.Empty());
  const auto info = comm->ReplyInfo();
  EXPECT_EQ(info.StartByte, tkNAK);
  EXPECT_EQ(info.Error, 40);
  EXPECT_EQ(comm->LastError(), 0);
  ASSERT_TRUE(PumpUntil([&] { return naks > 0; }));
  EXPECT_TRUE(reports.empty());
}

TEST_F(EngineTest, BroadcastReplyDoesNotEndAnAttempt)
{
  comm->SetRetryMax(1);
  std::atomic<int> seen{0};
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    ++seen;
    auto t = peer.Answer(tkACK, {'V', 'b'});
    t[1] = kBroadcastAddress;
    t[t.size() - 2] = TelegramChecksum(std::span<const std::uint8_t>(t.data(), t.size() - 2));
    return t;
  });
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(Msg("V"), reply));
  EXPECT_EQ(seen, 2);
  EXPECT_TRUE(reply.Empty());
}

TEST_F(EngineTest, OversizedReplyIsAFailedAttempt)
{
  comm->SetRetryMax(0);
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    Bytes t{tkACK, 0x7F, 0x35, 0x21};
    for (int i = 0; i < 120; ++i)
      t.push_back('x');
    t.push_back(0x80);
    t.push_back(tkEOT);
    return t;
  });
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(Msg("V"), reply));
  EXPECT_EQ(comm->LastError(), leMsgToGen);
  EXPECT_TRUE(reply.Empty());
}

TEST_F(EngineTest, JoinedFramesBeyondTheLimitAreAFailedAttempt)
{
  comm->SetRetryMax(0);
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    Bytes m1{'F'}, m2{'2'};
    for (int i = 0; i < 60; ++i)
      m1.push_back('a'), m2.push_back('b');
    Bytes out = peer.Answer(tkACK, m1, tkEOF);
    const auto f2 = peer.Answer(tkBOF, m2, tkEOT);
    out.insert(out.end(), f2.begin(), f2.end());
    return out;
  });
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(Msg("F"), reply));
  EXPECT_EQ(comm->LastError(), leMsgToGen);
}

TEST_F(EngineTest, EncodeOverflowIsAFailedAttempt)
{
  comm->SetRetryMax(0);
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  TBuffer big;
  for (int i = 0; i < 100; ++i)
    big.Push('a');
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(big, reply));
  EXPECT_EQ(comm->LastError(), leGenToMsg);
  PumpFor(20);
  EXPECT_EQ(peer.Count(), 0u);
}

TEST_F(EngineTest, LateReplyDoesNotAnswerTheNextRequest)
{
  comm->SetRecvTimeout(200);
  comm->SetRetryMax(0);
  std::atomic<int> seen{0};
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    const int n = ++seen;
    if (n == 1) {
      std::this_thread::sleep_for(milliseconds(150));  // past the requester's budget of 101 ms
      return peer.Answer(tkACK, {'A', 'l', 'a', 't', 'e'});
    }
    return peer.Answer(tkACK, {'A', 's', 'e', 'c', 'o', 'n', 'd'});
  });
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(Msg("A"), reply));
  EXPECT_EQ(comm->LastError(), leRecvTimeout);
  // The late reply arrives and is stored before the next request goes out.
  ASSERT_TRUE(PumpUntil([&] { return comm->LastTelegram().Size() > 0; }));
  ASSERT_TRUE(comm->Transact(Msg("A"), reply));
  EXPECT_EQ(Text(reply), "second");
}

TEST_F(EngineTest, CheckConnectionNeverShowsAnError)
{
  comm->SetRecvTimeout(100);
  comm->SetRetryMax(0);
  int shown = 0;
  comm->ShowErrorHook = [&](const std::string&) { ++shown; };
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  EXPECT_TRUE(comm->ErrorMessage());
  EXPECT_FALSE(comm->CheckConnection());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(comm->ErrorMessage());
  EXPECT_EQ(comm->LastError(), leRecvTimeout);
}

TEST_F(EngineTest, CheckConnectionWithPrompt)
{
  auto link = Connect();
  peer.Start([&](const Bytes& tel, const TBuffer&, bool) -> Bytes {
    EXPECT_EQ(tel, (Bytes{0x02, 0x35, 0x7F, 0x20, 0xD6, 0x04}));
    return peer.Answer(tkACK, {' '});
  });
  EXPECT_TRUE(comm->CheckConnection());
}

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
  ASSERT_TRUE(PumpUntil([&] { return !comm->SendWindowOpen(); }));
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
  ASSERT_TRUE(PumpUntil([&] { return cycs >= 3; }, 1000));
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
  PumpFor(60);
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
  ASSERT_TRUE(PumpUntil([&] { return !reports.empty(); }, 1000));
  EXPECT_EQ(reports[0].Code, leCycTimeout);
  EXPECT_EQ(reports[0].Text, "CYC - Timeout !!!");
  EXPECT_EQ(reports[0].Thread, std::this_thread::get_id());
  EXPECT_EQ(comm->LastError(), leCycTimeout);
}

TEST_F(EngineTest, SlaveRoleAnswersBotThroughOnBOT)
{
  std::atomic<int> calls{0};
  comm->OnBOT = [&](TNVKComm&, const TBuffer& recv, int& err, TBuffer& send) {
    ++calls;
    if (Text(recv) == "bad") {
      err = 8;
      return;
    }
    send = Msg("Rgot " + Text(recv));
  };
  std::vector<Bytes> answers;
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  peer.Write(peer.Unsolicited(tkBOT, {'X', 'h', 'i'}));
  ASSERT_TRUE(PumpUntil([&] { return peer.Count() >= 1; }));
  peer.Write(peer.Unsolicited(tkBOT, {'X', 'b', 'a', 'd'}));
  ASSERT_TRUE(PumpUntil([&] { return peer.Count() >= 2; }));
  const auto tels = peer.Telegrams();
  EXPECT_EQ(calls, 2);
  // ACK to the gauge (R 53, T 127) carrying the handler's data.
  TTelegramState st;
  TBuffer msg;
  ASSERT_TRUE(MsgToGen(TBuffer::Of(std::span<const std::uint8_t>(tels[0])), msg, {53, 127, 0}, st));
  EXPECT_EQ(tels[0][0], tkACK);
  EXPECT_EQ(tels[0][1], 53);
  EXPECT_EQ(tels[0][2], 127);
  EXPECT_EQ(Text(msg), "got hi");
  // NAK carrying the handler's code plus 32, as a gauge's NAK does.
  EXPECT_EQ(tels[1][0], tkNAK);
  ASSERT_TRUE(MsgToGen(TBuffer::Of(std::span<const std::uint8_t>(tels[1])), msg, {53, 127, 0}, st));
  EXPECT_EQ(st.Error, 8);
}

TEST_F(EngineTest, SlaveErrorDecidesBetweenDropAndNak)
{
  std::mutex lock;
  std::vector<int> errors;
  std::atomic<bool> abort{true};
  comm->OnSlaveError = [&](TNVKComm&, std::uint8_t e, bool& a) {
    std::lock_guard lk(lock);
    errors.push_back(static_cast<std::int8_t>(e));
    a = abort;
  };
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  auto bad = peer.Unsolicited(tkBOT, {'X', 'y'});
  bad[bad.size() - 2] ^= 0x04;
  peer.Write(bad);
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(peer.Count(), 0u);  // dropped
  abort = false;
  peer.Write(bad);
  ASSERT_TRUE(PumpUntil([&] { return peer.Count() >= 1; }));
  const auto t = peer.Telegrams()[0];
  EXPECT_EQ(t[0], tkNAK);
  EXPECT_EQ(t[3], static_cast<std::uint8_t>(leChecksum + 32));
  {
    std::lock_guard lk(lock);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], leChecksum);
  }
  PumpFor(10);
  EXPECT_TRUE(reports.empty());  // decoder errors of commands are not reported
}

TEST_F(EngineTest, RawLineMode)
{
  comm->SetProtocolTyp(ptRAW);
  comm->SetRawEOFChar(10);
  std::mutex lock;
  std::vector<std::string> lines;
  comm->OnBOT = [&](TNVKComm&, const TBuffer& recv, int&, TBuffer& send) {
    std::lock_guard lk(lock);
    lines.push_back(Text(recv));
    if (lines.size() == 1)
      send = Msg("echo\n");
  };
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; }, ptRAW);
  const std::string text = "Batch 1\n\x02 12.5 um\nTail";
  peer.Write(Bytes(text.begin(), text.end()));
  ASSERT_TRUE(PumpUntil([&] {
    std::lock_guard lk(lock);
    return lines.size() >= 2;
  }));
  PumpFor(30);
  {
    std::lock_guard lk(lock);
    ASSERT_EQ(lines.size(), 2u);  // "Tail" waits for its line end
    EXPECT_EQ(lines[0], "Batch 1\n");
    EXPECT_EQ(lines[1], "\x02 12.5 um\n");
  }
  ASSERT_TRUE(PumpUntil([&] { return peer.RawInput().size() >= 5; }));
  const auto raw = peer.RawInput();
  EXPECT_EQ(std::string(raw.begin(), raw.end()), "echo\n");  // written back unencoded
  peer.Write({'\n'});
  ASSERT_TRUE(PumpUntil([&] {
    std::lock_guard lk(lock);
    return lines.size() == 3;
  }));
  std::lock_guard lk(lock);
  EXPECT_EQ(lines[2], "Tail\n");
}

TEST_F(EngineTest, RingOverrunIsReportedOnce)
{
  comm->SetRecvBufferSize(16);
  comm->SetThreadEventHandling(true);
  comm->SetErrorMessage(false);
  std::atomic<int> cycs{0};
  comm->OnCYC = [&](TNVKComm&, const TBuffer&) {
    // A slow event thread: the next telegram waits for it with reception stopped, the ring fills.
    if (cycs++ == 0)
      std::this_thread::sleep_for(milliseconds(150));
  };
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  peer.Write(peer.Unsolicited(tkCYC, {'c', '1'}));
  std::this_thread::sleep_for(milliseconds(30));
  Bytes flood = peer.Unsolicited(tkCYC, {'c', '2'});
  flood.insert(flood.end(), 200, 'x');
  peer.Write(flood);
  ASSERT_TRUE(PumpUntil([&] { return !reports.empty(); }, 1000));
  ASSERT_TRUE(PumpUntil([&] { return cycs == 2; }));
  PumpFor(50);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Code, leRecvOverrun);
  EXPECT_EQ(reports[0].Text, "Empfangspufferüberlauf !!!");
  EXPECT_EQ(reports[0].Thread, std::this_thread::get_id());
  EXPECT_EQ(cycs, 2);
}

TEST_F(EngineTest, SynchronisedEventsRunOnTheUserInterfaceThread)
{
  comm->SetSyncEventHandling(true);
  std::thread::id where;
  std::atomic<bool> got{false};
  comm->OnACK = [&](TNVKComm&, const TBuffer&) {
    where = std::this_thread::get_id();
    got = true;
  };
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes { return peer.Answer(tkACK, {'V', '1'}); });
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(Msg("V"), reply));
  ASSERT_TRUE(PumpUntil([&] { return got.load(); }));
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(EngineTest, ThreadedEventsRunOneAtATimeOffTheWorker)
{
  comm->SetThreadEventHandling(true);
  std::mutex lock;
  std::vector<std::thread::id> where;
  std::atomic<int> got{0}, running{0}, overlap{0};
  comm->OnACK = [&](TNVKComm&, const TBuffer&) {
    if (++running > 1)
      ++overlap;
    std::this_thread::sleep_for(milliseconds(30));  // longer than the next reply takes
    {
      std::lock_guard lk(lock);
      where.push_back(std::this_thread::get_id());
    }
    --running;
    ++got;
  };
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes { return peer.Answer(tkACK, {'V', '1'}); });
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(Msg("V"), reply));
  ASSERT_TRUE(comm->Transact(Msg("V"), reply));
  ASSERT_TRUE(PumpUntil([&] { return got == 2; }));
  EXPECT_EQ(overlap, 0);
  std::lock_guard lk(lock);
  EXPECT_NE(where[0], std::this_thread::get_id());
  EXPECT_NE(where[1], std::this_thread::get_id());
}

TEST_F(EngineTest, NestedWaitEndsTheOuterWaitSilently)
{
  comm->SetRetryMax(0);
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer& msg, bool) -> Bytes {
    if (Text(msg).empty()) {  // the outer request "O": answered late
      std::this_thread::sleep_for(milliseconds(50));
      return peer.Answer(tkACK, {'O', 'o', 'u', 't'});
    }
    return peer.Answer(tkACK, {'I', 'i', 'n'});
  });
  ASSERT_TRUE(comm->SendRequest(Msg("O")));
  bool innerOk = false;
  TBuffer inner;
  bool nested = false;
  comm->ProcessMessagesHook = [&] {
    if (nested)
      return;
    nested = true;  // a user-interface event starts a second request inside the wait
    innerOk = comm->Transact(Msg("Ix"), inner);
  };
  TBuffer outer;
  EXPECT_FALSE(comm->WaitReply(outer));
  comm->ProcessMessagesHook = nullptr;
  EXPECT_TRUE(innerOk);
  EXPECT_EQ(Text(inner), "in");
  EXPECT_TRUE(outer.Empty());
  EXPECT_EQ(comm->LastError(), 0);  // ended by the nested wait: no error
  EXPECT_TRUE(reports.empty());
}

TEST_F(EngineTest, DisconnectAndReconnect)
{
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes { return peer.Answer(tkACK, {'V', '2'}); });
  comm->Disconnect();
  EXPECT_FALSE(comm->Connected());
  EXPECT_EQ(comm->ConnectText(), "Getrennt");
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(Msg("V"), reply));
  ASSERT_TRUE(comm->Connect());
  EXPECT_EQ(comm->ConnectText(), "Geöffnet");
  EXPECT_FALSE(comm->Connect());  // already connected
  ASSERT_TRUE(comm->Transact(Msg("V"), reply));
  EXPECT_EQ(Text(reply), "2");
  comm->SetBaudrate(19200);  // reopens
  EXPECT_TRUE(comm->Connected());
  EXPECT_EQ(comm->BaudText(), "19200 Baud");
  ASSERT_TRUE(comm->Transact(Msg("V"), reply));

  // The worker sleeps through the closes and opens: a few waits per cycle, never a busy loop, and
  // every reopened link answers at once.
  for (int cycle = 0; cycle < 5; ++cycle) {
    comm->Disconnect();
    const auto idle = comm->WorkerIdleWaits();
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_LE(comm->WorkerIdleWaits() - idle, 20u) << cycle;
    ASSERT_TRUE(comm->Connect()) << cycle;
    ASSERT_TRUE(comm->Transact(Msg("V"), reply)) << cycle;
    EXPECT_EQ(Text(reply), "2");
  }
}

// The line's far end goes away (a pseudo-terminal whose master closes hangs up): the port then
// stays "ready" without data, and the worker must neither spin on it nor hang.
TEST(EngineLine, HungUpPortIsNotPolledInALoop)
{
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  TCOMManagerOptions options;
  options.PortMap = {{kCom, ptsname(master)}};
  TCOMManager manager(options);
  TNVKComm comm(&manager);
  comm.SetErrorMessage(false);
  comm.SetRecvTimeout(200);
  comm.SetPort(portRS232);
  comm.SearchDevices();
  ASSERT_TRUE(comm.SelectDeviceByName("COM7"));
  ASSERT_TRUE(comm.Connect());

  // A quiet live line: the worker sleeps about 100 ms at a time.
  std::this_thread::sleep_for(milliseconds(50));
  auto before = comm.WorkerIdleWaits();
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_LE(comm.WorkerIdleWaits() - before, 20u);

  ::close(master);
  std::this_thread::sleep_for(milliseconds(50));
  before = comm.WorkerIdleWaits();
  std::this_thread::sleep_for(milliseconds(300));
  // At most one look every 10 ms (about 30 here); a loop on the port would make thousands.
  EXPECT_LE(comm.WorkerIdleWaits() - before, 60u);

  // Requests still end with an error, and the link closes promptly.
  TBuffer reply;
  const auto start = Clock::now();
  EXPECT_FALSE(comm.Transact(Msg("V"), reply));
  EXPECT_NE(comm.LastError(), 0);
  EXPECT_LT(Ms(Clock::now() - start), 5000);
  comm.Disconnect();
  EXPECT_FALSE(comm.Connected());
}

}  // namespace
