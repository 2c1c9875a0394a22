// The simulated gauge served on a pseudo-terminal, reached through the serial transport.

#include "pc_side.h"
#include "sim_test_util.h"

#include "link/transport/serial/com_manager.h"
#include "link/transport/serial/serial.h"
#include "sim/sim_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// The PC end: the serial component on the simulated gauge's port (as COM1 through the port map).
class TPcPort {
 public:
  explicit TPcPort(const std::string& device)
  {
    TCOMManagerOptions o;
    o.DevRoot = "/nonexistent-kelvo-dev";
    o.PortMap = {{1, device}};
    FManager = std::make_unique<TCOMManager>(o);
    Serial = std::make_unique<TSerial>(FManager.get());
    Serial->SetBaudrate(57600);
  }
  ~TPcPort() { Serial.reset(); }

  // Sends a request and collects replies until `replies` have arrived or timeoutMs ran out.
  bool Transact(const std::string& code, std::size_t replies = 1, int timeoutMs = 1000)
  {
    const Bytes request = Pc.Request(code);
    if (Serial->WriteBuffer(request.data(), static_cast<int>(request.size())) != static_cast<int>(request.size()))
      return false;
    return Collect(replies, timeoutMs);
  }
  bool Collect(std::size_t replies, int timeoutMs)
  {
    const auto end = TClock::now() + std::chrono::milliseconds(timeoutMs);
    while (Pc.Replies.size() < replies && TClock::now() < end) {
      if (!Serial->WaitReadable(10))
        continue;
      const std::string s = Serial->ReadString();
      Pc.Feed(Bytes(s.begin(), s.end()));
    }
    return Pc.Replies.size() >= replies;
  }

  std::unique_ptr<TSerial> Serial;
  TPcSide Pc;

 private:
  std::unique_ptr<TCOMManager> FManager;
};

TEST(SimServer, AnswersVersionAndPromptOverAPseudoTerminal)
{
  TSimGaugeConfig config;
  config.Model = TSimModel::R100;
  config.Baudrate = 0;
  TSimServer server(config);
  ASSERT_TRUE(server.Start()) << server.LastError();
  EXPECT_EQ(server.SlavePath().rfind("/dev/pts/", 0), 0u);

  TPcPort port(server.SlavePath());
  ASSERT_TRUE(port.Serial->Open()) << port.Serial->LastOsError();
  ASSERT_TRUE(port.Transact("V"));
  EXPECT_EQ(port.Pc.Replies[0].StartByte, tkACK);
  EXPECT_EQ(port.Pc.Replies[0].Message.ToString(), SimVersionText(TSimModel::R100));
  ASSERT_TRUE(port.Transact(" ", 2));
  EXPECT_EQ(port.Pc.Replies[1].StartByte, tkACK);
  EXPECT_TRUE(port.Pc.Replies[1].Message.Empty());
  EXPECT_EQ(server.RequestsServed(), 2u);

  // The port can be closed and opened again: the line stays up in between.
  port.Serial->Close();
  ASSERT_TRUE(port.Serial->Open());
  ASSERT_TRUE(port.Transact("V", 3));
  server.Stop();
  EXPECT_FALSE(server.Running());
}

TEST(SimServer, MultiFrameAnswerArrivesJoined)
{
  TSimGaugeConfig config;
  config.Baudrate = 0;
  config.FrameDataMax = 4;
  TSimServer server(config);
  ASSERT_TRUE(server.Start());
  TPcPort port(server.SlavePath());
  ASSERT_TRUE(port.Serial->Open());
  ASSERT_TRUE(port.Transact("V"));
  EXPECT_GE(port.Pc.Replies[0].Frames, 4);
  EXPECT_EQ(port.Pc.Replies[0].Message.ToString(), SimVersionText(TSimModel::R300));
}

TEST(SimServer, ThrottlesToTheBaudRate)
{
  // At 9600 Bd a byte takes 1.04 ms: the request (6 bytes) and the answer (6 + text bytes) need
  // their wire time before the answer is complete.
  TSimGaugeConfig config;
  config.Baudrate = 9600;
  TSimServer server(config);
  ASSERT_TRUE(server.Start());
  TPcPort port(server.SlavePath());
  ASSERT_TRUE(port.Serial->Open());
  const auto start = TClock::now();
  ASSERT_TRUE(port.Transact("V"));
  const auto took = TClock::now() - start;
  const std::size_t wireBytes = 6 + 6 + SimVersionText(TSimModel::R300).size();
  const auto floor = std::chrono::microseconds(wireBytes * 10'000'000 / 9600);
  EXPECT_GE(took, floor);
  EXPECT_LT(took, floor + 500ms);
}

