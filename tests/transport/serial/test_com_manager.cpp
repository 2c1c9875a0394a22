// Port list: enumeration of real serial devices, the port map, probing, rescans and device watching.

#include "fake_tree.h"
#include "tests/transport/pty_pair.h"

#include "link/transport/serial/com_manager.h"
#include "link/transport/serial/serial.h"
#include "link/transport/serial/serial_device_scan.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

TCOMManagerOptions OptionsFor(const TFakeTree& tree, int probe = 16)
{
  TCOMManagerOptions o;
  o.DevRoot = tree.Dev();
  o.SysRoot = tree.Sys();
  o.InitialProbe = probe;
  return o;
}

// A tree with every kind of node the scan has to judge.
void Populate(TFakeTree& tree)
{
  tree.AddNode("ttyS0");
  tree.AddTtyClass("ttyS0", true, 4);  // a 16550A
  tree.AddNode("ttyS1");
  tree.AddTtyClass("ttyS1", true, 0);  // reserved by the 8250 driver, no UART: phantom
  tree.AddNode("ttyS2");
  tree.AddTtyClass("ttyS2", false, -1);  // virtual
  tree.AddNode("ttyS3");                 // no sysfs entry at all
  tree.AddNode("ttyS10");
  tree.AddTtyClass("ttyS10", true, 4);
  tree.AddNode("ttyUSB1");
  tree.AddNode("ttyUSB0");
  tree.AddNode("ttyACM0");
  tree.AddNode("rfcomm0");
  tree.AddNode("tty0");
  tree.AddNode("ttyUSBx");
  tree.AddNode("console");
  std::filesystem::create_directories(tree.Dev() + "/ttyUSB9");  // a folder is no device
}

TEST(SerialDeviceScan, NamesOfSerialNodes)
{
  for (const char* name : {"ttyS0", "ttyS31", "ttyUSB0", "ttyACM12", "rfcomm0"})
    EXPECT_TRUE(IsSerialDeviceName(name)) << name;
  for (const char* name : {"ttyS", "tty0", "ttyUSBx", "ttyUSB0a", "pts", "ttyAMA0", "rfcomm", ""})
    EXPECT_FALSE(IsSerialDeviceName(name)) << name;
}

TEST(SerialDeviceScan, ListsOnlyRealPortsInKindAndNumberOrder)
{
  TFakeTree tree;
  Populate(tree);
  const auto found = ListSerialDevices(tree.Dev(), tree.Sys());
  const std::string d = tree.Dev() + "/";
  EXPECT_EQ(found, (Names{d + "ttyS0", d + "ttyS10", d + "ttyUSB0", d + "ttyUSB1", d + "ttyACM0", d + "rfcomm0"}));
}

TEST(SerialDeviceScan, MissingRootsGiveNothing)
{
  EXPECT_TRUE(ListSerialDevices("/nonexistent-kelvo", "/nonexistent-kelvo").empty());
}

