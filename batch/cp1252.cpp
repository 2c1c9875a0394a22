#include "batch/cp1252.h"

#include "batch/rtf/rtf_charset.h"

// One code-page table serves the whole program; it lives with the RTF reader,
// which needs it below this library.

std::string Cp1252ToUtf8(std::string_view text)
{
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out.push_back(c);
    else
      rtf_charset::AppendUtf8(out, rtf_charset::FromCp1252(b));
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text)
{
  return rtf_charset::Utf8ToCp1252(text);
}
