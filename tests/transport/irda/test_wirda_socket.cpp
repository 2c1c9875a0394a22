// The infrared socket over a back-end in memory: the IrCOMM parameter check, the growing device query,
// master and slave sessions, and the notifications.

#include "fake_irda_backend.h"

#include "link/transport/irda/wirda_socket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TIrdaDeviceEntry Device(std::uint8_t n, const std::string& name)
{
  TIrdaDeviceEntry e;
  e.DeviceId = {0x10, 0x20, 0x30, n};
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), e.DeviceName.size()), e.DeviceName.begin());
  return e;
}

TIasAttribute Octets(std::vector<std::uint8_t> bytes)
{
  TIasAttribute a;
  a.Type = TIasAttribute::iasOctetSeq;
  a.Octets = std::move(bytes);
  return a;
}

class IrDASocket : public ::testing::Test {
 protected:
  IrDASocket() : Backend(std::make_shared<TFakeIrDABackend>()), Socket(Backend)
  {
    // No disturbing program may interfere: an empty process list.
    Socket.Processes().SetProcRoot("/nonexistent-kelvo-proc");
    Socket.OnChangeState = [this](TWIrDASocket&, TSocketState, TSocketState now) { States.push_back(now); };
  }
  // A notification as the back-end posts it, delivered.
  void Notify(int socket, std::uint32_t event, int error = 0)
  {
    Socket.MsgWindow().Post(TWIrDASocket::kNotifyMessage, static_cast<std::uintptr_t>(socket),
                            static_cast<std::intptr_t>(event | (error << 16)));
    Socket.MsgWindow().Pump();
  }

  std::shared_ptr<TFakeIrDABackend> Backend;
  TWIrDASocket Socket;
  std::vector<TSocketState> States;
};

TEST(IrCommParameters, NineWireBitOfTheServiceType)
{
  const struct {
    std::vector<std::uint8_t> Parameters;
    bool NineWire;
  } cases[] = {
      {{0x00, 0x01, 0x06, 0x01, 0x01, 0x01}, true},   // 9-wire and 3-wire cooked, serial
      {{0x00, 0x01, 0x04}, true},                     // 9-wire only
      {{0x00, 0x01, 0x02, 0x01, 0x01, 0x01}, false},  // 3-wire cooked only
      {{0x01, 0x01, 0x01, 0x00, 0x01, 0x04}, true},   // service type after the port type
      {{0x01, 0x01, 0x04}, false},                    // a 4 in another parameter
      {{0x00, 0x01}, false},                          // too short
      {{}, false},
      {{0x00, 0x05, 0x04}, false},  // value cut short
  };
  for (const auto& c : cases)
    EXPECT_EQ(TWIrDASocket::OffersNineWire(c.Parameters), c.NineWire) << ::testing::PrintToString(c.Parameters);
}

TEST_F(IrDASocket, DiscoveryListsOnlyDevicesOfferingNineWireIrComm)
{
  Backend->Devices = {Device(1, "Dicora R300"), Device(2, "Printer"), Device(3, "Phone"),
                      Device(4, "A name of 22 characters")};
  Backend->Ias[Backend->Devices[0].DeviceId] = Octets({0x00, 0x01, 0x06, 0x01, 0x01, 0x01});
  Backend->Ias[Backend->Devices[1].DeviceId] = Octets({0x00, 0x01, 0x02, 0x01, 0x01, 0x01});
  // Devices[2] has no IrCOMM entry.
  Backend->Ias[Backend->Devices[3].DeviceId] = Octets({0x00, 0x01, 0x04});
  const auto found = Socket.DiscoverDevices();
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 2u);
  EXPECT_EQ((*found)[0].Name(), "Dicora R300");
  EXPECT_EQ((*found)[1].Name(), "A name of 22 character");  // the stack's 22 characters
  EXPECT_EQ(Backend->EnumRooms, (std::vector<int>{10}));
  // A temporary socket, closed afterwards.
  EXPECT_EQ(Backend->Closed.size(), 1u);
  EXPECT_EQ(Socket.MainSocket(), kInvalidSocket);
}

TEST_F(IrDASocket, DeviceQueryGrowsWhileItIsFull)
{
  for (std::uint8_t n = 0; n < 25; ++n) {
    Backend->Devices.push_back(Device(n, "Gauge " + std::to_string(n)));
    Backend->Ias[Backend->Devices.back().DeviceId] = Octets({0x00, 0x01, 0x06});
  }
  const auto found = Socket.DiscoverDevices();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size(), 25u);
  EXPECT_EQ(Backend->EnumRooms, (std::vector<int>{10, 20, 40}));

  Backend->Devices.resize(10);  // exactly full: asked once more with room for 20
  Backend->EnumRooms.clear();
  EXPECT_EQ(Socket.DiscoverDevices()->size(), 10u);
  EXPECT_EQ(Backend->EnumRooms, (std::vector<int>{10, 20}));
}

TEST_F(IrDASocket, WithoutAdapterDiscoveryFailsWithTheError)
{
  Backend->NoAdapter = true;
  EXPECT_FALSE(Socket.DiscoverDevices());
  EXPECT_EQ(Socket.LastError(), WSAEAFNOSUPPORT);
  Socket.ClearError();
  EXPECT_EQ(Socket.LastError(), 0);
}

