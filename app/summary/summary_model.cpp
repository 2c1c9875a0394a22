#include "app/summary/summary_model.h"

#include <QColor>

#include "batch/cp1252.h"
#include "report/summary_words.h"

namespace {

QString Text(const std::string& cp1252)
{
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

QVariant Number(double v)
{
  return std::isfinite(v) ? QVariant(v) : QVariant(-INFINITY);
}

// The figure a column of figures shows (the limits by their lower one); null for the others.
const double* FigureOf(const TSummaryRow& r, int column)
{
  switch (column) {
    case TSummaryModel::ColMean:
      return &r.Mean;
    case TSummaryModel::ColStdDev:
      return &r.StdDev;
    case TSummaryModel::ColMinimum:
      return &r.Minimum;
    case TSummaryModel::ColMaximum:
      return &r.Maximum;
    case TSummaryModel::ColLimits:
      return &r.LowerLimit;
    case TSummaryModel::ColCp:
      return &r.Cp;
    case TSummaryModel::ColCpk:
      return &r.Cpk;
    default:
      return nullptr;
  }
}

}  // namespace

TSummaryModel::TSummaryModel(const TDisplaySettings& display, QObject* parent)
    : QAbstractTableModel(parent), FDisplay(display)
{
}

void TSummaryModel::SetFiles(const std::vector<std::string>& files)
{
  beginResetModel();
  FRows.assign(files.size(), TSummaryRow());
  for (std::size_t i = 0; i < files.size(); ++i)
    FRows[i].File = files[i];
  FRead.assign(files.size(), 0);
  FReadCount = 0;
  endResetModel();
}

void TSummaryModel::SetRow(std::size_t index, TSummaryRow row)
{
  if (index >= FRows.size())
    return;
  row.BlockMeans = {};
  FRows[index] = std::move(row);
  if (!FRead[index]) {
    FRead[index] = 1;
    ++FReadCount;
  }
  emit dataChanged(this->index(int(index), 0), this->index(int(index), ColumnCount - 1));
}

void TSummaryModel::SetRows(std::vector<TSummaryRow> rows)
{
  beginResetModel();
  FRows = std::move(rows);
  FRead.assign(FRows.size(), 1);
  FReadCount = int(FRows.size());
  endResetModel();
}

const TSummaryRow* TSummaryModel::RowAt(int row) const
{
  return row >= 0 && row < int(FRows.size()) && FRead[std::size_t(row)] ? &FRows[std::size_t(row)] : nullptr;
}

int TSummaryModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : int(FRows.size());
}

int TSummaryModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant TSummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  switch (section) {
    case ColFile:
      return tr("File");
    case ColBatch:
      return tr("Batch");
    case ColUser:
      return tr("User");
    case ColCreated:
      return tr("Created");
    case ColGauge:
      return tr("Gauge");
    case ColReadings:
      return tr("Readings");
    case ColDeleted:
      return tr("Deleted");
    case ColBlocks:
      return tr("Blocks");
    case ColMean:
      return tr("Mean");
    case ColStdDev:
      return tr("Std dev");
    case ColMinimum:
      return tr("Minimum");
    case ColMaximum:
      return tr("Maximum");
    case ColLimits:
      return tr("Limits");
    case ColCp:
      return tr("Cp");
    case ColCpk:
      return tr("Cpk");
    case ColVerdict:
      return tr("Verdict");
    case ColRemark:
      return tr("Remark");
    default:
      return {};
  }
}

QVariant TSummaryModel::Display(const TSummaryRow& r, int column) const
{
  if (column == ColFile)
    return QString::fromLocal8Bit(r.File.c_str()).section(QLatin1Char('/'), -1);
  if (column == ColVerdict)
    return SummaryVerdictWord(r.Verdict());
  if (column == ColRemark)
    return SummaryRemark(r);
  if (!r.Readable())
    return {};
  switch (column) {
    case ColBatch:
      return Text(r.BatchName);
    case ColUser:
      return Text(r.User);
    case ColCreated:
      return SummaryDate(r.CreateDate);
    case ColGauge:
      return Text(r.GaugeTyp);
    case ColReadings:
      return r.ActiveReadings;
    case ColDeleted:
      return r.DeletedReadings;
    case ColBlocks:
      return r.Blocks;
    case ColMean:
    case ColStdDev:
      return SummaryThickness(FDisplay, *FigureOf(r, column), 1);
    case ColMinimum:
    case ColMaximum:
      return SummaryThickness(FDisplay, *FigureOf(r, column));
    case ColLimits:
      if (IsNoValue(r.LowerLimit) && IsNoValue(r.UpperLimit))
        return QStringLiteral("---");
      return SummaryThickness(FDisplay, r.LowerLimit) + QStringLiteral(" .. ") +
             SummaryThickness(FDisplay, r.UpperLimit);
    case ColCp:
    case ColCpk:
      return SummaryRatio(FDisplay, *FigureOf(r, column));
    default:
      return {};
  }
}

QVariant TSummaryModel::SortKey(const TSummaryRow& r, int column) const
{
  switch (column) {
    case ColCreated:
      return r.CreateDate;
    case ColReadings:
      return r.ActiveReadings;
    case ColDeleted:
      return r.DeletedReadings;
    case ColBlocks:
      return r.Blocks;
    case ColVerdict:
      return int(r.Verdict());
    default:
      if (const double* figure = FigureOf(r, column))
        return Number(*figure);
      return Display(r, column);
  }
}

QVariant TSummaryModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() >= int(FRows.size()))
    return {};
  const std::size_t i = std::size_t(index.row());
  const TSummaryRow& r = FRows[i];
  const bool read = FRead[i];
  switch (role) {
    case Qt::DisplayRole:
      if (!read)
        return index.column() == ColFile      ? Display(r, ColFile)
               : index.column() == ColVerdict ? tr("reading...")
                                              : QVariant();
      return Display(r, index.column());
    case SortRole:
      return read ? SortKey(r, index.column()) : QVariant();
    case VerdictRole:
      return read ? int(r.Verdict()) : -1;
    case FileRole:
      return QString::fromLocal8Bit(r.File.c_str());
    case Qt::ToolTipRole:
      return index.column() == ColFile ? QString::fromLocal8Bit(r.File.c_str()) : read ? SummaryRemark(r) : QString();
    case Qt::TextAlignmentRole:
      return index.column() >= ColReadings && index.column() <= ColCpk ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                                       : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Marked as the reading list marks a reading that broke a criterion.
      if (read && r.Verdict() == TSummaryVerdict::Fail)
        return QColor(255, 190, 190);
      if (read && r.Verdict() == TSummaryVerdict::Unreadable)
        return QColor(220, 220, 220);
      return {};
    default:
      return {};
  }
}

TSummaryFilterModel::TSummaryFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
  setSortRole(TSummaryModel::SortRole);
  setDynamicSortFilter(true);
}

void TSummaryFilterModel::SetFilter(TFilter filter)
{
  FFilter = filter;
  invalidateFilter();
}

bool TSummaryFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
  if (FFilter == All)
    return true;
  const int verdict = sourceModel()->index(sourceRow, 0, sourceParent).data(TSummaryModel::VerdictRole).toInt();
  switch (FFilter) {
    case Failing:
      return verdict == int(TSummaryVerdict::Fail);
    case NotJudged:
      return verdict == int(TSummaryVerdict::NotJudged);
    case Unreadable:
      return verdict == int(TSummaryVerdict::Unreadable);
    case All:
      break;
  }
  return true;
}
