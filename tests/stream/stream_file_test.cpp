// Files: loading, and the atomic replacement done by SaveToFile.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "batch/stream/zel_binary_stream_data.h"
#include "tests/stream/test_bytes.h"

namespace fs = std::filesystem;

namespace {

class StreamFile : public ::testing::Test {
 protected:
  void SetUp() override
  {
    FFolder = fs::temp_directory_path() / ("kelvo_stream_test_" + std::to_string(::getpid()));
    fs::remove_all(FFolder);
    fs::create_directories(FFolder);
  }
  void TearDown() override { fs::remove_all(FFolder); }

  Bytes Read(const fs::path& path)
  {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t FilesInFolder()
  {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
  }

  fs::path FFolder;
};

class TUnregisteredByte : public TZelBinaryByte {
 public:
  std::string_view ClassName() const override { return "TUnregisteredByte"; }
};

TEST_F(StreamFile, SaveAndLoadRoundTrip)
{
  TZelBinaryStreamData data;
  data.SetApplicationId("Kelvo7DataBase");
  data.AddAttribute<TZelBinaryAnsiString>("Name")->SetValue("x");
  const fs::path file = FFolder / "a.kv7";
  std::string error;
  ASSERT_TRUE(data.SaveToFile(file, &error)) << error;
  EXPECT_EQ(Read(file), data.SaveToBytes());
  EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file left";

  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromFile(file), TZelLoadResult::Loaded);
  EXPECT_EQ(back.FindAttributeOf<TZelBinaryAnsiString>("Name")->GetValue(), "x");
  EXPECT_EQ(back.LoadFromFile(FFolder / "missing.kv7"), TZelLoadResult::NotAStream);
  EXPECT_EQ(back.LoadFromFile(FFolder), TZelLoadResult::NotAStream);
  // An endless device is turned away after its first bytes.
  EXPECT_EQ(back.LoadFromFile("/dev/zero"), TZelLoadResult::NotAStream);
}

TEST_F(StreamFile, ReplacingKeepsPermissionsAndFollowsLinks)
{
  const fs::path file = FFolder / "b.kv7";
  {
    std::ofstream(file) << "old";
  }
  ::chmod(file.c_str(), 0640);
  fs::create_symlink(file, FFolder / "link.kv7");
  TZelBinaryStreamData data;
  ASSERT_TRUE(data.SaveToFile(FFolder / "link.kv7"));
  EXPECT_TRUE(fs::is_symlink(FFolder / "link.kv7"));
  EXPECT_EQ(Read(file), data.SaveToBytes());
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(StreamFile, FailureLeavesTheOldFileAndSaysWhy)
{
  const fs::path file = FFolder / "c.kv7";
  {
    std::ofstream(file) << "old content";
  }
  TZelBinaryStreamData data;
  data.AddAttribute<TUnregisteredByte>("U");
  std::string error;
  EXPECT_FALSE(data.SaveToFile(file, &error));
  EXPECT_NE(error.find("TUnregisteredByte"), std::string::npos);
  EXPECT_EQ(Read(file), Bytes({'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'}));
  EXPECT_EQ(FilesInFolder(), 1u);

  TZelBinaryStreamData fine;
  error.clear();
  EXPECT_FALSE(fine.SaveToFile(FFolder / "no such folder" / "d.kv7", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fine.SaveToFile(FFolder, &error)) << "a folder is not replaced";
  EXPECT_TRUE(fs::is_directory(FFolder));
}

TEST_F(StreamFile, StdStreamsWork)
{
  TZelBinaryStreamData data;
  data.AddAttribute<TZelBinaryWord>("W")->SetValue(7);
  std::stringstream stream;
  data.SaveToStream(stream);
  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromStream(stream), TZelLoadResult::Loaded);
  EXPECT_EQ(back.FindAttributeOf<TZelBinaryWord>("W")->GetValue(), 7);
}

TEST_F(StreamFile, FixtureWithEveryTypeLoadsAndIsWrittenBackAsRead)
{
  const fs::path fixture = fs::path(KELVO_TEST_DATA) / "stream" / "corpus" / "all_types.bin";
  TZelBinaryStreamData data;
  ASSERT_EQ(data.LoadFromFile(fixture), TZelLoadResult::Loaded);
  EXPECT_EQ(data.ApplicationId(), "Kelvo7DataBase");
  ASSERT_EQ(data.AttributeCount(), 25u);
  for (std::uint8_t code = 1; code <= zbtLastBuiltIn; ++code) {
    TZelBinaryAttribute* attribute = data.FindAttribute("A" + std::to_string(code));
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->ClassName(), TZelBinaryAttribute::BuiltInClassName(code));
  }
  EXPECT_TRUE(data.FindAttributeOf<TZelBinaryDouble>("Empty")->Empty());
  ASSERT_NE(data.FindAttributeOf<TZelBinaryPicture>("P")->Graphic(), nullptr);
  EXPECT_EQ(data.FindAttributeOf<TZelBinaryPicture>("P")->Graphic()->ClassName, "TJPEGImage");
  EXPECT_NE(data.FindAttributeOf<TZelBinaryBitmap>("B"), nullptr);
  EXPECT_NE(data.FindAttributeOf<TZelBinaryTShiftState>("S"), nullptr);
  EXPECT_NE(data.FindAttributeOf<TZelBinaryDouble>("F"), nullptr) << "unknown derived type read as its base";
  ASSERT_NE(data.FindTag("Picture"), nullptr);
  ASSERT_EQ(data.FindTag("Picture")->TagCount(), 1u);
  EXPECT_EQ(data.FindTag("Picture")->Tags(0)->FindAttributeOf<TZelBinaryAnsiString>("Name")->GetValue(), "a.jpg");

  // Written back byte for byte, except that the unknown derived type now carries its base code.
  Bytes expected = Read(fixture);
  const Bytes unknown = ByteBuilder().U8(0).U8(zbtDouble).Short("TZelBinaryFuture");
  const auto at = std::search(expected.begin(), expected.end(), unknown.begin(), unknown.end());
  ASSERT_NE(at, expected.end());
  const auto offset = at - expected.begin();
  expected.erase(at, at + static_cast<std::ptrdiff_t>(unknown.size()));
  expected.insert(expected.begin() + offset, zbtDouble);
  EXPECT_EQ(data.SaveToBytes(), expected);
}

// Large blobs read from a file keep referring to the file's bytes as loaded; nothing that
// happens to the file or to other attributes afterwards may reach them.
TEST_F(StreamFile, LargeBlobsReadFromAFileStayTheirOwn)
{
  const auto pattern = [](std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 9));
    return bytes;
  };
  const std::size_t big = TZelBinaryBlob::ShareThreshold + 5;
  TZelBinaryStreamData data;
  data.SetApplicationId("Kelvo7DataBase");
  data.AddAttribute<TZelBinaryBlob>("A")->SetValue(pattern(big, 1));
  data.AddAttribute<TZelBinaryBlob>("Small")->SetValue(pattern(100, 2));
  auto* picture = data.AddAttribute<TZelBinaryPicture>("P");
  picture->SetGraphic({"TBitmap", pattern(big, 3)});
  picture->SetEmpty(false);
  data.AddTag("T")->AddAttribute<TZelBinaryBlob>("B")->SetValue(pattern(big * 2, 4));
  const fs::path file = FFolder / "big.kv7";
  ASSERT_TRUE(data.SaveToFile(file));
  const Bytes written = data.SaveToBytes();

  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromFile(file), TZelLoadResult::Loaded);
  // The file changes under the loaded tree, then goes.
  {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "changed";
  }
  fs::remove(file);
  EXPECT_EQ(back.SaveToBytes(), written);
  TZelBinaryBlob* a = back.FindAttributeOf<TZelBinaryBlob>("A");
  TZelBinaryBlob* b = back.FindTag("T")->FindAttributeOf<TZelBinaryBlob>("B");
  EXPECT_EQ(a->Size(), static_cast<std::int64_t>(big));
  EXPECT_EQ(a->GetValue(), pattern(big, 1));
  EXPECT_EQ(a->GetAsText().substr(0, 4), "ABAI");  // bytes 1, 8
  Bytes copy(big);
  EXPECT_EQ(a->ReadData(copy.data(), static_cast<std::int64_t>(big)), static_cast<std::int64_t>(big));
  EXPECT_EQ(copy, pattern(big, 1));
  ASSERT_NE(back.FindAttributeOf<TZelBinaryPicture>("P")->Graphic(), nullptr);
  EXPECT_EQ(back.FindAttributeOf<TZelBinaryPicture>("P")->Graphic()->Data, pattern(big, 3));

  // A blob given part of its own content, and one changed beside another that shares the
  // same loaded bytes.
  a->ReadContent([&](std::span<const std::uint8_t> content) { a->SetValue(content.subspan(10, 20)); });
  const Bytes original = pattern(big, 1);
  EXPECT_EQ(a->GetValue(), Bytes(original.begin() + 10, original.begin() + 30));
  b->SetValue(Bytes{9});
  EXPECT_EQ(back.FindAttributeOf<TZelBinaryBlob>("Small")->GetValue(), pattern(100, 2));

  // The copy loaded from memory owns its bytes too.
  Bytes source = written;
  TZelBinaryStreamData fromMemory;
  ASSERT_EQ(fromMemory.LoadFromStream(std::span<const std::uint8_t>(source)), TZelLoadResult::Loaded);
  std::fill(source.begin(), source.end(), 0);
  EXPECT_EQ(fromMemory.SaveToBytes(), written);
}

