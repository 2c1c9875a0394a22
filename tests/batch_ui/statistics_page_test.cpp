// The Statistics page: texts for known batches, limit editing (swap, parse failure,
// unchanged texts), the block-size edit, the key filter with unit completion.

#include <QLabel>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "batch/batch_acceptance.h"
#include "batch/ui/acceptance_dialog.h"
#include "batch/ui/batch_stat_pages.h"
#include "batch/ui/reading_list_model.h"
#include "batch/ui/limit_edit.h"
#include "batch/ui/readings_page.h"
#include "batch/ui/statistics_page.h"
#include "batch_fixture.h"

namespace {

// Returns default page settings. The tests below that need a decimal comma, a different base unit
// or default acceptance criteria build their own TPageSettings instead.
TPageSettings Settings()
{
  return TPageSettings{};
}

}  // namespace

// Qt Test case for the Statistics page, the limit edit and its key filter, the combined
// TBatchStatPages, the acceptance box and its dialog. Each slot builds its batch in a
// QTemporaryDir through MakeBatch, so no file outlives the test.
class TStatisticsPageTest : public QObject {
  Q_OBJECT
 private slots:
  void textsForKnownBatch();
  void textsWithoutBlocks();
  void textsWithCommaSeparator();
  void upperBelowLowerMovesLower();
  void lowerAboveUpperMovesUpper();
  void unreadableLimitRemovesIt();
  void unchangedTextsKeepExactLimits();
  void blockSizeEdit();
  void editsIgnoredWhileUpdating();
  void modificationWarningOnEntry();
  void keyFilter_data();
  void keyFilter();
  void typingCompletesUnits();
  void enterLeavesTheEdit();
  void pagesForTheWindow();
  void acceptanceBox();
  void criteriaOfThisBatch();
  void criteriaDialogFields_data();
  void criteriaDialogFields();
  void pageReflows_data();
  void pageReflows();
};

void TStatisticsPageTest::textsForKnownBatch()
{
  QTemporaryDir dir;
  // Readings 10, 12 and 14 with upper limit 15 and lower limit 5. The mean is 12 and the sample sd
  // is sqrt((4+0+4)/2) = 2. The variation is 2/12 = 16.67%. Cp is (15−5)/(6·2) = 0.833 and Cpk is
  // min(15−12, 12−5)/(3·2) = 0.500. The range is 14−10 = 4.
  auto record = MakeBatch(dir, {{10}, {12}, {14}}, 1, 15, 5);
  record->SetOffset(1.5);
  TStatisticsPage page;
  page.ShowBatch(*record, Settings());
  // All three values lie between the limits, so the upper and lower counts are 0 and the in-limit
  // count is 3 (100%).
  QCOMPARE(page.StatUpperCnt->text(), QStringLiteral("(0%)       0"));
  QCOMPARE(page.StatInCnt->text(), QStringLiteral("(100%)       3"));
  QCOMPARE(page.StatLowerCnt->text(), QStringLiteral("(0%)       0"));
  QCOMPARE(page.StatCnt->text(), QStringLiteral("(100%)       3"));
  QCOMPARE(page.StatMean->text(), QStringLiteral("12.0 um"));
  QCOMPARE(page.StatStdDev->text(), QStringLiteral("2.0 um"));
  QCOMPARE(page.StatVar->text(), QStringLiteral("16.67%"));
  QCOMPARE(page.StatMedian->text(), QStringLiteral("12 um"));
  QCOMPARE(page.StatCp->text(), QStringLiteral("0.833"));
  QCOMPARE(page.StatCpk->text(), QStringLiteral("0.500"));
  QCOMPARE(page.StatUpperLimit->text(), QStringLiteral("15 um"));
  QCOMPARE(page.StatLowerLimit->text(), QStringLiteral("5 um"));
  QCOMPARE(page.StatLimitArea->text(), QStringLiteral("10 um"));
  QCOMPARE(page.StatMax->text(), QStringLiteral("14 um"));
  QCOMPARE(page.StatMin->text(), QStringLiteral("10 um"));
  QCOMPARE(page.StatMeasArea->text(), QStringLiteral("4 um"));
  QCOMPARE(page.StatBlockSize->text(), QStringLiteral("1"));
  QCOMPARE(page.StatOffset->text(), QStringLiteral("1.5 um"));
  // No roughness is set on this batch, so the page shows the no-value text.
  QCOMPARE(page.StatRough->text(), QStringLiteral("---"));

  // Counts against the limits: block means 4, 10, 16.
  auto spread = MakeBatch(dir, {{4}, {10}, {16}}, 1, 15, 5, "spread.kv7");
  page.ShowBatch(*spread, Settings());
  // With limits 15/5, the value 16 counts above, 10 counts inside and 4 counts below: one of three
  // each, shown as 33%.
  QCOMPARE(page.StatUpperCnt->text(), QStringLiteral("(33%)       1"));
  QCOMPARE(page.StatInCnt->text(), QStringLiteral("(33%)       1"));
  QCOMPARE(page.StatLowerCnt->text(), QStringLiteral("(33%)       1"));
}

