#include "batch/ui/reading_list_model.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStringList>
#include <algorithm>

#include "batch/acceptance_text.h"
#include "batch/batch_object.h"

namespace {

// The mark of a deleted reading in column 0.
const QPixmap& DeletedMark()
{
  static const QPixmap mark = [] {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
    painter.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    return pixmap;
  }();
  return mark;
}

}  // namespace

TReadingListModel::TReadingListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TReadingListModel::Clear()
{
  beginResetModel();
  Rows_.Clear();
  endResetModel();
}

void TReadingListModel::Build(const TBatchObject& record, const TPageSettings& settings)
{
  if (Rows_.KeepsRows(record, settings)) {
    Rows_.Renew(record, settings);
    emit dataChanged(index(0, 0), index(Rows_.Count() - 1, kColumns - 1));
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
    return;
  }
  beginResetModel();
  Rows_.Build(record, settings);
  endResetModel();
}

int TReadingListModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : Rows_.Count();
}

int TReadingListModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : kColumns;
}

QVariant TReadingListModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() >= Rows_.Count())
    return {};
  const int row = index.row();
  const int column = index.column();
  const TRow& r = Row(row);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return CellText(row, column);
    case KindRole:
      return QVariant::fromValue(int(r.Kind));
    case InMarkedRangeRole:
      return InMarkedRange(row + 1);
    case Qt::DecorationRole:
      if (column == ColNumber && r.Kind == KindDeleted)
        return DeletedMark();
      return {};
    case BrokenCriteriaRole:
      return QVariant::fromValue(Rows_.BrokenCriteria(r));
    case Qt::ToolTipRole: {
      const std::uint32_t broken = column == ColReading ? Rows_.BrokenCriteria(r) : 0;
      if (!broken)
        return {};
      QStringList names;
      for (unsigned id = 0; id < 32; ++id)
        if (broken & (1u << id))
          names << QString::fromStdString(AcceptanceCriterionKey(static_cast<TCriterionId>(id)));
      return tr("Breaks the acceptance criteria: %1").arg(names.join(u", "));
    }
    case Qt::BackgroundRole: {
      if (r.Kind == KindInvalid)
        return InvalidBackground();
      if (column == ColNumber && InMarkedRange(row + 1))
        return QColor(Qt::yellow);
      if (column == ColReading && Rows_.BrokenCriteria(r))
        return BrokenBackground();
      if (r.Kind == KindBlock)
        return BlockBackground();
      // Grid rows count the header as row 0: even grid rows are white.
      if ((row + 1) % 2 == 0)
        return QColor(Qt::white);
      return QApplication::palette().color(QPalette::AlternateBase);
    }
    case Qt::ForegroundRole: {
      if (r.Kind == KindDeleted || r.Kind == KindInvalid)
        return GreyText();
      if (column == ColNumber || column == ColNotes)
        return QColor(Qt::black);
      const QString marker = LimitMarker(row);
      if (marker == u"<<<")
        return QColor(Qt::red);
      if (marker == u">>>")
        return QColor(Qt::blue);
      return QApplication::palette().color(QPalette::Text);
    }
    case Qt::TextAlignmentRole:
      if (column == ColNotes)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
      return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop));
    default:
      return {};
  }
}

QVariant TReadingListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal)
    return {};
  switch (role) {
    case Qt::DisplayRole:
      switch (section) {
        case ColNumber:
          return tr("Number");
        case ColReading:
          return tr("Reading");
        case ColSystem:
          return tr("Measuring system");
        case ColLimits:
          return tr("Limits");
        case ColNotes:
          return tr("Notes");
        default:
          return {};
      }
    case Qt::FontRole: {
      QFont bold = QApplication::font();
      bold.setBold(true);
      return bold;
    }
    case Qt::BackgroundRole:
      if (section == ColNumber && InMarkedRange(0))
        return QColor(Qt::yellow);
      return {};
    case Qt::ForegroundRole:
      return QColor(Qt::black);
    default:
      return {};
  }
}

Qt::ItemFlags TReadingListModel::flags(const QModelIndex& index) const
{
  if (!index.isValid())
    return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == ColNotes && NoteEditable(index.row()))
    f |= Qt::ItemIsEditable;
  return f;
}

bool TReadingListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (role != Qt::EditRole || !index.isValid() || index.column() != ColNotes || !NoteEditable(index.row()))
    return false;
  Rows_.SetNote(index.row(), value.toString());
  emit dataChanged(index, index);
  return true;
}

void TReadingListModel::SetMarkedRange(int first, int last)
{
  const int oldFirst = MarkFirst_, oldLast = MarkLast_;
  MarkFirst_ = first;
  MarkLast_ = last;
  const bool headerBefore = 0 >= oldFirst && 0 <= oldLast;
  if (headerBefore != InMarkedRange(0))
    emit headerDataChanged(Qt::Horizontal, ColNumber, ColNumber);
  if (Rows_.Count() == 0)
    return;
  const int from = std::max(0, std::min(oldFirst, first) - 1);
  const int to = std::min(Rows_.Count() - 1, std::max(oldLast, last) - 1);
  if (from <= to)
    emit dataChanged(index(from, ColNumber), index(to, ColNumber), {Qt::BackgroundRole, InMarkedRangeRole});
}

int TReadingListModel::ModifyMarked(TBatchObject& record, bool activate) const
{
  int changed = 0;
  const int first = std::max(MarkFirst_, 1);
  const int last = std::min(MarkLast_, Rows_.Count());
  for (int grid = first; grid <= last; ++grid) {
    const TRow& r = Row(grid - 1);
    if (r.Kind == KindBlock || r.Ref < 0 || size_t(r.Ref) >= record.Readings.size())
      continue;
    TReading& reading = record.Readings[size_t(r.Ref)];
    if (!activate && r.Kind == KindActive && (reading.Status & kStatusCounts)) {
      reading.Status &= std::uint8_t(~kStatusCounts);
      ++changed;
    } else if (activate && r.Kind == KindDeleted && !(reading.Status & kStatusCounts)) {
      reading.Status |= kStatusCounts;
      ++changed;
    }
  }
  return changed;
}
