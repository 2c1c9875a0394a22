// Files: loading, and the atomic replacement done by SaveToFile.

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
