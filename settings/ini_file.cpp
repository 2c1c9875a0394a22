#include "settings/ini_file.h"

#include <fstream>
#include <iterator>
#include <limits>

#include "base/text.h"

namespace {

char Lower(char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool TIniFile::SameName(std::string_view a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i]))
      return false;
  return true;
}

std::optional<std::string> TIniFile::SectionHeaderName(std::string_view line)
{
  line = Trim(line);
  if (line.empty() || line.front() != '[')
    return std::nullopt;
  line.remove_prefix(1);
  const auto close = line.find(']');
  if (close != std::string_view::npos)
    line = line.substr(0, close);
  return std::string(Trim(line));
}

bool TIniFile::SplitKeyLine(std::string_view line, std::string& key, std::string& value)
{
  line = Trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '[')
    return false;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos)
    return false;
  const auto k = Trim(line.substr(0, eq));
  if (k.empty())
    return false;
  auto v = Trim(line.substr(eq + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v.remove_prefix(1);
    v.remove_suffix(1);
  }
  key.assign(k);
  value.assign(v);
  return true;
}

std::optional<int32_t> TIniFile::ParseInteger(std::string_view text)
{
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty())
    return std::nullopt;
  int64_t value = 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Hexadecimal covers the full 32 bits, so 0xFFFFFFFF reads as -1.
    text.remove_prefix(2);
    if (text.size() > 8)
      return std::nullopt;
    for (char c : text) {
      const int d = HexDigit(c);
      if (d < 0)
        return std::nullopt;
      value = value * 16 + d;
    }
    auto bits = static_cast<uint32_t>(value);
    if (negative)
      bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  for (char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
      return std::nullopt;
  }
  if (negative)
    value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

TIniFile TIniFile::FromText(std::string_view text)
{
  TIniFile ini;
  ini.FSections.push_back(TSection{});  // lead-in before the first header
  size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    start = end + 1;
    if (auto name = SectionHeaderName(line))
      ini.FSections.push_back(TSection{*name, {}});
    ini.FSections.back().Lines.emplace_back(line);
  }
  if (ini.FSections.front().Lines.empty())
    ini.FSections.erase(ini.FSections.begin());
  return ini;
}

TIniFile TIniFile::Load(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return TIniFile{};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromText(text);
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view section) const
{
  for (const auto& s : FSections) {
    // The lead-in has no header line, so it never matches a section name.
    const bool hasHeader = !s.Lines.empty() && SectionHeaderName(s.Lines.front()).has_value();
    if (hasHeader && SameName(s.Name, section))
      return &s;
  }
  return nullptr;
}

std::optional<std::string> TIniFile::Find(std::string_view section, std::string_view key) const
{
  const TSection* s = FindSection(section);
  if (!s)
    return std::nullopt;
  std::string k, v;
  for (size_t i = 1; i < s->Lines.size(); ++i)
    if (SplitKeyLine(s->Lines[i], k, v) && SameName(k, key))
      return v;
  return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, const std::string& def) const
{
  auto v = Find(section, key);
  return v ? *v : def;
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const
{
  auto v = Find(section, key);
  if (!v)
    return def;
  return ParseInteger(*v).value_or(def);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const
{
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSection(std::string_view section) const
{
  std::vector<std::pair<std::string, std::string>> out;
  const TSection* s = FindSection(section);
  if (!s)
    return out;
  std::string k, v;
  for (size_t i = 1; i < s->Lines.size(); ++i) {
    if (!SplitKeyLine(s->Lines[i], k, v))
      continue;
    bool seen = false;
    for (const auto& [known, unused] : out)
      seen = seen || SameName(known, k);
    if (!seen)
      out.emplace_back(k, v);
  }
  return out;
}
