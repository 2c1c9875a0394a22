/*
 * Adapts the shared USB layer (TD2XXUnit) to the TPortKind interface. Select loads the driver on
 * demand, and ListDevices builds "description / serial" entries from the converters the layer
 * counts. DeviceNameOf and SplitDeviceName normalise and split such entries. MakeTransport hands
 * the connection settings to a TUsbTransport on the same unit. The unit is held by reference, so
 * it must outlive this kind and every transport made from it.
 */
#include "link/transport/usb/usb_port_kind.h"

#include "base/text.h"
#include "link/link_errors.h"
#include "link/transport/usb/d2xx_unit.h"
#include "link/transport/usb/usb_transport.h"

namespace {

class TUsbKind : public TPortKind {
 public:
  explicit TUsbKind(TD2XXUnit& unit) : FUnit(unit) {}
  TPorts Kind() const override { return portUSB; }
  // Without USB serial support the kind is still selected; it lists and opens nothing.
  TSelection Select() override
  {
    // Loaded() is tested first, so LoadDriver runs only while no driver is loaded. A failed load
    // reports leNoFTDIDriver; otherwise the selection is the default one.
    if (!FUnit.Loaded() && !FUnit.LoadDriver())
      return {leNoFTDIDriver, true};
    return {};
  }
  std::int32_t ListDevices(std::vector<std::string>& devices) override
  {
    devices.clear();
    // When the count query fails, the list stays empty and the result is still 0.
    if (FUnit.GetFTDeviceCount() != FT_OK)
      return 0;
    for (std::uint32_t i = 0; i < FUnit.DeviceCount(); ++i) {
      if (FUnit.GetFTDeviceDescription(i) != FT_OK)
        continue;
      // The description is copied here because ListString() is read again after the serial-number
      // query.
      const std::string description = FUnit.ListString();
      // A converter without a readable serial number could not be opened by it.
      if (FUnit.GetFTDeviceSerialNo(i) != FT_OK)
        continue;
      devices.push_back(description + " / " + FUnit.ListString());
    }
    return 0;
  }
  std::string DeviceNameOf(const std::string& entry) const override
  {
    // Example: " FT232R USB UART/A123 " gives "FT232R USB UART / A123". An entry without a slash
    // gives "name / ", and an empty first part gives an empty name.
    const auto slash = entry.find('/');
    const std::string first(Trim(entry.substr(0, slash)));
    if (first.empty())
      return {};
    return first + " / " + (slash == std::string::npos ? std::string() : std::string(Trim(entry.substr(slash + 1))));
  }
  void SplitDeviceName(const std::string& name, std::string& prefix, std::string& id) const override
  {
    const auto slash = name.find('/');
    prefix = Trim(name.substr(0, slash));
    // Without a slash, substr(0, npos) makes the whole trimmed name the prefix and the id empty.
    id = slash == std::string::npos ? std::string() : std::string(Trim(name.substr(slash + 1)));
  }
  std::unique_ptr<TTransport> MakeTransport(const TConnectSettings& settings) override
  {
    // The connection's DeviceId is the serial number the transport opens by, and ErrorMessage
    // decides whether the layer shows its own errors.
    return std::make_unique<TUsbTransport>(
        FUnit, TUsbSettings{settings.DeviceId, settings.Baudrate, settings.USBLatency, settings.ErrorMessage});
  }

 private:
  TD2XXUnit& FUnit;
};

}  // namespace

std::unique_ptr<TPortKind> MakeUsbPortKind(TD2XXUnit* unit)
{
  // A null unit selects the process-wide TD2XXUnit::Instance().
  return std::make_unique<TUsbKind>(unit ? *unit : TD2XXUnit::Instance());
}
