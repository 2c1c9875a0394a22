#include "batch/print_import.h"

#include <charconv>
#include <climits>

#include "batch/no_value.h"
#include "batch/print_patterns.h"
#include "base/text.h"
#include "batch/stream/zel_date_time.h"

namespace {

using TLines = std::vector<std::string_view>;

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

// Digits to a number, saturating instead of overflowing.
long long DigitsValue(std::string_view digits)
{
  long long v = 0;
  for (char c : digits) {
    if (v > (LLONG_MAX - 9) / 10)
      return LLONG_MAX / 4;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string_view AfterColon(std::string_view line)
{
  const std::size_t at = line.find(':');
  return Trim(at == std::string_view::npos ? std::string_view() : line.substr(at + 1));
}

void ReadHeader(const TLines& lines, TPrintImportResult& r)
{
  const auto i = FindTable(kPrintHeaderTable, lines);
  if (!i)
    return;
  r.HeaderFound = true;
  r.BatchName = std::string(Trim(lines[*i + 2]));
  r.SensorTyp = std::string(AfterColon(lines[*i + 5]));
}

void ReadDate(const TLines& lines, TPrintImportResult& r)
{
  auto i = FindTable(kPrintDateTable, lines);
  if (!i)
    return;
  // The second match is the batch's own date when the printout has two.
  if (const auto second = FindTable(kPrintDateTable, lines, *i + 1))
    i = second;
  r.PrintedDate = ParsePrintedDateTime(Trim(*i + 3 < lines.size() ? lines[*i + 3] : std::string_view()));
}

std::string_view LineAt(const TLines& lines, std::size_t i)
{
  return i < lines.size() ? lines[i] : std::string_view();
}

void ReadParameters(const TLines& lines, const TDisplaySettings& display, TPrintImportResult& r)
{
  std::string upper, lower, offset;
  if (const auto i = FindTable(kPrintLongStatsTable, lines)) {
    upper = PrintedValue(LineAt(lines, *i + 13));
    lower = PrintedValue(LineAt(lines, *i + 14));
    offset = PrintedValue(LineAt(lines, *i + 15));
  } else if (const auto s = FindTable(kPrintShortStatsTable, lines)) {
    for (std::size_t k = *s + 11; k <= *s + 14; ++k) {
      const std::string_view line = LineAt(lines, k);
      if (IsBlockSizeLine(line))
        r.BlockSizeText = PrintedValue(line);
      else if (upper.empty() && HasLabel(line, kUpperLimitLabels))
        upper = PrintedValue(line);
      else if (lower.empty() && HasLabel(line, kLowerLimitLabels))
        lower = PrintedValue(line);
      else if (offset.empty() && HasLabel(line, kOffsetLabels))
        offset = PrintedValue(line);
    }
  }
  r.UpperLimit = ParseValue(display, upper);
  r.LowerLimit = ParseValue(display, lower);
  r.Offset = ParseValue(display, offset);
  const long long b = DigitsValue(r.BlockSizeText);
  r.BlockSize = b > INT_MAX ? INT_MAX : static_cast<int>(b);
}

void ReadCalibration(const TLines& lines, TPrintImportResult& r)
{
  std::size_t from = 0;
  while (const auto i = FindTable(kPrintCalTable, lines, from)) {
    const std::string_view code = AfterColon(LineAt(lines, *i + 2)).substr(0, 3);
    for (std::string_view known : kCalibrationCodes)
      if (code == known) {
        r.CalTypTxt = std::string(code);
        return;
      }
    from = *i + 1;
  }
}

// The first block's readings ("1/1", "2/1", ...) stand directly above the block end; invalid
// readings ("X ") hold no block position and are passed over.
bool BlockSizeMatches(const TLines& lines, const TPrintImportResult& r)
{
  const auto end = FindTable(kPrintBlockEndTable, lines);
  if (!end || r.BlockSizeText.empty())
    return true;
  long long count = 0;
  for (std::size_t k = *end; k-- > 0;) {
    const std::string_view line = Trim(lines[k]);
    if (line.empty())
      break;
    if (line.starts_with("X "))
      continue;
    if (line.find("/1") == std::string_view::npos)
      break;
    ++count;
  }
  return count == DigitsValue(r.BlockSizeText);
}

// The leading number of a reading line: its digits, when a blank, "/", "\" or the end follows.
// In a block-wise list ("2/3" is the second reading of the third block) the number is the
// reading's place in the whole list, so the blocks read as one numbering.
std::optional<long long> ReadingNumber(std::string_view line, int blockSize)
{
  std::size_t n = 0;
  while (n < line.size() && IsDigit(line[n]))
    ++n;
  if (n == 0)
    return std::nullopt;
  if (n < line.size() && line[n] != ' ' && line[n] != '/' && line[n] != '\\')
    return std::nullopt;
  const long long number = DigitsValue(line.substr(0, n));
  if (blockSize > 1 && n < line.size() && line[n] == '/') {
    std::size_t m = n + 1;
    while (m < line.size() && IsDigit(line[m]))
      ++m;
    if (m > n + 1) {
      const long long block = DigitsValue(line.substr(n + 1, m - n - 1));
      if (block >= 1 && block < LLONG_MAX / 4 / blockSize)
        return (block - 1) * blockSize + number;
    }
  }
  return number;
}

struct TListStart {
  std::size_t Line = 0;
  long long Number = 0;
};

TListStart FindListStart(const TLines& lines, int blockSize, std::vector<std::string>& messages)
{
  TListStart start;
  std::optional<long long> previous;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = Trim(lines[k]);
    if (line.empty())
      continue;
    const auto number = ReadingNumber(line, blockSize);
    if (!number)
      continue;
    if (!previous) {
      start = {k, *number};
      if (*number > 1)
        messages.push_back(std::string(kPrintFirstNumberText) + std::to_string(*number) + ")");
    } else if (*number > *previous + 1) {
      messages.emplace_back(kPrintOrderErrorText);
    } else if (*number < *previous + 1) {
      start = {k, *number};  // a new printout begins here
    }
    previous = number;
  }
  return start;
}

void ReadReadings(const TLines& lines, const TDisplaySettings& display, TPrintImportResult& r)
{
  const int b = r.BlockSize;
  const TListStart start = FindListStart(lines, b, r.Messages);
  long long number = start.Number;
  // A block-wise list that begins later than 1/1 is taken from where it begins.
  long long c = b > 1 && start.Number > 0 ? start.Number - 1 : 0;
  bool labelled = false;
  for (std::size_t k = start.Line; k < lines.size(); ++k) {
    const std::string_view line = Trim(lines[k]);
    if (line.empty())
      continue;
    const std::string label =
        b > 1 ? std::to_string(c % b + 1) + "/" + std::to_string(c / b + 1) + " " : std::to_string(number) + " ";
    if (line.starts_with(label)) {
      r.Readings.push_back(ParseReadingLine(display, line));
      labelled = true;
      ++number;
      ++c;
    } else if (line.starts_with("X ")) {
      r.Readings.push_back(ParseReadingLine(display, line));
    }
  }
  if (!labelled)
    r.Messages.emplace_back(kPrintNoReadingsText);
}

bool ReadField(std::string_view& text, int minDigits, int maxDigits, int& value)
{
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n]))
    ++n;
  if (n < static_cast<std::size_t>(minDigits) || n > static_cast<std::size_t>(maxDigits))
    return false;
  std::from_chars(text.data(), text.data() + n, value);
  text.remove_prefix(n);
  return true;
}

