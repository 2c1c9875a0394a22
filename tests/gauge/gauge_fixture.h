#pragma once
// An engine and a gauge controller connected over a pseudo-terminal to the simulated gauge's protocol
// side, whose command handlers the test scripts (or a storage model installs).

#include "gauge/gauge.h"
#include "link/transport/serial/com_manager.h"
#include "sim/sim_server.h"
#include "tests/wait_until.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class GaugeFixture : public ::testing::Test {
 protected:
  // Starts the gauge (no line throttle unless the config asks) as COM2 and connects.
  void Open(TSimGaugeConfig config = Unthrottled())
  {
    server = std::make_unique<TSimServer>(config);
    Script(server->Gauge());
    ASSERT_TRUE(server->Start()) << server->LastError();
    TCOMManagerOptions options;
    options.DevRoot = "/nonexistent-kelvo-dev";
    options.PortMap = {{2, server->SlavePath()}};
    manager = std::make_unique<TCOMManager>(options);
    comm = std::make_unique<TNVKComm>(manager.get());
    comm->SetErrorMessage(false);
    comm->SetEnableEvents(false);
    comm->SetRecvTimeout(400);
    comm->SetRetryMax(0);
    comm->OnError = [this](TNVKComm&, const std::string&, int code) { errors.push_back(code); };
    gauge = std::make_unique<TGauge>(comm.get());
    comm->SetPort(portRS232);
    comm->SearchDevices();
    ASSERT_TRUE(comm->SelectDeviceByName("COM2"));
    ASSERT_TRUE(comm->Connect());
  }
  static TSimGaugeConfig Unthrottled()
  {
    TSimGaugeConfig c;
    c.Baudrate = 0;
    return c;
  }
  // Registers the test's command handlers before the gauge starts.
  virtual void Script(TSimGauge&) {}

  void TearDown() override
  {
    gauge.reset();
    comm.reset();
    server.reset();
  }

  std::unique_ptr<TSimServer> server;
  std::unique_ptr<TCOMManager> manager;
  std::unique_ptr<TNVKComm> comm;
  std::unique_ptr<TGauge> gauge;
  std::vector<int> errors;
};