TEST_F(StreamFile, FileCutShortReadsAsCutShort)
{
  TZelBinaryStreamData data;
  data.SetApplicationId("X");
  data.AddAttribute<TZelBinaryBlob>("A")->SetValue(Bytes(TZelBinaryBlob::ShareThreshold * 2, 0x5A));
  data.AddAttribute<TZelBinaryWord>("W")->SetValue(1);
  const Bytes full = data.SaveToBytes();
  const fs::path file = FFolder / "cut.kv7";
  struct Case {
    std::size_t length;
    TZelLoadResult result;
    std::size_t attributes;  // what the tree holds afterwards
    bool lastEmpty;          // the last of them lost its value
  };
  const Case cases[] = {
      {0, TZelLoadResult::NotAStream, 0, false},
      {10, TZelLoadResult::NotAStream, 0, false},
      {21, TZelLoadResult::ReadError, 0, false},               // signature only
      {full.size() / 2, TZelLoadResult::ReadError, 1, true},   // inside the blob
      {full.size() - 5, TZelLoadResult::ReadError, 2, true},   // inside the word
      {full.size() - 1, TZelLoadResult::ReadError, 2, false},  // inside the child count
      {full.size(), TZelLoadResult::Loaded, 2, false},
  };
  for (const Case& c : cases) {
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(full.data()), static_cast<std::streamsize>(c.length));
    }
    TZelBinaryStreamData back;
    EXPECT_EQ(back.LoadFromFile(file), c.result) << c.length;
    EXPECT_EQ(back.AttributeCount(), c.attributes) << c.length;
    if (c.attributes >= 1) {
      EXPECT_EQ(back.Attribute(c.attributes - 1)->Empty(), c.lastEmpty) << c.length;
    }
  }
}

}  // namespace
