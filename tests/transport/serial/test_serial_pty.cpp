// The serial component on a pseudo-terminal: open with settings, data both ways, purge, time-outs,
// exclusive use and the event thread; the same port behind the link's transport interface.

#include "tests/transport/pty_pair.h"
#include "tests/wait_until.h"

#include "link/transport/serial/com_manager.h"
#include "link/transport/serial/serial.h"
#include "link/transport/serial/serial_transport.h"
#include "link/transport/termios_rate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

class SerialOnPty : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(Pty.Ok());
    TCOMManagerOptions o;
    o.DevRoot = "/nonexistent-kelvo-dev";
    o.PortMap = {{3, Pty.SlavePath()}};
    Manager = std::make_unique<TCOMManager>(o);
  }

  // Bytes the serial side has received within timeoutMs.
  std::string ReadFromSerial(TSerial& serial, size_t want, int timeoutMs = 1000)
  {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got.size() < want && std::chrono::steady_clock::now() < end) {
      if (!serial.WaitReadable(20))
        continue;
      got += serial.ReadString();
    }
    return got;
  }

  TPtyPair Pty;
  std::unique_ptr<TCOMManager> Manager;
};

TEST_F(SerialOnPty, OpensTheMappedPortWithItsSettings)
{
  TSerial serial(Manager.get());
  EXPECT_EQ(serial.COMPort(), 3);  // the first listed port
  serial.SetBaudrate(57600);
  serial.SetParityBit(TParityBit::even);
  serial.SetDataBits(TDataBits::db_7);
  serial.SetStopBits(TStopBits::sb_2);
  serial.SetHandshakeXOnXOff(true);
  ASSERT_TRUE(serial.Open()) << serial.LastOsError();
  EXPECT_TRUE(serial.Active());
  EXPECT_GE(serial.Handle(), 0);
  EXPECT_EQ(serial.DevicePath(), Pty.SlavePath());
  EXPECT_EQ(serial.ActualBaudrate(), 57600);
  EXPECT_FALSE(serial.Open());  // already active

  termios t{};
  ASSERT_EQ(::tcgetattr(serial.Handle(), &t), 0);
  // A pseudo-terminal forces 8 data bits without parity, so only the stop bits show here.
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_iflag & IXON);
  EXPECT_TRUE(t.c_iflag & IXOFF);
  EXPECT_EQ(t.c_cc[VSTART], 17);
  EXPECT_EQ(t.c_cc[VSTOP], 19);
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));

  serial.Close();
  EXPECT_FALSE(serial.Active());
  EXPECT_EQ(serial.Handle(), -1);
  EXPECT_EQ(serial.ActualBaudrate(), 0);
  serial.SetActive(true);
  EXPECT_TRUE(serial.Active()) << serial.LastOsError();
  serial.SetActive(false);
  EXPECT_FALSE(serial.Active());
}

TEST_F(SerialOnPty, RatesOffTheStandardListAreSetExactlyWhenTheDriverTakesThem)
{
  TSerial serial(Manager.get());
  serial.SetBaudrate(100000);  // 100173 after the clock rule
  ASSERT_TRUE(serial.Open());
  // A pseudo-terminal stores any rate; a UART driver would report its nearest divisor instead.
  EXPECT_EQ(serial.ActualBaudrate(), 100173);
  EXPECT_EQ(GetTtyBaudrate(serial.Handle()), 100173);
  EXPECT_EQ(SetTtyBaudrate(serial.Handle(), 0), 0);  // never a zero rate
}

TEST_F(SerialOnPty, FourDataBitsCannotBeConfigured)
{
  TSerial serial(Manager.get());
  serial.SetDataBits(TDataBits::db_4);
  EXPECT_FALSE(serial.Open());
  EXPECT_FALSE(serial.Active());
  serial.SetDataBits(TDataBits::db_8);
  EXPECT_TRUE(serial.Open());  // the failed attempt left nothing behind
}

