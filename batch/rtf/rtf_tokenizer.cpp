#include "batch/rtf/rtf_tokenizer.h"

#include <limits>

#include "base/text.h"

namespace {

// Control words are at most 32 letters; longer runs are split, not trusted.
constexpr std::size_t kMaxWordLength = 32;
// Parameters carry at most 10 digits; more are consumed but saturate.
constexpr std::size_t kMaxDigits = 10;

bool IsLetter(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

}  // namespace

TRtfToken TRtfTokenizer::Next()
{
  for (;;) {
    TRtfToken token;
    if (ReadOne(token))
      return token;
  }
}

bool TRtfTokenizer::ReadOne(TRtfToken& token)
{
  if (FPos >= FInput.size())
    return true;

  const char c = FInput[FPos];
  if (c == '{') {
    ++FPos;
    token.kind = TRtfTokenKind::GroupStart;
    return true;
  }
  if (c == '}') {
    ++FPos;
    token.kind = TRtfTokenKind::GroupEnd;
    return true;
  }
  if (c != '\\') {
    // Plain text up to the next special byte.
    const std::size_t start = FPos;
    while (FPos < FInput.size() && FInput[FPos] != '{' && FInput[FPos] != '}' && FInput[FPos] != '\\')
      ++FPos;
    token.kind = TRtfTokenKind::Text;
    token.text = FInput.substr(start, FPos - start);
    return true;
  }

  ++FPos;  // the backslash
  if (FPos >= FInput.size()) {
    // A backslash at the very end means nothing.
    return true;
  }
  const char next = FInput[FPos];
  if (!IsLetter(next)) {
    ++FPos;
    if (next == '\'') {
      const int high = FPos < FInput.size() ? HexDigit(FInput[FPos]) : -1;
      const int low = FPos + 1 < FInput.size() ? HexDigit(FInput[FPos + 1]) : -1;
      if (high >= 0 && low >= 0) {
        FPos += 2;
        token.kind = TRtfTokenKind::HexChar;
        token.byte = static_cast<unsigned char>(high * 16 + low);
        return true;
      }
      // A broken escape: drop it together with its one valid digit.
      if (high >= 0)
        ++FPos;
      return false;
    }
    // "\" followed by CR or LF is the old spelling of \par.
    if (next == '\r' || next == '\n') {
      token.kind = TRtfTokenKind::ControlWord;
      token.name = "par";
      return true;
    }
    token.kind = TRtfTokenKind::ControlSymbol;
    token.symbol = next;
    return true;
  }

  const std::size_t start = FPos;
  while (FPos < FInput.size() && IsLetter(FInput[FPos]) && FPos - start < kMaxWordLength)
    ++FPos;
  token.kind = TRtfTokenKind::ControlWord;
  token.name = FInput.substr(start, FPos - start);

  bool negative = false;
  if (FPos + 1 < FInput.size() && FInput[FPos] == '-' && IsDigit(FInput[FPos + 1])) {
    negative = true;
    ++FPos;
  }
  if (FPos < FInput.size() && IsDigit(FInput[FPos])) {
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (FPos < FInput.size() && IsDigit(FInput[FPos])) {
      if (digits < kMaxDigits)
        value = value * 10 + (FInput[FPos] - '0');
      ++digits;
      ++FPos;
    }
    if (negative)
      value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
      value = std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
      value = std::numeric_limits<std::int32_t>::min();
    token.hasParam = true;
    token.param = static_cast<std::int32_t>(value);
  }
  // One blank ends a control word and belongs to it.
  if (FPos < FInput.size() && FInput[FPos] == ' ')
    ++FPos;

  if (token.name == "bin") {
    // Raw bytes follow; they may hold braces and backslashes.
    std::size_t count = token.hasParam && token.param > 0 ? static_cast<std::size_t>(token.param) : 0;
    if (count > FInput.size() - FPos)
      count = FInput.size() - FPos;
    token.kind = TRtfTokenKind::Binary;
    token.text = FInput.substr(FPos, count);
    FPos += count;
  }
  return true;
}
