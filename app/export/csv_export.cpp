#include "app/export/csv_export.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <unordered_map>

#include "app/export/replace_file.h"
#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "batch/no_value.h"

namespace {

// Quoted when it holds a separator, a quote, a line break or outer blanks.
std::string Field(const std::string& text)
{
  if (text.find_first_of(",\"\r\n") == std::string::npos &&
      (text.empty() || (text.front() != ' ' && text.back() != ' ')))
    return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"')
      out += '"';
    out += c;
  }
  return out + '"';
}

// The shortest text that reads back as the same double; empty for no value.
std::string Number(double v)
{
  if (!std::isfinite(v))
    return {};
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

const char* StatusText(const TReading& r)
{
  switch (r.Status) {
    case kStatusActive:
      return "active";
    case kStatusDeleted:
      return "deleted";
    case kStatusInvalid:
      return "invalid";
    default:
      return (r.Status & kStatusCounts) ? "active" : "deleted";
  }
}

}  // namespace

bool WriteReadingsCsv(const TBatchObject& batch, const TSetupData&, const std::string& path, std::string* error)
{
  const double upper = batch.UpperLimit(), lower = batch.LowerLimit();
  auto mark = [&](double um) {
    if (!IsNoValue(upper) && um > upper)
      return ">>>";
    if (!IsNoValue(lower) && um < lower)
      return "<<<";
    return "";
  };
  std::unordered_map<int, const std::string*> readingNotes, blockNotes;
  for (const TReadingNote& note : batch.ReadingNotes)
    (note.Kind == 'B' ? blockNotes : readingNotes).emplace(note.Index, &note.Text);
  auto note = [](const std::unordered_map<int, const std::string*>& notes, int index) {
    auto found = notes.find(index);
    return found == notes.end() ? std::string() : Field(Cp1252ToUtf8(*found->second));
  };
  std::string calNames[kCalRecordCount + 1];
  for (int k = 1; k <= kCalRecordCount; ++k)
    calNames[k] = Field(Cp1252ToUtf8(batch.CalData().Name(k)));

  return ReplaceFile(
      path,
      [&](const std::string& temporary, std::string* reason) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "Number,Value,Unit,Status,Calibration,Limits,Notes\r\n";
        int number = 0;
        for (std::size_t i = 0; i < batch.Readings.size(); ++i) {
          const TReading& r = batch.Readings[i];
          out << ((r.Status & kStatusCounts) ? std::to_string(++number) : std::string("X")) << ',' << Number(r.Value)
              << ",um," << StatusText(r) << ','
              << (r.CalIndex >= 1 && r.CalIndex <= kCalRecordCount ? calNames[r.CalIndex] : std::string()) << ','
              << mark(r.Value) << ',' << note(readingNotes, int(i)) << "\r\n";
        }
        if (batch.BlockSize() > 1)
          for (std::size_t k = 0; k < batch.BlockResults.size(); ++k) {
            const double mean = batch.BlockResults[k].Mean;
            out << 'B' << (k + 1) << ',' << Number(mean) << ",um,block,," << mark(mean) << ','
                << note(blockNotes, int(k + 1)) << "\r\n";
          }
        out.flush();
        if (!out) {
          *reason = "the file could not be written";
          return false;
        }
        return true;
      },
      error);
}
