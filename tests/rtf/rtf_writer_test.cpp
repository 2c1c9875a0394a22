#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "batch/rtf/rtf_reader.h"
#include "batch/rtf/rtf_writer.h"

namespace {

TRtfRun MakeRun(std::string text, TRtfCharFormat format = {})
{
  if (format.fontName.empty())
    format.fontName = "Times New Roman";
  return TRtfRun{std::move(text), std::move(format)};
}

TRtfDocument SampleDocument()
{
  TRtfDocument doc;
  doc.defaultFont = "Times New Roman";

  TRtfParagraph title;
  title.align = TRtfAlign::Center;
  TRtfCharFormat big;
  big.fontName = "Arial";
  big.halfPoints = 32;
  big.bold = true;
  big.color = TRtfColor{200, 10, 20};
  title.runs.push_back(MakeRun("Coating {check} \\ 1", big));
  doc.paragraphs.push_back(title);

  TRtfParagraph body;
  body.align = TRtfAlign::Justify;
  body.leftIndent = 360;
  body.rightIndent = 180;
  body.firstIndent = 240;
  body.spaceBefore = 60;
  body.spaceAfter = 120;
  TRtfCharFormat italic;
  italic.italic = true;
  italic.underline = true;
  italic.background = TRtfColor{255, 255, 0};
  TRtfCharFormat struck;
  struck.strike = true;
  struck.vertical = TRtfVertical::Super;
  struck.halfPoints = 17;
  body.runs.push_back(MakeRun("Plain \xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac "));
  body.runs.push_back(MakeRun("italic\tunderlined", italic));
  body.runs.push_back(MakeRun(" \xce\xb1\xce\xb2 \xf0\x9f\x98\x80 line\u2028two", struck));
  doc.paragraphs.push_back(body);

  for (int i = 0; i < 2; ++i) {
    TRtfParagraph item;
    item.listFormat = kRtfListBullet;
    item.listId = 1;
    item.leftIndent = 720;
    item.firstIndent = -360;
    item.runs.push_back(MakeRun("bullet " + std::to_string(i)));
    doc.paragraphs.push_back(item);
  }
  TRtfParagraph nested;
  nested.listFormat = kRtfListLowerRoman;
  nested.listId = 1;
  nested.listLevel = 1;
  nested.runs.push_back(MakeRun("nested"));
  doc.paragraphs.push_back(nested);
  TRtfParagraph numbered;
  numbered.listFormat = kRtfListDecimal;
  numbered.listId = 2;
  numbered.align = TRtfAlign::Right;
  numbered.runs.push_back(MakeRun("numbered"));
  doc.paragraphs.push_back(numbered);

  doc.paragraphs.push_back(TRtfParagraph{});  // an empty line
  TRtfParagraph last;
  last.runs.push_back(MakeRun("end"));
  doc.paragraphs.push_back(last);
  return doc;
}

// The reader fills in the list markers the writer wrote; the rest must match.
void ExpectSameDocument(const TRtfDocument& expected, const TRtfDocument& actual)
{
  ASSERT_EQ(actual.paragraphs.size(), expected.paragraphs.size());
  EXPECT_EQ(actual.defaultFont, expected.defaultFont);
  for (std::size_t i = 0; i < expected.paragraphs.size(); ++i) {
    SCOPED_TRACE("paragraph " + std::to_string(i));
    const TRtfParagraph& e = expected.paragraphs[i];
    const TRtfParagraph& a = actual.paragraphs[i];
    EXPECT_EQ(a.runs, e.runs);
    EXPECT_EQ(a.align, e.align);
    EXPECT_EQ(a.leftIndent, e.leftIndent);
    EXPECT_EQ(a.rightIndent, e.rightIndent);
    EXPECT_EQ(a.firstIndent, e.firstIndent);
    EXPECT_EQ(a.spaceBefore, e.spaceBefore);
    EXPECT_EQ(a.spaceAfter, e.spaceAfter);
    EXPECT_EQ(a.listFormat, e.listFormat);
    EXPECT_EQ(a.listLevel, e.listLevel);
    EXPECT_EQ(a.listId, e.listId);
    EXPECT_EQ(a.ended, e.ended);
  }
}

TEST(RtfWriter, WriteThenReadGivesTheSameDocument)
{
  const TRtfDocument doc = SampleDocument();
  const std::string rtf = WriteRtf(doc);
  ExpectSameDocument(doc, ReadRtf(rtf));
}

TEST(RtfWriter, OutputIsAsciiRtf)
{
  const std::string rtf = WriteRtf(SampleDocument());
  EXPECT_TRUE(IsRtf(rtf));
  EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return c > 0 && c < 0x7F; }));
  EXPECT_NE(rtf.find("\\ansicpg1252"), std::string::npos);
  EXPECT_NE(rtf.find("\\'e4"), std::string::npos);                // a code page character
  EXPECT_NE(rtf.find("\\u945?"), std::string::npos);              // outside the code page
  EXPECT_NE(rtf.find("\\u-10179?\\u-8704?"), std::string::npos);  // beyond 16 bits
  EXPECT_NE(rtf.find("\\{check\\} \\\\"), std::string::npos);
  EXPECT_NE(rtf.find("{\\*\\listtable"), std::string::npos);
}

TEST(RtfWriter, WrittenListsCarryTheirMarkers)
{
  const TRtfDocument back = ReadRtf(WriteRtf(SampleDocument()));
  EXPECT_EQ(back.paragraphs[2].listText, "\u2022");
  EXPECT_EQ(back.paragraphs[4].listText, "i.");
  EXPECT_EQ(back.paragraphs[5].listText, "1.");
}

TEST(RtfWriter, MoreSourceLinesThanParagraphs)
{
  // The batch file tells rich from plain notes by comparing these counts.
  TRtfDocument doc;
  TRtfParagraph p;
  p.runs.push_back(MakeRun("one line"));
  p.ended = false;
  doc.paragraphs.push_back(p);
  const std::string rtf = WriteRtf(doc);
  EXPECT_GE(std::count(rtf.begin(), rtf.end(), '\n'), 3);
}

TEST(RtfWriter, EmptyDocument)
{
  const std::string rtf = WriteRtf(TRtfDocument{});
  EXPECT_TRUE(IsRtf(rtf));
  EXPECT_TRUE(ReadRtf(rtf).paragraphs.empty());
}

TEST(RtfWriter, UnterminatedLastParagraph)
{
  TRtfDocument doc;
  doc.defaultFont = "Times New Roman";
  TRtfParagraph p;
  p.runs.push_back(MakeRun("x"));
  p.ended = false;
  doc.paragraphs.push_back(p);
  ExpectSameDocument(doc, ReadRtf(WriteRtf(doc)));
}

}  // namespace
