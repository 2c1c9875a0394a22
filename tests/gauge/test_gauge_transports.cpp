// The gauge search and a download over USB and over infrared: the simulated gauge with its storage
// behind a converter in a fake sysfs tree, and in a simulated infrared neighbourhood.

#include "../transport/usb/fake_sysfs.h"

#include "batch/batch_object.h"
#include "gauge/download.h"
#include "gauge/gauge_commands_other.h"
#include "gauge/gauge_file_system.h"
#include "gauge/gauge_tree_control.h"
#include "link/transport/serial/com_manager.h"
#include "link/transport/usb/d2xx_unit.h"
#include "sim/sim_commands.h"
#include "sim/sim_fixture.h"
#include "sim/sim_irda.h"
#include "sim/sim_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs the gauge search, a batch download and a gauge reset twice, once over USB and once over
// infrared, with the port kind as the test parameter. SetUp loads the fixture storage into a
// simulated gauge. For USB, it exposes that gauge's slave node as a USB-serial entry in a fake
// sysfs tree. For infrared, it starts a simulated neighbourhood on a socket named in
// KELVO7_IRDA_SOCKET. Both paths then stack the COM manager, the NVK link, the gauge and the tree
// control on top. TearDown releases these in reverse order and points the process-wide D2XX unit
// back at nonexistent roots.
class GaugeOverTransport : public ::testing::TestWithParam<TPorts> {
 protected:
  void SetUp() override
  {
    storage = LoadSimFixture(std::string(KELVO_SIM_FIXTURES) + "/r300-plant.json");
    TSimGaugeConfig config;
    config.Baudrate = 0;
    config.Model = storage->Identity().Model;
    // Only one simulator is built per instance, so the other pointer stays null, and TearDown's
    // reset leaves it null.
    if (GetParam() == portUSB) {
      server = std::make_unique<TSimServer>(config);
      SimServeStorage(server->Gauge(), *storage);
      ASSERT_TRUE(server->Start()) << server->LastError();
      sysfs.AddUsbSerialBus();
      sysfs.AddUsbSerial(
          TFakeSysfs::TUsbSerial("1-2", 0).WithProduct("Dicora R300").WithSerial("DG300").NodeTo(server->SlavePath()));
      // TD2XXUnit is reached through Instance(), so these roots last beyond this test, which is
      // why TearDown sets nonexistent roots again.
      TD2XXUnit::Instance().SetRoots({sysfs.Sys(), sysfs.Dev()});
      TD2XXUnit::Instance().UnloadDriver();
    } else {
      irda = std::make_unique<TSimIrDA>(config);
      SimServeStorage(irda->Gauge(), *storage);
      // The socket goes under this instance's fake tree root, and the environment variable naming
      // it is removed in TearDown.
      const std::string path = sysfs.Root() + "/irda.sock";
      ASSERT_TRUE(irda->Start(path)) << irda->LastError();
      ::setenv("KELVO7_IRDA_SOCKET", path.c_str(), 1);
    }
    TCOMManagerOptions options;
    // A nonexistent device root leaves the manager no device nodes from the host to enumerate.
    options.DevRoot = "/nonexistent-kelvo-dev";
    manager = std::make_unique<TCOMManager>(options);
    comm = std::make_unique<TNVKComm>(manager.get());
    comm->SetErrorMessage(false);
    comm->SetEnableEvents(false);
    comm->SetCMDSendDelay(0);
    comm->SetRecvTimeout(600);
    gauge = std::make_unique<TGauge>(comm.get());
    control = std::make_unique<TGaugeTreeControl>(tree, *gauge);
    // Only the flag for the port under test is true, and the first flag is false in both
    // instances, so the search looks on that one port.
    control->Settings.Available = {false, GetParam() == portUSB, GetParam() == portIrDA_Master};
    dir = fs::path(sysfs.Root()) / "batches";
    fs::create_directories(dir);
  }
  void TearDown() override
  {
    // Objects built over another's pointer go first: the control holds the tree and gauge, the
    // gauge holds comm, and comm holds the manager.
    control.reset();
    tree.Clear();
    gauge.reset();
    comm.reset();
    server.reset();
    irda.reset();
    ::unsetenv("KELVO7_IRDA_SOCKET");
    TD2XXUnit::Instance().SetRoots({"/nonexistent-kelvo-sys", "/nonexistent-kelvo-dev"});
    TD2XXUnit::Instance().UnloadDriver();
  }

