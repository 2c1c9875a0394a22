#include "link/port_kind.h"

#include "link/link_errors.h"
#include "link/link_text.h"
#include "link/transport/com_manager.h"
#include "link/transport/serial_transport.h"

using link_text::Trim;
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
  return Trim(RemoveAll(Upper(name), "COM"));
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

// Converters are listed as description + " / " + serial number.
class TUsbKind : public TPortKind {
 public:
  TPorts Kind() const override { return portUSB; }
  std::string Text() const override { return "USB"; }
  // The USB layer is not part of this build: the kind is selected, but nothing can be listed or opened.
  TSelection Select() override { return {leNoFTDIDriver, true}; }
  std::string DeviceNameOf(const std::string& entry) const override
  {
    const auto slash = entry.find('/');
    const std::string first = Trim(entry.substr(0, slash));
    if (first.empty())
      return {};
    return first + " / " + (slash == std::string::npos ? std::string() : Trim(entry.substr(slash + 1)));
  }
  void SplitDeviceName(const std::string& name, std::string& prefix, std::string& id) const override
  {
    const auto slash = name.find('/');
    prefix = Trim(name.substr(0, slash));
    id = slash == std::string::npos ? std::string() : Trim(name.substr(slash + 1));
  }
};

class TIrDAKind : public TPortKind {
 public:
  explicit TIrDAKind(TPorts kind) : FKind(kind) {}
  TPorts Kind() const override { return FKind; }
  std::string Text() const override { return "IrDA"; }
  // No infrared stack: the socket reports no adapter.
  TSelection Select() override { return {leNoIrDAAdapter, false}; }
  // The slave listens for whichever device calls.
  bool NeedsDeviceName() const override { return FKind != portIrDA_Slave; }
  std::string BaudText(int) const override { return "Variable Baudrate"; }

 private:
  TPorts FKind;
};

}  // namespace

std::unique_ptr<TPortKind> MakePortKind(TPorts kind, const TPortContext& context)
{
  switch (kind) {
    case portRS232:
      return std::make_unique<TSerialKind>(context.Manager);
    case portUSB:
      return std::make_unique<TUsbKind>();
    case portIrDA_Master:
    case portIrDA_Slave:
      return std::make_unique<TIrDAKind>(kind);
    default:
      return std::make_unique<TNoPortKind>();
  }
}
