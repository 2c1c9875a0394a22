// Byte encoding of streams: layout, every type, derived types, load results and bad input.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "batch/stream/zel_binary_stream_data.h"
#include "tests/stream/test_bytes.h"

namespace {

Bytes Save(TZelBinaryStreamData& data)
{
  return data.SaveToBytes();
}

// A stream whose root holds the given attribute bytes (count included) and no child tags.
Bytes RootWith(const Bytes& attributes)
{
  return ByteBuilder().Header().U8(0).Raw(attributes).I32(0);
}

TEST(StreamEncoding, WorkedExampleTagBytes)
{
  TZelBinaryStreamData data;
  data.AddAttribute<TZelBinaryByte>("BlockSize")->SetValue(1);
  const Bytes expected =
      ByteBuilder().Header().Raw(Hex("00 01 00 00 00 0A 09")).Raw("BlockSize").Raw(Hex("00 01 00 00 00 00"));
  EXPECT_EQ(Save(data), expected);
}

TEST(StreamEncoding, EmptyRootWithOneCharacterHeadersIs36Bytes)
{
  TZelBinaryStreamData data;
  data.SetApplicationId("A");
  data.SetApplicationVersion("B");
  const Bytes bytes = Save(data);
  ASSERT_EQ(bytes.size(), 36u);
  EXPECT_EQ(bytes, ByteBuilder().Header("A", "B").U8(0).I32(0).I32(0).Done());

  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromStream(bytes), TZelLoadResult::Loaded);
  EXPECT_EQ(back.ApplicationId(), "A");
  EXPECT_EQ(back.ApplicationVersion(), "B");
  EXPECT_EQ(back.AttributeCount(), 0u);
  EXPECT_EQ(back.TagCount(), 0u);
}

struct TypeCase {
  std::uint8_t Code;
  std::function<void(TZelBinaryTag&)> Add;  // adds attribute "V" with a value
  const char* ValueBytes;
};

const TypeCase kTypes[] = {
    {1,
     [](TZelBinaryTag& t) {
       t.AddAttribute<TZelBinaryBlob>("V")->SetValue(Bytes{1, 2, 3});
     },
     "03 00 00 00 00 00 00 00 01 02 03"},
    {2, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryBoolean>("V")->SetValue(true); }, "01"},
    {3, [](TZelBinaryTag& t) { ASSERT_TRUE(t.AddAttribute<TZelBinaryCurrency>("V")->SetValue(12.5)); },
     "48 E8 01 00 00 00 00 00"},
    {4, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryDateTime>("V")->SetValue(1.5); }, "00 00 00 00 00 00 F8 3F"},
    {5, [](TZelBinaryTag& t) { ASSERT_TRUE(t.AddAttribute<TZelBinaryReal48>("V")->SetValue(1.0)); },
     "00 00 00 00 00 00 00 80 FF 3F"},
    {6, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinarySingle>("V")->SetValue(0.5f); },
     "00 00 00 00 00 00 00 80 FE 3F"},
    {7, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryDouble>("V")->SetValue(-2.0); },
     "00 00 00 00 00 00 00 80 00 C0"},
    {8, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryExtended>("V")->SetAsDouble(1.0); },
     "00 00 00 00 00 00 00 80 FF 3F"},
    {9, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryComp>("V")->SetValue(3); }, "00 00 00 00 00 00 00 C0 00 40"},
    {10, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryByte>("V")->SetValue(200); }, "C8"},
    {11, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryShortint>("V")->SetValue(-2); }, "FE"},
    {12, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryChar>("V")->SetValue('x'); }, "78"},
    {13, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryWord>("V")->SetValue(0x1234); }, "34 12"},
    {14, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinarySmallint>("V")->SetValue(-2); }, "FE FF"},
    {15, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryLongword>("V")->SetValue(0x89ABCDEF); }, "EF CD AB 89"},
    {16, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryLongint>("V")->SetValue(-2); }, "FE FF FF FF"},
    {17, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryInt64>("V")->SetValue(-2); }, "FE FF FF FF FF FF FF FF"},
    {18, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryAnsiString>("V")->SetValue("ab"); }, "02 00 00 00 61 62"},
    {19, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryWideString>("V")->SetValue(u"a\u20AC"); },
     "02 00 00 00 61 00 AC 20"},
    {20, [](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryShortString>("V")->SetValue("ab"); }, "02 61 62"},
};

