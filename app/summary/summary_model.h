#pragma once
// The rows of a job summary for a table view: one row per file from the start (the ones not
// read yet say so), filled in as the rows arrive; sortable through TSummaryFilterModel, which
// also shows only the failing, unjudged or unreadable batches when asked.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "batch/display_settings.h"
#include "summary/summary_row.h"

class TSummaryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum TColumn {
    ColFile,
    ColBatch,
    ColUser,
    ColCreated,
    ColGauge,
    ColReadings,
    ColDeleted,
    ColBlocks,
    ColMean,
    ColStdDev,
    ColMinimum,
    ColMaximum,
    ColLimits,
    ColCp,
    ColCpk,
    ColVerdict,
    ColRemark,
    ColumnCount
  };
  static constexpr int SortRole = Qt::UserRole;         // numbers as numbers
  static constexpr int VerdictRole = Qt::UserRole + 1;  // TSummaryVerdict, -1 while not read
  static constexpr int FileRole = Qt::UserRole + 2;

  explicit TSummaryModel(const TDisplaySettings& display, QObject* parent = nullptr);

  // Rows for these files, none read yet.
  void SetFiles(const std::vector<std::string>& files);
  // The row of file `index` has been read (block means are not kept here).
  void SetRow(std::size_t index, TSummaryRow row);
  // All rows at once (the finished summary; a cancelled one may hold fewer).
  void SetRows(std::vector<TSummaryRow> rows);
  int ReadCount() const { return FReadCount; }
  const TSummaryRow* RowAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QVariant Display(const TSummaryRow& r, int column) const;
  QVariant SortKey(const TSummaryRow& r, int column) const;

  TDisplaySettings FDisplay;
  std::vector<TSummaryRow> FRows;
  std::vector<char> FRead;
  int FReadCount = 0;
};

class TSummaryFilterModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  enum TFilter { All, Failing, NotJudged, Unreadable };

  explicit TSummaryFilterModel(QObject* parent = nullptr);
  void SetFilter(TFilter filter);
  TFilter Filter() const { return FFilter; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  TFilter FFilter = All;
};
