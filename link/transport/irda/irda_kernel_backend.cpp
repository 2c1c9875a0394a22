#include "link/transport/irda/irda_kernel_backend.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The kernel's IrDA socket interface as it was (the headers went with the stack).
constexpr int kAfIrda = 23;
constexpr int kSolIrlmp = 266;
constexpr int kIrlmpEnumDevices = 1;
constexpr int kIrlmpIasSet = 2;
constexpr int kIrlmpIasQuery = 3;
constexpr std::uint8_t kLsapAny = 0xFF;

struct TSockaddrIrda {
  sa_family_t sir_family;
  std::uint8_t sir_lsap_sel;
  std::uint32_t sir_addr;
  char sir_name[25];
};

struct TIrdaDeviceInfo {
  std::uint32_t saddr;
  std::uint32_t daddr;
  char info[22];
  std::uint8_t charset;
  std::uint8_t hints[2];
};

struct TIrdaDeviceList {
  std::uint32_t len;
  TIrdaDeviceInfo dev[1];
};

struct TIrdaIasSet {
  char irda_class_name[64];
  char irda_attrib_name[256];
  unsigned int irda_attrib_type;
  union {
    unsigned int irda_attrib_int;
    struct {
      unsigned short len;
      std::uint8_t octet_seq[1024];
    } irda_attrib_octet_seq;
    struct {
      std::uint8_t len;
      std::uint8_t charset;
      std::uint8_t string[256];
    } irda_attrib_string;
  } attribute;
  std::uint32_t daddr;
};

std::uint32_t Address(const TIrdaDeviceId& id)
{
  std::uint32_t a = 0;
  std::memcpy(&a, id.data(), sizeof a);
  return a;
}

void CopyName(char* out, std::size_t size, const std::string& name)
{
  std::memset(out, 0, size);
  std::memcpy(out, name.data(), std::min(name.size(), size - 1));
}

}  // namespace

int TIrDAKernelBackend::Socket()
{
  const int s = ::socket(kAfIrda, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    Fail(errno);
    return kInvalidSocket;
  }
  Succeeded();
  return s;
}

bool TIrDAKernelBackend::SetNineWireMode(int s)
{
  // The Linux stack has no 9-wire option: IrCOMM runs over the stream socket as it is.
  if (s < 0)
    return FailWith(WSAENOTSOCK);
  Succeeded();
  return true;
}

bool TIrDAKernelBackend::EnumDevices(int s, int room, int& count, std::vector<TIrdaDeviceEntry>& devices)
{
  count = 0;
  devices.clear();
  std::vector<std::uint8_t> buffer(offsetof(TIrdaDeviceList, dev) + sizeof(TIrdaDeviceInfo) * std::max(room, 1));
  socklen_t length = static_cast<socklen_t>(buffer.size());
  if (::getsockopt(s, kSolIrlmp, kIrlmpEnumDevices, buffer.data(), &length) != 0) {
    // An empty neighbourhood is no failure.
    if (errno == EAGAIN) {
      Succeeded();
      return true;
    }
    return Fail(errno);
  }
  std::uint32_t reported = 0;
  std::memcpy(&reported, buffer.data(), sizeof reported);
  // The entries follow the count, aligned as the kernel's structure has them.
  const std::size_t offset = offsetof(TIrdaDeviceList, dev);
  const std::size_t fit = (length > offset ? length - offset : 0) / sizeof(TIrdaDeviceInfo);
  count = static_cast<int>(std::min<std::size_t>({reported, fit, static_cast<std::size_t>(room)}));
  for (int i = 0; i < count; ++i) {
    TIrdaDeviceInfo info;
    std::memcpy(&info, buffer.data() + offset + i * sizeof info, sizeof info);
    TIrdaDeviceEntry e;
    std::memcpy(e.DeviceId.data(), &info.daddr, 4);
    std::memcpy(e.DeviceName.data(), info.info, e.DeviceName.size());
    e.Hints1 = info.hints[0];
    e.Hints2 = info.hints[1];
    e.CharSet = info.charset;
    devices.push_back(e);
  }
  Succeeded();
  return true;
}

