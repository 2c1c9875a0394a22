#include "batch/stream/zel_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <type_traits>

#include "base/text.h"
#include "batch/stream/zel_date_time.h"

namespace zel {
namespace {

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z')
      x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z')
      y = static_cast<char>(y - 32);
    if (x != y)
      return false;
  }
  return true;
}

// sign? digits* ('.' digits*)? ([eE] sign? digits+)? with at least one mantissa digit.
bool IsPlainNumber(std::string_view s)
{
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-'))
    ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i]))
    ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i]))
      ++i, ++digits;
  }
  if (digits == 0)
    return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
      ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i]))
      ++i, ++expDigits;
    if (expDigits == 0)
      return false;
  }
  return i == s.size();
}

// Special values as FormatFloat writes them.
std::optional<long double> ParseSpecial(std::string_view s)
{
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (EqualsNoCase(s, "INF")) {
    const long double inf = std::numeric_limits<long double>::infinity();
    return negative ? -inf : inf;
  }
  if (EqualsNoCase(s, "NAN"))
    return std::numeric_limits<long double>::quiet_NaN();
  return std::nullopt;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text)
{
  const std::string_view trimmed = Trim(text);
  if (auto special = ParseSpecial(trimmed))
    return static_cast<T>(*special);
  const std::optional<std::string> plain = NormalizeNumberText(trimmed);
  if (!plain)
    return std::nullopt;
  std::string_view s = *plain;
  if (!s.empty() && s[0] == '+')
    s.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Overflow or a result in (or below) the subnormal range: the C library rounds those
    // correctly (to infinity, a subnormal or zero); the C locale keeps '.' the separator.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string copy(s);
    if constexpr (std::is_same_v<T, float>)
      value = strtof_l(copy.c_str(), nullptr, cLocale);
    else if constexpr (std::is_same_v<T, double>)
      value = strtod_l(copy.c_str(), nullptr, cLocale);
    else
      value = strtold_l(copy.c_str(), nullptr, cLocale);
    return value;
  }
  if (error != std::errc() || end != s.data() + s.size())
    return std::nullopt;
  return value;
}

constexpr std::array<char16_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::string FormatFloat(long double value)
{
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value < 0 ? "-INF" : "INF";
  if (value == 0)
    return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  if (error != std::errc())
    return "NAN";
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  // text: [-]d.dddddddddddddde[+-]xx
  const bool negative = text[0] == '-';
  const std::size_t start = negative ? 1 : 0;
  const std::size_t e = text.find('e');
  std::string digits;
  for (std::size_t i = start; i < e; ++i)
    if (text[i] != '.')
      digits += text[i];
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

  std::string result = negative ? "-" : "";
  if (exponent >= 15 || exponent < -4) {
    result += digits[0];
    if (digits.size() > 1)
      result += "." + digits.substr(1);
    result += "E" + std::to_string(exponent);
  } else if (exponent >= 0) {
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
      result += digits + std::string(intDigits - digits.size(), '0');
    } else {
      result += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
    }
  } else {
    result += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return result;
}

std::optional<std::string> NormalizeNumberText(std::string_view input)
{
  const std::string_view text = Trim(input);
  std::size_t dots = 0, commas = 0;
  for (char c : text) {
    if (c == '.')
      ++dots;
    if (c == ',')
      ++commas;
  }
  std::string plain;
  if (commas == 0 && dots <= 1) {
    plain = std::string(text);
  } else if (dots == 0 && commas == 1) {
    plain = std::string(text);
    plain[plain.find(',')] = '.';
  } else {
    // The kind that occurs last is the decimal separator and must occur once; the other kind
    // separates groups of exactly three digits before it.
    const std::size_t last = text.find_last_of(".,");
    const char decimal = text[last];
    const char thousands = decimal == '.' ? ',' : '.';
    if ((decimal == '.' ? dots : commas) != 1)
      return std::nullopt;
    const std::string_view whole = text.substr(0, last);
    if (text.find(thousands, last) != std::string_view::npos)
      return std::nullopt;
    std::size_t groupStart = 0;
    bool first = true;
    while (true) {
      const std::size_t sep = whole.find(thousands, groupStart);
      const std::string_view group =
          whole.substr(groupStart, sep == std::string_view::npos ? std::string_view::npos : sep - groupStart);
      std::string_view digits = group;
      if (first && !digits.empty() && (digits[0] == '+' || digits[0] == '-'))
        digits.remove_prefix(1);
      if (digits.empty())
        return std::nullopt;
      for (char c : digits)
        if (!IsDigit(c))
          return std::nullopt;
      if (!first && digits.size() != 3)
        return std::nullopt;
      plain += group;
      first = false;
      if (sep == std::string_view::npos)
        break;
      groupStart = sep + 1;
    }
    plain += '.';
    plain += text.substr(last + 1);
  }
  if (!IsPlainNumber(plain))
    return std::nullopt;
  return plain;
}

