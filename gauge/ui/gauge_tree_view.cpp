#include "gauge/ui/gauge_tree_view.h"

#include "batch/cp1252.h"
#include "gauge/gauge_tree.h"
#include "gauge/ui/gauge_images.h"

#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;
// Whether the item was made with a check box: a check box cannot be taken from an item again.
constexpr int kCheckableRole = Qt::UserRole + 2;

QString ScreenText(const std::string& cp1252)
{
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

}  // namespace

TGaugeTreeView::TGaugeTreeView(QWidget* parent) : QTreeWidget(parent)
{
  setObjectName(QStringLiteral("GaugeTreeView"));
  setHeaderHidden(true);
  setColumnCount(1);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setExpandsOnDoubleClick(true);
}

TGaugeTreeNode* TGaugeTreeView::NodeOf(const QTreeWidgetItem* item)
{
  return item ? static_cast<TGaugeTreeNode*>(item->data(0, kNodeRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* TGaugeTreeView::ItemOf(const TGaugeTreeNode* node) const
{
  if (!node)
    return nullptr;
  for (QTreeWidgetItemIterator it(const_cast<TGaugeTreeView*>(this)); *it; ++it)
    if (NodeOf(*it) == node)
      return *it;
  return nullptr;
}

void TGaugeTreeView::Sync(const TGaugeTree& tree)
{
  const bool saved = FSyncing;
  FSyncing = true;
  SyncChildren(nullptr, nullptr, tree);
  QTreeWidgetItem* current = ItemOf(tree.Selected);
  if (!IsEditing()) {
    if (current != currentItem())
      setCurrentItem(current);
    // Only the tree's selection looks selected: clearing the current item leaves its selection.
    for (QTreeWidgetItem* item : selectedItems())
      if (item != current)
        item->setSelected(false);
    if (current && !current->isSelected())
      current->setSelected(true);
  }
  FSyncing = saved;
}

void TGaugeTreeView::SyncChildren(QTreeWidgetItem* parent, const TGaugeTreeNode* parentNode, const TGaugeTree& tree)
{
  const auto& nodes = parentNode ? parentNode->Children() : tree.Roots();
  const auto childCount = [&] { return parent ? parent->childCount() : topLevelItemCount(); };
  const auto childAt = [&](int i) { return parent ? parent->child(i) : topLevelItem(i); };
  const auto takeAt = [&](int i) { return parent ? parent->takeChild(i) : takeTopLevelItem(i); };
  const auto insertAt = [&](int i, QTreeWidgetItem* item) {
    if (parent)
      parent->insertChild(i, item);
    else
      insertTopLevelItem(i, item);
  };
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    const TGaugeTreeNode* node = nodes[static_cast<std::size_t>(i)].get();
    QTreeWidgetItem* item = i < childCount() ? childAt(i) : nullptr;
    const auto matches = [node](QTreeWidgetItem* it) {
      return NodeOf(it) == node && it->data(0, kCheckableRole).toBool() == node->HasCheckBox;
    };
    if (!item || !matches(item)) {
      item = nullptr;
      for (int j = i; j < childCount(); ++j)
        if (matches(childAt(j))) {
          item = takeAt(j);
          break;
        }
      if (!item) {
        item = new QTreeWidgetItem;
        item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(const_cast<TGaugeTreeNode*>(node))));
        item->setData(0, kCheckableRole, node->HasCheckBox);
      }
      insertAt(i, item);
    }
    SyncItem(item, node, tree);
  }
  while (childCount() > static_cast<int>(nodes.size()))
    delete takeAt(childCount() - 1);
}

void TGaugeTreeView::SyncItem(QTreeWidgetItem* item, const TGaugeTreeNode* node, const TGaugeTree& tree)
{
  // The text under edit stays as typed until the edit ends.
  if (!(IsEditing() && node == FEditNode)) {
    const QString text = ScreenText(node->Text);
    if (item->text(0) != text)
      item->setText(0, text);
  }
  item->setIcon(0, GaugeTreeIcon(style(), node->ImageIndex, node->OverlayIndex));
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (node->Data && node->Data->Kind != kKindGauge)
    flags |= Qt::ItemIsDragEnabled;
  if (node->HasCheckBox)
    flags |= Qt::ItemIsUserCheckable;
  if (node == FEditNode)
    flags |= Qt::ItemIsEditable;
  if (item->flags() != flags)
    item->setFlags(flags);
  if (node->HasCheckBox) {
    const QVariant check(node->Checked ? Qt::Checked : Qt::Unchecked);
    if (item->data(0, Qt::CheckStateRole) != check)
      item->setData(0, Qt::CheckStateRole, check);
  }
  SyncChildren(item, node, tree);
  if (item->isExpanded() != node->Expanded && (node->HasChildren() || !node->Expanded))
    item->setExpanded(node->Expanded);
}

bool TGaugeTreeView::EditNode(const TGaugeTreeNode* node)
{
  QTreeWidgetItem* item = ItemOf(node);
  if (!item)
    return false;
  FEditNode = NodeOf(item);
  FCommitted = false;
  const bool saved = FSyncing;
  FSyncing = true;
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  scrollToItem(item);
  setCurrentItem(item);
  FSyncing = saved;
  editItem(item, 0);
  return IsEditing();
}

void TGaugeTreeView::commitData(QWidget* editor)
{
  // The gauge decides the name: the view's text is not changed here.
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    FCommitted = true;
    FCommittedText = line->text();
  }
}

void TGaugeTreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
  if (auto* line = qobject_cast<QLineEdit*>(editor);
      line && hint != QAbstractItemDelegate::RevertModelCache && !FCommitted) {
    FCommitted = true;
    FCommittedText = line->text();
  }
  const bool committed = FCommitted && hint != QAbstractItemDelegate::RevertModelCache;
  const QString text = FCommittedText;
  TGaugeTreeNode* node = FEditNode;
  FEditNode = nullptr;
  FCommitted = false;
  QTreeWidget::closeEditor(editor, hint);
  if (!node)
    return;
  if (QTreeWidgetItem* item = ItemOf(node)) {
    const bool saved = FSyncing;
    FSyncing = true;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    FSyncing = saved;
  }
  if (committed)
    emit editDone(node, text);
  else
    emit editCancelled(node);
}

void TGaugeTreeView::keyPressEvent(QKeyEvent* event)
{
  if (!IsEditing() && event->modifiers() == Qt::NoModifier) {
    if (event->key() == Qt::Key_Insert) {
      emit insertKeyPressed();
      return;
    }
    if (event->key() == Qt::Key_Delete) {
      emit deleteKeyPressed();
      return;
    }
  }
  QTreeWidget::keyPressEvent(event);
}

void TGaugeTreeView::startDrag(Qt::DropActions)
{
  const TGaugeTreeNode* node = NodeOf(currentItem());
  if (!node || (CanDrag && !CanDrag(node)))
    return;
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  mime->setData(QLatin1String(kGaugeDragMimeType), QByteArray::fromStdString(node->Text));
  drag->setMimeData(mime);
  drag->setPixmap(currentItem()->icon(0).pixmap(16, 16));
  drag->exec(Qt::CopyAction);
}
