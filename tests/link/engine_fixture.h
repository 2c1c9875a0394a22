#pragma once

// The link engine with its worker and timer threads against a scripted gauge on a pseudo-terminal:
// the fixture and helpers the engine tests share.

#include "link/nvk_comm.h"
#include "link/transport/serial/com_manager.h"
#include "pty_peer.h"
#include "tests/wait_until.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine_test {

using Bytes = TPtyPeer::Bytes;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

inline constexpr int kCom = 7;

inline Bytes Data(const TBuffer& b)
{
  return {b.View().begin(), b.View().end()};
}
inline std::string Text(const TBuffer& b)
{
  return b.ToString();
}
inline TBuffer Msg(const std::string& s)
{
  return TBuffer::Of(std::string_view(s));
}

inline long Ms(Clock::duration d)
{
  return static_cast<long>(std::chrono::duration_cast<milliseconds>(d).count());
}

// A gauge's NAK with error 40: a reply that raises no ACK event.
inline Bytes NakTelegram()
{
  Bytes t{tkNAK, 0x7F, 0x35, 40 + 32};
  t.push_back(TelegramChecksum(t));
  t.push_back(tkEOT);
  return t;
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

  TPtyPeer peer;
  std::unique_ptr<TCOMManager> manager;
  std::unique_ptr<TNVKComm> comm;
  std::vector<TReport> reports;
};

}  // namespace engine_test
