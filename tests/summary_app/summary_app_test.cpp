// The summary window over a small job folder (every kind of file), with the real message
// boxes; "Summary..." in the main window; the report's PDF read back with pdftotext, the
// workbook by its XML and the CSV.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QProgressBar>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <fstream>
#include <sstream>

#include "app/browser/file_browser.h"
#include "app/main_screen.h"
#include "app/summary/summary_action.h"
#include "app/summary/summary_chart_view.h"
#include "app/summary/summary_model.h"
#include "app/summary/summary_window.h"
#include "summary/summary_csv.h"
#include "tests/summary/summary_fixture.h"

namespace {

// Reads and answers the next modal message box, as a person would.
class TBoxReader : public QObject {
 public:
  TBoxReader()
  {
    connect(&FTimer, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible())
        return;
      Texts << box->text();
      box->buttons().value(0)->click();
    });
    FTimer.start(10);
  }
  QStringList Texts;

 private:
  QTimer FTimer;
};

QString Run(const QString& program, const QStringList& args)
{
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QModelIndex RowOf(QAbstractItemModel* model, const QString& file)
{
  for (int r = 0; r < model->rowCount(); ++r)
    if (model->index(r, TSummaryModel::ColFile).data().toString() == file)
      return model->index(r, TSummaryModel::ColFile);
  return {};
}

}  // namespace

class TSummaryAppTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void TableFillsInTheBackgroundAndFilters();
  void DoubleClickOpensTheBatchOrSaysWhyNot();
  void ExportFailureIsAMessageBox();
  void ClosingCancels();
  void PdfReadsBack();
  void WorkbookHasTheSummaryAndEveryReading();
  void CsvIsTheCoreCsv();
  void SummaryActionOfTheMainWindow();

 private:
  TSummaryWindow* Open(const std::vector<std::string>& paths);

  std::unique_ptr<summarytest::TJobFolder> FJob;
  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TSummaryWindow> FWindow;
};

void TSummaryAppTest::init()
{
  FDir = std::make_unique<QTemporaryDir>();
  qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
  FJob = std::make_unique<summarytest::TJobFolder>();
}

void TSummaryAppTest::cleanup()
{
  FWindow.reset();
  FJob.reset();
  FDir.reset();
}

TSummaryWindow* TSummaryAppTest::Open(const std::vector<std::string>& paths)
{
  FWindow = std::make_unique<TSummaryWindow>(paths, QStringLiteral("Job 7"), TSetupData{});
  FWindow->show();
  FWindow->Start();
  return FWindow.get();
}

void TSummaryAppTest::TableFillsInTheBackgroundAndFilters()
{
  TSummaryWindow* w = Open({FJob->Job.string()});
  QSignalSpy finished(w, &TSummaryWindow::finished);
  QVERIFY(finished.wait(20000));
  QAbstractItemModel* table = w->Table()->model();
  QCOMPARE(table->rowCount(), 6);
  QVERIFY(!w->Progress()->isVisible());

  // The failing row is marked as the reading list marks a broken reading.
  const QModelIndex b = RowOf(table, QStringLiteral("b_fail.kv7"));
  QCOMPARE(b.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 190, 190));
  QCOMPARE(b.siblingAtColumn(TSummaryModel::ColBatch).data().toString(), QStringLiteral("Girder 2"));
  QCOMPARE(b.siblingAtColumn(TSummaryModel::ColMean).data().toString(), QStringLiteral("90.0 um"));
  QCOMPARE(b.siblingAtColumn(TSummaryModel::ColRemark).data().toString(),
           QStringLiteral("Mean below NDFT; Readings below 80 % of NDFT"));
  QVERIFY(w->Totals()->text().startsWith(QStringLiteral("FAIL: 6 batches, 1 pass, 1 fail, 1 not judged, 3 unreadable")));
  QCOMPARE(int(w->Chart()->Data().Marks.size()), 3);

  // Sorted by the mean, largest first: Girder 1 (110), Girder 2 (90), Tank (55), then the rest.
  w->Table()->sortByColumn(TSummaryModel::ColMean, Qt::DescendingOrder);
  QCOMPARE(table->index(0, TSummaryModel::ColBatch).data().toString(), QStringLiteral("Girder 1"));
  QCOMPARE(table->index(2, TSummaryModel::ColBatch).data().toString(), QStringLiteral("Tank"));

  const struct {
    int Filter;
    QStringList Files;
  } cases[] = {
      {TSummaryFilterModel::Failing, {QStringLiteral("b_fail.kv7")}},
      {TSummaryFilterModel::NotJudged, {QStringLiteral("c_open.kv7")}},
      {TSummaryFilterModel::Unreadable,
       {QStringLiteral("d_foreign.kv7"), QStringLiteral("e_cut.kv7"), QStringLiteral("f_empty.kv7")}},
  };
  w->Table()->sortByColumn(TSummaryModel::ColFile, Qt::AscendingOrder);
  for (const auto& c : cases) {
    w->FilterBox()->setCurrentIndex(c.Filter);
    QStringList shown;
    for (int r = 0; r < table->rowCount(); ++r)
      shown << table->index(r, TSummaryModel::ColFile).data().toString();
    QCOMPARE(shown, c.Files);
  }
  w->FilterBox()->setCurrentIndex(TSummaryFilterModel::All);
  QCOMPARE(table->rowCount(), 6);
}

