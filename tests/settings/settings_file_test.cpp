#include "settings/settings_file.h"
#include "settings/acceptance_defaults.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "settings/user_dirs.h"
#include "tests/settings/temp_home.h"

namespace {

using SettingsFile = TempHomeTest;

std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Every key in the order the file lists it, with its section.
const char* const kWrittenOrder[] = {
    "[Setup]",
    "Language",
    "LastDevice",
    "User",
    "ActivePort",
    "ViewStyle",
    "BaseUnit",
    "FixDecimal",
    "Decimal",
    "AutoRange",
    "DecimalSeparator",
    "UseDefaultNotes",
    "Port",
    "RS232",
    "AutoSearch",
    "ReportPreview",
    "ExportOverview",
    "ExportStats",
    "ExportReadings",
    "ExportNotes",
    "ExportHisto",
    "ExportTrend",
    "ExportPicture",
    "QuickView",
    "OLEPreview",
    "PDFPreview",
    "PicturePreview",
    "ShowDeleteReadings",
    "[Window]",
    "Left",
    "Top",
    "Width",
    "Height",
    "State",
    "[Files]",
    "ShellPath",
    "NotesDefaultDir",
    "ExportDir",
    "CompanyLogo",
    "[Acceptance]",
    "Standard",
    "Ndft",
    "MaxDft",
    "Minimum",
    "Maximum",
    "Level",
};

// A file with a value other than the default for every key, in the written layout.
const char* const kFullFile =
    "; kept\n"
    "[Setup]\n"
    "Language=1031\n"
    "LastDevice=R30 4711\n"
    "User=M\xfcller\n"
    "ActivePort=2\n"
    "ViewStyle=3\n"
    "BaseUnit=4\n"
    "FixDecimal=1\n"
    "Decimal=3\n"
    "AutoRange=0\n"
    "DecimalSeparator=44\n"
    "UseDefaultNotes=1\n"
    "Port=1\n"
    "RS232=5\n"
    "AutoSearch=1\n"
    "ReportPreview=0\n"
    "ExportOverview=0\n"
    "ExportStats=0\n"
    "ExportReadings=0\n"
    "ExportNotes=0\n"
    "ExportHisto=0\n"
    "ExportTrend=0\n"
    "ExportPicture=0\n"
    "QuickView=0\n"
    "OLEPreview=0\n"
    "PDFPreview=0\n"
    "PicturePreview=0\n"
    "ShowDeleteReadings=0\n"
    "[Window]\n"
    "Left=-8\n"
    "Top=10\n"
    "Width=1200\n"
    "Height=800\n"
    "State=2\n"
    "[Files]\n"
    "ShellPath=/srv/batches\n"
    "NotesDefaultDir=/srv/notes.rtf\n"
    "ExportDir=/srv/export\n"
    "CompanyLogo=/srv/logo.png\n"
    "[Acceptance]\n"
    "Standard=pa2\n"
    "Ndft=125.5\n"
    "MaxDft=400\n"
    "Minimum=100\n"
    "Maximum=200.25\n"
    "Level=4\n"
    "[User]\n"
    "Line1=Acme Coatings\n"
    "  line2 = second\n"
    "\n"
    "[Ports]\n"
    "COM3=/dev/ttyUSB0\n"
    "COM7=/dev/pts/4\n";

TEST_F(SettingsFile, FirstStartGivesTheDefaults)
{
  const std::string path = DefaultSettingsPath();
  EXPECT_EQ(path, Config + "/Kelvo 7/Kelvo7.ini");
  ASSERT_FALSE(std::filesystem::exists(path));
  const TAppSettings s = ReadSettings(path);
  EXPECT_EQ(s.Setup.Language, 2057);
  EXPECT_EQ(s.Setup.ViewStyle, 2);
  EXPECT_EQ(s.Setup.Port, 0);
  EXPECT_EQ(s.Setup.RS232, 0);
  EXPECT_EQ(s.Setup.ActivePort, 0);
  EXPECT_EQ(s.Setup.BaseUnit, 0);
  EXPECT_FALSE(s.Setup.FixDecimal);
  EXPECT_EQ(s.Setup.Decimal, 1);
  EXPECT_TRUE(s.Setup.AutoRange);
  EXPECT_EQ(s.Setup.DecimalSeparator, '.');
  EXPECT_FALSE(s.Setup.AutoSearch);
  EXPECT_FALSE(s.Setup.UseDefaultNotes);
  for (bool on :
       {s.Setup.ReportPreview, s.Setup.ExportOverview, s.Setup.ExportStats, s.Setup.ExportReadings, s.Setup.ExportNotes,
        s.Setup.ExportHisto, s.Setup.ExportTrend, s.Setup.ExportPicture, s.Setup.QuickView, s.Setup.OLEPreview,
        s.Setup.PDFPreview, s.Setup.PicturePreview, s.Setup.ShowDeleteReadings})
    EXPECT_TRUE(on);
  EXPECT_EQ(s.Setup.User, "");
  EXPECT_EQ(s.Window, (TWindowPlacement{265, 233, 941, 654, 0}));
  EXPECT_EQ(s.LastDevice, "");
  EXPECT_EQ(s.ShellPath, Home);  // no documents folder in the fresh home
  EXPECT_EQ(ReadLanguage(path), 2057);
  EXPECT_EQ(ReadUserLines(path), "\r\n\r\n\r\n");
  EXPECT_TRUE(ReadPortMap(path).empty());
}

TEST_F(SettingsFile, SettingsPathIsComputedOnce)
{
  const std::string first = SettingsPath();
  ::setenv("XDG_CONFIG_HOME", (Root + "/elsewhere").c_str(), 1);
  EXPECT_EQ(SettingsPath(), first);
}

TEST_F(SettingsFile, RelativeConfigHomeIsIgnored)
{
  ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
  EXPECT_EQ(DefaultSettingsPath(), Home + "/.config/Kelvo 7/Kelvo7.ini");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(DefaultSettingsPath(), Home + "/.config/Kelvo 7/Kelvo7.ini");
}

TEST_F(SettingsFile, DecimalSeparatorIsACharacterCode)
{
  for (const auto& [stored, ch] : {std::pair{"44", ','}, std::pair{"46", '.'}, std::pair{"0x2C", ','}}) {
    const auto s = SettingsFromIni(TIniFile::FromText(std::string("[Setup]\nDecimalSeparator=") + stored));
    EXPECT_EQ(s.Setup.DecimalSeparator, ch) << stored;
  }
  TAppSettings s;
  s.Setup.DecimalSeparator = ',';
  EXPECT_NE(SettingsText(s).find("\nDecimalSeparator=44\n"), std::string::npos);
  s.Setup.DecimalSeparator = '.';
  EXPECT_NE(SettingsText(s).find("\nDecimalSeparator=46\n"), std::string::npos);
}

TEST_F(SettingsFile, UserLinesAlwaysHoldThreeLineBreaks)
{
  const std::pair<const char*, const char*> cases[] = {
      {"", "\r\n\r\n\r\n"},
      {"[User]\nLine1=Line1\n", "Line1\r\n\r\n\r\n"},
      {"[User]\nLine3=c\n", "\r\n\r\nc\r\n"},
      {"[User]\nLine4=d\nLine1=a\nLine2=b\nLine3=c\nLine5=e\n", "a\r\nb\r\nc\r\nd"},
      {"[Setup]\nLine1=not here\n", "\r\n\r\n\r\n"},
  };
  for (const auto& [text, lines] : cases)
    EXPECT_EQ(UserLinesOf(TIniFile::FromText(text)), lines) << text;
}

TEST_F(SettingsFile, ReadsEveryKey)
{
  const TAppSettings s = SettingsFromIni(TIniFile::FromText(kFullFile));
  TAppSettings e;
  e.Setup = TSetupData{1031,        3,      5,     2,
                       "M\xfcller", 4,      true,  3,
                       false,       ',',    true,  "/srv/notes.rtf",
                       1,           true,   false, "/srv/export",
                       false,       false,  false, false,
                       false,       false,  false, "/srv/logo.png",
                       false,       false,  false, false,
                       false,       "pa2",  125.5, 400,
                       100,         200.25, 4};
  e.Window = TWindowPlacement{-8, 10, 1200, 800, 2};
  e.LastDevice = "R30 4711";
  e.ShellPath = "/srv/batches";
  EXPECT_EQ(s, e);
}

TEST_F(SettingsFile, WriteAfterReadReproducesTheFileAndKeepsUserAndPorts)
{
  const std::string path = DefaultSettingsPath();
  WriteFile(path, kFullFile);
  const TAppSettings s = ReadSettings(path);
  std::string error;
  ASSERT_TRUE(WriteSettings(path, s, &error)) << error;
  EXPECT_EQ(ReadFile(path), kFullFile);
  EXPECT_EQ(ReadSettings(path), s);
  EXPECT_EQ(ReadUserLines(path), "Acme Coatings\r\nsecond\r\n\r\n");
  EXPECT_EQ(ReadPortMap(path), (std::map<int, std::string>{{3, "/dev/ttyUSB0"}, {7, "/dev/pts/4"}}));
}

TEST_F(SettingsFile, WriteAfterReadOfAnUntidyFileKeepsEveryValue)
{
  // Other order, other case, hex, a duplicate key, CR LF, foreign keys and sections.
  const std::string path = DefaultSettingsPath();
  WriteFile(path,
            "[User]\r\nLine1=first\r\n[files]\r\nshellpath = \"/a b \"\r\nOther=1\r\n"
            "[SETUP]\r\nBaseUnit=0x3\r\nBaseUnit=5\r\nDecimal=junk\r\n; note\r\nFuture=x\r\n"
            "[Extra]\r\nk=v\r\n");
  const TAppSettings s = ReadSettings(path);
  EXPECT_EQ(s.Setup.BaseUnit, 3);
  EXPECT_EQ(s.Setup.Decimal, 1);
  EXPECT_EQ(s.ShellPath, "/a b ");
  ASSERT_TRUE(WriteSettings(path, s));
  const std::string text = ReadFile(path);
  EXPECT_EQ(ReadSettings(path), s);
  EXPECT_EQ(text.rfind("[User]\nLine1=first\n[Files]\nShellPath=\"/a b \"\n", 0), 0u) << text;
  for (const char* kept : {"\nOther=1\n", "\n; note\nFuture=x\n", "\n[Extra]\nk=v\n"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept;
  EXPECT_EQ(text.find("BaseUnit=5"), std::string::npos);
  EXPECT_EQ(text.find("junk"), std::string::npos);
}

TEST_F(SettingsFile, WrittenFileListsEveryKeyInOrder)
{
  const auto lines = Lines(SettingsText(TAppSettings{}));
  ASSERT_EQ(lines.size(), std::size(kWrittenOrder));
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& expected = kWrittenOrder[i];
    if (expected.front() == '[')
      EXPECT_EQ(lines[i], expected);
    else
      EXPECT_EQ(lines[i].substr(0, lines[i].find('=')), expected);
  }
}

TEST_F(SettingsFile, DefaultsWrittenAndReadBackAreTheDefaults)
{
  const std::string path = DefaultSettingsPath();
  const TAppSettings defaults = ReadSettings(path);
  ASSERT_TRUE(WriteSettings(path, defaults));
  EXPECT_EQ(ReadSettings(path), defaults);
  const std::string text = ReadFile(path);
  for (const char* line : {"Language=2057\n", "Width=941\n", "Height=654\n", "ViewStyle=2\n", "AutoRange=1\n",
                           "FixDecimal=0\n", "DecimalSeparator=46\n", "LastDevice=\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(SettingsFile, ByteFieldsKeepTheLowEightBits)
{
  const auto s = SettingsFromIni(TIniFile::FromText("[Setup]\nViewStyle=258\nRS232=-1\nDecimalSeparator=300\n"));
  EXPECT_EQ(s.Setup.ViewStyle, 2);
  EXPECT_EQ(s.Setup.RS232, 255);
  EXPECT_EQ(s.Setup.DecimalSeparator, ',');
}

TEST_F(SettingsFile, StringsRoundTripOrAreLeftOut)
{
  const std::string path = DefaultSettingsPath();
  TAppSettings s;
  s.ShellPath = "  /padded path ";
  s.LastDevice = "\"quoted\"";
  s.Setup.User = "a=b;c";
  s.Setup.ExportDir = "/evil\n[Ports]\nCOM1=/dev/sda";
  ASSERT_TRUE(WriteSettings(path, s));
  const TAppSettings back = ReadSettings(path);
  EXPECT_EQ(back.ShellPath, s.ShellPath);
  EXPECT_EQ(back.LastDevice, s.LastDevice);
  EXPECT_EQ(back.Setup.User, s.Setup.User);
  // A line break cannot be stored; the key is left out rather than write lines of its own.
  EXPECT_EQ(back.Setup.ExportDir, "");
  EXPECT_TRUE(ReadPortMap(path).empty());
  EXPECT_EQ(ReadFile(path).find("ExportDir"), std::string::npos);
}

TEST_F(SettingsFile, WriteCreatesTheMissingFolderAndLeavesNoTemporaryFile)
{
  const std::string path = DefaultSettingsPath();
  ASSERT_FALSE(std::filesystem::exists(Config));
  std::string error;
  ASSERT_TRUE(EnsureSettingsFolder(path, &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(Config + "/Kelvo 7"));
  std::filesystem::remove_all(Config);  // gone while the program ran
  ASSERT_TRUE(WriteSettings(path, TAppSettings{}, &error)) << error;
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Config + "/Kelvo 7"))
    ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST_F(SettingsFile, WriteKeepsModeAndLink)
{
  const std::string path = DefaultSettingsPath();
  const std::string real = Root + "/dotfiles/Kelvo7.ini";
  WriteFile(real, "[User]\nLine1=x\n");
  ::chmod(real.c_str(), 0640);
  std::filesystem::create_directories(Config + "/Kelvo 7");
  std::filesystem::create_symlink(real, path);
  ASSERT_TRUE(WriteSettings(path, TAppSettings{}));
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_NE(ReadFile(real).find("Language=2057"), std::string::npos);
  EXPECT_EQ(ReadUserLines(path), "x\r\n\r\n\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SettingsFile, WriteFailsWithAMessageWhenTheFolderCannotBeMade)
{
  WriteFile(Root + "/blocker", "a file, not a folder");
  std::string error;
  EXPECT_FALSE(WriteSettings(Root + "/blocker/Kelvo 7/Kelvo7.ini", TAppSettings{}, &error));
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

TEST_F(SettingsFile, PortMapTakesComNumbersAndAbsoluteDeviceNodes)
{
  const auto ports = PortMapOf(TIniFile::FromText(
      "[Ports]\nCOM3=/dev/ttyUSB0\ncom12 = /dev/ttyACM1\nCOM3=/dev/ttyS9\nCOM0=/dev/ttyS0\nCOM=/dev/x\n"
      "COMx=/dev/y\nCOM-2=/dev/z\nCOM0x5=/dev/h\nCOM4=ttyS4\nCOM5=\nLPT1=/dev/lp0\nCOM99999999999=/dev/big\n"
      "COM007=/dev/ttyS7\n"));
  EXPECT_EQ(ports, (std::map<int, std::string>{{3, "/dev/ttyUSB0"}, {7, "/dev/ttyS7"}, {12, "/dev/ttyACM1"}}));
}

}  // namespace

#include "settings/display_settings_of.h"

namespace {

TEST(DisplaySettings, TakesTheFiveDisplayKeys)
{
  const auto s = SettingsFromIni(
      TIniFile::FromText("[Setup]\nBaseUnit=3\nAutoRange=0\nFixDecimal=1\nDecimal=4\nDecimalSeparator=44\n"));
  const TDisplaySettings d = DisplaySettingsOf(s.Setup);
  EXPECT_EQ(d, (TDisplaySettings{3, true, 4, false, ','}));
  EXPECT_EQ(DisplaySettingsOf(TSetupData{}), TDisplaySettings{});
}

}  // namespace

TEST_F(SettingsFile, AcceptanceDefaultsFromTheFile)
{
  // A thickness that is no number keeps the default; the point is the separator whatever the locale.
  const auto s = SettingsFromIni(TIniFile::FromText("[Acceptance]\nStandard=iso19840\nNdft=250.5\nMaxDft=junk\n"));
  const TAcceptanceCriteria k = AcceptanceDefaultsOf(s.Setup);
  EXPECT_EQ(k.Standard, TAcceptanceStandard::Iso19840);
  EXPECT_EQ(k.Ndft, 250.5);
  EXPECT_TRUE(IsNoValue(k.MaxDft));
  EXPECT_EQ(k.Level, kPa2DefaultLevel);

  TSetupData setup;
  SetAcceptanceDefaults(setup, k);
  EXPECT_EQ(AcceptanceDefaultsOf(setup), k);
  EXPECT_EQ(AcceptanceDefaultsOf(TSetupData{}).Standard, TAcceptanceStandard::None);
}
