#pragma once

// The socket calls the infrared layer makes, behind one interface with two implementations: the
// kernel's IrDA socket family (for a system that still has it) and a simulated neighbourhood reached
// over a Unix-domain socket (the simulated gauge offers one). Socket handles are integers, -1 when
// invalid; errors are kept as the socket library's codes (LastError), so the layer above reads them
// as it always did.
//
// Notifications work as the socket library's asynchronous select: AsyncSelect asks for the events of
// a mask, each of which is posted at most once to the window as (message, socket, event bits with the
// error in the high word) until the call that re-enables it (Recv for read, Accept for accept, another
// AsyncSelect for all). All calls but the notifications belong to the user-interface thread, except
// Send, which the link worker may call while no other call runs on that socket.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMsgWindow;

// Socket library error codes the layer tells apart.
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAEINVAL = 10022;

// Event bits of the notifications.
inline constexpr std::uint32_t FD_READ = 0x01;
inline constexpr std::uint32_t FD_WRITE = 0x02;
inline constexpr std::uint32_t FD_ACCEPT = 0x08;
inline constexpr std::uint32_t FD_CONNECT = 0x10;
inline constexpr std::uint32_t FD_CLOSE = 0x20;
inline constexpr std::uint32_t kAllSocketEvents = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;  // 59

inline constexpr int kInvalidSocket = -1;

using TIrdaDeviceId = std::array<std::uint8_t, 4>;

// One device entry as the stack reports it.
struct TIrdaDeviceEntry {
  TIrdaDeviceId DeviceId{};
  std::array<char, 22> DeviceName{};  // not necessarily 0-terminated
  std::uint8_t Hints1 = 0, Hints2 = 0;
  std::uint8_t CharSet = 0;
};

// An attribute of a device's information base.
struct TIasAttribute {
  enum TType { iasMissing = 0, iasInteger = 1, iasOctetSeq = 2, iasString = 3 };
  TType Type = iasMissing;
  std::int32_t Integer = 0;
  std::vector<std::uint8_t> Octets;  // octet sequence, or the bytes of a string
};

class TIrDABackend {
 public:
  virtual ~TIrDABackend() = default;

  virtual int Socket() = 0;
  // The IrCOMM 9-wire mode of the socket.
  virtual bool SetNineWireMode(int s) = 0;
  // Linger on with the given time (0: close drops what is unsent at once).
  virtual bool SetLinger(int s, bool on, int seconds) = 0;
  virtual bool SetNonBlocking(int s) = 0;
  // Notifications of mask (0: none) to window as message msg.
  virtual bool AsyncSelect(int s, TMsgWindow* window, std::uint32_t msg, std::uint32_t mask) = 0;
  // The device list into room for `room` entries: count is the number the stack reported (at most
  // room), devices the entries.
  virtual bool EnumDevices(int s, int room, int& count, std::vector<TIrdaDeviceEntry>& devices) = 0;
  virtual bool QueryIAS(int s, const TIrdaDeviceId& device, const std::string& className,
                        const std::string& attributeName, TIasAttribute& value) = 0;
  virtual bool SetIAS(int s, const std::string& className, const std::string& attributeName,
                      const TIasAttribute& value) = 0;
  virtual bool Bind(int s, const std::string& serviceName) = 0;
  virtual bool Listen(int s, int backlog) = 0;
  // Non-blocking sockets report WSAEWOULDBLOCK and complete with an FD_CONNECT notification.
  virtual bool Connect(int s, const TIrdaDeviceId& device, const std::string& serviceName) = 0;
  virtual int Accept(int s) = 0;
  // Bytes received (0: the peer closed), -1 on an error (WSAEWOULDBLOCK: nothing there).
  virtual int Recv(int s, void* buffer, int length) = 0;
  virtual int Send(int s, const void* data, int length) = 0;
  // Closes s and sets it to kInvalidSocket on success.
  virtual bool CloseSocket(int& s) = 0;
  virtual int LastError() const = 0;
};

// The simulated neighbourhood when $KELVO7_IRDA_SOCKET names one, else the kernel's IrDA sockets.
std::shared_ptr<TIrDABackend> MakeIrDABackend();
