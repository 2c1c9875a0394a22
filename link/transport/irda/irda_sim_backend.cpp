/*
 * Implements the simulated infrared back-end by turning each call into traffic with the
 * neighbourhood's Unix-domain socket at FPath. Each socket made by Socket() gets an entry in
 * FSockets, guarded by FLock, that collects its service name, its IAS registrations, a listener's
 * control connection and directory, and the partial connect reply. Forget() and the destructor
 * drop these entries. Discovery and IAS queries each open a short-lived connection through
 * Request(), while Connect() connects the caller's own socket, which then carries the session.
 * Bind() and SetIAS() only record state that Listen() sends in its LISTEN line, so they must come
 * before Listen().
 */
#include "link/transport/irda/irda_sim_backend.h"

#include "link/transport/irda/irda_sim_protocol.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a discovery or query waits for the neighbourhood's answer.
constexpr int kRequestTimeoutMs = 2000;

// Connects a blocking Unix stream socket to path; -1 when nobody listens there.
int ConnectTo(const std::string& path)
{
  sockaddr_un address;
  // A path too long for sun_path also yields -1, so callers cannot tell it apart from an absent
  // neighbourhood.
  if (!irda_sim::UnixAddress(path, address))
    return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

TIrDASimBackend::TIrDASimBackend(std::string neighbourhoodPath) : FPath(std::move(neighbourhoodPath)) {}

TIrDASimBackend::~TIrDASimBackend()
{
  // The ids are copied out under the lock and closed after it is released, so CloseSocket runs
  // without FLock held.
  std::vector<int> open;
  {
    std::lock_guard lk(FLock);
    for (const auto& [s, info] : FSockets)
      open.push_back(s);
  }
  for (int s : open)
    CloseSocket(s);
}

bool TIrDASimBackend::Known(int s)
{
  std::lock_guard lk(FLock);
  return FSockets.count(s) > 0;
}

std::string TIrDASimBackend::ListenPath(int s) const
{
  std::lock_guard lk(FLock);
  const auto it = FSockets.find(s);
  // Empty for an unknown socket and for one whose Listen() never succeeded; otherwise
  // "<dir>/listen" inside the directory Listen() made.
  return it == FSockets.end() || it->second.ListenDir.empty() ? std::string() : it->second.ListenDir + "/listen";
}

int TIrDASimBackend::Socket()
{
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    Fail(errno);
    return kInvalidSocket;
  }
  std::lock_guard lk(FLock);
  // The descriptor number itself is the handle; a reused number is assigned a fresh, empty entry.
  FSockets[s] = {};
  Succeeded();
  return s;
}

void TIrDASimBackend::Forget(int s)
{
  TSocketInfo info;
  {
    std::lock_guard lk(FLock);
    const auto it = FSockets.find(s);
    if (it == FSockets.end())
      return;
    // The entry is moved out and erased under the lock, and its descriptor and directory are
    // released outside it. An unknown s returns early, so a second call has no effect.
    info = std::move(it->second);
    FSockets.erase(it);
  }
  if (info.Control >= 0)
    ::close(info.Control);
  if (!info.ListenDir.empty()) {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(info.ListenDir, ec);
  }
}

bool TIrDASimBackend::SetNineWireMode(int s)
{
  if (!Known(s))
    return FailWith(WSAENOTSOCK);
  // The simulated link carries the gauge's bytes as they are: there are no control channel bytes.
  Succeeded();
  return true;
}

