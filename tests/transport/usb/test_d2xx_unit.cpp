// The USB layer over a fake sysfs tree of the kernel's shape: which converters are listed and how,
// opening one by serial number on a pseudo-terminal, its line settings, latency, data and errors.

#include "fake_sysfs.h"
#include "tests/transport/pty_pair.h"
#include "tests/wait_until.h"

#include "link/transport/usb/d2xx_unit.h"
#include "link/transport/termios_rate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <termios.h>
#include <unistd.h>

namespace {

// Fixture with a fake sysfs and dev tree and a unit rooted in it. Tree is declared before Unit, so
// it is built first, which the constructor's use of Tree.Sys() and Tree.Dev() depends on.
class D2XXOnFakeSysfs : public ::testing::Test {
 protected:
  D2XXOnFakeSysfs() : Unit(TD2XXRoots{Tree.Sys(), Tree.Dev()}) {}

  // Everything the listing of the link engine reads, as "description / serial" lines.
  std::vector<std::string> Listing()
  {
    // Mirrors the engine's listing. The count is refreshed first, and if counting fails the list
    // comes back empty.
    std::vector<std::string> entries;
    if (Unit.GetFTDeviceCount() != FT_OK)
      return entries;
    // DeviceCount holds the count found by the last GetFTDeviceCount, so the listing sees plugs
    // and unplugs without another LoadDriver.
    for (std::uint32_t i = 0; i < Unit.DeviceCount(); ++i) {
      // A converter whose description or serial can't be read is skipped, and the loop goes on to
      // the next index.
      if (Unit.GetFTDeviceDescription(i) != FT_OK)
        continue;
      // ListString is one buffer that every list call overwrites, so the description is copied
      // before the serial-number call replaces it.
      const std::string description = Unit.ListString();
      if (Unit.GetFTDeviceSerialNo(i) != FT_OK)
        continue;
      entries.push_back(description + " / " + Unit.ListString());
    }
    return entries;
  }

  TFakeSysfs Tree;
  TD2XXUnit Unit;
};

// AddUsbSerialBus is never called, so LoadDriver fails. Every call then returns status 1 and
// clears its out-parameters: h goes from 99 to 0 and n from 7 to 0.
TEST_F(D2XXOnFakeSysfs, WithoutUsbSerialSupportNothingIsLoadedAndEveryCallReturnsOne)
{
  EXPECT_FALSE(Unit.LoadDriver());
  EXPECT_EQ(Unit.GetFTDeviceCount(), 1u);
  EXPECT_EQ(Unit.GetFTDeviceDescription(0), 1u);
  FT_HANDLE h = 99;
  EXPECT_EQ(Unit.Open_USB_Device_By_Serial_Number(h, "A1"), 1u);
  EXPECT_EQ(h, 0u);
  std::uint32_t n = 7;
  EXPECT_EQ(Unit.FT_GetQueueStatus(1, n), 1u);
  EXPECT_EQ(n, 0u);
}

// Order follows the tty number, not the bus path: ttyUSB0 behind the hub comes before ttyUSB2 on
// the root hub. Vendor 067b is dropped, so three tty nodes give a count of two.
TEST_F(D2XXOnFakeSysfs, ListsFtdiConvertersInTtyOrderBehindHubsButNoOtherVendor)
{
  Tree.AddUsbSerialBus();
  const std::string hub = Tree.AddHub("", "1-1");
  // Plugged in out of order: ttyUSB2 on the root hub, ttyUSB0 behind the hub, a Prolific cable as ttyUSB1.
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-2", 2).WithProduct("Dicora Gauge").WithSerial("DG000042"));
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-1.3", 0).OnHub(hub).WithProduct("FT232R USB UART").WithSerial("A9XK2L"));
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-1.4", 1)
                        .OnHub(hub)
                        .WithVendor("067b")
                        .WithProduct("USB-Serial Controller")
                        .WithSerial("P1"));
  ASSERT_TRUE(Unit.LoadDriver());
  EXPECT_EQ(Listing(), (std::vector<std::string>{"FT232R USB UART / A9XK2L", "Dicora Gauge / DG000042"}));
  EXPECT_EQ(Unit.DeviceCount(), 2u);
}

TEST_F(D2XXOnFakeSysfs, ConverterWithoutReadableDescriptionIsLeftOut)
{
  Tree.AddUsbSerialBus();
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-2", 0).WithProduct("").WithSerial("NODESC"));
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-3", 1).WithProduct("Dicora Gauge").WithSerial("DG1"));
  ASSERT_TRUE(Unit.LoadDriver());
  ASSERT_EQ(Unit.GetFTDeviceCount(), FT_OK);
  // The count still includes the converter with an empty product, even though it is missing from
  // the listing.
  EXPECT_EQ(Unit.DeviceCount(), 2u);
  EXPECT_EQ(Unit.GetFTDeviceSerialNo(0), FT_OK);     // its serial number can be read ...
  EXPECT_NE(Unit.GetFTDeviceDescription(0), FT_OK);  // ... but not its description
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Dicora Gauge / DG1"}));
}

