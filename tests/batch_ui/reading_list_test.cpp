// The reading list: labels, texts, markers and colours of reading and block rows, marking
// with the mouse, Delete/Activate, and reading notes through TakeOverPageEdits and the file.

#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "batch/ui/readings_page.h"
#include "batch_fixture.h"

namespace {

constexpr int D = kStatusDeleted;
constexpr int G = kStatusInvalid;

QStringList Labels(const TReadingListModel& model)
{
  QStringList labels;
  for (int row = 0; row < model.rowCount(); ++row)
    labels << model.RowLabel(row);
  return labels;
}

TPageSettings Settings(bool showDeleted)
{
  TPageSettings settings;
  settings.ShowDeleteReadings = showDeleted;
  return settings;
}

// Types as a desktop delivers keys: each one to the widget that has the focus then.
void TypeIntoFocus(const QString& text)
{
  for (const QChar c : text)
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Clicks a data row of the grid (model row) in column 1.
void ClickRow(TReadingGrid* grid, int row, Qt::KeyboardModifiers modifiers = {},
              Qt::MouseButton button = Qt::LeftButton)
{
  const QRect cell = grid->visualRect(grid->model()->index(row, 1));
  QTest::mouseClick(grid->viewport(), button, modifiers, cell.center());
}

}  // namespace

class TReadingListTest : public QObject {
  Q_OBJECT
 private slots:
  void labels_data();
  void labels();
  void blockRowTexts();
  void limitMarkersAndColours();
  void backgroundsAndMarkedRange();
  void markAndDeleteThenActivate();
  void otherButtonsKeepTheRange();
  void invalidReadingsCannotBeActivated();
  void notesSurviveTakeOverSaveAndReload();
  void notesRemovedWhenCleared();
  void deleteKeyClearsOneNoteCell();
  void notesOnBlockRowsWithoutFigures();
  void typingIntoTheSelectedNoteCell_data();
  void typingIntoTheSelectedNoteCell();
  void notesLeftAlignedOnEveryDataRow();
  void notesOfHiddenRowsKept();
  void selectionKeptOnRefresh();
  void columnsAndRowHeight();
};

void TReadingListTest::labels_data()
{
  QTest::addColumn<QVector<int>>("statuses");
  QTest::addColumn<int>("blockSize");
  QTest::addColumn<bool>("showDeleted");
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("block size 1, all kinds shown")
      << QVector<int>{3, 3, D, G, 3} << 1 << true << QStringList{"M1|0", "M2|1", "m|2", "g|3", "M3|4"};
  QTest::newRow("block size 1, deleted hidden")
      << QVector<int>{3, 3, D, G, 3} << 1 << false << QStringList{"M1|0", "M2|1", "M3|4"};
  // The third reading of block 1 is deleted: the block row still follows.
  QTest::newRow("block size 3, third deleted, hidden")
      << QVector<int>{3, 3, D, 3, 3, 3} << 3 << false
      << QStringList{"M1/1|0", "M2/1|1", "B|1", "M1/2|3", "M2/2|4", "M3/2|5", "B|2"};
  QTest::newRow("block size 3, third deleted, shown")
      << QVector<int>{3, 3, D, 3, 3, 3} << 3 << true
      << QStringList{"M1/1|0", "M2/1|1", "m|2", "B|1", "M1/2|3", "M2/2|4", "M3/2|5", "B|2"};
  // A block whose readings are all deleted: empty block row, the next carries the same number.
  QTest::newRow("all-deleted block") << QVector<int>{D, D, 3, 3, 3, 3} << 2 << true
                                     << QStringList{"m|0", "m|1",    "B|1",    "M1/1|2", "M2/1|3",
                                                    "B|1", "M1/2|4", "M2/2|5", "B|2"};
  QTest::newRow("all-deleted block, hidden")
      << QVector<int>{D, D, 3, 3} << 2 << false << QStringList{"B|1", "M1/1|2", "M2/1|3", "B|1"};
  // A reading invalid at the source holds no block position.
  QTest::newRow("invalid takes no position")
      << QVector<int>{3, G, 3, 3} << 2 << true << QStringList{"M1/1|0", "g|1", "M2/1|2", "B|1", "M1/2|3"};
  QTest::newRow("readings after the last block")
      << QVector<int>{3, 3, 3} << 2 << true << QStringList{"M1/1|0", "M2/1|1", "B|1", "M1/2|2"};
}

void TReadingListTest::labels()
{
  QFETCH(QVector<int>, statuses);
  QFETCH(int, blockSize);
  QFETCH(bool, showDeleted);
  QFETCH(QStringList, expected);
  QTemporaryDir dir;
  std::vector<TFixtureReading> readings;
  for (int i = 0; i < statuses.size(); ++i)
    readings.push_back({10.0 + i, statuses[i]});
  auto record = MakeBatch(dir, readings, blockSize);
  TReadingListModel model;
  model.Build(*record, Settings(showDeleted));
  QCOMPARE(Labels(model), expected);

  // Column 0 shows the number of active rows only.
  for (int row = 0; row < model.rowCount(); ++row) {
    const QString label = model.RowLabel(row);
    const QString shown = model.CellText(row, TReadingListModel::ColNumber);
    if (label.startsWith(u'M'))
      QCOMPARE(shown, label.mid(1, label.indexOf(u'|') - 1));
    else
      QVERIFY(shown.isEmpty());
  }
}

void TReadingListTest::blockRowTexts()
{
  QTemporaryDir dir;
  // Block 1: three active (mean 12, sd 2); block 2: two active of three (no sd shown).
  auto record = MakeBatch(dir, {{10}, {12}, {14}, {20}, {30, D}, {22}}, 3);
  TReadingListModel model;
  model.Build(*record, Settings(true));
  QCOMPARE(Labels(model), (QStringList{"M1/1|0", "M2/1|1", "M3/1|2", "B|1", "M1/2|3", "m|4", "M2/2|5", "B|2"}));
  QCOMPARE(model.CellText(3, 1), QStringLiteral("x = 12.0 um"));
  QCOMPARE(model.CellText(3, 2), QStringLiteral("o\u00B4= 2.0 um"));
  QCOMPARE(model.CellText(7, 1), QStringLiteral("x = 21.0 um"));
  QCOMPARE(model.CellText(7, 2), QString());
  QCOMPARE(model.CellText(0, 1), QStringLiteral("10 um"));
  QCOMPARE(model.CellText(0, 2), QStringLiteral("fe"));
  QCOMPARE(model.CellText(5, 1), QStringLiteral("30 um"));
  for (int column = 0; column < 5; ++column)
    QCOMPARE(model.CellText(7, column).isEmpty(), column != 1);
}

void TReadingListTest::limitMarkersAndColours()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{20}, {3}, {10, 3, 2}, {30, D}}, 1, 15, 5);
  TReadingListModel model;
  model.Build(*record, Settings(true));
  QCOMPARE(model.CellText(0, 3), QStringLiteral(">>>"));
  QCOMPARE(model.CellText(1, 3), QStringLiteral("<<<"));
  QCOMPARE(model.CellText(2, 3), QString());
  QCOMPARE(model.CellText(2, 2), QStringLiteral("nfe"));
  auto colour = [&](int row, int column) {
    return model.data(model.index(row, column), Qt::ForegroundRole).value<QColor>();
  };
  QCOMPARE(colour(0, 1), QColor(Qt::blue));
  QCOMPARE(colour(0, 3), QColor(Qt::blue));
  QCOMPARE(colour(1, 1), QColor(Qt::red));
  QCOMPARE(colour(0, 0), QColor(Qt::black));
  QCOMPARE(colour(0, 4), QColor(Qt::black));
  // Deleted rows are grey, marker or not.
  QCOMPARE(model.CellText(3, 3), QStringLiteral(">>>"));
  QCOMPARE(colour(3, 1), TReadingListModel::GreyText());

  // A limit change keeps the rows and renews the markers.
  record->SetUpperLimit(25);
  record->ReadingNotes = {{'M', 1, "low"}};
  record->ComputeStatistics();
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  model.Build(*record, Settings(true));
  QCOMPARE(reset.count(), 0);
  QCOMPARE(model.CellText(0, 3), QString());
  QCOMPARE(model.CellText(3, 3), QStringLiteral(">>>"));
  QCOMPARE(model.NoteText(1), QStringLiteral("low"));
  // Another status rebuilds them.
  record->Readings[3].Status = kStatusActive;
  record->ComputeStatistics();
  model.Build(*record, Settings(true));
  QCOMPARE(reset.count(), 1);
  QCOMPARE(model.RowLabel(3), QStringLiteral("M4|3"));

  // Both limits crossed at once (lower above upper): the lower test wins.
  auto odd = MakeBatch(dir, {{10}}, 1, 5, 15, "odd.kv7");
  model.Build(*odd, Settings(true));
  QCOMPARE(model.CellText(0, 3), QStringLiteral("<<<"));
}

