#include "settings/ini_file.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

struct TIntCase {
  const char* Text;
  int32_t Expected;  // the default, 77, where the text is not a number
};

class IniIntegerTest : public ::testing::TestWithParam<TIntCase> {};

TEST_P(IniIntegerTest, ReadsDecimalAndHexOrFallsBackToDefault)
{
  const auto& c = GetParam();
  const auto ini = TIniFile::FromText(std::string("[S]\nK=") + c.Text + "\n");
  EXPECT_EQ(ini.ReadInteger("S", "K", 77), c.Expected) << '"' << c.Text << '"';
}

INSTANTIATE_TEST_SUITE_P(Values, IniIntegerTest,
                         ::testing::Values(TIntCase{"12", 12}, TIntCase{"-3", -3}, TIntCase{"+4", 4},
                                           TIntCase{"  7  ", 7}, TIntCase{"0", 0}, TIntCase{"0x10", 16},
                                           TIntCase{"0X1f", 31}, TIntCase{"0xFFFFFFFF", -1},
                                           TIntCase{"0x7fffffff", INT32_MAX}, TIntCase{"-0x10", -16},
                                           TIntCase{"2147483647", INT32_MAX}, TIntCase{"-2147483648", INT32_MIN},
                                           TIntCase{"2147483648", 77}, TIntCase{"99999999999999999999", 77},
                                           TIntCase{"0x100000000", 77}, TIntCase{"0x", 77}, TIntCase{"0xg1", 77},
                                           TIntCase{"", 77}, TIntCase{"abc", 77}, TIntCase{"12abc", 77},
                                           TIntCase{"1.5", 77}, TIntCase{"$10", 77}, TIntCase{"- 3", 77},
                                           TIntCase{"\"5\"", 5}, TIntCase{"--1", 77}));

TEST(IniFile, BooleansAreIntegersNonZeroTrue)
{
  const auto ini = TIniFile::FromText("[S]\nA=1\nB=0\nC=2\nD=-1\nE=yes\nF=0x0\nG=true\n");
  EXPECT_TRUE(ini.ReadBool("S", "A", false));
  EXPECT_FALSE(ini.ReadBool("S", "B", true));
  EXPECT_TRUE(ini.ReadBool("S", "C", false));
  EXPECT_TRUE(ini.ReadBool("S", "D", false));
  EXPECT_FALSE(ini.ReadBool("S", "E", false));
  EXPECT_TRUE(ini.ReadBool("S", "E", true));
  EXPECT_FALSE(ini.ReadBool("S", "F", true));
  EXPECT_TRUE(ini.ReadBool("S", "G", true));
  EXPECT_FALSE(ini.ReadBool("S", "Missing", false));
}

TEST(IniFile, NamesCompareWithoutCaseAndTheFirstOccurrenceWins)
{
  const auto ini =
      TIniFile::FromText("; comment\n[setup]\nlanguage=1031\nLANGUAGE=1036\n[Setup]\nLanguage=1034\nOnlyHere=1\n");
  EXPECT_EQ(ini.ReadInteger("Setup", "Language", 0), 1031);
  // Like the profile functions: only the first section of a name is looked at.
  EXPECT_FALSE(ini.Find("SETUP", "OnlyHere").has_value());
}

TEST(IniFile, ValuesAreTrimmedAndLoseOnePairOfQuotes)
{
  const auto ini = TIniFile::FromText("[S]\r\n  A =  x y  \r\nB=\" padded \"\r\nC='q'\r\nD=\"x'\r\nE=\r\nF=a=b\r\n");
  EXPECT_EQ(ini.ReadString("S", "A", "-"), "x y");
  EXPECT_EQ(ini.ReadString("S", "B", "-"), " padded ");
  EXPECT_EQ(ini.ReadString("S", "C", "-"), "q");
  EXPECT_EQ(ini.ReadString("S", "D", "-"), "\"x'");
  EXPECT_EQ(ini.ReadString("S", "E", "-"), "");
  EXPECT_EQ(ini.ReadString("S", "F", "-"), "a=b");
  EXPECT_EQ(ini.ReadString("S", "G", "-"), "-");
  EXPECT_EQ(ini.ReadString("T", "A", "-"), "-");
}

TEST(IniFile, KeepsEveryRawLineBySection)
{
  const std::string text = "lead\n[A]\nx=1\n\n[B]\n;c\ny\n";
  const auto ini = TIniFile::FromText(text);
  ASSERT_EQ(ini.Sections().size(), 3u);
  EXPECT_EQ(ini.Sections()[0].Name, "");
  EXPECT_EQ(ini.Sections()[1].Name, "A");
  EXPECT_EQ(ini.Sections()[2].Lines.size(), 3u);
  std::string joined;
  for (const auto& s : ini.Sections())
    for (const auto& l : s.Lines)
      joined += l + "\n";
  EXPECT_EQ(joined, text);
}

TEST(IniFile, ReadSectionListsKeysInFileOrderOncePerName)
{
  const auto ini = TIniFile::FromText("[P]\nb=2\na=1\nB=3\nnot a key\n");
  const auto pairs = ini.ReadSection("p");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"b", "2"}));
  EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"a", "1"}));
}

}  // namespace
