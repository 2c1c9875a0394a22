#pragma once
// The gauge tree's view: a check-box tree whose items carry their gauge tree node. It names the
// user's gestures (editing done or cancelled, Insert and Delete keys, a drag of gauge batches) and
// leaves every change of the tree itself to the gauge tree, which the view mirrors in Sync().

#include <QTreeWidget>
#include <functional>

class TGaugeTree;
class TGaugeTreeNode;

// What a drag from the gauge tree carries; the file list takes it as a download.
inline constexpr char kGaugeDragMimeType[] = "application/x-kelvo7-gauge-batch";

class TGaugeTreeView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TGaugeTreeView(QWidget* parent = nullptr);

  // Mirrors the gauge tree: items are kept where their node stayed, made for new nodes and removed
  // for gone ones; texts, images, check boxes, expansion and the current item follow the nodes.
  void Sync(const TGaugeTree& tree);
  bool Syncing() const { return FSyncing; }

  static TGaugeTreeNode* NodeOf(const QTreeWidgetItem* item);
  QTreeWidgetItem* ItemOf(const TGaugeTreeNode* node) const;
  // Starts editing the node's text in place.
  bool EditNode(const TGaugeTreeNode* node);
  bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
  // Whether a drag may start (the gauge is not busy and the node is a directory or batch).
  std::function<bool(const TGaugeTreeNode*)> CanDrag;

 signals:
  void editDone(TGaugeTreeNode* node, const QString& text);
  void editCancelled(TGaugeTreeNode* node);
  void insertKeyPressed();
  void deleteKeyPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void SyncChildren(QTreeWidgetItem* parent, const TGaugeTreeNode* parentNode, const TGaugeTree& tree);
  void SyncItem(QTreeWidgetItem* item, const TGaugeTreeNode* node, const TGaugeTree& tree);
  bool FSyncing = false;
  bool FCommitted = false;
  QString FCommittedText;
  TGaugeTreeNode* FEditNode = nullptr;
};