void TStatisticsPageTest::textsWithoutBlocks()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10, kStatusDeleted}}, 1);
  TStatisticsPage page;
  page.ShowBatch(*record, Settings());
  // The only reading is deleted, so nothing is counted. The total still shows 100%, but the
  // per-limit percentages stay empty because there is nothing to divide by.
  QCOMPARE(page.StatCnt->text(), QStringLiteral("(100%)       0"));
  QCOMPARE(page.StatUpperCnt->text(), QStringLiteral("()       0"));
  QCOMPARE(page.StatMax->text(), QStringLiteral("---"));
  QCOMPARE(page.StatMin->text(), QStringLiteral("---"));
  QCOMPARE(page.StatMeasArea->text(), QStringLiteral("---"));
  QCOMPARE(page.StatCp->text(), QStringLiteral("---"));
  QCOMPARE(page.StatLimitArea->text(), QStringLiteral("---"));
  QCOMPARE(page.StatUpperLimit->text(), QStringLiteral("---"));
}

void TStatisticsPageTest::textsWithCommaSeparator()
{
  QTemporaryDir dir;
  // The upper limit of 2500 is stored in um and shown as 2.500 mm. The mean of 10.2, 12.4 and 14.6
  // is 12.4.
  auto record = MakeBatch(dir, {{10.2}, {12.4}, {14.6}}, 1, 2500);
  TPageSettings settings;
  settings.Display.DecimalSeparator = ',';
  TStatisticsPage page;
  page.ShowBatch(*record, settings);
  QCOMPARE(page.StatMean->text(), QStringLiteral("12,40 um"));
  QCOMPARE(page.StatUpperLimit->text(), QStringLiteral("2,500 mm"));
  // Leaving the edit unchanged keeps the limit; a typed comma value is read.
  page.RefreshStats(page.StatUpperLimit);
  QCOMPARE(record->UpperLimit(), 2500.0);
  page.StatUpperLimit->setText(QStringLiteral("0,5 mm"));
  // "0,5 mm" is read with the comma as decimal separator and stored as 500 um.
  page.RefreshStats(page.StatUpperLimit);
  QCOMPARE(record->UpperLimit(), 500.0);
}

void TStatisticsPageTest::upperBelowLowerMovesLower()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}}, 1, 15, 5);
  TStatisticsPage page;
  page.ShowBatch(*record, Settings());
  QSignalSpy refresh(&page, &TStatisticsPage::refreshRequested);
  // A bare number without unit is taken as um, as the 3.0 below shows. Since it lies under the
  // lower limit of 5, the lower limit is pulled down to it.
  page.StatUpperLimit->setText(QStringLiteral("3"));
  page.RefreshStats(page.StatUpperLimit);
  QCOMPARE(record->UpperLimit(), 3.0);
  QCOMPARE(record->LowerLimit(), 3.0);
  // A limit change asks the window to refresh exactly once, even though both limits moved.
  QCOMPARE(refresh.count(), 1);
}

