// The link engine with its worker and timer threads against the simulated gauge on a pty.

#include "link/nvk_comm.h"
#include "link/transport/serial/com_manager.h"
#include "sim/sim_server.h"
#include "tests/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

long Ms(Clock::duration d)
{
  return static_cast<long>(std::chrono::duration_cast<milliseconds>(d).count());
}

class EngineSimTest : public ::testing::Test {
 protected:
  // Starts the gauge with `config` and connects an engine to it as COM2.
  void Open(TSimGaugeConfig config = {})
  {
    server = std::make_unique<TSimServer>(config);
    ASSERT_TRUE(server->Start()) << server->LastError();
    TCOMManagerOptions options;
    options.DevRoot = "/nonexistent-kelvo-dev";
    options.PortMap = {{2, server->SlavePath()}};
    manager = std::make_unique<TCOMManager>(options);
    comm = std::make_unique<TNVKComm>(manager.get());
    comm->OnError = [this](TNVKComm&, const std::string& text, int code) {
      codes.push_back(code);
      texts.push_back(text);
    };
    comm->SetPort(portRS232);
    comm->SearchDevices();
    ASSERT_TRUE(comm->SelectDevice(0));
    ASSERT_EQ(comm->DeviceName(), "COM2");
  }
  // Connects the engine (event handlers are assigned before); the guard, declared after the
  // test's own variables, ends engine and gauge before those go away.
  [[nodiscard]] std::shared_ptr<void> Connect()
  {
    EXPECT_TRUE(comm->Connect());
    return std::shared_ptr<void>(nullptr, [this](void*) {
      comm.reset();
      server.reset();
    });
  }
  void TearDown() override
  {
    comm.reset();
    server.reset();
  }

  std::unique_ptr<TSimServer> server;
  std::unique_ptr<TCOMManager> manager;
  std::unique_ptr<TNVKComm> comm;
  std::vector<int> codes;
  std::vector<std::string> texts;
};

TEST_F(EngineSimTest, VersionAndPrompt)
{
  TSimGaugeConfig config;
  config.Model = TSimModel::R100;
  Open(config);
  auto link = Connect();
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(TBuffer::Of("V"), reply)) << comm->LastError();
  EXPECT_EQ(TNVKComm::BufferToText(reply), SimVersionText(TSimModel::R100));
  EXPECT_TRUE(comm->CheckConnection());
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(server->RequestsServed(), 2u);
}

TEST_F(EngineSimTest, RoundTripTimeAt57600Baud)
{
  Open();
  auto link = Connect();
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(TBuffer::Of("V"), reply));
  constexpr int kRounds = 50;
  const auto start = Clock::now();
  for (int i = 0; i < kRounds; ++i)
    ASSERT_TRUE(comm->Transact(TBuffer::Of("V"), reply));
  const double perRequest = static_cast<double>(Ms(Clock::now() - start)) / kRounds;
  std::printf("[ figure ] Version request round trip at 57600 Bd: %.2f ms\n", perRequest);
  // The reply and request take about 4 ms on the line at 57600 Bd, the send delay 5 ms.
  EXPECT_LT(perRequest, 30.0);
}

TEST_F(EngineSimTest, MultiFrameReplyIsJoined)
{
  TSimGaugeConfig config;
  config.Model = TSimModel::R300;
  config.FrameDataMax = 3;
  Open(config);
  std::atomic<int> acks{0};
  comm->OnACK = [&](TNVKComm&, const TBuffer&) { ++acks; };
  auto link = Connect();
  TBuffer reply;
  ASSERT_TRUE(comm->Transact(TBuffer::Of("V"), reply)) << comm->LastError();
  const std::string expected = SimVersionText(TSimModel::R300);
  ASSERT_GT(expected.size(), 6u);  // at least three frames
  EXPECT_EQ(TNVKComm::BufferToText(reply), expected);
  // A request the gauge does not know is answered with a NAK; once it is through, every event of
  // the version's frames has been raised.
  EXPECT_TRUE(comm->Transact(TBuffer::Of("~"), reply));
  EXPECT_EQ(comm->ReplyInfo().StartByte, tkNAK);
  EXPECT_EQ(acks, 1);
}

TEST_F(EngineSimTest, SilentGaugeIsARecvTimeoutAfterTheBudget)
{
  TSimGaugeConfig config;
  config.Faults.SilentRate = 1;
  Open(config);
  auto link = Connect();
  comm->SetRecvTimeout(400);
  comm->SetRetryMax(2);
  TBuffer reply;
  const auto start = Clock::now();
  EXPECT_FALSE(comm->Transact(TBuffer::Of("V"), reply));
  const long took = Ms(Clock::now() - start);
  EXPECT_EQ(comm->LastError(), leRecvTimeout);
  EXPECT_EQ(codes, (std::vector<int>{leRecvTimeout}));
  EXPECT_EQ(texts.at(0), "Empfangs-Timeout !!!");
  EXPECT_EQ(server->RequestsServed(), 3u);
  // Three attempts of 400 div 2 + 1 ms each (of the whole RecvTimeout they would take 1.2 s).
  EXPECT_GE(took, 3 * 201);
  EXPECT_LT(took, 3 * 201 + 450);
}

TEST_F(EngineSimTest, CorruptedRepliesAreRetriedAndOnlyTheLastErrorReported)
{
  TSimGaugeConfig config;
  config.Faults.CorruptTelegramRate = 1;
  Open(config);
  auto link = Connect();
  comm->SetRecvTimeout(400);
  comm->SetRetryMax(2);
  TBuffer reply = TBuffer::Of("stale");
  EXPECT_FALSE(comm->Transact(TBuffer::Of("V"), reply));
  EXPECT_TRUE(reply.Empty());
  EXPECT_EQ(server->RequestsServed(), 3u);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_NE(codes[0], 0);
  EXPECT_EQ(comm->LastError(), codes[0]);
}