void TSummaryAppTest::DoubleClickOpensTheBatchOrSaysWhyNot()
{
  TSummaryWindow* w = Open({FJob->Job.string()});
  QSignalSpy finished(w, &TSummaryWindow::finished);
  QVERIFY(finished.wait(20000));
  QSignalSpy open(w, &TSummaryWindow::batchOpenRequested);
  QTableView* view = w->Table();
  auto doubleClick = [&](const QString& file) {
    const QModelIndex index = RowOf(view->model(), file);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  };
  doubleClick(QStringLiteral("a_pass.kv7"));
  QCOMPARE(open.count(), 1);
  QCOMPARE(open[0][0].toString(), QString::fromStdString((FJob->Job / "a_pass.kv7").string()));

  TBoxReader boxes;
  doubleClick(QStringLiteral("e_cut.kv7"));
  QTRY_COMPARE(boxes.Texts.size(), 1);
  QVERIFY(boxes.Texts[0].contains(QStringLiteral("The file is damaged or cut short")));
  QCOMPARE(open.count(), 1);
}

void TSummaryAppTest::ExportFailureIsAMessageBox()
{
  TSummaryWindow* w = Open({FJob->Job.string()});
  QSignalSpy finished(w, &TSummaryWindow::finished);
  QVERIFY(finished.wait(20000));
  TBoxReader boxes;
  const QString nowhere = FDir->filePath(QStringLiteral("no/such/folder/summary.csv"));
  QVERIFY(!w->ExportTo(TSummaryFormat::Csv, nowhere));
  QCOMPARE(boxes.Texts.size(), 1);
  QVERIFY(boxes.Texts[0].contains(QStringLiteral("could not be written")));

  // Through the button and its save dialog.
  const QString csv = FDir->filePath(QStringLiteral("summary.csv"));
  w->SaveFile = [&](QWidget*, const QString& proposed, const QString&) {
    return proposed.endsWith(QStringLiteral(".csv")) ? csv : QString();
  };
  for (auto* button : w->findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("Export CSV..."))
      button->click();
  QVERIFY(QFileInfo::exists(csv));
}

void TSummaryAppTest::ClosingCancels()
{
  // Enough files that the reading is still going on when the window closes.
  const std::filesystem::path many = FJob->Root() / "many";
  std::filesystem::create_directories(many);
  constexpr int kFiles = 2000;
  for (int i = 0; i < kFiles; ++i)
    std::filesystem::create_hard_link(FJob->Job / "a_pass.kv7", many / (std::to_string(i) + ".kv7"));
  TSummaryWindow* w = Open({many.string()});
  QSignalSpy finished(w, &TSummaryWindow::finished);
  w->close();
  QVERIFY(finished.wait(20000));
  // Ended with what was read by then (all, had the reading been quicker than the close).
  QVERIFY(w->Summary()->Cancelled || w->Summary()->Rows.size() == std::size_t(kFiles));
  QVERIFY(w->Summary()->Rows.size() <= std::size_t(kFiles));
}

void TSummaryAppTest::PdfReadsBack()
{
  TSummaryWindow* w = Open({FJob->Job.string()});
  QSignalSpy finished(w, &TSummaryWindow::finished);
  QVERIFY(finished.wait(20000));
  const QString pdf = FDir->filePath(QStringLiteral("summary.pdf"));
  QVERIFY(w->ExportTo(TSummaryFormat::Pdf, pdf));
  const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const char* expected :
       {"Job summary", "Job 7", "Verdict of the job:", "FAIL", "6 batches: 1 pass, 1 fail, 1 not judged, 3 unreadable",
        "Girder 1", "Girder 2", "Mean below NDFT; Readings below 80 % of NDFT", "No acceptance criteria",
        "The file is damaged or cut short", "Statistics over all block means", "Summary - Job 7", "Page 3 / 3"})
    QVERIFY2(text.contains(QLatin1String(expected)), expected);
  const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
  QVERIFY(info.contains(QStringLiteral("Summary - Job 7")));
}