void TStatisticsPageTest::lowerAboveUpperMovesUpper()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}}, 1, 15, 5);
  TStatisticsPage page;
  page.ShowBatch(*record, Settings());
  // The comma value is read even with default settings. 0.02 mm is 20 um, above the upper limit of
  // 15, so the upper limit is raised to 20.
  page.StatLowerLimit->setText(QStringLiteral("0,02 mm"));
  page.RefreshStats(page.StatLowerLimit);
  QCOMPARE(record->LowerLimit(), 20.0);
  QCOMPARE(record->UpperLimit(), 20.0);
}

void TStatisticsPageTest::unreadableLimitRemovesIt()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}}, 1, 15, 5);
  TStatisticsPage page;
  page.ShowBatch(*record, Settings());
  // Text that does not parse leaves the upper limit with no value. The other limit is not touched.
  page.StatUpperLimit->setText(QStringLiteral("---x"));
  page.RefreshStats(page.StatUpperLimit);
  QVERIFY(IsNoValue(record->UpperLimit()));
  QCOMPARE(record->LowerLimit(), 5.0);
}

void TStatisticsPageTest::unchangedTextsKeepExactLimits()
{
  QTemporaryDir dir;
  // 50 um is shown as 1.969 mils; reading that back would give 50.0126 um.
  auto record = MakeBatch(dir, {{10}}, 1, 50, 12.345);
  TPageSettings settings;
  settings.Display.BaseUnit = 3;
  TStatisticsPage page;
  page.ShowBatch(*record, settings);
  QCOMPARE(page.StatUpperLimit->text(), QStringLiteral("1.969 mils"));
  // The flag is cleared first, so the checks below prove that RefreshStats on unchanged texts
  // neither marks the record nor emits recordModified.
  record->SetModified(false);
  QSignalSpy modified(&page, &TStatisticsPage::recordModified);
  page.RefreshStats(page.StatUpperLimit);
  page.RefreshStats(page.StatLowerLimit);
  QCOMPARE(record->UpperLimit(), 50.0);
  QCOMPARE(record->LowerLimit(), 12.345);
  QCOMPARE(modified.count(), 0);
  QVERIFY(!record->Modified());
}

void TStatisticsPageTest::blockSizeEdit()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}, {14}, {16}}, 1);
  TStatisticsPage page;
  page.ShowBatch(*record, Settings());
  QSignalSpy refresh(&page, &TStatisticsPage::refreshRequested);
  // Setting the block-size text requests a refresh at once. The record's block size changes only
  // when TakeOverPageEdits copies the edit over.
  page.StatBlockSize->setText(QStringLiteral("2"));
  QCOMPARE(refresh.count(), 1);
  page.TakeOverPageEdits(*record);
  QCOMPARE(record->BlockSize(), 2);
  // An empty block-size text requests nothing.
  page.StatBlockSize->setText(QString());
  QCOMPARE(refresh.count(), 1);
  page.TakeOverPageEdits(*record);
  QCOMPARE(record->BlockSize(), 2);
  // Two digits at most, digits only.
  page.StatBlockSize->clear();
  // The edit drops the letter and stops after two digits, so "1a23" becomes "12".
  QTest::keyClicks(page.StatBlockSize, QStringLiteral("1a23"));
  QCOMPARE(page.StatBlockSize->text(), QStringLiteral("12"));
  // A zero block size with surrounding blanks does not stay zero. After the take-over and
  // recompute the batch has blocks of 1.
  page.StatBlockSize->setText(QStringLiteral(" 0 "));
  page.TakeOverPageEdits(*record);
  record->ComputeStatistics();
  QCOMPARE(record->BlockSize(), 1);
}