TEST(StreamEncoding, EveryBuiltInTypeEncodesAndRoundTrips)
{
  for (const TypeCase& c : kTypes) {
    SCOPED_TRACE(static_cast<int>(c.Code));
    TZelBinaryStreamData data;
    c.Add(data);
    const Bytes bytes = Save(data);
    const Bytes expected = RootWith(ByteBuilder().I32(1).U8(c.Code).Short("V").U8(0).Raw(Hex(c.ValueBytes)));
    EXPECT_EQ(bytes, expected);

    TZelBinaryStreamData back;
    ASSERT_EQ(back.LoadFromStream(bytes), TZelLoadResult::Loaded);
    TZelBinaryAttribute* attribute = back.FindAttribute("V");
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->ClassName(), TZelBinaryAttribute::BuiltInClassName(c.Code));
    EXPECT_FALSE(attribute->Empty());
    EXPECT_EQ(attribute->GetAsText(), data.FindAttribute("V")->GetAsText());
    EXPECT_EQ(Save(back), bytes);
  }
}

TEST(StreamEncoding, EmptyAttributeIsNameAndFlagOnly)
{
  for (std::uint8_t code = 1; code <= zbtLastBuiltIn; ++code) {
    SCOPED_TRACE(static_cast<int>(code));
    TZelBinaryStreamData data;
    data.AddAttribute(TZelBinaryAttribute::BuiltInClassName(code), "E");
    const Bytes bytes = Save(data);
    EXPECT_EQ(bytes, RootWith(ByteBuilder().I32(1).U8(code).Short("E").U8(1)));
    TZelBinaryStreamData back;
    ASSERT_EQ(back.LoadFromStream(bytes), TZelLoadResult::Loaded);
    ASSERT_NE(back.FindAttribute("E"), nullptr);
    EXPECT_EQ(back.FindAttribute("E")->ClassName(), TZelBinaryAttribute::BuiltInClassName(code));
    EXPECT_TRUE(back.FindAttribute("E")->Empty());
  }
}

TEST(StreamEncoding, NonZeroEmptyFlagIsKeptAndMeansNoValue)
{
  const Bytes bytes = RootWith(ByteBuilder().I32(2).U8(zbtByte).Short("A").U8(7).U8(zbtByte).Short("B").U8(0).U8(5));
  TZelBinaryStreamData data;
  ASSERT_EQ(data.LoadFromStream(bytes), TZelLoadResult::Loaded);
  EXPECT_TRUE(data.FindAttribute("A")->Empty());
  EXPECT_EQ(data.FindAttributeOf<TZelBinaryByte>("B")->GetValue(), 5);
  EXPECT_EQ(Save(data), bytes);
}

TEST(StreamEncoding, AllOnesNaNDoubleIsStoredAsItsExtended)
{
  TZelBinaryStreamData data;
  data.AddAttribute<TZelBinaryDouble>("UpperLimit")->SetValue(std::bit_cast<double>(~std::uint64_t{0}));
  const Bytes bytes = Save(data);
  EXPECT_EQ(
      bytes,
      RootWith(ByteBuilder().I32(1).U8(zbtDouble).Short("UpperLimit").U8(0).Raw(Hex("00 F8 FF FF FF FF FF FF FF FF"))));
  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromStream(bytes), TZelLoadResult::Loaded);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(back.FindAttributeOf<TZelBinaryDouble>("UpperLimit")->GetValue()),
            ~std::uint64_t{0});
}

TEST(StreamEncoding, SingleZeroPointOneReadsBackExactly)
{
  TZelBinaryStreamData data;
  data.AddAttribute<TZelBinarySingle>("S")->SetValue(0.1f);
  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromStream(Save(data)), TZelLoadResult::Loaded);
  EXPECT_EQ(back.FindAttributeOf<TZelBinarySingle>("S")->GetValue(), 0.1f);
}

TEST(StreamEncoding, CompReadRoundsStoredExtendedToNearest)
{
  const Bytes bytes =
      RootWith(ByteBuilder().I32(1).U8(zbtComp).Short("C").U8(0).Raw(Hex("00 00 00 00 00 00 00 A0 00 40")));
  TZelBinaryStreamData data;  // 2.5 stored: ties to even
  ASSERT_EQ(data.LoadFromStream(bytes), TZelLoadResult::Loaded);
  EXPECT_EQ(data.FindAttributeOf<TZelBinaryComp>("C")->GetValue(), 2);
}