bool TIrDAKernelBackend::QueryIAS(int s, const TIrdaDeviceId& device, const std::string& className,
                                  const std::string& attributeName, TIasAttribute& value)
{
  value = {};
  TIrdaIasSet ias{};
  CopyName(ias.irda_class_name, sizeof ias.irda_class_name, className);
  CopyName(ias.irda_attrib_name, sizeof ias.irda_attrib_name, attributeName);
  ias.daddr = Address(device);
  socklen_t length = sizeof ias;
  if (::getsockopt(s, kSolIrlmp, kIrlmpIasQuery, &ias, &length) != 0)
    return Fail(errno);
  value.Type = static_cast<TIasAttribute::TType>(ias.irda_attrib_type);
  if (value.Type == TIasAttribute::iasInteger) {
    value.Integer = static_cast<std::int32_t>(ias.attribute.irda_attrib_int);
  } else if (value.Type == TIasAttribute::iasOctetSeq) {
    const auto& o = ias.attribute.irda_attrib_octet_seq;
    value.Octets.assign(o.octet_seq, o.octet_seq + std::min<std::size_t>(o.len, sizeof o.octet_seq));
  } else if (value.Type == TIasAttribute::iasString) {
    const auto& t = ias.attribute.irda_attrib_string;
    value.Octets.assign(t.string, t.string + std::min<std::size_t>(t.len, sizeof t.string));
  }
  Succeeded();
  return true;
}

bool TIrDAKernelBackend::SetIAS(int s, const std::string& className, const std::string& attributeName,
                                const TIasAttribute& value)
{
  TIrdaIasSet ias{};
  CopyName(ias.irda_class_name, sizeof ias.irda_class_name, className);
  CopyName(ias.irda_attrib_name, sizeof ias.irda_attrib_name, attributeName);
  ias.irda_attrib_type = value.Type;
  auto& o = ias.attribute.irda_attrib_octet_seq;
  o.len = static_cast<unsigned short>(std::min(value.Octets.size(), sizeof o.octet_seq));
  std::copy_n(value.Octets.begin(), o.len, o.octet_seq);
  if (value.Type == TIasAttribute::iasInteger)
    ias.attribute.irda_attrib_int = static_cast<unsigned>(value.Integer);
  if (::setsockopt(s, kSolIrlmp, kIrlmpIasSet, &ias, sizeof ias) != 0)
    return Fail(errno);
  Succeeded();
  return true;
}

bool TIrDAKernelBackend::Bind(int s, const std::string& serviceName)
{
  TSockaddrIrda a{};
  a.sir_family = kAfIrda;
  a.sir_lsap_sel = kLsapAny;
  CopyName(a.sir_name, sizeof a.sir_name, serviceName);
  if (::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
    return Fail(errno);
  Succeeded();
  return true;
}

bool TIrDAKernelBackend::Listen(int s, int backlog)
{
  if (::listen(s, backlog) != 0)
    return Fail(errno);
  FNotifier.SetListening(s);
  Succeeded();
  return true;
}

bool TIrDAKernelBackend::Connect(int s, const TIrdaDeviceId& device, const std::string& serviceName)
{
  TSockaddrIrda a{};
  a.sir_family = kAfIrda;
  a.sir_lsap_sel = kLsapAny;
  a.sir_addr = Address(device);
  CopyName(a.sir_name, sizeof a.sir_name, serviceName);
  if (::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
    FNotifier.SetConnected(s);
    Succeeded();
    return true;
  }
  if (errno == EINPROGRESS) {
    FNotifier.SetConnecting(s, POLLOUT, [](int fd) {
      int error = 0;
      socklen_t length = sizeof error;
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
      return error == 0 ? 0 : (error == ECONNREFUSED ? WSAECONNREFUSED : 10000 + error);
    });
  }
  return Fail(errno);
}