void TStatisticsPageTest::editsIgnoredWhileUpdating()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}}, 1, 15, 5);
  TStatisticsPage page;
  QSignalSpy refresh(&page, &TStatisticsPage::refreshRequested);
  // RefreshStats before any batch is shown has no record to change and must not crash or emit.
  page.RefreshStats(page.StatUpperLimit);  // no record
  page.ShowBatch(*record, Settings());
  QCOMPARE(refresh.count(), 0);  // filling the block-size edit asks for nothing
  // While updating, edits of the limits are not applied. This is the state the window uses while
  // it refills the page.
  page.SetUpdating(true);
  page.StatUpperLimit->setText(QStringLiteral("1"));
  page.RefreshStats(page.StatUpperLimit);
  QCOMPARE(record->UpperLimit(), 15.0);
  page.SetUpdating(false);
  // After ClearBatch the page no longer holds the record, so the same edit again changes nothing
  // and requests no refresh.
  page.ClearBatch();
  page.RefreshStats(page.StatUpperLimit);
  QCOMPARE(record->UpperLimit(), 15.0);
  QCOMPARE(refresh.count(), 0);
}

void TStatisticsPageTest::modificationWarningOnEntry()
{
  QTemporaryDir dir;
  // Only an upper limit is given, so the lower-limit edit shows "---". That still counts as text
  // for the warning.
  auto record = MakeBatch(dir, {{10}}, 1, 15);
  TStatisticsPage page;
  page.show();
  QApplication::setActiveWindow(&page);
  QVERIFY(QTest::qWaitForWindowActive(&page));
  page.ShowBatch(*record, Settings());
  // The focus starts on the page itself, so each setFocus below is a fresh entry into an edit.
  page.setFocus();
  QSignalSpy warn(&page, &TStatisticsPage::modificationWarningRequested);
  page.StatUpperLimit->setFocus(Qt::MouseFocusReason);
  QCOMPARE(warn.count(), 1);
  page.StatLowerLimit->setFocus(Qt::TabFocusReason);  // "---" is text too
  QCOMPARE(warn.count(), 2);
  page.StatBlockSize->setFocus(Qt::BacktabFocusReason);
  QCOMPARE(warn.count(), 3);
  // The window giving the focus back is no new entry.
  page.StatBlockSize->clearFocus();
  // Focus returning with the window (ActiveWindowFocusReason) does not count as the user entering
  // the edit.
  page.StatBlockSize->setFocus(Qt::ActiveWindowFocusReason);
  QCOMPARE(warn.count(), 3);
  // A blank edit gives no warning on entry, because there is no value the user could be about to
  // change.
  page.StatUpperLimit->setText(QStringLiteral("  "));
  page.StatUpperLimit->setFocus(Qt::MouseFocusReason);
  QCOMPARE(warn.count(), 3);

  // Focus the program moves (a page shown again) is no entry; typing there is.
  page.StatUpperLimit->setText(QStringLiteral("15"));
  page.setFocus(Qt::MouseFocusReason);
  // OtherFocusReason, the reason used when the program moves focus, gives no warning. The warning
  // then comes with the first typed character, not with cursor keys, and only once per entry.
  page.StatUpperLimit->setFocus(Qt::OtherFocusReason);
  QCOMPARE(warn.count(), 3);
  QTest::keyClick(page.StatUpperLimit, Qt::Key_Left);
  QCOMPARE(warn.count(), 3);
  QTest::keyClicks(page.StatUpperLimit, QStringLiteral("1"));
  QCOMPARE(warn.count(), 4);
  QTest::keyClicks(page.StatUpperLimit, QStringLiteral("2"));
  QCOMPARE(warn.count(), 4);
}

void TStatisticsPageTest::keyFilter_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("cursor");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("accepted");
  // The expected text is built in keyFilter by inserting the returned character at the returned
  // cursor. When the filter completed a unit name, the completed text is used instead of the
  // original.
  QTest::addColumn<QString>("result");  // text after the character went in

  QTest::newRow("digit") << "12" << 2 << "3" << true << "123";
  QTest::newRow("letter not in unit names") << "12" << 2 << "x" << false << "12";
  QTest::newRow("capital letter") << "12" << 2 << "M" << false << "12";
  QTest::newRow("comma") << "12" << 2 << "," << true << "12,";
  // Typing "m" after the space gives "12 mm". The filter returns a completed text and cursor, and
  // the "m" goes in at that cursor.
  QTest::newRow("m completes mm") << "12 " << 3 << "m" << true << "12 mm";
  // Typing "i" at cursor 4 of "12 mm", just after the first m, switches the name to "mils".
  QTest::newRow("i after m completes mils") << "12 mm" << 4 << "i" << true << "12 mils";
  QTest::newRow("c completes cm") << "1 " << 2 << "c" << true << "1 cm";
  // The micro sign is accepted but turned into the letter u, giving the same text as typing "u".
  QTest::newRow("micro sign becomes um") << "5 " << 2 << QString(QChar(0xB5)) << true << "5 um";
  QTest::newRow("u completes um") << "5 " << 2 << "u" << true << "5 um";
  QTest::newRow("in completes inch") << "2 i" << 3 << "n" << true << "2 inch";
  QTest::newRow("no letters, no completion") << "1" << 1 << "." << true << "1.";
  // "h" passes the filter, but since no unit name starts with it, nothing is completed and the
  // text stays "2 h".
  QTest::newRow("h alone: no name holds it first") << "2 " << 2 << "h" << true << "2 h";
}

