#pragma once
// The reading list as a table model over the rows of report/reading_rows.h (labels, texts,
// notes), adding what only the screen has: colours, the deleted mark, tool tips, the marked
// range and editing of the notes.
//
// Grid rows as the user sees them count the header as row 0: model row r is grid row r + 1.
// The marked range is kept in grid rows (0..0: nothing marked).

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <cstdint>

#include "report/page_settings.h"
#include "report/reading_rows.h"

class TBatchObject;

class TReadingListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int ColNumber = TReadingRows::ColNumber;
  static constexpr int ColReading = TReadingRows::ColReading;
  static constexpr int ColSystem = TReadingRows::ColSystem;
  static constexpr int ColLimits = TReadingRows::ColLimits;
  static constexpr int ColNotes = TReadingRows::ColNotes;
  static constexpr int kColumns = TReadingRows::kColumns;

  // Row kinds: the first character of the label.
  static constexpr char KindActive = TReadingRows::KindActive;
  static constexpr char KindDeleted = TReadingRows::KindDeleted;
  static constexpr char KindInvalid = TReadingRows::KindInvalid;
  static constexpr char KindBlock = TReadingRows::KindBlock;

  // Extra data role: the row kind as a char.
  static constexpr int KindRole = Qt::UserRole + 1;
  static constexpr int InMarkedRangeRole = Qt::UserRole + 2;
  // The acceptance criteria the row's reading or block broke, as a bit set (batch/acceptance.h).
  static constexpr int BrokenCriteriaRole = Qt::UserRole + 3;

  using TRow = TReadingRow;

  explicit TReadingListModel(QObject* parent = nullptr);

  // Builds the rows and attaches the reading notes. When readings, block size, block results
  // and the deleted-readings switch are those of the last build (a limit change), the rows
  // stay and only texts, markers and notes are renewed.
  void Build(const TBatchObject& record, const TPageSettings& settings);
  void Clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  const TReadingRows& Rows() const { return Rows_; }
  const TRow& Row(int row) const { return Rows_.Row(row); }
  double RowValue(const TRow& row) const { return Rows_.RowValue(row); }
  QString RowLabel(int row) const { return Rows_.RowLabel(row); }
  QString CellText(int row, int column) const { return Rows_.CellText(row, column); }
  QString LimitMarker(int row) const { return Rows_.LimitMarker(row); }
  QString NoteText(int row) const { return Rows_.NoteText(row); }
  bool NoteEditable(int row) const { return Rows_.NoteEditable(row); }
  int RowOfReading(int index) const { return Rows_.RowOfReading(index); }
  int RowOfBlock(int number) const { return Rows_.RowOfBlock(number); }
  void TakeOverNotes(TBatchObject& record) const { Rows_.TakeOverNotes(record); }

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
  TReadingRows Rows_;
  int MarkFirst_ = 0;
  int MarkLast_ = 0;
};
