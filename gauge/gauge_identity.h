#pragma once
// What identifies a gauge: its parameter definitions, its model and family, and what each model can do.

#include <cstdint>
#include <string>
#include <vector>

// One parameter the gauge offers (FileParamRead by position).
struct TGaugeParam {
  std::uint8_t Typ = 0;
  std::int32_t Size = 0;
  std::uint8_t ID = 0;
  std::string Name;  // upper-cased, at most 20 characters

  bool operator==(const TGaugeParam&) const = default;
};
using TGaugeParamList = std::vector<TGaugeParam>;

// Model families and models.
inline constexpr int kFamilyThreeDigit = 0;
inline constexpr int kFamilyFourDigit = 1;
enum TGaugeModel : std::uint8_t { gmR10, gmR20, gmR30, gmR100, gmR300 };

// Family and model from the bootloader name (first match of the model table). A gauge name without
// a model number counts as an R10 of the three-digit family, the most restricted kind.
void ModelFromBootloader(const std::string& bootloaderName, std::uint8_t& family, std::uint8_t& model);
const char* ModelName(std::uint8_t model);

// Capabilities by model.
inline bool CanEditTree(std::uint8_t model)
{
  return model == gmR300;
}  // new directory, rename, insert
inline bool RewritesEmptyBatch(std::uint8_t family)
{
  return family == kFamilyThreeDigit;
}
inline bool DeleteConfirmedByReRead(std::uint8_t family)
{
  return family == kFamilyFourDigit;
}
inline bool NeedsRoughAndBlockSize(std::uint8_t family)
{
  return family == kFamilyThreeDigit;
}
// Last calibration point number per calibration.
inline int LastCalPoint(std::uint8_t family)
{
  return family == kFamilyFourDigit ? 4 : 2;
}
