// The link engine over USB and infrared against the simulated gauge: a converter in a fake sysfs tree
// whose tty is the gauge's pseudo-terminal, and the gauge in a simulated infrared neighbourhood.

#include "../transport/usb/fake_sysfs.h"

#include "link/nvk_comm.h"
#include "link/transport/serial/com_manager.h"
#include "link/transport/usb/d2xx_unit.h"
#include "sim/sim_irda.h"
#include "sim/sim_model.h"
#include "sim/sim_server.h"
#include "tests/wait_until.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Fixture that runs one TNVKComm against a simulated gauge: either a gauge server reached through
// a converter in the fake sysfs tree, or a gauge in a simulated infrared neighbourhood. SetUp
// builds only the manager; each test builds what it needs and then calls MakeEngine.
class EngineTransportTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    TCOMManagerOptions options;
    options.DevRoot = "/nonexistent-kelvo-dev";
    manager = std::make_unique<TCOMManager>(options);
  }
  void TearDown() override
  {
    // The engine goes first, while the simulated gauge it may still be linked to still exists; the
    // socket variable is cleared so the next test does not find this neighbourhood.
    comm.reset();
    server.reset();
    irda.reset();
    ::unsetenv("KELVO7_IRDA_SOCKET");
  }
  void MakeEngine()
  {
    comm = std::make_unique<TNVKComm>(manager.get());
    comm->SetErrorMessage(false);
    comm->SetRecvTimeout(1500);
    // Every reported error code is kept, so a clean run can be checked by codes staying empty.
    comm->OnError = [this](TNVKComm&, const std::string&, int code) { codes.push_back(code); };
    // Only the new state of each change is kept, in order, for the infrared tests to inspect.
    comm->OnIrDAStateChanged = [this](TWIrDASocket&, TSocketState now, TSocketState) { states.push_back(now); };
  }
  // The version request as the gauge search sends it.
  std::string Version()
  {
    TBuffer reply;
    // On failure the text carries the engine's last error, so a test can compare against an exact
    // "<failed N>" string.
    if (!comm->Transact(TBuffer::Of(std::string_view("V")), reply))
      return "<failed " + std::to_string(comm->LastError()) + ">";
    return TNVKComm::BufferToText(reply);
  }
  // The gauge in a neighbourhood on a socket in the fake tree's folder.
  void StartNeighbourhood(TSimIrDAConfig config = {})
  {
    // Called before MakeEngine in every infrared test: the socket sits in the fake tree's folder,
    // and the environment variable tells the engine where to find it.
    irda = std::make_unique<TSimIrDA>(TSimGaugeConfig{}, config);
    const std::string path = tree.Root() + "/irda.sock";
    // An ASSERT here returns only from this helper, not from the test.
    ASSERT_TRUE(irda->Start(path)) << irda->LastError();
    ::setenv("KELVO7_IRDA_SOCKET", path.c_str(), 1);
  }

  TFakeSysfs tree;
  std::unique_ptr<TCOMManager> manager;
  std::unique_ptr<TSimServer> server;
  std::unique_ptr<TSimIrDA> irda;
  std::unique_ptr<TNVKComm> comm;
  std::vector<int> codes;
  std::vector<TSocketState> states;
};

TEST_F(EngineTransportTest, UsbRequestReachesTheSimulatedGaugeAndTheReplyReturns)
{
  server = std::make_unique<TSimServer>();
  ASSERT_TRUE(server->Start()) << server->LastError();
  tree.AddUsbSerialBus();
  // A second converter with a different product, listed next to the gauge's own.
  tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-3", 1).WithProduct("FT232R USB UART").WithSerial("OTHER1"));
  // This converter's tty node is the simulated gauge's pseudo-terminal, so bytes written to USB
  // reach the gauge.
  tree.AddUsbSerial(
      TFakeSysfs::TUsbSerial("1-2", 0).WithProduct("Dicora Gauge").WithSerial("DG000042").NodeTo(server->SlavePath()));
  // TD2XXUnit::Instance() is shared by all tests, so its roots point at the fake tree here and are
  // set back to folders that do not exist at the end of the test.
  TD2XXUnit::Instance().SetRoots({tree.Sys(), tree.Dev()});
  TD2XXUnit::Instance().UnloadDriver();

  MakeEngine();
  comm->SetUSBLatency(3);
  comm->SetPort(portUSB);
  EXPECT_EQ(comm->LastError(), 0);
  EXPECT_EQ(comm->PortText(), "USB");
  comm->SearchDevices();
  // Entries read "product / serial"; the gauge's converter is selected at index 0.
  ASSERT_EQ(comm->DeviceList(), (std::vector<std::string>{"Dicora Gauge / DG000042", "FT232R USB UART / OTHER1"}));
  ASSERT_TRUE(comm->SelectDevice(0));
  EXPECT_EQ(comm->DevicePrefix(), "Dicora Gauge");
  EXPECT_EQ(comm->DeviceId(), "DG000042");
  ASSERT_TRUE(comm->Connect());
  // The latency of 3 ms set before connecting ends up in the fake tree's latency timer of
  // converter 0.
  EXPECT_EQ(tree.LatencyTimer(0), "3\n");
  // Two requests in a row show that the link still works after the first reply.
  EXPECT_EQ(Version(), SimVersionText(TSimModel::R300));
  EXPECT_EQ(Version(), SimVersionText(TSimModel::R300));
  comm->Disconnect();
  EXPECT_TRUE(codes.empty());
  TD2XXUnit::Instance().SetRoots({"/nonexistent-kelvo-sys", "/nonexistent-kelvo-dev"});
  TD2XXUnit::Instance().UnloadDriver();
}

