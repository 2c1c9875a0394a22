#pragma once

// Small text helpers of the link engine (device names, version strings); Trim is in base/text.h.

#include <cctype>
#include <string>

namespace link_text {

inline std::string Upper(std::string s)
{
  for (auto& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace link_text
