// The serial port behind the link's transport interface, on a pseudo-terminal.

#include "pty_pair.h"

#include "link/transport/com_manager.h"
#include "link/transport/serial_transport.h"

#include <gtest/gtest.h>

#include <sys/eventfd.h>

#include <chrono>
#include <string>

namespace {

class SerialTransport : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(Pty.Ok());
    TCOMManagerOptions o;
    o.DevRoot = "/nonexistent-kelvo-dev";
    o.PortMap = {{3, Pty.SlavePath()}};
    Manager = std::make_unique<TCOMManager>(o);
  }
  // What the transport receives within a generous bound.
  std::string Receive(TTransport& t, std::size_t want)
  {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.size() < want && std::chrono::steady_clock::now() < end) {
      if (!(t.Wait(100, -1) & TTransport::kInput))
        continue;
      std::uint8_t buf[64];
      const int n = t.Read(buf, std::min<int>(sizeof buf, t.BytesWaiting()));
      got.append(reinterpret_cast<const char*>(buf), n > 0 ? n : 0);
    }
    return got;
  }

  TPtyPair Pty;
  std::unique_ptr<TCOMManager> Manager;
};

TEST_F(SerialTransport, OpensOnlyAListedComPort)
{
  TSerialTransport unlisted(*Manager, 4, 57600);
  EXPECT_FALSE(unlisted.Open());
  EXPECT_FALSE(unlisted.Active());
  TSerialTransport port(*Manager, 3, 57600);
  ASSERT_TRUE(port.Open());
  EXPECT_TRUE(port.Active());
  EXPECT_EQ(port.Serial().Baudrate(), 57600);
  port.Close();
  EXPECT_FALSE(port.Active());
  // Closed: nothing waits, nothing moves.
  std::uint8_t b = 0;
  EXPECT_EQ(port.BytesWaiting(), 0);
  EXPECT_EQ(port.Read(&b, 1), 0);
  EXPECT_EQ(port.Write(&b, 1), 0);
  EXPECT_EQ(port.Wait(10, -1), 0);
}

TEST_F(SerialTransport, MovesBytesBothWaysAndPurges)
{
  TSerialTransport port(*Manager, 3, 57600);
  ASSERT_TRUE(port.Open());
  const std::string out = "\x02request";
  EXPECT_EQ(port.Write(reinterpret_cast<const std::uint8_t*>(out.data()), static_cast<int>(out.size())),
            static_cast<int>(out.size()));
  EXPECT_EQ(Pty.Read(out.size()), out);

  ASSERT_TRUE(Pty.Write("reply"));
  EXPECT_EQ(Receive(port, 5), "reply");

  ASSERT_TRUE(Pty.Write("stale"));
  ASSERT_TRUE(port.Wait(5000, -1) & TTransport::kInput);
  port.Purge();
  EXPECT_EQ(port.BytesWaiting(), 0);
  ASSERT_TRUE(Pty.Write("fresh"));
  EXPECT_EQ(Receive(port, 5), "fresh");
}

TEST_F(SerialTransport, WaitWakesOnTheCallersDescriptor)
{
  TSerialTransport port(*Manager, 3, 57600);
  ASSERT_TRUE(port.Open());
  const int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  ASSERT_GE(wake, 0);
  EXPECT_EQ(port.Wait(10, wake), 0);
  const std::uint64_t one = 1;
  ASSERT_EQ(::write(wake, &one, sizeof one), 8);
  EXPECT_EQ(port.Wait(5000, wake), TTransport::kWake);
  ::close(wake);
}

}  // namespace
