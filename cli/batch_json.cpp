#include "cli/batch_json.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string_view>
#include <variant>

#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "batch/no_value.h"
#include "batch/overload.h"
#include "batch/stream/zel_date_time.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Texts stored as ShortStrings are cut at this length when the file is written.
constexpr size_t kShortStringMax = 255;

ordered_json Number(double v)
{
  if (!std::isfinite(v))
    return nullptr;
  return v;
}

// Calibration points are singles: show the shortest text that reads back as the same single.
ordered_json Number(float v)
{
  if (!std::isfinite(v))
    return nullptr;
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  double d = v;
  std::from_chars(buf, res.ptr, d);
  return d;
}

ordered_json Date(double days)
{
  auto iso = zel::DateTimeText(days, 'T');
  if (!iso)
    return nullptr;
  return *iso;
}

ordered_json Text(const std::string& cp1252)
{
  return Cp1252ToUtf8(cp1252);
}

// ---- reading ----

std::string Where(const std::string& path)
{
  return path.empty() ? std::string("the input") : path;
}

[[noreturn]] void Bad(const std::string& path, const std::string& what)
{
  throw TJsonInputError{Where(path) + ": " + what};
}

std::string Member(const std::string& path, const std::string& key)
{
  return path.empty() ? '"' + key + '"' : path + ".\"" + key + '"';
}

std::string Element(const std::string& path, size_t index)
{
  return path + '[' + std::to_string(index) + ']';
}

void ExpectObject(const json& j, const std::string& path, const std::vector<std::string_view>& keys)
{
  if (!j.is_object())
    Bad(path, "an object is expected");
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (std::string_view k : keys)
      known = known || key == k;
    if (!known)
      Bad(Member(path, key), "unknown key");
  }
}

const json& ExpectArray(const json& j, const std::string& path)
{
  if (!j.is_array())
    Bad(path, "an array is expected");
  return j;
}

int64_t Integer(const json& j, const std::string& path, int64_t min, int64_t max)
{
  if (!j.is_number_integer())
    Bad(path, "an integer is expected");
  if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(max) : j.get<int64_t>() > max)
    Bad(path, "at most " + std::to_string(max) + " is allowed");
  const int64_t v = j.is_number_unsigned() ? static_cast<int64_t>(j.get<uint64_t>()) : j.get<int64_t>();
  if (v < min)
    Bad(path, "at least " + std::to_string(min) + " is allowed");
  return v;
}

// A thickness or limit: a number, or null for no value.
double Value(const json& j, const std::string& path)
{
  if (j.is_null())
    return NoValue();
  if (!j.is_number())
    Bad(path, "a number or null is expected");
  return j.get<double>();
}

// A date text, or null for no date (as on a new record).
double ReadDate(const json& j, const std::string& path)
{
  if (j.is_null())
    return 0;
  if (!j.is_string())
    Bad(path, "a date such as \"2024-03-01T10:20:30\" or null is expected");
  const auto days = zel::ParseDateTimeText(j.get<std::string>());
  if (!days)
    Bad(path, "\"" + j.get<std::string>() + "\" is no date such as \"2024-03-01T10:20:30\"");
  return *days;
}

bool Boolean(const json& j, const std::string& path)
{
  if (!j.is_boolean())
    Bad(path, "true or false is expected");
  return j.get<bool>();
}

class TTextReader {
 public:
  explicit TTextReader(std::vector<std::string>& warnings) : FWarnings(warnings) {}

  // UTF-8 to the file's Windows-1252; says so when characters are lost or cut.
  std::string operator()(const json& j, const std::string& path, size_t maxLength)
  {
    if (!j.is_string())
      Bad(path, "a text is expected");
    const auto& utf8 = j.get_ref<const std::string&>();
    std::string text = Utf8ToCp1252(utf8);
    if (Cp1252ToUtf8(text) != utf8)
      FWarnings.push_back(Where(path) + ": characters without a Windows-1252 form became '?'");
    if (text.size() > maxLength)
      FWarnings.push_back(Where(path) + ": cut to " + std::to_string(maxLength) + " characters");
    return text;
  }

 private:
  std::vector<std::string>& FWarnings;
};

