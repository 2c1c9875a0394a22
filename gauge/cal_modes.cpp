#include "gauge/cal_modes.h"

#include "gauge/gauge_identity.h"

#include <array>

namespace {

constexpr std::array<const char*, 7> kOrdinary{"Factory", "Manual", "Swedish", "Australian", "Rough", "SSPC", "ISO"};
constexpr std::array<const char*, 6> kFH{"Factory",         "Zero only",       "Zero + 1 Point",
                                         "Zero + 2 Points", "Zero + 3 Points", "Zero + 4 Points"};

}  // namespace

bool IsFHSensor(int family, const std::string& sensorTyp)
{
  return family == kFamilyFourDigit && sensorTyp.find("FH") != std::string::npos;
}

std::string CalTypName(int calTyp, bool fh)
{
  if (fh)
    return calTyp >= 1 && calTyp <= static_cast<int>(kFH.size()) ? kFH[static_cast<std::size_t>(calTyp - 1)] : "";
  return calTyp >= 1 && calTyp <= static_cast<int>(kOrdinary.size()) ? kOrdinary[static_cast<std::size_t>(calTyp - 1)]
                                                                     : "";
}

std::vector<std::string> CalModeList(bool fh, const std::string& sensorName)
{
  std::vector<std::string> modes;
  if (fh) {
    modes.assign(kFH.begin(), kFH.end());
    modes[1] = "Zero";  // the wizard's wording of mode 2
    return modes;
  }
  const std::size_t n = sensorName.find('F') != std::string::npos ? 7 : 5;
  modes.assign(kOrdinary.begin(), kOrdinary.begin() + static_cast<std::ptrdiff_t>(n));
  return modes;
}