TEST_F(EngineSimTest, SomeFaultsStillGetThrough)
{
  TSimGaugeConfig config;
  config.Faults.CorruptTelegramRate = 0.3;
  config.Faults.DropTelegramRate = 0.2;
  config.Faults.Seed = 7;
  Open(config);
  auto link = Connect();
  // Budgets with room for a loaded machine, and retries enough that six faults in a row (about
  // one in 140 with these rates) do not end a request.
  comm->SetRecvTimeout(400);
  comm->SetRetryMax(9);
  int ok = 0;
  for (int i = 0; i < 20; ++i) {
    TBuffer reply;
    if (comm->Transact(TBuffer::Of("V"), reply)) {
      ++ok;
      EXPECT_EQ(TNVKComm::BufferToText(reply), SimVersionText(config.Model));
    }
  }
  EXPECT_EQ(ok, 20);
  EXPECT_GT(server->RequestsServed(), 20u);
  EXPECT_TRUE(codes.empty());
}

TEST_F(EngineSimTest, NakCodeIsStoredWithTheReply)
{
  TSimGaugeConfig config;
  config.Faults.NakCode = kNakUnknownCommand;
  Open(config);
  std::atomic<int> naks{0};
  comm->OnNAK = [&](TNVKComm&, const TBuffer&) { ++naks; };
  auto link = Connect();
  TBuffer reply;
  EXPECT_TRUE(comm->Transact(TBuffer::Of("V"), reply));
  EXPECT_TRUE(reply.Empty());
  EXPECT_EQ(comm->ReplyInfo().StartByte, tkNAK);
  EXPECT_EQ(comm->ReplyInfo().Error, kNakUnknownCommand);
  EXPECT_EQ(comm->LastError(), 0);
  EXPECT_TRUE(codes.empty());
  EXPECT_TRUE(PumpUntil(*comm, [&] { return naks == 1; }));
}

TEST_F(EngineSimTest, CyclicTelegramsAndTheSendWindow)
{
  TSimGaugeConfig config;
  config.CycPeriodMs = 50;
  Open(config);
  std::atomic<int> cycs{0};
  comm->OnCYC = [&](TNVKComm&, const TBuffer&) { ++cycs; };
  // A fixed frame, as the main window's engine has it: a measured one follows every late CYC of a
  // loaded machine (two CYCs read 20 ms apart make a 20 ms frame).
  comm->SetCYCAutoFrame(false);
  auto link = Connect();
  ASSERT_TRUE(PumpUntil(*comm, [&] { return cycs >= 4; }));
  // Sample the window for a second: open about 25 ms of every 50 (12 to 37 ms after each CYC).
  std::vector<bool> samples;
  std::vector<Clock::time_point> times;
  const auto start = Clock::now();
  while (Clock::now() - start < milliseconds(1000)) {
    samples.push_back(comm->SendWindowOpen());
    times.push_back(Clock::now());
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  std::vector<long> openLengths, periods;
  Clock::time_point openedAt{}, lastOpen{};
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i] && !samples[i - 1]) {
      if (lastOpen != Clock::time_point{})
        periods.push_back(Ms(times[i] - lastOpen));
      openedAt = lastOpen = times[i];
    }
    if (!samples[i] && samples[i - 1] && openedAt != Clock::time_point{})
      openLengths.push_back(Ms(times[i] - openedAt));
  }
  // About 20 frames in the second; the sampler itself may sleep through a few on a loaded machine.
  ASSERT_GE(openLengths.size(), 10u);
  ASSERT_GE(periods.size(), 10u);
  std::sort(openLengths.begin(), openLengths.end());
  std::sort(periods.begin(), periods.end());
  const long medianOpen = openLengths[openLengths.size() / 2];
  const long medianPeriod = periods[periods.size() / 2];
  const double openShare =
      static_cast<double>(std::count(samples.begin(), samples.end(), true)) / static_cast<double>(samples.size());
  std::printf("[ figure ] send window open %ld ms of %ld ms (median), %.0f %% of the samples\n", medianOpen,
              medianPeriod, 100 * openShare);
  EXPECT_NEAR(medianOpen, 25, 8);
  EXPECT_NEAR(medianPeriod, 50, 8);
  EXPECT_GT(openShare, 0.3);
  EXPECT_LT(openShare, 0.7);
  // A request goes out inside the window and gets its answer.
  TBuffer reply;
  EXPECT_TRUE(comm->Transact(TBuffer::Of("V"), reply));
}

TEST_F(EngineSimTest, CycWatchdog)
{
  TSimGaugeConfig config;
  config.CycPeriodMs = 40;
  Open(config);
  comm->SetCycTimeout(200);
  std::atomic<int> cycs{0};
  comm->OnCYC = [&](TNVKComm&, const TBuffer&) { ++cycs; };
  auto link = Connect();
  ASSERT_TRUE(PumpUntil(*comm, [&] { return cycs >= 3; }));
  EXPECT_TRUE(codes.empty());
  server->SetCycPeriod(0);
  ASSERT_TRUE(PumpUntil(*comm, [&] { return !codes.empty(); }));
  EXPECT_EQ(codes[0], leCycTimeout);
  EXPECT_EQ(texts[0], "CYC - Timeout !!!");
}

}  // namespace
