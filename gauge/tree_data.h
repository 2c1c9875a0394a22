#pragma once
// TTreeData: the record every node of the gauge tree carries.

#include "gauge/gauge_identity.h"
#include "link/link_types.h"

#include <cstdint>
#include <string>

class TGaugeTreeNode;

// Node kinds.
inline constexpr std::uint8_t kKindGauge = 0;
inline constexpr std::uint8_t kKindDirectory = 1;
inline constexpr std::uint8_t kKindBatch = 2;

struct TTreeData {
  bool QuickInfoRead = false;
  TGaugeTreeNode* GaugeNode = nullptr;
  bool Loaded = false;
  std::int32_t Handle = 0;
  std::int32_t Index = 0;
  std::uint8_t Kind = kKindGauge;
  std::string Name;
  std::uint8_t Port = portNone;
  std::uint8_t Family = 0;
  std::uint8_t Model = 0;
  std::string Serial;
  std::string DeviceName;
  TGaugeParamList ParamList;
  std::string CreateText, ChangeText, UserText, ReadingsText;
  std::string SensorTyp, SensorSerial;
  // The quick information as numbers, so a download keeps the dates whole instead of reading
  // them back from their texts; the reading count lets it tell a short download.
  double CreateDate = 0, ChangeDate = 0;
  std::int64_t Readings = -1;  // -1: not known
  // Gauge nodes: the tree session number read last (-1: none), so that each gauge is compared with its own.
  int Session = -1;

  // The record of a child: a copy of this one with the element's own fields to be set.
  TTreeData ChildRecord() const
  {
    TTreeData c = *this;
    c.QuickInfoRead = false;
    c.Loaded = false;
    c.ParamList.clear();
    c.CreateText.clear();
    c.ChangeText.clear();
    c.UserText.clear();
    c.ReadingsText.clear();
    c.SensorTyp.clear();
    c.SensorSerial.clear();
    c.CreateDate = c.ChangeDate = 0;
    c.Readings = -1;
    return c;
  }
};
