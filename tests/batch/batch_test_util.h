#pragma once
// Helpers shared by the batch record tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "batch/message_sink.h"

namespace batchtest {

namespace fs = std::filesystem;

inline fs::path DataDir()
{
  return fs::path(KELVO_TEST_DATA) / "batch";
}

inline fs::path SamplesDir()
{
  return fs::path(KELVO_TEST_DATA).parent_path().parent_path() / "samples";
}

inline std::string ReadFile(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& p, const std::string& bytes)
{
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder, removed with its content at the end of the test.
class TempDir {
 public:
  TempDir()
  {
    std::string tmpl = (fs::temp_directory_path() / "kelvo_batch_XXXXXX").string();
    FPath = ::mkdtemp(tmpl.data());
  }
  ~TempDir()
  {
    std::error_code ec;
    fs::remove_all(FPath, ec);
  }
  const fs::path& Path() const { return FPath; }
  fs::path operator/(const std::string& name) const { return FPath / name; }
  // Copies a fixture into the folder and returns the copy's path.
  fs::path Copy(const std::string& fixture) const
  {
    fs::copy_file(DataDir() / fixture, FPath / fixture, fs::copy_options::overwrite_existing);
    return FPath / fixture;
  }
  std::vector<std::string> Names() const
  {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(FPath))
      names.push_back(e.path().filename().string());
    return names;
  }

 private:
  fs::path FPath;
};

class CaptureSink : public TMessageSink {
 public:
  void Report(TMessageSeverity severity, std::string_view text) override
  {
    Messages.emplace_back(severity, std::string(text));
  }
  std::vector<std::pair<TMessageSeverity, std::string>> Messages;
};

}  // namespace batchtest