void ReadCalibration(const json& j, const std::string& path, TBatchObject& batch, TTextReader& text)
{
  ExpectArray(j, path);
  if (j.size() > kCalRecordCount)
    Bad(path, "at most " + std::to_string(kCalRecordCount) + " sets are allowed");
  TCalData cal = batch.CalData();
  for (size_t i = 0; i < j.size(); ++i) {
    const int record = static_cast<int>(i) + 1;
    const std::string at = Element(path, i);
    const json& set = j[i];
    ExpectObject(set, at, {"name", "available", "type", "points"});
    if (set.contains("name"))
      cal.SetName(record, text(set["name"], Member(at, "name"), kCalNameMax));
    if (set.contains("available"))
      cal.SetAvailable(record, Boolean(set["available"], Member(at, "available")));
    if (set.contains("type"))
      cal.SetCalType(record, static_cast<int32_t>(Integer(set["type"], Member(at, "type"), INT32_MIN, INT32_MAX)));
    if (!set.contains("points"))
      continue;
    const std::string pointsAt = Member(at, "points");
    const json& points = ExpectArray(set["points"], pointsAt);
    if (points.size() > kCalPointCount)
      Bad(pointsAt, "at most " + std::to_string(kCalPointCount) + " points are allowed");
    for (size_t p = 0; p < points.size(); ++p) {
      const std::string pointAt = Element(pointsAt, p);
      const json& pj = points[p];
      ExpectObject(pj, pointAt, {"raw", "value", "set"});
      TCalPoint point = cal.Point(record, static_cast<int>(p));
      if (pj.contains("raw"))
        point.Raw = static_cast<int32_t>(Integer(pj["raw"], Member(pointAt, "raw"), INT32_MIN, INT32_MAX));
      if (pj.contains("value")) {
        const double v = Value(pj["value"], Member(pointAt, "value"));
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
          Bad(Member(pointAt, "value"), "too large for a calibration point");
        point.Value = static_cast<float>(v);
      }
      if (pj.contains("set"))
        point.Set = Boolean(pj["set"], Member(pointAt, "set"));
      cal.SetPoint(record, static_cast<int>(p), point);
    }
  }
  batch.SetCalData(cal);
}

std::vector<TReading> ReadReadings(const json& j, const std::string& path)
{
  ExpectArray(j, path);
  std::vector<TReading> readings;
  readings.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = Element(path, i);
    ExpectObject(j[i], at, {"value", "status", "cal"});
    TReading r;
    if (!j[i].contains("value"))
      Bad(at, "\"value\" is missing");
    r.Value = Value(j[i]["value"], Member(at, "value"));
    if (j[i].contains("status"))
      r.Status = static_cast<uint8_t>(Integer(j[i]["status"], Member(at, "status"), 0, 255));
    if (j[i].contains("cal"))
      r.CalIndex = static_cast<uint8_t>(Integer(j[i]["cal"], Member(at, "cal"), 0, 255));
    readings.push_back(r);
  }
  return readings;
}

std::vector<TReadingNote> ReadNotes(const json& j, const std::string& path, TTextReader& text)
{
  ExpectArray(j, path);
  std::vector<TReadingNote> notes;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = Element(path, i);
    ExpectObject(j[i], at, {"kind", "index", "text"});
    for (const char* key : {"kind", "index"})
      if (!j[i].contains(key))
        Bad(at, '"' + std::string(key) + "\" is missing");
    TReadingNote note;
    const json& kind = j[i]["kind"];
    if (!kind.is_string() || (kind != "M" && kind != "G" && kind != "B"))
      Bad(Member(at, "kind"), "\"M\", \"G\" or \"B\" is expected");
    note.Kind = kind.get<std::string>()[0];
    note.Index = static_cast<int32_t>(Integer(j[i]["index"], Member(at, "index"), INT32_MIN, INT32_MAX));
    if (j[i].contains("text"))
      note.Text = text(j[i]["text"], Member(at, "text"), std::string::npos);
    // Notes are stored one per line.
    if (note.Text.find_first_of("\r\n") != std::string::npos)
      Bad(Member(at, "text"), "a note cannot hold a line break");
    notes.push_back(std::move(note));
  }
  return notes;
}

std::vector<TBatchPicture> ReadPictures(const json& j, const std::string& path, TTextReader& text)
{
  ExpectArray(j, path);
  std::vector<TBatchPicture> pictures;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = Element(path, i);
    ExpectObject(j[i], at, {"name", "size", "file"});
    if (!j[i].contains("file"))
      Bad(at, "\"file\" is missing: the picture's bytes are read from that file");
    if (!j[i].contains("name"))
      Bad(at, "\"name\" is missing");
    TBatchPicture picture;
    picture.Name = text(j[i]["name"], Member(at, "name"), std::string::npos);
    if (picture.Name.empty())
      Bad(Member(at, "name"), "a picture needs a name");
    const json& file = j[i]["file"];
    if (!file.is_string())
      Bad(Member(at, "file"), "a file name is expected");
    std::ifstream in(file.get<std::string>(), std::ios::binary);
    if (!in)
      Bad(Member(at, "file"), "cannot read \"" + file.get<std::string>() + "\"");
    picture.Content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
      Bad(Member(at, "file"), "cannot read \"" + file.get<std::string>() + "\"");
    if (picture.Content.empty())
      Bad(Member(at, "file"), "the picture file is empty");
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

}  // namespace

