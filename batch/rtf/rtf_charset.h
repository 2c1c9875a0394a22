#pragma once
// Character helpers of the RTF library: Windows-1252 and the symbol fonts'
// bullets to Unicode, Unicode to Windows-1252, and UTF-8 coding.

#include <string>
#include <string_view>

namespace rtf_charset {

char32_t FromCp1252(unsigned char byte);
// The Windows-1252 byte of a code point, or -1 when the code page has none.
int ToCp1252(char32_t cp);
// Bytes of a symbol-charset font (Symbol, Wingdings) that lists use as bullets.
char32_t FromSymbolFont(unsigned char byte);

void AppendUtf8(std::string& out, char32_t cp);
// Decodes one code point at pos and advances pos; malformed bytes give U+FFFD.
char32_t NextUtf8(std::string_view text, std::size_t& pos);

// Windows-1252 bytes of a UTF-8 text; characters without a byte become '?'.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace rtf_charset
