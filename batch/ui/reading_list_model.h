#pragma once
// The reading list as a table model over a compact row index: one small record per row
// (reading rows and block-result rows), texts made on demand, so a batch of a million
// readings costs a few tens of megabytes and no per-cell objects.
//
// Row labels (RowLabel): "M" + i + "|" + index (or "M" + i + "/" + k + "|" + index with
// BlockSize > 1) for an active reading, "m|" + index for a deleted one, "g|" + index for a
// reading invalid at the source, "B|" + k for a block-result row.
//
// Grid rows as the user sees them count the header as row 0: model row r is grid row r + 1.
// The marked range is kept in grid rows (0..0: nothing marked).

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "batch/statistics.h"
#include "batch/ui/page_settings.h"

class TBatchObject;

class TReadingListModel : public QAbstractTableModel {
  Q_OBJECT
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

  // Extra data role: the row kind as a char.
  static constexpr int KindRole = Qt::UserRole + 1;
  static constexpr int InMarkedRangeRole = Qt::UserRole + 2;
  // The acceptance criteria the row's reading or block broke, as a bit set (batch/acceptance.h).
  static constexpr int BrokenCriteriaRole = Qt::UserRole + 3;

  struct TRow {
    std::int32_t Ref = -1;    // reading index; block-result index for block rows (-1: no figures)
    std::int32_t Number = 0;  // i for active readings, k for block rows
    std::int32_t Block = 0;   // k for active readings
    char Kind = KindActive;
    bool ShowStdDev = false;  // block row: i >= 3
  };

  explicit TReadingListModel(QObject* parent = nullptr);

  // Builds the rows and attaches the reading notes (see the class comment). When readings,
  // block size, block results and the deleted-readings switch are those of the last build
  // (a limit change), the rows stay and only texts, markers and notes are renewed.
  void Build(const TBatchObject& record, const TPageSettings& settings);
  void Clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  const TRow& Row(int row) const { return Rows_[size_t(row)]; }
  // The reading value, or the block mean of a block row (0 without figures).
  double RowValue(const TRow& row) const;
  QString RowLabel(int row) const;
  QString CellText(int row, int column) const;
  QString LimitMarker(int row) const;
  // Column 4 of a row (the note text as edited).
  QString NoteText(int row) const;
  // Whether column 4 of the row takes a note (not on a block row without figures).
  bool NoteEditable(int row) const;
  // The first row showing the reading at `index` (-1: not listed).
  int RowOfReading(int index) const;
  // The row that shows the note of block `number` (from 1): its block row with figures,
  // else a block row without figures carrying that number; -1 when none is listed.
  int RowOfBlock(int number) const;

  // Reading notes from column 4 into the record (replace, remove, append).
  void TakeOverNotes(TBatchObject& record) const;

  // Marked range in grid rows.
  int MarkFirst() const { return MarkFirst_; }
  int MarkLast() const { return MarkLast_; }
  void SetMarkedRange(int first, int last);
  bool InMarkedRange(int gridRow) const { return gridRow >= MarkFirst_ && gridRow <= MarkLast_; }
  // "Delete" clears bit 0 of every marked active reading, "Activate" sets it on every marked
  // deleted reading; returns how many readings changed.
  int ModifyMarked(TBatchObject& record, bool activate) const;

  // Colours of the list.
  static QColor InvalidBackground() { return QColor(220, 220, 220); }
  static QColor BlockBackground() { return QColor(192, 220, 192); }
  static QColor GreyText() { return QColor(128, 128, 128); }
  // The reading cell of a row that broke an acceptance criterion.
  static QColor BrokenBackground() { return QColor(255, 190, 190); }

 private:
  void AttachNotes(const TBatchObject& record);
  void JudgeAcceptance(const TBatchObject& record);
  std::uint32_t BrokenCriteria(const TRow& row) const;

  std::vector<TReading> Source_;  // the readings the rows were built from
  std::vector<TRow> Rows_;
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
  int MarkFirst_ = 0;
  int MarkLast_ = 0;
};