void TReadingListTest::backgroundsAndMarkedRange()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {11}, {12, G}, {13}}, 2);
  TReadingListModel model;
  model.Build(*record, Settings(true));
  QCOMPARE(Labels(model), (QStringList{"M1/1|0", "M2/1|1", "B|1", "g|2", "M1/2|3"}));
  auto background = [&](int row, int column) {
    return model.data(model.index(row, column), Qt::BackgroundRole).value<QColor>();
  };
  QCOMPARE(background(2, 1), QColor(192, 220, 192));
  QCOMPARE(background(3, 1), QColor(220, 220, 220));
  QCOMPARE(background(1, 1), QColor(Qt::white));  // grid row 2
  // Nothing marked: the header's column 0 is yellow.
  QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
  model.SetMarkedRange(2, 4);
  QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
  QVERIFY(background(0, 0) != QColor(Qt::yellow));
  QCOMPARE(background(1, 0), QColor(Qt::yellow));
  QCOMPARE(background(2, 0), QColor(Qt::yellow));
  QCOMPARE(background(3, 0), QColor(220, 220, 220));  // grey rows stay grey
  QCOMPARE(background(2, 1), QColor(192, 220, 192));
  // Deleted-mark image in column 0 of deleted rows only.
  QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
}

void TReadingListTest::markAndDeleteThenActivate()
{
  QTemporaryDir dir;
  std::vector<TFixtureReading> readings;
  for (int i = 0; i < 10; ++i)
    readings.push_back({10.0 + i, i == 4 ? D : kStatusActive});
  auto record = MakeBatch(dir, readings, 1);
  TReadingsPage page;
  page.resize(700, 400);
  page.show();
  page.ShowBatch(*record, Settings(true));
  QSignalSpy refresh(&page, &TReadingsPage::refreshRequested);
  TReadingGrid* grid = page.ReadingList();

  // Rows 3 to 7 of the grid: model rows 2 to 6, readings 2 to 6.
  ClickRow(grid, 2);
  QCOMPARE(page.Model()->MarkFirst(), 3);
  QCOMPARE(page.Model()->MarkLast(), 3);
  ClickRow(grid, 6, Qt::ShiftModifier);
  QCOMPARE(page.Model()->MarkFirst(), 3);
  QCOMPARE(page.Model()->MarkLast(), 7);

  page.DeleteAction()->trigger();
  QCOMPARE(refresh.count(), 1);
  QCOMPARE(page.Model()->MarkFirst(), 0);
  QCOMPARE(page.Model()->MarkLast(), 0);
  for (int i = 0; i < 10; ++i)
    QCOMPARE(int(record->Readings[size_t(i)].Status), (i >= 2 && i <= 6) ? D : kStatusActive);

  // The window's refresh: recompute and show again, then activate the same range.
  record->ComputeStatistics();
  page.ShowBatch(*record, Settings(true));
  QCOMPARE(record->StatCount, 5);
  ClickRow(grid, 2);
  ClickRow(grid, 6, Qt::ShiftModifier);
  page.ActivateAction()->trigger();
  QCOMPARE(refresh.count(), 2);
  for (int i = 0; i < 10; ++i)
    QCOMPARE(int(record->Readings[size_t(i)].Status), kStatusActive);
}

