#include "app/browser/file_browser.h"

#include <QAction>
#include <algorithm>
#include <QActionGroup>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "app/browser/picture_view.h"
#include "app/browser/shell_tree.h"

namespace {

constexpr int kDropTickMs = 5;
constexpr int kOpacityStep = 15;
constexpr int kFileListHeight = 127;

QString CleanPath(const QString& path)
{
  if (path.isEmpty())
    return path;
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QToolButton* MakeButton(QWidget* parent, const QIcon& icon, const QString& tip)
{
  auto* button = new QToolButton(parent);
  button->setIcon(icon);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

TFileBrowser::TFileBrowser(QWidget* parent) : QWidget(parent)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  HeaderBar_ = new QWidget(this);
  auto* header = new QHBoxLayout(HeaderBar_);
  header->setContentsMargins(2, 1, 2, 1);
  header->setSpacing(1);
  QStyle* s = style();
  BackButton_ = MakeButton(HeaderBar_, s->standardIcon(QStyle::SP_ArrowBack), tr("Back"));
  UpButton_ = MakeButton(HeaderBar_, s->standardIcon(QStyle::SP_FileDialogToParent), tr("One level up"));
  DeleteButton_ = MakeButton(HeaderBar_, s->standardIcon(QStyle::SP_TrashIcon), tr("Delete"));
  TreeButton_ = MakeButton(HeaderBar_, s->standardIcon(QStyle::SP_DirClosedIcon), tr("Show directory tree"));
  PathLabel_ = new QLabel(HeaderBar_);
  PathLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  PathLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  for (QToolButton* button : {BackButton_, UpButton_, DeleteButton_, TreeButton_})
    header->addWidget(button);
  header->addSpacing(6);
  header->addWidget(PathLabel_, 1);
  layout->addWidget(HeaderBar_);

  ListModel_ = new QFileSystemModel(this);
  ListModel_->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
  ListModel_->setReadOnly(true);

  ListView_ = new QListView(this);
  ListView_->setModel(ListModel_);
  // Several files at once for a summary; the current one is still the one shown.
  ListView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView_->setResizeMode(QListView::Adjust);
  ListView_->setMovement(QListView::Static);
  ListView_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  DetailView_ = new QTreeView(this);
  DetailView_->setModel(ListModel_);
  DetailView_->setSelectionModel(ListView_->selectionModel());
  DetailView_->setRootIsDecorated(false);
  DetailView_->setItemsExpandable(false);
  DetailView_->setExpandsOnDoubleClick(false);
  DetailView_->setSortingEnabled(false);
  DetailView_->setUniformRowHeights(true);
  DetailView_->setAllColumnsShowFocus(true);
  DetailView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DetailView_->header()->setSectionsClickable(false);
  DetailView_->header()->resizeSection(0, 220);

  ListStack_ = new QStackedWidget(this);
  ListStack_->addWidget(ListView_);
  ListStack_->addWidget(DetailView_);

  Preview_ = new TFilePreview(this);

  Splitter_ = new QSplitter(Qt::Vertical, this);
  Splitter_->addWidget(ListStack_);
  Splitter_->addWidget(Preview_);
  Splitter_->setStretchFactor(0, 0);
  Splitter_->setStretchFactor(1, 1);
  Splitter_->setSizes({kFileListHeight, 400});
  Splitter_->setChildrenCollapsible(false);
  layout->addWidget(Splitter_, 1);

  ShellTree_ = new TFormShellTree(this);
  connect(ShellTree_, &TFormShellTree::folderSelected, this, &TFileBrowser::FolderSelected);

  connect(ListView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFileBrowser::ListSelectionChanged);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(ListView_), static_cast<QAbstractItemView*>(DetailView_)}) {
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenItem(ListModel_->filePath(index)); });
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
    view->setDragEnabled(false);
  }
  // Files that appear later (a download, an export: written under a temporary name, then renamed)
  // keep the place the model first gave them: sort again once they are in. The model ignores a sort
  // in the order it already has, so the order is turned over and back.
  const auto resort = [this] {
    if (ResortPending_)
      return;
    ResortPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          ResortPending_ = false;
          ListModel_->sort(0, Qt::DescendingOrder);
          ListModel_->sort(0, Qt::AscendingOrder);
        },
        Qt::QueuedConnection);
  };
  connect(ListModel_, &QAbstractItemModel::rowsInserted, this, resort);
  connect(ListModel_, &QAbstractItemModel::dataChanged, this, resort);
  // Keep the selected item in sight while the folder is refreshed.
  connect(ListModel_, &QFileSystemModel::directoryLoaded, this, [this] {
    const QModelIndex current = ListView_->selectionModel()->currentIndex();
    if (current.isValid())
      FileList()->scrollTo(current);
  });

  connect(BackButton_, &QToolButton::clicked, this, [this] { Back(); });
  connect(UpButton_, &QToolButton::clicked, this, [this] { Up(); });
  connect(DeleteButton_, &QToolButton::clicked, this, [this] { DeleteSelected(true); });
  connect(TreeButton_, &QToolButton::clicked, this, &TFileBrowser::ToggleFolderTree);

  auto* deleteKey = new QAction(this);
  deleteKey->setShortcut(QKeySequence::Delete);
  deleteKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(deleteKey, &QAction::triggered, this, [this] { DeleteSelected(true); });
  ListStack_->addAction(deleteKey);

  DropTimer_ = new QTimer(this);
  DropTimer_->setInterval(kDropTickMs);
  connect(DropTimer_, &QTimer::timeout, this, &TFileBrowser::DropTick);

  ViewGroup_ = new QActionGroup(this);
  ViewGroup_->setExclusive(true);
  ListAction_ = new QAction(tr("List"), ViewGroup_);
  DetailsAction_ = new QAction(tr("Details"), ViewGroup_);
  SymbolsAction_ = new QAction(tr("Symbols"), ViewGroup_);
  for (QAction* action : {ListAction_, DetailsAction_, SymbolsAction_})
    action->setCheckable(true);
  connect(ListAction_, &QAction::triggered, this, [this] { emit viewStyleChanged(SetViewStyle(kViewList)); });
  connect(DetailsAction_, &QAction::triggered, this, [this] { emit viewStyleChanged(SetViewStyle(kViewDetails)); });
  connect(SymbolsAction_, &QAction::triggered, this, [this] { emit viewStyleChanged(SetViewStyle(kViewIcons)); });
  SetViewStyle(kViewList);
}

