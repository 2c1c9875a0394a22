#include "app/browser/shell_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

TFormShellTree::TFormShellTree(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
  setObjectName(QStringLiteral("FormShellTree"));
  setWindowOpacity(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);

  Model_ = new QFileSystemModel(this);
  Model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  Model_->setReadOnly(true);
  Model_->setRootPath(QDir::rootPath());

  Tree_ = new QTreeView(this);
  Tree_->setModel(Model_);
  Tree_->setHeaderHidden(true);
  for (int column = 1; column < Model_->columnCount(); ++column)
    Tree_->hideColumn(column);
  Tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  Tree_->setUniformRowHeights(true);
  // A right click selects the folder too.
  Tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const QModelIndex index = Tree_->indexAt(pos);
    if (index.isValid())
      Tree_->setCurrentIndex(index);
  });
  layout->addWidget(Tree_);

  connect(Tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (current.isValid())
      emit folderSelected(Model_->filePath(current));
  });
}

bool TFormShellTree::SelectFolder(const QString& path)
{
  const QFileInfo info(path);
  if (!info.isDir())
    return false;
  const QModelIndex index = Model_->index(info.absoluteFilePath());
  if (!index.isValid())
    return false;
  Tree_->setCurrentIndex(index);
  Tree_->scrollTo(index);
  return true;
}

QString TFormShellTree::SelectedFolder() const
{
  const QModelIndex index = Tree_->currentIndex();
  return index.isValid() ? Model_->filePath(index) : QString();
}

int TFormShellTree::SelectedLevel() const
{
  int level = -1;
  for (QModelIndex index = Tree_->currentIndex(); index.isValid(); index = index.parent())
    ++level;
  return level < 0 ? 0 : level;
}

bool TFormShellTree::SelectParent()
{
  if (SelectedLevel() == 0)
    return false;
  const QModelIndex parent = Tree_->currentIndex().parent();
  Tree_->setCurrentIndex(parent);
  Tree_->scrollTo(parent);
  return true;
}
