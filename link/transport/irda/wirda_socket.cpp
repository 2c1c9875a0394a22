#include "link/transport/irda/wirda_socket.h"

#include <algorithm>

namespace {

// Live sockets, for the window names.
std::atomic<int> gLiveSockets{0};

// Service type parameter of IrCOMM and its 9-wire bit.
constexpr std::uint8_t kServiceTypeParameter = 0x00;
constexpr std::uint8_t kNineWireBit = 0x04;

}  // namespace

std::string TIrdaDeviceWrapper::Name() const
{
  const auto end = std::find(Entry.DeviceName.begin(), Entry.DeviceName.end(), '\0');
  return std::string(Entry.DeviceName.begin(), end);
}

const std::vector<std::uint8_t>& TWIrDASocket::ListenerParameters()
{
  static const std::vector<std::uint8_t> parameters = {0x00, 0x01, 0x06, 0x01, 0x01, 0x01};
  return parameters;
}

bool TWIrDASocket::OffersNineWire(const std::vector<std::uint8_t>& parameters)
{
  if (parameters.size() <= 2)
    return false;
  // Identifier, length, value; a triple cut short ends the walk.
  for (std::size_t i = 0; i + 2 <= parameters.size();) {
    const std::uint8_t id = parameters[i], length = parameters[i + 1];
    if (i + 2 + length > parameters.size())
      break;
    if (id == kServiceTypeParameter && length >= 1)
      return parameters[i + 2 + length - 1] & kNineWireBit;
    i += 2 + length;
  }
  return false;
}

TWIrDASocket::TWIrDASocket(std::shared_ptr<TIrDABackend> backend)
    : FBackend(backend ? std::move(backend) : MakeIrDABackend())
{
  FWindow = std::make_unique<TMsgWindow>(
      "WIrDASocketWindow" + std::to_string(gLiveSockets.load()),
      [this](std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) { Notify(msg, wParam, lParam); });
  ++gLiveSockets;
}

TWIrDASocket::~TWIrDASocket()
{
  OnChangeState = nullptr;
  Close();
  --gLiveSockets;
}

void TWIrDASocket::SetState(TSocketState state)
{
  const TSocketState old = FState.load();
  if (OnChangeState)
    OnChangeState(*this, old, state);
  FState = state;
}

bool TWIrDASocket::StoreError()
{
  FLastError = FBackend->LastError();
  return false;
}

bool TWIrDASocket::CloseOne(int& socket)
{
  std::lock_guard lk(FSocketLock);
  if (socket == kInvalidSocket)
    return true;
  return FBackend->CloseSocket(socket);
}

bool TWIrDASocket::CreateSocket()
{
  CloseOne(FMainSocket);
  const int s = FBackend->Socket();
  if (s == kInvalidSocket)
    return StoreError();
  {
    std::lock_guard lk(FSocketLock);
    FMainSocket = s;
  }
  SetState(wsOpened);
  if (!FBackend->SetNineWireMode(s) || !FBackend->SetLinger(s, true, 0) || !FBackend->SetNonBlocking(s) ||
      !FBackend->AsyncSelect(s, FWindow.get(), kNotifyMessage, kAllSocketEvents))
    return StoreError();
  return true;
}

std::unique_ptr<TIrdaDevicesInfo> TWIrDASocket::DiscoverDevices()
{
  int s = FMainSocket;
  const bool temporary = s == kInvalidSocket;
  if (temporary && (s = FBackend->Socket()) == kInvalidSocket) {
    StoreError();
    return nullptr;
  }
  // Room for ten entries first; a full answer may have left some out.
  std::vector<TIrdaDeviceEntry> entries;
  int count = 0;
  bool ok = true;
  for (int room = kInitialDeviceRoom; ok; room *= 2) {
    ok = FBackend->EnumDevices(s, room, count, entries);
    if (!ok || count < room)
      break;
  }
  std::unique_ptr<TIrdaDevicesInfo> result;
  if (!ok) {
    StoreError();
  } else {
    result = std::make_unique<TIrdaDevicesInfo>();
    for (const auto& entry : entries) {
      TIasAttribute parameters;
      if (FBackend->QueryIAS(s, entry.DeviceId, kIasClass, kIasAttribute, parameters) &&
          parameters.Type == TIasAttribute::iasOctetSeq && OffersNineWire(parameters.Octets))
        result->push_back({entry});
    }
  }
  if (temporary)
    FBackend->CloseSocket(s);
  return result;
}

