/*
 * Writes a batch's readings, then its block means, as a CSV file with CRLF line ends through
 * ReplaceFile, which receives a writer for a temporary path. Acceptance is evaluated once against
 * the setup's default criteria. Notes, calibration names and broken-criteria masks are gathered
 * into lookups beforehand, so the writer only formats rows. Text from the batch is converted from
 * Windows-1252 to UTF-8 and passed through CsvField.
 */
#include "report/csv_export.h"

#include <fstream>
#include <unordered_map>

#include "batch/acceptance_text.h"
#include "batch/batch_acceptance.h"
#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "batch/csv_text.h"
#include "batch/no_value.h"
#include "report/replace_file.h"
#include "settings/acceptance_defaults.h"

namespace {

// The criteria a reading or block broke, by key ("IsoBelowLow;IsoAboveMax").
std::string BrokenText(std::uint32_t broken)
{
  std::string text;
  // Set bits are turned into keys in ascending id order and joined by ';'. A mask of 0 gives an
  // empty field; bits 0 and 2 give "key0;key2".
  for (unsigned id = 0; id < 32; ++id)
    if (broken & (1u << id))
      text += (text.empty() ? "" : ";") + AcceptanceCriterionKey(static_cast<TCriterionId>(id));
  return text;
}

}  // namespace

bool WriteReadingsCsv(const TBatchObject& batch, const TSetupData& setup, const std::string& path, std::string* error)
{
  // An Acceptance column only when there are criteria to judge by, so that exports without
  // them keep their columns.
  const TAcceptanceResult acceptance = EvaluateBatchAcceptance(batch, AcceptanceDefaultsOf(setup));
  // An Incomplete verdict means nothing was judged, and then the column is left out.
  const bool judged = acceptance.Verdict != TAcceptanceVerdict::Incomplete;
  const std::vector<std::uint32_t> brokenReadings = BrokenCriteriaPerReading(acceptance, batch.Readings.size());
  const std::vector<std::uint32_t> brokenBlocks = BrokenCriteriaPerBlock(acceptance, batch.BlockResults.size());
  auto acceptanceField = [&](const std::vector<std::uint32_t>& broken, std::size_t index) {
    // The field carries its own leading comma, so unjudged rows simply end without it.
    return judged ? ',' + BrokenText(broken[index]) : std::string();
  };
  const double upper = batch.UpperLimit(), lower = batch.LowerLimit();
  auto mark = [&](double um) {
    // The upper limit is tested first, so a value above the upper limit is marked ">>>" even when
    // it is also below the lower one. A limit with no value is ignored.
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
    return found == notes.end() ? std::string() : CsvField(Cp1252ToUtf8(*found->second));
  };
  // Slot 0 is unused so that CalIndex indexes the array directly; an index outside
  // 1..kCalRecordCount gives an empty field.
  std::string calNames[kCalRecordCount + 1];
  for (int k = 1; k <= kCalRecordCount; ++k)
    calNames[k] = CsvField(Cp1252ToUtf8(batch.CalData().Name(k)));

  return ReplaceFile(
      path,
      [&](const std::string& temporary, std::string* reason) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "Number,Value,Unit,Status,Calibration,Limits,Notes" << (judged ? ",Acceptance" : "") << "\r\n";
        int number = 0;
        for (std::size_t i = 0; i < batch.Readings.size(); ++i) {
          const TReading& r = batch.Readings[i];
          // Only readings whose status counts are numbered, from 1 in order; the others show "X".
          out << ((r.Status & kStatusCounts) ? std::to_string(++number) : std::string("X")) << ','
              << PlainNumber(r.Value) << ",um," << StatusName(r.Status) << ','
              << (r.CalIndex >= 1 && r.CalIndex <= kCalRecordCount ? calNames[r.CalIndex] : std::string()) << ','
              << mark(r.Value) << ',' << note(readingNotes, int(i)) << acceptanceField(brokenReadings, i) << "\r\n";
        }
        // Block rows, "B1", "B2" and so on, appear only when blocks hold more than one reading.
        if (batch.BlockSize() > 1)
          for (std::size_t k = 0; k < batch.BlockResults.size(); ++k) {
            const double mean = batch.BlockResults[k].Mean;
            out << 'B' << (k + 1) << ',' << PlainNumber(mean) << ",um,block,," << mark(mean) << ','
                << note(blockNotes, int(k + 1)) << acceptanceField(brokenBlocks, k) << "\r\n";
          }
        out.flush();
        // The stream state is checked after the flush, so a file that failed to open or to take
        // the data both end here with a reason.
        if (!out) {
          *reason = "the file could not be written";
          return false;
        }
        return true;
      },
      error);
}