TEST_F(IrDASocket, MasterSessionCompletesWithTheConnectNotification)
{
  int connected = 0;
  Socket.OnSessionConnected = [&](TWIrDASocket&) { ++connected; };
  ASSERT_TRUE(Socket.StartSession(false));
  EXPECT_EQ(Socket.State(), wsConnecting);
  EXPECT_EQ(States, (std::vector<TSocketState>{wsConnecting, wsOpened, wsConnecting}));
  const int main = Socket.MainSocket();
  EXPECT_EQ(Backend->Selects.back().Mask, 59u);
  // A second session is refused while this one runs.
  EXPECT_FALSE(Socket.StartSession(false));
  Notify(main, FD_CONNECT);
  EXPECT_EQ(Socket.State(), wsConnected);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(Socket.Transmit("ab", 2), 2);
  EXPECT_EQ(Backend->Sent, (std::vector<std::string>{"ab"}));
}

TEST_F(IrDASocket, RefusedConnectIsNoSession)
{
  int connected = 0;
  Socket.OnSessionConnected = [&](TWIrDASocket&) { ++connected; };
  ASSERT_TRUE(Socket.StartSession(false));
  Notify(Socket.MainSocket(), FD_CONNECT, WSAECONNREFUSED);
  EXPECT_EQ(Socket.State(), wsClosed);
  EXPECT_EQ(Socket.LastError(), WSAECONNREFUSED);
  EXPECT_EQ(connected, 0);
}

TEST_F(IrDASocket, ReadDeliversTheBlockAndAZeroByteReadNothing)
{
  std::vector<std::string> blocks;
  Socket.OnDataAvailable = [&](TWIrDASocket&, const TIrDABuffer& data) {
    EXPECT_EQ(data.Data[data.Length], 0);
    blocks.emplace_back(reinterpret_cast<const char*>(data.Data.data()), data.Length);
  };
  Backend->ConnectAtOnce = true;
  ASSERT_TRUE(Socket.StartSession(false));
  EXPECT_EQ(Socket.State(), wsConnected);
  const int main = Socket.MainSocket();
  Backend->Incoming[main] = {"\x02telegram\x04", ""};
  Backend->Selects.clear();
  Notify(main, FD_READ);
  Notify(main, FD_READ);  // the peer closed: 0 bytes
  EXPECT_EQ(blocks, (std::vector<std::string>{"\x02telegram\x04"}));
  // Read notifications are off while reading, and on again afterwards.
  ASSERT_EQ(Backend->Selects.size(), 4u);
  EXPECT_EQ(Backend->Selects[0].Mask, 58u);
  EXPECT_EQ(Backend->Selects[1].Mask, 59u);
}

TEST_F(IrDASocket, ListenerAcceptingASecondConnectionClosesTheFirst)
{
  std::vector<int> sessions;
  Socket.OnSessionAvailable = [&](TWIrDASocket&, int s) { sessions.push_back(s); };
  ASSERT_TRUE(Socket.StartSession(true));
  EXPECT_EQ(Socket.State(), wsListening);
  EXPECT_EQ(Socket.Mode(), 1);
  EXPECT_EQ(Backend->RegisteredIas.Octets, TWIrDASocket::ListenerParameters());
  EXPECT_NE(std::find(Backend->Calls.begin(), Backend->Calls.end(), "setias IrDA:IrCOMM Parameters"),
            Backend->Calls.end());
  EXPECT_NE(std::find(Backend->Calls.begin(), Backend->Calls.end(), "bind IrDA:IrCOMM"), Backend->Calls.end());
  EXPECT_NE(std::find(Backend->Calls.begin(), Backend->Calls.end(), "listen 2"), Backend->Calls.end());

  const int listener = Socket.MainSocket();
  Notify(listener, FD_ACCEPT);
  const int first = Socket.ConnectionSocket();
  EXPECT_EQ(Socket.State(), wsAccepting);
  Notify(listener, FD_ACCEPT);
  const int second = Socket.ConnectionSocket();
  EXPECT_NE(first, second);
  EXPECT_EQ(sessions, (std::vector<int>{first, second}));
  EXPECT_TRUE(Backend->Closed.count(first));
  EXPECT_FALSE(Backend->Closed.count(second));
  EXPECT_EQ(Socket.MainSocket(), listener);

  // The slave sends on the connection; its close ends the session.
  EXPECT_EQ(Socket.Transmit("x", 1), 1);
  int closedSessions = 0;
  Socket.OnSessionClosed = [&](TWIrDASocket&, std::uint16_t) { ++closedSessions; };
  Notify(second, FD_CLOSE);
  EXPECT_EQ(Socket.State(), wsClosed);
  EXPECT_EQ(Socket.ConnectionSocket(), kInvalidSocket);
  EXPECT_EQ(closedSessions, 1);
}

TEST_F(IrDASocket, NotificationsForOtherSocketsAreIgnored)
{
  ASSERT_TRUE(Socket.StartSession(false));
  Notify(4242, FD_CONNECT);
  EXPECT_EQ(Socket.State(), wsConnecting);
}

TEST_F(IrDASocket, DisturbingProgramAnsweredNoMakesTheConnectFail)
{
  const std::filesystem::path proc =
      std::filesystem::temp_directory_path() / ("kelvo-irda-proc-" + std::to_string(::getpid()));
  std::filesystem::create_directories(proc / "4321");
  std::ofstream(proc / "4321" / "comm") << "irblocker\n";
  Socket.Processes().SetProcRoot(proc.string());
  Socket.Processes().SetTable({{"irblocker", "Infrared blocker"}});
  std::vector<std::string> asked;
  Socket.Processes().AskHook = [&](const std::string& text) {
    asked.push_back(text);
    return false;
  };
  EXPECT_FALSE(Socket.StartSession(false));
  EXPECT_EQ(Socket.LastError(), WSAEWOULDBLOCK);
  EXPECT_EQ(Socket.MainSocket(), kInvalidSocket);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("Infrared blocker"), std::string::npos);
  std::filesystem::remove_all(proc);
}

}  // namespace
