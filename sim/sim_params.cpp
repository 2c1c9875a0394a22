#include "sim/sim_params.h"

#include "sim/sim_encoding.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint8_t kSlots = kSimCalSlots + 1;  // index 0 and slots 1 to 6

struct TScalar {
  const char* Name;
  TSimParamTyp Typ;
  std::uint16_t Size;
};

void AddScalars(std::vector<TSimParamDef>& defs, std::uint8_t id, std::initializer_list<TScalar> scalars)
{
  for (const auto& p : scalars)
    defs.push_back({p.Name, p.Typ, p.Size, id++, 1, 0});
}

std::vector<TSimParamDef> CommonHead(std::uint8_t firstId, int points)
{
  std::uint8_t id = firstId;
  std::vector<TSimParamDef> defs = {
      {"CalTyp", ptWord, 2, id++, kSlots, 0},
      {"CalName", ptText, 16, id++, kSlots, 0},
      {"CalAvail", ptByte, 1, id++, kSlots, 0},
  };
  for (int n = 0; n < points; ++n)
    defs.push_back({"CalPnt" + std::to_string(n), ptPoint, 9, id++, kSlots, 0});
  return defs;
}

std::vector<TSimParamDef> ThreeDigit()
{
  // Numbered from 1 in the order the firmware lists them.
  auto defs = CommonHead(1, 3);
  AddScalars(defs, static_cast<std::uint8_t>(defs.back().ID + 1),
             {{"ParTarget", ptByte, 1},
              {"ParMeasMode", ptByte, 1},
              {"ParHiLim", ptFloat, 4},
              {"ParLoLim", ptFloat, 4},
              {"ParOffset", ptFloat, 4},
              {"ParRough", ptFloat, 4},
              {"ParBlkSize", ptByte, 1}});
  return defs;
}

std::vector<TSimParamDef> FourDigit()
{
  // The four-digit firmware numbers its batch parameters from 0x40 on, and has no roughness and
  // block size: its statistics run over single readings.
  auto defs = CommonHead(0x40, 5);
  AddScalars(defs, 0x50,
             {{"ParTarget", ptByte, 1},
              {"ParMeasMode", ptByte, 1},
              {"ParStatMode", ptByte, 1},
              {"ParMeasTime", ptByte, 1},
              {"ParMeasScr", ptByte, 1},
              {"ParHiLim", ptFloat, 4},
              {"ParLoLim", ptFloat, 4},
              {"ParOffset", ptFloat, 4}});
  return defs;
}

std::string Upper(std::string s)
{
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

TSimParamTable::TSimParamTable(std::vector<TSimParamDef> defs, int points) : FDefs(std::move(defs)), FPoints(points)
{
  for (auto& d : FDefs) {
    d.Offset = FSize;
    FSize += static_cast<std::size_t>(d.Size) * d.Count;
  }
}

const TSimParamTable& TSimParamTable::ForFamily(int family)
{
  static const TSimParamTable three(ThreeDigit(), 3);
  static const TSimParamTable four(FourDigit(), 5);
  return family == 1 ? four : three;
}

const TSimParamDef* TSimParamTable::FindId(std::uint8_t id) const
{
  for (const auto& d : FDefs)
    if (d.ID == id)
      return &d;
  return nullptr;
}

const TSimParamDef* TSimParamTable::FindName(const std::string& name) const
{
  const std::string wanted = Upper(name);
  for (const auto& d : FDefs)
    if (Upper(d.Name) == wanted)
      return &d;
  return nullptr;
}

std::vector<std::uint8_t> SimFloatBytes(double value)
{
  std::vector<std::uint8_t> out;
  std::uint32_t bits = 0xFFFFFFFFu;
  if (!std::isnan(value)) {
    const float f = static_cast<float>(value);
    std::memcpy(&bits, &f, sizeof bits);
  }
  PutLe32(out, bits);
  return out;
}

std::vector<std::uint8_t> SimPointBytes(std::int32_t raw, double value, bool set)
{
  std::vector<std::uint8_t> out;
  PutLe32(out, static_cast<std::uint32_t>(raw));
  const auto v = SimFloatBytes(value);
  out.insert(out.end(), v.begin(), v.end());
  out.push_back(set ? kSimPointSet : 0);
  return out;
}

std::vector<std::uint8_t> TSimParamTable::DefaultFile() const
{
  std::vector<std::uint8_t> file(FSize, 0);
  for (const auto& d : FDefs) {
    for (int i = 0; i < d.Count; ++i) {
      std::uint8_t* p = file.data() + d.Offset + static_cast<std::size_t>(i) * d.Size;
      std::vector<std::uint8_t> v;
      if (d.Typ == ptFloat)
        v = SimFloatBytes(NAN);
      else if (d.Typ == ptPoint)
        v = SimPointBytes(-1, 0.0, false);
      else if (d.Name == "CalAvail")
        v = {static_cast<std::uint8_t>(FPoints == 3 ? 255 : 0)};  // the three-digit firmware marks "none" with 255
      else if (d.Name == "CalTyp" || d.Name == "ParTarget" || d.Name == "ParMeasMode" || d.Name == "ParStatMode" ||
               d.Name == "ParMeasTime" || d.Name == "ParMeasScr" || d.Name == "ParBlkSize")
        v = {1};  // factory calibration, first target, first of each mode, single-reading blocks
      std::copy(v.begin(), v.end(), p);
    }
  }
  return file;
}
