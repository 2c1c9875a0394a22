#include "link/transport/usb/d2xx_unit.h"

#include "link/transport/system_roots.h"
#include "link/transport/termios_rate.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// The kernel driver's latency when nothing set it.
constexpr int kDefaultLatencyMs = 16;

int MsUntil(TClock::time_point deadline)
{
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

std::string Clip(const std::string& text)
{
  return text.substr(0, std::min(text.size(), TD2XXUnit::kTextMax));
}

// Moves up to count bytes with step (a read or a write at an offset) until all are moved, the
// line fails or the time-out runs out; done counts what moved. Failures are FT_IO_ERROR.
template <typename TStep>
FT_STATUS TransferWithin(int fd, short events, int timeoutMs, std::uint32_t count, std::uint32_t& done, TStep step)
{
  const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
  while (done < count) {
    const ssize_t n = step(done);
    if (n > 0) {
      done += static_cast<std::uint32_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno != EAGAIN)
      return FT_IO_ERROR;
    pollfd pfd{fd, events, 0};
    const int wait = MsUntil(deadline);
    if (wait == 0 || ::poll(&pfd, 1, wait) <= 0)
      break;
    if ((pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(pfd.revents & events))
      return FT_IO_ERROR;
  }
  return FT_OK;
}

}  // namespace

// One open converter. Its descriptor lives as long as the last call that uses it.
struct TD2XXUnit::TPort {
  int Fd = -1;
  std::string DevNode;
  std::string PortDir;
  std::uint32_t Baudrate = 9600;
  std::uint8_t Bits = FT_BITS_8, Stop = FT_STOP_BITS_1, Parity = FT_PARITY_NONE;
  std::uint16_t Flow = FT_FLOW_NONE;
  std::uint8_t XOn = 0x11, XOff = 0x13;
  std::uint32_t ReadTimeoutMs = 0, WriteTimeoutMs = 0;
  std::uint32_t InTransferSize = 4096, OutTransferSize = 4096;
  std::mutex ReadLock, WriteLock;
  int ClosedFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);  // ends waits when the handle is closed

  ~TPort()
  {
    if (ClosedFd >= 0)
      ::close(ClosedFd);
    if (Fd >= 0) {
      ::ioctl(Fd, TIOCNXCL);
      ::close(Fd);
    }
  }
};

TD2XXUnit::TD2XXUnit(TD2XXRoots roots) : FRoots(std::move(roots)) {}

TD2XXUnit::~TD2XXUnit() = default;

TD2XXUnit& TD2XXUnit::Instance()
{
  static TD2XXUnit unit(TD2XXRoots{SysfsRoot(), DevRoot()});
  return unit;
}

void TD2XXUnit::SetRoots(TD2XXRoots roots)
{
  std::lock_guard lk(FLock);
  FRoots = std::move(roots);
}

TD2XXRoots TD2XXUnit::Roots() const
{
  std::lock_guard lk(FLock);
  return FRoots;
}

bool TD2XXUnit::LoadDriver()
{
  FLoaded = UsbSerialSupported(Roots().Sys);
  return FLoaded;
}

void TD2XXUnit::UnloadDriver()
{
  FLoaded = false;
}

std::string TD2XXUnit::ErrorText(const std::string& wrapper, FT_STATUS status)
{
  switch (status) {
    case FT_INVALID_HANDLE:
      return wrapper + " - Invalid Handle...";
    case FT_DEVICE_NOT_FOUND:
      return wrapper + " - Device Not Found....";
    case FT_DEVICE_NOT_OPENED:
      return wrapper + " - Device Not Opened...";
    case FT_IO_ERROR:
      return wrapper + " - General IO Error...";
    case FT_INSUFFICIENT_RESOURCES:
      return wrapper + " - Insufficient Resources...";
    case FT_INVALID_PARAMETER:
      return wrapper + " - Invalid Parameter ...";
    default:
      return wrapper + " - Driver Status " + std::to_string(status) + "...";
  }
}

FT_STATUS TD2XXUnit::Done(const char* wrapper, FT_STATUS status, const std::string& detail)
{
  if (status != FT_OK && ShowErrors && ShowErrorHook)
    ShowErrorHook(detail.empty() ? ErrorText(wrapper, status) : ErrorText(wrapper, status) + "\n\n" + detail);
  return status;
}

std::shared_ptr<TD2XXUnit::TPort> TD2XXUnit::Find(FT_HANDLE handle) const
{
  std::lock_guard lk(FLock);
  const auto it = FPorts.find(handle);
  return it == FPorts.end() ? nullptr : it->second;
}

// ---- Listing ----