struct DerivedCase {
  std::string ClassName;
  std::function<void(TZelBinaryTag&)> Add;
  Bytes Payload;
};

TEST(StreamEncoding, RegisteredDerivedTypesWriteCodeZeroBaseAndClassName)
{
  const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xD9};
  const DerivedCase cases[] = {
      {"TZelBinaryPicture",
       [&](TZelBinaryTag& t) {
         auto* p = t.AddAttribute<TZelBinaryPicture>("V");
         p->SetGraphic({"tjpegimage", jpeg});  // registry spelling is kept
         p->SetEmpty(false);
       },
       ByteBuilder().Short("TJPEGImage").Raw(jpeg)},
      {"TZelBinaryBitmap",
       [&](TZelBinaryTag& t) {
         t.AddAttribute<TZelBinaryBitmap>("V")->SetValue(Bytes{'B', 'M'});
       },
       Bytes{'B', 'M'}},
      {"TZelBinaryIcon",
       [&](TZelBinaryTag& t) {
         t.AddAttribute<TZelBinaryIcon>("V")->SetValue(Bytes{0, 0, 1, 0});
       },
       Bytes{0, 0, 1, 0}},
      {"TZelBinaryMetafile", [&](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryMetafile>("V")->SetValue(Bytes{1}); },
       Bytes{1}},
      {"TZelBinaryJPEG", [&](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryJPEG>("V")->SetValue(jpeg); }, jpeg},
      {"TZelBinaryTShiftState", [&](TZelBinaryTag& t) { t.AddAttribute<TZelBinaryTShiftState>("V")->SetEmpty(false); },
       Bytes{0}},
  };
  for (const DerivedCase& c : cases) {
    SCOPED_TRACE(c.ClassName);
    TZelBinaryStreamData data;
    c.Add(data);
    const Bytes bytes = Save(data);
    EXPECT_EQ(bytes, RootWith(ByteBuilder()
                                  .I32(1)
                                  .U8(0)
                                  .U8(zbtBlob)
                                  .Short(c.ClassName)
                                  .Short("V")
                                  .U8(0)
                                  .U64(c.Payload.size())
                                  .Raw(c.Payload)));
    TZelBinaryStreamData back;
    ASSERT_EQ(back.LoadFromStream(bytes), TZelLoadResult::Loaded);
    EXPECT_EQ(back.FindAttribute("V")->ClassName(), c.ClassName);
    EXPECT_EQ(Save(back), bytes);
  }
}

TEST(StreamEncoding, PictureGraphicIsRestoredOnLoad)
{
  TZelBinaryStreamData data;
  auto* picture = data.AddAttribute<TZelBinaryPicture>("P");
  picture->SetGraphic({"TBitmap", {'B', 'M', 1, 2}});
  picture->SetEmpty(false);
  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromStream(Save(data)), TZelLoadResult::Loaded);
  const TZelGraphic* graphic = back.FindAttributeOf<TZelBinaryPicture>("P")->Graphic();
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(*graphic, (TZelGraphic{"TBitmap", {'B', 'M', 1, 2}}));
}

// Keeps a derived type unregistered for the time of a test.
class Unregistered {
 public:
  template <class T>
  static Unregistered Of()
  {
    return Unregistered(std::string(T().ClassName()), [] { return std::unique_ptr<TZelBinaryAttribute>(new T()); });
  }
  ~Unregistered() { TZelBinaryAttribute::RegisterBinaryDataType(FName, FFactory); }

 private:
  Unregistered(std::string name, TZelBinaryAttribute::TFactory factory)
      : FName(std::move(name)), FFactory(std::move(factory))
  {
    TZelBinaryAttribute::UnregisterBinaryDataType(FName);
  }
  std::string FName;
  TZelBinaryAttribute::TFactory FFactory;
};

TEST(StreamEncoding, UnregisteredPictureIsReadAsBlobAndWrittenBackWithItsBytes)
{
  TZelBinaryStreamData writer;
  auto* picture = writer.AddAttribute<TZelBinaryPicture>("Bild");
  picture->SetGraphic({"TJPEGImage", {0xFF, 0xD8, 0x00, 0xFF, 0xD9}});
  picture->SetEmpty(false);
  const Bytes written = Save(writer);
  const Bytes payload = ByteBuilder().Short("TJPEGImage").Raw(Hex("FF D8 00 FF D9"));

  Bytes rewritten;
  {
    Unregistered guard = Unregistered::Of<TZelBinaryPicture>();
    TZelBinaryStreamData reader;
    ASSERT_EQ(reader.LoadFromStream(written), TZelLoadResult::Loaded);
    TZelBinaryAttribute* attribute = reader.FindAttribute("Bild");
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->ClassName(), "TZelBinaryBlob");
    EXPECT_EQ(static_cast<TZelBinaryBlob*>(attribute)->GetValue(), payload);
    rewritten = Save(reader);
  }
  EXPECT_EQ(rewritten, RootWith(ByteBuilder().I32(1).U8(zbtBlob).Short("Bild").U8(0).U64(payload.size()).Raw(payload)));
}

