#pragma once
// Locale-independent text forms shared by the attribute types (internal to the library).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

// General format with 15 significant digits, trailing zeros dropped, '.' as decimal
// separator: fixed notation for decimal exponents -4 to 14, otherwise "1.5E-7" / "1E20".
// "NAN", "INF", "-INF" for the special values.
std::string FormatFloat(long double value);

// Applies the decimal/thousands separator rules and returns a plain number text with '.' as
// decimal separator (sign, digits, point, exponent), or nothing when the text breaks them.
std::optional<std::string> NormalizeNumberText(std::string_view text);

std::optional<long double> ParseLongDouble(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseSingle(std::string_view text);
// Decimal integer with optional sign, within [min, max].
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max);
// Exact decimal to value x 10000, rounding further decimals to nearest (ties to even).
std::optional<std::int64_t> ParseCurrency(std::string_view text);
std::string FormatCurrency(std::int64_t scaled);

// "YYYY-MM-DD hh:mm:ss[.zzz]" for days since 1899-12-30 (see zel_date_time.h); values
// outside the years 1-9999 as their decimal number.
std::string FormatDateTime(double value);
std::optional<double> ParseDateTime(std::string_view text);

std::u16string Cp1252ToUtf16(std::string_view text);
std::string Utf16ToCp1252(std::u16string_view text);

}  // namespace zel
