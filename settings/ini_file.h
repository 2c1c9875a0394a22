#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads an initialisation file the way the Windows profile functions do: section and key
// names compare case-insensitively, the first section and the first key of a name win,
// blanks around keys and values are dropped, and one pair of matching quotes around a
// value is removed. The raw lines are kept so that a rewrite can carry sections it does
// not own through unchanged.
class TIniFile {
 public:
  struct TSection {
    std::string Name;                // without brackets; empty for the lines before any header
    std::vector<std::string> Lines;  // raw lines, the header line first (none for the lead-in)
  };

  TIniFile() = default;
  static TIniFile FromText(std::string_view text);
  // A missing or unreadable file gives an empty one.
  static TIniFile Load(const std::string& path);

  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, const std::string& def) const;
  // Decimal or "0x" hexadecimal; anything else gives the default.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  // An integer, non-zero meaning true.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // The key/value pairs of the first section of that name, in file order, first key of a name only.
  std::vector<std::pair<std::string, std::string>> ReadSection(std::string_view section) const;

  const std::vector<TSection>& Sections() const { return FSections; }

  // Helpers shared with the writer.
  static bool SameName(std::string_view a, std::string_view b);
  static std::optional<int32_t> ParseInteger(std::string_view text);
  // Splits a key line; false for blank lines, comments and lines without "=".
  static bool SplitKeyLine(std::string_view line, std::string& key, std::string& value);
  static std::optional<std::string> SectionHeaderName(std::string_view line);

 private:
  const TSection* FindSection(std::string_view section) const;
  std::vector<TSection> FSections;
};
