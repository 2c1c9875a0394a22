#include "gauge/gauge_identity.h"

#include <array>

namespace {

struct TModelRow {
  const char* Substring;
  std::uint8_t Family;
  std::uint8_t Model;
};

// The four-digit names first: "R10" is also part of "R100".
constexpr std::array<TModelRow, 5> kModelTable{{
    {"R100", kFamilyFourDigit, gmR100},
    {"R300", kFamilyFourDigit, gmR300},
    {"R10", kFamilyThreeDigit, gmR10},
    {"R20", kFamilyThreeDigit, gmR20},
    {"R30", kFamilyThreeDigit, gmR30},
}};

}  // namespace

void ModelFromBootloader(const std::string& bootloaderName, std::uint8_t& family, std::uint8_t& model)
{
  family = kFamilyThreeDigit;
  model = gmR10;
  for (const auto& row : kModelTable)
    if (bootloaderName.find(row.Substring) != std::string::npos) {
      family = row.Family;
      model = row.Model;
      return;
    }
}

const char* ModelName(std::uint8_t model)
{
  static const char* const kNames[] = {"R10", "R20", "R30", "R100", "R300"};
  return model < 5 ? kNames[model] : "?";
}