bool Expect(std::string_view& text, std::string_view separators)
{
  if (text.empty() || separators.find(text.front()) == std::string_view::npos)
    return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

TPrintImportResult::TPrintImportResult() : UpperLimit(NoValue()), LowerLimit(NoValue()), Offset(NoValue()) {}

std::optional<double> ParsePrintedDateTime(std::string_view text)
{
  text = Trim(text);
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!ReadField(text, 1, 2, day) || !Expect(text, "./") || !ReadField(text, 1, 2, month) || !Expect(text, "./") ||
      !ReadField(text, 2, 4, year))
    return std::nullopt;
  if (year < 100)
    year += 2000;
  if (!text.empty()) {
    const std::string_view before = text;
    text = Trim(text);
    if (text.size() == before.size() || !ReadField(text, 1, 2, hour) || !Expect(text, ":") ||
        !ReadField(text, 1, 2, minute))
      return std::nullopt;
    if (!text.empty() && (!Expect(text, ":") || !ReadField(text, 1, 2, second)))
      return std::nullopt;
    if (!text.empty())
      return std::nullopt;
  }
  zel::TCivilDateTime when;
  when.Year = year;
  when.Month = month;
  when.Day = day;
  when.Hour = hour;
  when.Minute = minute;
  when.Second = second;
  return zel::DaysOfCivil(when);
}

TPrintImportResult EvaluatePrintout(std::string_view bytes, const TDisplaySettings& display)
{
  const std::string text = PrintableText(bytes);
  const TLines lines = SplitPrintLines(text);
  TPrintImportResult r;
  ReadHeader(lines, r);
  ReadDate(lines, r);
  ReadParameters(lines, display, r);
  ReadCalibration(lines, r);
  if (!BlockSizeMatches(lines, r)) {
    r.BlockSizeError = true;
    r.Messages.emplace_back(kPrintBlockSizeErrorText);
    return r;
  }
  ReadReadings(lines, display, r);
  return r;
}

void FillPrintedBatch(const TPrintImportResult& result, double now, TBatchObject& record)
{
  record.SetBatchName(result.BatchName);
  record.SetSensorTyp(result.SensorTyp);
  record.SetCreateDate(result.PrintedDate.value_or(now));
  record.SetChangeDate(result.PrintedDate.value_or(now));
  record.SetUpperLimit(result.UpperLimit);
  record.SetLowerLimit(result.LowerLimit);
  record.SetOffset(result.Offset);
  record.SetBlockSize(result.BlockSize);
  record.SetCalTypTxt(result.CalTypTxt);
  for (const TTextReading& reading : result.Readings)
    if (reading.Valid)
      record.AddReading(reading.CalIndex, reading.Active, reading.Value);
  record.ComputeStatistics();
}
