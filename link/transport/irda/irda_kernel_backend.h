#pragma once

// The infrared back-end of the kernel's IrDA socket family. Linux dropped that family in 4.17, so on
// current systems the first socket call fails and the layer above reports that there is no adapter.

#include "link/transport/irda/irda_fd_backend.h"

class TIrDAKernelBackend : public TIrDAFdBackend {
 public:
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
};