TEST(StreamEncoding, PictureOfUnknownGraphicKindKeepsItsBytes)
{
  const Bytes payload = ByteBuilder().Short("TPngImage").Raw(Hex("89 50 4E 47"));
  const Bytes bytes = RootWith(ByteBuilder()
                                   .I32(1)
                                   .U8(0)
                                   .U8(zbtBlob)
                                   .Short("TZelBinaryPicture")
                                   .Short("P")
                                   .U8(0)
                                   .U64(payload.size())
                                   .Raw(payload));
  TZelBinaryStreamData data;
  ASSERT_EQ(data.LoadFromStream(bytes), TZelLoadResult::Loaded);
  auto* picture = data.FindAttributeOf<TZelBinaryPicture>("P");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Graphic(), nullptr);
  EXPECT_TRUE(picture->HasUnknownContent());
  EXPECT_EQ(Save(data), bytes);
}

class TMyByte : public TZelBinaryByte {
 public:
  std::string_view ClassName() const override { return "TMyByte"; }
};

TEST(StreamEncoding, DerivedClassMustBeRegisteredToBeWritten)
{
  TZelBinaryStreamData data;
  data.AddAttribute<TZelBinaryByte>("Before")->SetValue(1);
  data.AddAttribute<TMyByte>("Mine")->SetValue(9);
  Bytes out = {0xAA};
  try {
    data.SaveToStream(out);
    FAIL() << "no exception";
  } catch (const EZelError& error) {
    EXPECT_STREQ(error.what(),
                 "Die Klasse \"TMyByte\" muss mit TZelBinaryAttribute.RegisterBinaryDataType registriert werden.");
  }
  EXPECT_EQ(out, Bytes{0xAA});

  TZelBinaryAttribute::RegisterBinaryDataType<TMyByte>();
  const Bytes bytes = Save(data);
  EXPECT_EQ(bytes, RootWith(ByteBuilder()
                                .I32(2)
                                .U8(zbtByte)
                                .Short("Before")
                                .U8(0)
                                .U8(1)
                                .U8(0)
                                .U8(zbtByte)
                                .Short("TMyByte")
                                .Short("Mine")
                                .U8(0)
                                .U8(9)));
  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromStream(bytes), TZelLoadResult::Loaded);
  EXPECT_NE(back.FindAttributeOf<TMyByte>("Mine"), nullptr);

  // Without the registration the reader falls back to the base type.
  ASSERT_TRUE(TZelBinaryAttribute::UnregisterBinaryDataType("TMyByte"));
  ASSERT_EQ(back.LoadFromStream(bytes), TZelLoadResult::Loaded);
  ASSERT_NE(back.FindAttributeOf<TZelBinaryByte>("Mine"), nullptr);
  EXPECT_EQ(back.FindAttributeOf<TZelBinaryByte>("Mine")->GetValue(), 9);
}

TEST(StreamEncoding, PictureRefusesUnregisteredGraphicClass)
{
  TZelBinaryPicture picture;
  try {
    picture.SetGraphic({"TPngImage", {}});
    FAIL() << "no exception";
  } catch (const EZelError& error) {
    EXPECT_STREQ(error.what(),
                 "Die Klasse \"TPngImage\" muss mit TZelBinaryPicture.RegisterGraphicClass registriert werden.");
  }
  EXPECT_EQ(picture.Graphic(), nullptr);
}

// ---- load results and bad input

