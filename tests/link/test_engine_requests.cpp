// The link engine as a master: requests, replies, retries and the errors that end an attempt; the
// link's closing, reopening and loss.

#include "engine_fixture.h"
#include "tests/wait_until.h"

#include <future>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

using namespace engine_test;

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
  peer.Start([&](const Bytes& tel, const TBuffer&, bool) -> Bytes {
    if (tel.at(3) == 'N')
      return NakTelegram();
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
  ASSERT_TRUE(PumpUntil(*comm, [&] { return acks > 0; }));
  // Once a request answered without an ACK is through, every event of the first has been raised.
  EXPECT_TRUE(comm->Transact(Msg("N"), reply));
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
  std::atomic<int> prompts{0};
  peer.Start([&](const Bytes& tel, const TBuffer&, bool) -> Bytes {
    // The answers owed to the silent attempts are asked after with a Prompt first.
    if (tel.at(3) == ' ') {
      ++prompts;
      return peer.Answer(tkACK, {' '});
    }
    if (++seen < 3)
      return {};  // silent twice
    return peer.Answer(tkACK, {'P', 'o', 'k'});
  });
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(Msg("P"), reply));
  EXPECT_EQ(Text(reply), "ok");
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(comm->LastError(), 0);
  // A report of the retries would have been posted before the next request is answered.
  ASSERT_TRUE(comm->Transact(Msg("P"), reply));
  comm->ProcessMessages();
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
  ASSERT_TRUE(PumpUntil(*comm, [&] { return naks > 0; }));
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
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes { return peer.Answer(tkACK, {'V', '1'}); });
  TBuffer big;
  for (int i = 0; i < 100; ++i)
    big.Push('a');
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(big, reply));
  EXPECT_EQ(comm->LastError(), leGenToMsg);
  // The next request's telegram is the first on the line: the overflowing one never went out.
  ASSERT_TRUE(comm->Transact(Msg("V"), reply));
  EXPECT_EQ(peer.Count(), 1u);
  EXPECT_EQ(peer.Telegrams()[0], (Bytes{0x02, 0x35, 0x7F, 0x56, 0x8C, 0x04}));
}

TEST_F(EngineTest, LateReplyDoesNotAnswerTheNextRequest)
{
  comm->SetRecvTimeout(200);
  comm->SetRetryMax(0);
  std::atomic<int> seen{0};
  std::promise<void> gaveUp;
  const std::shared_future<void> givenUp = gaveUp.get_future().share();
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    const int n = ++seen;
    if (n == 1) {
      givenUp.wait_for(std::chrono::seconds(5));  // answered after the requester gave up
      return peer.Answer(tkACK, {'A', 'l', 'a', 't', 'e'});
    }
    return peer.Answer(tkACK, {'A', 's', 'e', 'c', 'o', 'n', 'd'});
  });
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(Msg("A"), reply));
  gaveUp.set_value();
  EXPECT_EQ(comm->LastError(), leRecvTimeout);
  // The late reply arrives and is stored before the next request goes out.
  ASSERT_TRUE(PumpUntil(*comm, [&] { return comm->LastTelegram().Size() > 0; }));
  ASSERT_TRUE(comm->Transact(Msg("A"), reply));
  EXPECT_EQ(Text(reply), "second");
}

// The gauge was busy with the first request, heard nothing meanwhile, and sends that answer only
// once the next request is on the wire: it must not be taken as the answer to that one.
TEST_F(EngineTest, LateAnswerArrivingDuringTheNextRequestIsNotItsAnswer)
{
  comm->SetRecvTimeout(200);
  comm->SetRetryMax(0);
  std::atomic<int> seen{0};
  std::atomic<bool> owed{false};
  auto link = Connect();
  peer.Start([&](const Bytes& tel, const TBuffer&, bool) -> Bytes {
    if (++seen == 1) {
      owed = true;
      return {};  // busy: answered with the next telegram
    }
    Bytes out;
    if (owed.exchange(false))
      out = peer.Answer(tkACK, {'A', 'l', 'a', 't', 'e'});
    const Bytes own = tel.at(3) == ' ' ? peer.Answer(tkACK, {' '}) : peer.Answer(tkACK, {'B', 'o', 'w', 'n'});
    out.insert(out.end(), own.begin(), own.end());
    return out;
  });
  TBuffer reply;
  EXPECT_FALSE(comm->Transact(Msg("A"), reply));
  EXPECT_TRUE(comm->AnswerOwed());
  ASSERT_TRUE(comm->Transact(Msg("B"), reply));
  EXPECT_EQ(Text(reply), "own");
  EXPECT_FALSE(comm->AnswerOwed());
  // And the exchange after it gets its own answer as well.
  ASSERT_TRUE(comm->Transact(Msg("B"), reply));
  EXPECT_EQ(Text(reply), "own");
}

