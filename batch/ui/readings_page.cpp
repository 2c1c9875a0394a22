#include "batch/ui/readings_page.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "batch/batch_object.h"

namespace {

// Draws the cells as the list shows them: own backgrounds (white where selected), text
// 2 pixels below the cell top, a line under block rows, the deleted mark in column 0.
class TReadingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    const char kind = char(index.data(TReadingListModel::KindRole).toInt());
    const int column = index.column();
    const bool marked =
        column == TReadingListModel::ColNumber && index.data(TReadingListModel::InMarkedRangeRole).toBool();
    QColor background = index.data(Qt::BackgroundRole).value<QColor>();
    const bool plainRow = kind == TReadingListModel::KindActive || kind == TReadingListModel::KindDeleted;
    if ((option.state & QStyle::State_Selected) && plainRow && !marked)
      background = Qt::white;
    const QRect cell = option.rect;
    painter->fillRect(cell, background);

    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
      painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
      painter->setFont(option.font);
      const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
      QRect textRect = cell.adjusted(0, 2, 0, 0);
      if (alignment & Qt::AlignLeft)
        textRect.adjust(2, 0, 0, 0);
      painter->drawText(textRect, int(alignment) | Qt::TextSingleLine, text);
    }
    if (kind == TReadingListModel::KindDeleted && column == TReadingListModel::ColNumber) {
      const QPixmap mark = index.data(Qt::DecorationRole).value<QPixmap>();
      painter->drawPixmap(cell.left() + (cell.width() - mark.width()) / 2, cell.top() + 2, mark);
    }
    if (kind == TReadingListModel::KindBlock) {
      painter->setPen(Qt::black);
      painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    }
    if (option.state & QStyle::State_HasFocus) {
      QPen pen(QColor(80, 80, 80));
      pen.setStyle(Qt::DotLine);
      painter->setPen(pen);
      painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
  }
};

}  // namespace

TReadingGrid::TReadingGrid(QWidget* parent) : QTableView(parent)
{
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // A click on the selected cell edits at once (see mouseReleaseEvent): the view's own
  // delayed edit swallows what is typed before it opens.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setItemDelegate(new TReadingDelegate(this));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setContextMenuPolicy(Qt::CustomContextMenu);
}

TReadingListModel* TReadingGrid::ListModel() const
{
  return qobject_cast<TReadingListModel*>(model());
}

void TReadingGrid::mousePressEvent(QMouseEvent* event)
{
  const QModelIndex index = indexAt(event->position().toPoint());
  FPressedOnCurrent = index.isValid() && index == currentIndex() && event->button() == Qt::LeftButton &&
                      !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
  TReadingListModel* list = ListModel();
  if (index.isValid() && list) {
    const int grid = index.row() + 1;
    if (event->modifiers() & Qt::ShiftModifier) {
      list->SetMarkedRange(std::min(list->MarkFirst(), grid), std::max(list->MarkLast(), grid));
      emit markedRangeChanged();
    } else if (event->button() == Qt::LeftButton) {
      list->SetMarkedRange(grid, grid);
      emit markedRangeChanged();
    }
  }
  QTableView::mousePressEvent(event);
}

void TReadingGrid::mouseReleaseEvent(QMouseEvent* event)
{
  QTableView::mouseReleaseEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (FPressedOnCurrent && index == currentIndex() && (index.flags() & Qt::ItemIsEditable) &&
      state() != QAbstractItemView::EditingState && edit(index, QAbstractItemView::AllEditTriggers, event)) {
    // A click means "change this note": the caret goes to its end rather than the
    // old text being selected for replacement.
    if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index)))
      line->end(false);
  }
  FPressedOnCurrent = false;
}

void TReadingGrid::CommitEdit()
{
  if (state() != QAbstractItemView::EditingState)
    return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void TReadingGrid::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.size() == 1 && selected.first().column() == TReadingListModel::ColNotes) {
      model()->setData(selected.first(), QString());
      event->accept();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

TReadingsPage::TReadingsPage(QWidget* parent) : QWidget(parent)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Model_ = new TReadingListModel(this);
  Grid_ = new TReadingGrid(this);
  Grid_->setObjectName(QStringLiteral("ReadingList"));
  Grid_->setModel(Model_);
  layout->addWidget(Grid_);

  Menu_ = new QMenu(this);
  DeleteAction_ = Menu_->addAction(tr("Delete"));
  ActivateAction_ = Menu_->addAction(tr("Activate"));
  connect(DeleteAction_, &QAction::triggered, this, [this] { ReadingModify(false); });
  connect(ActivateAction_, &QAction::triggered, this, [this] { ReadingModify(true); });
  connect(Grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { Menu_->popup(Grid_->viewport()->mapToGlobal(pos)); });
  ReadingsResize();
}

void TReadingsPage::ShowBatch(TBatchObject& record, const TPageSettings& settings)
{
  const bool wasUpdating = Updating_;
  Updating_ = true;
  Record_ = &record;
  const QModelIndex current = Grid_->currentIndex();
  const int row = current.row(), column = current.column();
  Model_->Build(record, settings);
  if (row >= 0 && Model_->rowCount() > 0) {
    const QModelIndex restore = Model_->index(std::min(row, Model_->rowCount() - 1), std::max(column, 0));
    Grid_->selectionModel()->setCurrentIndex(restore, QItemSelectionModel::ClearAndSelect);
  }
  Updating_ = wasUpdating;
}

void TReadingsPage::ClearBatch()
{
  Record_ = nullptr;
  Model_->Clear();
}

void TReadingsPage::TakeOverPageEdits(TBatchObject& record) const
{
  // A note still being typed counts too.
  Grid_->CommitEdit();
  Model_->TakeOverNotes(record);
}

void TReadingsPage::ReadingModify(bool activate)
{
  if (!Record_)
    return;
  if (Model_->ModifyMarked(*Record_, activate) > 0) {
    Record_->SetModified(true);
    emit recordModified();
  }
  Model_->SetMarkedRange(0, 0);
  emit refreshRequested();
}

void TReadingsPage::ClearMarks()
{
  Model_->SetMarkedRange(0, 0);
}

void TReadingsPage::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  ReadingsResize();
}

void TReadingsPage::ReadingsResize()
{
  static constexpr int kWidths[] = {75, 110, 120, 80};
  for (int column = 0; column < 4; ++column)
    Grid_->setColumnWidth(column, kWidths[column]);
  Grid_->setColumnWidth(TReadingListModel::ColNotes, std::max(60, width() - 410));
  Grid_->verticalHeader()->setDefaultSectionSize(Grid_->fontMetrics().height() + 5);
}