TEST(COMManager, NumbersEnumeratedPortsInSortedOrder)
{
  TFakeTree tree;
  Populate(tree);
  TCOMManager manager(OptionsFor(tree));
  EXPECT_EQ(manager.PortNames(), (Names{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6"}));
  EXPECT_EQ(manager.DevicePath(1), tree.Dev() + "/ttyS0");
  EXPECT_EQ(manager.DevicePath(3), tree.Dev() + "/ttyUSB0");
  EXPECT_EQ(manager.DevicePath(6), tree.Dev() + "/rfcomm0");
  EXPECT_EQ(manager.DevicePath(7), "");
  EXPECT_FALSE(manager.Find(7));
}

TEST(COMManager, InitialProbeAndFurtherProbesOnlyAppend)
{
  TFakeTree tree;
  for (int i = 0; i < 20; ++i)
    tree.AddNode("ttyUSB" + std::to_string(i));
  TCOMManager manager(OptionsFor(tree, 4));  // the manager's own initial probe
  EXPECT_EQ(manager.Count(), 4);
  EXPECT_EQ(manager.HighestProbed(), 4);

  manager.Probe(10);
  EXPECT_EQ(manager.Count(), 10);

  // Probing 16 after 10 looks at COM11..COM16 only: COM1 stays listed although its node is gone.
  tree.RemoveNode("ttyUSB0");
  int notified = 0;
  manager.AddCallback([&](void*) { ++notified; }, nullptr);
  manager.Probe(16);
  EXPECT_EQ(manager.Count(), 16);
  EXPECT_TRUE(manager.Find(1));
  EXPECT_EQ(notified, 1);

  // A smaller maximum keeps the probed range, so a rescan still sees COM11..COM16.
  manager.Probe(10);
  EXPECT_EQ(manager.HighestProbed(), 16);
  tree.AddNode("ttyUSB0");
  manager.Rescan();
  EXPECT_EQ(manager.Count(), 16);

  // Numbers beyond 99 do not exist.
  manager.Probe(500);
  EXPECT_EQ(manager.HighestProbed(), 99);
}

TEST(COMManager, PortMapTakesPrecedenceOverEnumeration)
{
  TFakeTree tree;
  Populate(tree);
  tree.AddNode("elsewhere");
  TCOMManagerOptions o = OptionsFor(tree);
  o.PortMap = {{3, tree.Dev() + "/ttyUSB0"},
               {5, tree.Dev() + "/elsewhere"},
               {7, tree.Dev() + "/missing"},
               {120, tree.Dev() + "/ttyUSB1"},
               {0, tree.Dev() + "/ttyUSB1"}};
  TCOMManager manager(o);
  // Only mapped numbers whose node exists, and only 1..99.
  EXPECT_EQ(manager.PortNames(), (Names{"COM3", "COM5"}));
  EXPECT_EQ(manager.DevicePath(3), tree.Dev() + "/ttyUSB0");
  EXPECT_EQ(manager.DevicePath(5), tree.Dev() + "/elsewhere");

  // Dropping the map goes back to enumeration.
  manager.SetPortMap({});
  EXPECT_EQ(manager.Count(), 6);
  EXPECT_EQ(manager.DevicePath(1), tree.Dev() + "/ttyS0");
}

TEST(COMManager, RescanKeepsNumbersOfPresentDevices)
{
  TFakeTree tree;
  tree.AddNode("ttyUSB0");
  tree.AddNode("ttyUSB1");
  tree.AddNode("ttyUSB2");
  TCOMManager manager(OptionsFor(tree));
  EXPECT_FALSE(manager.Rescan());  // nothing changed

  tree.RemoveNode("ttyUSB1");
  EXPECT_TRUE(manager.Rescan());
  EXPECT_EQ(manager.PortNames(), (Names{"COM1", "COM3"}));
  EXPECT_EQ(manager.DevicePath(3), tree.Dev() + "/ttyUSB2");

  // A new device takes the lowest free number.
  tree.AddNode("ttyACM0");
  EXPECT_TRUE(manager.Rescan());
  EXPECT_EQ(manager.DevicePath(2), tree.Dev() + "/ttyACM0");
  EXPECT_EQ(manager.Count(), 3);
}

TEST(COMManager, RescanTellsAnOpenPortThatItsDeviceWent)
{
  TPtyPair pty;
  ASSERT_TRUE(pty.Ok());
  TFakeTree tree;
  tree.LinkNode("ttyUSB0", pty.SlavePath());
  TCOMManager manager(OptionsFor(tree));
  {
    TSerial serial(&manager);
    ASSERT_EQ(serial.COMPort(), 1);
    int removed = 0;
    serial.OnCOMRemoved = [&](TCustomSerial& s) {
      ++removed;
      EXPECT_FALSE(s.Active());
    };
    ASSERT_TRUE(serial.Open()) << serial.LastOsError();
    EXPECT_EQ(manager.Ports()[0].Serial, &serial);

    tree.RemoveNode("ttyUSB0");
    EXPECT_TRUE(manager.Rescan());
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(serial.Active());
    EXPECT_EQ(serial.BytesWaiting(), 0);
    EXPECT_EQ(serial.WriteString("x"), 0);
    EXPECT_EQ(manager.Count(), 0);
  }
}

TEST(COMManager, RescanCarriesAnOpenPortOver)
{
  TPtyPair pty;
  ASSERT_TRUE(pty.Ok());
  TFakeTree tree;
  tree.LinkNode("ttyUSB0", pty.SlavePath());
  TCOMManager manager(OptionsFor(tree));
  TSerial serial(&manager);
  ASSERT_TRUE(serial.Open());
  tree.AddNode("ttyUSB1");
  EXPECT_TRUE(manager.Rescan());
  TCOMPortEntry entry;
  ASSERT_TRUE(manager.Find(1, &entry));
  EXPECT_EQ(entry.Serial, &serial);
  EXPECT_TRUE(serial.Active());
  serial.Close();
  ASSERT_TRUE(manager.Find(1, &entry));
  EXPECT_EQ(entry.Serial, nullptr);
}

TEST(COMManager, WatchesArrivalAndRemoval)
{
  TFakeTree tree;
  tree.AddNode("ttyUSB0");
  TCOMManager manager(OptionsFor(tree));
  ASSERT_TRUE(manager.StartWatching());
  int arrivals = 0, removals = 0, callbacks = 0;
  manager.OnArrival = [&](TCOMManager&) { ++arrivals; };
  manager.OnRemoval = [&](TCOMManager&) { ++removals; };
  manager.AddCallback([&](void*) { ++callbacks; }, nullptr);

  tree.AddNode("ttyUSB1");
  EXPECT_TRUE(manager.WaitDeviceEvents(2000));
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(removals, 0);
  EXPECT_EQ(manager.Count(), 2);

  tree.RemoveNode("ttyUSB0");
  EXPECT_TRUE(manager.WaitDeviceEvents(2000));
  EXPECT_EQ(removals, 1);
  EXPECT_EQ(manager.PortNames(), (Names{"COM2"}));
  EXPECT_EQ(callbacks, 2);

  // Nodes that are no serial ports cause no notification.
  tree.AddNode("notaport");
  EXPECT_FALSE(manager.WaitDeviceEvents(200));
  EXPECT_EQ(arrivals, 1);
}

TEST(COMManager, AThrowingHandlerIsDropped)
{
  TFakeTree tree;
  TCOMManager manager(OptionsFor(tree));
  ASSERT_TRUE(manager.StartWatching());
  int calls = 0;
  manager.OnArrival = [&](TCOMManager&) {
    ++calls;
    throw std::runtime_error("listener failed");
  };
  tree.AddNode("ttyACM0");
  EXPECT_TRUE(manager.WaitDeviceEvents(2000));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(manager.OnArrival);
  tree.AddNode("ttyACM1");
  EXPECT_TRUE(manager.WaitDeviceEvents(2000));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(manager.Count(), 2);
}

TEST(COMManager, WatchesMappedLinks)
{
  TPtyPair pty;
  ASSERT_TRUE(pty.Ok());
  TFakeTree tree;
  const std::string link = tree.Root() + "/sim-link";
  TCOMManagerOptions o = OptionsFor(tree);
  o.PortMap = {{9, link}};
  TCOMManager manager(o);
  EXPECT_EQ(manager.Count(), 0);
  ASSERT_TRUE(manager.StartWatching());
  int arrivals = 0;
  manager.OnArrival = [&](TCOMManager&) { ++arrivals; };
  std::filesystem::create_symlink(pty.SlavePath(), link);
  EXPECT_TRUE(manager.WaitDeviceEvents(2000));
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(manager.PortNames(), (Names{"COM9"}));
}

}  // namespace
