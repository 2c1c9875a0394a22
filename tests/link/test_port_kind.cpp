// The port kinds of the link engine: texts, whether they can be chosen, device names, and which
// transport each makes.

#include "link/link_errors.h"
#include "link/port_kinds.h"
#include "link/transport/serial/com_manager.h"
#include "link/transport/usb/d2xx_unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A system without USB serial support and without an infrared stack, whatever this machine has.
class NoUsbNoInfrared : public ::testing::Environment {
 public:
  void SetUp() override
  {
    TD2XXUnit::Instance().SetRoots({"/nonexistent-kelvo-sys", "/nonexistent-kelvo-dev"});
    TD2XXUnit::Instance().UnloadDriver();
    ::unsetenv("KELVO7_IRDA_SOCKET");
  }
};
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new NoUsbNoInfrared);

TCOMManager& ManagerWithCom3()
{
  static TCOMManager manager([] {
    TCOMManagerOptions o;
    o.DevRoot = "/nonexistent-kelvo-dev";
    o.PortMap = {{3, "/dev/null"}};
    return o;
  }());
  return manager;
}

struct TKindCase {
  TPorts Kind;
  std::string Text;
  std::int32_t SelectError;
  bool Selected;
  bool NeedsDeviceName;
  std::string BaudText;  // at 19200
};

TEST(PortKind, TextsAndSelection)
{
  const TKindCase cases[] = {
      {portNone, "-----", 0, true, true, "19200 Baud"},
      {portRS232, "RS232", 0, true, true, "19200 Baud"},
      // Without USB serial support USB is still chosen; without an infrared adapter infrared is not.
      {portUSB, "USB", leNoFTDIDriver, true, true, "19200 Baud"},
      {portIrDA_Master, "IrDA", leNoIrDAAdapter, false, true, "Variable Baudrate"},
      {portIrDA_Slave, "IrDA", leNoIrDAAdapter, false, false, "Variable Baudrate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text + " " + std::to_string(c.Kind));
    auto kind = MakePortKind(c.Kind, {ManagerWithCom3()});
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->Kind(), c.Kind);
    EXPECT_EQ(kind->Text(), c.Text);
    const auto selection = kind->Select();
    EXPECT_EQ(selection.Error, c.SelectError);
    EXPECT_EQ(selection.Selected, c.Selected);
    EXPECT_EQ(kind->NeedsDeviceName(), c.NeedsDeviceName);
    EXPECT_EQ(kind->BaudText(19200), c.BaudText);
  }
}

TEST(PortKind, SerialNeedsAComPort)
{
  TCOMManagerOptions o;
  o.DevRoot = "/nonexistent-kelvo-dev";
  o.PortMap = {};
  TCOMManager none(o);
  const auto selection = MakePortKind(portRS232, {none})->Select();
  EXPECT_EQ(selection.Error, leNoRS232);
  EXPECT_FALSE(selection.Selected);
}

TEST(PortKind, DeviceListsAndNames)
{
  std::vector<std::string> devices{"stale"};
  EXPECT_EQ(MakePortKind(portNone, {ManagerWithCom3()})->ListDevices(devices), leNoPortSelected);
  EXPECT_TRUE(devices.empty());
  EXPECT_EQ(MakePortKind(portRS232, {ManagerWithCom3()})->ListDevices(devices), 0);
  EXPECT_EQ(devices, std::vector<std::string>{"COM3"});
  EXPECT_EQ(MakePortKind(portUSB, {ManagerWithCom3()})->ListDevices(devices), 0);
  EXPECT_TRUE(devices.empty());

  struct TNameCase {
    TPorts Kind;
    std::string Entry, Name, Prefix, Id;
  };
  const TNameCase cases[] = {
      {portRS232, "com3", "COM3", "COM", "3"},
      {portRS232, " Com 12 ", "COM12", "COM", "12"},
      {portUSB, " Dicora R20 /  FT1A2B ", "Dicora R20 / FT1A2B", "Dicora R20", "FT1A2B"},
      {portUSB, "G", "G / ", "G", ""},
      {portUSB, " / A1", "", "", "A1"},  // no description: no name
      {portIrDA_Master, "R30 1234", "R30 1234", "R30 1234", ""},
      {portNone, "x", "", "x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Entry);
    auto kind = MakePortKind(c.Kind, {ManagerWithCom3()});
    EXPECT_EQ(kind->DeviceNameOf(c.Entry), c.Name);
    std::string prefix = "old", id = "old";
    kind->SplitDeviceName(c.Name.empty() ? c.Entry : c.Name, prefix, id);
    EXPECT_EQ(prefix, c.Prefix);
    EXPECT_EQ(id, c.Id);
  }
}

TEST(PortKind, TransportsMadePerKind)
{
  TConnectSettings settings;
  settings.DevicePrefix = "COM";
  for (const std::string id : {"", "x", "3x", "0", "-2"}) {
    settings.DeviceId = id;
    EXPECT_FALSE(MakePortKind(portRS232, {ManagerWithCom3()})->MakeTransport(settings)) << id;
  }
  settings.DeviceId = "3";
  auto serial = MakePortKind(portRS232, {ManagerWithCom3()})->MakeTransport(settings);
  ASSERT_TRUE(serial);
  EXPECT_FALSE(serial->Active());
  EXPECT_FALSE(MakePortKind(portNone, {ManagerWithCom3()})->MakeTransport(settings));
  // USB and infrared make their transports; without a converter or an adapter they open nothing.
  settings.DevicePrefix = "Dicora R20";
  settings.DeviceId = "FT1A2B";
  for (TPorts kind : {portUSB, portIrDA_Master, portIrDA_Slave}) {
    auto link = MakePortKind(kind, {ManagerWithCom3()})->MakeTransport(settings);
    ASSERT_TRUE(link) << kind;
    EXPECT_FALSE(link->Open()) << kind;
    EXPECT_FALSE(link->Active()) << kind;
  }
}

}  // namespace

// The gauge lists print a kind they read back from a file, where any number may stand.
TEST(PortKind, NumberThatIsNoKindReadsAsNone)
{
  EXPECT_STREQ(PortKindText(portIrDA_Slave), "IrDA");
  EXPECT_STREQ(PortKindText(5), "-----");
  EXPECT_STREQ(PortKindText(-1), "-----");
}

// The port setting names one kind (infrared: both of its kinds) or lets every kind be used: automatic,
// and any number that names no kind, which the settings window shows as automatic too.
TEST(PortSetting, NamesAKindOrAllowsEvery)
{
  const std::vector<TPorts> every = {portRS232, portUSB, portIrDA_Master, portIrDA_Slave};
  struct TCase {
    int Setting;
    TPorts Named;
    std::vector<TPorts> Allowed;
  };
  const TCase cases[] = {
      {psAutomatic, portNone, every},
      {psRS232, portRS232, {portRS232}},
      {psUSB, portUSB, {portUSB}},
      {psIrDA, portIrDA_Master, {portIrDA_Master, portIrDA_Slave}},
      {7, portNone, every},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Setting);
    EXPECT_EQ(PortKindOfSetting(c.Setting), c.Named);
    for (const TPorts kind : every) {
      const bool allowed = std::find(c.Allowed.begin(), c.Allowed.end(), kind) != c.Allowed.end();
      EXPECT_EQ(PortSettingAllows(c.Setting, kind), allowed) << kind;
    }
  }
}
