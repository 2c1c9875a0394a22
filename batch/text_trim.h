#pragma once
// Trimming as the classic Trim does it: every control character and the blank.

#include <string_view>

inline bool IsBlank(char c)
{
  return static_cast<unsigned char>(c) <= ' ';
}

inline std::string_view Trim(std::string_view s)
{
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}