bool TIrDASimBackend::Request(const std::string& line, std::vector<std::string>& answer)
{
  answer.clear();
  // Every request uses a new connection: one line goes out, and the answer is complete only when
  // the neighbourhood closes it.
  const int fd = ConnectTo(FPath);
  if (fd < 0)
    return false;
  bool ok = irda_sim::SendAll(fd, line + "\n", kRequestTimeoutMs);
  std::string text;
  while (ok) {
    pollfd p{fd, POLLIN, 0};
    // Silence longer than kRequestTimeoutMs between chunks ends the read as a failure, but lines
    // already received are still split into answer.
    if (::poll(&p, 1, kRequestTimeoutMs) <= 0) {
      ok = false;
      break;
    }
    char buffer[512];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // Only newline-terminated lines count; a trailing fragment is dropped. For "DEVICES 1\nDEVICE
  // …\n" answer gets two lines.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    answer.push_back(text.substr(start, end - start));
  return ok;
}

bool TIrDASimBackend::EnumDevices(int s, int room, int& count, std::vector<TIrdaDeviceEntry>& devices)
{
  count = 0;
  devices.clear();
  if (!Known(s))
    return FailWith(WSAENOTSOCK);
  std::vector<std::string> answer;
  // Nobody answering means nothing in range.
  if (Request("DISCOVER " + std::to_string(room), answer) && !answer.empty()) {
    // Index 0 is the DEVICES header. Unparsable lines are skipped, and at most room entries are
    // kept: with room 2 and three valid DEVICE lines, count ends at 2.
    for (std::size_t i = 1; i < answer.size() && static_cast<int>(devices.size()) < room; ++i)
      if (const auto entry = irda_sim::ParseDeviceLine(answer[i]))
        devices.push_back(*entry);
  }
  count = static_cast<int>(devices.size());
  // Succeeds even when nobody answered, so discovery without a neighbourhood reports zero devices
  // rather than an error.
  Succeeded();
  return true;
}

bool TIrDASimBackend::QueryIAS(int s, const TIrdaDeviceId& device, const std::string& className,
                               const std::string& attributeName, TIasAttribute& value)
{
  value = {};
  if (!Known(s))
    return FailWith(WSAENOTSOCK);
  std::vector<std::string> answer;
  // No neighbourhood or an empty answer is reported as a timeout; a NONE or unparsable first line
  // is reported as WSAEINVAL.
  if (!Request("IAS " + irda_sim::IdText(device) + " " + irda_sim::Hex(className) + " " + irda_sim::Hex(attributeName),
               answer) ||
      answer.empty())
    return FailWith(WSAETIMEDOUT);
  value = irda_sim::ParseIasAnswer(answer.front());
  if (value.Type == TIasAttribute::iasMissing)
    return FailWith(WSAEINVAL);
  Succeeded();
  return true;
}

bool TIrDASimBackend::SetIAS(int s, const std::string& className, const std::string& attributeName,
                             const TIasAttribute& value)
{
  std::lock_guard lk(FLock);
  const auto it = FSockets.find(s);
  if (it == FSockets.end())
    return FailWith(WSAENOTSOCK);
  // Only recorded here; repeated calls append, duplicates included, and Listen() sends every
  // entry.
  it->second.Ias.push_back({className, attributeName, value});
  Succeeded();
  return true;
}

bool TIrDASimBackend::Bind(int s, const std::string& serviceName)
{
  std::lock_guard lk(FLock);
  const auto it = FSockets.find(s);
  if (it == FSockets.end())
    return FailWith(WSAENOTSOCK);
  it->second.Service = serviceName;
  Succeeded();
  return true;
}

bool TIrDASimBackend::Listen(int s, int backlog)
{
  std::string service, registration;
  {
    std::lock_guard lk(FLock);
    const auto it = FSockets.find(s);
    if (it == FSockets.end())
      return FailWith(WSAENOTSOCK);
    service = it->second.Service;
    // Each registration becomes " class:attribute:octets" in hex, and only the attribute's Octets
    // field is sent.
    for (const auto& e : it->second.Ias)
      registration +=
          " " + irda_sim::Hex(e.ClassName) + ":" + irda_sim::Hex(e.AttributeName) + ":" + irda_sim::Hex(e.Value.Octets);
  }
  // mkdtemp fills in the XXXXXX in place, so the template must be a writable array; the listening
  // socket file lives in this private directory.
  char tmpl[] = "/tmp/kelvo7-irda-XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  if (!dir)
    return Fail(errno);
  const std::string path = std::string(dir) + "/listen";
  sockaddr_un address;
  if (!irda_sim::UnixAddress(path, address) ||
      ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(s, backlog) != 0) {
    // errno is saved before remove_all, which may change it, so Fail() reports the bind or listen
    // error.
    const int err = errno;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return Fail(err);
  }
  FNotifier.SetListening(s);
  // Tell the neighbourhood; with nobody in range the socket listens all the same.
  const int control = ConnectTo(FPath);
  if (control >= 0 &&
      !irda_sim::SendAll(control, "LISTEN " + irda_sim::Hex(service) + " " + irda_sim::Hex(path) + registration + "\n",
                         kRequestTimeoutMs)) {
    ::close(control);
  }
  std::lock_guard lk(FLock);
  auto& info = FSockets[s];
  // ListenDir and Control are stored so that Forget() can close the registration and remove the
  // directory.
  info.ListenDir = dir;
  info.Control = control;
  Succeeded();
  return true;
}

int TIrDASimBackend::ConnectAnswer(int s)
{
  for (;;) {
    char c;
    // Reads one byte at a time so no byte after the reply's newline is consumed; those bytes
    // already belong to the session.
    const ssize_t n = ::recv(s, &c, 1, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR)
      continue;
    // No byte ready yet: -1, and the partial reply stays in Reply for the next call.
    if (n < 0 && errno == EAGAIN)
      return -1;
    // A close or any other receive error counts as a refusal.
    if (n <= 0)
      return WSAECONNREFUSED;
    std::lock_guard lk(FLock);
    std::string& reply = FSockets[s].Reply;
    if (c != '\n') {
      reply += c;
      // More than 64 bytes without a newline is treated as a refusal.
      if (reply.size() > 64)
        return WSAECONNREFUSED;
      continue;
    }
    return reply == "OK" ? 0 : WSAECONNREFUSED;
  }
}

bool TIrDASimBackend::Connect(int s, const TIrdaDeviceId& device, const std::string& serviceName)
{
  if (!Known(s))
    return FailWith(WSAENOTSOCK);
  sockaddr_un address;
  if (!irda_sim::UnixAddress(FPath, address))
    return FailWith(WSAECONNREFUSED);
  // A connect still in progress on a non-blocking socket is let through, and the CONNECT line
  // follows on the same socket.
  if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS)
    return Fail(errno);
  if (!irda_sim::SendAll(s, "CONNECT " + irda_sim::IdText(device) + " " + irda_sim::Hex(serviceName) + "\n",
                         kRequestTimeoutMs))
    return FailWith(WSAECONNRESET);
  if (IsNonBlocking(s)) {
    // The notifier watches for POLLIN and runs ConnectAnswer, and the caller gets WSAEWOULDBLOCK
    // as with an asynchronous connect.
    FNotifier.SetConnecting(s, POLLIN, [this](int fd) { return ConnectAnswer(fd); });
    return FailWith(WSAEWOULDBLOCK);
  }
  // Each poll waits up to kRequestTimeoutMs for more of the reply. A result of -1 loops again, 0
  // marks the socket connected, and a positive value is the error returned.
  for (;;) {
    pollfd p{s, POLLIN, 0};
    if (::poll(&p, 1, kRequestTimeoutMs) <= 0)
      return FailWith(WSAETIMEDOUT);
    const int result = ConnectAnswer(s);
    if (result == 0) {
      FNotifier.SetConnected(s);
      Succeeded();
      return true;
    }
    if (result > 0)
      return FailWith(result);
  }
}