// The gauge, busy with a request that was given up, answers it only once the Prompt settling the line
// has arrived, and answers the Prompt a little later. A late answer with data is no Prompt's answer;
// a late bare ACK is taken as one, so what arrives after it must not answer the next request either,
// whether the line was settled by that request or by a Prompt of the caller's.
TEST_F(EngineTest, LateAnswerBeforeThePromptsOwnNeverAnswersTheNextRequest)
{
  struct TCase {
    const char* Name;
    Bytes Late;  // the late answer's message: code byte, then data
    bool CallerPrompts;
  };
  const std::vector<TCase> cases = {
      {"bare ACK", {'A'}, false},
      {"ACK with data", {'A', 'l', 'a', 't', 'e'}, false},
      {"bare ACK, caller's Prompt", {'A'}, true},
  };
  comm->SetRecvTimeout(300);
  comm->SetRetryMax(0);
  std::atomic<std::size_t> current{0};
  std::atomic<bool> owed{false};
  auto link = Connect();
  peer.Start([&](const Bytes& tel, const TBuffer&, bool) -> Bytes {
    switch (tel.at(3)) {
      case 'A':
        owed = true;
        return {};  // busy
      case ' ':
        if (owed.exchange(false)) {
          peer.Write(peer.Answer(tkACK, cases[current].Late));
          // The gauge takes a moment over the Prompt after finishing the busy request.
          std::this_thread::sleep_for(milliseconds(20));
        }
        return peer.Answer(tkACK, {' '});
      default:
        return peer.Answer(tkACK, {'B', 'o', 'w', 'n'});
    }
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].Name);
    current = i;
    TBuffer reply;
    EXPECT_FALSE(comm->Transact(Msg("A"), reply));
    EXPECT_TRUE(comm->AnswerOwed());
    if (cases[i].CallerPrompts) {
      EXPECT_TRUE(comm->CheckConnection());
    }
    ASSERT_TRUE(comm->Transact(Msg("B"), reply));
    EXPECT_EQ(Text(reply), "own");
    EXPECT_FALSE(comm->AnswerOwed());
    ASSERT_TRUE(comm->Transact(Msg("B"), reply));
    EXPECT_EQ(Text(reply), "own");
  }
}

// A request sent with no wait for its answer (a restart) may be answered all the same, while the
// first connection check's Prompt waits: neither that answer nor the Prompt's own answers the next
// request.
TEST_F(EngineTest, AnswerToARequestSentWithoutWaitingNeverAnswersTheNextRequest)
{
  comm->SetRecvTimeout(300);
  comm->SetRetryMax(0);
  std::atomic<bool> restarting{false};
  auto link = Connect();
  peer.Start([&](const Bytes& tel, const TBuffer&, bool) -> Bytes {
    switch (tel.at(3)) {
      case 'R':
        restarting = true;
        return {};
      case ' ':
        if (restarting.exchange(false)) {
          peer.Write(peer.Answer(tkACK, {'R'}));
          std::this_thread::sleep_for(milliseconds(20));
        }
        return peer.Answer(tkACK, {' '});
      default:
        return peer.Answer(tkACK, {'B', 'o', 'w', 'n'});
    }
  });
  ASSERT_TRUE(comm->SendRequest(Msg("R")));
  comm->NoteAnswerMayCome();
  ASSERT_TRUE(WaitUntil([&] { return restarting.load(); }));
  // Checked as after a restart: until the engine has given up waiting for the restart's answer.
  bool up = false;
  for (int i = 0; i < 6 && !up; ++i)
    up = comm->CheckConnection();
  EXPECT_TRUE(up);
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(Msg("B"), reply));
  EXPECT_EQ(Text(reply), "own");
  EXPECT_FALSE(comm->AnswerOwed());
}

// A Prompt is answered by an empty ACK alone; a late answer carrying data is not its answer.
TEST_F(EngineTest, PromptTakesOnlyAnEmptyAnswer)
{
  comm->SetRetryMax(0);
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes {
    Bytes out = peer.Answer(tkACK, {'F', 9, 9});
    const Bytes own = peer.Answer(tkACK, {' '});
    out.insert(out.end(), own.begin(), own.end());
    return out;
  });
  EXPECT_TRUE(comm->CheckConnection());
  TBuffer reply;
  EXPECT_TRUE(comm->Transact(TBuffer::Of({' '}), reply));
  EXPECT_TRUE(reply.Empty());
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
