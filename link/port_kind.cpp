#include "link/port_kind.h"

#include "base/text.h"
#include "link/irda_port_kind.h"
#include "link/link_errors.h"
#include "link/link_text.h"
#include "link/transport/com_manager.h"
#include "link/transport/serial_transport.h"
#include "link/usb_port_kind.h"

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

class TNoPortKind : public TPortKind {
 public:
  TPorts Kind() const override { return portNone; }
  std::string Text() const override { return "-----"; }
  std::int32_t ListDevices(std::vector<std::string>& devices) override
  {
    devices.clear();
    return leNoPortSelected;
  }
  std::string DeviceNameOf(const std::string&) const override { return {}; }
};

class TSerialKind : public TPortKind {
 public:
  explicit TSerialKind(TCOMManager& manager) : FManager(manager) {}
  TPorts Kind() const override { return portRS232; }
  std::string Text() const override { return "RS232"; }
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

std::unique_ptr<TPortKind> MakePortKind(TPorts kind, const TPortContext& context)
{
  switch (kind) {
    case portRS232:
      return std::make_unique<TSerialKind>(context.Manager);
    case portUSB:
      return MakeUsbPortKind();
    case portIrDA_Master:
    case portIrDA_Slave:
      return MakeIrDAPortKind(kind, context);
    default:
      return std::make_unique<TNoPortKind>();
  }
}