  TFakeSysfs sysfs;
  std::unique_ptr<TSimStorage> storage;
  std::unique_ptr<TSimServer> server;
  std::unique_ptr<TSimIrDA> irda;
  std::unique_ptr<TCOMManager> manager;
  std::unique_ptr<TNVKComm> comm;
  std::unique_ptr<TGauge> gauge;
  TGaugeTree tree;
  std::unique_ptr<TGaugeTreeControl> control;
  fs::path dir;
};

TEST_P(GaugeOverTransport, SearchFindsTheGaugeAndABatchDownloads)
{
  ASSERT_TRUE(control->Search());
  ASSERT_EQ(tree.Roots().size(), 1u);
  TGaugeTreeNode* g = tree.Roots().front().get();
  EXPECT_EQ(g->Data->Port, GetParam());
  EXPECT_EQ(g->Data->Name, storage->Identity().GaugeName);
  // Over USB the device name joins the product and serial given to the fake sysfs entry; over
  // infrared it is a fixed name.
  EXPECT_EQ(g->Data->DeviceName, GetParam() == portUSB ? "Dicora R300 / DG300" : "Dicora Gauge");

  // The whole tree, then one batch that holds readings.
  control->SelectionChanged(g);
  // Selecting the gauge reads its top level, and each directory not yet loaded is then selected in
  // turn to fill the tree.
  for (TGaugeTreeNode* n : tree.AllNodes())
    if (n->Data && n->Data->Kind == kKindDirectory && !n->Data->Loaded)
      control->SelectionChanged(n);
  TGaugeTreeNode* batch = nullptr;
  for (TGaugeTreeNode* n : tree.AllNodes())
    if (n->Data && n->Data->Kind == kKindBatch && !n->IsEmptyBatch() && n->Text != kDirectModeName) {
      batch = n;
      break;
    }
  ASSERT_NE(batch, nullptr);
  TBatchDownload dl(tree, *gauge);
  dl.TargetFolder = dir.string();
  const auto results = dl.DownloadNodes({batch}, false);
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].Complete) << results[0].Problem;
  // The expected count is one reading per three entries of the storage's file 2 for this batch's
  // handle, so 36 entries would give 12 readings.
  const auto* values = storage->File(2, storage->Element(batch->Data->Index).Handle);
  ASSERT_NE(values, nullptr);
  TBatchObject file(results[0].FileName);
  EXPECT_EQ(file.Readings.size(), values->Data.size() / 3);
  EXPECT_GT(file.Readings.size(), 0u);
}

// After a reset the link is re-established; on the infrared port it is closed for the gauge's restart
// and opened again only once the wait window is confirmed.
TEST_P(GaugeOverTransport, ResetReestablishesTheLink)
{
  ASSERT_TRUE(control->Search());
  ASSERT_EQ(tree.Roots().size(), 1u);
  ASSERT_TRUE(gauge->SelectGauge(*tree.Roots().front()->Data));
  const bool infrared = GetParam() == portIrDA_Master;
  int asked = 0;
  bool openWhileAsked = false;
  bool confirm = true;
  // The hook counts how often the wait window is asked for, records whether the link was open at
  // that moment, and answers with confirm.
  comm->ReconnectWaitHook = [&] {
    ++asked;
    openWhileAsked = comm->Connected();
    return confirm;
  };
  EXPECT_TRUE(gauge->Cmd<TGaugeReset>().Execute(true));
  // Only the infrared reset asks, once; over USB the hook is never called, so openWhileAsked keeps
  // its false start value.
  EXPECT_EQ(asked, infrared ? 1 : 0);
  EXPECT_FALSE(openWhileAsked);
  EXPECT_TRUE(comm->CheckConnection());
  if (!infrared)
    return;
  // Refusing the wait window makes the second reset fail and leaves the link closed.
  confirm = false;
  EXPECT_FALSE(gauge->Cmd<TGaugeReset>().Execute(true));
  EXPECT_FALSE(comm->Connected());
}

// The name generator gives the instances readable suffixes instead of parameter indices.
INSTANTIATE_TEST_SUITE_P(PortKinds, GaugeOverTransport, ::testing::Values(portUSB, portIrDA_Master),
                         [](const auto& info) { return info.param == portUSB ? "Usb" : "Infrared"; });

}  // namespace
