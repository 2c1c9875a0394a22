#include "sim/sim_model.h"

#include <algorithm>
#include <cctype>

namespace {

struct TModelInfo {
  TSimModel Model;
  const char* Name;
  int Family;
  const char* Version;  // firmware version of the current production
  const char* Date;     // its build date as the firmware prints it
};

constexpr TModelInfo kModels[] = {
    {TSimModel::R10, "R10", 0, "V1.32", "02.03.09"},   {TSimModel::R20, "R20", 0, "V1.32", "02.03.09"},
    {TSimModel::R30, "R30", 0, "V1.34", "18.05.09"},   {TSimModel::R100, "R100", 1, "V2.07", "22.07.09"},
    {TSimModel::R300, "R300", 1, "V2.11", "14.10.09"},
};

const TModelInfo& Info(TSimModel model)
{
  for (const auto& m : kModels)
    if (m.Model == model)
      return m;
  return kModels[4];
}

}  // namespace

const char* SimModelName(TSimModel model)
{
  return Info(model).Name;
}

std::optional<TSimModel> SimModelFromName(const std::string& name)
{
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  for (const auto& m : kModels)
    if (upper == m.Name)
      return m.Model;
  return std::nullopt;
}

int SimModelFamily(TSimModel model)
{
  return Info(model).Family;
}

std::string SimSoftwareVersion(TSimModel model)
{
  return Info(model).Version;
}

std::string SimVersionText(TSimModel model)
{
  const auto& m = Info(model);
  return std::string(m.Name) + " " + m.Version + " " + m.Date;
}
