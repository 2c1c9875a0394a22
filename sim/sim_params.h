#pragma once

// The named parameters of a batch as the gauge defines them, one table per family. The batch
// parameter file (file type 3) is the parameters' values back to back in table order, each
// parameter taking Size bytes per array entry; FileParamRead and FileParamWrite reach one entry by
// the parameter's ID and the array index.

#include <cstdint>
#include <string>
#include <vector>

// Parameter types as the gauge reports them.
enum TSimParamTyp : std::uint8_t {
  ptByte = 1,
  ptWord = 2,
  ptLong = 3,   // 32-bit signed
  ptFloat = 4,  // 32-bit IEEE single; all bits set: no value
  ptText = 5,   // Windows-1252, zero-padded
  ptPoint = 6,  // calibration point: raw value (32 bits), value (float), flag (byte; 2 = set)
};

struct TSimParamDef {
  std::string Name;  // as the gauge spells it ("ParHiLim")
  std::uint8_t Typ = ptByte;
  std::uint16_t Size = 1;  // bytes per array entry
  std::uint8_t ID = 0;     // number used by FileParamRead and FileParamWrite
  std::uint8_t Count = 1;  // array entries; a parameter with one entry ignores the index
  std::size_t Offset = 0;  // position in the parameter file
};

// Array index of a calibration slot runs 1 to 6; index 0 of CalTyp is the batch's calibration type.
inline constexpr int kSimCalSlots = 6;
// Flag byte of a calibration point that is set.
inline constexpr std::uint8_t kSimPointSet = 2;

class TSimParamTable {
 public:
  // The table of family 0 (three-digit models) or 1 (four-digit models).
  static const TSimParamTable& ForFamily(int family);

  const std::vector<TSimParamDef>& Defs() const { return FDefs; }
  const TSimParamDef* FindId(std::uint8_t id) const;
  // Case-insensitive, as the PC looks names up.
  const TSimParamDef* FindName(const std::string& name) const;
  // Bytes of a whole parameter file.
  std::size_t FileSize() const { return FSize; }
  // A parameter file of a new batch: every entry at its default.
  std::vector<std::uint8_t> DefaultFile() const;
  // Points per calibration: 3 for family 0, 5 for family 1.
  int PointCount() const { return FPoints; }

 private:
  TSimParamTable(std::vector<TSimParamDef> defs, int points);
  std::vector<TSimParamDef> FDefs;
  std::size_t FSize = 0;
  int FPoints = 0;
};

// Value bytes of one entry.
std::vector<std::uint8_t> SimFloatBytes(double value);  // NaN: no value (all bits set)
std::vector<std::uint8_t> SimPointBytes(std::int32_t raw, double value, bool set);
