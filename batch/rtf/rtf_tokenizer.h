#pragma once
// Splits RTF bytes into tokens. It never fails: bytes that break the syntax
// come out as text or are dropped, so the parser above sees a usable stream
// whatever the input.

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class TRtfTokenKind {
  End,
  GroupStart,     // {
  GroupEnd,       // }
  ControlWord,    // \word or \wordN (name, hasParam, param)
  ControlSymbol,  // \x for a non-letter x (symbol)
  HexChar,        // \'hh (byte)
  Text,           // a run of plain bytes (text)
  Binary,         // the data of \binN (text)
};

struct TRtfToken {
  TRtfTokenKind kind = TRtfTokenKind::End;
  std::string_view name;
  bool hasParam = false;
  std::int32_t param = 0;
  char symbol = 0;
  unsigned char byte = 0;
  std::string_view text;
};

class TRtfTokenizer {
 public:
  explicit TRtfTokenizer(std::string_view input) : FInput(input) {}

  TRtfToken Next();
  std::size_t Position() const { return FPos; }

 private:
  // Reads one token; false when the bytes read gave none (a broken escape).
  bool ReadOne(TRtfToken& token);

  std::string_view FInput;
  std::size_t FPos = 0;
};
