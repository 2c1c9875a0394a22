#include "link/transport/irda/irda_fd_backend.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// As the socket library keeps it: per thread.
thread_local int tLastError = 0;

int WsaCode(int e)
{
  switch (e) {
    case EAGAIN:
    case EINPROGRESS:
      return WSAEWOULDBLOCK;
    case ECONNREFUSED:
    case ENOENT:
      return WSAECONNREFUSED;
    case ETIMEDOUT:
      return WSAETIMEDOUT;
    case ECONNRESET:
    case EPIPE:
      return WSAECONNRESET;
    case EAFNOSUPPORT:
      return WSAEAFNOSUPPORT;
    case EBADF:
    case ENOTSOCK:
      return WSAENOTSOCK;
    case EISCONN:
      return WSAEISCONN;
    case EINVAL:
      return WSAEINVAL;
    default:
      return 10000 + e;  // the library numbers the rest after the BSD codes
  }
}

}  // namespace

bool TIrDAFdBackend::Fail(int errnoValue)
{
  tLastError = WsaCode(errnoValue);
  return false;
}

bool TIrDAFdBackend::FailWith(int wsaCode)
{
  tLastError = wsaCode;
  return false;
}

void TIrDAFdBackend::Succeeded()
{
  tLastError = 0;
}

int TIrDAFdBackend::LastError() const
{
  return tLastError;
}

bool TIrDAFdBackend::IsNonBlocking(int s)
{
  const int flags = ::fcntl(s, F_GETFL);
  return flags >= 0 && (flags & O_NONBLOCK);
}

bool TIrDAFdBackend::SetLinger(int s, bool on, int seconds)
{
  const linger l{on ? 1 : 0, seconds};
  if (::setsockopt(s, SOL_SOCKET, SO_LINGER, &l, sizeof l) != 0)
    return Fail(errno);
  Succeeded();
  return true;
}

bool TIrDAFdBackend::SetNonBlocking(int s)
{
  const int flags = ::fcntl(s, F_GETFL);
  if (flags < 0 || ::fcntl(s, F_SETFL, flags | O_NONBLOCK) != 0)
    return Fail(errno);
  Succeeded();
  return true;
}

bool TIrDAFdBackend::AsyncSelect(int s, TMsgWindow* window, std::uint32_t msg, std::uint32_t mask)
{
  if (s < 0)
    return FailWith(WSAENOTSOCK);
  FNotifier.Select(s, window, msg, mask);
  Succeeded();
  return true;
}

int TIrDAFdBackend::Accept(int s)
{
  const int c = ::accept4(s, nullptr, nullptr, SOCK_CLOEXEC);
  const int err = errno;
  FNotifier.Reenable(s, FD_ACCEPT);
  if (c < 0) {
    Fail(err);
    return kInvalidSocket;
  }
  FNotifier.SetConnected(c);
  Succeeded();
  return c;
}

int TIrDAFdBackend::Recv(int s, void* buffer, int length)
{
  const ssize_t n = ::recv(s, buffer, static_cast<std::size_t>(length), MSG_DONTWAIT);
  const int err = errno;
  FNotifier.Reenable(s, FD_READ);
  if (n < 0) {
    Fail(err);
    return -1;
  }
  Succeeded();
  return static_cast<int>(n);
}

int TIrDAFdBackend::Send(int s, const void* data, int length)
{
  const ssize_t n = ::send(s, data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
  if (n < 0) {
    Fail(errno);
    return -1;
  }
  Succeeded();
  return static_cast<int>(n);
}

bool TIrDAFdBackend::CloseSocket(int& s)
{
  if (s < 0)
    return FailWith(WSAENOTSOCK);
  FNotifier.Remove(s);
  Forget(s);
  if (::close(s) != 0)
    return Fail(errno);
  s = kInvalidSocket;
  Succeeded();
  return true;
}