TEST_F(EngineTransportTest, UsbConverterThatIsGoneFailsToOpen)
{
  tree.AddUsbSerialBus();
  tree.AddUsbSerial(TFakeSysfs::TUsbSerial("1-2", 0).WithSerial("GONE1"));
  TD2XXUnit::Instance().SetRoots({tree.Sys(), tree.Dev()});
  TD2XXUnit::Instance().UnloadDriver();
  MakeEngine();
  comm->SetPort(portUSB);
  comm->SearchDevices();
  ASSERT_TRUE(comm->SelectDevice(0));
  // The converter is removed after it was selected but before Connect, so opening must fail.
  tree.RemoveUsbSerial("1-2", 0);
  EXPECT_FALSE(comm->Connect());
  EXPECT_EQ(comm->LastError(), leOpenFailed);
  TD2XXUnit::Instance().SetRoots({"/nonexistent-kelvo-sys", "/nonexistent-kelvo-dev"});
  TD2XXUnit::Instance().UnloadDriver();
}

TEST_F(EngineTransportTest, InfraredMasterRequestReachesTheSimulatedGaugeAndTheReplyReturns)
{
  StartNeighbourhood();
  MakeEngine();
  comm->SetPort(portIrDA_Master);
  EXPECT_EQ(comm->LastError(), 0);
  EXPECT_EQ(comm->Port(), portIrDA_Master);
  comm->SearchDevices();
  ASSERT_EQ(comm->DeviceList(), (std::vector<std::string>{"Dicora Gauge"}));
  ASSERT_TRUE(comm->SelectDevice(0));
  ASSERT_TRUE(comm->Connect());
  // The first state change reported during Connect is the connecting state.
  EXPECT_EQ(states.front(), wsConnecting);
  EXPECT_NE(std::find(states.begin(), states.end(), wsConnected), states.end());
  EXPECT_EQ(Version(), SimVersionText(TSimModel::R300));
  EXPECT_EQ(Version(), SimVersionText(TSimModel::R300));
  // One request served per Version call.
  EXPECT_EQ(irda->RequestsServed(), 2u);
  comm->Disconnect();
  EXPECT_TRUE(codes.empty());
}

TEST_F(EngineTransportTest, InfraredListsOnlyDevicesWithTheNineWireService)
{
  TSimIrDAConfig config;
  // Every neighbour lacks the service, so none may be listed.
  config.NineWire = false;
  config.Neighbours = 12;  // more than the first device query has room for
  StartNeighbourhood(config);
  MakeEngine();
  comm->SetPort(portIrDA_Master);
  EXPECT_EQ(comm->LastError(), 0);
  comm->SearchDevices();
  EXPECT_TRUE(comm->DeviceList().empty());
}

TEST_F(EngineTransportTest, InfraredSlaveServesTheGaugeThatCalls)
{
  StartNeighbourhood();
  MakeEngine();
  comm->SetPort(portIrDA_Slave);
  EXPECT_EQ(comm->LastError(), 0);
  // Connect only starts listening; the session exists once the gauge calls, which pumping the
  // engine lets it see.
  ASSERT_TRUE(comm->Connect());  // listens; no device name needed
  ASSERT_TRUE(PumpUntil(*comm, [&] { return comm->ConnectText() == "Verbunden !!!"; })) << comm->ConnectText();
  EXPECT_EQ(states.back(), wsAccepting);
  EXPECT_EQ(Version(), SimVersionText(TSimModel::R300));
}

TEST_F(EngineTransportTest, WritingWhileTheInfraredSessionIsDownReconnects)
{
  StartNeighbourhood();
  MakeEngine();
  comm->SetRetryMax(0);
  comm->SetPort(portIrDA_Master);
  comm->SearchDevices();
  ASSERT_TRUE(comm->SelectDevice(0));
  ASSERT_TRUE(comm->Connect());
  ASSERT_EQ(Version(), SimVersionText(TSimModel::R300));

  // Sessions dropped on the gauge's side; the engine notices and shows the disconnected text.
  irda->DropSessions();
  ASSERT_TRUE(PumpUntil(*comm, [&] { return comm->ConnectText() == "Getrennt !!!"; })) << comm->ConnectText();
  // The write finds the session down: nothing is written, the link reconnects.
  EXPECT_EQ(Version(), "<failed " + std::to_string(leDeviceTrouble) + ">");
  EXPECT_TRUE(PumpUntil(*comm, [&] { return comm->ConnectText() == "Verbunden !!!"; })) << comm->ConnectText();
  EXPECT_EQ(Version(), SimVersionText(TSimModel::R300));
  // One session at the start, and one more from the reconnect after the failed write.
  EXPECT_EQ(irda->SessionsOpened(), 2u);
}

TEST_F(EngineTransportTest, InfraredMasterWithoutTheGaugeInRangeFailsToConnect)
{
  StartNeighbourhood();
  MakeEngine();
  comm->SetPort(portIrDA_Master);
  comm->SearchDevices();
  ASSERT_TRUE(comm->SelectDevice(0));
  // The gauge leaves range after it was listed and selected, so Connect finds nobody to open.
  irda->Stop();
  EXPECT_FALSE(comm->Connect());
  EXPECT_EQ(comm->LastError(), leOpenFailed);
}

}  // namespace
