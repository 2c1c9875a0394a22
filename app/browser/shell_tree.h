#pragma once
// The drop-down folder tree: a borderless, always-on-top, fading window with a folders-only
// tree of the file system. Selecting a folder in it shows that folder in the file list.

#include <QWidget>

class QFileSystemModel;
class QTreeView;

class TFormShellTree : public QWidget {
  Q_OBJECT
 public:
  explicit TFormShellTree(QWidget* parent = nullptr);

  QTreeView* Tree() const { return Tree_; }
  QFileSystemModel* Model() const { return Model_; }

  // Selects (and reveals) a folder; false when the path is not an existing folder.
  bool SelectFolder(const QString& path);
  // Full path of the selected folder, empty when none.
  QString SelectedFolder() const;
  // Depth of the selected node: 0 for a top-level folder or no selection.
  int SelectedLevel() const;
  // Selects the parent of the selected node; false at the top level.
  bool SelectParent();

 signals:
  void folderSelected(const QString& path);

 private:
  QFileSystemModel* Model_ = nullptr;
  QTreeView* Tree_ = nullptr;
};
