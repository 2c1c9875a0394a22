#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/overload.h"
#include "settings/user_dirs.h"

namespace {

constexpr const char* kSetup = "Setup";
constexpr const char* kWindow = "Window";
constexpr const char* kFiles = "Files";
constexpr const char* kUser = "User";
constexpr const char* kPorts = "Ports";
constexpr const char* kAcceptance = "Acceptance";

using TField = std::variant<int32_t TSetupData::*, uint8_t TSetupData::*, bool TSetupData::*, char TSetupData::*,
                            std::string TSetupData::*, double TSetupData::*, int32_t TWindowPlacement::*,
                            std::string TAppSettings::*>;

struct TKeyRow {
  const char* Section;
  const char* Key;
  TField Field;
};

// The order in which the keys are written.
const TKeyRow kKeys[] = {
    {kSetup, "Language", &TSetupData::Language},
    {kWindow, "Left", &TWindowPlacement::Left},
    {kWindow, "Top", &TWindowPlacement::Top},
    {kWindow, "Width", &TWindowPlacement::Width},
    {kWindow, "Height", &TWindowPlacement::Height},
    {kWindow, "State", &TWindowPlacement::State},
    {kSetup, "LastDevice", &TAppSettings::LastDevice},
    {kFiles, "ShellPath", &TAppSettings::ShellPath},
    {kSetup, "User", &TSetupData::User},
    {kSetup, "ActivePort", &TSetupData::ActivePort},
    {kSetup, "ViewStyle", &TSetupData::ViewStyle},
    {kSetup, "BaseUnit", &TSetupData::BaseUnit},
    {kSetup, "FixDecimal", &TSetupData::FixDecimal},
    {kSetup, "Decimal", &TSetupData::Decimal},
    {kSetup, "AutoRange", &TSetupData::AutoRange},
    {kSetup, "DecimalSeparator", &TSetupData::DecimalSeparator},
    {kSetup, "UseDefaultNotes", &TSetupData::UseDefaultNotes},
    {kFiles, "NotesDefaultDir", &TSetupData::NotesDefaultDir},
    {kSetup, "Port", &TSetupData::Port},
    {kSetup, "RS232", &TSetupData::RS232},
    {kSetup, "AutoSearch", &TSetupData::AutoSearch},
    {kFiles, "ExportDir", &TSetupData::ExportDir},
    {kSetup, "ReportPreview", &TSetupData::ReportPreview},
    {kSetup, "ExportOverview", &TSetupData::ExportOverview},
    {kSetup, "ExportStats", &TSetupData::ExportStats},
    {kSetup, "ExportReadings", &TSetupData::ExportReadings},
    {kSetup, "ExportNotes", &TSetupData::ExportNotes},
    {kSetup, "ExportHisto", &TSetupData::ExportHisto},
    {kSetup, "ExportTrend", &TSetupData::ExportTrend},
    {kSetup, "ExportPicture", &TSetupData::ExportPicture},
    {kFiles, "CompanyLogo", &TSetupData::CompanyLogo},
    {kSetup, "QuickView", &TSetupData::QuickView},
    {kSetup, "OLEPreview", &TSetupData::OLEPreview},
    {kSetup, "PDFPreview", &TSetupData::PDFPreview},
    {kSetup, "PicturePreview", &TSetupData::PicturePreview},
    {kSetup, "ShowDeleteReadings", &TSetupData::ShowDeleteReadings},
    {kAcceptance, "Standard", &TSetupData::AcceptStandard},
    {kAcceptance, "Ndft", &TSetupData::AcceptNdft},
    {kAcceptance, "MaxDft", &TSetupData::AcceptMaxDft},
    {kAcceptance, "Minimum", &TSetupData::AcceptMinimum},
    {kAcceptance, "Maximum", &TSetupData::AcceptMaximum},
    {kAcceptance, "Level", &TSetupData::AcceptLevel},
};

const char* const kOwnSections[] = {kSetup, kWindow, kFiles, kAcceptance};

// A thickness as the file holds it: a number with a point, whatever the locale. A text
// that is no finite number keeps the default.
double ReadThickness(const TIniFile& ini, const char* section, const char* key, double def)
{
  const std::string text = ini.ReadString(section, key, "");
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(v) ? v : def;
}

std::string ThicknessText(double v)
{
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(v) ? v : 0.0);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Reads one key, keeping the current value as the default. Byte-sized fields keep the low
// eight bits of the integer, as the record stores them.
void ReadKey(const TIniFile& ini, const TKeyRow& row, TAppSettings& s)
{
  std::visit(
      TOverload{
          [&](int32_t TSetupData::*f) { s.Setup.*f = ini.ReadInteger(row.Section, row.Key, s.Setup.*f); },
          [&](uint8_t TSetupData::*f) {
            s.Setup.*f = static_cast<uint8_t>(ini.ReadInteger(row.Section, row.Key, s.Setup.*f));
          },
          [&](bool TSetupData::*f) { s.Setup.*f = ini.ReadBool(row.Section, row.Key, s.Setup.*f); },
          [&](char TSetupData::*f) {
            const int32_t def = static_cast<unsigned char>(s.Setup.*f);
            s.Setup.*f = static_cast<char>(static_cast<uint8_t>(ini.ReadInteger(row.Section, row.Key, def)));
          },
          [&](std::string TSetupData::*f) { s.Setup.*f = ini.ReadString(row.Section, row.Key, s.Setup.*f); },
          [&](double TSetupData::*f) { s.Setup.*f = ReadThickness(ini, row.Section, row.Key, s.Setup.*f); },
          [&](int32_t TWindowPlacement::*f) { s.Window.*f = ini.ReadInteger(row.Section, row.Key, s.Window.*f); },
          [&](std::string TAppSettings::*f) { s.*f = ini.ReadString(row.Section, row.Key, s.*f); },
      },
      row.Field);
}

// A string goes into the file as it is, in quotes when the reader would otherwise strip
// blanks or quotes from it. No value can hold a line break: such a string is left out
// (the default applies at the next start) rather than let it write lines of its own.
std::optional<std::string> StringValue(const std::string& v)
{
  if (v.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    return std::nullopt;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  const bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
  if (!v.empty() && (blank(v.front()) || blank(v.back()) || quoted))
    return '"' + v + '"';
  return v;
}

std::optional<std::string> KeyValue(const TKeyRow& row, const TAppSettings& s)
{
  return std::visit(
      TOverload{
          [&](int32_t TSetupData::*f) -> std::optional<std::string> { return std::to_string(s.Setup.*f); },
          [&](uint8_t TSetupData::*f) -> std::optional<std::string> { return std::to_string(unsigned{s.Setup.*f}); },
          [&](bool TSetupData::*f) -> std::optional<std::string> { return s.Setup.*f ? "1" : "0"; },
          [&](char TSetupData::*f) -> std::optional<std::string> {
            return std::to_string(unsigned{static_cast<unsigned char>(s.Setup.*f)});
          },
          [&](std::string TSetupData::*f) { return StringValue(s.Setup.*f); },
          [&](double TSetupData::*f) -> std::optional<std::string> { return ThicknessText(s.Setup.*f); },
          [&](int32_t TWindowPlacement::*f) -> std::optional<std::string> { return std::to_string(s.Window.*f); },
          [&](std::string TAppSettings::*f) { return StringValue(s.*f); },
      },
      row.Field);
}

bool IsOwnKey(const std::string& section, const std::string& key)
{
  for (const auto& row : kKeys)
    if (TIniFile::SameName(section, row.Section) && TIniFile::SameName(key, row.Key))
      return true;
  return false;
}

bool HasHeader(const TIniFile::TSection& s)
{
  return !s.Lines.empty() && TIniFile::SectionHeaderName(s.Lines.front()).has_value();
}

void AppendOwnSection(std::string& out, const char* section, const TAppSettings& s, const TIniFile::TSection* old)
{
  out += '[';
  out += section;
  out += "]\n";
  for (const auto& row : kKeys) {
    if (std::string_view(row.Section) != section)
      continue;
    if (auto v = KeyValue(row, s))
      out += std::string(row.Key) + '=' + *v + '\n';
  }
  if (!old)
    return;
  // Lines of other programs or later versions stay, after the keys of the record.
  std::string key, value;
  for (size_t i = 1; i < old->Lines.size(); ++i) {
    const std::string& line = old->Lines[i];
    if (line.find_first_not_of(" \t") == std::string::npos)
      continue;
    if (TIniFile::SplitKeyLine(line, key, value) && IsOwnKey(section, key))
      continue;
    out += line + '\n';
  }
}

std::string ParentOf(const std::string& path)
{
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string ErrnoText(const std::string& what, const std::string& path)
{
  return what + " \"" + path + "\": " + std::strerror(errno);
}

}  // namespace

std::string DefaultSettingsPath()
{
  return ConfigHome() + "/Kelvo 7/Kelvo7.ini";
}

const std::string& SettingsPath()
{
  static const std::string path = DefaultSettingsPath();
  return path;
}

bool EnsureSettingsFolder(const std::string& settingsPath, std::string* error)
{
  const std::string folder = ParentOf(settingsPath);
  if (folder.empty())
    return true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (std::filesystem::is_directory(folder))
    return true;
  if (error)
    *error = "Cannot create the folder \"" + folder + "\": " + (ec ? ec.message() : "not a folder");
  return false;
}

TAppSettings SettingsFromIni(const TIniFile& ini)
{
  TAppSettings s;
  s.ShellPath = DocumentsDir();
  for (const auto& row : kKeys)
    ReadKey(ini, row, s);
  return s;
}

TAppSettings ReadSettings(const std::string& path)
{
  return SettingsFromIni(TIniFile::Load(path));
}

int32_t ReadLanguage(const std::string& path)
{
  return TIniFile::Load(path).ReadInteger(kSetup, "Language", TSetupData{}.Language);
}

std::string UserLinesOf(const TIniFile& ini)
{
  std::string lines;
  for (int i = 1; i <= 4; ++i) {
    if (i > 1)
      lines += "\r\n";
    lines += ini.ReadString(kUser, "Line" + std::to_string(i), "");
  }
  return lines;
}

std::string ReadUserLines(const std::string& path)
{
  return UserLinesOf(TIniFile::Load(path));
}

std::map<int, std::string> PortMapOf(const TIniFile& ini)
{
  std::map<int, std::string> ports;
  for (const auto& [key, value] : ini.ReadSection(kPorts)) {
    if (key.size() < 4 || key.size() > 12 || !TIniFile::SameName(key.substr(0, 3), "COM"))
      continue;
    const std::string digits = key.substr(3);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const int number = std::stoi(digits);
    if (number <= 0 || value.empty() || value.front() != '/')
      continue;
    ports.emplace(number, value);  // the first entry of a number wins
  }
  return ports;
}

std::map<int, std::string> ReadPortMap(const std::string& path)
{
  return PortMapOf(TIniFile::Load(path));
}

std::string SettingsText(const TAppSettings& settings, const TIniFile& existing)
{
  std::string out;
  bool written[std::size(kOwnSections)] = {};
  // Writes the record's own section in place of its first occurrence; a second section of
  // the same name is never read and stays as it was, like every other section.
  const auto writeOwn = [&](const TIniFile::TSection& section) {
    if (!HasHeader(section))
      return false;
    for (size_t i = 0; i < std::size(kOwnSections); ++i) {
      if (!TIniFile::SameName(section.Name, kOwnSections[i]) || written[i])
        continue;
      AppendOwnSection(out, kOwnSections[i], settings, &section);
      written[i] = true;
      return true;
    }
    return false;
  };
  for (const auto& section : existing.Sections()) {
    if (writeOwn(section))
      continue;
    for (const auto& line : section.Lines)
      out += line + '\n';
  }
  for (size_t i = 0; i < std::size(kOwnSections); ++i)
    if (!written[i])
      AppendOwnSection(out, kOwnSections[i], settings, nullptr);
  return out;
}

bool WriteSettings(const std::string& path, const TAppSettings& settings, std::string* error)
{
  if (!EnsureSettingsFolder(path, error))
    return false;

  // A settings file that is a link (kept with the user's other dotfiles) stays one: the
  // file it points to is replaced.
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  const bool existed = ::stat(target.c_str(), &st) == 0;
  const std::string text = SettingsText(settings, TIniFile::Load(target));

  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    if (error)
      *error = ErrnoText("Cannot write", temp);
    return false;
  }
  ::fchmod(fd, existed ? (st.st_mode & 07777) : 0644);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    done += static_cast<size_t>(n);
  }
  std::string failure;
  if (done != text.size() || ::fsync(fd) != 0)
    failure = ErrnoText("Cannot write", temp);
  if (::close(fd) != 0 && failure.empty())
    failure = ErrnoText("Cannot write", temp);
  if (!failure.empty()) {
    if (error)
      *error = failure;
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    if (error)
      *error = ErrnoText("Cannot replace", target);
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  if (const int dir = ::open(ParentOf(target).c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