TFileBrowser::~TFileBrowser()
{
  // Uncouple the tree before the list goes.
  DropTimer_->stop();
  ShellTree_->disconnect(this);
}

void TFileBrowser::SetBatchPages(QWidget* pages)
{
  Preview_->SetBatchPages(pages);
}

void TFileBrowser::SetRtfLoader(TRtfLoader loader)
{
  Preview_->SetRtfLoader(std::move(loader));
}

QList<QAction*> TFileBrowser::ViewActions() const
{
  return {ListAction_, DetailsAction_, SymbolsAction_};
}

QAbstractItemView* TFileBrowser::FileList() const
{
  if (ViewStyle_ == kViewDetails)
    return DetailView_;
  return ListView_;
}

int TFileBrowser::SetViewStyle(int style)
{
  if (style != kViewIcons && style != kViewDetails)
    style = kViewList;
  ViewStyle_ = style;
  if (style == kViewDetails) {
    ListStack_->setCurrentWidget(DetailView_);
    DetailsAction_->setChecked(true);
  } else {
    ListStack_->setCurrentWidget(ListView_);
    if (style == kViewIcons) {
      ListView_->setViewMode(QListView::IconMode);
      ListView_->setFlow(QListView::LeftToRight);
      ListView_->setGridSize(QSize(96, 64));
      ListView_->setIconSize(QSize(32, 32));
      ListView_->setWordWrap(true);
      ListView_->setUniformItemSizes(true);
      SymbolsAction_->setChecked(true);
    } else {
      ListView_->setViewMode(QListView::ListMode);
      ListView_->setFlow(QListView::TopToBottom);
      ListView_->setGridSize(QSize());
      ListView_->setIconSize(QSize(16, 16));
      ListView_->setWordWrap(false);
      // Each column of the list as wide as its longest name: with uniform sizes every
      // name would be cut to the width of the first one.
      ListView_->setUniformItemSizes(false);
      ListAction_->setChecked(true);
    }
    ListView_->setWrapping(true);
    ListView_->setMovement(QListView::Static);
    // A change of view mode resets these; the list takes drops from the gauge tree only.
    ListView_->setDragEnabled(false);
    ListView_->setAcceptDrops(true);
    ListView_->viewport()->setAcceptDrops(true);
    ListView_->setResizeMode(QListView::Adjust);
  }
  const QModelIndex current = ListView_->selectionModel()->currentIndex();
  if (current.isValid())
    FileList()->scrollTo(current);
  return ViewStyle_;
}

bool TFileBrowser::SetFolder(const QString& path)
{
  return ShellTree_->SelectFolder(CleanPath(path));
}

