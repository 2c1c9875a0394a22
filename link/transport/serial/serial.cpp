#include "link/transport/serial/serial.h"

#include "link/transport/serial/com_manager.h"
#include "link/transport/serial/ser_thread.h"
#include "link/transport/termios_rate.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kBaudClock = 9216000;
constexpr int kMinBaudrate = 50;
constexpr int kMaxBaudrate = 921600;

using TClock = std::chrono::steady_clock;

int MsUntil(TClock::time_point deadline)
{
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// A tty without modem lines (a pseudo-terminal) refuses these requests; that is no configuration error.
bool ModemLine(int fd, int line, bool on)
{
  if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0)
    return true;
  return errno == ENOTTY || errno == EINVAL;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// TCustomSerial

TCustomSerial::TCustomSerial(TCOMManager* manager) : FManager(manager ? manager : &TCOMManager::Instance())
{
  const auto ports = FManager->Ports();
  FCOMPort = ports.empty() ? 0 : ports.front().ComNumber;
}

TCustomSerial::~TCustomSerial() = default;

void TCustomSerial::SetCOMPort(int value)
{
  if (value == 0 || FManager->Find(value))
    FCOMPort = value;
}

void TCustomSerial::SetActive(bool value)
{
  if (value)
    Open();
  else
    Close();
}

std::string TCustomSerial::DevicePath() const
{
  std::lock_guard lock(FPathLock);
  return FDevicePath;
}

// ---------------------------------------------------------------------------------------------------
// TSerial

TSerial::TSerial(TCOMManager* manager) : TCustomSerial(manager)
{
  FWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

TSerial::~TSerial()
{
  Close();
  if (FDeadHandle >= 0)
    ::close(FDeadHandle);
  if (FWakeFd >= 0)
    ::close(FWakeFd);
}

void TSerial::SetBaudrate(int value)
{
  // Zero would divide by zero; such a rate is refused and the old one kept.
  if (value == 0)
    return;
  const int divisor = kBaudClock / value;
  // Above the clock no divisor fits: the fastest rate is the nearest the port can do.
  int rate = divisor == 0 ? kMaxBaudrate : kBaudClock / divisor;
  FBaudrate = std::clamp(rate, kMinBaudrate, kMaxBaudrate);
}

void TSerial::SetParityBit(TParityBit value)
{
  FParityBit = value;
  FParityCheck = value != TParityBit::none;
}

void TSerial::SetBufSizeTrm(int value)
{
  FBufSizeTrm = std::max(value, kMinBufSize);
}

void TSerial::SetBufSizeRec(int value)
{
  FBufSizeRec = std::max(value, kMinBufSize);
  if (FXOffLimit > FBufSizeRec)
    FXOffLimit = FBufSizeRec;
  if (FXOnLimit >= FXOffLimit)
    FXOnLimit = std::max(FXOffLimit - 1, 0);
  if (FDataSize > FBufSizeRec)
    FDataSize = FBufSizeRec;
}

void TSerial::SetXOffLimit(int value)
{
  value = std::min(value, FBufSizeRec);
  if (value <= FXOnLimit)
    value = FXOnLimit + 1;
  FXOffLimit = std::min(value, FBufSizeRec);
}

void TSerial::SetXOnLimit(int value)
{
  value = std::max(value, 0);
  if (value >= FXOffLimit)
    value = FXOffLimit - 1;
  FXOnLimit = std::max(value, 0);
}

void TSerial::SetDataSize(int value)
{
  FDataSize = std::clamp(value, 0, FBufSizeRec);
}

unsigned TSerial::EventMask() const
{
  unsigned mask = 0;
  if (OnBreak)
    mask |= EV_BREAK;
  if (OnCts)
    mask |= EV_CTS;
  if (OnDsr)
    mask |= EV_DSR;
  if (OnError)
    mask |= EV_ERR;
  if (OnRing)
    mask |= EV_RING;
  if (OnDcd)
    mask |= EV_RLSD;
  if (OnRxChar || OnData)
    mask |= EV_RXCHAR;
  if (OnEventChar)
    mask |= EV_RXFLAG;
  if (OnTxEmpty)
    mask |= EV_TXEMPTY;
  return mask;
}

bool TSerial::Configure(int fd)
{
  termios t{};
  if (::tcgetattr(fd, &t) != 0)
    return false;
  ::cfmakeraw(&t);
  // The C library refuses a termios that still carries an arbitrary rate (BOTHER) from an earlier
  // open; a standard rate here, the real one right after through SetTtyBaudrate.
  ::cfsetispeed(&t, B38400);
  ::cfsetospeed(&t, B38400);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);

  // Four data bits do not exist on a tty.
  switch (FDataBits) {
    case TDataBits::db_4:
      errno = EINVAL;
      return false;
    case TDataBits::db_5:
      t.c_cflag |= CS5;
      break;
    case TDataBits::db_6:
      t.c_cflag |= CS6;
      break;
    case TDataBits::db_7:
      t.c_cflag |= CS7;
      break;
    case TDataBits::db_8:
      t.c_cflag |= CS8;
      break;
  }
  switch (FParityBit) {
    case TParityBit::none:
      break;
    case TParityBit::odd:
      t.c_cflag |= PARENB | PARODD;
      break;
    case TParityBit::even:
      t.c_cflag |= PARENB;
      break;
    case TParityBit::mark:
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case TParityBit::space:
      t.c_cflag |= PARENB | CMSPAR;
      break;
  }
  // The tty knows one or two stop bits; 1.5 is what two give at five data bits, so both map to CSTOPB.
  if (FStopBits != TStopBits::sb_1)
    t.c_cflag |= CSTOPB;

  // Bytes with a parity error pass through unless they are to be replaced by ErrorChar; for that the
  // driver marks them (0xFF 0x00 byte) and ReadBuffer does the replacing.
  t.c_iflag &= ~(INPCK | PARMRK | IGNPAR | ISTRIP | IXON | IXOFF | IXANY);
  if (FParityCheck && FUseErrorChar)
    t.c_iflag |= INPCK | PARMRK;
  if (FHandshakeRtsCts)
    t.c_cflag |= CRTSCTS;
  if (FHandshakeXOnXOff)
    t.c_iflag |= IXON | IXOFF;
  t.c_cc[VSTART] = static_cast<cc_t>(FXOnChar);
  t.c_cc[VSTOP] = static_cast<cc_t>(FXOffChar);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &t) != 0)
    return false;

  FActualBaudrate = SetTtyBaudrate(fd, FBaudrate);
  if (FActualBaudrate == 0)
    return false;

  // DTR: raised for the DTR/DSR handshake (the tty has no DSR flow control of its own), else as set.
  if (!ModemLine(fd, TIOCM_DTR, FHandshakeDtrDsr || FDTRActive))
    return false;
  // RTS: the driver drives it under RTS/CTS flow control.
  if (!FHandshakeRtsCts && !ModemLine(fd, TIOCM_RTS, FRTSActive))
    return false;
  return true;
}