void TStatisticsPageTest::keyFilter()
{
  QFETCH(QString, text);
  QFETCH(int, cursor);
  QFETCH(QString, typed);
  QFETCH(bool, accepted);
  QFETCH(QString, result);
  // The third argument is passed as 0 in every row. The returned Char, not the typed one, is what
  // goes into the text, which is how the micro sign becomes u.
  const TLimitKeyResult r = FilterLimitKey(text, cursor, 0, typed.at(0));
  QCOMPARE(r.Accepted, accepted);
  if (!accepted)
    return;
  QString after = r.Completed ? r.Text : text;
  const int at = r.Completed ? r.Cursor : cursor;
  after.insert(at, r.Char);
  QCOMPARE(after, result);
}

void TStatisticsPageTest::typingCompletesUnits()
{
  TLimitEdit edit;
  // After "12 m" the edit holds "12 mm" with the cursor at 4, between the typed m and the
  // completed one.
  QTest::keyClicks(&edit, QStringLiteral("12 m"));
  QCOMPARE(edit.text(), QStringLiteral("12 mm"));
  QCOMPARE(edit.cursorPosition(), 4);
  QTest::keyClicks(&edit, QStringLiteral("i"));
  QCOMPARE(edit.text(), QStringLiteral("12 mils"));
  // After "i" the text is "12 mils" with the cursor just after the i, at 5. Backspace removes that
  // i, giving "12 mls", and no new completion happens.
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QCOMPARE(edit.text(), QStringLiteral("12 mls"));
  edit.clear();
  // Both '#' and 'q' are rejected by the filter, because q is in no unit name, so only the digits
  // remain.
  QTest::keyClicks(&edit, QStringLiteral("7#q8"));
  QCOMPARE(edit.text(), QStringLiteral("78"));
}

void TStatisticsPageTest::enterLeavesTheEdit()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}}, 1, 15, 5);
  TStatisticsPage page;
  page.show();
  QApplication::setActiveWindow(&page);
  QVERIFY(QTest::qWaitForWindowActive(&page));
  page.ShowBatch(*record, Settings());
  page.StatUpperLimit->setFocus();
  page.StatUpperLimit->selectAll();
  QTest::keyClicks(page.StatUpperLimit, QStringLiteral("20"));
  // Return moves the focus out of the edit, and the typed 20 is applied to the record as part of
  // that.
  QTest::keyClick(page.StatUpperLimit, Qt::Key_Return);
  QVERIFY(!page.StatUpperLimit->hasFocus());
  QCOMPARE(record->UpperLimit(), 20.0);
}