void TReadingListTest::otherButtonsKeepTheRange()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{1}, {2}, {3}, {4}, {5}}, 1);
  TReadingsPage page;
  page.resize(700, 400);
  page.show();
  page.ShowBatch(*record, Settings(true));
  TReadingGrid* grid = page.ReadingList();
  ClickRow(grid, 3);
  ClickRow(grid, 1, {}, Qt::RightButton);
  QCOMPARE(page.Model()->MarkFirst(), 4);
  QCOMPARE(page.Model()->MarkLast(), 4);
  ClickRow(grid, 1, Qt::ShiftModifier, Qt::RightButton);
  QCOMPARE(page.Model()->MarkFirst(), 2);
  QCOMPARE(page.Model()->MarkLast(), 4);
  // Shift+click with nothing marked spans from the header row.
  page.ClearMarks();
  ClickRow(grid, 2, Qt::ShiftModifier);
  QCOMPARE(page.Model()->MarkFirst(), 0);
  QCOMPARE(page.Model()->MarkLast(), 3);
  // The marked range survives a refresh.
  page.ShowBatch(*record, Settings(true));
  QCOMPARE(page.Model()->MarkLast(), 3);
}

void TReadingListTest::invalidReadingsCannotBeActivated()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{1, G}, {2, D}, {3}}, 1);
  TReadingsPage page;
  page.ShowBatch(*record, Settings(true));
  page.Model()->SetMarkedRange(1, 3);
  page.ReadingModify(true);
  QCOMPARE(int(record->Readings[0].Status), G);
  QCOMPARE(int(record->Readings[1].Status), kStatusActive);
  page.Model()->SetMarkedRange(1, 3);
  page.ReadingModify(false);
  QCOMPARE(int(record->Readings[0].Status), G);
  QCOMPARE(int(record->Readings[1].Status), kStatusActive);  // it was listed as "m" when marked
  QCOMPARE(int(record->Readings[2].Status), D);
}

