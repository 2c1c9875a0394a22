// Files: loading, and the atomic replacement done by SaveToFile.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/stream/zel_binary_stream_data.h"
#include "tests/stream/test_bytes.h"

namespace fs = std::filesystem;

namespace {

class StreamFile : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = fs::temp_directory_path() / ("kelvo_stream_test_" + std::to_string(::getpid()));
    fs::remove_all(FFolder);
    fs::create_directories(FFolder);
  }
  void TearDown() override { fs::remove_all(FFolder); }

  Bytes Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t FilesInFolder() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
  }

  fs::path FFolder;
};

class TUnregisteredByte : public TZelBinaryByte {
 public:
  std::string_view ClassName() const override { return "TUnregisteredByte"; }
};

TEST_F(StreamFile, SaveAndLoadRoundTrip) {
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

TEST_F(StreamFile, ReplacingKeepsPermissionsAndFollowsLinks) {
  const fs::path file = FFolder / "b.kv7";
  { std::ofstream(file) << "old"; }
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

TEST_F(StreamFile, FailureLeavesTheOldFileAndSaysWhy) {
  const fs::path file = FFolder / "c.kv7";
  { std::ofstream(file) << "old content"; }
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

TEST_F(StreamFile, StdStreamsWork) {
  TZelBinaryStreamData data;
  data.AddAttribute<TZelBinaryWord>("W")->SetValue(7);
  std::stringstream stream;
  data.SaveToStream(stream);
  TZelBinaryStreamData back;
  ASSERT_EQ(back.LoadFromStream(stream), TZelLoadResult::Loaded);
  EXPECT_EQ(back.FindAttributeOf<TZelBinaryWord>("W")->GetValue(), 7);
}

TEST_F(StreamFile, FixtureWithEveryTypeLoadsAndIsWrittenBackAsRead) {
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

}  // namespace