bool TSerial::Open()
{
  if (Active() || FCOMPort <= 0)
    return false;
  const std::string path = FManager->DevicePath(FCOMPort);
  if (path.empty()) {
    FLastOsError = ENODEV;
    return false;
  }
  std::unique_lock lock(FIoLock);
  if (FDeadHandle >= 0) {
    ::close(FDeadHandle);
    FDeadHandle = -1;
  }
  uint64_t drain = 0;
  if (FWakeFd >= 0 && ::read(FWakeFd, &drain, sizeof drain) < 0)
    drain = 0;

  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    FLastOsError = errno;
    return false;
  }
  // Exclusive like a COM port: no second open of the tty, no second program on the same port.
  bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (ok)
    ok = ::ioctl(fd, TIOCEXCL) == 0 || errno == ENOTTY;
  if (ok)
    ok = Configure(fd);
  if (ok)
    ::tcflush(fd, TCIOFLUSH);  // nothing from before the port was ours
  if (!ok) {
    FLastOsError = errno;
    ::close(fd);
    FActualBaudrate = 0;
    return false;
  }
  FLastOsError = 0;
  {
    std::lock_guard pathLock(FPathLock);
    FDevicePath = path;
  }
  FMarkCarry.clear();
  {
    std::lock_guard pendingLock(FPendingLock);
    FPending.clear();
  }
  FHandle.store(fd, std::memory_order_release);
  FActive.store(true, std::memory_order_release);
  lock.unlock();
  FManager->Link(FCOMPort, this);
  if (EventMask() != 0) {
    FEventThread = std::make_unique<TSerThread>(*this);
    FEventThread->Start();
  }
  return true;
}