void TReadingListTest::notesSurviveTakeOverSaveAndReload()
{
  QTemporaryDir dir;
  const std::vector<TFixtureReading> readings{{10}, {12}, {14}, {16}, {18}, {20}, {22, G}};
  auto record = MakeBatch(dir, readings, 2);
  const std::string file = record->FileName();
  {
    TReadingsPage page;
    page.ShowBatch(*record, Settings(true));
    TReadingListModel* model = page.Model();
    QCOMPARE(Labels(*model),
             (QStringList{"M1/1|0", "M2/1|1", "B|1", "M1/2|2", "M2/2|3", "B|2", "M1/3|4", "M2/3|5", "B|3", "g|6"}));
    // Typed into the grid: the block row of block 2.
    TReadingGrid* grid = page.ReadingList();
    page.resize(700, 400);
    page.show();
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    const QModelIndex blockNote = model->index(5, TReadingListModel::ColNotes);
    grid->setCurrentIndex(blockNote);
    grid->edit(blockNote);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("thick spot"));
    QVERIFY(model->setData(model->index(1, 4), QStringLiteral("  checked  ")));
    QVERIFY(model->setData(model->index(9, 4), QStringLiteral("probe lifted")));
    page.TakeOverPageEdits(*record);  // commits the open editor too
    QCOMPARE(record->ReadingNotes.size(), size_t(3));
    QVERIFY(std::find(record->ReadingNotes.begin(), record->ReadingNotes.end(), TReadingNote{'B', 2, "thick spot"}) !=
            record->ReadingNotes.end());
    QVERIFY(std::find(record->ReadingNotes.begin(), record->ReadingNotes.end(), TReadingNote{'M', 1, "checked"}) !=
            record->ReadingNotes.end());
    QVERIFY(std::find(record->ReadingNotes.begin(), record->ReadingNotes.end(), TReadingNote{'G', 6, "probe lifted"}) !=
            record->ReadingNotes.end());
    QVERIFY(record->Save());
  }
  record.reset();
  TBatchObject reopened(file);
  reopened.ComputeStatistics();
  TReadingListModel model;
  model.Build(reopened, Settings(true));
  QCOMPARE(model.NoteText(5), QStringLiteral("thick spot"));
  QCOMPARE(model.RowLabel(5), QStringLiteral("B|2"));
  QCOMPARE(model.NoteText(1), QStringLiteral("checked"));
  QCOMPARE(model.NoteText(9), QStringLiteral("probe lifted"));
  QCOMPARE(model.NoteText(0), QString());
}

