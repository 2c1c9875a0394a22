/*
 * Turns a batch's readings into compact list rows and makes their cell texts on demand. Build
 * walks the readings once, writes a row per listed reading plus a row per closed block, and fills
 * the index maps ReadingRow_, BlockRow_ and EmptyBlockRow_; it then calls Renew, which refreshes
 * limits, calibration names, broken-criteria marks and notes over those rows. KeepsRows tells a
 * caller when Renew alone is enough. Notes live per row in Notes_; SetNote edits them, and
 * TakeOverNotes writes them back to the record keyed by kind letter and reading index or block
 * number. Build, or Renew after KeepsRows, must run before any query.
 */
#include "report/reading_rows.h"

#include <algorithm>
#include <cstring>

#include "batch/batch_acceptance.h"
#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "batch/no_value.h"
#include "batch/value_format.h"

namespace {

// ASCII-only upper-casing, so a note's kind letter matches active and deleted rows alike: 'm' and
// 'M' both become 'M'.
char UpperKind(char kind)
{
  return kind >= 'a' && kind <= 'z' ? char(kind - 'a' + 'A') : kind;
}

QString ToQString(const std::string& cp1252)
{
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

}  // namespace

void TReadingRows::Clear()
{
  // clear keeps a vector's capacity, so shrink_to_fit is what actually frees the memory of a large
  // batch.
  Rows_.clear();
  Rows_.shrink_to_fit();
  Source_.clear();
  Source_.shrink_to_fit();
  ReadingRow_.clear();
  ReadingRow_.shrink_to_fit();
  BlockRow_.clear();
  EmptyBlockRow_.clear();
  Blocks_.clear();
  Notes_.clear();
}

bool TReadingRows::KeepsRows(const TBatchObject& record, const TPageSettings& settings) const
{
  const std::vector<TReading>& readings = record.Readings;
  // An empty Rows_ means nothing was built yet. The sizes are compared before memcmp, which needs
  // both ranges to be the same length.
  return !Rows_.empty() && Source_.size() == readings.size() && BlockSize_ == record.BlockSize() &&
         Settings_.ShowDeleteReadings == settings.ShowDeleteReadings && Blocks_ == record.BlockResults &&
         std::memcmp(Source_.data(), readings.data(), readings.size() * sizeof(TReading)) == 0;
}

void TReadingRows::Renew(const TBatchObject& record, const TPageSettings& settings)
{
  // The settings are replaced even when the rows are kept, so texts follow the current display
  // settings.
  Settings_ = settings;
  Upper_ = record.UpperLimit();
  Lower_ = record.LowerLimit();
  HasUpper_ = HasValue(Upper_);
  HasLower_ = HasValue(Lower_);
  // Slot 0 stays empty; a reading's CalIndex picks slots 1 to 6 directly.
  for (int k = 1; k <= 6; ++k)
    CalNames_[size_t(k)] = ToQString(record.CalData().Name(k));
  const TAcceptanceResult result = EvaluateBatchAcceptance(record, Settings_.AcceptanceDefaults);
  // Sized to the record, so BrokenCriteria can index them by a row's Ref.
  BrokenReadings_ = BrokenCriteriaPerReading(result, record.Readings.size());
  BrokenBlocks_ = BrokenCriteriaPerBlock(result, record.BlockResults.size());
  // Last, because notes are placed through ReadingRow_ and Rows_.
  AttachNotes(record);
}

void TReadingRows::Build(const TBatchObject& record, const TPageSettings& settings)
{
  const std::vector<TReading>& readings = record.Readings;
  Source_ = readings;
  Blocks_ = record.BlockResults;
  BlockSize_ = record.BlockSize();

  // Rows are written through a pointer into room for the most rows there can be; a plain
  // push_back per row costs more than everything else here.
  const size_t maxRows = readings.size() + (BlockSize_ > 1 ? readings.size() / size_t(BlockSize_) + 1 : 0);
  Rows_.resize(maxRows);
  TReadingRow* const rows = Rows_.data();
  size_t count = 0;
  // -1 stays for every reading that gets no row.
  ReadingRow_.assign(readings.size(), -1);
  BlockRow_.clear();
  EmptyBlockRow_.clear();

  // i is the active reading's number within the current block, k the block number counted from 1,
  // and p the readings with the position bit in the current block.
  std::int32_t i = 0, k = 1, p = 0;
  bool activeInBlock = false;
  const bool showDeleted = settings.ShowDeleteReadings;
  for (size_t index = 0; index < readings.size(); ++index) {
    const TReading& reading = readings[index];
    // Each reading with the position bit counts toward closing a block, whatever else its status
    // is, so block boundaries follow positions rather than active readings.
    if (reading.Status & kStatusPosition)
      ++p;
    char kind = 0;
    // Only a status exactly equal to kStatusActive makes an active row; any other status is listed
    // only when deleted readings are shown, as 'm' with the position bit and 'g' without.
    if (reading.Status == kStatusActive) {
      activeInBlock = true;
      ++i;
      kind = KindActive;
    } else if (showDeleted) {
      kind = (reading.Status & kStatusPosition) ? KindDeleted : KindInvalid;
    }
    if (kind) {
      TReadingRow& row = rows[count];
      row.Ref = std::int32_t(index);
      row.Number = kind == KindActive ? i : 0;
      row.Block = kind == KindActive ? k : 0;
      row.Kind = kind;
      row.ShowStdDev = false;
      ReadingRow_[index] = std::int32_t(count);
      ++count;
    }
    // With block size 3, the third reading with the position bit closes the block and its block
    // row follows directly after it.
    if (BlockSize_ > 1 && p == BlockSize_) {
      p = 0;
      TReadingRow& block = rows[count];
      block = TReadingRow();
      block.Kind = KindBlock;
      block.Number = k;
      if (activeInBlock) {
        activeInBlock = false;
        // A block result is used only when one exists at index k-1; otherwise the row keeps Ref -1
        // and shows no figures, but k still advances.
        if (size_t(k - 1) < Blocks_.size()) {
          block.Ref = k - 1;
          // The standard deviation is shown only for a block with at least three active readings.
          block.ShowStdDev = i >= 3;
          BlockRow_.push_back(std::int32_t(count));
        }
        ++k;
      } else {
        // A block with no active reading does not advance k, so its row carries the same number as
        // the next block row; try_emplace keeps the first such row.
        EmptyBlockRow_.try_emplace(k, std::int32_t(count));
      }
      ++count;
      i = 0;
    }
  }
  // Shrinks to the rows actually written out of the room reserved above.
  Rows_.resize(count);
  Renew(record, settings);
}

std::uint32_t TReadingRows::BrokenCriteria(const TReadingRow& row) const
{
  const std::vector<std::uint32_t>& marks = row.Kind == KindBlock ? BrokenBlocks_ : BrokenReadings_;
  // A Ref of -1 or one beyond the marks gives 0, meaning no broken criteria.
  return row.Ref >= 0 && size_t(row.Ref) < marks.size() ? marks[size_t(row.Ref)] : 0;
}

void TReadingRows::AttachNotes(const TBatchObject& record)
{
  Notes_.clear();
  for (const TReadingNote& note : record.ReadingNotes) {
    int row = -1;
    const char kind = UpperKind(note.Kind);
    // Block notes go by block number; reading notes go by reading index and are kept only when the
    // listed row has the same kind letter, compared case-blind.
    if (kind == 'B') {
      row = RowOfBlock(note.Index);
    } else if (note.Index >= 0 && size_t(note.Index) < ReadingRow_.size()) {
      row = ReadingRow_[size_t(note.Index)];
      if (row >= 0 && UpperKind(Rows_[size_t(row)].Kind) != kind)
        row = -1;
    }
    if (row >= 0)
      Notes_[row] = ToQString(note.Text);
  }
}

double TReadingRows::RowValue(const TReadingRow& row) const
{
  if (row.Kind == KindBlock)
    return row.Ref >= 0 ? Blocks_[size_t(row.Ref)].Mean : 0;
  return Source_[size_t(row.Ref)].Value;
}

QString TReadingRows::RowLabel(int row) const
{
  const TReadingRow& r = Row(row);
  switch (r.Kind) {
    case KindActive:
      // The third active reading of block 2, stored at index 7, is labelled "M3/2|7".
      if (BlockSize_ > 1)
        return QStringLiteral("M%1/%2|%3").arg(r.Number).arg(r.Block).arg(r.Ref);
      return QStringLiteral("M%1|%2").arg(r.Number).arg(r.Ref);
    case KindBlock:
      return QStringLiteral("B|%1").arg(r.Number);
    default:
      // A deleted reading at index 12 is labelled "m|12".
      return QStringLiteral("%1|%2").arg(QChar::fromLatin1(r.Kind)).arg(r.Ref);
  }
}

QString TReadingRows::LimitMarker(int row) const
{
  const TReadingRow& r = Row(row);
  // A block row without figures has no value, so it never gets a marker.
  if (r.Kind == KindBlock && r.Ref < 0)
    return {};
  const double value = RowValue(r);
  // The lower limit is checked first; a limit without a value is never compared.
  if (HasLower_ && value < Lower_)
    return QStringLiteral("<<<");
  if (HasUpper_ && value > Upper_)
    return QStringLiteral(">>>");
  return {};
}

QString TReadingRows::NoteText(int row) const
{
  const auto it = Notes_.find(row);
  return it == Notes_.end() ? QString() : it->second;
}

bool TReadingRows::NoteEditable(int row) const
{
  // Every listed row takes a note, including block rows without figures.
  return row >= 0 && size_t(row) < Rows_.size();
}

void TReadingRows::SetNote(int row, QString text)
{
  // A note is one line of the batch file.
  text.replace(u'\r', u' ').replace(u'\n', u' ');
  // Removing an empty note makes NoteText return a null string for the row.
  if (text.isEmpty())
    Notes_.erase(row);
  else
    Notes_[row] = text;
}

int TReadingRows::RowOfBlock(int number) const
{
  // A block row with figures wins over an empty block row carrying the same number.
  if (number >= 1 && size_t(number) <= BlockRow_.size())
    return BlockRow_[size_t(number - 1)];
  const auto it = EmptyBlockRow_.find(number);
  return it == EmptyBlockRow_.end() ? -1 : it->second;
}

int TReadingRows::RowOfReading(int index) const
{
  if (index < 0 || size_t(index) >= ReadingRow_.size())
    return -1;
  return ReadingRow_[size_t(index)];
}

QString TReadingRows::CellText(int row, int column) const
{
  const TReadingRow& r = Row(row);
  const TDisplaySettings& display = Settings_.Display;
  auto format = [&](double value, int extra) {
    int floor = 0;
    // The floor that FormatValue hands back is not needed here.
    return QString::fromStdString(::FormatValue(display, value, extra, floor).Text);
  };
  switch (column) {
    case ColNumber:
      if (r.Kind != KindActive)
        return {};
      return BlockSize_ > 1 ? QStringLiteral("%1/%2").arg(r.Number).arg(r.Block) : QString::number(r.Number);
    case ColReading:
      if (r.Kind == KindBlock)
        return r.Ref >= 0 ? QStringLiteral("x = ") + format(RowValue(r), 1) : QString();
      return format(RowValue(r), 0);
    case ColSystem: {
      if (r.Kind == KindBlock) {
        if (r.Ref < 0 || !r.ShowStdDev)
          return {};
        return QStringLiteral("o\u00B4= ") + format(Blocks_[size_t(r.Ref)].StdDev, 1);
      }
      const int cal = Source_[size_t(r.Ref)].CalIndex;
      // A CalIndex outside 1 to 6 leaves the column empty.
      return cal >= 1 && cal <= 6 ? CalNames_[size_t(cal)] : QString();
    }
    case ColLimits:
      return LimitMarker(row);
    case ColNotes:
      return NoteText(row);
    default:
      return {};
  }
}

void TReadingRows::TakeOverNotes(TBatchObject& record) const
{
  using TKey = std::pair<char, std::int32_t>;
  auto keyOf = [&](int row) {
    const TReadingRow& r = Row(row);
    // Block rows are keyed by block number and all other rows by reading index, with the kind
    // letter upper-cased as stored in the record.
    return TKey(UpperKind(r.Kind), r.Kind == KindBlock ? r.Number : r.Ref);
  };
  // The texts of column 4 by note key, in row order. A block row without figures shares
  // its label with the next block row; both texts are kept, joined.
  std::vector<std::pair<TKey, std::string>> wanted;
  for (const auto& [row, text] : Notes_) {
    if (size_t(row) >= Rows_.size())
      continue;
    // Trimmed and converted to the batch's CP1252; an empty result is skipped, so clearing a note
    // deletes it below.
    const std::string trimmed = Utf8ToCp1252(text.trimmed().toStdString());
    if (trimmed.empty())
      continue;
    const TKey key = keyOf(row);
    const auto same = std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == key; });
    // For example, an empty block row holding "A" and the next block row holding "B" give "A B";
    // equal texts are kept only once.
    if (same == wanted.end())
      wanted.push_back({key, trimmed});
    else if (same->second != trimmed)
      same->second += " " + trimmed;
  }
  auto isWanted = [&](const TKey& key) {
    return std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == key; }) != wanted.end();
  };
  // Whether the list shows a row for the note (notes of hidden rows stay).
  auto listed = [&](const TKey& key) {
    if (key.first == 'B')
      return RowOfBlock(key.second) >= 0;
    const int row = RowOfReading(key.second);
    return row >= 0 && UpperKind(Row(row).Kind) == key.first;
  };

  std::vector<TReadingNote>& notes = record.ReadingNotes;
  // Only notes whose row is listed and no longer holds text are dropped; notes of rows the list
  // does not show are kept.
  notes.erase(std::remove_if(notes.begin(), notes.end(),
                             [&](const TReadingNote& n) {
                               const TKey key(UpperKind(n.Kind), n.Index);
                               return listed(key) && !isWanted(key);
                             }),
              notes.end());
  for (const auto& [key, text] : wanted) {
    // An existing note with the same key gets the new text; otherwise a note is appended with the
    // upper-cased kind letter.
    const auto it = std::find_if(notes.begin(), notes.end(), [&, &key = key](const TReadingNote& n) {
      return UpperKind(n.Kind) == key.first && n.Index == key.second;
    });
    if (it != notes.end())
      it->Text = text;
    else
      notes.push_back(TReadingNote{key.first, key.second, text});
  }
}