void TSerial::StopEventThread()
{
  if (FEventThread && FEventThread->IsCurrent()) {
    // A handler closing its own port: the thread ends when the handler returns and is joined later.
    FEventThread->Terminate();
    FRetiredThread = std::move(FEventThread);
    return;
  }
  if (FRetiredThread && !FRetiredThread->IsCurrent())
    FRetiredThread.reset();
  if (!FEventThread)
    return;
  FEventThread->Terminate();
  FEventThread.reset();  // joins
}

void TSerial::ReleaseHandle(bool close)
{
  // Wake every waiter first, so the exclusive lock is not held up by a blocked read or write.
  if (FWakeFd >= 0) {
    const uint64_t one = 1;
    if (::write(FWakeFd, &one, sizeof one) < 0) {
    }
  }
  std::unique_lock lock(FIoLock);
  FActive.store(false, std::memory_order_release);
  const int fd = FHandle.exchange(-1, std::memory_order_acq_rel);
  if (fd >= 0) {
    if (close) {
      // The exclusive mark outlives the descriptor while anyone else holds the tty open.
      ::ioctl(fd, TIOCNXCL);
      ::close(fd);
    } else {
      // A removed device's descriptor stays allocated until the next Open/Close, so a poller still
      // holding the number never polls an unrelated file that reused it.
      if (FDeadHandle >= 0)
        ::close(FDeadHandle);
      FDeadHandle = fd;
    }
  }
  {
    std::lock_guard pathLock(FPathLock);
    FDevicePath.clear();
  }
  FActualBaudrate = 0;
  {
    std::lock_guard pendingLock(FPendingLock);
    FPending.clear();
  }
}

void TSerial::Close()
{
  StopEventThread();
  const bool wasActive = Active();
  ReleaseHandle(true);
  if (FDeadHandle >= 0) {
    std::unique_lock lock(FIoLock);
    ::close(FDeadHandle);
    FDeadHandle = -1;
  }
  if (wasActive)
    FManager->Link(FCOMPort, nullptr);
}

void TSerial::PortRemoved()
{
  StopEventThread();
  ReleaseHandle(false);
  FManager->Link(FCOMPort, nullptr);
  if (OnCOMRemoved)
    OnCOMRemoved(*this);
}

int TSerial::BytesWaiting()
{
  if (!Active())
    return 0;
  std::shared_lock lock(FIoLock);
  const int fd = Handle();
  if (fd < 0)
    return 0;
  int n = 0;
  if (::ioctl(fd, FIONREAD, &n) != 0)
    n = 0;
  return n + PendingCount();
}

int TSerial::TransmitWaiting()
{
  if (!Active())
    return 0;
  std::shared_lock lock(FIoLock);
  const int fd = Handle();
  int n = 0;
  if (fd < 0 || ::ioctl(fd, TIOCOUTQ, &n) != 0)
    n = 0;
  return n;
}

