#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "batch/rtf/rtf_to_text.h"

namespace {

std::string Fixture(const std::string& name)
{
  std::ifstream in(std::string(KELVO_TEST_DATA) + "/rtf/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct TextCase {
  const char* name;
  std::string rtf;
  std::string text;
};

class RtfToPlainTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(RtfToPlainTextTest, GivesTheText)
{
  EXPECT_EQ(RtfToPlainText(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfToPlainTextTest,
    testing::Values(
        TextCase{"NotRtf", "plain\r\nnotes {\\b x}", "plain\r\nnotes {\\b x}"}, TextCase{"Empty", "", ""},
        TextCase{"LeadingBlankIsNotRtf", " {\\rtf1 a}", " {\\rtf1 a}"},
        TextCase{"BinaryNotRtf", std::string("\0\x01\xff{", 4), std::string("\0\x01\xff{", 4)},
        TextCase{"OneParagraph", "{\\rtf1\\ansi Hello\\par}", "Hello\r\n"},
        TextCase{"OpenLastParagraph", "{\\rtf1 a\\par b}", "a\r\nb"},
        TextCase{"EmptyLines", "{\\rtf1 a\\par\\par\\par b\\par}", "a\r\n\r\n\r\nb\r\n"},
        TextCase{"SourceLineEndsAreNoText", "{\\rtf1 a\r\nb\nc\\par}", "abc\r\n"},
        TextCase{"LineAndTab", "{\\rtf1 a\\line b\\tab c}", "a\r\nb\tc"},
        TextCase{"HexEscapes", "{\\rtf1 gepr\\'fcft \\'80 \\'E4}",
                 "gepr\xfc"
                 "ft \x80 \xe4"},
        TextCase{"UnicodeSkipsFallback", "{\\rtf1 \\u8364\\'80 \\u252?}", "\x80 \xfc"},
        TextCase{"UnicodeOutsideCodePage", "{\\rtf1 \\u945?\\u-3913?}", "??"},
        TextCase{"UcTwo", "{\\rtf1\\uc2 \\u8364xyz}", "\x80z"}, TextCase{"UcZero", "{\\rtf1\\uc0 \\u252 x}", "\xfcx"},
        TextCase{"SkipEndsAtGroup", "{\\rtf1\\uc3 {\\u252}ab}",
                 "\xfc"
                 "ab"},
        TextCase{"SurrogatePair", "{\\rtf1 \\u-10179?\\u-8704?!}", "?!"},
        TextCase{"EscapedSpecials", "{\\rtf1 \\{a\\}\\\\}", "{a}\\"},
        TextCase{"NamedCharacters", "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~}",
                 "\x97\x96\x95\x91\x92\x93\x94\xa0"},
        TextCase{"IgnorableDestination", "{\\rtf1 a{\\*\\unknownthing {nested} text}b}", "ab"},
        TextCase{"KnownDestinations",
                 "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
                 "{\\info{\\title T}{\\author A}}{\\pict\\pngblip 89504e47}a}",
                 "a"},
        TextCase{"UnknownWordsIgnored", "{\\rtf1\\foo12\\barbaz-3 a\\qux}", "a"},
        TextCase{"Binary", std::string("{\\rtf1 a{\\pict\\bin4 }{\\\\}b}"), "ab"},
        TextCase{"BinaryInText", std::string("{\\rtf1 a\\bin3 {}\\b}"), "ab"},
        TextCase{"BinaryTooLong", "{\\rtf1 a\\bin999 xyz", "a"},
        TextCase{"HiddenText", "{\\rtf1 a{\\v secret}b\\v c\\v0 d}", "abd"},
        TextCase{"FieldResult", "{\\rtf1 p {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}.}", "p 7."},
        TextCase{"OldFieldInstruction", "{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 7}}}", "7"},
        TextCase{"MissingCloseBraces", "{\\rtf1 a\\par {\\b b", "a\r\nb"},
        TextCase{"ExtraCloseBraces", "{\\rtf1 a}}} trailing", "a"},
        TextCase{"GarbageAfterEnd", std::string("{\\rtf1 a}\0\xff\\par{{", 17), "a"},
        TextCase{"BrokenHexEscape", "{\\rtf1 a\\'zb\\'4}", "azb"}, TextCase{"BackslashAtEnd", "{\\rtf1 a\\", "a"},
        TextCase{"HugeParameter", "{\\rtf1\\fs99999999999999999 a\\u99999999999?b}", "a?b"},
        TextCase{"Table", "{\\rtf1 \\intbl A\\cell B\\cell\\row}", "A\tB\t\r\n"},
        TextCase{"BulletList",
                 "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}"
                 "one\\par{\\pntext\\f1\\'b7\\tab}two\\par\\pard end}",
                 "\x95\tone\r\n\x95\ttwo\r\nend"},
        TextCase{"NumberedWithoutMarkerText", "{\\rtf1{\\*\\pn\\pnlvlbody\\pndec}x\\par y\\par\\pard z}",
                 "1.\tx\r\n2.\ty\r\nz"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(RtfToPlainText, DeepNestingIsBounded)
{
  std::string rtf = "{\\rtf1 a";
  rtf += std::string(100000, '{');
  rtf += "deep";
  rtf += std::string(100000, '}');
  rtf += "b}";
  // Text deeper than the bound is dropped, the rest stays.
  EXPECT_EQ(RtfToPlainText(rtf), "ab");
}

TEST(RtfToPlainText, ManyBrokenEscapes)
{
  std::string rtf = "{\\rtf1 ";
  for (int i = 0; i < 200000; ++i)
    rtf += "\\'";
  rtf += "x}";
  EXPECT_EQ(RtfToPlainText(rtf), "x");
}

struct FixtureCase {
  const char* file;
  const char* text;
};

class RtfFixtureText : public testing::TestWithParam<FixtureCase> {};

TEST_P(RtfFixtureText, ReadsLikeTheWordProcessorShowsIt)
{
  const std::string rtf = Fixture(GetParam().file);
  ASSERT_FALSE(rtf.empty());
  EXPECT_EQ(RtfToPlainText(rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RtfFixtureText,
    testing::Values(
        FixtureCase{"delphi_richedit.rtf",
                    "Schichtdicke gepr\xfc"
                    "ft\r\nfett\r\nrot\r\n\r\n"},
        FixtureCase{"wordpad.rtf",
                    "Title\r\nRed italic and underlined.\r\n\x95\tOne\r\n\x95\tTwo\r\nRight \xe4\xf6\xfc\r\n"},
        FixtureCase{"word.rtf", "Word text with a field: 1\r\n\x95\tBullet item\r\n"},
        FixtureCase{
            "libreoffice_writer.rtf",
            "Coating check\r\nMeasured on the second shift, red underlined and blue Arial 10. Sch\xf6n, 5 \x80.\r\n"
            "\x95\tFirst point\r\n\x95\tSecond point\r\n1.\tNumbered\r\nRight, marked\r\nJustified ??\r\n"}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

}  // namespace
