// The simulated infrared neighbourhood against the programs' back-end for it.

#include "link/transport/irda/irda_sim_backend.h"
#include "link/transport/irda/irda_sim_protocol.h"
#include "link/transport/irda/wirda_socket.h"
#include "sim/sim_irda.h"
#include "sim/sim_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

class SimIrDA : public ::testing::Test {
 protected:
  void Start(TSimIrDAConfig config = {})
  {
    Path =
        (std::filesystem::temp_directory_path() / ("kelvo-sim-irda-" + std::to_string(::getpid()) + ".sock")).string();
    Sim = std::make_unique<TSimIrDA>(TSimGaugeConfig{}, config);
    ASSERT_TRUE(Sim->Start(Path)) << Sim->LastError();
    Backend = std::make_shared<TIrDASimBackend>(Path);
  }
  void TearDown() override { Sim.reset(); }

  std::string Path;
  std::unique_ptr<TSimIrDA> Sim;
  std::shared_ptr<TIrDASimBackend> Backend;
};

TEST(SimIrDAProtocol, DeviceLinesAndAnswersRoundTrip)
{
  TIrdaDeviceEntry e;
  e.DeviceId = {1, 2, 3, 0xFE};
  const std::string name = "Name with  blanks";
  std::copy(name.begin(), name.end(), e.DeviceName.begin());
  e.Hints1 = 0x84;
  e.Hints2 = 0x04;
  e.CharSet = 0xFF;
  const auto back = irda_sim::ParseDeviceLine(irda_sim::DeviceLine(e));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->DeviceId, e.DeviceId);
  EXPECT_EQ(back->DeviceName, e.DeviceName);
  EXPECT_EQ(back->Hints1, 0x84);
  EXPECT_EQ(back->CharSet, 0xFF);
  EXPECT_FALSE(irda_sim::ParseDeviceLine("DEVICE 0102 0000 00 41"));

  TIasAttribute a;
  a.Type = TIasAttribute::iasOctetSeq;
  a.Octets = {0, 1, 6};
  EXPECT_EQ(irda_sim::ParseIasAnswer(irda_sim::IasAnswerLine(a)).Octets, a.Octets);
  EXPECT_EQ(irda_sim::ParseIasAnswer("NONE").Type, TIasAttribute::iasMissing);
  EXPECT_EQ(irda_sim::ParseIasAnswer("INTEGER 7").Integer, 7);
}

TEST_F(SimIrDA, ManyNeighboursMakeTheDeviceQueryGrowAndOnlyTheGaugeIsListed)
{
  TSimIrDAConfig config;
  config.Name = "Dicora R300 with a very long name";
  config.Neighbours = 24;
  Start(config);
  TWIrDASocket socket(Backend);
  const auto found = socket.DiscoverDevices();
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 1u);
  EXPECT_EQ((*found)[0].Name(), "Dicora R300 with a ver");  // 22 characters
  EXPECT_EQ(Sim->Discoveries(), 3u);                        // room for 10, 20, 40
}

TEST_F(SimIrDA, GaugeWithoutNineWireOrWithoutIrCommIsNotListed)
{
  for (const bool irComm : {true, false}) {
    TSimIrDAConfig config;
    config.NineWire = false;
    config.IrComm = irComm;
    Start(config);
    TWIrDASocket socket(Backend);
    const auto found = socket.DiscoverDevices();
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->empty());
    Sim.reset();
  }
}

TEST_F(SimIrDA, NobodyInRangeIsAnEmptyList)
{
  Backend = std::make_shared<TIrDASimBackend>("/nonexistent-kelvo-irda.sock");
  TWIrDASocket socket(Backend);
  const auto found = socket.DiscoverDevices();
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->empty());
}

TEST_F(SimIrDA, ConnectToANeighbourIsRefused)
{
  TSimIrDAConfig config;
  config.Neighbours = 2;
  Start(config);
  TWIrDASocket socket(Backend);
  socket.SetTargetDevice({0x10, 0x00, 0x00, 0x02});
  ASSERT_TRUE(socket.StartSession(false));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (socket.State() == wsConnecting && std::chrono::steady_clock::now() < end)
    if (socket.MsgWindow().WaitPending(10))
      socket.MsgWindow().Pump();
  EXPECT_EQ(socket.State(), wsClosed);
  EXPECT_EQ(socket.LastError(), WSAECONNREFUSED);
}

}  // namespace