void TSerial::Purge(unsigned flags)
{
  if (!Active())
    return;
  std::shared_lock lock(FIoLock);
  const int fd = Handle();
  if (fd < 0)
    return;
  const bool rx = flags & (PURGE_RXABORT | PURGE_RXCLEAR);
  const bool tx = flags & (PURGE_TXABORT | PURGE_TXCLEAR);
  if (rx && tx)
    ::tcflush(fd, TCIOFLUSH);
  else if (rx)
    ::tcflush(fd, TCIFLUSH);
  else if (tx)
    ::tcflush(fd, TCOFLUSH);
  if (rx) {
    std::lock_guard pendingLock(FPendingLock);
    FPending.clear();
    FMarkCarry.clear();
  }
}

int TSerial::WriteBuffer(const void* buf, int count)
{
  if (count <= 0 || !Active())
    return 0;
  std::shared_lock lock(FIoLock);
  const int fd = Handle();
  if (fd < 0)
    return 0;
  const auto* p = static_cast<const uint8_t*>(buf);
  int done = 0;
  // Total write time-out as the port always had it: constant + a per-byte multiplier from the rate.
  const bool bounded = FTrmTimeOut > 0;
  const int perByte = std::max(1, 12000 / std::max(FBaudrate, 1));
  const auto deadline = TClock::now() + std::chrono::milliseconds(FTrmTimeOut + perByte * count);
  while (done < count) {
    const ssize_t n = ::write(fd, p + done, static_cast<size_t>(count - done));
    if (n > 0) {
      done += static_cast<int>(n);
      FTxPending.store(true, std::memory_order_release);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno != EAGAIN)
      break;
    if (!FSyncWait)
      break;
    pollfd fds[2] = {{fd, POLLOUT, 0}, {FWakeFd, POLLIN, 0}};
    const int r = ::poll(fds, 2, bounded ? MsUntil(deadline) : -1);
    if (r <= 0 || (fds[1].revents & POLLIN) || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)))
      break;
  }
  return done;
}

int TSerial::PendingCount()
{
  if (!FPendingUsed.load(std::memory_order_acquire))
    return 0;
  std::lock_guard pendingLock(FPendingLock);
  return static_cast<int>(FPending.size());
}

int TSerial::ReadFiltered(int fd, uint8_t* out, int count)
{
  // Under the pending lock, so bytes the event thread read ahead always come before newer ones.
  std::lock_guard pendingLock(FPendingLock);
  const int got = std::min<int>(count, static_cast<int>(FPending.size()));
  std::copy_n(FPending.begin(), got, out);
  FPending.erase(FPending.begin(), FPending.begin() + got);
  if (got == count)
    return got;
  const ssize_t n = ::read(fd, out + got, static_cast<size_t>(count - got));
  if (n <= 0)
    return got > 0 ? got : static_cast<int>(n);
  int end = got + static_cast<int>(n);
  if (FParityCheck && FUseErrorChar)
    end = got + Unmark(out + got, end - got);
  if (FEliminateNullChar)
    end = static_cast<int>(std::remove(out + got, out + end, 0) - out);
  return end;
}

int TSerial::Unmark(uint8_t* data, int count)
{
  // The driver marks a byte with a parity or framing error as 0xFF 0x00 byte and doubles a real 0xFF;
  // a sequence cut at the end of a read is carried to the next one.
  std::vector<uint8_t> in(FMarkCarry.begin(), FMarkCarry.end());
  in.insert(in.end(), data, data + count);
  FMarkCarry.clear();
  int out = 0;
  size_t i = 0;
  while (i < in.size()) {
    if (in[i] != 0xFF) {
      data[out++] = in[i++];
      continue;
    }
    if (i + 1 >= in.size())
      break;
    if (in[i + 1] == 0xFF) {
      data[out++] = 0xFF;
      i += 2;
      continue;
    }
    if (i + 2 >= in.size())
      break;
    data[out++] = static_cast<uint8_t>(FErrorChar);
    i += 3;
  }
  FMarkCarry.assign(in.begin() + static_cast<long>(i), in.end());
  return out;
}