TEST_F(SerialOnPty, DataBothWays)
{
  TSerial serial(Manager.get());
  serial.SetBaudrate(57600);
  ASSERT_TRUE(serial.Open());
  const std::string telegram("\x02\x35\x7F\x56\x8C\x04", 6);
  EXPECT_EQ(serial.WriteString(telegram), 6);
  EXPECT_EQ(Pty.Read(6), telegram);

  // All 256 byte values pass unchanged (raw line: no CR/LF mapping, no flow-control characters eaten).
  std::string all;
  for (int i = 0; i < 256; ++i)
    all.push_back(static_cast<char>(i));
  serial.Close();
  serial.SetHandshakeXOnXOff(false);
  ASSERT_TRUE(serial.Open());
  ASSERT_TRUE(Pty.Write(all));
  EXPECT_EQ(ReadFromSerial(serial, 256), all);

  // BytesWaiting and ReadBuffer without waiting.
  ASSERT_TRUE(Pty.Write("abcdef"));
  ASSERT_TRUE(serial.WaitReadable(1000));
  WaitUntil([&] { return serial.BytesWaiting() >= 6; });
  EXPECT_EQ(serial.BytesWaiting(), 6);
  serial.SetSyncWait(false);
  char buf[16] = {};
  EXPECT_EQ(serial.ReadBuffer(buf, 16), 6);  // min(Count, BytesWaiting)
  EXPECT_EQ(std::string(buf, 6), "abcdef");
  EXPECT_EQ(serial.ReadBuffer(buf, 16), 0);
}

TEST_F(SerialOnPty, PurgeDiscardsReceivedBytes)
{
  TSerial serial(Manager.get());
  ASSERT_TRUE(serial.Open());
  ASSERT_TRUE(Pty.Write("stale"));
  ASSERT_TRUE(serial.WaitReadable(1000));
  ASSERT_TRUE(WaitUntil([&] { return serial.BytesWaiting() == 5; }));
  serial.Purge(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  EXPECT_EQ(serial.BytesWaiting(), 0);
  ASSERT_TRUE(Pty.Write("new"));
  EXPECT_EQ(ReadFromSerial(serial, 3), "new");
}

TEST_F(SerialOnPty, InputFromBeforeTheOpenIsDiscarded)
{
  ASSERT_TRUE(Pty.Write("old"));
  std::this_thread::sleep_for(20ms);
  TSerial serial(Manager.get());
  ASSERT_TRUE(serial.Open());
  EXPECT_EQ(serial.BytesWaiting(), 0);
}

TEST_F(SerialOnPty, WaitingReadEndsAtTheTimeOut)
{
  TSerial serial(Manager.get());
  serial.SetRecTimeOut(100);
  serial.SetBaudrate(57600);
  ASSERT_TRUE(serial.Open());
  ASSERT_TRUE(Pty.Write("ab"));
  char buf[10];
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(serial.ReadBuffer(buf, 10), 2);  // SyncWait: waits for 10, gets 2 when the gap runs out
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 90ms);
  EXPECT_LT(took, 1000ms);
}

TEST_F(SerialOnPty, CloseEndsABlockedRead)
{
  TSerial serial(Manager.get());
  ASSERT_TRUE(serial.Open());  // no time-out: a waiting read waits for all bytes
  std::atomic<int> result{-1};
  std::thread reader([&] {
    char buf[10];
    result = serial.ReadBuffer(buf, 10);
  });
  std::this_thread::sleep_for(50ms);
  serial.Close();
  reader.join();
  EXPECT_EQ(result, 0);
}

