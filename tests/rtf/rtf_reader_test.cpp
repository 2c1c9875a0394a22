#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "batch/rtf/rtf_reader.h"

namespace {

std::string Fixture(const std::string& name)
{
  std::ifstream in(std::string(KELVO_TEST_DATA) + "/rtf/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The run holding exactly that text; a failure and an empty run when none does.
const TRtfRun* FindRun(const TRtfDocument& doc, const std::string& text)
{
  for (const TRtfParagraph& p : doc.paragraphs)
    for (const TRtfRun& r : p.runs)
      if (r.text == text)
        return &r;
  ADD_FAILURE() << "no run \"" << text << "\"";
  static const TRtfRun kNone;
  return &kNone;
}

TEST(RtfReader, CharacterFormats)
{
  const TRtfDocument doc = ReadRtf(
      "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
      "plain {\\b bold}{\\i italic}{\\ul under} {\\uldb double}{\\strike gone}"
      "{\\f0\\fs20 arial10}{\\cf1 red}{\\cf2\\highlight1 greenOnRed}{\\super up}{\\sub down}"
      "\\b on\\b0 off\\plain reset}");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  EXPECT_EQ(doc.defaultFont, "Times New Roman");
  EXPECT_FALSE(doc.paragraphs[0].ended);

  const TRtfRun* plain = FindRun(doc, "plain ");
  EXPECT_EQ(plain->format.fontName, "Times New Roman");
  EXPECT_EQ(plain->format.halfPoints, 24);
  EXPECT_FALSE(plain->format.bold);
  EXPECT_FALSE(plain->format.color.has_value());

  EXPECT_TRUE(FindRun(doc, "bold")->format.bold);
  EXPECT_TRUE(FindRun(doc, "italic")->format.italic);
  EXPECT_TRUE(FindRun(doc, "under")->format.underline);
  EXPECT_TRUE(FindRun(doc, "double")->format.underline);
  EXPECT_TRUE(FindRun(doc, "gone")->format.strike);
  EXPECT_EQ(FindRun(doc, "arial10")->format.fontName, "Arial");
  EXPECT_EQ(FindRun(doc, "arial10")->format.halfPoints, 20);
  EXPECT_EQ(FindRun(doc, "red")->format.color, (TRtfColor{255, 0, 0}));
  EXPECT_EQ(FindRun(doc, "greenOnRed")->format.color, (TRtfColor{0, 128, 0}));
  EXPECT_EQ(FindRun(doc, "greenOnRed")->format.background, (TRtfColor{255, 0, 0}));
  EXPECT_EQ(FindRun(doc, "up")->format.vertical, TRtfVertical::Super);
  EXPECT_EQ(FindRun(doc, "down")->format.vertical, TRtfVertical::Sub);
  EXPECT_TRUE(FindRun(doc, "on")->format.bold);
  // \b0 and \plain both lead back to the plain format, so the runs join.
  EXPECT_EQ(FindRun(doc, "offreset")->format, plain->format);
}

TEST(RtfReader, ColorIndexOutOfTableIsAutomatic)
{
  const TRtfDocument doc = ReadRtf("{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}{\\cf9 x}{\\cf0 y}{\\cf-4 z}}");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
  EXPECT_EQ(doc.paragraphs[0].runs[0].text, "xyz");
  EXPECT_FALSE(doc.paragraphs[0].runs[0].format.color.has_value());
}

TEST(RtfReader, RunsMergeWhenTheFormatIsEqual)
{
  const TRtfDocument doc = ReadRtf("{\\rtf1 a{\\b0 b}{c}\\'e4}");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
  EXPECT_EQ(doc.paragraphs[0].runs[0].text, "abc\xc3\xa4");
}

TEST(RtfReader, ParagraphFormatsTakeEffectAtTheParagraphMark)
{
  const TRtfDocument doc = ReadRtf(
      "{\\rtf1\\pard\\qc centre\\par\\pard\\qr right\\par\\qj\\li720\\ri360\\fi-360\\sb120\\sa240 just\\par"
      "\\pard left{\\qc\\par}}");
  ASSERT_EQ(doc.paragraphs.size(), 4u);
  EXPECT_EQ(doc.paragraphs[0].align, TRtfAlign::Center);
  EXPECT_EQ(doc.paragraphs[1].align, TRtfAlign::Right);
  const TRtfParagraph& just = doc.paragraphs[2];
  EXPECT_EQ(just.align, TRtfAlign::Justify);
  EXPECT_EQ(just.leftIndent, 720);
  EXPECT_EQ(just.rightIndent, 360);
  EXPECT_EQ(just.firstIndent, -360);
  EXPECT_EQ(just.spaceBefore, 120);
  EXPECT_EQ(just.spaceAfter, 240);
  // Paragraph properties belong to the group they were set in.
  EXPECT_EQ(doc.paragraphs[3].align, TRtfAlign::Center);
  EXPECT_EQ(doc.paragraphs[3].Text(), "left");
}

TEST(RtfReader, LineBreakInsideParagraph)
{
  const TRtfDocument doc = ReadRtf("{\\rtf1 a\\line b\\par}");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  EXPECT_EQ(doc.paragraphs[0].Text(), "a\u2028b");
}

TEST(RtfReader, TrailingParagraphMarkMakesNoEmptyParagraph)
{
  EXPECT_EQ(ReadRtf("{\\rtf1 a\\par}").paragraphs.size(), 1u);
  EXPECT_EQ(ReadRtf("{\\rtf1 a\\par\\par}").paragraphs.size(), 2u);
  EXPECT_EQ(ReadRtf("{\\rtf1 }").paragraphs.size(), 0u);
}

TEST(RtfReader, ListTableLists)
{
  const TRtfDocument doc = ReadRtf(
      "{\\rtf1{\\*\\listtable{\\list\\listtemplateid7{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}"
      "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}}\\listid70}"
      "{\\list{\\listlevel\\levelnfc0}\\listid80}}"
      "{\\listoverridetable{\\listoverride\\listid70\\listoverridecount0\\ls1}{\\listoverride\\listid80\\ls2}}"
      "{\\listtext \\'95\\tab}\\ls1 a\\par{\\listtext b.\\tab}\\ilvl1 b\\par"
      "\\pard\\ls2 c\\par\\pard d\\par\\pard\\ls9 e\\par}");
  ASSERT_EQ(doc.paragraphs.size(), 5u);
  EXPECT_EQ(doc.paragraphs[0].listFormat, kRtfListBullet);
  EXPECT_EQ(doc.paragraphs[0].listId, 1);
  EXPECT_EQ(doc.paragraphs[0].listLevel, 0);
  EXPECT_EQ(doc.paragraphs[0].listText, "\u2022");
  EXPECT_EQ(doc.paragraphs[1].listFormat, kRtfListLowerLetter);
  EXPECT_EQ(doc.paragraphs[1].listLevel, 1);
  EXPECT_EQ(doc.paragraphs[1].listText, "b.");
  EXPECT_EQ(doc.paragraphs[2].listFormat, kRtfListDecimal);
  EXPECT_EQ(doc.paragraphs[2].listId, 2);
  EXPECT_FALSE(doc.paragraphs[3].IsList());
  // A list number missing from the tables still makes a list item.
  EXPECT_EQ(doc.paragraphs[4].listFormat, kRtfListBullet);
  EXPECT_EQ(doc.paragraphs[4].Text(), "e");
}

TEST(RtfReader, WordPadFixture)
{
  const TRtfDocument doc = ReadRtf(Fixture("wordpad.rtf"));
  ASSERT_EQ(doc.paragraphs.size(), 5u);
  EXPECT_EQ(doc.paragraphs[0].align, TRtfAlign::Center);
  EXPECT_EQ(doc.paragraphs[0].runs[0].format.fontName, "Calibri");
  EXPECT_EQ(doc.paragraphs[0].runs[0].format.halfPoints, 22);
  EXPECT_TRUE(doc.paragraphs[0].runs[0].format.bold);
  EXPECT_EQ(doc.paragraphs[0].spaceAfter, 200);

  const TRtfRun* red = FindRun(doc, "Red italic");
  EXPECT_TRUE(red->format.italic);
  EXPECT_EQ(red->format.color, (TRtfColor{255, 0, 0}));
  EXPECT_TRUE(FindRun(doc, "underlined")->format.underline);
  EXPECT_FALSE(FindRun(doc, ".")->format.underline);

  for (int i : {2, 3}) {
    EXPECT_EQ(doc.paragraphs[i].listFormat, kRtfListBullet);
    EXPECT_EQ(doc.paragraphs[i].listText, "\u2022");
    EXPECT_EQ(doc.paragraphs[i].leftIndent, 720);
    EXPECT_EQ(doc.paragraphs[i].firstIndent, -360);
  }
  EXPECT_EQ(doc.paragraphs[2].listId, doc.paragraphs[3].listId);
  EXPECT_EQ(doc.paragraphs[4].align, TRtfAlign::Right);
  EXPECT_FALSE(doc.paragraphs[4].IsList());
  EXPECT_EQ(FindRun(doc, "Right \xc3\xa4\xc3\xb6\xc3\xbc")->format.color, (TRtfColor{0, 77, 187}));
}

TEST(RtfReader, LibreOfficeFixture)
{
  const TRtfDocument doc = ReadRtf(Fixture("libreoffice_writer.rtf"));
  ASSERT_EQ(doc.paragraphs.size(), 7u);
  EXPECT_EQ(doc.defaultFont, "Liberation Sans");

  const TRtfParagraph& title = doc.paragraphs[0];
  EXPECT_EQ(title.align, TRtfAlign::Center);
  ASSERT_EQ(title.runs.size(), 1u);
  EXPECT_EQ(title.runs[0].format.fontName, "Liberation Serif");
  EXPECT_EQ(title.runs[0].format.halfPoints, 32);
  EXPECT_TRUE(title.runs[0].format.bold);

  EXPECT_TRUE(FindRun(doc, "second")->format.italic);
  const TRtfRun* red = FindRun(doc, "red underlined");
  EXPECT_TRUE(red->format.underline);
  EXPECT_EQ(red->format.color, (TRtfColor{255, 0, 0}));
  const TRtfRun* arial = FindRun(doc, "blue Arial 10");
  EXPECT_EQ(arial->format.fontName, "Arial");
  EXPECT_EQ(arial->format.halfPoints, 20);
  EXPECT_EQ(arial->format.color, (TRtfColor{0, 0, 255}));
  FindRun(doc, ". Sch\xc3\xb6n, 5 \xe2\x82\xac.");

  for (int i : {2, 3}) {
    const TRtfParagraph& item = doc.paragraphs[i];
    EXPECT_EQ(item.listFormat, kRtfListBullet) << i;
    EXPECT_EQ(item.listId, 1) << i;
    EXPECT_EQ(item.listText, "\u2022") << i;
    EXPECT_EQ(item.leftIndent, 720) << i;
    EXPECT_EQ(item.firstIndent, -360) << i;
    // The list text's own \pard\plain must not leak into the paragraph.
    ASSERT_EQ(item.runs.size(), 1u) << i;
    EXPECT_EQ(item.runs[0].format.fontName, "Liberation Serif") << i;
  }
  EXPECT_EQ(doc.paragraphs[4].listFormat, kRtfListDecimal);
  EXPECT_EQ(doc.paragraphs[4].listText, "1.");
  EXPECT_EQ(doc.paragraphs[5].align, TRtfAlign::Right);
  EXPECT_EQ(FindRun(doc, "Right, marked")->format.background, (TRtfColor{255, 255, 0}));
  EXPECT_EQ(doc.paragraphs[6].align, TRtfAlign::Justify);
  EXPECT_EQ(doc.paragraphs[6].Text(), "Justified \xce\xb1\xce\xb2");
}

TEST(RtfReader, WordFixture)
{
  const TRtfDocument doc = ReadRtf(Fixture("word.rtf"));
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  EXPECT_TRUE(FindRun(doc, "Word ")->format.bold);
  EXPECT_EQ(FindRun(doc, "Word ")->format.fontName, "Calibri");
  EXPECT_EQ(FindRun(doc, "Word ")->format.halfPoints, 22);
  EXPECT_EQ(doc.paragraphs[1].listFormat, kRtfListBullet);
  EXPECT_EQ(doc.paragraphs[1].listText, "\u2022");
  EXPECT_EQ(FindRun(doc, "Bullet item")->format.color, (TRtfColor{0, 0, 255}));
}

TEST(RtfReader, DelphiRichEditFixture)
{
  const TRtfDocument doc = ReadRtf(Fixture("delphi_richedit.rtf"));
  ASSERT_EQ(doc.paragraphs.size(), 4u);
  EXPECT_EQ(doc.paragraphs[0].runs[0].format.halfPoints, 20);
  EXPECT_EQ(doc.paragraphs[0].runs[0].format.fontName, "Times New Roman");
  EXPECT_TRUE(FindRun(doc, "fett")->format.bold);
  EXPECT_EQ(FindRun(doc, "rot")->format.fontName, "Arial");
  EXPECT_EQ(FindRun(doc, "rot")->format.color, (TRtfColor{255, 0, 0}));
  EXPECT_TRUE(doc.paragraphs[3].runs.empty());
}

TEST(RtfReader, FontNamesInTheCodePage)
{
  const TRtfDocument doc = ReadRtf("{\\rtf1{\\fonttbl{\\f0\\fnil \\'c4rial;}{\\f1 Broken}}{\\f1 x}\\f0 y}");
  EXPECT_EQ(FindRun(doc, "x")->format.fontName, "Broken");
  EXPECT_EQ(FindRun(doc, "y")->format.fontName, "\xc3\x84rial");
}

TEST(IsRtf, Prefix)
{
  EXPECT_TRUE(IsRtf("{\\rtf1"));
  EXPECT_TRUE(IsRtf("{\\rtf"));
  EXPECT_FALSE(IsRtf("{\\rt"));
  EXPECT_FALSE(IsRtf(" {\\rtf1"));
  EXPECT_FALSE(IsRtf(""));
}

}  // namespace
