#pragma once
// The Readings page: the reading list (five columns: number, reading, measuring system,
// limit marker, notes) with block rows, a marked range set with the mouse, the popup menu
// "Delete" / "Activate", and in-place notes in column 4.

#include <QTableView>
#include <QWidget>

#include "batch/ui/reading_list_model.h"
#include "report/page_settings.h"

class QAction;
class QMenu;
class TBatchObject;

// The grid itself: marking with the mouse, the Delete key on a note cell.
class TReadingGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TReadingGrid(QWidget* parent = nullptr);
  TReadingListModel* ListModel() const;
  // Writes a note still being typed into the model.
  void CommitEdit();

 signals:
  void markedRangeChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool FPressedOnCurrent = false;
};

class TReadingsPage : public QWidget {
  Q_OBJECT
 public:
  explicit TReadingsPage(QWidget* parent = nullptr);

  // Rebuilds the list (the marked range and the current cell are kept).
  void ShowBatch(TBatchObject& record, const TPageSettings& settings);
  void ClearBatch();
  // Reading notes from column 4 into the record.
  void TakeOverPageEdits(TBatchObject& record) const;

  void SetUpdating(bool updating) { Updating_ = updating; }

  // Popup menu actions: "Delete" (activate = false) and "Activate" on the marked range;
  // then the range becomes 0..0 and a refresh is requested.
  void ReadingModify(bool activate);
  // The file list selected another item: nothing is marked any more.
  void ClearMarks();

  TReadingGrid* ReadingList() const { return Grid_; }
  TReadingListModel* Model() const { return Model_; }
  QMenu* PopupMenu() const { return Menu_; }
  QAction* DeleteAction() const { return DeleteAction_; }
  QAction* ActivateAction() const { return ActivateAction_; }

 signals:
  void refreshRequested();
  void recordModified();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ReadingsResize();

  TBatchObject* Record_ = nullptr;
  bool Updating_ = false;
  TReadingGrid* Grid_ = nullptr;
  TReadingListModel* Model_ = nullptr;
  QMenu* Menu_ = nullptr;
  QAction* DeleteAction_ = nullptr;
  QAction* ActivateAction_ = nullptr;
};
