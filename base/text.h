#pragma once
// Text helpers every library shares. Header only, so the lowest libraries may use them too.

#include <string_view>

// The blank and every control character, as the classic Trim treats them.
constexpr bool IsBlank(char c)
{
  return static_cast<unsigned char>(c) <= ' ';
}

constexpr std::string_view Trim(std::string_view s)
{
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// The value of a hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigit(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}
