#include "link/port_kinds.h"

#include "link/link_errors.h"
#include "link/transport/irda/irda_port_kind.h"
#include "link/transport/serial/serial_port_kind.h"
#include "link/transport/usb/usb_port_kind.h"

namespace {

class TNoPortKind : public TPortKind {
 public:
  TPorts Kind() const override { return portNone; }
  std::int32_t ListDevices(std::vector<std::string>& devices) override
  {
    devices.clear();
    return leNoPortSelected;
  }
  std::string DeviceNameOf(const std::string&) const override { return {}; }
};

}  // namespace

std::unique_ptr<TPortKind> MakePortKind(TPorts kind, const TPortContext& context)
{
  switch (kind) {
    case portRS232:
      return MakeSerialPortKind(context.Manager);
    case portUSB:
      return MakeUsbPortKind();
    case portIrDA_Master:
    case portIrDA_Slave:
      return MakeIrDAPortKind(kind, context);
    default:
      return std::make_unique<TNoPortKind>();
  }
}

TPorts PortKindOfSetting(int setting)
{
  switch (setting) {
    case psRS232:
      return portRS232;
    case psUSB:
      return portUSB;
    case psIrDA:
      return portIrDA_Master;
    default:
      return portNone;
  }
}

bool PortSettingAllows(int setting, TPorts kind)
{
  const TPorts named = PortKindOfSetting(setting);
  if (named == portNone)
    return true;
  if (named == portIrDA_Master)
    return kind == portIrDA_Master || kind == portIrDA_Slave;
  return kind == named;
}
