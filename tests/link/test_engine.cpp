// The link engine with its worker and timer threads against a scripted gauge on a pseudo-terminal.

#include "link/nvk_comm.h"
#include "link/transport/com_manager.h"
#include "pty_peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Bytes = TPtyPeer::Bytes;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kCom = 7;

Bytes Data(const TBuffer& b) { return {b.View().begin(), b.View().end()}; }
std::string Text(const TBuffer& b) { return b.ToString(); }
TBuffer Msg(const std::string& s) { return TBuffer::Of(std::string_view(s)); }

long Ms(Clock::duration d) { return static_cast<long>(std::chrono::duration_cast<milliseconds>(d).count()); }

struct TReport {
  std::string Text;
  int Code;
  std::thread::id Thread;
};

// An engine connected to the peer's pty as COM7.
class EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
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
    ASSERT_TRUE(comm->Connect());
  }
  void TearDown() override {
    comm.reset();
    peer.Stop();
  }

  // Pumps the engine's posted reports for a while (as the user-interface thread would).
  void PumpFor(int ms) {
    const auto end = Clock::now() + milliseconds(ms);
    while (Clock::now() < end) {
      comm->ProcessMessages();
      std::this_thread::sleep_for(milliseconds(1));
    }
  }
  template <class Pred>
  bool PumpUntil(Pred pred, int ms = 2000) {
    const auto end = Clock::now() + milliseconds(ms);
    while (Clock::now() < end) {
      comm->ProcessMessages();
      if (pred()) return true;
      std::this_thread::sleep_for(milliseconds(1));
    }
    return pred();
  }

  TPtyPeer peer;
  std::unique_ptr<TCOMManager> manager;
  std::unique_ptr<TNVKComm> comm;
  std::vector<TReport> reports;
};

TEST_F(EngineTest, RequestAndReply) {
  peer.Start([&](const Bytes&, const TBuffer& msg, bool ok) -> Bytes {
    if (!ok || Text(msg) != "") return {};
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

}  // namespace