void TStatisticsPageTest::pagesForTheWindow()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{10}, {12}, {14}, {16}}, 2, 15, 5);
  QWidget window;
  TBatchStatPages pages(&window);
  QSignalSpy refresh(&pages, &TBatchStatPages::refreshRequested);
  // The window's flag is kept while the pages are filled.
  pages.SetUpdating(true);
  pages.ShowBatch(*record, TPageSettings{});
  QVERIFY(pages.Updating());
  pages.StatisticsPage()->StatBlockSize->setText(QStringLiteral("3"));
  QCOMPARE(refresh.count(), 0);
  pages.SetUpdating(false);
  pages.StatisticsPage()->StatBlockSize->setText(QStringLiteral("1"));
  QCOMPARE(refresh.count(), 1);
  pages.ReadingsPage()->Model()->setData(pages.ReadingsPage()->Model()->index(0, 4), QStringLiteral("n"));
  // One take-over gathers both pages' edits: the block size from the Statistics page and the note
  // from the reading list.
  pages.TakeOverPageEdits(*record);
  QCOMPARE(record->BlockSize(), 1);
  QCOMPARE(record->ReadingNotes, (std::vector<TReadingNote>{{'M', 0, "n"}}));
  // Marks are grid rows counted from 1, so rows 1 to 2 cover model row 0, which is reading 0.
  // ReadingModify(false) deletes it and requests the second refresh.
  pages.ReadingsPage()->Model()->SetMarkedRange(1, 2);
  pages.ReadingsPage()->ReadingModify(false);
  QCOMPARE(refresh.count(), 2);
  // Released record: the edits reach nothing.
  pages.ClearBatch();
  pages.StatisticsPage()->StatUpperLimit->setText(QStringLiteral("1"));
  pages.StatisticsPage()->RefreshStats(pages.StatisticsPage()->StatUpperLimit);
  pages.ReadingsPage()->ReadingModify(true);
  QCOMPARE(record->UpperLimit(), 15.0);
  QCOMPARE(int(record->Readings[0].Status), kStatusDeleted);
  QCOMPARE(pages.ReadingsPage()->Model()->rowCount(), 0);
}

void TStatisticsPageTest::acceptanceBox()
{
  QTemporaryDir dir;
  // 79 is below 80 % of the NDFT 100; blocks of one.
  auto record = MakeBatch(dir, {{100}, {120}, {79}, {130}}, 1);
  TStatisticsPage page;
  page.ShowBatch(*record, Settings());
  QVERIFY(page.StatAcceptVerdict->text().contains(QStringLiteral("No acceptance criteria")));

  // The settings' criteria apply to a batch without its own.
  TPageSettings settings = Settings();
  // These default criteria from the settings apply only because the batch has none of its own.
  // With NDFT 70 all four readings pass.
  settings.AcceptanceDefaults.Standard = TAcceptanceStandard::Pspc;
  settings.AcceptanceDefaults.Ndft = 70;
  page.ShowBatch(*record, settings);
  QVERIFY(page.StatAcceptVerdict->text().contains(QStringLiteral("IMO PSPC 90/10, NDFT 70 um")));
  QVERIFY(page.StatAcceptVerdict->text().contains(QStringLiteral("PASS")));

  // The batch's own criteria win.
  TAcceptanceCriteria iso;
  iso.Standard = TAcceptanceStandard::Iso19840;
  iso.Ndft = 100;
  // Once the batch carries its own ISO criteria they are shown instead of the settings' PSPC ones,
  // and the 79 reading makes the verdict FAIL.
  SetAcceptanceCriteria(*record, iso);
  page.ShowBatch(*record, settings);
  QVERIFY(page.StatAcceptVerdict->text().contains(QStringLiteral("ISO 19840, NDFT 100 um")));
  QVERIFY(page.StatAcceptVerdict->text().contains(QStringLiteral("FAIL")));
  QVERIFY(page.StatAcceptLines->text().contains(QStringLiteral("Readings below 80 % of NDFT (80 um):")));

  // The reading list marks the reading that broke a criterion.
  TReadingListModel model;
  model.Build(*record, settings);
  // RowOfReading maps reading index 2 to its list row. It is checked for a non-negative value
  // before use as a row.
  const int row = model.RowOfReading(2);
  QVERIFY(row >= 0);
  const QModelIndex cell = model.index(row, TReadingListModel::ColReading);
  // The role holds a bit set with one bit per TCriterionId. Only the IsoBelowLow bit is set for
  // this reading, and the row gets the broken-criteria background.
  QCOMPARE(model.data(cell, TReadingListModel::BrokenCriteriaRole).toUInt(), 1u << unsigned(TCriterionId::IsoBelowLow));
  QCOMPARE(model.data(cell, Qt::BackgroundRole).value<QColor>(), TReadingListModel::BrokenBackground());
  QCOMPARE(model
               .data(model.index(model.RowOfReading(0), TReadingListModel::ColReading),
                     TReadingListModel::BrokenCriteriaRole)
               .toUInt(),
           0u);
  // The criteria call leaves the record modified, so the flag is cleared at the end of the test.
  record->SetModified(false);
}