// Two interfaces of one device share a serial. Interface 0 gets letter A and interface 1 gets B,
// appended to the description after a space and to the serial directly.
TEST_F(D2XXOnFakeSysfs, PortsOfOneChipAreToldApartByLetters)
{
  Tree.AddUsbSerialBus();
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-2", 0).WithProduct("Dual RS232").WithSerial("FT2X").OnInterface(0));
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-2", 1).WithProduct("Dual RS232").WithSerial("FT2X").OnInterface(1));
  ASSERT_TRUE(Unit.LoadDriver());
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Dual RS232 A / FT2XA", "Dual RS232 B / FT2XB"}));
}

TEST_F(D2XXOnFakeSysfs, UnpluggedConverterIsNoLongerListedAndIndexBeyondCountFails)
{
  Tree.AddUsbSerialBus();
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-2", 0).WithSerial("S1"));
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-3", 1).WithSerial("S2"));
  ASSERT_TRUE(Unit.LoadDriver());
  EXPECT_EQ(Listing().size(), 2u);
  Tree.RemoveUsbSerial("1-2", 0);
  // Without WithProduct the converter lists as "FT232R USB UART". Only S2 remains, so index 1 is
  // now past the count of one.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"FT232R USB UART / S2"}));
  EXPECT_EQ(Unit.GetFTDeviceSerialNo(1), FT_DEVICE_NOT_FOUND);
}

TEST_F(D2XXOnFakeSysfs, LongTextsAreCutToTheSharedBuffer)
{
  Tree.AddUsbSerialBus();
  // At 60 characters the text is longer than kTextMax, so both description and serial are cut to
  // exactly kTextMax characters.
  const std::string longText(60, 'x');
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-2", 0).WithProduct(longText).WithSerial(longText));
  ASSERT_TRUE(Unit.LoadDriver());
  ASSERT_EQ(Unit.GetFTDeviceCount(), FT_OK);
  ASSERT_EQ(Unit.GetFTDeviceDescription(0), FT_OK);
  EXPECT_EQ(Unit.ListString(), std::string(TD2XXUnit::kTextMax, 'x'));
}

// Fixture with one converter whose device node leads to the slave side of a pseudo-terminal, so
// Pty can read and write the converter's far end.
class D2XXOnPty : public D2XXOnFakeSysfs {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(Pty.Ok());
    Tree.AddUsbSerialBus();
    Tree.AddUsbSerial(
        TFakeSysfs::TUsbSerial("1-2", 0).WithProduct("Dicora Gauge").WithSerial("DG000042").NodeTo(Pty.SlavePath()));
    ASSERT_TRUE(Unit.LoadDriver());
  }

  // The engine's opening sequence.
  FT_HANDLE OpenConfigured()
  {
    // The other setters' statuses go unchecked. A failed open leaves h at 0, which callers assert
    // against.
    FT_HANDLE h = 0;
    EXPECT_EQ(Unit.Open_USB_Device_By_Serial_Number(h, "DG000042"), FT_OK) << Unit.LastOpenProblem();
    // Latency is set first, then USB sizes, baud rate, 8 data bits, 1 stop bit, no parity, no flow
    // control with start 0x11 and stop 0x13, then read and write time-outs of 10.
    Unit.FT_SetLatencyTimer(h, 3);
    Unit.FT_SetUSBParameters(h, 128, 128);
    Unit.FT_SetBaudRate(h, 57600);
    Unit.FT_SetDataCharacteristics(h, FT_BITS_8, FT_STOP_BITS_1, FT_PARITY_NONE);
    Unit.FT_SetFlowControl(h, FT_FLOW_NONE, 0x11, 0x13);
    Unit.FT_SetTimeouts(h, 10, 10);
    return h;
  }

  TPtyPair Pty;
};

