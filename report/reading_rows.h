#pragma once
// The rows of the reading list over a compact index: one small record per row (reading rows
// and block-result rows), texts made on demand, so a batch of a million readings costs a few
// tens of megabytes and no per-cell objects. The list on screen and the report's readings
// pages are both made from these rows.
//
// Row labels (RowLabel): "M" + i + "|" + index (or "M" + i + "/" + k + "|" + index with
// BlockSize > 1) for an active reading, "m|" + index for a deleted one, "g|" + index for a
// reading invalid at the source, "B|" + k for a block-result row.

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "batch/statistics.h"
#include "report/page_settings.h"

class TBatchObject;

struct TReadingRow {
  std::int32_t Ref = -1;    // reading index; block-result index for block rows (-1: no figures)
  std::int32_t Number = 0;  // i for active readings, k for block rows
  std::int32_t Block = 0;   // k for active readings
  char Kind = 'M';
  bool ShowStdDev = false;  // block row: i >= 3
};

class TReadingRows {
 public:
  static constexpr int ColNumber = 0;
  static constexpr int ColReading = 1;
  static constexpr int ColSystem = 2;
  static constexpr int ColLimits = 3;
  static constexpr int ColNotes = 4;
  static constexpr int kColumns = 5;

  // Row kinds: the first character of the label.
  static constexpr char KindActive = 'M';
  static constexpr char KindDeleted = 'm';
  static constexpr char KindInvalid = 'g';
  static constexpr char KindBlock = 'B';

  // Builds the rows and attaches the reading notes.
  void Build(const TBatchObject& record, const TPageSettings& settings);
  // Whether readings, block size, block results and the deleted-readings switch are those of
  // the last build (a limit change): then Renew keeps the rows.
  bool KeepsRows(const TBatchObject& record, const TPageSettings& settings) const;
  // Renews texts, limit markers and notes over the rows of the last build.
  void Renew(const TBatchObject& record, const TPageSettings& settings);
  void Clear();

  int Count() const { return int(Rows_.size()); }
  const TReadingRow& Row(int row) const { return Rows_[size_t(row)]; }
  // The reading value, or the block mean of a block row (0 without figures).
  double RowValue(const TReadingRow& row) const;
  QString RowLabel(int row) const;
  QString CellText(int row, int column) const;
  QString LimitMarker(int row) const;
  // The acceptance criteria the row's reading or block broke, as a bit set (batch/acceptance.h).
  std::uint32_t BrokenCriteria(const TReadingRow& row) const;

  // Column 4 of a row (the note text as edited).
  QString NoteText(int row) const;
  // Whether column 4 of the row takes a note.
  bool NoteEditable(int row) const;
  // Sets the note of a row as one line of the batch file (an empty text removes it).
  void SetNote(int row, QString text);
  // The first row showing the reading at `index` (-1: not listed).
  int RowOfReading(int index) const;
  // The row that shows the note of block `number` (from 1): its block row with figures,
  // else a block row without figures carrying that number; -1 when none is listed.
  int RowOfBlock(int number) const;

  // Reading notes from column 4 into the record (replace, remove, append).
  void TakeOverNotes(TBatchObject& record) const;

 private:
  void AttachNotes(const TBatchObject& record);

  std::vector<TReading> Source_;  // the readings the rows were built from
  std::vector<TReadingRow> Rows_;
  std::vector<std::int32_t> ReadingRow_;  // reading index -> row, -1 when not listed
  std::vector<std::int32_t> BlockRow_;    // block result index -> row
  // Block number -> the first block row without figures that carries it (its label
  // shares the number with the next block row with figures).
  std::map<std::int32_t, std::int32_t> EmptyBlockRow_;
  std::vector<TBlockResult> Blocks_;
  std::vector<std::uint32_t> BrokenReadings_;  // per reading, per block result: criteria broken
  std::vector<std::uint32_t> BrokenBlocks_;
  std::map<int, QString> Notes_;     // row -> column 4 text
  std::array<QString, 7> CalNames_;  // calibration record names 1-6
  TPageSettings Settings_;
  double Upper_ = 0;
  double Lower_ = 0;
  bool HasUpper_ = false;
  bool HasLower_ = false;
  int BlockSize_ = 1;
};
