#include "sim/sim_identity.h"

namespace {

constexpr TSimIdentityField kFields[] = {
    {'G', 'N', "name", &TSimIdentity::GaugeName},
    {'G', 'S', "serial", &TSimIdentity::GaugeSerial},
    {'G', 'B', "bootloader", &TSimIdentity::BootloaderName},
    {'G', 'H', "hardware", &TSimIdentity::HardwareVersion},
    {'G', 'V', "software", &TSimIdentity::SoftwareVersion},
    {'G', 'C', "comm", &TSimIdentity::CommProz},
    {'G', 'P', "production", &TSimIdentity::ProductionDate},
    {'S', 'N', "name", &TSimIdentity::SensorName},
    {'S', 'S', "serial", &TSimIdentity::SensorSerial},
    {'S', 'H', "hardware", &TSimIdentity::SensorHardwareVersion},
    {'S', 'V', "software", &TSimIdentity::SensorSoftwareVersion},
    {'S', 'D', "dataset", &TSimIdentity::DataSetVersion},
};

}  // namespace

std::span<const TSimIdentityField> SimIdentityFields()
{
  return kFields;
}

TSimIdentity DefaultSimIdentity(TSimModel model)
{
  const std::string m = SimModelName(model);
  TSimIdentity id;
  id.Model = model;
  id.GaugeName = "Dicora " + m;
  id.GaugeSerial = "000001";
  // Identification looks for "Gauge" and the model's name in the bootloader's name.
  id.BootloaderName = "Dicora Gauge " + m + " Boot V1.05";
  id.HardwareVersion = "HW 2.0";
  id.SoftwareVersion = SimSoftwareVersion(model);
  id.CommProz = "CP V1.10";
  id.ProductionDate = "01.09.2009";
  id.SensorName = "FN 1.5";
  id.SensorSerial = "000001";
  id.SensorHardwareVersion = "SH 1.0";
  id.SensorSoftwareVersion = "SV 1.02";
  id.DataSetVersion = "DS 3";
  id.Targets = {"Fe", "NFe"};
  return id;
}