void TReadingListTest::notesRemovedWhenCleared()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}, {14}}, 1);
  record->ReadingNotes = {{'M', 0, "a"}, {'M', 1, "b"}, {'M', 2, "c"}};
  TReadingListModel model;
  model.Build(*record, Settings(true));
  QCOMPARE(model.NoteText(1), QStringLiteral("b"));
  model.setData(model.index(1, 4), QString());
  model.setData(model.index(2, 4), QStringLiteral("c2"));
  model.TakeOverNotes(*record);
  QCOMPARE(record->ReadingNotes, (std::vector<TReadingNote>{{'M', 0, "a"}, {'M', 2, "c2"}}));
  // Blanks only count as empty.
  model.setData(model.index(0, 4), QStringLiteral("   "));
  model.TakeOverNotes(*record);
  QCOMPARE(record->ReadingNotes, (std::vector<TReadingNote>{{'M', 2, "c2"}}));
}

void TReadingListTest::deleteKeyClearsOneNoteCell()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}}, 1);
  record->ReadingNotes = {{'M', 0, "note"}};
  TReadingsPage page;
  page.resize(700, 300);
  page.show();
  page.ShowBatch(*record, Settings(true));
  TReadingGrid* grid = page.ReadingList();
  // Delete on another column changes nothing.
  grid->setCurrentIndex(page.Model()->index(0, 1));
  QTest::keyClick(grid, Qt::Key_Delete);
  QCOMPARE(page.Model()->NoteText(0), QStringLiteral("note"));
  grid->setCurrentIndex(page.Model()->index(0, 4));
  QTest::keyClick(grid, Qt::Key_Delete);
  QCOMPARE(page.Model()->NoteText(0), QString());
  page.TakeOverPageEdits(*record);
  QVERIFY(record->ReadingNotes.empty());
}

void TReadingListTest::notesOnBlockRowsWithoutFigures()
{
  QTemporaryDir dir;
  // Block 1 all deleted (row "B|1" without figures), block 2 active ("B|1" with figures),
  // block 3 all deleted at the end ("B|2" without figures, no block with figures follows).
  auto record = MakeBatch(dir, {{10, D}, {12, D}, {14}, {16}, {18, D}, {20, D}}, 2);
  record->ReadingNotes = {{'B', 1, "kept"}};
  TReadingListModel model;
  model.Build(*record, Settings(true));
  QCOMPARE(Labels(model), (QStringList{"m|0", "m|1", "B|1", "M1/1|2", "M2/1|3", "B|1", "m|4", "m|5", "B|2"}));
  // Column 4 is editable on every row.
  for (int row = 0; row < model.rowCount(); ++row)
    QVERIFY(model.flags(model.index(row, 4)) & Qt::ItemIsEditable);
  // The note of block 1 shows on the block row with figures.
  QCOMPARE(model.NoteText(2), QString());
  QCOMPARE(model.NoteText(5), QStringLiteral("kept"));
  // Taking the edits over twice keeps the note (two rows share the label).
  model.TakeOverNotes(*record);
  model.Build(*record, Settings(true));
  model.TakeOverNotes(*record);
  QCOMPARE(record->ReadingNotes, (std::vector<TReadingNote>{{'B', 1, "kept"}}));

  // A note on the last block row, which has no figures, is stored under its label and
  // comes back on that row.
  QVERIFY(model.setData(model.index(8, 4), QStringLiteral("probe dirty")));
  // A note typed on the first "B|1" joins the one of block 1 rather than replacing it.
  QVERIFY(model.setData(model.index(2, 4), QStringLiteral("all deleted")));
  model.TakeOverNotes(*record);
  QCOMPARE(record->ReadingNotes, (std::vector<TReadingNote>{{'B', 1, "all deleted kept"}, {'B', 2, "probe dirty"}}));
  model.Build(*record, Settings(true));
  QCOMPARE(model.NoteText(8), QStringLiteral("probe dirty"));
  QCOMPARE(model.NoteText(5), QStringLiteral("all deleted kept"));
  // Clearing the row that shows a shared note removes it.
  QVERIFY(model.setData(model.index(5, 4), QString()));
  model.TakeOverNotes(*record);
  QCOMPARE(record->ReadingNotes, (std::vector<TReadingNote>{{'B', 2, "probe dirty"}}));
}

