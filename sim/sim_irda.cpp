#include "sim/sim_irda.h"

#include "link/transport/irda/irda_sim_protocol.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// IrCOMM parameters: service type (9-wire and 3-wire cooked, or 3-wire cooked only), port type serial.
const std::vector<std::uint8_t> kNineWireParameters = {0x00, 0x01, 0x06, 0x01, 0x01, 0x01};
const std::vector<std::uint8_t> kThreeWireParameters = {0x00, 0x01, 0x02, 0x01, 0x01, 0x01};
constexpr std::size_t kNameMax = 22;
constexpr std::size_t kLineMax = 4096;
// Hint bits of a device that offers IrCOMM.
constexpr std::uint8_t kHints1 = 0x84, kHints2 = 0x04;

// A peer that stops reading for a second is given up.
void SendText(int fd, const std::string& text)
{
  irda_sim::SendAll(fd, text, 1000);
}

TIrdaDeviceEntry Entry(const TIrdaDeviceId& id, const std::string& name)
{
  TIrdaDeviceEntry e;
  e.DeviceId = id;
  std::memcpy(e.DeviceName.data(), name.data(), std::min(name.size(), kNameMax));
  e.Hints1 = kHints1;
  e.Hints2 = kHints2;
  return e;
}

TIrdaDeviceId NeighbourId(int n)
{
  return {0x10, 0x00, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n & 0xFF)};
}

}  // namespace

TSimIrDA::TSimIrDA(TSimGaugeConfig gauge, TSimIrDAConfig config) : FGauge(std::move(gauge)), FConfig(std::move(config))
{
  if (FConfig.Name.size() > kNameMax)
    FConfig.Name.resize(kNameMax);
}

TSimIrDA::~TSimIrDA()
{
  Stop();
}

TIasAttribute TSimIrDA::GaugeAttribute(const std::string& className, const std::string& attributeName) const
{
  TIasAttribute a;
  if (FConfig.IrComm && className == "IrDA:IrCOMM" && attributeName == "Parameters") {
    a.Type = TIasAttribute::iasOctetSeq;
    a.Octets = FConfig.NineWire ? kNineWireParameters : kThreeWireParameters;
  } else if (className == "Device" && attributeName == "DeviceName") {
    a.Type = TIasAttribute::iasString;
    a.Octets.assign(FConfig.Name.begin(), FConfig.Name.end());
  }
  return a;
}

bool TSimIrDA::Start(const std::string& path)
{
  if (Running())
    return true;
  sockaddr_un address;
  if (!irda_sim::UnixAddress(path, address)) {
    FLastError = path + ": not a usable socket path";
    return false;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      FLastError = path + " exists and is no socket";
      return false;
    }
    ::unlink(path.c_str());
  }
  FListen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FListen < 0 || ::bind(FListen, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(FListen, 16) != 0) {
    FLastError = path + ": " + std::strerror(errno);
    Stop();
    return false;
  }
  FPath = path;
  FWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  FStop = false;
  FThread = std::thread([this] { Run(); });
  return true;
}

void TSimIrDA::Wake()
{
  if (FWakeFd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto r = ::write(FWakeFd, &one, sizeof one);
  }
}

void TSimIrDA::Stop()
{
  FStop = true;
  Wake();
  if (FThread.joinable())
    FThread.join();
  for (auto& [fd, client] : FClients)
    ::close(fd);
  FClients.clear();
  FOpenSessions = 0;
  if (FListen >= 0) {
    ::close(FListen);
    FListen = -1;
    ::unlink(FPath.c_str());
  }
  if (FWakeFd >= 0) {
    ::close(FWakeFd);
    FWakeFd = -1;
  }
}

void TSimIrDA::DropSessions()
{
  FDrop = true;
  Wake();
}

void TSimIrDA::CloseClient(int fd)
{
  const auto it = FClients.find(fd);
  if (it == FClients.end())
    return;
  if (it->second.Session)
    --FOpenSessions;
  ::close(fd);
  FClients.erase(it);
}

void TSimIrDA::CallListener(const std::string& path)
{
  sockaddr_un address;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return;
  if (!irda_sim::UnixAddress(path, address) ||
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return;
  }
  TClient& c = FClients[fd];
  c.Session = true;
  ++FOpenSessions;
  ++FSessionsOpened;
}