ordered_json BatchToJson(const TBatchObject& batch)
{
  ordered_json j;
  const TBatchHeader& header = batch.Header();
  for (const TBatchField& field : kBatchFields) {
    if (field.Optional && !HasAcceptanceFields(header))
      continue;
    std::visit(TOverload{
                   [&](TBatchTextField f) { j[field.Name] = Text(header.*f); },
                   [&](TBatchDateField f) { j[field.Name] = Date(header.*f.Member); },
                   [&](TBatchByteField f) { j[field.Name] = header.*f; },
                   [&](TBatchValueField f) { j[field.Name] = Number(header.*f.Member); },
                   [](TBatchBlobField) {},  // in shapes of their own below, or (the notes) not at all
               },
               field.Kind);
  }

  ordered_json cal = ordered_json::array();
  const TCalData& data = batch.CalData();
  for (int k = 1; k <= kCalRecordCount; ++k) {
    ordered_json points = ordered_json::array();
    for (int p = 0; p < kCalPointCount; ++p) {
      const TCalPoint point = data.Point(k, p);
      points.push_back({{"raw", point.Raw}, {"value", Number(point.Value)}, {"set", point.Set}});
    }
    cal.push_back({{"name", Text(data.Name(k))},
                   {"available", data.Available(k)},
                   {"type", data.CalType(k)},
                   {"points", std::move(points)}});
  }
  j["Calibration"] = std::move(cal);

  ordered_json readings = ordered_json::array();
  for (const TReading& r : batch.Readings)
    readings.push_back({{"value", Number(r.Value)}, {"status", r.Status}, {"cal", r.CalIndex}});
  j["Readings"] = std::move(readings);

  ordered_json notes = ordered_json::array();
  for (const TReadingNote& n : batch.ReadingNotes)
    notes.push_back({{"kind", Text(std::string(1, n.Kind))}, {"index", n.Index}, {"text", Text(n.Text)}});
  j["ReadingNotes"] = std::move(notes);

  ordered_json pictures = ordered_json::array();
  for (const TBatchPicture& p : batch.Pictures)
    pictures.push_back({{"name", Text(p.Name)}, {"size", p.Content.size()}});
  j["Pictures"] = std::move(pictures);

  const TBatchStatistics& s = batch.Statistics();
  ordered_json stats;
  stats["StatCount"] = s.StatCount;
  stats["AboveCount"] = s.AboveCount;
  stats["WithinCount"] = s.WithinCount;
  stats["BelowCount"] = s.BelowCount;
  stats["AbovePercent"] = Number(s.AbovePercent);
  stats["WithinPercent"] = Number(s.WithinPercent);
  stats["BelowPercent"] = Number(s.BelowPercent);
  stats["AboveText"] = Text(s.AboveText);
  stats["WithinText"] = Text(s.WithinText);
  stats["BelowText"] = Text(s.BelowText);
  stats["Mean"] = Number(s.Mean);
  stats["StdDev"] = Number(s.StdDev);
  stats["VarCoeff"] = Number(s.VarCoeff);
  stats["Median"] = Number(s.Median);
  stats["Minimum"] = Number(s.Minimum);
  stats["Maximum"] = Number(s.Maximum);
  stats["MeasRange"] = Number(s.MeasRange);
  stats["Cp"] = Number(s.Cp);
  stats["Cpk"] = Number(s.Cpk);
  stats["LimitRange"] = Number(s.LimitRange);
  ordered_json blocks = ordered_json::array();
  for (const TBlockResult& b : s.BlockResults)
    blocks.push_back({{"mean", Number(b.Mean)}, {"stddev", Number(b.StdDev)}});
  stats["Blocks"] = std::move(blocks);
  j["Statistics"] = std::move(stats);
  return j;
}

void BatchFromJson(const json& in, TBatchObject& batch, std::vector<std::string>& warnings)
{
  std::vector<std::string_view> keys = {"Calibration", "Readings", "ReadingNotes", "Pictures", "Statistics"};
  for (const TBatchField& field : kBatchFields)
    if (IsHeaderField(field))
      keys.push_back(field.Name);
  ExpectObject(in, "", keys);
  TTextReader text(warnings);

  for (const TBatchField& field : kBatchFields) {
    if (!in.contains(field.Name))
      continue;
    const json& v = in[field.Name];
    const std::string at = Member("", field.Name);
    std::visit(TOverload{
                   [&](TBatchTextField f) { batch.SetField(f, text(v, at, kShortStringMax)); },
                   [&](TBatchDateField f) { batch.SetField(f, ReadDate(v, at)); },
                   [&](TBatchByteField f) { batch.SetField(f, static_cast<int>(Integer(v, at, 0, 255))); },
                   [&](TBatchValueField f) { batch.SetField(f, Value(v, at)); },
                   [](TBatchBlobField) {},
               },
               field.Kind);
  }

  if (in.contains("Calibration"))
    ReadCalibration(in["Calibration"], "\"Calibration\"", batch, text);
  if (in.contains("Readings"))
    batch.Readings = ReadReadings(in["Readings"], "\"Readings\"");
  if (in.contains("ReadingNotes"))
    batch.ReadingNotes = ReadNotes(in["ReadingNotes"], "\"ReadingNotes\"", text);
  if (in.contains("Pictures"))
    batch.Pictures = ReadPictures(in["Pictures"], "\"Pictures\"", text);
}