int TSerial::ReadBuffer(void* buf, int count)
{
  if (count <= 0 || !Active())
    return 0;
  std::shared_lock lock(FIoLock);
  const int fd = Handle();
  if (fd < 0)
    return 0;
  auto* p = static_cast<uint8_t*>(buf);
  if (!FSyncWait) {
    int waiting = 0;
    if (::ioctl(fd, FIONREAD, &waiting) != 0)
      waiting = 0;
    const int want = std::min(count, waiting + PendingCount());
    if (want <= 0)
      return 0;
    const int n = ReadFiltered(fd, p, want);
    return n > 0 ? n : 0;
  }

  // Waiting read: interval time-out between bytes and a total time-out, both from RecTimeOut; without
  // RecTimeOut it waits for all bytes (or until the port closes).
  const bool bounded = FRecTimeOut > 0;
  const int perByte = std::max(1, 12000 / std::max(FBaudrate, 1));
  const auto total = TClock::now() + std::chrono::milliseconds(FRecTimeOut + perByte * count);
  int done = 0;
  while (done < count) {
    const int n = ReadFiltered(fd, p + done, count - done);
    if (n > 0) {
      done += n;
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno != EAGAIN)
      break;
    int wait = -1;
    if (bounded) {
      wait = MsUntil(total);
      if (done > 0)
        wait = std::min(wait, FRecTimeOut);
      if (wait == 0)
        break;
    }
    pollfd fds[2] = {{fd, POLLIN, 0}, {FWakeFd, POLLIN, 0}};
    const int r = ::poll(fds, 2, wait);
    if (r <= 0 || (fds[1].revents & POLLIN) || (fds[0].revents & (POLLERR | POLLNVAL)))
      break;
    if ((fds[0].revents & POLLHUP) && !(fds[0].revents & POLLIN))
      break;
  }
  return done;
}

std::string TSerial::ReadString()
{
  const int waiting = BytesWaiting();
  if (waiting <= 0)
    return {};
  std::string s(static_cast<size_t>(waiting), '\0');
  // All waiting bytes, without waiting for more.
  const bool sync = FSyncWait;
  FSyncWait = false;
  const int n = ReadBuffer(s.data(), waiting);
  FSyncWait = sync;
  s.resize(static_cast<size_t>(std::max(n, 0)));
  return s;
}

int TSerial::WriteString(const std::string& s)
{
  return WriteBuffer(s.data(), static_cast<int>(s.size()));
}

bool TSerial::WaitReadable(int timeoutMs)
{
  if (!Active())
    return false;
  std::shared_lock lock(FIoLock);
  const int fd = Handle();
  if (fd < 0)
    return false;
  if (PendingCount() > 0)
    return true;
  pollfd fds[2] = {{fd, POLLIN, 0}, {FWakeFd, POLLIN, 0}};
  const int r = ::poll(fds, 2, timeoutMs);
  return r > 0 && (fds[0].revents & POLLIN) && !(fds[1].revents & POLLIN);
}

int TSerial::WaitEvents(int timeoutMs, int extraFd)
{
  if (!Active()) {
    // Closed: only the caller's descriptor can wake us.
    if (extraFd < 0)
      return 0;
    pollfd p{extraFd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN) ? kWaitExtra : 0;
  }
  std::shared_lock lock(FIoLock);
  const int fd = Handle();
  if (fd < 0)
    return 0;
  if (PendingCount() > 0)
    return kWaitPort;
  pollfd fds[3] = {{fd, POLLIN, 0}, {FWakeFd, POLLIN, 0}, {extraFd, POLLIN, 0}};
  const int r = ::poll(fds, extraFd >= 0 ? 3 : 2, timeoutMs);
  if (r <= 0)
    return 0;
  int result = 0;
  const bool closing = fds[1].revents & POLLIN;
  if ((fds[0].revents & POLLIN) && !closing)
    result |= kWaitPort;
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !closing)
    result |= kWaitHangup;
  if (extraFd >= 0 && (fds[2].revents & POLLIN))
    result |= kWaitExtra;
  return result;
}