TEST(SimServer, SendsCyclicTelegramsAtThePeriod)
{
  TSimGaugeConfig config;
  config.Baudrate = 57600;
  TSimServer server(config);
  ASSERT_TRUE(server.Start());
  TPcPort port(server.SlavePath());
  ASSERT_TRUE(port.Serial->Open());
  server.SetCycPeriod(20);
  const auto start = TClock::now();
  port.Collect(1000, 500);
  const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
  server.SetCycPeriod(0);
  const auto n = port.Pc.Replies.size();
  // Never faster than the period; a loaded machine may lose a few periods.
  const double expected = seconds * 1000 / 20;
  EXPECT_GE(static_cast<double>(n), expected * 0.6);
  EXPECT_LE(static_cast<double>(n), expected + 2);
  for (const auto& r : port.Pc.Replies) {
    EXPECT_EQ(r.StartByte, tkCYC);
    EXPECT_TRUE(r.Decoded);
  }
  // Requests are still answered between cyclic telegrams.
  server.SetCycPeriod(25);
  port.Pc.Replies.clear();
  ASSERT_TRUE(port.Transact("V", 1, 500));
  port.Collect(8, 500);
  bool sawVersion = false;
  for (const auto& r : port.Pc.Replies)
    sawVersion |= r.Message.ToString() == SimVersionText(TSimModel::R300);
  EXPECT_TRUE(sawVersion);
}

TEST(SimServer, FaultsOnTheLineAreRepeatable)
{
  const auto run = [] {
    TSimGaugeConfig config;
    config.Baudrate = 0;
    config.Faults.CorruptTelegramRate = 0.3;
    config.Faults.SilentRate = 0.2;
    config.Faults.Seed = 77;
    TSimServer server(config);
    EXPECT_TRUE(server.Start());
    TPcPort port(server.SlavePath());
    EXPECT_TRUE(port.Serial->Open());
    std::string outcome;
    for (int i = 0; i < 30; ++i) {
      const std::size_t before = port.Pc.Replies.size();
      // Long enough that only a request the gauge leaves unanswered counts as silent, even on a
      // loaded machine (a late answer would also shift every later outcome).
      port.Transact("V", before + 1, 250);
      if (port.Pc.Replies.size() == before)
        outcome += 's';
      else
        outcome += port.Pc.Replies.back().Decoded ? 'o' : 'x';
    }
    return outcome;
  };
  const std::string a = run();
  EXPECT_EQ(a, run());
  EXPECT_NE(a.find('s'), std::string::npos);
  EXPECT_NE(a.find('x'), std::string::npos);
  EXPECT_NE(a.find('o'), std::string::npos);
}

TEST(SimServer, SlowCommandIsDoneWhileTheGaugeHearsNothing)
{
  for (bool answer : {true, false}) {
    TSimGaugeConfig config;
    config.Baudrate = 0;
    config.Faults.SlowCode = "*FTI";
    config.Faults.SlowMs = 400;
    config.Faults.SlowNoAnswer = !answer;
    TSimServer server(config);
    auto storage = ParseSimFixture(kSmallR300);
    SimServeStorage(server.Gauge(), *storage);
    ASSERT_TRUE(server.Start());
    TPcPort port(server.SlavePath());
    ASSERT_TRUE(port.Serial->Open());

    // The insert, then at once a prompt: the gauge is busy and never hears the prompt.
    const auto send = [&](const TBuffer& msg) {
      const Bytes request = port.Pc.Request(msg);
      return port.Serial->WriteBuffer(request.data(), static_cast<int>(request.size())) ==
             static_cast<int>(request.size());
    };
    const auto start = TClock::now();
    ASSERT_TRUE(send(Msg("*FTI", Cat({{0, 1, 0}, W(6), W(0), W(0xFFFF), S("Slow"), {0}}))));
    ASSERT_TRUE(send(Msg(" ")));
    if (answer) {
      ASSERT_TRUE(port.Collect(1, 5000));
      EXPECT_GE(TClock::now() - start, 400ms);
      EXPECT_EQ(port.Pc.Replies[0].Message, TBuffer::Of(Cat({W(7), W(0xFFFF)})));
    }
    // Nothing more comes: the prompt was lost, and without an answer the insert stays unanswered.
    EXPECT_FALSE(port.Collect(answer ? 2 : 1, 1000));
    {
      std::lock_guard lock(storage->Mutex());
      EXPECT_EQ(storage->Element(7).Name, "Slow") << "the insert was done";
    }
    // Once done, the gauge answers again.
    port.Pc.Replies.clear();
    ASSERT_TRUE(send(Msg(" ")));
    EXPECT_TRUE(port.Collect(1, 2000));
    server.Stop();
  }
}

TEST(SimServer, LinkIsMadeAndRemoved)
{
  const std::string dir = std::filesystem::temp_directory_path() / ("kelvo-sim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string link = dir + "/gauge";
  const std::string file = dir + "/file";
  std::ofstream(file) << "keep";
  {
    TSimServer server;
    ASSERT_TRUE(server.Start());
    EXPECT_FALSE(server.CreateLink(file));  // never replaces a real file
    EXPECT_TRUE(server.CreateLink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), server.SlavePath());
    TPcPort port(link);
    ASSERT_TRUE(port.Serial->Open());
    ASSERT_TRUE(port.Transact("V"));
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove_all(dir);
}

}  // namespace
