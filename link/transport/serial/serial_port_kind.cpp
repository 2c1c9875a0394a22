#include "link/transport/serial/serial_port_kind.h"

#include "base/text.h"
#include "link/link_errors.h"
#include "link/link_text.h"
#include "link/transport/serial/com_manager.h"
#include "link/transport/serial/serial_transport.h"

using link_text::Upper;

namespace {

std::string RemoveAll(std::string s, const std::string& what)
{
  for (auto p = s.find(what); p != std::string::npos; p = s.find(what))
    s.erase(p, what.size());
  return s;
}

// The number part of a COM name in any case and with blanks ("com 3" -> "3").
std::string ComNumberText(const std::string& name)
{
  return std::string(Trim(RemoveAll(Upper(name), "COM")));
}

class TSerialKind : public TPortKind {
 public:
  explicit TSerialKind(TCOMManager& manager) : FManager(manager) {}
  TPorts Kind() const override { return portRS232; }
  TSelection Select() override
  {
    if (FManager.Count() == 0)
      return {leNoRS232, false};
    return {};
  }
  std::int32_t ListDevices(std::vector<std::string>& devices) override
  {
    devices = FManager.PortNames();
    return 0;
  }
  std::string DeviceNameOf(const std::string& entry) const override { return "COM" + ComNumberText(entry); }
  void SplitDeviceName(const std::string& name, std::string& prefix, std::string& id) const override
  {
    prefix = "COM";
    id = ComNumberText(name);
  }
  std::unique_ptr<TTransport> MakeTransport(const TConnectSettings& settings) override
  {
    int number = 0;
    try {
      std::size_t used = 0;
      number = std::stoi(settings.DeviceId, &used);
      if (used != settings.DeviceId.size())
        number = 0;
    } catch (const std::exception&) {
      number = 0;
    }
    if (number <= 0)
      return nullptr;
    return std::make_unique<TSerialTransport>(FManager, number, settings.Baudrate);
  }

 private:
  TCOMManager& FManager;
};

}  // namespace

std::unique_ptr<TPortKind> MakeSerialPortKind(TCOMManager& manager)
{
  return std::make_unique<TSerialKind>(manager);
}