void TFileBrowser::FolderSelected(const QString& path)
{
  const QString native = QDir::toNativeSeparators(path);
  if (PathLabel_->text() != native)
    PathLabel_->setText(native);
  if (QFileInfo(path).isDir())
    History_.Insert(path);
  CurrentFolder_ = path;
  ListModel_->setRootPath(path);
  const QModelIndex root = ListModel_->index(path);
  ListView_->setRootIndex(root);
  DetailView_->setRootIndex(root);
  ListModel_->sort(0, Qt::AscendingOrder);
  emit folderChanged(path);
}

void TFileBrowser::MarkButton(QToolButton* button)
{
  button->setDown(true);
  QTimer::singleShot(250, button, [button] { button->setDown(false); });
}

bool TFileBrowser::Back()
{
  const auto back = History_.TakeBack();
  if (!back) {
    MarkButton(BackButton_);
    return false;
  }
  if (!ShellTree_->SelectFolder(*back)) {
    // The folder has gone since; show the one that is selected again.
    History_.Insert(CurrentFolder_);
    MarkButton(BackButton_);
    return false;
  }
  return true;
}

bool TFileBrowser::Up()
{
  if (!ShellTree_->SelectParent()) {
    MarkButton(UpButton_);
    return false;
  }
  return true;
}

QStringList TFileBrowser::SelectedPaths() const
{
  // The list view selects the name column alone, the details view whole rows.
  QModelIndexList rows;
  for (const QModelIndex& index : ListView_->selectionModel()->selectedIndexes())
    if (index.column() == 0)
      rows << index;
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList paths;
  for (const QModelIndex& index : rows)
    paths << ListModel_->filePath(index);
  return paths;
}

void TFileBrowser::AddListAction(QAction* action)
{
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(ListView_), static_cast<QAbstractItemView*>(DetailView_)}) {
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->addAction(action);
  }
}

QString TFileBrowser::SelectedListPath() const
{
  // Of several selected, the one clicked last (the current one) is shown.
  const QModelIndex current = ListView_->selectionModel()->currentIndex();
  if (current.isValid() && ListView_->selectionModel()->isSelected(current.siblingAtColumn(0)))
    return ListModel_->filePath(current);
  const QModelIndexList rows = ListView_->selectionModel()->selectedIndexes();
  for (const QModelIndex& index : rows)
    if (index.column() == 0)
      return ListModel_->filePath(index);
  return {};
}

bool TFileBrowser::DeleteSelected(bool confirm)
{
  const QString path = SelectedListPath();
  if (path.isEmpty())
    return false;
  const QFileInfo info(path);
  if (confirm) {
    const QString question =
        info.isDir() ? tr("Move the folder \"%1\" and its contents to the trash?") : tr("Move \"%1\" to the trash?");
    if (QMessageBox::question(this, tr("Delete"), question.arg(info.fileName())) != QMessageBox::Yes)
      return false;
  }
  if (!QFile::moveToTrash(path)) {
    QMessageBox::warning(this, tr("Delete"), tr("\"%1\" could not be moved to the trash.").arg(info.fileName()));
    return false;
  }
  return true;
}