FT_STATUS TD2XXUnit::GetFTDeviceCount()
{
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const TD2XXRoots roots = Roots();
  FCounted = ListFtdiConverters(roots.Sys, roots.Dev);
  FDeviceCount = static_cast<std::uint32_t>(FCounted.size());
  return Done("GetFTDeviceCount", FT_OK);
}

FT_STATUS TD2XXUnit::GetFTDeviceSerialNo(std::uint32_t index)
{
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  if (index >= FCounted.size())
    return Done("GetFTDeviceSerialNo", FT_DEVICE_NOT_FOUND);
  const auto& c = FCounted[index];
  if (!c.SerialReadable)
    return Done("GetFTDeviceSerialNo", FT_IO_ERROR);
  FListString = Clip(c.SerialNumber);
  return Done("GetFTDeviceSerialNo", FT_OK);
}

FT_STATUS TD2XXUnit::GetFTDeviceDescription(std::uint32_t index)
{
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  if (index >= FCounted.size())
    return Done("GetFTDeviceDescription", FT_DEVICE_NOT_FOUND);
  const auto& c = FCounted[index];
  if (!c.DescriptionReadable)
    return Done("GetFTDeviceDescription", FT_IO_ERROR);
  FListString = Clip(c.Description);
  return Done("GetFTDeviceDescription", FT_OK);
}

// ---- Open and close ----

