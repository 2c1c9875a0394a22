#pragma once
// Windows-1252 <-> UTF-8. Texts inside batch files and on the gauge link are
// Windows-1252 bytes; they become UTF-8 only where they meet the screen, a
// terminal or another file format.

#include <string>
#include <string_view>

// Every byte maps to one code point; 0x81, 0x8D, 0x8F, 0x90 and 0x9D (unassigned
// in the code page) map to the C1 controls of the same number, so the round
// trip through UTF-8 is lossless.
std::string Cp1252ToUtf8(std::string_view text);

// Characters without a Windows-1252 byte, and malformed UTF-8, become '?'.
std::string Utf8ToCp1252(std::string_view text);