void TReadingListTest::typingIntoTheSelectedNoteCell_data()
{
  QTest::addColumn<int>("row");
  QTest::newRow("reading row") << 0;
  QTest::newRow("block row") << 2;
}

void TReadingListTest::typingIntoTheSelectedNoteCell()
{
  QFETCH(int, row);
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}, {14}, {16}}, 2);
  TReadingsPage page;
  page.resize(700, 300);
  page.show();
  QApplication::setActiveWindow(&page);
  QVERIFY(QTest::qWaitForWindowActive(&page));
  page.ShowBatch(*record, Settings(true));
  TReadingGrid* grid = page.ReadingList();
  const QModelIndex cell = page.Model()->index(row, TReadingListModel::ColNotes);
  // Selected by a click, then typed into at once: every character arrives.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  QTRY_COMPARE(grid->currentIndex(), cell);
  QCOMPARE(QApplication::focusWidget(), grid);
  TypeIntoFocus(QStringLiteral("note1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The editor closes once the key has been handled.
  QTRY_COMPARE(page.Model()->NoteText(row), QStringLiteral("note1"));
  // Clicked again while selected and typed into at once: every character arrives.
  QTRY_COMPARE(QApplication::focusWidget(), grid);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  TypeIntoFocus(QStringLiteral("note2"));
  page.TakeOverPageEdits(*record);
  QCOMPARE(page.Model()->NoteText(row), QStringLiteral("note1note2"));
}

void TReadingListTest::notesLeftAlignedOnEveryDataRow()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}, {14, D}, {16, D}}, 2);
  TReadingListModel model;
  model.Build(*record, Settings(true));
  for (int row = 0; row < model.rowCount(); ++row) {
    const auto alignment = model.index(row, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    QVERIFY2(alignment & Qt::AlignLeft, qPrintable(model.RowLabel(row)));
    QVERIFY(model.index(row, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter);
  }
}

void TReadingListTest::notesOfHiddenRowsKept()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12, D}, {14}}, 1);
  record->ReadingNotes = {{'M', 1, "on a deleted reading"}};
  TReadingListModel model;
  model.Build(*record, Settings(false));
  QCOMPARE(model.rowCount(), 2);
  model.TakeOverNotes(*record);
  QCOMPARE(record->ReadingNotes.size(), size_t(1));
  model.Build(*record, Settings(true));
  QCOMPARE(model.NoteText(1), QStringLiteral("on a deleted reading"));
}

void TReadingListTest::selectionKeptOnRefresh()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{1}, {2}, {3}, {4}}, 1);
  TReadingsPage page;
  page.ShowBatch(*record, Settings(true));
  page.ReadingList()->setCurrentIndex(page.Model()->index(2, 3));
  page.ShowBatch(*record, Settings(true));
  QCOMPARE(page.ReadingList()->currentIndex().row(), 2);
  QCOMPARE(page.ReadingList()->currentIndex().column(), 3);
}

void TReadingListTest::columnsAndRowHeight()
{
  TReadingsPage page;
  page.resize(800, 300);
  page.show();
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  TReadingGrid* grid = page.ReadingList();
  // The layout's widths, wider only where the (bold) caption would be cut.
  const int layout[] = {75, 110, 120, 80};
  QHeaderView* header = grid->horizontalHeader();
  int used = 0;
  for (int column = 0; column < 4; ++column) {
    QCOMPARE(grid->columnWidth(column), std::max(layout[column], header->sectionSizeHint(column)));
    used += grid->columnWidth(column);
  }
  for (int column = 0; column < 5; ++column)
    QVERIFY(header->sectionSizeHint(column) <= grid->columnWidth(column));
  // The notes take the rest: the page width minus 410 with the layout's widths.
  QCOMPARE(grid->columnWidth(4), 800 - used - 25);
  QCOMPARE(grid->verticalHeader()->defaultSectionSize(), grid->fontMetrics().height() + 5);
  QCOMPARE(page.Model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Measuring system"));
}

QTEST_MAIN(TReadingListTest)
#include "reading_list_test.moc"