void TStatisticsPageTest::criteriaOfThisBatch()
{
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{100}, {120}, {79}, {130}}, 1);
  const std::string path = record->FileName();
  TStatisticsPage page;
  page.ShowBatch(*record, Settings());
  QSignalSpy refresh(&page, &TStatisticsPage::refreshRequested);
  int asked = 0;
  bool answer = true;
  // These two hooks replace the confirmation question and the criteria dialog. The counters record
  // how often each is used, and the answers are set from the test.
  page.ConfirmModification = [&] {
    ++asked;
    return answer;
  };
  TAcceptanceCriteria iso;
  iso.Standard = TAcceptanceStandard::Iso19840;
  iso.Ndft = 100;
  iso.MaxDft = 300;
  std::optional<TAcceptanceCriteria> entered = iso;
  QList<TAcceptanceCriteria> shownCriteria;
  page.AskCriteria = [&](const TAcceptanceCriteria& shown, bool) {
    shownCriteria << shown;
    return entered;
  };

  // Criteria where there were none: nothing to warn about.
  QVERIFY(page.btnCriteria->isEnabled());
  // The batch has no criteria yet, so no confirmation is asked. The entered ISO criteria are
  // stored in the header, the record is marked modified and one refresh is requested.
  page.btnCriteria->click();
  QCOMPARE(asked, 0);
  QCOMPARE(refresh.count(), 1);
  QVERIFY(HasOwnAcceptanceCriteria(record->Header()));
  QVERIFY(record->Modified());
  page.ShowBatch(*record, Settings());
  QVERIFY(page.StatAcceptVerdict->text().contains(QStringLiteral("ISO 19840, NDFT 100 um, maximum 300 um")));
  // The dialog showed the defaults (none) at first.
  QCOMPARE(shownCriteria.size(), 1);
  // The dialog was first filled from the settings' defaults, which here have no standard.
  QCOMPARE(shownCriteria[0].Standard, TAcceptanceStandard::None);

  // Changing them warns; No changes nothing.
  answer = false;
  entered = TAcceptanceCriteria{};
  // The batch now has its own criteria, so changing them needs confirmation. The answer No leaves
  // the criteria and the refresh count unchanged.
  page.EditAcceptanceCriteria();
  QCOMPARE(asked, 1);
  QCOMPARE(refresh.count(), 1);
  QVERIFY(HasOwnAcceptanceCriteria(record->Header()));

  // Kept in the batch file.
  record.reset();
  // The record is reopened from the same path, and the ISO criteria come back from the file equal
  // to what was entered.
  record = std::make_unique<TBatchObject>(path);
  QVERIFY(HasOwnAcceptanceCriteria(record->Header()));
  QCOMPARE(AcceptanceCriteriaOf(record->Header(), TAcceptanceCriteria{}), iso);

  // Back to the defaults.
  page.ShowBatch(*record, Settings());
  answer = true;
  // Entering criteria without a standard, with the change confirmed, removes the batch's own
  // criteria. The batch then falls back to the defaults.
  page.EditAcceptanceCriteria();
  QCOMPARE(asked, 2);
  QCOMPARE(refresh.count(), 2);
  QVERIFY(!HasOwnAcceptanceCriteria(record->Header()));
  // This time the batch's own were shown.
  QCOMPARE(shownCriteria.last(), iso);
  record->SetModified(false);
}