void TSimIrDA::HandleLine(int fd, TClient& client, const std::string& line)
{
  const auto w = irda_sim::Words(line);
  const std::string verb = w.empty() ? "" : w[0];
  if (verb == "DISCOVER" && w.size() == 2) {
    ++FDiscoveries;
    int room = 0;
    try {
      room = std::stoi(w[1]);
    } catch (const std::exception&) {
    }
    std::vector<TIrdaDeviceEntry> devices = {Entry(FConfig.DeviceId, FConfig.Name)};
    for (int n = 1; n <= FConfig.Neighbours; ++n)
      devices.push_back(Entry(NeighbourId(n), "Neighbour " + std::to_string(n)));
    if (static_cast<int>(devices.size()) > room)
      devices.resize(static_cast<std::size_t>(std::max(room, 0)));
    std::string answer = "DEVICES " + std::to_string(devices.size()) + "\n";
    for (const auto& d : devices)
      answer += irda_sim::DeviceLine(d) + "\n";
    SendText(fd, answer);
    CloseClient(fd);
  } else if (verb == "IAS" && w.size() == 4) {
    TIrdaDeviceId id{};
    std::string className, attributeName;
    TIasAttribute answer;
    if (irda_sim::ParseId(w[1], id) && irda_sim::Unhex(w[2], className) && irda_sim::Unhex(w[3], attributeName)) {
      if (id == FConfig.DeviceId) {
        answer = GaugeAttribute(className, attributeName);
      } else if (className == "IrDA:IrCOMM" && attributeName == "Parameters" && id[3] % 2 == 0) {
        // Every second neighbour offers IrCOMM, but without 9-wire.
        answer.Type = TIasAttribute::iasOctetSeq;
        answer.Octets = kThreeWireParameters;
      }
    }
    SendText(fd, irda_sim::IasAnswerLine(answer) + "\n");
    CloseClient(fd);
  } else if (verb == "CONNECT" && w.size() == 3) {
    TIrdaDeviceId id{};
    std::string service;
    if (irda_sim::ParseId(w[1], id) && id == FConfig.DeviceId && irda_sim::Unhex(w[2], service) &&
        service == "IrDA:IrCOMM" && FConfig.IrComm) {
      SendText(fd, "OK\n");
      client.Session = true;
      ++FOpenSessions;
      ++FSessionsOpened;
    } else {
      SendText(fd, "REFUSED\n");
      CloseClient(fd);
    }
  } else if (verb == "LISTEN" && w.size() >= 3) {
    std::string path;
    client.Control = true;
    SendText(fd, "OK\n");
    if (FConfig.CallListeners && irda_sim::Unhex(w[2], path))
      CallListener(path);
  } else {
    CloseClient(fd);
  }
}

bool TSimIrDA::FeedSession(int fd)
{
  std::uint8_t buffer[256];
  const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EINTR))
    return true;
  if (n <= 0)
    return false;
  for (ssize_t i = 0; i < n; ++i) {
    std::vector<std::vector<std::uint8_t>> frames;
    if (!FGauge.Feed(buffer[i], frames))
      continue;
    ++FGaugeRequests;
    for (const auto& frame : frames)
      SendText(fd, std::string(frame.begin(), frame.end()));
  }
  return true;
}

void TSimIrDA::Run()
{
  std::vector<pollfd> fds;
  while (!FStop) {
    if (FDrop.exchange(false)) {
      std::vector<int> sessions;
      for (const auto& [fd, client] : FClients)
        if (client.Session)
          sessions.push_back(fd);
      for (int fd : sessions)
        CloseClient(fd);
    }
    fds.assign({pollfd{FWakeFd, POLLIN, 0}, pollfd{FListen, POLLIN, 0}});
    for (const auto& [fd, client] : FClients)
      fds.push_back(pollfd{fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
      break;
    if (fds[0].revents & POLLIN) {
      std::uint64_t v;
      [[maybe_unused]] auto r = ::read(FWakeFd, &v, sizeof v);
    }
    if (fds[1].revents & POLLIN) {
      const int c = ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
      if (c >= 0)
        FClients[c] = {};
    }
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents)
        continue;
      const int fd = fds[i].fd;
      auto it = FClients.find(fd);
      if (it == FClients.end())
        continue;
      if (it->second.Session) {
        if (!FeedSession(fd))
          CloseClient(fd);
        continue;
      }
      // A request line, byte by byte, so that a session's first telegram stays in the socket.
      char ch;
      const ssize_t n = ::recv(fd, &ch, 1, MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR))
        continue;
      if (n <= 0 || it->second.Control) {
        CloseClient(fd);
        continue;
      }
      if (ch != '\n') {
        it->second.Line += ch;
        if (it->second.Line.size() > kLineMax)
          CloseClient(fd);
        continue;
      }
      const std::string line = std::move(it->second.Line);
      it->second.Line.clear();
      HandleLine(fd, it->second, line);
    }
  }
}
