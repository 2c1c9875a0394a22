#include "batch/print_patterns.h"

#include <array>

#include "base/text.h"

namespace {

constexpr std::array<std::string_view, 6> kHeader = {":", "", "*", "", "", ":"};
constexpr std::array<std::string_view, 6> kDate = {":", "", "", ".. :", "", ""};
constexpr std::array<std::string_view, 18> kLongStats = {":", "",  "", "=", "=", "=", "=", "=", "=%",
                                                         "=", "=", "", "",  "=", "=", "=", "",  ""};
constexpr std::array<std::string_view, 11> kShortStats = {":", "", "", "=", "=", "=", "=", "=", "=%", "", ""};
constexpr std::array<std::string_view, 5> kCal = {"", "", ":", "", ""};
constexpr std::array<std::string_view, 4> kBlockEnd = {"-----\\", "|->", "|->", ""};

// The gauges' languages: Danish, Italian, Czech, French, Swedish, Polish, Norwegian, Spanish,
// German, English. The Spanish one has the inverted exclamation mark (0xA1) for the accented i.
constexpr std::array<std::string_view, 10> kUpper = {
    "\xD8vre gr\xE6nse", "Limite Sup",    "Horni mez",     "Lim. sup\xE9r", "\xD6vre gr\xE4ns",
    "Gorny limit",       "\xD8vre limit", "L\xA1mite sup", "ob. Grenzw",    "Upper limit"};
constexpr std::array<std::string_view, 10> kLower = {"Nedre gr\xE6ns", "Limite Inf",  "Dolni mez",   "Lim. inf\xE9r",
                                                     "Undre gr\xE4ns", "Dolny limit", "Nedre limit", "L\xA1mite inf",
                                                     "un. Grenzw",     "Lower limit"};
constexpr std::array<std::string_view, 2> kOffset = {"Offset", "Vyrovnani"};
constexpr std::array<std::string_view, 6> kCalCodes = {"STD", "MAN", "SWD", "AUS", "RGH", "ISO"};

}  // namespace

const TPrintTable kPrintHeaderTable = kHeader;
const TPrintTable kPrintDateTable = kDate;
const TPrintTable kPrintLongStatsTable = kLongStats;
const TPrintTable kPrintShortStatsTable = kShortStats;
const TPrintTable kPrintCalTable = kCal;
const TPrintTable kPrintBlockEndTable = kBlockEnd;

const std::span<const std::string_view> kUpperLimitLabels = kUpper;
const std::span<const std::string_view> kLowerLimitLabels = kLower;
const std::span<const std::string_view> kOffsetLabels = kOffset;
const std::span<const std::string_view> kCalibrationCodes = kCalCodes;

std::vector<std::string_view> SplitPrintLines(std::string_view text)
{
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n')
      continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

bool PatternMatches(std::string_view pattern, std::string_view line)
{
  if (pattern == "*")
    return true;
  line = Trim(line);
  std::size_t pos = 0;
  for (char c : pattern) {
    pos = line.find(c, pos);
    if (pos == std::string_view::npos)
      return false;
  }
  return true;
}

bool TableMatchesAt(TPrintTable table, const std::vector<std::string_view>& lines, std::size_t i)
{
  for (std::size_t j = 0; j < table.size(); ++j) {
    const std::string_view line = i + j < lines.size() ? lines[i + j] : std::string_view();
    if (!PatternMatches(table[j], line))
      return false;
  }
  return true;
}

std::optional<std::size_t> FindTable(TPrintTable table, const std::vector<std::string_view>& lines, std::size_t from)
{
  for (std::size_t i = from; i < lines.size(); ++i)
    if (TableMatchesAt(table, lines, i))
      return i;
  return std::nullopt;
}

std::string_view PrintedValue(std::string_view line)
{
  for (char separator : {'=', ':'}) {
    const std::size_t at = line.find(separator);
    if (at != std::string_view::npos)
      line.remove_prefix(at + 1);
  }
  return Trim(line);
}

bool IsBlockSizeLine(std::string_view line)
{
  const std::size_t at = line.find('=');
  if (at == std::string_view::npos)
    return false;
  const std::string_view rest = Trim(line.substr(at + 1));
  if (rest.empty())
    return false;
  for (char c : rest)
    if (c < '0' || c > '9')
      return false;
  return true;
}

bool HasLabel(std::string_view line, std::span<const std::string_view> labels)
{
  for (std::string_view label : labels)
    if (line.find(label) != std::string_view::npos)
      return true;
  return false;
}

std::string PrintableText(std::string_view bytes)
{
  std::string text(bytes);
  for (char& c : text)
    if (static_cast<unsigned char>(c) == 0xB5)
      c = 'u';
  return text;
}