TSerialSettings TSerial::GetSettings() const
{
  TSerialSettings s;
  s.Valid = true;
  s.COMPort = FCOMPort;
  s.Baudrate = FBaudrate;
  s.DataBits = FDataBits;
  s.ParityBit = FParityBit;
  s.StopBits = FStopBits;
  s.BufSizeTrm = FBufSizeTrm;
  s.BufSizeRec = FBufSizeRec;
  s.HandshakeRtsCts = FHandshakeRtsCts;
  s.HandshakeDtrDsr = FHandshakeDtrDsr;
  s.HandshakeXOnXOff = FHandshakeXOnXOff;
  s.RTSActive = FRTSActive;
  s.DTRActive = FDTRActive;
  s.XOnChar = FXOnChar;
  s.XOffChar = FXOffChar;
  s.XOffLimit = FXOffLimit;
  s.XOnLimit = FXOnLimit;
  s.ErrorChar = FErrorChar;
  s.EofChar = FEofChar;
  s.EventChar = FEventChar;
  s.ContinueOnXOff = FContinueOnXOff;
  s.UseErrorChar = FUseErrorChar;
  s.EliminateNullChar = FEliminateNullChar;
  s.AbortOnError = FAbortOnError;
  s.RecTimeOut = FRecTimeOut;
  s.TrmTimeOut = FTrmTimeOut;
  return s;
}

void TSerial::SetSettings(const TSerialSettings& s)
{
  if (!s.Valid)
    return;
  SetCOMPort(s.COMPort);
  SetBaudrate(s.Baudrate);
  SetDataBits(s.DataBits);
  SetParityBit(s.ParityBit);
  SetStopBits(s.StopBits);
  SetBufSizeTrm(s.BufSizeTrm);
  SetBufSizeRec(s.BufSizeRec);
  SetHandshakeRtsCts(s.HandshakeRtsCts);
  SetHandshakeDtrDsr(s.HandshakeDtrDsr);
  SetHandshakeXOnXOff(s.HandshakeXOnXOff);
  SetRTSActive(s.RTSActive);
  SetDTRActive(s.DTRActive);
  SetXOnChar(s.XOnChar);
  SetXOffChar(s.XOffChar);
  // The two limits guard each other; starting the XON limit from 0 lets a consistent pair arrive as
  // given whatever the current pair was.
  FXOnLimit = 0;
  SetXOffLimit(s.XOffLimit);
  SetXOnLimit(s.XOnLimit);
  SetErrorChar(s.ErrorChar);
  SetEofChar(s.EofChar);
  SetEventChar(s.EventChar);
  SetContinueOnXOff(s.ContinueOnXOff);
  SetUseErrorChar(s.UseErrorChar);
  SetEliminateNullChar(s.EliminateNullChar);
  SetAbortOnError(s.AbortOnError);
  SetRecTimeOut(s.RecTimeOut);
  SetTrmTimeOut(s.TrmTimeOut);
}

std::string TSerial::SettingsToString() const
{
  return SerialSettingsToString(GetSettings());
}

bool TSerial::SettingsFromString(const std::string& text, TSerialSettings& out) const
{
  if (text.size() > 4 && SerialSettingsFromString(text, out))
    return true;
  out = GetSettings();
  out.Valid = false;
  return false;
}

void TSerial::Dispatch(const TSerialNotifyEvent& handler)
{
  if (!handler || !FEnableEvents)
    return;
  if (FSyncEventHandling && Synchronize)
    Synchronize([&] { handler(*this); });
  else
    handler(*this);
}