void TSummaryAppTest::WorkbookHasTheSummaryAndEveryReading()
{
  TSummaryWindow* w = Open({FJob->Job.string()});
  QSignalSpy finished(w, &TSummaryWindow::finished);
  QVERIFY(finished.wait(20000));
  const QString book = FDir->filePath(QStringLiteral("summary.xlsx"));
  QVERIFY(w->ExportTo(TSummaryFormat::Workbook, book));
  const QString workbook = Run(QStringLiteral("unzip"), {QStringLiteral("-p"), book, QStringLiteral("xl/workbook.xml")});
  QVERIFY(workbook.contains(QStringLiteral("name=\"Summary\"")));
  QVERIFY(workbook.contains(QStringLiteral("name=\"Readings\"")));
  const QString summary =
      Run(QStringLiteral("unzip"), {QStringLiteral("-p"), book, QStringLiteral("xl/worksheets/sheet1.xml")});
  QVERIFY(summary.contains(QStringLiteral("Girder 2")));
  // The pooled mean, 655 / 7, as a number.
  QVERIFY(summary.contains(QStringLiteral("<v>93.571428571428")));
  const QString readings =
      Run(QStringLiteral("unzip"), {QStringLiteral("-p"), book, QStringLiteral("xl/worksheets/sheet2.xml")});
  // 3 + 4 + 2 readings of the three readable batches, and the header row.
  QCOMPARE(readings.count(QStringLiteral("<row ")), 10);
  QVERIFY(readings.contains(QStringLiteral("deleted")));
  QCOMPARE(readings.count(QStringLiteral(">Girder 2<")), 4);
}

void TSummaryAppTest::CsvIsTheCoreCsv()
{
  TSummaryWindow* w = Open({FJob->Job.string()});
  QSignalSpy finished(w, &TSummaryWindow::finished);
  QVERIFY(finished.wait(20000));
  const QString csv = FDir->filePath(QStringLiteral("summary.csv"));
  QVERIFY(w->ExportTo(TSummaryFormat::Csv, csv));
  std::ostringstream expected;
  WriteSummaryCsv(*w->Summary(), expected);
  std::ifstream in(csv.toStdString(), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QCOMPARE(written, expected.str());
}

void TSummaryAppTest::SummaryActionOfTheMainWindow()
{
  // The samples, copied so that nothing can touch them.
  const QDir samples(QStringLiteral(KELVO_SAMPLES));
  const QString folder = FDir->filePath(QStringLiteral("samples"));
  QDir().mkpath(folder);
  for (const QString& name : samples.entryList({QStringLiteral("*.kv7")}))
    QFile::copy(samples.filePath(name), folder + QLatin1Char('/') + name);

  TMainScreenOptions options;
  options.SettingsPath = FDir->filePath(QStringLiteral("config/Kelvo 7/Kelvo7.ini")).toStdString();
  options.ProbeTransports = false;
  TMainScreen window(options);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QAction* action = InstallSummaryAction(window);
  QVERIFY(window.menuBar()->actions()[0]->menu()->actions().contains(action));
  QVERIFY(window.findChild<QToolBar*>(QStringLiteral("ToolBar"))->actions().contains(action));
  QVERIFY(window.Browser()->FileList()->actions().contains(action));

  QVERIFY(window.Browser()->SetFolder(folder));
  QTRY_COMPARE(window.Browser()->ListModel()->rowCount(window.Browser()->FileList()->rootIndex()), 4);
  // Two selected: the summary of those two.
  QVERIFY(window.Browser()->SelectInList(folder + QStringLiteral("/Deleted.kv7")));
  const QModelIndex thick = window.Browser()->ListModel()->index(folder + QStringLiteral("/Thick.kv7"));
  // As a click with Ctrl: the clicked file is shown, both stay selected.
  window.Browser()->FileList()->selectionModel()->setCurrentIndex(thick, QItemSelectionModel::Select);
  QCOMPARE(window.Browser()->LastShownFile(), folder + QStringLiteral("/Thick.kv7"));
  QCOMPARE(window.Browser()->SelectedPaths(),
           QStringList({folder + QStringLiteral("/Deleted.kv7"), folder + QStringLiteral("/Thick.kv7")}));
  action->trigger();
  auto* summary = window.findChild<TSummaryWindow*>();
  QVERIFY(summary);
  QSignalSpy finished(summary, &TSummaryWindow::finished);
  QVERIFY(summary->Finished() || finished.wait(20000));
  QCOMPARE(summary->Model()->rowCount(), 2);
  summary->close();
  QTRY_VERIFY(!window.findChild<TSummaryWindow*>());

  // None selected: the whole folder.
  window.Browser()->FileList()->selectionModel()->clearSelection();
  summary = OpenSummary(window);
  QSignalSpy all(summary, &TSummaryWindow::finished);
  QVERIFY(summary->Finished() || all.wait(20000));
  QCOMPARE(summary->Model()->rowCount(), 4);
  QCOMPARE(int(summary->Chart()->Data().Marks.size()), 4);
  summary->close();
}

QTEST_MAIN(TSummaryAppTest)
#include "summary_app_test.moc"