// A tree with every kind of element, for truncation tests.
Bytes RichStream()
{
  TZelBinaryStreamData data;
  data.SetApplicationId("Kelvo7DataBase");
  data.SetApplicationVersion("1.0");
  data.AddAttribute<TZelBinaryShortString>("BatchName")->SetValue("Welle 1");
  data.AddAttribute<TZelBinaryDouble>("UpperLimit")->SetValue(120.5);
  data.AddAttribute<TZelBinaryBlob>("Readings")->SetValue(Bytes(40, 7));
  data.AddAttribute<TZelBinaryWideString>("W")->SetValue(u"xy");
  TZelBinaryTag* pictures = data.AddTag("Picture");
  TZelBinaryTag* picture = pictures->AddTag("Bild0");
  picture->AddAttribute<TZelBinaryAnsiString>("Name")->SetValue("a.jpg");
  picture->AddAttribute<TZelBinaryBlob>("Bild")->SetValue(Bytes{0xFF, 0xD8});
  return data.SaveToBytes();
}

TEST(StreamLoad, ResultsForSignatureAndVersion)
{
  struct Case {
    const char* What;
    Bytes Input;
    TZelLoadResult Result;
  };
  const Case cases[] = {
      {"empty input", {}, TZelLoadResult::NotAStream},
      {"other text", ByteBuilder().Short("TZelBinaryStreamDatA").U16(1).Short("").Short("").U8(0).I32(0).I32(0),
       TZelLoadResult::NotAStream},
      {"signature too short", ByteBuilder().Short("TZelBinaryStream"), TZelLoadResult::NotAStream},
      {"length byte promises more than there is", ByteBuilder().U8(20).Raw("TZelBinary"), TZelLoadResult::NotAStream},
      {"version 2", ByteBuilder().Header("", "", 2).U8(0).I32(0).I32(0), TZelLoadResult::WrongVersion},
      {"version 0", ByteBuilder().Header("", "", 0), TZelLoadResult::WrongVersion},
      {"ends inside the version", ByteBuilder().Short("TZelBinaryStreamData").U8(1), TZelLoadResult::ReadError},
      {"type code 21", RootWith(ByteBuilder().I32(1).U8(21).Short("X").U8(1)), TZelLoadResult::ReadError},
      {"derived type with bad base code",
       RootWith(ByteBuilder().I32(1).U8(0).U8(99).Short("TUnknown").Short("X").U8(1)), TZelLoadResult::ReadError},
      {"negative attribute count", RootWith(ByteBuilder().I32(-1)), TZelLoadResult::ReadError},
      {"trailing bytes are ignored", ByteBuilder().Raw(RootWith(ByteBuilder().I32(0))).U8(0x55),
       TZelLoadResult::Loaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TZelBinaryStreamData data;
    EXPECT_EQ(data.LoadFromStream(c.Input), c.Result);
  }
}

TEST(StreamLoad, ResultsOneAndTwoLeaveTheTreeAlone)
{
  TZelBinaryStreamData data;
  data.SetApplicationId("Old");
  data.AddAttribute<TZelBinaryByte>("Keep");
  EXPECT_EQ(data.LoadFromStream(ByteBuilder().Header("New", "", 2).Done()), TZelLoadResult::WrongVersion);
  EXPECT_EQ(data.LoadFromStream(Bytes{1, 'X'}), TZelLoadResult::NotAStream);
  EXPECT_EQ(data.ApplicationId(), "Old");
  EXPECT_NE(data.FindAttribute("Keep"), nullptr);
}

TEST(StreamLoad, ReadErrorKeepsWhatWasRead)
{
  const Bytes bytes = RootWith(ByteBuilder()
                                   .I32(3)
                                   .U8(zbtByte)
                                   .Short("First")
                                   .U8(0)
                                   .U8(4)
                                   .U8(21)
                                   .Short("Bad")
                                   .U8(0)
                                   .U8(zbtByte)
                                   .Short("Never")
                                   .U8(0)
                                   .U8(1));
  TZelBinaryStreamData data;
  ASSERT_EQ(data.LoadFromStream(bytes), TZelLoadResult::ReadError);
  ASSERT_EQ(data.AttributeCount(), 1u);
  EXPECT_EQ(data.FindAttributeOf<TZelBinaryByte>("First")->GetValue(), 4);
}

TEST(StreamLoad, EveryTruncationIsAReadErrorKeepingThePrefix)
{
  const Bytes full = RichStream();
  TZelBinaryStreamData complete;
  ASSERT_EQ(complete.LoadFromStream(full), TZelLoadResult::Loaded);
  for (std::size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE(length);
    TZelBinaryStreamData data;
    const TZelLoadResult result = data.LoadFromStream(std::span(full.data(), length));
    EXPECT_EQ(result, length < 21 ? TZelLoadResult::NotAStream : TZelLoadResult::ReadError);
    // Whatever was read is a prefix of the complete tree; an attribute whose value was cut
    // off stays without a value.
    for (std::size_t i = 0; i < data.AttributeCount(); ++i) {
      TZelBinaryAttribute* attribute = data.Attribute(i);
      ASSERT_LT(i, complete.AttributeCount());
      EXPECT_EQ(attribute->ClassName(), complete.Attribute(i)->ClassName());
      if (!attribute->Empty()) {
        EXPECT_EQ(attribute->GetAsText(), complete.Attribute(i)->GetAsText());
      }
    }
    // And what was kept can be saved.
    EXPECT_NO_THROW(data.SaveToBytes());
  }
  // Cut inside the Readings blob: the two attributes before it are complete.
  TZelBinaryStreamData cut;
  const std::size_t readingsAt = 120;
  ASSERT_EQ(cut.LoadFromStream(std::span(full.data(), readingsAt)), TZelLoadResult::ReadError);
  EXPECT_EQ(cut.FindAttributeOf<TZelBinaryShortString>("BatchName")->GetValue(), "Welle 1");
  EXPECT_EQ(cut.FindAttributeOf<TZelBinaryDouble>("UpperLimit")->GetValue(), 120.5);
}

TEST(StreamLoad, HugeCountsAreErrorsNotAllocations)
{
  const Bytes cases[] = {
      RootWith(ByteBuilder().I32(0x7FFFFFFF)),
      RootWith(ByteBuilder().I32(1).U8(zbtBlob).Short("B").U8(0).U64(0x00000000FFFFFFFF)),
      RootWith(ByteBuilder().I32(1).U8(zbtBlob).Short("B").U8(0).U64(0xFFFFFFFF7FFFFFFF)),
      RootWith(ByteBuilder().I32(1).U8(zbtAnsiString).Short("S").U8(0).I32(0x7FFFFFFF)),
      RootWith(ByteBuilder().I32(1).U8(zbtAnsiString).Short("S").U8(0).I32(-5)),
      RootWith(ByteBuilder().I32(1).U8(zbtWideString).Short("W").U8(0).I32(0x7FFFFFFF)),
      RootWith(ByteBuilder().I32(1).U8(zbtShortString).Short("S").U8(0).U8(200).Raw("short")),
      ByteBuilder().Header().U8(0).I32(0).I32(0x7FFFFFFF),
  };
  for (const Bytes& bytes : cases) {
    const auto start = std::chrono::steady_clock::now();
    TZelBinaryStreamData data;
    EXPECT_EQ(data.LoadFromStream(bytes), TZelLoadResult::ReadError);
    // Bounded by the input, not by the count: no pass over two billion items.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
}

Bytes Nested(std::size_t depth)
{
  ByteBuilder b;
  b.Header();
  for (std::size_t i = 0; i < depth; ++i)
    b.U8(0).I32(0).I32(1);
  b.U8(0).I32(0).I32(0);
  return b;
}

TEST(StreamLoad, NestingDepthIsBounded)
{
  TZelBinaryStreamData data;
  ASSERT_EQ(data.LoadFromStream(Nested(TZelBinaryStreamData::MaxTagDepth)), TZelLoadResult::Loaded);
  std::size_t depth = 0;
  for (TZelBinaryTag* tag = &data; tag->TagCount() == 1; tag = tag->Tags(0))
    ++depth;
  EXPECT_EQ(depth, TZelBinaryStreamData::MaxTagDepth);
  EXPECT_EQ(data.SaveToBytes(), Nested(TZelBinaryStreamData::MaxTagDepth));

  EXPECT_EQ(data.LoadFromStream(Nested(TZelBinaryStreamData::MaxTagDepth + 1)), TZelLoadResult::ReadError);
  EXPECT_EQ(data.LoadFromStream(Nested(200000)), TZelLoadResult::ReadError);
}

TEST(StreamLoad, Real48OutOfRangeIsAReadError)
{
  // 1e300 cannot be a Real48.
  TZelExtended big = zel::DoubleToExtended(1e300);
  const Bytes bytes =
      RootWith(ByteBuilder().I32(1).U8(zbtReal48).Short("R").U8(0).Raw(Bytes(big.Bytes.begin(), big.Bytes.end())));
  TZelBinaryStreamData data;
  EXPECT_EQ(data.LoadFromStream(bytes), TZelLoadResult::ReadError);
  ASSERT_NE(data.FindAttribute("R"), nullptr);
  EXPECT_TRUE(data.FindAttribute("R")->Empty());
}

}  // namespace
