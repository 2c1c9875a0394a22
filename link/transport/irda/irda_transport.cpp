/*
 * Supplies the byte stream of an infrared connection to the layer above. TIrDAInput is a locked
 * byte queue fed from the socket's data callback, with an eventfd that stays readable while bytes
 * wait, so Wait() can poll it together with the close signal and the caller's wake descriptor.
 * TIrDATransport keeps the socket and settings in a shared TLink, and a reconnect task posted to
 * the socket's message window reaches it through a weak pointer, so the task does nothing once the
 * link is gone. Open() connects, Write() transmits directly, and Read() drains the queue.
 */
#include "link/transport/irda/irda_transport.h"

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// How long a write waits for room in the socket before it gives up on the rest.
constexpr int kWriteWaitMs = 100;

void Signal(int fd)
{
  const std::uint64_t one = 1;
  // Adds one to the eventfd counter. With EFD_NONBLOCK, a write that would overflow the counter
  // fails, and that failure is ignored.
  [[maybe_unused]] auto r = ::write(fd, &one, sizeof one);
}

void Consume(int fd)
{
  std::uint64_t v;
  // Without EFD_SEMAPHORE a read resets the counter to zero; on an already empty counter it fails
  // with EAGAIN, which is ignored.
  [[maybe_unused]] auto r = ::read(fd, &v, sizeof v);
}

}  // namespace

// ---- TIrDAInput ----

