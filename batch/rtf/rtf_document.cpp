#include "batch/rtf/rtf_document.h"

#include <utility>

namespace {

std::string ToRoman(int n, bool upper)
{
  static constexpr std::pair<int, const char*> kDigits[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  std::string out;
  for (const auto& [value, digits] : kDigits) {
    while (n >= value) {
      out += digits;
      n -= value;
    }
  }
  if (upper)
    for (char& c : out)
      c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string ToLetters(int n, bool upper)
{
  std::string out;
  while (n > 0) {
    --n;
    out.insert(out.begin(), static_cast<char>((upper ? 'A' : 'a') + n % 26));
    n /= 26;
  }
  return out;
}

}  // namespace

std::string RtfListMarker(int format, int number)
{
  if (number < 1)
    number = 1;
  // Roman numerals stop where they stop being readable.
  if ((format == kRtfListUpperRoman || format == kRtfListLowerRoman) && number > 3999)
    format = kRtfListDecimal;
  switch (format) {
    case kRtfListUpperRoman:
      return ToRoman(number, true) + ".";
    case kRtfListLowerRoman:
      return ToRoman(number, false) + ".";
    case kRtfListUpperLetter:
      return ToLetters(number, true) + ".";
    case kRtfListLowerLetter:
      return ToLetters(number, false) + ".";
    case kRtfListBullet:
      return "\u2022";
    default:
      return std::to_string(number) + ".";
  }
}

std::string TRtfParagraph::Text() const
{
  std::string text;
  for (const TRtfRun& run : runs)
    text += run.text;
  return text;
}
