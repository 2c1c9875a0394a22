#include "settings/user_dirs.h"

#include "settings/settings_file.h"
#include "tests/settings/temp_home.h"

namespace {

using UserDirs = TempHomeTest;

TEST_F(UserDirs, DocumentsFolderFollowsUserDirsFile)
{
  const std::pair<const char*, std::string> cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/Dokumente"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/data/docs\"\n", "=/data/docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/My\\ \\\"Docs\\\"\"\n", "/My \"Docs\""},
      {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/b"},
      {"XDG_DOCUMENTS_DIR=relative\n", ""},
      {"XDG_DOCUMENTS_DIR=\"$HOMEX/a\"\n", ""},
      {"", ""},
  };
  for (const auto& [file, expected] : cases) {
    WriteFile(Config + "/user-dirs.dirs", file);
    const std::string want = expected.rfind("=", 0) == 0 ? expected.substr(1) : Home + expected;
    EXPECT_EQ(DocumentsDir(), want) << file;
  }
}

TEST_F(UserDirs, DocumentsFolderFallsBackToHomeDocumentsThenHome)
{
  EXPECT_EQ(DocumentsDir(), Home);
  std::filesystem::create_directories(Home + "/Documents");
  EXPECT_EQ(DocumentsDir(), Home + "/Documents");
  EXPECT_EQ(ReadSettings(DefaultSettingsPath()).ShellPath, Home + "/Documents");
}

}  // namespace
