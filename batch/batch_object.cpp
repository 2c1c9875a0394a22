#include "batch/batch_object.h"

#include "base/text.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <istream>
#include <iterator>
#include <typeinfo>

#include "batch/no_value.h"
#include "batch/overload.h"
#include "batch/rtf/rtf_to_text.h"
#include "batch/stream/zel_binary_stream_data.h"

namespace fs = std::filesystem;

struct TBatchObject::TTree {
  TZelBinaryStreamData Data;

  // Clears the tree and sets the header strings of a batch file.
  void Fresh()
  {
    Data.Clear();
    Data.SetApplicationId(std::string(kBatchApplicationId));
    Data.SetApplicationVersion(std::string(kBatchApplicationVersion));
  }
};

namespace {

// The root tag's attributes are in kBatchFields; the pictures hang below it.
constexpr const char* kTagPicture = "Picture";
constexpr const char* kPictureTagPrefix = "Bild";
constexpr const char* kAttrPictureName = "Name";
constexpr const char* kAttrPictureData = "Bild";

// The attribute of the table's class under `name`, or null when absent, of
// another class, or holding no value.
template <class T>
T* Present(const TZelBinaryTag& tag, const char* name)
{
  T* a = tag.FindAttributeOf<T>(name);
  return a && !a->Empty() ? a : nullptr;
}

// The attribute to store a field in: the existing one when it has the table's
// class; one of another class is replaced in its place; otherwise appended.
template <class T>
T* Ensure(TZelBinaryTag& tag, const char* name)
{
  TZelBinaryAttribute* existing = tag.FindAttribute(name);
  if (existing && typeid(*existing) == typeid(T))
    return static_cast<T*>(existing);
  if (!existing)
    return tag.AddAttribute<T>(name);
  const std::size_t index = existing->Index();
  tag.Attributes().Delete(index);
  T* fresh = tag.AddAttribute<T>(name);
  tag.Attributes().Move(tag.AttributeCount() - 1, index);
  return fresh;
}

std::span<const std::uint8_t> Bytes(std::string_view s)
{
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string Text(std::span<const std::uint8_t> bytes)
{
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Number of lines as a text list counts them: CR, LF and CR LF end a line,
// and a final line break adds no empty line.
std::size_t CountLines(std::string_view s)
{
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    ++count;
    const std::size_t end = s.find_first_of("\r\n", i);
    if (end == std::string_view::npos)
      break;
    i = end + 1;
    if (s[end] == '\r' && i < s.size() && s[i] == '\n')
      ++i;
  }
  return count;
}

// Line breaks inside a note would split its line in the file.
std::string OneLine(std::string_view text)
{
  std::string out(text);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading notes and printed reading lines

std::string EncodeReadingNotes(const std::vector<TReadingNote>& notes)
{
  std::string out;
  for (const TReadingNote& n : notes) {
    out += n.Kind;
    out += std::to_string(n.Index);
    out += '~';
    out += OneLine(n.Text);
    out += "\r\n";
  }
  return out;
}

std::vector<TReadingNote> DecodeReadingNotes(std::string_view blob, std::vector<std::string>* unreadable)
{
  std::vector<TReadingNote> notes;
  std::size_t i = 0;
  while (i < blob.size()) {
    std::size_t end = blob.find_first_of("\r\n", i);
    if (end == std::string_view::npos)
      end = blob.size();
    const std::string_view line = blob.substr(i, end - i);
    i = end + 1;
    if (end < blob.size() && blob[end] == '\r' && i < blob.size() && blob[i] == '\n')
      ++i;
    if (line.empty())
      continue;

    const std::size_t tilde = line.find('~');
    const std::string_view digits =
        tilde == std::string_view::npos || tilde == 0 ? std::string_view{} : line.substr(1, tilde - 1);
    std::int32_t index = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    const bool ok = !digits.empty() && res.ec == std::errc() && res.ptr == digits.data() + digits.size() &&
                    std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!ok) {
      if (unreadable)
        unreadable->emplace_back(line);
      continue;
    }
    notes.push_back(TReadingNote{line[0], index, std::string(line.substr(tilde + 1))});
  }
  return notes;
}

TTextReading ParseReadingLine(const TDisplaySettings& settings, std::string_view line)
{
  std::string lower(Trim(line));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  TTextReading r;
  r.Active = !lower.empty() && lower[0] >= '0' && lower[0] <= '9';
  const std::size_t blank = lower.find(' ');
  const std::string_view rest =
      blank == std::string::npos ? std::string_view(lower) : std::string_view(lower).substr(blank + 1);
  const std::size_t nfe = rest.find("nfe");
  r.CalIndex = nfe != std::string_view::npos ? 2 : 1;
  // The measuring system's word is no part of the unit: "0.92 mils nfe" is in mils.
  std::string value(rest);
  if (nfe != std::string_view::npos)
    value.erase(nfe, 3);
  r.Value = ParseValue(settings, value);
  r.Valid = HasValue(r.Value);
  return r;
}

// ---------------------------------------------------------------------------
// Construction and release

TBatchObject::TBatchObject(std::string fileName, TMessageSink* sink)
    : FFileName(std::move(fileName)), FSink(sink), FTree(std::make_unique<TTree>())
{
  Reset();
  FTree->Fresh();
  std::error_code ec;
  FExistedAtOpen = fs::exists(FFileName, ec);
  // Loading computes the statistics as it decodes the readings.
  if (!FExistedAtOpen || !Load())
    ComputeStatistics();
  FModified = false;
}

TBatchObject::~TBatchObject()
{
  // Errors are reported through the sink inside; nothing may escape here.
  try {
    Release();
  } catch (...) {
  }
}

void TBatchObject::Report(TMessageSeverity severity, std::string_view text) const
{
  ReportMessage(severity, text, FSink);
}

bool TBatchObject::Release()
{
  if (FReleased)
    return true;
  FReleased = true;
  if (!FModified)
    return true;
  // A file that could not be read is never replaced by an empty batch; the
  // user has already been told at opening.
  if (FLoadState == TBatchLoadState::Unreadable)
    return true;
  // A batch deleted while it was open is not re-created.
  std::error_code ec;
  if (FExistedAtOpen && !fs::exists(FFileName, ec))
    return true;
  if (!WriteTo(FFileName))
    return false;
  FModified = false;
  return true;
}

bool TBatchObject::Save()
{
  if (FLoadState == TBatchLoadState::Unreadable) {
    Report(TMessageSeverity::Error,
           "The file is not a batch file of this program and is not overwritten: " + FFileName);
    return false;
  }
  std::error_code ec;
  if (FExistedAtOpen && !fs::exists(FFileName, ec)) {
    Report(TMessageSeverity::Warning, "The batch file has been deleted and is not created again: " + FFileName);
    return false;
  }
  if (!WriteTo(FFileName))
    return false;
  FModified = false;
  return true;
}

bool TBatchObject::SaveAs(const std::string& fileName)
{
  std::error_code ec;
  if (FLoadState == TBatchLoadState::Unreadable && fs::equivalent(fileName, FFileName, ec)) {
    Report(TMessageSeverity::Error,
           "The file is not a batch file of this program and is not overwritten: " + FFileName);
    return false;
  }
  const std::string oldName = FFileName;
  const bool oldExisted = FExistedAtOpen;
  FFileName = fileName;
  FExistedAtOpen = false;
  if (!WriteTo(FFileName)) {
    FFileName = oldName;
    FExistedAtOpen = oldExisted;
    return false;
  }
  FLoadState = TBatchLoadState::Loaded;
  FModified = false;
  return true;
}

// ---------------------------------------------------------------------------
// Setters

void TBatchObject::SetText(std::string& field, std::string_view v)
{
  if (field != v) {
    field.assign(v);
    FModified = true;
  }
}

void TBatchObject::SetDate(double& field, double v)
{
  if (field != v) {
    field = v;
    FModified = true;
  }
}

void TBatchObject::SetByte(std::uint8_t& field, int v)
{
  const auto b = static_cast<std::uint8_t>(v);
  if (field != b) {
    field = b;
    FModified = true;
  }
}

void TBatchObject::SetFloat(double& field, double v)
{
  // Assigning no value always counts as a change.
  const bool changed = IsNoValue(v) || IsNoValue(field) || field != v;
  field = IsNoValue(v) ? NoValue() : v;
  if (changed)
    FModified = true;
}

void TBatchObject::SetCalData(const TCalData& v)
{
  if (!(FCalData == v)) {
    FCalData = v;
    FModified = true;
  }
}

// ---------------------------------------------------------------------------
// Record operations

void TBatchObject::Reset()
{
  FHeader = TBatchHeader{};
  FCalData.Reset();
  FCalDataTail.clear();
  Notes.clear();
  Readings.clear();
  ReadingNotes.clear();
  FUnreadableNoteLines.clear();
  Pictures.clear();
  ComputeStatistics();
}

void TBatchObject::AddReading(int calIndex, bool active, double value)
{
  TReading r;
  r.Value = value;
  r.Status = active ? kStatusActive : kStatusInvalid;
  r.CalIndex = static_cast<std::uint8_t>(calIndex);
  Readings.push_back(r);
}

void TBatchObject::AddGaugeReading(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2)
{
  Readings.push_back(DecodeGaugeReading(b0, b1, b2));
}

bool TBatchObject::AddReadingFromText(std::string_view line)
{
  const TTextReading r = ParseReadingLine(Display, line);
  if (!r.Valid)
    return false;
  AddReading(r.CalIndex, r.Active, r.Value);
  return true;
}

void TBatchObject::AddPicture(std::string_view name, std::string_view content)
{
  Pictures.push_back(TBatchPicture{std::string(name), std::string(content)});
}

bool TBatchObject::AddPicture(std::string_view name, std::istream& stream)
{
  std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad())
    return false;
  AddPicture(name, content);
  return true;
}

void TBatchObject::ComputeStatistics()
{
  if (FHeader.BlockSize == 0)
    SetBlockSize(1);
  ::ComputeStatistics(Readings, FHeader.BlockSize, FHeader.UpperLimit, FHeader.LowerLimit, *this);
}

// ---------------------------------------------------------------------------
// Reading the file

bool TBatchObject::Load()
{
  TZelBinaryStreamData& data = FTree->Data;
  const TZelLoadResult result = data.LoadFromFile(FFileName);
  if (result != TZelLoadResult::Loaded || data.ApplicationId() != kBatchApplicationId) {
    // Keep the reset record, and a clean tree for a later SaveAs.
    FTree->Fresh();
    FLoadState = TBatchLoadState::Unreadable;
    Report(TMessageSeverity::Error, kUnknownFileFormatText);
    return false;
  }
  FLoadState = TBatchLoadState::Loaded;

  for (const TBatchField& field : kBatchFields)
    LoadField(field);
  // The blobs:
  if (auto* a = Present<TZelBinaryBlob>(data, kBatchCalData)) {
    // Room for exactly 624 bytes; a shorter blob leaves the rest reset, the
    // bytes of a longer one are kept and written back behind the 624.
    a->ReadContent([&](std::span<const std::uint8_t> bytes) {
      TCalData cal = FCalData;
      const std::size_t n = std::min(bytes.size(), kCalDataSize);
      std::copy_n(bytes.begin(), n, cal.Bytes().begin());
      SetCalData(cal);
      if (bytes.size() > kCalDataSize)
        FCalDataTail.assign(bytes.begin() + kCalDataSize, bytes.end());
    });
  }
  if (auto* a = Present<TZelBinaryBlob>(data, kBatchNotes))
    Notes = a->ReadContent(Text);
  // The blob stays in the tree as it is: with no readings left at writing time
  // it is written back unchanged. (Its bytes lie in the file's buffer, not copied.)
  // The statistics are computed on the way, each run of readings used while it
  // is in the cache; block size and limits are known by now.
  bool computed = false;
  if (auto* a = Present<TZelBinaryBlob>(data, kBatchReadings)) {
    if (FHeader.BlockSize == 0)
      SetBlockSize(1);
    a->ReadContent([&](std::span<const std::uint8_t> bytes) {
      TStatisticsBuilder statistics(FHeader.BlockSize, FHeader.UpperLimit, FHeader.LowerLimit, *this,
                                    bytes.size() / kReadingRecordSize);
      DecodeReadingRecords(bytes, Readings, [&](std::span<const TReading> run) { statistics.Add(run); });
      statistics.Finish(Readings);
    });
    computed = true;
  }
  if (auto* a = Present<TZelBinaryBlob>(data, kBatchReadingNotes))
    ReadingNotes = DecodeReadingNotes(a->ReadContent(Text), &FUnreadableNoteLines);

  DetectNotesFormat();

  if (const TZelBinaryTag* pictures = data.FindTag(kTagPicture)) {
    for (std::size_t i = 0; i < pictures->TagCount(); ++i) {
      const TZelBinaryTag* tag = pictures->Tags(i);
      auto* name = Present<TZelBinaryAnsiString>(*tag, kAttrPictureName);
      auto* bild = Present<TZelBinaryBlob>(*tag, kAttrPictureData);
      if (!name || name->GetValue().empty() || !bild || bild->Size() <= 0)
        continue;
      Pictures.push_back(TBatchPicture{name->GetValue(), bild->ReadContent(Text)});
    }
  }
  return computed;
}

void TBatchObject::LoadField(const TBatchField& field)
{
  const TZelBinaryTag& root = FTree->Data;
  std::visit(TOverload{
                 [&](TBatchTextField f) {
                   if (auto* a = Present<TZelBinaryShortString>(root, field.Name))
                     SetField(f, a->GetValue());
                 },
                 [&](TBatchDateField f) {
                   if (auto* a = Present<TZelBinaryDateTime>(root, field.Name))
                     SetField(f, a->GetValue());
                 },
                 [&](TBatchByteField f) {
                   if (auto* a = Present<TZelBinaryByte>(root, field.Name))
                     SetField(f, a->GetValue());
                 },
                 [&](TBatchValueField f) {
                   if (auto* a = Present<TZelBinaryDouble>(root, field.Name))
                     SetField(f, a->GetValue());
                 },
                 [](TBatchBlobField) {},  // read by Load itself
             },
             field.Kind);
}

void TBatchObject::DetectNotesFormat()
{
  // Files of older versions carry no marker: notes whose rendered text has
  // another line count than their source are rich text.
  if (!FHeader.SoftwareMode.empty() || Notes.empty())
    return;
  if (CountLines(RtfToPlainText(Notes)) != CountLines(Notes))
    SetSoftwareMode(kSoftwareModeRichText);
}

// ---------------------------------------------------------------------------
// Writing the file

void TBatchObject::WriteField(const TBatchField& field)
{
  TZelBinaryTag& root = FTree->Data;
  if (field.Optional && !HasAcceptanceFields(FHeader) && !root.FindAttribute(field.Name))
    return;
  std::visit(TOverload{
                 [&](TBatchTextField f) { Ensure<TZelBinaryShortString>(root, field.Name)->SetValue(FHeader.*f); },
                 [&](TBatchDateField f) { Ensure<TZelBinaryDateTime>(root, field.Name)->SetValue(FHeader.*f.Member); },
                 [&](TBatchByteField f) { Ensure<TZelBinaryByte>(root, field.Name)->SetValue(FHeader.*f); },
                 [&](TBatchValueField f) { Ensure<TZelBinaryDouble>(root, field.Name)->SetValue(FHeader.*f.Member); },
                 [&](TBatchBlobField) { WriteBlob(field.Name); },
             },
             field.Kind);
}

void TBatchObject::WriteBlob(const char* name)
{
  TZelBinaryBlob* blob = Ensure<TZelBinaryBlob>(FTree->Data, name);
  const std::string_view n(name);
  if (n == kBatchCalData) {
    std::string cal(FCalData.Bytes().begin(), FCalData.Bytes().end());
    cal += FCalDataTail;
    blob->SetValue(Bytes(cal));
  } else if (n == kBatchNotes) {
    blob->SetValue(Bytes(Notes));
  } else if (n == kBatchReadings) {
    // With no readings the loaded content is written back as it was.
    blob->SetEmpty(false);
    if (!Readings.empty()) {
      std::vector<std::uint8_t> scratch;
      blob->SetValue(ReadingRecords(Readings, scratch));
    }
  } else if (n == kBatchReadingNotes) {
    std::string notes = EncodeReadingNotes(ReadingNotes);
    for (const std::string& line : FUnreadableNoteLines)
      notes += line + "\r\n";
    blob->SetValue(Bytes(notes));
  }
}

bool TBatchObject::WriteTo(const std::string& path)
{
  try {
    // The header strings are those of the loaded file (the version is not
    // compared, so a later version keeps its own) or of a new batch.
    TZelBinaryStreamData& data = FTree->Data;

    for (const TBatchField& field : kBatchFields)
      WriteField(field);

    TZelBinaryTag* pictures = data.FindTag(kTagPicture);
    if (!pictures)
      pictures = data.AddTag(kTagPicture);
    pictures->Clear();
    for (std::size_t i = 0; i < Pictures.size(); ++i) {
      TZelBinaryTag* tag = pictures->AddTag(kPictureTagPrefix + std::to_string(i));
      tag->AddAttribute<TZelBinaryAnsiString>(kAttrPictureName)->SetValue(Pictures[i].Name);
      tag->AddAttribute<TZelBinaryBlob>(kAttrPictureData)->SetValue(Bytes(Pictures[i].Content));
    }

    std::string error;
    if (!data.SaveToFile(path, &error)) {
      Report(TMessageSeverity::Error, "The batch file could not be written: " + path + " (" + error + ")");
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    Report(TMessageSeverity::Error, "The batch file could not be written: " + path + " (" + e.what() + ")");
    return false;
  }
}