bool TWIrDASocket::StartSession(bool slave)
{
  if (FMainSocket != kInvalidSocket && State() != wsClosed) {
    FLastError = FBackend->LastError() ? FBackend->LastError() : WSAEISCONN;
    return false;
  }
  SetState(wsConnecting);
  FMode = slave ? 1 : 0;
  if (slave) {
    TIasAttribute parameters;
    parameters.Type = TIasAttribute::iasOctetSeq;
    parameters.Octets = ListenerParameters();
    if (!CreateSocket() || !FBackend->SetIAS(FMainSocket, kIasClass, kIasAttribute, parameters) ||
        !FBackend->Bind(FMainSocket, kServiceName) || !FBackend->Listen(FMainSocket, 2))
      return StoreError();
    SetState(wsListening);
    return true;
  }
  for (;;) {
    if (!CreateSocket())
      return false;
    if (FBackend->Connect(FMainSocket, FTarget, kServiceName)) {
      SetState(wsConnected);
      return true;
    }
    const int error = FBackend->LastError();
    if (FProcesses.IsDisturbingProgramRunning()) {
      CloseOne(FMainSocket);
      if (FProcesses.AskAndEnd())
        continue;
      FLastError = error;
      return false;
    }
    if (error == WSAEWOULDBLOCK) {
      SetState(wsConnecting);
      return true;
    }
    FLastError = error;
    return false;
  }
}

void TWIrDASocket::Close()
{
  CloseOne(FConnSocket);
  CloseOne(FMainSocket);
}

int TWIrDASocket::Transmit(const void* buffer, int count)
{
  std::lock_guard lk(FSocketLock);
  const int s = FMode == 0 ? FMainSocket : FConnSocket;
  if (s == kInvalidSocket)
    return -1;
  return FBackend->Send(s, buffer, count);
}

void TWIrDASocket::Drain()
{
  std::uint8_t scratch[101];
  for (int s : {FConnSocket, FMainSocket})
    if (s != kInvalidSocket)
      while (FBackend->Recv(s, scratch, sizeof scratch) > 0) {
      }
}

void TWIrDASocket::Notify(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
  if (msg != kNotifyMessage)
    return;
  const int s = static_cast<int>(wParam);
  if (s == kInvalidSocket || (s != FMainSocket && s != FConnSocket))
    return;
  const auto event = static_cast<std::uint32_t>(lParam & 0xFFFF);
  switch (event) {
    case FD_CONNECT:
      CloseOne(FConnSocket);
      // A connect that failed is no connection: the error is kept and the socket counts as closed.
      if (const int error = static_cast<int>((lParam >> 16) & 0xFFFF)) {
        FLastError = error;
        SetState(wsClosed);
        break;
      }
      SetState(wsConnected);
      if (OnSessionConnected)
        OnSessionConnected(*this);
      break;
    case FD_READ: {
      if (!FBackend->AsyncSelect(s, FWindow.get(), kNotifyMessage, kAllSocketEvents & ~FD_READ))
        StoreError();
      TIrDABuffer data;
      const int n = FBackend->Recv(FMode == 0 ? FMainSocket : FConnSocket, data.Data.data(), 100);
      if (n >= 1 && n <= 100) {
        data.Length = static_cast<std::uint8_t>(n);
        data.Data[n] = 0;
        if (OnDataAvailable)
          OnDataAvailable(*this, data);
      }
      if (!FBackend->AsyncSelect(s, FWindow.get(), kNotifyMessage, kAllSocketEvents))
        StoreError();
      break;
    }
    case FD_WRITE:
      if (OnSendData)
        OnSendData(*this);
      break;
    case FD_ACCEPT: {
      CloseOne(FConnSocket);
      const int c = FBackend->Accept(FMainSocket);
      if (c != kInvalidSocket) {
        {
          std::lock_guard lk(FSocketLock);
          FConnSocket = c;
        }
        FBackend->SetNonBlocking(c);
        FBackend->AsyncSelect(c, FWindow.get(), kNotifyMessage, kAllSocketEvents);
        SetState(wsAccepting);
      }
      if (OnSessionAvailable)
        OnSessionAvailable(*this, c);
      break;
    }
    case FD_CLOSE: {
      bool closed = true;
      if (FConnSocket != kInvalidSocket)
        closed = CloseOne(FConnSocket);
      if (FConnSocket == kInvalidSocket)
        SetState(wsClosed);
      if (OnSessionClosed)
        OnSessionClosed(*this, closed ? 0 : static_cast<std::uint16_t>(FBackend->LastError()));
      break;
    }
    default:
      break;
  }
}
