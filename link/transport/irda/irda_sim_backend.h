#pragma once

// The infrared back-end of a simulated neighbourhood: the devices "in range" are those the simulated
// gauge offers on a Unix-domain socket (see irda_sim_protocol.h). Discovery and information-base
// queries are short requests; a connect is a connection to that socket that then carries the
// session; a listener is a Unix socket of its own that the device in range connects to.

#include "link/transport/irda/irda_fd_backend.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class TIrDASimBackend : public TIrDAFdBackend {
 public:
  explicit TIrDASimBackend(std::string neighbourhoodPath);
  ~TIrDASimBackend() override;

  const std::string& NeighbourhoodPath() const { return FPath; }
  // The Unix socket a listening socket accepts on (empty when s does not listen).
  std::string ListenPath(int s) const;

  int Socket() override;
  bool SetNineWireMode(int s) override;
  bool EnumDevices(int s, int room, int& count, std::vector<TIrdaDeviceEntry>& devices) override;
  bool QueryIAS(int s, const TIrdaDeviceId& device, const std::string& className, const std::string& attributeName,
                TIasAttribute& value) override;
  bool SetIAS(int s, const std::string& className, const std::string& attributeName,
              const TIasAttribute& value) override;
  bool Bind(int s, const std::string& serviceName) override;
  bool Listen(int s, int backlog) override;
  bool Connect(int s, const TIrdaDeviceId& device, const std::string& serviceName) override;

 private:
  struct TIasEntry {
    std::string ClassName, AttributeName;
    TIasAttribute Value;
  };
  struct TSocketInfo {
    std::string Service;
    std::vector<TIasEntry> Ias;
    int Control = -1;  // a listener's registration with the neighbourhood
    std::string ListenDir;
    std::string Reply;  // the connect answer as far as it came
  };
  void Forget(int s) override;
  bool Known(int s);
  // One request line; the answer's lines. False when the neighbourhood is not there.
  bool Request(const std::string& line, std::vector<std::string>& answer);
  // Reads the connect answer; 0, an error code, or -1 while it is incomplete.
  int ConnectAnswer(int s);

  std::string FPath;
  mutable std::mutex FLock;
  std::map<int, TSocketInfo> FSockets;
};