TEST_F(D2XXOnPty, OpenedBySerialNumberWithTheLinkSettingsAndLatency)
{
  const FT_HANDLE h = OpenConfigured();
  ASSERT_NE(h, 0u);
  // DevNodeOf reports the node under the fake dev root, not the pty path it leads to. The latency
  // lands in the fake sysfs as "3\n".
  EXPECT_EQ(Unit.DevNodeOf(h), Tree.Dev() + "/ttyUSB0");
  EXPECT_EQ(Tree.LatencyTimer(0), "3\n");

  // The line as the converter's tty carries it.
  const int probe = ::open(Pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  // Termios state belongs to the tty, not to a descriptor, so a separate descriptor sees what the
  // unit set.
  ASSERT_GE(probe, 0);
  termios t{};
  ASSERT_EQ(::tcgetattr(probe, &t), 0);
  EXPECT_EQ(GetTtyBaudrate(probe), 57600);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  // Software flow control stays off even though the start and stop characters are stored.
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(t.c_cc[VSTART], 0x11);
  EXPECT_EQ(t.c_cc[VSTOP], 0x13);
  ::close(probe);
  EXPECT_EQ(Unit.FT_Close(h), FT_OK);
  // A closed handle is not valid any more, so a second close fails.
  EXPECT_EQ(Unit.FT_Close(h), FT_INVALID_HANDLE);
}

TEST_F(D2XXOnPty, CarriesBytesBothWaysAndPurges)
{
  const FT_HANDLE h = OpenConfigured();
  const std::string out = "\x02hello\x04";
  std::uint32_t written = 0;
  EXPECT_EQ(Unit.FT_Write(h, out.data(), static_cast<std::uint32_t>(out.size()), written), FT_OK);
  EXPECT_EQ(written, out.size());
  EXPECT_EQ(Pty.Read(out.size()), out);

  ASSERT_TRUE(Pty.Write("reply"));
  std::uint32_t queued = 0;
  // The wait also ends if the status call fails, so a broken handle does not spin until the
  // deadline. The asserts below check again.
  WaitUntil([&] { return Unit.FT_GetQueueStatus(h, queued) != FT_OK || queued >= 5; });
  ASSERT_EQ(Unit.FT_GetQueueStatus(h, queued), FT_OK);
  ASSERT_EQ(queued, 5u);
  char in[16] = {};
  std::uint32_t got = 0;
  // Reads exactly the five queued bytes.
  EXPECT_EQ(Unit.FT_Read(h, in, queued, got), FT_OK);
  EXPECT_EQ(std::string(in, got), "reply");
  EXPECT_EQ(Unit.LastStatus(), FT_OK);

  // A read for more than is there returns what came within the read time-out.
  ASSERT_TRUE(Pty.Write("ab"));
  got = 0;
  std::uint32_t part = 0;
  // Each read for 10 bytes returns whatever arrived within the read time-out, possibly nothing.
  // Bytes are gathered for at most 200 tries until both are in.
  for (int i = 0; i < 200 && got < 2; ++i) {
    EXPECT_EQ(Unit.FT_Read(h, in + got, 10, part), FT_OK);
    got += part;
  }
  EXPECT_EQ(std::string(in, got), "ab");

  ASSERT_TRUE(Pty.Write("stale"));
  // Waits for all five stale bytes so the RX purge has something to drop, and the queue is then
  // checked to be empty.
  WaitUntil([&] { return Unit.FT_GetQueueStatus(h, queued) == FT_OK && queued == 5; });
  EXPECT_EQ(Unit.FT_Purge_TX(h), FT_OK);
  EXPECT_EQ(Unit.FT_Purge_RX(h), FT_OK);
  EXPECT_EQ(Unit.FT_GetQueueStatus(h, queued), FT_OK);
  EXPECT_EQ(queued, 0u);
  Unit.FT_Close(h);
}

TEST_F(D2XXOnPty, ConverterIsOpenedByOneUserOnly)
{
  const FT_HANDLE h = OpenConfigured();
  FT_HANDLE second = 0;
  // A second open of a converter that is already open fails, leaves its handle at 0 and explains
  // "in use". After FT_Close the same serial opens again.
  EXPECT_EQ(Unit.Open_USB_Device_By_Serial_Number(second, "DG000042"), FT_DEVICE_NOT_OPENED);
  EXPECT_EQ(second, 0u);
  EXPECT_NE(Unit.LastOpenProblem().find("in use"), std::string::npos) << Unit.LastOpenProblem();
  Unit.FT_Close(h);
  EXPECT_EQ(Unit.Open_USB_Device_By_Serial_Number(second, "DG000042"), FT_OK);
  Unit.FT_Close(second);
}

TEST_F(D2XXOnPty, FailingCallsShowTheirNameAndStatusOnlyWhileErrorsAreShown)
{
  std::vector<std::string> shown;
  // Collects every text the unit would show.
  Unit.ShowErrorHook = [&](const std::string& text) { shown.push_back(text); };
  FT_HANDLE h = 0;
  EXPECT_EQ(Unit.Open_USB_Device_By_Serial_Number(h, "NOPE"), FT_DEVICE_NOT_FOUND);
  // While ShowErrors is off, nothing is shown, yet LastOpenProblem still names the serial that was
  // asked for.
  EXPECT_TRUE(shown.empty());
  EXPECT_NE(Unit.LastOpenProblem().find("NOPE"), std::string::npos);
  Unit.ShowErrors = true;
  EXPECT_EQ(Unit.Open_USB_Device_By_Serial_Number(h, "NOPE"), FT_DEVICE_NOT_FOUND);
  std::uint32_t n = 0;
  // 12345 was never handed out as a handle.
  EXPECT_EQ(Unit.FT_GetQueueStatus(12345, n), FT_INVALID_HANDLE);
  EXPECT_EQ(shown, (std::vector<std::string>{"Open_USB_Device_By_Serial_Number - Device Not Found....",
                                             "FT_GetQueueStatus - Invalid Handle..."}));
}

TEST_F(D2XXOnFakeSysfs, PulledOutConverterReportsItIsGone)
{
  // A line of its own, whose far end the test can drop as an unplugged converter would.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  char name[128] = {};
  ASSERT_EQ(::ptsname_r(master, name, sizeof name), 0);
  Tree.AddUsbSerialBus();
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-2", 0).WithSerial("PULL1").NodeTo(name));
  ASSERT_TRUE(Unit.LoadDriver());
  FT_HANDLE h = 0;
  ASSERT_EQ(Unit.Open_USB_Device_By_Serial_Number(h, "PULL1"), FT_OK) << Unit.LastOpenProblem();
  // With a zero wait and nothing pending, no event bit is set.
  EXPECT_EQ(Unit.WaitEvents(h, 0, -1), 0);
  ::close(master);
  Tree.RemoveUsbSerial("1-2", 0);
  // After the far end is closed and the sysfs entry removed, the kWaitGone bit turns up within
  // 1000.
  EXPECT_NE(Unit.WaitEvents(h, 1000, -1) & TD2XXUnit::kWaitGone, 0);
  std::uint32_t queued = 0;
  EXPECT_EQ(Unit.FT_GetQueueStatus(h, queued), FT_IO_ERROR);
  std::uint32_t written = 0;
  EXPECT_NE(Unit.FT_Write(h, "x", 1, written), FT_OK);
  // Close still succeeds on a converter that is gone, and the listing is empty afterwards.
  EXPECT_EQ(Unit.FT_Close(h), FT_OK);
  EXPECT_TRUE(Listing().empty());
}

TEST_F(D2XXOnFakeSysfs, CloseEndsAWaitOnAnotherThread)
{
  TPtyPair pty;
  ASSERT_TRUE(pty.Ok());
  Tree.AddUsbSerialBus();
  Tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-2", 0).WithSerial("WAIT1").NodeTo(pty.SlavePath()));
  ASSERT_TRUE(Unit.LoadDriver());
  FT_HANDLE h = 0;
  ASSERT_EQ(Unit.Open_USB_Device_By_Serial_Number(h, "WAIT1"), FT_OK);
  int result = -1;
  // The waiter writes result; join orders that write before the check below.
  std::thread waiter([&] { result = Unit.WaitEvents(h, 60000, -1); });
  // The waiter may not have started waiting yet; a close before its wait makes it return at once too.
  Unit.FT_Close(h);
  waiter.join();
  EXPECT_EQ(result, 0);
}

TEST(D2XXErrorText, NamesEachStatus)
{
  // Statuses 1 to 6 have fixed texts. Any other status, such as 18, is shown by its number.
  const std::pair<FT_STATUS, const char*> cases[] = {
      {1, "FT_Close - Invalid Handle..."},         {2, "FT_Close - Device Not Found...."},
      {3, "FT_Close - Device Not Opened..."},      {4, "FT_Close - General IO Error..."},
      {5, "FT_Close - Insufficient Resources..."}, {6, "FT_Close - Invalid Parameter ..."},
      {18, "FT_Close - Driver Status 18..."},
  };
  for (const auto& [status, text] : cases)
    EXPECT_EQ(TD2XXUnit::ErrorText("FT_Close", status), text);
}

TEST_F(D2XXOnPty, NodeWithoutPermissionNamesTheFix)
{
  // Root ignores permission bits, so the locked node would open anyway.
  if (::geteuid() == 0)
    GTEST_SKIP() << "root may open any node";
  // A tree and unit of its own, whose node is not linked to the fixture's pty.
  TFakeSysfs tree;
  tree.AddUsbSerialBus();
  tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-2", 0).WithSerial("LOCKED"));
  ::chmod((tree.Dev() + "/ttyUSB0").c_str(), 0);
  TD2XXUnit unit(TD2XXRoots{tree.Sys(), tree.Dev()});
  ASSERT_TRUE(unit.LoadDriver());
  FT_HANDLE h = 0;
  EXPECT_EQ(unit.Open_USB_Device_By_Serial_Number(h, "LOCKED"), FT_DEVICE_NOT_OPENED);
  EXPECT_NE(unit.LastOpenProblem().find("dialout"), std::string::npos);
  EXPECT_NE(unit.LastOpenProblem().find("udev"), std::string::npos);
}

}  // namespace
