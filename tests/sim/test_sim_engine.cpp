// The sample gauge served on a pseudo-terminal and read by the PC's link engine: the tree walked
// as the PC walks it and every batch's readings read in pieces of 30 bytes.

#include "sim_test_util.h"

#include "link/nvk_comm.h"
#include "link/transport/serial/com_manager.h"
#include "sim/sim_server.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class SimEngine : public ::testing::Test {
 protected:
  void SetUp() override
  {
    storage = LoadSimFixture(std::string(KELVO_SIM_FIXTURES) + "/r300-plant.json");
    TSimGaugeConfig config;
    config.Baudrate = 0;  // as fast as the line goes: this is about content, not timing
    server = std::make_unique<TSimServer>(config);
    SimServeStorage(server->Gauge(), *storage);
    ASSERT_TRUE(server->Start()) << server->LastError();
    TCOMManagerOptions options;
    options.DevRoot = "/nonexistent-kelvo-dev";
    options.PortMap = {{3, server->SlavePath()}};
    manager = std::make_unique<TCOMManager>(options);
    comm = std::make_unique<TNVKComm>(manager.get());
    comm->SetCMDSendDelay(0);
    comm->SetPort(portRS232);
    comm->SearchDevices();
    ASSERT_TRUE(comm->SelectDevice(0));
    ASSERT_TRUE(comm->Connect());
  }
  void TearDown() override
  {
    comm.reset();
    server.reset();
  }

  Bytes Ask(const std::string& code, const Bytes& params = {})
  {
    TBuffer reply;
    EXPECT_TRUE(comm->Transact(Msg(code, params), reply)) << code << " error " << comm->LastError();
    return {reply.View().begin(), reply.View().end()};
  }

  std::unique_ptr<TSimStorage> storage;
  std::unique_ptr<TSimServer> server;
  std::unique_ptr<TCOMManager> manager;
  std::unique_ptr<TNVKComm> comm;
};

TEST_F(SimEngine, ReadsTheWholeGaugeAsThePCDoes)
{
  // Identification.
  EXPECT_EQ(Ask("G", S("GB")), S("Dicora Gauge R300 Boot V1.05"));
  EXPECT_EQ(Ask("G", S("SN")), S("FN 1.5"));

  // The tree, level by level; each batch's readings in pieces of 30 bytes.
  int batches = 0;
  std::size_t readings = 0;
  const std::function<void(int, bool)> level = [&](int index, bool top) {
    Bytes r = Ask("*FTG", Cat({S(top ? "A" : "D"), W(index)}));
    int cursor = r.size() >= 16 ? r[1] | r[2] << 8 : 0;
    while (cursor != 0) {
      r = Ask("*FTG", Cat({S("N"), W(cursor)}));
      if (r.size() < 16 || r[0] != 0)
        return;
      cursor = r[1] | r[2] << 8;
      const int typ = r[3];
      const std::uint16_t handle = static_cast<std::uint16_t>(r[5] | r[6] << 8);
      EXPECT_EQ(std::string(r.begin() + 15, std::find(r.begin() + 15, r.end(), 0)), storage->Element(cursor).Name);
      if (typ == etDirectory) {
        level(cursor, false);
        continue;
      }
      ++batches;
      if (Ask("*FA", Cat({S("G"), {2}, W(handle)})).at(0) == 0)
        continue;  // empty
      Ask("*FFO", Cat({{3}, W(handle)}));
      const Bytes count = Ask("*FBQ", S("V"));
      Ask("*FFC");
      Ask("*FFO", Cat({{2}, W(handle)}));
      Bytes values;
      for (;;) {
        const Bytes piece = Ask("*FFR", {30});
        values.insert(values.end(), piece.begin(), piece.end());
        if (piece.size() < 30)
          break;
      }
      Ask("*FFC");
      EXPECT_EQ(values, storage->File(kSimValuesFile, handle)->Data) << storage->Element(cursor).Name;
      EXPECT_EQ(count, L(static_cast<std::uint32_t>(values.size() / 3)));
      readings += values.size() / 3;
    }
  };
  level(1, true);
  EXPECT_EQ(batches, 10);
  EXPECT_EQ(readings, 10000u + 25 + 120 + 300 + 45 + 12 + 8 + 200 + 3);
}

}  // namespace