void TStatisticsPageTest::criteriaDialogFields_data()
{
  QTest::addColumn<int>("standard");
  QTest::addColumn<bool>("defaults");
  // NDFT, ISO maximum, SSPC minimum, SSPC maximum, level.
  QTest::addColumn<QList<bool>>("enabled");
  // The enabled list is in the order of the field comment above: NDFT, ISO maximum, SSPC minimum,
  // SSPC maximum and level.
  QTest::newRow("ISO 19840") << int(TAcceptanceStandard::Iso19840) << false << QList<bool>{true, true, false, false, false};
  QTest::newRow("PSPC") << int(TAcceptanceStandard::Pspc) << false << QList<bool>{true, false, false, false, false};
  QTest::newRow("SSPC-PA 2") << int(TAcceptanceStandard::Pa2) << false << QList<bool>{false, false, true, true, true};
  // With the second SetCriteria argument false, every field is disabled, whatever the standard is.
  QTest::newRow("defaults") << int(TAcceptanceStandard::Iso19840) << true << QList<bool>{false, false, false, false, false};
}

void TStatisticsPageTest::criteriaDialogFields()
{
  QFETCH(int, standard);
  QFETCH(bool, defaults);
  QFETCH(QList<bool>, enabled);
  TAcceptanceDialog dialog;
  TAcceptanceCriteria c;
  c.Standard = TAcceptanceStandard(standard);
  c.Ndft = 100;
  c.MaxDft = 250;
  c.Minimum = 80;
  c.Maximum = 150;
  c.Level = 2;
  // The criteria are passed in with all five values filled. Any value that comes back missing was
  // therefore dropped by the dialog because its field was disabled.
  dialog.SetCriteria(c, !defaults);
  const QWidget* fields[] = {dialog.edNdft, dialog.edMaxDft, dialog.edMinimum, dialog.edMaximum, dialog.edLevel};
  for (int i = 0; i < 5; ++i)
    QCOMPARE(fields[i]->isEnabled(), enabled[i]);
  const TAcceptanceCriteria back = dialog.Criteria();
  if (defaults) {
    QCOMPARE(back.Standard, TAcceptanceStandard::None);
    return;
  }
  // Only what the standard reads is kept.
  QCOMPARE(back.Standard, c.Standard);
  // Each value comes back only if its field is enabled for the chosen standard. The level is not
  // checked here.
  QCOMPARE(HasValue(back.Ndft), enabled[0]);
  QCOMPARE(HasValue(back.MaxDft), enabled[1]);
  QCOMPARE(HasValue(back.Minimum), enabled[2]);
  QCOMPARE(HasValue(back.Maximum), enabled[3]);
}

void TStatisticsPageTest::pageReflows_data()
{
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("columns");
  // A width of 380 fits one column of values and 900 fits two. Columns() reports the layout the
  // page chose.
  QTest::newRow("narrow: one column") << 380 << 1;
  QTest::newRow("wide: two columns") << 900 << 2;
}

// The page as the window holds it: in a scroll area that never needs to scroll sideways.
void TStatisticsPageTest::pageReflows()
{
  QFETCH(int, width);
  QFETCH(int, columns);
  QTemporaryDir dir;
  auto record = MakeBatch(dir, {{120.5}, {130}, {110}, {125}}, 2, 1300, 1200);
  QScrollArea area;
  area.setWidgetResizable(true);
  auto* page = new TStatisticsPage;
  area.setWidget(page);
  area.resize(width, 320);
  area.show();
  QVERIFY(QTest::qWaitForWindowExposed(&area));
  page->ShowBatch(*record, Settings());
  // The reflow follows the resize and the refill through the event loop, so QTRY waits for it.
  QTRY_COMPARE(page->Columns(), columns);
  QTRY_VERIFY(!area.horizontalScrollBar()->isVisible());
  // No value is cut: each label is as wide as its text.
  for (QLabel* label : page->findChildren<QLabel*>())
    if (label->isVisible() && !label->wordWrap() && label->textFormat() != Qt::RichText)
      QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->text()));
  // The verdict heads the page: seen without scrolling.
  QVERIFY(page->StatAcceptVerdict->geometry().bottom() < area.viewport()->height());
  // The flag is cleared so the test ends with the record unmodified.
  record->SetModified(false);
}

QTEST_MAIN(TStatisticsPageTest)
#include "statistics_page_test.moc"
