#pragma once

// TWIrDASocket: the infrared channel of the link. It discovers devices that offer IrCOMM with the
// 9-wire service, connects to one as master or listens for one as slave, and turns the socket
// notifications into events. The socket calls go to a back-end (the kernel's IrDA sockets or a
// simulated neighbourhood, irda_backend.h).
//
// Threads: everything runs on the user-interface thread; notifications arrive as messages to the
// socket's window (MsgWindow()), which that thread pumps. Only Transmit may be called from another
// thread (the link worker); it is safe against a Close meanwhile.

#include "link/link_types.h"
#include "link/system/msg_window.h"
#include "link/transport/irda/irda_backend.h"
#include "link/system/system_process.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A received block: length byte, up to 100 data bytes, a terminating 0 byte.
struct TIrDABuffer {
  std::uint8_t Length = 0;
  std::array<std::uint8_t, 101> Data{};
};

// One discovered device.
struct TIrdaDeviceWrapper {
  TIrdaDeviceEntry Entry;
  // The device name up to its first 0 byte (at most 22 characters).
  std::string Name() const;
};
using TIrdaDevicesInfo = std::vector<TIrdaDeviceWrapper>;

class TWIrDASocket {
 public:
  static constexpr const char* kAbout = "V1.2_13.08.09_QX";
  static constexpr std::uint32_t kNotifyMessage = 1025;
  static constexpr const char* kServiceName = "IrDA:IrCOMM";
  static constexpr const char* kIasClass = "IrDA:IrCOMM";
  static constexpr const char* kIasAttribute = "Parameters";
  static constexpr int kInitialDeviceRoom = 10;

  // backend nullptr: MakeIrDABackend().
  explicit TWIrDASocket(std::shared_ptr<TIrDABackend> backend = nullptr);
  ~TWIrDASocket();
  TWIrDASocket(const TWIrDASocket&) = delete;
  TWIrDASocket& operator=(const TWIrDASocket&) = delete;

  std::string About() const { return kAbout; }
  TSocketState State() const { return FState.load(); }

  std::function<void(TWIrDASocket& sender, const TIrDABuffer& data)> OnDataAvailable;
  std::function<void(TWIrDASocket& sender)> OnSendData;
  std::function<void(TWIrDASocket& sender, std::uint16_t errCode)> OnSessionClosed;
  std::function<void(TWIrDASocket& sender, int socket)> OnSessionAvailable;
  std::function<void(TWIrDASocket& sender)> OnSessionConnected;
  std::function<void(TWIrDASocket& sender, TSocketState oldState, TSocketState newState)> OnChangeState;

  // A new main socket: IrDA stream, 9-wire mode, linger 0, non-blocking, all notifications.
  bool CreateSocket();
  // The devices in range that offer IrCOMM with the 9-wire service; nullptr when the query failed.
  std::unique_ptr<TIrdaDevicesInfo> DiscoverDevices();
  bool StartSession(bool slave);
  void Close();
  // Sends on the main socket (master) or the connection socket (slave); the back-end's result.
  int Transmit(const void* buffer, int count);
  // Reads and discards what is pending on both sockets.
  void Drain();

  // The device a master session connects to.
  void SetTargetDevice(const TIrdaDeviceId& id) { FTarget = id; }
  const TIrdaDeviceId& TargetDevice() const { return FTarget; }
  int LastError() const { return FLastError; }
  void ClearError() { FLastError = 0; }
  int MainSocket() const { return FMainSocket; }
  int ConnectionSocket() const { return FConnSocket; }
  int Mode() const { return FMode; }  // 0 master, 1 slave

  TMsgWindow& MsgWindow() { return *FWindow; }
  TWinProcesses& Processes() { return FProcesses; }
  TIrDABackend& Backend() { return *FBackend; }

  // The IrCOMM parameters a listener registers: 9-wire and 3-wire cooked, serial port.
  static const std::vector<std::uint8_t>& ListenerParameters();
  // Whether IrCOMM parameters (identifier, length, value triples) offer the 9-wire service.
  static bool OffersNineWire(const std::vector<std::uint8_t>& parameters);

 private:
  void SetState(TSocketState state);
  void Notify(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
  bool StoreError();
  // Closes a socket variable under the socket lock.
  bool CloseOne(int& socket);

  std::shared_ptr<TIrDABackend> FBackend;
  TWinProcesses FProcesses;
  std::unique_ptr<TMsgWindow> FWindow;
  mutable std::mutex FSocketLock;  // the two socket variables against Transmit on another thread
  int FConnSocket = kInvalidSocket;
  int FMainSocket = kInvalidSocket;
  int FMode = 0;
  TIrdaDeviceId FTarget{};
  int FLastError = 0;
  std::atomic<TSocketState> FState{wsClosed};
};
