#include "batch/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, TableEntriesAndLatin1)
{
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  const Case cases[] = {
      {"abc", "abc"},
      {"\x80", "\xE2\x82\xAC"},  // euro sign
      {"\x8A", "\xC5\xA0"},      // S caron
      {"\x9F", "\xC5\xB8"},      // Y diaeresis
      {"\x96", "\xE2\x80\x93"},  // en dash
      {"\xB5m", "\xC2\xB5m"},    // micro sign
      {"\xD8vre gr\xE6nse", "\xC3\x98vre gr\xC3\xA6nse"},
      {"L\xA1mite", "L\xC2\xA1mite"},
      {"\x81", "\xC2\x81"},  // unassigned byte round-trips as C1 control
      {"\xFF", "\xC3\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  }
}

TEST(Cp1252, EveryByteRoundTrips)
{
  std::string all;
  for (int b = 0; b < 256; ++b)
    all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, UnmappableAndMalformedBecomeQuestionMarks)
{
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");        // CJK character
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80x"), "?x");  // emoji
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");              // cut sequence
  EXPECT_EQ(Utf8ToCp1252("\xC3(x"), "?(x");            // bad continuation keeps next char
  EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "?");            // overlong
  EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "?");        // surrogate
  EXPECT_EQ(Utf8ToCp1252("\x80"), "?");                // stray continuation
}