std::optional<long double> ParseLongDouble(std::string_view text)
{
  return ParseFloating<long double>(text);
}
std::optional<double> ParseDouble(std::string_view text)
{
  return ParseFloating<double>(text);
}
std::optional<float> ParseSingle(std::string_view text)
{
  return ParseFloating<float>(text);
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max)
{
  std::string_view s = Trim(text);
  if (!s.empty() && s[0] == '+')
    s.remove_prefix(1);
  if (s.empty() || s[0] == '+')
    return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || value < min || value > max)
    return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max)
{
  std::string_view s = Trim(text);
  if (!s.empty() && s[0] == '+')
    s.remove_prefix(1);
  if (s.empty() || !IsDigit(s[0]))
    return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || value > max)
    return std::nullopt;
  return value;
}

std::optional<std::int64_t> ParseCurrency(std::string_view text)
{
  const std::optional<std::string> plain = NormalizeNumberText(text);
  if (!plain)
    return std::nullopt;
  std::string_view s = *plain;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  std::string digits;
  std::int64_t scale = 4;  // power of ten applied to `digits` to get value x 10000
  std::size_t i = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i)
    digits += s[i];
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && IsDigit(s[i]); ++i, --scale)
      digits += s[i];
  if (i < s.size()) {
    std::int64_t exponent = 0;
    std::string_view e = s.substr(i + 1);
    if (!e.empty() && e[0] == '+')
      e.remove_prefix(1);
    const auto [end, error] = std::from_chars(e.data(), e.data() + e.size(), exponent);
    if (error != std::errc() || end != e.data() + e.size() || exponent > 100 || exponent < -100000)
      return std::nullopt;
    scale += exponent;
  }
  const std::size_t first = digits.find_first_not_of('0');
  digits = first == std::string::npos ? "" : digits.substr(first);
  if (scale < 0 && static_cast<std::uint64_t>(-scale) > digits.size() + 1) {
    digits.clear();  // far below a ten-thousandth: rounds to 0
    scale = 0;
  }
  std::string dropped;
  if (scale < 0) {
    const std::size_t keep = digits.size() - std::min(digits.size(), static_cast<std::size_t>(-scale));
    dropped = digits.substr(keep);
    if (dropped.size() < static_cast<std::size_t>(-scale))
      dropped.insert(0, static_cast<std::size_t>(-scale) - dropped.size(), '0');
    digits.resize(keep);
    scale = 0;
  }
  digits.append(static_cast<std::size_t>(scale), '0');
  if (digits.size() > 19)
    return std::nullopt;
  std::uint64_t magnitude = 0;
  for (char c : digits)
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  if (!dropped.empty()) {
    const char head = dropped[0];
    const bool restNonZero = dropped.find_first_not_of('0', 1) != std::string::npos;
    if (head > '5' || (head == '5' && (restNonZero || (magnitude & 1))))
      ++magnitude;
  }
  const std::uint64_t limit = negative ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 63) - 1;
  if (magnitude > limit)
    return std::nullopt;
  return negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
}

std::string FormatCurrency(std::int64_t scaled)
{
  const bool negative = scaled < 0;
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(scaled) + 1 : static_cast<std::uint64_t>(scaled);
  std::string result = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  std::uint64_t fraction = magnitude % 10000;
  if (fraction != 0) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04u", static_cast<unsigned>(fraction));
    std::string digits(buffer);
    while (digits.back() == '0')
      digits.pop_back();
    result += "." + digits;
  }
  return result;
}

std::string FormatDateTime(double value)
{
  return DateTimeText(value, ' ').value_or(FormatFloat(value));
}

std::optional<double> ParseDateTime(std::string_view input)
{
  return ParseDateTimeText(Trim(input));
}

std::u16string Cp1252ToUtf16(std::string_view text)
{
  std::u16string result;
  result.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    result += (byte >= 0x80 && byte < 0xA0) ? kCp1252High[byte - 0x80] : static_cast<char16_t>(byte);
  }
  return result;
}

std::string Utf16ToCp1252(std::u16string_view text)
{
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    char out = '?';
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
      out = static_cast<char>(unit);
    } else {
      for (std::size_t k = 0; k < kCp1252High.size(); ++k)
        if (kCp1252High[k] == unit)
          out = static_cast<char>(0x80 + k);
    }
    // A surrogate pair is one character: one '?'.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      ++i;
    result += out;
  }
  return result;
}

}  // namespace zel
