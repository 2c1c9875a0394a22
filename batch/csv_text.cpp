#include "batch/csv_text.h"

#include <charconv>
#include <cmath>

#include "batch/reading.h"

std::string CsvField(const std::string& text)
{
  if (text.find_first_of(",\"\r\n") == std::string::npos &&
      (text.empty() || (text.front() != ' ' && text.back() != ' ')))
    return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"')
      out += '"';
    out += c;
  }
  return out + '"';
}

std::string PlainNumber(double v)
{
  if (!std::isfinite(v))
    return {};
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string StatusName(std::uint8_t status)
{
  switch (status) {
    case kStatusActive:
      return "active";
    case kStatusDeleted:
      return "deleted";
    case kStatusInvalid:
      return "invalid";
    default:
      return std::to_string(status);
  }
}
