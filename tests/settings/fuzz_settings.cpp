// Feeds arbitrary bytes to the settings reader and checks that what it reads survives a
// write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TIniFile ini = TIniFile::FromText(text);
  const TAppSettings s = SettingsFromIni(ini);
  (void)UserLinesOf(ini);
  (void)PortMapOf(ini);
  const std::string written = SettingsText(s, ini);
  const TIniFile again = TIniFile::FromText(written);
  TAppSettings back = SettingsFromIni(again);
  // Strings with line breaks cannot be stored and fall back to their defaults.
  const TAppSettings defaults = SettingsFromIni(TIniFile{});
  const auto fix = [](std::string& b, const std::string& orig, const std::string& def) {
    if (orig.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos && b == def)
      b = orig;
  };
  fix(back.ShellPath, s.ShellPath, defaults.ShellPath);
  fix(back.LastDevice, s.LastDevice, defaults.LastDevice);
  fix(back.Setup.User, s.Setup.User, defaults.Setup.User);
  fix(back.Setup.NotesDefaultDir, s.Setup.NotesDefaultDir, defaults.Setup.NotesDefaultDir);
  fix(back.Setup.ExportDir, s.Setup.ExportDir, defaults.Setup.ExportDir);
  fix(back.Setup.CompanyLogo, s.Setup.CompanyLogo, defaults.Setup.CompanyLogo);
  if (!(back == s))
    std::abort();
  if (UserLinesOf(again) != UserLinesOf(ini) || PortMapOf(again) != PortMapOf(ini))
    std::abort();
  return 0;
}