TIrDAInput::TIrDAInput()
{
  FEventFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

TIrDAInput::~TIrDAInput()
{
  if (FEventFd >= 0)
    ::close(FEventFd);
}

void TIrDAInput::Push(const std::uint8_t* data, int count)
{
  if (count <= 0)
    return;
  std::lock_guard lk(FLock);
  FBytes.insert(FBytes.end(), data, data + count);
  // Signalled on every push; Wait() only needs the counter to be nonzero.
  Signal(FEventFd);
}

int TIrDAInput::Count()
{
  std::lock_guard lk(FLock);
  return static_cast<int>(FBytes.size());
}

int TIrDAInput::Pop(std::uint8_t* buffer, int count)
{
  std::lock_guard lk(FLock);
  const int n = std::min(count, static_cast<int>(FBytes.size()));
  std::copy_n(FBytes.begin(), n, buffer);
  FBytes.erase(FBytes.begin(), FBytes.begin() + n);
  // The eventfd is reset only once the queue is empty, so it stays readable while bytes remain.
  if (FBytes.empty())
    Consume(FEventFd);
  return n;
}

void TIrDAInput::Clear()
{
  std::lock_guard lk(FLock);
  FBytes.clear();
  Consume(FEventFd);
}

// ---- TIrDATransport ----

TIrDATransport::TIrDATransport(std::shared_ptr<TWIrDASocket> socket, std::shared_ptr<TIrDAInput> input,
                               TIrDASettings settings)
    : FLink(std::make_shared<TLink>()), FSocket(socket), FInput(std::move(input))
{
  // The initializer list already copied socket into FSocket, so moving it here leaves both holders
  // sharing it.
  FLink->Socket = std::move(socket);
  FLink->Settings = std::move(settings);
  FClosedFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

TIrDATransport::~TIrDATransport()
{
  if (FClosedFd >= 0)
    ::close(FClosedFd);
}

bool TIrDATransport::ConnectIrDA()
{
  return FLink->Connect();
}

bool TIrDATransport::TLink::Connect()
{
  TWIrDASocket& socket = *Socket;
  // Any earlier session is closed first, so the reconnect task can rerun Connect() on a socket
  // still open.
  if (socket.State() != wsClosed)
    socket.Close();
  // The slave only starts listening and returns, because the peer connects later.
  if (Settings.Slave)
    return socket.StartSession(true);

  const auto devices = socket.DiscoverDevices();
  if (!devices)
    return false;
  // The first device whose name matches exactly is used when names repeat.
  const auto it = std::find_if(devices->begin(), devices->end(),
                               [&](const TIrdaDeviceWrapper& d) { return d.Name() == Settings.DeviceName; });
  if (it == devices->end())
    return false;
  socket.SetTargetDevice(it->Entry.DeviceId);
  if (!socket.StartSession(false))
    return false;
  // The session comes with the connect notification, within the reception time-out.
  const auto deadline = TClock::now() + std::chrono::milliseconds(Settings.ConnectTimeoutMs);
  // Pumps both the caller's messages and the socket's window, and waits briefly whenever Pump()
  // handled nothing. With ConnectTimeoutMs 3000, it gives up after about three seconds unless
  // connected or closed.
  while (socket.State() != wsConnected && socket.State() != wsClosed && TClock::now() < deadline) {
    if (Settings.ProcessMessages)
      Settings.ProcessMessages();
    if (socket.MsgWindow().Pump() == 0)
      socket.MsgWindow().WaitPending(1);
  }
  return socket.State() == wsConnected;
}

bool TIrDATransport::Open()
{
  FInput->Clear();
  if (!ConnectIrDA())
    return false;
  FLink->Open = true;
  return true;
}

void TIrDATransport::Close()
{
  // The exchange makes Close() run once per Open(); only the first call closes the socket and
  // signals FClosedFd.
  if (!FLink->Open.exchange(false))
    return;
  if (FSocket->State() != wsClosed)
    FSocket->Close();
  Signal(FClosedFd);
}

bool TIrDATransport::Active() const
{
  return FLink->Open.load();
}

int TIrDATransport::BytesWaiting()
{
  return FLink->Open ? FInput->Count() : 0;
}

int TIrDATransport::Read(std::uint8_t* buffer, int count)
{
  return FLink->Open && count > 0 ? FInput->Pop(buffer, count) : 0;
}

int TIrDATransport::Write(const std::uint8_t* data, int count)
{
  if (!FLink->Open || count <= 0)
    return 0;
  const TSocketState state = FSocket->State();
  if (state != wsConnected && state != wsAccepting) {
    // The session is down: reconnect on the user-interface thread; this telegram is lost.
    if (!FLink->Reconnecting.exchange(true)) {
      std::weak_ptr<TLink> weak = FLink;
      FSocket->MsgWindow().PostTask([weak] {
        if (const auto link = weak.lock()) {
          if (link->Open)
            link->Connect();
          link->Reconnecting = false;
        }
      });
    }
    return 0;
  }
  int done = 0;
  const auto deadline = TClock::now() + std::chrono::milliseconds(kWriteWaitMs);
  while (done < count && FLink->Open) {
    const int n = FSocket->Transmit(data + done, count - done);
    if (n > 0) {
      done += n;
      continue;
    }
    // Stops on a zero return, on any error but WSAEWOULDBLOCK, or after kWriteWaitMs of retrying,
    // so the count returned can be less than count.
    if (n == 0 || FSocket->Backend().LastError() != WSAEWOULDBLOCK || TClock::now() >= deadline)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done;
}

void TIrDATransport::Purge()
{
  FInput->Clear();
  // What the socket still holds is read and dropped where the socket lives.
  std::weak_ptr<TWIrDASocket> socket = FSocket;
  FSocket->MsgWindow().PostTask([socket] {
    if (const auto s = socket.lock())
      s->Drain();
  });
}

int TIrDATransport::Wait(int timeoutMs, int wakeFd)
{
  if (!FLink->Open)
    return 0;
  // Bytes already queued return at once without polling.
  if (FInput->Count() > 0)
    return kInput;
  pollfd fds[3] = {{FInput->Handle(), POLLIN, 0}, {FClosedFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  // Readiness of FClosedFd returns 0 even if input also arrived, and wakeFd is polled only when it
  // is valid.
  if (::poll(fds, wakeFd >= 0 ? 3 : 2, timeoutMs) <= 0 || (fds[1].revents & POLLIN))
    return 0;
  int result = 0;
  // The result is a bit mask, so kInput and kWake can both be set.
  if (FInput->Count() > 0)
    result |= kInput;
  if (wakeFd >= 0 && (fds[2].revents & POLLIN))
    result |= kWake;
  return result;
}
