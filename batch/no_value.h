#pragma once
// "No value" for a thickness, limit or figure: the NaN with all 64 bits set.
// Any NaN read counts as no value.

#include <bit>
#include <cmath>
#include <cstdint>

inline double NoValue()
{
  return std::bit_cast<double>(~std::uint64_t{0});
}

inline bool IsNoValue(double v)
{
  return std::isnan(v);
}

inline bool HasValue(double v)
{
  return !std::isnan(v);
}
