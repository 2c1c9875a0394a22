// The link engine as a slave (commands answered through OnBOT, raw line mode) and the delivery of
// its events and reports.

#include "engine_fixture.h"

#include <atomic>
#include <future>
#include <mutex>

namespace {

using namespace engine_test;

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
  ASSERT_TRUE(PumpUntil(*comm, [&] { return peer.Count() >= 1; }));
  peer.Write(peer.Unsolicited(tkBOT, {'X', 'b', 'a', 'd'}));
  ASSERT_TRUE(PumpUntil(*comm, [&] { return peer.Count() >= 2; }));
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
  // A good command after each bad one: once its answer is back, the bad one has been handled.
  comm->OnBOT = [&](TNVKComm&, const TBuffer&, int&, TBuffer& send) { send = Msg("Rok"); };
  const auto good = [&] { return peer.Unsolicited(tkBOT, {'X', 'g', 'o', 'o', 'd'}); };
  auto link = Connect();
  peer.Start([](const Bytes&, const TBuffer&, bool) -> Bytes { return {}; });
  auto bad = peer.Unsolicited(tkBOT, {'X', 'y'});
  bad[bad.size() - 2] ^= 0x04;
  peer.Write(bad);
  peer.Write(good());
  ASSERT_TRUE(PumpUntil(*comm, [&] { return peer.Count() >= 1; }));
  EXPECT_EQ(peer.Telegrams()[0][0], tkACK);  // the good one's answer: the bad one was dropped
  abort = false;
  peer.Write(bad);
  peer.Write(good());
  ASSERT_TRUE(PumpUntil(*comm, [&] { return peer.Count() >= 3; }));
  const auto t = peer.Telegrams()[1];
  EXPECT_EQ(t[0], tkNAK);
  EXPECT_EQ(t[3], static_cast<std::uint8_t>(leChecksum + 32));
  EXPECT_EQ(peer.Telegrams()[2][0], tkACK);
  {
    std::lock_guard lk(lock);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], leChecksum);
  }
  // A report of the bad ones would have been posted before the good ones were answered.
  comm->ProcessMessages();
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
  ASSERT_TRUE(PumpUntil(*comm, [&] {
    std::lock_guard lk(lock);
    return lines.size() >= 2;
  }));
  {
    std::lock_guard lk(lock);
    EXPECT_EQ(lines[0], "Batch 1\n");
    EXPECT_EQ(lines[1], "\x02 12.5 um\n");
  }
  ASSERT_TRUE(PumpUntil(*comm, [&] { return peer.RawInput().size() >= 5; }));
  const auto raw = peer.RawInput();
  EXPECT_EQ(std::string(raw.begin(), raw.end()), "echo\n");  // written back unencoded
  peer.Write({'\n'});
  ASSERT_TRUE(PumpUntil(*comm, [&] {
    std::lock_guard lk(lock);
    return lines.size() >= 3;
  }));
  std::lock_guard lk(lock);
  ASSERT_EQ(lines.size(), 3u);  // "Tail" waited for its line end: one line, not "Tail" and "\n"
  EXPECT_EQ(lines[2], "Tail\n");
}

TEST_F(EngineTest, RingOverrunIsReportedOnce)
{
  comm->SetRecvBufferSize(16);
  comm->SetThreadEventHandling(true);
  comm->SetErrorMessage(false);
  std::atomic<int> cycs{0};
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  comm->OnCYC = [&](TNVKComm&, const TBuffer&) {
    // A slow event thread: the next telegram waits for it with reception stopped, the ring fills.
    if (cycs++ == 0)
      released.wait_for(std::chrono::seconds(5));
  };
  auto link = Connect();
  peer.Start([&](const Bytes&, const TBuffer&, bool) -> Bytes { return peer.Answer(tkACK, {'V', '1'}); });
  peer.Write(peer.Unsolicited(tkCYC, {'c', '1'}));
  ASSERT_TRUE(PumpUntil(*comm, [&] { return cycs == 1; }));
  Bytes flood = peer.Unsolicited(tkCYC, {'c', '2'});
  flood.insert(flood.end(), 200, 'x');
  peer.Write(flood);
  const bool overrun = PumpUntil(
      *comm, [&] { return !reports.empty(); }, 1000);
  release.set_value();
  ASSERT_TRUE(overrun);
  ASSERT_TRUE(PumpUntil(*comm, [&] { return cycs == 2; }));
  // Once a later request is answered, a second report would have been posted.
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(Msg("V"), reply));
  comm->ProcessMessages();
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
  ASSERT_TRUE(PumpUntil(*comm, [&] { return got.load(); }));
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(EngineTest, ThreadedEventsRunOneAtATimeOffTheWorker)
{
  comm->SetThreadEventHandling(true);
  std::mutex lock;
  std::vector<std::thread::id> where;
  std::atomic<int> got{0}, running{0}, overlap{0};
  std::promise<void> secondReplied;
  const std::shared_future<void> replied = secondReplied.get_future().share();
  comm->OnACK = [&](TNVKComm&, const TBuffer&) {
    if (++running > 1)
      ++overlap;
    if (got == 0)
      replied.wait_for(std::chrono::seconds(5));  // until the next reply is in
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
  const bool second = comm->Transact(Msg("V"), reply);
  secondReplied.set_value();
  ASSERT_TRUE(second);
  ASSERT_TRUE(PumpUntil(*comm, [&] { return got == 2; }));
  EXPECT_EQ(overlap, 0);
  std::lock_guard lk(lock);
  EXPECT_NE(where[0], std::this_thread::get_id());
  EXPECT_NE(where[1], std::this_thread::get_id());
}
}  // namespace
