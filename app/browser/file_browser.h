#pragma once
// The right-hand side of the main window: header bar (folder path; Back, One level up,
// Delete, Show directory tree), the file list of the current folder, and below a splitter
// the preview area (TFilePreview) in which the window's batch pages are shown as well.
//
// How the main window uses it:
//  - put the widget into the right-hand area; call SetBatchPages(pageControl) once, so the
//    preview shows and hides the batch page control;
//  - add ViewActions() (List, Details, Symbols) to the View menu; store viewStyleChanged()
//    into TSetupData::ViewStyle; call SetViewStyle(ViewStyle) and SetPreviewSwitches(...)
//    when settings are applied; SetFolder(ShellPath) at start, CurrentFolder() at exit;
//  - SetRtfLoader(): the RTF reader for ".rtf" previews (until set, the text is shown plain);
//  - ShowFile(path) is the single entry for the list, "Open file", the command line and
//    the print import. During it the browser emits, in this order and synchronously:
//      batchActionsEnabled(false)   disable Save as, Print and the three exports;
//      releaseBatchRequested()      if a batch is shown: TakeOverPageEdits, then release the
//                                   record (it writes its file when Modified);
//      batchActionsEnabled(true) and batchFileRequested(path)   for a ".kv7" file: create
//                                   the record, set Modified, choose the notes page, make
//                                   Overview current and ShowBatch (the pages are already
//                                   shown by the browser);
//      pictureSizeChanged(text)     status panel 1 ("640x480", or empty).
//  - ForgetLastShownFile() after the window released the record on its own (print import),
//    so that the same file can be shown again;
//  - fileListSelectionChanged(): the user selected another list item; clear the reading
//    list's marked range;
//  - gaugeBatchesDropped(): something dragged from the gauge tree (MIME type
//    kGaugeBatchMimeType) was dropped on the list: download into the given folder.

#include <QPointer>
#include <QWidget>

#include "app/browser/file_preview.h"
#include "app/browser/folder_history.h"
#include "app/browser/preview_kind.h"

class QAbstractItemView;
class QAction;
class QActionGroup;
class QFileSystemModel;
class QLabel;
class QListView;
class QMimeData;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolButton;
class QTreeView;
class TFormShellTree;

inline constexpr char kGaugeBatchMimeType[] = "application/x-kelvo7-gauge-batch";

class TFileBrowser : public QWidget {
  Q_OBJECT
 public:
  // File list view styles as stored in ViewStyle.
  static constexpr int kViewIcons = 0;
  static constexpr int kViewList = 2;
  static constexpr int kViewDetails = 3;

  // Drop-down state of the folder tree.
  enum TDropState { DropClosed = 0, DropFadingIn = 1, DropOpen = 2, DropFadingOut = 3 };

  explicit TFileBrowser(QWidget* parent = nullptr);
  ~TFileBrowser() override;

  void SetBatchPages(QWidget* pages);
  void SetPreviewSwitches(const TPreviewSwitches& switches) { Switches_ = switches; }
  const TPreviewSwitches& PreviewSwitches() const { return Switches_; }
  void SetRtfLoader(TRtfLoader loader);

  // 0 icons, 2 list, 3 details; any other value shows the list. Returns the resulting style.
  int SetViewStyle(int style);
  int ViewStyle() const { return ViewStyle_; }
  QList<QAction*> ViewActions() const;

  // Shows a folder in the tree and the list; false when it is not an existing folder.
  bool SetFolder(const QString& path);
  QString CurrentFolder() const { return CurrentFolder_; }

  void ShowFile(const QString& path);
  QString LastShownFile() const { return LastShown_; }
  void ForgetLastShownFile() { LastShown_.clear(); }
  // Off while the last shown file is a batch file: no folder navigation or shell opening
  // by double-click then.
  bool DoubleClickNavigation() const { return Navigation_; }

  // Header buttons. Back and Up return false (and show their button marked) when there is
  // nowhere to go.
  bool Back();
  bool Up();
  // Moves the selected list item to the trash; asks first when `confirm` is set.
  bool DeleteSelected(bool confirm = true);
  void ToggleFolderTree();

  // The double-click action on a list item (folders open, other files open in their program).
  void OpenItem(const QString& path);
  // Selects a list item by full path (as the user would); false when not in the list.
  bool SelectInList(const QString& path);
  // The list items selected (several with Ctrl or Shift), in list order, as full paths.
  QStringList SelectedPaths() const;
  // An entry of the list's context menu.
  void AddListAction(QAction* action);

  const TFolderHistory& History() const { return History_; }
  TPreviewKind ShownKind() const { return Preview_->VisibleKind(); }
  int DropState() const { return DropState_; }

  QAbstractItemView* FileList() const;
  QFileSystemModel* ListModel() const { return ListModel_; }
  TFormShellTree* FolderTree() const { return ShellTree_; }
  TFilePreview* Preview() const { return Preview_; }
  QLabel* PathLabel() const { return PathLabel_; }
  QToolButton* BackButton() const { return BackButton_; }
  QToolButton* UpButton() const { return UpButton_; }
  QToolButton* DeleteButton() const { return DeleteButton_; }
  QToolButton* TreeButton() const { return TreeButton_; }
  QSplitter* Splitter() const { return Splitter_; }

 signals:
  void releaseBatchRequested();
  void batchFileRequested(const QString& path);
  void batchActionsEnabled(bool enabled);
  void pictureSizeChanged(const QString& text);
  void fileListSelectionChanged();
  void viewStyleChanged(int style);
  void folderChanged(const QString& path);
  void gaugeBatchesDropped(const QByteArray& payload, const QString& folder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FolderSelected(const QString& path);
  void ListSelectionChanged();
  void DropTick();
  void PlaceFolderTree();
  void MarkButton(QToolButton* button);
  QString SelectedListPath() const;

  TPreviewSwitches Switches_;
  TFolderHistory History_;
  QString CurrentFolder_;
  bool ResortPending_ = false;  // a sort after new files is on its way
  QString LastShown_;
  bool Navigation_ = true;
  bool SelectingInList_ = false;
  int ViewStyle_ = kViewList;
  int DropState_ = DropClosed;
  int Opacity_ = 0;

  QLabel* PathLabel_ = nullptr;
  QWidget* HeaderBar_ = nullptr;
  QToolButton* BackButton_ = nullptr;
  QToolButton* UpButton_ = nullptr;
  QToolButton* DeleteButton_ = nullptr;
  QToolButton* TreeButton_ = nullptr;
  QSplitter* Splitter_ = nullptr;
  bool SplitterPlaced_ = false;
  QStackedWidget* ListStack_ = nullptr;
  QListView* ListView_ = nullptr;
  QTreeView* DetailView_ = nullptr;
  QFileSystemModel* ListModel_ = nullptr;
  TFilePreview* Preview_ = nullptr;
  TFormShellTree* ShellTree_ = nullptr;
  QTimer* DropTimer_ = nullptr;
  QActionGroup* ViewGroup_ = nullptr;
  QAction* ListAction_ = nullptr;
  QAction* DetailsAction_ = nullptr;
  QAction* SymbolsAction_ = nullptr;
};