void TFileBrowser::OpenItem(const QString& path)
{
  if (!Navigation_ || path.isEmpty())
    return;
  const QFileInfo info(path);
  if (info.isDir())
    SetFolder(path);
  else if (info.exists())
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void TFileBrowser::ListSelectionChanged()
{
  if (SelectingInList_)
    return;
  const QString path = SelectedListPath();
  if (path.isEmpty())
    return;
  emit fileListSelectionChanged();
  ShowFile(path);
}

bool TFileBrowser::SelectInList(const QString& path)
{
  const QString full = CleanPath(path);
  const QModelIndex index =
      QFileInfo(full).absolutePath() == CleanPath(CurrentFolder_) ? ListModel_->index(full) : QModelIndex();
  if (!index.isValid()) {
    // A file from elsewhere (the open dialog, a second start): the list shows no file as the shown one.
    ListView_->selectionModel()->clear();
    return false;
  }
  // A file of a selection of several (for a summary) is made current; the selection stays.
  QItemSelectionModel* selection = ListView_->selectionModel();
  selection->setCurrentIndex(index, selection->isSelected(index)
                                        ? QItemSelectionModel::NoUpdate
                                        : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  FileList()->scrollTo(index);
  return true;
}

void TFileBrowser::ShowFile(const QString& path)
{
  const QString full = CleanPath(path);
  if (full == LastShown_)
    return;
  LastShown_ = full;

  const QString ext = UpperExtension(full);
  Navigation_ = ext != u"KV7";
  const QFileInfo info(full);
  if (ext.isEmpty() || !info.exists() || info.isDir())
    return;

  Preview_->HideAll();
  emit batchActionsEnabled(false);
  emit releaseBatchRequested();
  emit pictureSizeChanged(QString());
  Preview_->SetHeader(full);

  switch (PreviewKindFor(ext, Switches_)) {
    case TPreviewKind::Picture:
      if (Preview_->ShowPicture(full)) {
        const QSize size = Preview_->PictureView()->Image().size();
        emit pictureSizeChanged(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
      }
      break;
    case TPreviewKind::Document:
      Preview_->ShowDocument(full);
      break;
    case TPreviewKind::PlainText:
      Preview_->ShowPlainText(full);
      break;
    case TPreviewKind::Pdf:
      Preview_->ShowPdf(full);
      break;
    case TPreviewKind::Batch:
      emit batchActionsEnabled(true);
      Preview_->ShowBatchPages();
      emit batchFileRequested(full);
      break;
    case TPreviewKind::HeaderOnly:
      break;
  }

  // Select the file in the list (when it lies in the shown folder).
  SelectingInList_ = true;
  if (SelectInList(full))
    FileList()->setFocus();
  SelectingInList_ = false;
}

void TFileBrowser::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // Sizes given before the splitter had its height are scaled with it; the list gets its
  // height once the real height is known, later resizes go to the preview.
  if (!SplitterPlaced_ && Splitter_->height() > 2 * kFileListHeight) {
    SplitterPlaced_ = true;
    Splitter_->setSizes({kFileListHeight, Splitter_->height() - kFileListHeight - Splitter_->handleWidth()});
  }
}

bool TFileBrowser::eventFilter(QObject* watched, QEvent* event)
{
  const bool onList = watched == ListView_->viewport() || watched == DetailView_->viewport();
  if (onList) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasFormat(QLatin1String(kGaugeBatchMimeType))) {
          drag->acceptProposedAction();
          return true;
        }
        break;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasFormat(QLatin1String(kGaugeBatchMimeType))) {
          drop->acceptProposedAction();
          emit gaugeBatchesDropped(drop->mimeData()->data(QLatin1String(kGaugeBatchMimeType)), CurrentFolder_);
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFileBrowser::PlaceFolderTree()
{
  const QPoint buttonTopLeft = TreeButton_->mapToGlobal(QPoint(0, 0));
  const QPoint listTopLeft = ListStack_->mapToGlobal(QPoint(0, 0));
  const QPoint areaBottomRight = mapToGlobal(QPoint(width() - 1, height() - 1));
  const QRect rect(QPoint(buttonTopLeft.x(), listTopLeft.y() - 1),
                   QPoint(areaBottomRight.x() - 1, areaBottomRight.y() - 1));
  ShellTree_->setGeometry(rect);
}

void TFileBrowser::ToggleFolderTree()
{
  if (DropState_ != DropClosed) {
    DropState_ = DropClosed;
    return;
  }
  TreeButton_->setDown(true);
  PlaceFolderTree();
  DropState_ = DropFadingIn;
  DropTimer_->start();
}

void TFileBrowser::DropTick()
{
  const QRect window = ShellTree_->geometry();
  const QPoint cursor = QCursor::pos();
  const bool inside = cursor.x() >= window.left() && cursor.x() <= window.right() &&
                      cursor.y() >= window.top() - HeaderBar_->height() && cursor.y() <= window.bottom();
  switch (DropState_) {
    case DropFadingIn:
      TreeButton_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
      ShellTree_->show();
      ShellTree_->raise();
      Opacity_ += kOpacityStep;
      if (Opacity_ > 240) {
        Opacity_ = 255;
        DropState_ = DropOpen;
      }
      ShellTree_->setWindowOpacity(Opacity_ / 255.0);
      break;
    case DropOpen:
      ShellTree_->Tree()->setFocus();
      if (!inside)
        DropState_ = DropFadingOut;
      break;
    case DropFadingOut:
      if (inside)
        DropState_ = DropFadingIn;
      Opacity_ = Opacity_ < 16 ? 0 : Opacity_ - kOpacityStep;
      ShellTree_->setWindowOpacity(Opacity_ / 255.0);
      if (Opacity_ == 0) {
        ShellTree_->hide();
        DropState_ = DropClosed;
      }
      break;
    default:
      TreeButton_->setDown(false);
      TreeButton_->setIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
      Opacity_ = 0;
      ShellTree_->setWindowOpacity(0);
      DropTimer_->stop();
      ShellTree_->hide();
      break;
  }
}