FT_STATUS TD2XXUnit::Open_USB_Device_By_Serial_Number(FT_HANDLE& handle, const std::string& serialNumber)
{
  static constexpr const char* kName = "Open_USB_Device_By_Serial_Number";
  handle = 0;
  FLastOpenProblem.clear();
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const std::string wanted = Clip(serialNumber);
  const TD2XXRoots roots = Roots();
  const auto converters = ListFtdiConverters(roots.Sys, roots.Dev);
  const auto it = std::find_if(converters.begin(), converters.end(), [&](const TFtdiConverter& c) {
    return c.SerialReadable && Clip(c.SerialNumber) == wanted;
  });
  if (it == converters.end()) {
    FLastOpenProblem = "No USB converter with the serial number \"" + wanted + "\" is connected.";
    return Done(kName, FT_DEVICE_NOT_FOUND);
  }

  auto port = std::make_shared<TPort>();
  port->DevNode = it->DevNode;
  port->PortDir = it->PortDir;
  port->Fd = ::open(port->DevNode.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (port->Fd < 0) {
    const int err = errno;
    if (err == EACCES || err == EPERM)
      FLastOpenProblem = "No permission to use " + port->DevNode +
                         ". Install the udev rule that comes with Kelvo 7 (packaging/udev/99-kelvo7-ftdi.rules, "
                         "see README) and make sure you are a member of the group \"dialout\" (log in again "
                         "after adding yourself).";
    else if (err == EBUSY)
      FLastOpenProblem = port->DevNode +
                         " is in use by another program (ModemManager or brltty often take "
                         "USB-serial converters; the udev rule of Kelvo 7 keeps them away).";
    else
      FLastOpenProblem = port->DevNode + ": " + std::strerror(err);
    return Done(kName, FT_DEVICE_NOT_OPENED, FLastOpenProblem);
  }
  // Exclusive, as the driver library gives a converter to one program only.
  if (::flock(port->Fd, LOCK_EX | LOCK_NB) != 0 || (::ioctl(port->Fd, TIOCEXCL) != 0 && errno != ENOTTY)) {
    FLastOpenProblem = port->DevNode + " is in use by another program.";
    return Done(kName, FT_DEVICE_NOT_OPENED, FLastOpenProblem);
  }
  if (ApplyLine(*port) != FT_OK) {
    FLastOpenProblem = port->DevNode + " cannot be configured: " + std::strerror(errno);
    return Done(kName, FT_DEVICE_NOT_OPENED, FLastOpenProblem);
  }
  ::tcflush(port->Fd, TCIOFLUSH);
  std::lock_guard lk(FLock);
  handle = FNextHandle++;
  FPorts[handle] = std::move(port);
  return FT_OK;
}

FT_STATUS TD2XXUnit::FT_Close(FT_HANDLE handle)
{
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  std::shared_ptr<TPort> port;
  {
    std::lock_guard lk(FLock);
    const auto it = FPorts.find(handle);
    if (it != FPorts.end()) {
      port = std::move(it->second);
      FPorts.erase(it);
    }
  }
  if (port) {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto r = ::write(port->ClosedFd, &one, sizeof one);
  }
  return Done("FT_Close", port ? FT_OK : FT_INVALID_HANDLE);
}

int TD2XXUnit::WaitEvents(FT_HANDLE handle, int timeoutMs, int wakeFd)
{
  const auto port = FLoaded ? Find(handle) : nullptr;
  if (!port) {
    if (wakeFd < 0)
      return 0;
    pollfd p{wakeFd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN) ? kWaitWake : 0;
  }
  pollfd fds[3] = {{port->Fd, POLLIN, 0}, {port->ClosedFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  if (::poll(fds, wakeFd >= 0 ? 3 : 2, timeoutMs) <= 0 || (fds[1].revents & POLLIN))
    return 0;
  int result = 0;
  if (fds[0].revents & POLLIN)
    result |= kWaitInput;
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
    result |= kWaitGone;
  if (wakeFd >= 0 && (fds[2].revents & POLLIN))
    result |= kWaitWake;
  return result;
}

std::string TD2XXUnit::DevNodeOf(FT_HANDLE handle) const
{
  const auto port = Find(handle);
  return port ? port->DevNode : std::string();
}

// ---- Line settings ----

FT_STATUS TD2XXUnit::ApplyLine(TPort& port)
{
  termios t{};
  if (::tcgetattr(port.Fd, &t) != 0)
    return FT_IO_ERROR;
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, B38400);
  ::cfsetospeed(&t, B38400);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t.c_cflag |= port.Bits == FT_BITS_7 ? CS7 : CS8;
  if (port.Stop == FT_STOP_BITS_2)
    t.c_cflag |= CSTOPB;
  switch (port.Parity) {
    case FT_PARITY_ODD:
      t.c_cflag |= PARENB | PARODD;
      break;
    case FT_PARITY_EVEN:
      t.c_cflag |= PARENB;
      break;
    case FT_PARITY_MARK:
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case FT_PARITY_SPACE:
      t.c_cflag |= PARENB | CMSPAR;
      break;
    default:
      break;
  }
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (port.Flow & FT_FLOW_RTS_CTS)
    t.c_cflag |= CRTSCTS;
  if (port.Flow & FT_FLOW_XON_XOFF)
    t.c_iflag |= IXON | IXOFF;
  t.c_cc[VSTART] = port.XOn;
  t.c_cc[VSTOP] = port.XOff;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::tcsetattr(port.Fd, TCSANOW, &t) != 0)
    return FT_IO_ERROR;
  return SetTtyBaudrate(port.Fd, static_cast<int>(port.Baudrate)) > 0 ? FT_OK : FT_IO_ERROR;
}

FT_STATUS TD2XXUnit::FT_SetBaudRate(FT_HANDLE handle, std::uint32_t rate)
{
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const auto port = Find(handle);
  if (!port)
    return Done("FT_SetBaudRate", FT_INVALID_HANDLE);
  if (rate == 0 || rate > 3000000)
    return Done("FT_SetBaudRate", FT_INVALID_PARAMETER);
  port->Baudrate = rate;
  return Done("FT_SetBaudRate", ApplyLine(*port));
}

FT_STATUS TD2XXUnit::FT_SetDataCharacteristics(FT_HANDLE handle, std::uint8_t bits, std::uint8_t stop,
                                               std::uint8_t parity)
{
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const auto port = Find(handle);
  if (!port)
    return Done("FT_SetDataCharacteristics", FT_INVALID_HANDLE);
  if ((bits != FT_BITS_7 && bits != FT_BITS_8) || (stop != FT_STOP_BITS_1 && stop != FT_STOP_BITS_2) ||
      parity > FT_PARITY_SPACE)
    return Done("FT_SetDataCharacteristics", FT_INVALID_PARAMETER);
  port->Bits = bits;
  port->Stop = stop;
  port->Parity = parity;
  return Done("FT_SetDataCharacteristics", ApplyLine(*port));
}

FT_STATUS TD2XXUnit::FT_SetFlowControl(FT_HANDLE handle, std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff)
{
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const auto port = Find(handle);
  if (!port)
    return Done("FT_SetFlowControl", FT_INVALID_HANDLE);
  port->Flow = mode;
  port->XOn = xon;
  port->XOff = xoff;
  return Done("FT_SetFlowControl", ApplyLine(*port));
}

FT_STATUS TD2XXUnit::FT_SetTimeouts(FT_HANDLE handle, std::uint32_t readMs, std::uint32_t writeMs)
{
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const auto port = Find(handle);
  if (!port)
    return Done("FT_SetTimeouts", FT_INVALID_HANDLE);
  port->ReadTimeoutMs = readMs;
  port->WriteTimeoutMs = writeMs;
  return Done("FT_SetTimeouts", FT_OK);
}

FT_STATUS TD2XXUnit::FT_SetLatencyTimer(FT_HANDLE handle, std::uint8_t ms)
{
  static constexpr const char* kName = "FT_SetLatencyTimer";
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const auto port = Find(handle);
  if (!port)
    return Done(kName, FT_INVALID_HANDLE);
  if (ms == 0)
    return Done(kName, FT_INVALID_PARAMETER);
  {
    std::ofstream attribute(port->PortDir + "/latency_timer");
    if (attribute && (attribute << static_cast<int>(ms) << '\n') && attribute.flush())
      return Done(kName, FT_OK);
  }
  // Without write access to the attribute (no udev rule), the driver's low-latency mode still gives
  // the tty's owner the shortest timer, which is at least as quick as the one asked for.
  if (ms < kDefaultLatencyMs) {
    serial_struct info{};
    if (::ioctl(port->Fd, TIOCGSERIAL, &info) == 0) {
      info.flags |= ASYNC_LOW_LATENCY;
      if (::ioctl(port->Fd, TIOCSSERIAL, &info) == 0)
        return Done(kName, FT_OK);
    }
  }
  return Done(kName, FT_IO_ERROR);
}

FT_STATUS TD2XXUnit::FT_SetUSBParameters(FT_HANDLE handle, std::uint32_t inSize, std::uint32_t outSize)
{
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const auto port = Find(handle);
  if (!port)
    return Done("FT_SetUSBParameters", FT_INVALID_HANDLE);
  port->InTransferSize = inSize;
  port->OutTransferSize = outSize;
  return Done("FT_SetUSBParameters", FT_OK);
}

// ---- Data ----

FT_STATUS TD2XXUnit::PurgeQueue(const char* wrapper, FT_HANDLE handle, int queue)
{
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const auto port = Find(handle);
  if (!port)
    return Done(wrapper, FT_INVALID_HANDLE);
  return Done(wrapper, ::tcflush(port->Fd, queue) == 0 ? FT_OK : FT_IO_ERROR);
}

FT_STATUS TD2XXUnit::FT_Purge_TX(FT_HANDLE handle)
{
  return PurgeQueue("FT_Purge TX", handle, TCOFLUSH);
}

FT_STATUS TD2XXUnit::FT_Purge_RX(FT_HANDLE handle)
{
  return PurgeQueue("FT_Purge RX", handle, TCIFLUSH);
}

FT_STATUS TD2XXUnit::FT_GetQueueStatus(FT_HANDLE handle, std::uint32_t& count)
{
  count = 0;
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const auto port = Find(handle);
  if (!port)
    return Done("FT_GetQueueStatus", FT_INVALID_HANDLE);
  int n = 0;
  if (::ioctl(port->Fd, FIONREAD, &n) != 0)
    return Done("FT_GetQueueStatus", FT_IO_ERROR);
  // A converter pulled out reads as an empty queue that hangs up: that is an I/O error.
  if (n == 0) {
    pollfd p{port->Fd, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
      return Done("FT_GetQueueStatus", FT_IO_ERROR);
  }
  count = static_cast<std::uint32_t>(n);
  return Done("FT_GetQueueStatus", FT_OK);
}

FT_STATUS TD2XXUnit::FT_Write(FT_HANDLE handle, const void* buffer, std::uint32_t count, std::uint32_t& written)
{
  written = 0;
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const auto port = Find(handle);
  if (!port)
    return FLastStatus = Done("FT_Write", FT_INVALID_HANDLE);
  std::lock_guard lk(port->WriteLock);
  const auto* p = static_cast<const std::uint8_t*>(buffer);
  const FT_STATUS status = TransferWithin(port->Fd, POLLOUT, port->WriteTimeoutMs, count, written,
                                          [&](std::uint32_t at) { return ::write(port->Fd, p + at, count - at); });
  return FLastStatus = Done("FT_Write", status);
}

FT_STATUS TD2XXUnit::FT_Read(FT_HANDLE handle, void* buffer, std::uint32_t count, std::uint32_t& read)
{
  read = 0;
  if (!FLoaded)
    return FT_INVALID_HANDLE;
  const auto port = Find(handle);
  if (!port)
    return FLastStatus = Done("FT_Read", FT_INVALID_HANDLE);
  std::lock_guard lk(port->ReadLock);
  auto* p = static_cast<std::uint8_t*>(buffer);
  const FT_STATUS status = TransferWithin(port->Fd, POLLIN, port->ReadTimeoutMs, count, read,
                                          [&](std::uint32_t at) { return ::read(port->Fd, p + at, count - at); });
  return FLastStatus = Done("FT_Read", status);
}