TEST_F(SerialOnPty, WaitEventsWatchesThePortAndTheCallersDescriptor)
{
  TSerial serial(Manager.get());
  ASSERT_TRUE(serial.Open());
  const int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  ASSERT_GE(wake, 0);
  EXPECT_EQ(serial.WaitEvents(20, wake), 0);
  const std::uint64_t one = 1;
  ASSERT_EQ(::write(wake, &one, sizeof one), 8);
  EXPECT_EQ(serial.WaitEvents(1000, wake), TSerial::kWaitExtra);
  std::uint64_t v;
  ASSERT_EQ(::read(wake, &v, sizeof v), 8);
  ASSERT_TRUE(Pty.Write("a"));
  EXPECT_EQ(serial.WaitEvents(1000, wake), TSerial::kWaitPort);
  EXPECT_EQ(serial.WaitEvents(1000, -1), TSerial::kWaitPort);

  // A Close on another thread ends the wait at once.
  serial.ReadString();
  std::thread closer([&] {
    std::this_thread::sleep_for(50ms);
    serial.Close();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(serial.WaitEvents(5000, wake), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  closer.join();
  ::close(wake);
}

TEST(SerialLine, WaitEventsReportsAHangUp)
{
  // A pseudo-terminal of its own: closing its master hangs the line up.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  TCOMManagerOptions o;
  o.DevRoot = "/nonexistent-kelvo-dev";
  o.PortMap = {{3, ::ptsname(master)}};
  TCOMManager manager(o);
  TSerial serial(&manager);
  ASSERT_TRUE(serial.Open()) << serial.LastOsError();
  EXPECT_EQ(serial.WaitEvents(20, -1), 0);
  ::close(master);
  // Ready at once, but with no data to read: the caller learns it is a hang-up.
  const auto start = std::chrono::steady_clock::now();
  const int got = serial.WaitEvents(5000, -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_TRUE(got & TSerial::kWaitHangup) << got;
  EXPECT_EQ(serial.BytesWaiting(), 0);
  serial.Close();
  // Closed: nothing to report, only the time-out.
  EXPECT_EQ(serial.WaitEvents(10, -1), 0);
}

TEST_F(SerialOnPty, PortIsExclusive)
{
  TSerial first(Manager.get());
  TSerial second(Manager.get());
  ASSERT_TRUE(first.Open());
  EXPECT_FALSE(second.Open());
  first.Close();
  EXPECT_TRUE(second.Open());
}

TEST_F(SerialOnPty, EliminatesNullCharacters)
{
  TSerial serial(Manager.get());
  serial.SetEliminateNullChar(true);
  ASSERT_TRUE(serial.Open());
  ASSERT_TRUE(Pty.Write(std::string("a\0b\0\0c", 6)));
  EXPECT_EQ(ReadFromSerial(serial, 3), "abc");
}

TEST_F(SerialOnPty, EventThreadReportsReceivedAndEventCharacters)
{
  TSerial serial(Manager.get());
  std::mutex m;
  std::condition_variable cv;
  int rx = 0, eventChar = 0, data = 0;
  auto bump = [&](int& counter) {
    std::lock_guard lock(m);
    ++counter;
    cv.notify_all();
  };
  serial.OnRxChar = [&](TCustomSerial&) { bump(rx); };
  serial.OnEventChar = [&](TCustomSerial&) { bump(eventChar); };
  serial.OnData = [&](TCustomSerial&) { bump(data); };
  serial.SetDataSize(4);
  EXPECT_EQ(serial.EventMask(), static_cast<unsigned>(EV_RXCHAR | EV_RXFLAG));
  ASSERT_TRUE(serial.Open());

  ASSERT_TRUE(Pty.Write("ab"));
  {
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, 2s, [&] { return rx >= 1; }));
    EXPECT_EQ(eventChar, 0);
  }
  ASSERT_TRUE(Pty.Write("cd\r"));
  {
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, 2s, [&] { return eventChar >= 1 && data >= 1; }));
  }
  // What the event thread read ahead still arrives, in order.
  EXPECT_EQ(serial.BytesWaiting(), 5);
  EXPECT_EQ(ReadFromSerial(serial, 5), "abcd\r");
  serial.Close();
}

TEST_F(SerialOnPty, AHandlerMayCloseItsPort)
{
  TSerial serial(Manager.get());
  std::atomic<int> rx{0};
  serial.OnRxChar = [&](TCustomSerial& s) {
    ++rx;
    s.SetActive(false);
  };
  ASSERT_TRUE(serial.Open());
  ASSERT_TRUE(Pty.Write("x"));
  WaitUntil([&] { return !serial.Active(); });
  EXPECT_FALSE(serial.Active());
  EXPECT_EQ(rx, 1);
  // Opening again joins the ended thread and starts a new one.
  ASSERT_TRUE(serial.Open());
  ASSERT_TRUE(Pty.Write("y"));
  WaitUntil([&] { return !serial.Active(); });
  EXPECT_EQ(rx, 2);
}

TEST_F(SerialOnPty, EventsCanBeSwitchedOff)
{
  TSerial serial(Manager.get());
  std::atomic<int> rx{0};
  serial.OnRxChar = [&](TCustomSerial&) { ++rx; };
  serial.SetEnableEvents(false);
  ASSERT_TRUE(serial.Open());
  ASSERT_TRUE(Pty.Write("xyz"));
  EXPECT_EQ(ReadFromSerial(serial, 3), "xyz");
  EXPECT_EQ(rx, 0);
}

// ---- The serial port behind the link's transport interface ----

// What a transport receives within a generous bound.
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

TEST_F(SerialOnPty, TransportOpensOnlyAListedComPort)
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

TEST_F(SerialOnPty, TransportMovesBytesBothWaysAndPurges)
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

}  // namespace
