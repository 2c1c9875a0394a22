#pragma once

// What a gauge tells about itself and its sensor (GetInfo), and the one table of those texts:
// which GetInfo letters ask for each and its key in fixture files.

#include "sim/sim_model.h"

#include <span>
#include <string>
#include <vector>

// Texts are Windows-1252.
struct TSimIdentity {
  TSimModel Model = TSimModel::R300;
  std::string GaugeName, GaugeSerial, BootloaderName, HardwareVersion, SoftwareVersion, CommProz, ProductionDate;
  std::string SensorName, SensorSerial, SensorHardwareVersion, SensorSoftwareVersion, DataSetVersion;
  std::vector<std::string> Targets;  // at most five
};

struct TSimIdentityField {
  char Device;      // GetInfo's device type: 'G' gauge, 'S' sensor
  char Info;        // GetInfo's info letter
  const char* Key;  // key in the fixture's "gauge" or "sensor" object
  std::string TSimIdentity::*Text;
};

std::span<const TSimIdentityField> SimIdentityFields();

// A gauge of the model as it leaves production, with a dual sensor ("Fe" and "NFe").
TSimIdentity DefaultSimIdentity(TSimModel model);
