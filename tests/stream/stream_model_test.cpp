// Object model: naming rules, lists, tags, blobs, and unknown content kept through load-modify-save.

#include <gtest/gtest.h>

#include <vector>

#include "batch/stream/zel_binary_stream_data.h"
#include "tests/stream/test_bytes.h"

namespace {

std::vector<std::string> Names(const TZelBinaryTag& tag)
{
  std::vector<std::string> names;
  for (std::size_t i = 0; i < tag.AttributeCount(); ++i)
    names.push_back(tag.Attribute(i)->Name());
  return names;
}

TEST(Naming, AddAttributeNamesFollowTheRules)
{
  struct Case {
    const char* What;
    std::vector<std::string> Requested;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {"plain names", {"A", "B"}, {"A", "B"}},
      {"empty names are generated", {"", "", ""}, {"_", "_2", "_3"}},
      {"separator refused", {"a.b", "ok"}, {"_", "ok"}},
      {"duplicate refused", {"X", "X", "X"}, {"X", "_", "_2"}},
      {"case matters", {"x", "X"}, {"x", "X"}},
      {"generated name skips taken ones", {"_", ""}, {"_", "_2"}},
      {"explicit _2 after generated", {"", "_2", ""}, {"_", "_2", "_3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TZelBinaryTag tag;
    for (const std::string& name : c.Requested)
      tag.AddAttribute<TZelBinaryByte>(name);
    EXPECT_EQ(Names(tag), c.Expected);
  }
}

TEST(Naming, RenameIsStrictAndFreedNamesCanBeReused)
{
  TZelBinaryTag tag;
  TZelBinaryAttribute* a = tag.AddAttribute<TZelBinaryByte>("A");
  TZelBinaryAttribute* b = tag.AddAttribute<TZelBinaryByte>("B");
  EXPECT_FALSE(b->SetName("A"));
  EXPECT_FALSE(b->SetName(""));
  EXPECT_FALSE(b->SetName("x.y"));
  EXPECT_EQ(b->Name(), "B");
  EXPECT_TRUE(b->SetName("B"));  // its own name is not "another attribute's"
  EXPECT_TRUE(a->SetName("C"));
  EXPECT_TRUE(b->SetName("A"));
  ASSERT_TRUE(tag.Attributes().Remove(tag.FindAttribute("C")));
  EXPECT_EQ(tag.AddAttribute<TZelBinaryByte>("C")->Name(), "C");
  EXPECT_EQ(Names(tag), (std::vector<std::string>{"A", "C"}));
}

TEST(Naming, DuplicateNamesInAStreamKeepTheFirstAndRenameTheRest)
{
  const Bytes bytes = ByteBuilder()
                          .Header()
                          .U8(0)
                          .I32(3)
                          .U8(zbtByte)
                          .Short("A")
                          .U8(0)
                          .U8(1)
                          .U8(zbtByte)
                          .Short("A")
                          .U8(0)
                          .U8(2)
                          .U8(zbtByte)
                          .Short("")
                          .U8(0)
                          .U8(3)
                          .I32(0);
  TZelBinaryStreamData data;
  ASSERT_EQ(data.LoadFromStream(bytes), TZelLoadResult::Loaded);
  EXPECT_EQ(Names(data), (std::vector<std::string>{"A", "_", "_2"}));
  EXPECT_EQ(data.FindAttributeOf<TZelBinaryByte>("A")->GetValue(), 1);
  // The second is written back under its generated name.
  const Bytes saved = data.SaveToBytes();
  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromStream(saved), TZelLoadResult::Loaded);
  EXPECT_EQ(Names(back), (std::vector<std::string>{"A", "_", "_2"}));
  EXPECT_EQ(back.FindAttributeOf<TZelBinaryByte>("_")->GetValue(), 2);
}

TEST(Model, FindIsExactAndReturnsTheFirst)
{
  TZelBinaryStreamData data;
  data.AddTag("Picture");
  data.AddTag("Picture")->AddTag("inner");
  data.AddAttribute<TZelBinaryDouble>("Limit");
  EXPECT_EQ(data.FindTag("Picture"), data.Tags(0));
  EXPECT_EQ(data.FindTag("picture"), nullptr);
  EXPECT_EQ(data.FindTag("Pict"), nullptr);
  EXPECT_EQ(data.FindAttribute("limit"), nullptr);
  EXPECT_NE(data.FindAttributeOf<TZelBinaryDouble>("Limit"), nullptr);
  EXPECT_EQ(data.FindAttributeOf<TZelBinarySingle>("Limit"), nullptr);
  EXPECT_EQ(data.TagCount(), 2u);
}

TEST(Model, AddAttributeByClassName)
{
  TZelBinaryTag tag;
  EXPECT_EQ(tag.AddAttribute("TZelBinaryWord", "W")->ClassName(), "TZelBinaryWord");
  EXPECT_EQ(tag.AddAttribute("TZelBinaryJPEG", "J")->ClassName(), "TZelBinaryJPEG");
  EXPECT_EQ(tag.AddAttribute("TNoSuchClass", "N"), nullptr);
  EXPECT_EQ(tag.AttributeCount(), 2u);
  EXPECT_TRUE(tag.FindAttribute("W")->Empty());
}

TEST(Model, ClearRemovesEverythingAndHeaders)
{
  TZelBinaryStreamData data;
  data.SetApplicationId("Id");
  data.SetApplicationVersion("1");
  data.AddAttribute<TZelBinaryByte>("A");
  data.AddTag("T")->AddAttribute<TZelBinaryByte>("B");
  data.Clear();
  EXPECT_EQ(data.AttributeCount(), 0u);
  EXPECT_EQ(data.TagCount(), 0u);
  EXPECT_EQ(data.ApplicationId(), "");
  EXPECT_EQ(data.ApplicationVersion(), "");
  EXPECT_EQ(data.AddAttribute<TZelBinaryByte>("A")->Name(), "A");
}

TEST(Model, CollectionMoveAndIndexErrors)
{
  TZelBinaryTag tag;
  tag.AddTag("a");
  tag.AddTag("b");
  tag.AddTag("c");
  tag.Move(0, 2);
  EXPECT_EQ(tag.Tags(0)->Name(), "b");
  EXPECT_EQ(tag.Tags(2)->Name(), "a");
  EXPECT_EQ(tag.Tags(2)->Index(), 2u);
  EXPECT_THROW(tag.Move(0, 3), EZelError);
  EXPECT_THROW(tag.Tags(3), EZelError);
  EXPECT_THROW(tag.Delete(5), EZelError);
  TZelBinaryTag loose;
  EXPECT_THROW(loose.Index(), EZelError);
  // A list takes only its own kind of item.
  EXPECT_THROW(tag.Add(std::make_unique<TZelBinaryByte>()), EZelError);
  TZelCollection& attributes = tag.Attributes();
  EXPECT_THROW(attributes.Add(std::make_unique<TZelBinaryTag>()), EZelError);
}

TEST(Model, ShortStringsAreCutAt255)
{
  TZelBinaryStreamData data;
  const std::string longText(300, 'x');
  data.SetName(longText);
  data.SetApplicationId(longText);
  auto* s = data.AddAttribute<TZelBinaryShortString>("S");
  s->SetValue(longText);
  EXPECT_EQ(data.Name().size(), 255u);
  EXPECT_EQ(data.ApplicationId().size(), 255u);
  EXPECT_EQ(s->GetValue().size(), 255u);
  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromStream(data.SaveToBytes()), TZelLoadResult::Loaded);
  EXPECT_EQ(back.FindAttributeOf<TZelBinaryShortString>("S")->GetValue(), std::string(255, 'x'));
}

TEST(Blob, ReadDataCopiesOnlyWhenItFits)
{
  TZelBinaryBlob blob;
  blob.WriteData("abcdef", 6);
  EXPECT_TRUE(blob.Empty()) << "writing content leaves the flag to the owner";
  EXPECT_EQ(blob.Size(), 6);
  char small[4] = {'-', '-', '-', '-'};
  EXPECT_EQ(blob.ReadData(small, 4), -6);
  EXPECT_EQ(std::string(small, 4), "----");
  char big[8] = {};
  EXPECT_EQ(blob.ReadData(big, 8), 6);
  EXPECT_EQ(std::string(big, 6), "abcdef");
  blob.SetValue(Bytes{1});
  EXPECT_FALSE(blob.Empty());
  EXPECT_EQ(TZelBinaryTShiftState().Size(), 1);
}

TEST(Blob, GraphicAttributeSizeComesFromItsGraphic)
{
  TZelBinaryJPEG jpeg;
  jpeg.Graphic().Data = {0xFF, 0xD8, 0xFF, 0xD9};
  EXPECT_EQ(jpeg.Graphic().ClassName, "TJPEGImage");
  EXPECT_EQ(jpeg.Size(), 4);
  TZelBinaryPicture picture;
  EXPECT_EQ(picture.Size(), 1);  // just the empty class name
  picture.SetGraphic({"TIcon", {0, 0, 1, 0}});
  EXPECT_EQ(picture.Size(), 1 + 5 + 4);
}

// A file written by a later program version: an attribute and a tag this reader does not use.
Bytes FileFromLaterVersion(const std::string& batchName)
{
  return ByteBuilder()
      .Header("Kelvo7DataBase", "1.0")
      .U8(0)
      .I32(3)
      .U8(zbtShortString)
      .Short("BatchName")
      .U8(0)
      .Short(batchName)
      .U8(0)
      .U8(zbtDouble)
      .Short("TZelBinaryFuture")
      .Short("Future")
      .U8(0)
      .Raw(Hex("00 00 00 00 00 00 00 80 FF 3F"))
      .U8(zbtInt64)
      .Short("Extra")
      .U8(0)
      .U64(42)
      .I32(2)
      .Short("Later")
      .I32(1)
      .U8(zbtAnsiString)
      .Short("Note")
      .U8(0)
      .I32(2)
      .Raw("hi")
      .I32(0)
      .Short("Picture")
      .I32(0)
      .I32(0);
}

TEST(Model, UnknownContentSurvivesLoadModifySaveInPlace)
{
  TZelBinaryStreamData data;
  ASSERT_EQ(data.LoadFromStream(FileFromLaterVersion("Old")), TZelLoadResult::Loaded);
  // The way the batch file writes: look up, change in place, rebuild own tags, save all.
  data.FindAttributeOf<TZelBinaryShortString>("BatchName")->SetValue("New");
  TZelBinaryTag* pictures = data.FindTag("Picture");
  ASSERT_NE(pictures, nullptr);
  pictures->Clear();
  const Bytes saved = data.SaveToBytes();
  // The unknown derived type is written as its base type (code 7 instead of 0, 7, name).
  const Bytes expected = ByteBuilder()
                             .Header("Kelvo7DataBase", "1.0")
                             .U8(0)
                             .I32(3)
                             .U8(zbtShortString)
                             .Short("BatchName")
                             .U8(0)
                             .Short("New")
                             .U8(zbtDouble)
                             .Short("Future")
                             .U8(0)
                             .Raw(Hex("00 00 00 00 00 00 00 80 FF 3F"))
                             .U8(zbtInt64)
                             .Short("Extra")
                             .U8(0)
                             .U64(42)
                             .I32(2)
                             .Short("Later")
                             .I32(1)
                             .U8(zbtAnsiString)
                             .Short("Note")
                             .U8(0)
                             .I32(2)
                             .Raw("hi")
                             .I32(0)
                             .Short("Picture")
                             .I32(0)
                             .I32(0);
  EXPECT_EQ(saved, expected);
}

}  // namespace
