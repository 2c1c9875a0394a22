// The gauge tree panel of the main window against the simulated gauge on a pseudo-terminal: the
// search, polling, the button table of both families, delete, rename, new directory and new batch
// through the panel, download by button and by a drop on the file list, and the new-batch wizard's
// mode table and transfer log.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>

#include "app/browser/file_browser.h"
#include "app/demo_gauge.h"
#include "app/import/form_data_import.h"
#include "app/import/print_import_action.h"
#include "app/import/print_receivers.h"
#include "app/main_screen.h"
#include "app/message_box_sink.h"
#include "batch/batch_object.h"
#include "gauge/download.h"
#include "gauge/gauge_file_system.h"
#include "gauge/ui/gauge_panel.h"
#include "gauge/ui/gauge_panel_control.h"
#include "gauge/ui/new_batch_screen.h"
#include "link/link_errors.h"
#include "link/transport/serial/com_manager.h"
#include "sim/sim_commands.h"
#include "sim/sim_fixture.h"
#include "sim/sim_server.h"

namespace {

// Keeps each message the window reports, converted from UTF-8, instead of showing it; the window
// is given this object as its sink in Serve.
class TQuietSink : public TMessageSink {
 public:
  void Report(TMessageSeverity, std::string_view text) override
  {
    // The view carries no terminating zero, so the length is passed explicitly.
    Messages << QString::fromUtf8(text.data(), qsizetype(text.size()));
  }
  QStringList Messages;
};

// Upper bound for the QTRY waits on the simulated gauges; a wait ends as soon as its condition
// holds.
constexpr int kWaitMs = 20000;

}  // namespace

// Every slot builds its own simulated gauges and main window through Serve; init and cleanup run
// around each slot, so no state carries from one to the next.
class TGaugePanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void SearchFillsTheTree();
  void PollingReadsAgainAfterASessionChangeAndDropsASilentGauge();
  void ButtonTable_data();
  void ButtonTable();
  void DeleteThroughThePanel();
  void RenameInPlace();
  void NewDirectoryInPlace();
  void CancelledNewNodeIsRemoved();
  void DownloadByButton();
  void DownloadByDropOnTheFileList();
  void DownloadStoppedWhileItRuns_data();
  void DownloadStoppedWhileItRuns();
  void NewBatchFourDigit();
  void NewBatchThreeDigit();
  void WizardModeTable_data();
  void WizardModeTable();
  void NewBatchThreeDigitWhilePollsReadTheTree();
  void WizardRefusesValuesItCannotRead();
  void TwoGaugesKeepTheirTreesWhilePolled();
  void AClickDuringGaugeWorkIsKept();
  void ShownSelectionIsTheHeadersGauge();
  void LinkErrorShownOncePerDownload_data();
  void ClosingDuringADownloadAsks_data();
  void ClosingDuringADownloadAsks();
  void LinkErrorShownOncePerDownload();
  void DemoGaugeLivesForItsRun();
  void PrintImportLeavesTheGaugeAsFound();
  void WizardKeepsTheLogAndAsksBeforeEsc();
  void DeleteQuestionNamesWhat();
  void EditsKeepTheTreeOpen();

 private:
  // Starts a simulated gauge for fixture, and a second one when second is named, then opens the
  // main window on them.
  void Serve(const QString& fixture, const QString& second = {}, const TSimFaults& faults = {});
  void Search();
  TGaugeTreeNode* Node(const QString& path) const;
  void Select(const QString& path);
  void Click(QToolButton* button);
  // The node the view shows selected, and whether the header names its gauge.
  void VerifyShownSelection();
  QLineEdit* Editor() const;
  int StorageIndex(const std::string& path);

  TGaugePanelControl& Control() const { return *FWindow->GaugeControl(); }
  TGaugePanel& Panel() const { return *FWindow->GaugePanel(); }

  // Holds the settings file and the "files" folder the browser shows and downloads go into.
  std::unique_ptr<QTemporaryDir> FDir;
  // The second storage and server exist only when Serve was given a second fixture.
  std::unique_ptr<TSimStorage> FStorage, FStorage2;
  std::unique_ptr<TSimServer> FServer, FServer2;
  std::unique_ptr<TMainScreen> FWindow;
  TQuietSink FSink;
  // Texts the control passes to ShowMessage; a download that goes well leaves it empty.
  QStringList FMessages;
  int FBeeps = 0;
  int FCancelQuestions = 0;
  // What the wizard's cancel question answers; tests set it to false to keep the wizard open.
  bool FCancelAnswer = true;
};

void TGaugePanelTest::init()
{
  // A fresh temporary folder per slot keeps downloaded files and settings from earlier slots out
  // of the way.
  FDir = std::make_unique<QTemporaryDir>();
  QVERIFY(FDir->isValid());
  QDir(FDir->path()).mkpath(QStringLiteral("files"));
  // Counters and answers go back to their start values, since the fixture object is reused across
  // slots.
  FMessages.clear();
  FBeeps = 0;
  FCancelQuestions = 0;
  FCancelAnswer = true;
}

void TGaugePanelTest::cleanup()
{
  // Torn down in a fixed order: the window first, then the servers, then the storages they serve,
  // and the temporary folder last.
  FWindow.reset();
  FServer.reset();
  FServer2.reset();
  FStorage.reset();
  FStorage2.reset();
  FDir.reset();
}

void TGaugePanelTest::Serve(const QString& fixture, const QString& second, const TSimFaults& faults)
{
  const auto serve = [&](const QString& name, std::unique_ptr<TSimStorage>& storage,
                         std::unique_ptr<TSimServer>& server) {
    // Loads the fixture's gauge contents from the fixtures folder the build defines.
    storage = LoadSimFixture(QStringLiteral(KELVO_SIM_FIXTURES "/%1").arg(name).toStdString());
    TSimGaugeConfig config;
    config.Baudrate = 0;
    // The simulator takes its model from the fixture's identity, so the window sees the gauge the
    // fixture describes.
    config.Model = storage->Identity().Model;
    config.Faults = faults;
    server = std::make_unique<TSimServer>(config);
    // The simulated gauge answers from the loaded storage, so tests can look into that storage
    // afterwards to see what the window did.
    SimServeStorage(server->Gauge(), *storage);
    QVERIFY2(server->Start(), server->LastError().c_str());
  };
  serve(fixture, FStorage, FServer);
  // The window reaches the gauges through COM numbers: the first gauge is COM 1 and a second one
  // COM 2, each mapped to its pseudo-terminal.
  std::map<int, std::string> ports{{1, FServer->SlavePath()}};
  if (!second.isEmpty()) {
    serve(second, FStorage2, FServer2);
    ports[2] = FServer2->SlavePath();
  }
  TCOMManager::Instance().SetPortMap(ports);

  TMainScreenOptions options;
  options.SettingsPath = FDir->filePath(QStringLiteral("Kelvo7.ini")).toStdString();
  // Transports are not probed, so the window uses only the mapped ports.
  options.ProbeTransports = false;
  options.Sink = &FSink;
  FWindow = std::make_unique<TMainScreen>(options);
  FWindow->show();
  QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
  // Downloads land in the temporary "files" folder shown in the browser.
  FWindow->Browser()->SetFolder(FDir->filePath(QStringLiteral("files")));
  TGaugePanelControl& c = Control();
  c.TreeSettings = [] {
    TGaugeTreeSettings s;
    // Only the first of the three entries is marked available.
    s.Available = {true, false, false};
    return s;
  };
  // Deletes go ahead without a question box.
  c.ConfirmDelete = [] { return true; };
  // Counts each cancel question and answers it with FCancelAnswer, without a dialog.
  c.Wizard()->ConfirmCancel = [this] {
    ++FCancelQuestions;
    return FCancelAnswer;
  };
  c.ShowMessage = [this](const QString& text) { FMessages << text; };
  // Beeps are counted, so a slot can check that an action was refused audibly.
  c.Beep = [this] { ++FBeeps; };
  // Polls only when a test runs one.
  c.PollTimer().setInterval(3600 * 1000);
}

// Clicks the refresh button and waits until at least one gauge is in the tree and the gauge work
// is over.
void TGaugePanelTest::Search()
{
  Click(Panel().btnRefresh);
  QTRY_VERIFY_WITH_TIMEOUT(!Control().Tree().Empty() && !Control().Busy(), kWaitMs);
}

TGaugeTreeNode* TGaugePanelTest::Node(const QString& path) const
{
  // Walks the tree one path part at a time from the roots; only nodes already read are found.
  const QStringList parts = path.split(QLatin1Char('/'));
  const auto* level = &Control().Tree().Roots();
  TGaugeTreeNode* node = nullptr;
  for (const QString& part : parts) {
    // Cleared per level, so a part without a match returns null instead of the node from the level
    // above.
    node = nullptr;
    for (const auto& n : *level)
      if (QString::fromStdString(n->Text) == part || (level == &Control().Tree().Roots() && part == QLatin1String("*")))
        node = n.get();
    if (!node)
      return nullptr;
    level = &node->Children();
  }
  return node;
}

// Selects the node as a user reaches it: each directory on the way first, which reads it.
void TGaugePanelTest::Select(const QString& path)
{
  const QStringList parts = path.split(QLatin1Char('/'));
  for (int i = 1; i <= parts.size(); ++i) {
    const QString step = parts.mid(0, i).join(QLatin1Char('/'));
    // A child only appears once its parent's selection has read the directory, so each step first
    // waits for its node.
    QTRY_VERIFY_WITH_TIMEOUT(Node(step) && !Control().Busy(), kWaitMs);
    // A step on the way that is already selected is skipped; the last step is always set again.
    if (Control().Tree().Selected == Node(step) && i < parts.size())
      continue;
    TGaugeTreeView* view = Panel().GaugeTree();
    view->setCurrentItem(view->ItemOf(Node(step)));
    QTRY_VERIFY_WITH_TIMEOUT(Control().Tree().Selected == Node(step) && !Control().Busy(), kWaitMs);
  }
}

// Asserts the button is enabled first, so a disabled button fails the slot instead of the click
// being lost silently.
void TGaugePanelTest::Click(QToolButton* button)
{
  QVERIFY(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
}

// The in-place line edit the tree opens for renames and new entries; null while nothing is being
// edited.
QLineEdit* TGaugePanelTest::Editor() const
{
  return Panel().GaugeTree()->findChild<QLineEdit*>();
}

// The storage's mutex is held because the server thread uses the same storage. The slots take 0 as
// not found and above 0 as present.
int TGaugePanelTest::StorageIndex(const std::string& path)
{
  std::lock_guard lock(FStorage->Mutex());
  return FStorage->Find(path);
}

void TGaugePanelTest::SearchFillsTheTree()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  // One gauge served gives one root, named by model and serial in the view.
  QCOMPARE(Control().Tree().Roots().size(), std::size_t(1));
  QCOMPARE(Panel().GaugeTree()->topLevelItem(0)->text(0), QStringLiteral("Dicora R300 (300-10472)"));
  QCOMPARE(FWindow->StatusText(0), QStringLiteral("OK !!!"));
  // Selecting the gauge's root reads its top directory and names the gauge in the header.
  Select(QStringLiteral("*"));
  QCOMPARE(Panel().GaugeName()->text(), QStringLiteral("Dicora R300"));
  QStringList top;
  for (int i = 0; i < Panel().GaugeTree()->topLevelItem(0)->childCount(); ++i)
    top << Panel().GaugeTree()->topLevelItem(0)->child(i)->text(0);
  // The top-level entries come in the fixture's order, non-ASCII name included.
  QCOMPARE(top, (QStringList{"DirectMode", "Plant A", QString::fromUtf8("Br\u00fccke 12"), "FH checks", "Quick test"}));
  // DirectMode carries no check box, the batches do.
  QVERIFY(!(Panel().GaugeTree()->topLevelItem(0)->child(0)->flags() & Qt::ItemIsUserCheckable));
  // The fifth top-level entry is a batch and carries a check box.
  QVERIFY(Panel().GaugeTree()->topLevelItem(0)->child(4)->flags() & Qt::ItemIsUserCheckable);
  // A batch's quick information reaches the panel.
  Select(QStringLiteral("*/Plant A/Line 1/Girder 01"));
  QCOMPARE(Panel().QuickBatchName->text(), QStringLiteral("Girder 01"));
  QCOMPARE(Panel().QuickUser->text(), QStringLiteral("M. Berger"));
  QCOMPARE(Panel().QuickReadings->text(), QStringLiteral("120"));
  QCOMPARE(Panel().QuickSensorType->text(), QStringLiteral("FN 1.5  (FN15-2231)"));
  // Its dates read as the rest of the window's, in the program's language.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Select(QStringLiteral("*/Plant A/Line 1/Girder 02"));
  Select(QStringLiteral("*/Plant A/Line 1/Girder 01"));
  QLocale::setDefault(before);
  // Day, month and two-digit year with dots, the German short form.
  QCOMPARE(Panel().QuickCreated->text(), QStringLiteral("03.11.09 09:02:11"));
  QCOMPARE(Panel().QuickModified->text(), QStringLiteral("03.11.09 11:47:52"));
}

void TGaugePanelTest::PollingReadsAgainAfterASessionChangeAndDropsASilentGauge()
{
  Serve(QStringLiteral("r20-workshop.json"));
  Search();
  Select(QStringLiteral("*"));
  // The first child's address marks the tree as read: a new read of the gauge replaces the nodes,
  // so a different address means it was read again.
  TGaugeTreeNode* firstChild = Node(QStringLiteral("*"))->Children().front().get();
  // An unchanged session reads nothing again.
  Control().Poll();
  QVERIFY(Node(QStringLiteral("*"))->Children().front().get() == firstChild);
  {
    std::lock_guard lock(FStorage->Mutex());
    // A new reading of 55.0 on the gauge changes its session, which the next poll must notice.
    QVERIFY(FStorage->Measure(55.0, 1));
  }
  Control().Poll();
  // The read after the poll runs in the background, so the slot waits until the gauge work is
  // over.
  QTRY_VERIFY_WITH_TIMEOUT(!Control().Busy(), kWaitMs);
  QVERIFY(Node(QStringLiteral("*")) && Node(QStringLiteral("*"))->HasChildren());
  QVERIFY(Node(QStringLiteral("*"))->Children().front().get() != firstChild);
  // The view has exactly as many items under the gauge as the new tree has children.
  QCOMPARE(Panel().GaugeTree()->topLevelItem(0)->childCount(), int(Node(QStringLiteral("*"))->Children().size()));

  // A gauge that stops answering goes at the second failed poll.
  FServer->Stop();
  Control().Poll();
  // The first failed poll keeps the gauge in the view.
  QCOMPARE(Panel().GaugeTree()->topLevelItemCount(), 1);
  Control().Poll();
  // The second failed poll drops it, and the header falls back to "----".
  QCOMPARE(Panel().GaugeTree()->topLevelItemCount(), 0);
  QVERIFY(Control().Tree().Empty());
  QCOMPARE(Panel().GaugeName()->text(), QStringLiteral("----"));
}

void TGaugePanelTest::ButtonTable_data()
{
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<QString>("path");
  // Visible and enabled ("-" hidden) of: new batch, new directory, rename, delete, quick info, download.
  QTest::addColumn<QString>("visible");
  // "1" enabled, "0" disabled, "-" for a hidden button, whose enabled state is not looked at.
  QTest::addColumn<QString>("enabled");
  QTest::newRow("R300 gauge") << "r300-plant.json"
                              << "*"
                              << "111111"
                              << "110001";
  QTest::newRow("R300 DirectMode") << "r300-plant.json"
                                   << "*/DirectMode"
                                   << "111111"
                                   << "110011";
  QTest::newRow("R300 directory") << "r300-plant.json"
                                  << "*/Plant A"
                                  << "111111"
                                  << "111101";
  QTest::newRow("R300 batch") << "r300-plant.json"
                              << "*/Quick test"
                              << "111111"
                              << "111111";
  QTest::newRow("R300 deep batch") << "r300-plant.json"
                                   << "*/Plant A/Line 1/Girder 01"
                                   << "111111"
                                   << "111111";
  QTest::newRow("R20 gauge") << "r20-workshop.json"
                             << "*"
                             << "100111"
                             << "0--001";
  QTest::newRow("R20 directory") << "r20-workshop.json"
                                 << "*/Booth 1"
                                 << "100111"
                                 << "0--101";
  QTest::newRow("R20 batch") << "r20-workshop.json"
                             << "*/Booth 1/Door L"
                             << "100111"
                             << "0--111";
  QTest::newRow("R20 empty batch") << "r20-workshop.json"
                                   << "*/Booth 1/Slot 3"
                                   << "100111"
                                   << "1--001";
}

void TGaugePanelTest::ButtonTable()
{
  QFETCH(QString, fixture);
  QFETCH(QString, path);
  QFETCH(QString, visible);
  QFETCH(QString, enabled);
  Serve(fixture);
  Search();
  Select(path);
  QString v, e;
  // Walks every button from 0 to gbCount in enumeration order, building the same strings the data
  // rows hold.
  for (int b = 0; b < gbCount; ++b) {
    const QToolButton* button = Panel().Button(static_cast<TGaugeButton>(b));
    // isVisibleTo the panel looks only at the panel's own widgets, not at whether the window is on
    // screen.
    v += button->isVisibleTo(&Panel()) ? '1' : '0';
    e += !button->isVisibleTo(&Panel()) ? '-' : button->isEnabled() ? '1' : '0';
  }
  QCOMPARE(v, visible);
  QCOMPARE(e, enabled);
}

void TGaugePanelTest::DeleteThroughThePanel()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  // The root is selected first so the top directory is read and the batch's node exists for the
  // next Select.
  Select(QStringLiteral("*"));
  QVERIFY(StorageIndex("Quick test") > 0);
  Select(QStringLiteral("*/Quick test"));
  Click(Panel().btnDelete);
  // The node leaves the tree and, checked next, the element leaves the storage.
  QTRY_VERIFY_WITH_TIMEOUT(!Node(QStringLiteral("*/Quick test")) && !Control().Busy(), kWaitMs);
  QCOMPARE(StorageIndex("Quick test"), 0);
  QCOMPARE(FWindow->StatusText(0), QStringLiteral("Completed"));
  // The Delete key on a ticked directory deletes its batches, then the directories inside out.
  Select(QStringLiteral("*/Plant A"));
  QTreeWidgetItem* item = Panel().GaugeTree()->ItemOf(Node(QStringLiteral("*/Plant A")));
  // Ticking a directory ticks what it holds; the wait on a batch two levels down shows the tick
  // reached it.
  item->setCheckState(0, Qt::Checked);
  QTRY_VERIFY_WITH_TIMEOUT(Node(QStringLiteral("*/Plant A/Line 1/Girder 01"))->Checked && !Control().Busy(), kWaitMs);
  // The Delete key on the tree removes the ticked directory, its batches and the directories
  // inside it, all gone from the storage below.
  QTest::keyClick(Panel().GaugeTree(), Qt::Key_Delete);
  QTRY_VERIFY_WITH_TIMEOUT(!Node(QStringLiteral("*/Plant A")) && !Control().Busy(), kWaitMs);
  QCOMPARE(StorageIndex("Plant A"), 0);
  QCOMPARE(StorageIndex("Plant A/Line 1/Girder 01"), 0);
}

void TGaugePanelTest::RenameInPlace()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Quick test"));
  // Rename opens the in-place editor on the selected batch.
  Click(Panel().btnRename);
  QTRY_VERIFY(Editor());
  // While the editor is open, every panel button is disabled, so no other gauge work can start.
  for (int b = 0; b < gbCount; ++b)
    QVERIFY(!Panel().Button(static_cast<TGaugeButton>(b))->isEnabled());
  Editor()->setText(QStringLiteral("A name longer than fifteen"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  // Names are cut to the gauge's 15 characters.
  QTRY_VERIFY_WITH_TIMEOUT(StorageIndex("A name longer t") > 0 && !Control().Busy(), kWaitMs);
  QCOMPARE(StorageIndex("Quick test"), 0);
  QVERIFY(Node(QStringLiteral("*/A name longer t")));
  // Once the rename is done, the buttons come back.
  QTRY_VERIFY(Panel().btnRename->isEnabled());
}

void TGaugePanelTest::NewDirectoryInPlace()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Quick test"));
  QTest::keyClick(Panel().GaugeTree(), Qt::Key_Insert);
  QTRY_VERIFY(Editor());
  QVERIFY(Node(QStringLiteral("*/???")));
  Editor()->setText(QStringLiteral("Hall 3"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  QTRY_VERIFY_WITH_TIMEOUT(Node(QStringLiteral("*/Hall 3")) && !Control().Busy(), kWaitMs);
  QVERIFY(StorageIndex("Hall 3") > 0);
  // The placeholder is replaced, not kept beside the named directory.
  QVERIFY(!Node(QStringLiteral("*/???")));
  // The request's tree index points at the new directory's storage index.
  QCOMPARE(Control().Control().Request().TreeIndex, StorageIndex("Hall 3"));
}

void TGaugePanelTest::CancelledNewNodeIsRemoved()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Quick test"));
  Click(Panel().btnNewDirectory);
  QTRY_VERIFY(Editor());
  // Escape drops the new directory before anything reaches the gauge.
  QTest::keyClick(Editor(), Qt::Key_Escape);
  QTRY_VERIFY(!Node(QStringLiteral("*/???")));
  // The cancelled edit beeps exactly once.
  QCOMPARE(FBeeps, 1);
  QTRY_VERIFY(Panel().btnNewDirectory->isEnabled());
}

void TGaugePanelTest::DownloadByButton()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Plant A/Line 1/Girder 01"));
  Click(Panel().btnDownload);
  // The file takes the batch's name with ".kv7", straight in the "files" folder for a single
  // selected batch.
  const QString file = FDir->filePath(QStringLiteral("files/Girder 01.kv7"));
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file) && !Control().Busy(), kWaitMs);
  // One download result, marked complete, for the one selected batch.
  QCOMPARE(Control().LastDownload().size(), std::size_t(1));
  QVERIFY(Control().LastDownload().front().Complete);
  QCOMPARE(FWindow->StatusText(0), QStringLiteral("Completed"));
  TBatchObject batch(QFile::encodeName(file).toStdString());
  // Marked unmodified, as ReadSummaryRow does, so the slot only reads the downloaded file.
  batch.SetModified(false);
  // All 120 readings the quick information named are in the file.
  QCOMPARE(batch.Readings.size(), std::size_t(120));
  QVERIFY(FMessages.isEmpty());
}

void TGaugePanelTest::DownloadByDropOnTheFileList()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  Select(QStringLiteral("*"));
  // Plant A is selected so its subtree is read and the batches to be ticked have nodes.
  Select(QStringLiteral("*/Plant A"));
  // Two ticked batches keep the gauge's folders.
  for (const char* path : {"*/Plant A/Line 1/Girder 02", "*/Plant A/Tank lid"}) {
    Panel().GaugeTree()->ItemOf(Node(QLatin1String(path)))->setCheckState(0, Qt::Checked);
    QTRY_VERIFY_WITH_TIMEOUT(Node(QLatin1String(path))->Checked && !Control().Busy(), kWaitMs);
  }
  QWidget* list = FWindow->Browser()->FileList()->viewport();
  QMimeData mime;
  // The gauge drag type with the directory's name as payload, as a drag from the gauge tree would
  // carry it.
  mime.setData(QLatin1String(kGaugeDragMimeType), QByteArray("Plant A"));
  const QPoint inside(list->width() / 2, list->height() / 2);
  // The list must accept the drag enter first; without it the drop would not be taken.
  QDragEnterEvent enter(inside, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(inside), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &drop);
  const QString files = FDir->filePath(QStringLiteral("files"));
  // Each ticked batch lands in folders that match its gauge path under "files".
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(files + QStringLiteral("/Plant A/Line 1/Girder 02.kv7")) &&
                               QFileInfo::exists(files + QStringLiteral("/Plant A/Tank lid.kv7")) && !Control().Busy(),
                           kWaitMs);
  // Two results, one per ticked batch.
  QCOMPARE(Control().LastDownload().size(), std::size_t(2));
}

void TGaugePanelTest::DownloadStoppedWhileItRuns_data()
{
  // How the download is stopped: "button", "esc" or "close".
  QTest::addColumn<QString>("how");
  // The gauge paths ticked before the download starts.
  QTest::addColumn<QStringList>("batches");
  const QStringList two{"*/Plant A/Line 1/Girder 02", "*/Plant A/Tank lid"};
  QTest::newRow("Cancel button beside the progress") << "button" << two;
  QTest::newRow("Esc") << "esc" << two;
  QTest::newRow("closing the window") << "close" << two;
  // Stopped inside the last batch's reads: still a cancel, no reading error.
  QTest::newRow("Esc, one batch") << "esc" << QStringList{"*/Plant A/Tank lid"};
  QTest::newRow("Cancel button, one batch") << "button" << QStringList{"*/Plant A/Tank lid"};
}

// Stopped while the first of two batches is read: no batch file appears under a batch's name, the
// second is not asked for, and no error message shows; closed, the window goes once the work ended.
void TGaugePanelTest::DownloadStoppedWhileItRuns()
{
  QFETCH(QString, how);
  QFETCH(QStringList, batches);
  TSimFaults faults;
  faults.SlowCode = "*FFR";  // each read keeps the download busy for a while
  // Each slowed reply takes 100 ms, so the download is still running when the stopper acts.
  faults.SlowMs = 100;
  Serve(QStringLiteral("r300-plant.json"), {}, faults);
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Plant A"));
  for (const QString& path : batches) {
    Panel().GaugeTree()->ItemOf(Node(path))->setCheckState(0, Qt::Checked);
    QTRY_VERIFY_WITH_TIMEOUT(Node(path)->Checked && !Control().Busy(), kWaitMs);
  }
  int asked = 0;
  // The window's yes/no question is counted and answered yes; only closing is expected to ask.
  FWindow->AskYesNo = [&](QWidget*, const QString&) {
    ++asked;
    return true;
  };
  // The stop comes from inside the download's waits, once its progress and Cancel button show.
  bool stopped = false;
  // Fires every 5 ms and acts once, as soon as the window shows its Cancel button for the running
  // download.
  QTimer stopper;
  connect(&stopper, &QTimer::timeout, this, [&] {
    QToolButton* cancel = FWindow->CancelButton();
    // stopped keeps the stop from happening twice; a hidden or missing button means the download
    // has not shown its progress yet.
    if (stopped || !cancel || !cancel->isVisible())
      return;
    stopped = true;
    if (how == QLatin1String("button"))
      QTest::mouseClick(cancel, Qt::LeftButton);
    else if (how == QLatin1String("esc"))
      QTest::keyClick(FWindow.get(), Qt::Key_Escape);
    else
      FWindow->close();
  });
  // The timer runs inside the wait loops below, which is how the stop lands in the middle of the
  // download.
  stopper.start(5);
  Click(Panel().btnDownload);
  // Waits until the stop happened and the gauge work is over.
  QTRY_VERIFY_WITH_TIMEOUT(stopped && !Control().Busy(), kWaitMs);
  // One result per ticked batch, and none of them complete.
  QCOMPARE(Control().LastDownload().size(), std::size_t(batches.size()));
  for (const auto& r : Control().LastDownload())
    QVERIFY2(!r.Complete, r.GaugePath.c_str());
  // With two batches, the second one was never started.
  if (batches.size() > 1)
    QVERIFY(!Control().LastDownload().back().Started);
  // Searches every subfolder of "files": no file of either batch's name may be left anywhere.
  QDirIterator files(FDir->filePath(QStringLiteral("files")), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString name = QFileInfo(files.next()).fileName();
    QVERIFY2(name != QLatin1String("Girder 02.kv7") && name != QLatin1String("Tank lid.kv7"), qPrintable(name));
  }
  // A stop is no error, so no message may have been shown.
  QVERIFY2(FMessages.isEmpty(), qPrintable(FMessages.join(u'\n')));
  if (how == QLatin1String("close")) {
    // Closing asks once and, answered yes, the window goes once the work has ended.
    QCOMPARE(asked, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!FWindow->isVisible(), kWaitMs);
  } else {
    // The button and Esc ask nothing; the window stays and the status starts with "Incomplete".
    QCOMPARE(asked, 0);
    QVERIFY(FWindow->isVisible());
    QVERIFY(FWindow->StatusText(0).startsWith(QStringLiteral("Incomplete")));
  }
}

void TGaugePanelTest::NewBatchFourDigit()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Quick test"));
  QString log;
  // The wizard runs this once it shows, so the slot drives every page from inside the wizard's own
  // loop.
  Control().Wizard()->OnShown = [&log](TNewBatchScreen& w) {
    // The name typed in the tree's editor reaches the wizard's welcome page.
    QCOMPARE(w.WelcomeBatchName->text(), QStringLiteral("Rail 9"));
    w.next();  // user name
    QCOMPARE(w.currentId(), int(TNewBatchScreen::pgUserName));
    // The user name page exists for this gauge family.
    w.BatchDataUser->setText(QStringLiteral("K. Lind"));
    w.next();  // calibration
    // Upper and lower limits of 120 and 80 go into the calibration page.
    w.UpperLimit->setText(QStringLiteral("120"));
    w.LowerLimit->setText(QStringLiteral("80"));
    w.next();  // measuring
    w.next();  // transfer, which moves on by itself
    // The transfer page moves on by itself; the wait ends on the finish page.
    QTRY_COMPARE_WITH_TIMEOUT(w.currentId(), int(TNewBatchScreen::pgFinish), kWaitMs);
    // The log is read before accept closes the wizard.
    log = w.TransferLogText();
    w.accept();
  };
  // New batch first opens the in-place editor for the name; Return then opens the wizard.
  Click(Panel().btnNewBatch);
  QTRY_VERIFY(Editor());
  Editor()->setText(QStringLiteral("Rail 9"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  // Waits for the wizard to have run, the new node to be in the tree and the gauge work to be
  // over.
  QTRY_VERIFY_WITH_TIMEOUT(!log.isEmpty() && Node(QStringLiteral("*/Rail 9")) && !Control().Busy(), kWaitMs);
  // The log starts with switching the gauge into PC mode and getting a handle, and ends with
  // switching back to measuring mode.
  QVERIFY2(
      log.startsWith(QStringLiteral("- Switch gauge into PC mode > OK\n- Get next free Handle number > OK (Handle = ")),
      qPrintable(log));
  QVERIFY2(log.contains(QStringLiteral("- Write \"ParHiLim\" > OK")), qPrintable(log));
  QVERIFY2(log.endsWith(QStringLiteral("- Switch gauge into meas-mode> OK\n")), qPrintable(log));
  QVERIFY(StorageIndex("Rail 9") > 0);
  // The new batch becomes the request's tree index.
  QCOMPARE(Control().Control().Request().TreeIndex, StorageIndex("Rail 9"));
  // The user name entered in the wizard is kept in the window's setup.
  QCOMPARE(FWindow->Setup().User, std::string("K. Lind"));
}

void TGaugePanelTest::NewBatchThreeDigit()
{
  Serve(QStringLiteral("r20-workshop.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Booth 1"));
  Select(QStringLiteral("*/Booth 1/Slot 3"));
  bool finished = false;
  Control().Wizard()->OnShown = [&finished](TNewBatchScreen& w) {
    // This gauge family has no user name page, so one step reaches the calibration page.
    w.next();  // straight to the calibration: no user-name page
    QCOMPARE(w.currentId(), int(TNewBatchScreen::pgCalibration));
    w.comboCalMode->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // slot emits it to make the wizard react.
    emit w.comboCalMode->activated(1);  // Manual
    w.next();
    w.next();
    QTRY_COMPARE_WITH_TIMEOUT(w.currentId(), int(TNewBatchScreen::pgFinish), kWaitMs);
    QVERIFY(w.TransferLogText().endsWith(QStringLiteral("- Switch gauge into meas-mode> OK\n")));
    finished = true;
    w.accept();
  };
  Click(Panel().btnNewBatch);
  // Waits until the wizard has finished and the gauge work is over.
  QTRY_VERIFY_WITH_TIMEOUT(finished && !Control().Busy(), kWaitMs);
  // The rewritten batch has its parameter file again.
  QTRY_VERIFY_WITH_TIMEOUT(Node(QStringLiteral("*/Booth 1/Slot 3")) && !Control().Busy(), kWaitMs);
  // The storage is looked into under its lock, by the handle of the element found by path.
  std::lock_guard lock(FStorage->Mutex());
  const int index = FStorage->Find("Booth 1/Slot 3");
  QVERIFY(FStorage->File(3, FStorage->Element(index).Handle));
}

void TGaugePanelTest::WizardModeTable_data()
{
  QTest::addColumn<int>("mode");
  // Points 0 to 4 shown, block size, roughness, offset, target list enabled, first block size.
  QTest::addColumn<QString>("shown");
  // The first block size the block size list offers.
  QTest::addColumn<int>("smallest");
  QTest::newRow("Factory") << 0
                           << "00000"
                              "0"
                              "0"
                              "0"
                              "1"
                           << 1;
  QTest::newRow("Manual") << 1
                          << "11100"
                             "1"
                             "1"
                             "1"
                             "1"
                          << 1;
  QTest::newRow("Swedish") << 2
                           << "01100"
                              "1"
                              "1"
                              "1"
                              "1"
                           << 5;
  // In Australian mode points 0 and 1 are shown, and the smallest block size is 3.
  QTest::newRow("Australian") << 3
                              << "11000"
                                 "1"
                                 "1"
                                 "1"
                                 "1"
                              << 3;
  QTest::newRow("Rough") << 4
                         << "01100"
                            "1"
                            "0"
                            "1"
                            "1"
                         << 1;
  // SSPC hides the block size list and disables the target list; its smallest block size is 3.
  QTest::newRow("SSPC") << 5
                        << "11100"
                           "0"
                           "1"
                           "1"
                           "0"
                        << 3;
  QTest::newRow("ISO") << 6
                       << "11100"
                          "1"
                          "1"
                          "1"
                          "0"
                       << 5;
}

void TGaugePanelTest::WizardModeTable()
{
  QFETCH(int, mode);
  QFETCH(QString, shown);
  QFETCH(int, smallest);
  Serve(QStringLiteral("r20-workshop.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Booth 1"));
  // Slot 4 on the R20 carries the sensor for which all seven modes are offered.
  Select(QStringLiteral("*/Booth 1/Slot 4"));
  QString seen;
  int first = 0;
  Control().Wizard()->OnShown = [&](TNewBatchScreen& w) {
    w.next();
    QCOMPARE(w.comboCalMode->count(), 7);  // the "FN 2" sensor offers SSPC and ISO
    w.comboCalMode->setCurrentIndex(mode);
    emit w.comboCalMode->activated(mode);
    // The string is built in the order of the data column: the five points in CalValP order, then
    // the other fields.
    for (QLineEdit* p : w.CalValP)
      seen += p->isVisibleTo(&w) ? '1' : '0';
    seen += w.ComboBlockSize->isVisibleTo(&w) ? '1' : '0';
    seen += w.Rough->isVisibleTo(&w) ? '1' : '0';
    seen += w.Offset->isVisibleTo(&w) ? '1' : '0';
    seen += w.ComboTarget->isEnabled() ? '1' : '0';
    // The first entry is the smallest block size offered.
    first = w.ComboBlockSize->itemText(0).toInt();
    // Rejected, so nothing reaches the gauge.
    w.reject();
  };
  Click(Panel().btnNewBatch);
  QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty() && !Control().Busy(), kWaitMs);
  QCOMPARE(seen, shown);
  QCOMPARE(first, smallest);
}

// The poll runs while the wizard's last page shows and reads the gauge anew (the transfer changed its
// session): Finish must not reach back for the node that was selected when the wizard opened.
void TGaugePanelTest::NewBatchThreeDigitWhilePollsReadTheTree()
{
  Serve(QStringLiteral("r20-workshop.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Booth 1"));
  Select(QStringLiteral("*/Booth 1/Slot 3"));
  // Booth 1's id before the wizard; a different id later shows a poll has read the directory anew.
  const std::uint64_t booth = Node(QStringLiteral("*/Booth 1"))->Id();
  // Polls every 10 ms, so at least one runs while the wizard's last page shows.
  Control().PollTimer().setInterval(10);
  bool finished = false;
  Control().Wizard()->OnShown = [&](TNewBatchScreen& w) {
    w.next();
    w.comboCalMode->setCurrentIndex(3);
    // Australian mode with limits of 140 and 100 and an offset of -2.
    emit w.comboCalMode->activated(3);  // Australian
    w.UpperLimit->setText(QStringLiteral("140"));
    w.LowerLimit->setText(QStringLiteral("100"));
    w.Offset->setText(QStringLiteral("-2"));
    w.next();
    w.next();
    QTRY_COMPARE_WITH_TIMEOUT(w.currentId(), int(TNewBatchScreen::pgFinish), kWaitMs);
    // A poll has read the gauge anew under the open wizard.
    QTRY_VERIFY_WITH_TIMEOUT(
        Node(QStringLiteral("*/Booth 1")) && Node(QStringLiteral("*/Booth 1"))->Id() != booth && !Control().Busy(),
        kWaitMs);
    finished = true;
    w.accept();
  };
  Click(Panel().btnNewBatch);
  QTRY_VERIFY_WITH_TIMEOUT(finished && !Control().Busy(), kWaitMs);
  // The window is still up after Finish.
  QVERIFY(FWindow->isVisible());
  // Polls back to one hour before the storage is looked into.
  Control().PollTimer().setInterval(3600 * 1000);
  std::lock_guard lock(FStorage->Mutex());
  const int index = FStorage->Find("Booth 1/Slot 3");
  // The rewritten batch has its file in the storage, as in NewBatchThreeDigit.
  QVERIFY(FStorage->File(3, FStorage->Element(index).Handle));
}

void TGaugePanelTest::WizardRefusesValuesItCannotRead()
{
  Serve(QStringLiteral("r20-workshop.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Booth 1"));
  Select(QStringLiteral("*/Booth 1/Slot 4"));
  int page = -1;
  QString typed;
  Control().Wizard()->OnShown = [&](TNewBatchScreen& w) {
    w.next();
    // The key filter keeps letters out that no unit has.
    w.UpperLimit->setFocus();
    // The typed "x" is filtered out, leaving "12".
    QTest::keyClicks(w.UpperLimit, QStringLiteral("1x2"));
    typed = w.UpperLimit->text();
    // What is pasted in is refused on the way on.
    w.LowerLimit->setText(QStringLiteral("abc"));
    // Posted before next(), so it runs inside the message box's own event loop and accepts the
    // refusal as a user would.
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        box->accept();
    });
    w.next();
    // The refused value keeps the wizard on the calibration page.
    page = w.currentId();
    w.reject();
  };
  Click(Panel().btnNewBatch);
  QTRY_VERIFY_WITH_TIMEOUT(page >= 0 && !Control().Busy(), kWaitMs);
  QCOMPARE(typed, QStringLiteral("12"));
  QCOMPARE(page, int(TNewBatchScreen::pgCalibration));
}

// Two gauges: each poll reads only the gauge whose tree changed; what the user opened, ticked and
// selected stays.
void TGaugePanelTest::TwoGaugesKeepTheirTreesWhilePolled()
{
  Serve(QStringLiteral("r300-plant.json"), QStringLiteral("r20-workshop.json"));
  Search();
  // Both gauges are found by one search, one root each.
  QCOMPARE(Control().Tree().Roots().size(), std::size_t(2));
  // The root of the given gauge family, or null when the tree has none.
  const auto root = [this](int family) {
    for (const auto& r : Control().Tree().Roots())
      if (r->Data->Family == family)
        return r.get();
    return static_cast<TGaugeTreeNode*>(nullptr);
  };
  // The non-root node under that family's root whose gauge path matches exactly.
  const auto at = [&](int family, const char* path) -> TGaugeTreeNode* {
    for (TGaugeTreeNode* n : Control().Tree().AllNodes())
      if (n->Parent() && n->Root() == root(family) && GaugePath(n) == path)
        return n;
    return nullptr;
  };
  TGaugeTreeView* view = Panel().GaugeTree();
  // Selects through the view and waits until the control has taken the selection and the work is
  // over.
  const auto select = [&](TGaugeTreeNode* n) {
    view->setCurrentItem(view->ItemOf(n));
    QTRY_VERIFY_WITH_TIMEOUT(Control().Tree().Selected == n && !Control().Busy(), kWaitMs);
  };
  // Both roots are selected first, so each gauge's top directory is read.
  select(root(kFamilyThreeDigit));
  select(root(kFamilyFourDigit));
  select(at(kFamilyThreeDigit, "Booth 1"));
  view->ItemOf(at(kFamilyThreeDigit, "Booth 1/Door L"))->setCheckState(0, Qt::Checked);
  QTRY_VERIFY_WITH_TIMEOUT(at(kFamilyThreeDigit, "Booth 1/Door L")->Checked && !Control().Busy(), kWaitMs);
  select(at(kFamilyFourDigit, "Plant A"));
  TGaugeTreeNode* girder = at(kFamilyFourDigit, "Plant A/Line 1/Girder 01");
  select(girder);
  // Ids remembered now: the same id after the polls shows a node was not replaced.
  const std::uint64_t girderId = girder->Id();
  const std::uint64_t boothId = at(kFamilyThreeDigit, "Booth 1")->Id();

  // The R20 takes a reading; the polls go round both gauges.
  {
    std::lock_guard lock(FStorage2->Mutex());
    // A new reading of 55.0 changes only the second gauge's session.
    QVERIFY(FStorage2->Measure(55.0, 1));
  }
  Control().PollTimer().setInterval(10);
  // Fast polls run until Booth 1 on that gauge has been read anew.
  QTRY_VERIFY_WITH_TIMEOUT(
      at(kFamilyThreeDigit, "Booth 1") && at(kFamilyThreeDigit, "Booth 1")->Id() != boothId && !Control().Busy(),
      kWaitMs);
  // Polls back to one hour, then the last one is allowed to end.
  Control().PollTimer().setInterval(3600 * 1000);
  QTRY_VERIFY_WITH_TIMEOUT(!Control().Busy(), kWaitMs);
  QVERIFY(at(kFamilyFourDigit, "Plant A/Line 1/Girder 01"));
  // The other gauge's batch keeps its node, so its tree was not read again.
  QCOMPARE(at(kFamilyFourDigit, "Plant A/Line 1/Girder 01")->Id(), girderId);
  // Selection, current item, expanded directories and the tick all stay as the user left them.
  QCOMPARE(Control().Tree().Selected ? Control().Tree().Selected->Id() : 0, girderId);
  QCOMPARE(view->currentItem(), view->ItemOf(girder));
  QVERIFY(view->ItemOf(at(kFamilyThreeDigit, "Booth 1"))->isExpanded());
  QCOMPARE(view->ItemOf(at(kFamilyThreeDigit, "Booth 1/Door L"))->checkState(0), Qt::Checked);
  QVERIFY(view->ItemOf(at(kFamilyFourDigit, "Plant A"))->isExpanded());
}

// A click that comes while the gauge is busy is made when the gauge is free again.
void TGaugePanelTest::AClickDuringGaugeWorkIsKept()
{
  Serve(QStringLiteral("r20-workshop.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Booth 1"));
  TGaugeTreeNode* slot = Node(QStringLiteral("*/Booth 1/Slot 4"));
  // Marks the tree busy the way gauge work does, so the click below must be held.
  Control().Tree().BeginBusy(false);
  Panel().GaugeTree()->setCurrentItem(Panel().GaugeTree()->ItemOf(slot));
  // Lets the view deliver the click; the control has not taken it yet.
  QCoreApplication::processEvents();
  QVERIFY(Control().Tree().Selected != slot);
  // Ending the busy state lets the held click through; the wait and the quick information show it
  // was made.
  Control().Tree().EndBusy();
  QTRY_VERIFY_WITH_TIMEOUT(Control().Tree().Selected == slot && !Control().Busy(), kWaitMs);
  QCOMPARE(Panel().QuickBatchName->text(), QStringLiteral("Slot 4"));
}

void TGaugePanelTest::VerifyShownSelection()
{
  // The view may show one selected item at most, and none when the control has no selection.
  const QList<QTreeWidgetItem*> shown = Panel().GaugeTree()->selectedItems();
  TGaugeTreeNode* selected = Control().Tree().Selected;
  QCOMPARE(shown.size(), selected ? 1 : 0);
  if (!selected) {
    // No selection leaves the header at "----".
    QCOMPARE(Panel().GaugeName()->text(), QStringLiteral("----"));
    return;
  }
  // The shown item is the control's selected node, and the header names that node's gauge.
  QVERIFY(TGaugeTreeView::NodeOf(shown.front()) == selected);
  QCOMPARE(Panel().GaugeName()->text(), QString::fromStdString(selected->Root()->Data->Name));
}

// After a start or a new search the node shown selected is the one whose gauge the header names, and a
// click on a node shows it.
void TGaugePanelTest::ShownSelectionIsTheHeadersGauge()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  VerifyShownSelection();
  Select(QStringLiteral("*"));
  VerifyShownSelection();
  // Three searches in a row; each time the shown selection must agree with the header.
  for (int search = 0; search < 3; ++search) {
    Search();
    VerifyShownSelection();
    TGaugeTreeView* view = Panel().GaugeTree();
    QTreeWidgetItem* gauge = view->topLevelItem(0);
    // A real mouse click at the middle of the gauge's row, not a setCurrentItem call.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(gauge).center());
    QTRY_VERIFY_WITH_TIMEOUT(Control().Tree().Selected == Node(QStringLiteral("*")) && !Control().Busy(), kWaitMs);
    VerifyShownSelection();
    QCOMPARE(Panel().GaugeName()->text(), QStringLiteral("Dicora R300"));
  }
}

void TGaugePanelTest::LinkErrorShownOncePerDownload_data()
{
  QTest::addColumn<int>("refuse");
  QTest::addColumn<int>("code");
  // Each row: how the simulated gauge refuses reads, and the link error code the message must
  // name.
  QTest::newRow("gauge goes silent") << int(TSimFaults::rfSilentFrom) << int(leRecvTimeout);
  QTest::newRow("gauge refuses a read") << int(TSimFaults::rfNak) << 36;
}

// The link's error reaches the user once: in the status bar and in the download's one message, in the
// program's language.
void TGaugePanelTest::LinkErrorShownOncePerDownload()
{
  QFETCH(int, refuse);
  QFETCH(int, code);
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Plant A"));
  // No link error is remembered before the download.
  QVERIFY(Control().LinkError().isEmpty());
  // Three batches are ticked, so the error could come up more than once if it were reported per
  // batch.
  for (const char* path : {"*/Plant A/Line 1/Girder 02", "*/Plant A/Tank lid", "*/Quick test"}) {
    Panel().GaugeTree()->ItemOf(Node(QLatin1String(path)))->setCheckState(0, Qt::Checked);
    QTRY_VERIFY_WITH_TIMEOUT(Node(QLatin1String(path))->Checked && !Control().Busy(), kWaitMs);
  }
  // The gauge is set to refuse reads in the row's way before the download starts.
  FServer->Gauge().Refuse("*FFR", 1, static_cast<TSimFaults::TRefuse>(refuse));
  Click(Panel().btnDownload);
  QTRY_VERIFY_WITH_TIMEOUT(!Control().LastDownload().empty() && !Control().Busy(), kWaitMs);
  // The expected text is built by the control itself for the window's link and the code, in the
  // program's language.
  const QString shown = TGaugePanelControl::LinkErrorText(FWindow->Comm(), code);
  QVERIFY2(shown.endsWith(QStringLiteral("(Error %1)").arg(code)), qPrintable(shown));
  QCOMPARE(Control().LinkError(), shown);
  // One message for the whole download, naming the error exactly once.
  QCOMPARE(FMessages.size(), 1);
  QCOMPARE(FMessages.front().count(QStringLiteral("(Error ")), 1);
  QVERIFY2(FMessages.front().contains(shown), qPrintable(FMessages.front()));
  // The status bar shows the same text.
  QVERIFY2(FWindow->StatusText(0).contains(shown), qPrintable(FWindow->StatusText(0)));
}

void TGaugePanelTest::ClosingDuringADownloadAsks_data()
{
  // Whether the question is answered with stop (Yes) or go on (No).
  QTest::addColumn<bool>("stop");
  // Whether the gauge has gone silent before the window is closed.
  QTest::addColumn<bool>("hung");
  QTest::newRow("stop, slow gauge") << true << false;
  QTest::newRow("stop, gauge gone silent") << true << true;
  QTest::newRow("go on") << false << false;
}

// Closing the window during a download asks, in the real question box, whether to stop the gauge
// work. Stopping ends the download at its next step, keeps no file under the batch's name and arms the
// program's exit deadline; going on lets the download finish and keeps the window.
void TGaugePanelTest::ClosingDuringADownloadAsks()
{
  QFETCH(bool, stop);
  QFETCH(bool, hung);
  TSimFaults faults;
  faults.SlowCode = "*FFR";
  // Each slowed reply takes 20 ms, so the download is still running when the window is closed.
  faults.SlowMs = 20;
  Serve(QStringLiteral("r300-plant.json"), {}, faults);
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Plant A"));
  const QString path = QStringLiteral("*/Plant A/Line 1/Girder 02");
  Panel().GaugeTree()->ItemOf(Node(path))->setCheckState(0, Qt::Checked);
  QTRY_VERIFY_WITH_TIMEOUT(Node(path)->Checked && !Control().Busy(), kWaitMs);
  // A hung run makes the gauge stop answering reads.
  if (hung)
    FServer->Gauge().Refuse("*FFR", 1, TSimFaults::rfSilentFrom);
  int endings = 0;
  // Counts starts of the program's ending, armed once when the work is stopped.
  FWindow->EndingStarted = [&] { ++endings; };

  // The question is answered as a user would, on the box itself.
  QString question;
  // Retries every 5 ms until the question box is the active modal widget, then clicks Yes or No on
  // it; a std::function so it can post itself again.
  std::function<void()> answer = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(5, this, answer);
      return;
    }
    question = box->text();
    box->button(stop ? QMessageBox::Yes : QMessageBox::No)->click();
  };
  bool closed = false;
  QTimer closer;
  // Closes once, when the download's Cancel button shows and, for a hung run, once the gauge has
  // gone silent.
  connect(&closer, &QTimer::timeout, this, [&] {
    // A hung line: closed while the gauge hears nothing any more.
    if (closed || !FWindow->CancelButton()->isVisible() || (hung && !FServer->Gauge().GoneSilent()))
      return;
    closed = true;
    // Posted before close(), so it runs while the question box is open.
    QTimer::singleShot(5, this, answer);
    FWindow->close();
  });
  closer.start(5);
  Click(Panel().btnDownload);
  // Waits until the window was closed, the question read and the gauge work over.
  QTRY_VERIFY_WITH_TIMEOUT(closed && !question.isEmpty() && !Control().Busy(), kWaitMs);
  // The question names stopping the gauge work.
  QVERIFY2(question.contains(QStringLiteral("Stop the gauge work")), qPrintable(question));
  const QString files = FDir->filePath(QStringLiteral("files"));
  QCOMPARE(Control().LastDownload().size(), std::size_t(1));
  if (stop) {
    // Stopping lets the window go, starts the ending once and leaves no file under the batch's
    // name and no message.
    QTRY_VERIFY_WITH_TIMEOUT(!FWindow->isVisible(), kWaitMs);
    QCOMPARE(endings, 1);
    QVERIFY(!Control().LastDownload().front().Complete);
    QVERIFY(!QFileInfo::exists(files + QStringLiteral("/Girder 02.kv7")));
    QVERIFY2(FMessages.isEmpty(), qPrintable(FMessages.join(u'\n')));
  } else {
    // Going on keeps the window, starts no ending and lets the download complete.
    QVERIFY(FWindow->isVisible());
    QCOMPARE(endings, 0);
    QVERIFY(Control().LastDownload().front().Complete);
    QVERIFY(QFileInfo::exists(files + QStringLiteral("/Girder 02.kv7")));
  }
}

void TGaugePanelTest::DemoGaugeLivesForItsRun()
{
  // The user's own settings stay out of it.
  qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
  QString link;
  {
    // The demo gauge lives only in this block; its destructor runs at the closing brace.
    TDemoGauge demo;
    const QString dir = QCoreApplication::applicationDirPath();
    // The simulator program and its fixture are looked for next to the test program.
    QVERIFY2(demo.Start(TDemoGauge::FindProgram(dir), TDemoGauge::FindFixture(dir)), qPrintable(demo.Error()));
    link = demo.DevicePath();
    // The device path is a symbolic link to the simulator's pseudo-terminal.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(demo.ComNumber(), 1);
    // Starting the demo maps COM 1 to that link for this run.
    QCOMPARE(TCOMManager::Instance().PortMap().at(1), QFile::encodeName(link).toStdString());

    TMainScreenOptions options;
    options.SettingsPath = FDir->filePath(QStringLiteral("Kelvo7.ini")).toStdString();
    options.ProbeTransports = false;
    options.Sink = &FSink;
    FWindow = std::make_unique<TMainScreen>(options);
    // Default tree settings, with no entries marked available.
    Control().TreeSettings = [] { return TGaugeTreeSettings{}; };
    Control().Beep = [] {};
    Control().PollTimer().setInterval(3600 * 1000);
    Search();
    QCOMPARE(Panel().GaugeTree()->topLevelItem(0)->text(0), QStringLiteral("Dicora R300 (300-10472)"));
    // The window goes before the demo gauge it talks to.
    FWindow.reset();
  }
  // The simulator has ended and taken its line with it.
  QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());
}

// The gauge's port is known to this run only (as the demo gauge's is), not to the settings file.
void TGaugePanelTest::PrintImportLeavesTheGaugeAsFound()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  Select(QStringLiteral("*"));
  // Remembered to check that the print import hands the same device back.
  const std::string device = FWindow->Comm().DeviceName();
  TFormDataImport* form = InstallPrintImport(*FWindow);
  // The form's messages are collected instead of shown.
  form->ShowMessage = [this](QWidget*, const QString& text) { FMessages << text; };
  // The window is modal: it is looked at and closed (OK without text) from inside its own loop.
  int receivers = -1;
  bool polling = true;
  QTimer watch;
  // Looks every 20 ms until the form shows, then stops itself and answers once.
  watch.setInterval(20);
  connect(&watch, &QTimer::timeout, this, [&] {
    if (!form->isVisible())
      return;
    watch.stop();
    receivers = form->Receivers()->Count();
    // The receivers hold the ports: no poll may look for the gauge meanwhile.
    polling = Control().PollTimer().isActive();
    // OK without any text closes the form.
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
  });
  watch.start();
  // trigger runs the modal form; the watch timer handles it from inside its loop.
  FWindow->actPrintImport->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(receivers >= 0 && !form->isVisible(), kWaitMs);
  // At least one receiver was set up while the form showed.
  QVERIFY(receivers >= 1);
  QVERIFY(!polling);

  // After the form the window has the same device, is connected again and polls again.
  QCOMPARE(FWindow->Comm().DeviceName(), device);
  QVERIFY(FWindow->Comm().Connected());
  QVERIFY(Control().PollTimer().isActive());
  // The gauge answers on its line again (the first request after the hand-back may be missed).
  TTreeData& gauge = *Node(QStringLiteral("*"))->Data;
  // Retried until the gauge can be selected on its line again.
  QTRY_VERIFY_WITH_TIMEOUT(Control().Gauge().SelectGauge(gauge), kWaitMs);
  // Polls that fail twice drop a gauge; these find it.
  for (int i = 0; i < 3; ++i) {
    Control().Poll();
    // Each of three polls keeps the one gauge, so no poll counts as failed.
    QCOMPARE(Control().Tree().Roots().size(), std::size_t(1));
  }
  // A download afterwards works and shows no message.
  Select(QStringLiteral("*/Plant A/Line 1/Girder 01"));
  Click(Panel().btnDownload);
  const QString file = FDir->filePath(QStringLiteral("files/Girder 01.kv7"));
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file) && !Control().Busy(), kWaitMs);
  QVERIFY(Control().LastDownload().front().Complete);
  QVERIFY2(FMessages.isEmpty(), qPrintable(FMessages.join(QLatin1Char('\n'))));
}

void TGaugePanelTest::WizardKeepsTheLogAndAsksBeforeEsc()
{
  Serve(QStringLiteral("r20-workshop.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Booth 1"));
  Select(QStringLiteral("*/Booth 1/Slot 4"));
  bool checked = false;
  Control().Wizard()->OnShown = [&](TNewBatchScreen& w) {
    // Nothing entered yet: Esc leaves without a question.
    QTest::keyClick(&w, Qt::Key_Escape);
    // Nothing typed, so no question was asked and the wizard has closed.
    QCOMPARE(FCancelQuestions, 0);
    QVERIFY(!w.isVisible());
    checked = true;
  };
  Click(Panel().btnNewBatch);
  QTRY_VERIFY_WITH_TIMEOUT(checked && !Control().Busy(), kWaitMs);

  checked = false;
  QString finishLog;
  Control().Wizard()->OnShown = [&](TNewBatchScreen& w) {
    w.next();
    // A typed value is what makes Esc ask.
    QTest::keyClicks(w.UpperLimit, QStringLiteral("120"));
    // A value was typed: Esc asks, and No keeps the wizard.
    FCancelAnswer = false;
    QTest::keyClick(&w, Qt::Key_Escape);
    // One question asked, answered No, and the wizard stays open.
    QCOMPARE(FCancelQuestions, 1);
    QVERIFY(w.isVisible());
    w.next();
    w.next();
    QTRY_COMPARE_WITH_TIMEOUT(w.currentId(), int(TNewBatchScreen::pgFinish), kWaitMs);
    // The transfer log stays in view on the last page until the user closes the wizard.
    QVERIFY(w.FinishLog->isVisibleTo(&w));
    // The log on the finish page, compared after the wizard has closed.
    finishLog = w.FinishLog->toPlainText();
    // The batch is on the gauge: Esc closes without a question, as Finish.
    QTest::keyClick(&w, Qt::Key_Escape);
    // Esc on the last page asked nothing more: the count is still 1.
    QCOMPARE(FCancelQuestions, 1);
    checked = true;
  };
  Click(Panel().btnNewBatch);
  QTRY_VERIFY_WITH_TIMEOUT(checked && !Control().Busy(), kWaitMs);
  QVERIFY2(finishLog.endsWith(QStringLiteral("- Switch gauge into meas-mode> OK\n")), qPrintable(finishLog));
  // The wizard keeps the same log after closing as its finish page showed.
  QCOMPARE(finishLog, Control().Wizard()->TransferLogText());
}

void TGaugePanelTest::DeleteQuestionNamesWhat()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Plant A/Tank lid"));
  // A batch is named by kind and name.
  QCOMPARE(Control().DeleteQuestion(), QStringLiteral("Delete the batch \"Tank lid\" from the gauge."));
  Select(QStringLiteral("*/Plant A/Line 1"));
  // The batch count comes from the directory's children as read.
  const int batches = int(Node(QStringLiteral("*/Plant A/Line 1"))->Children().size());
  QVERIFY(batches > 1);
  // A directory's question names how many batches it holds.
  QCOMPARE(
      Control().DeleteQuestion(),
      QStringLiteral("Delete the directory \"Line 1\" from the gauge, with the %1 batches it holds.").arg(batches));
}

// After a rename the tree stays open where it was, the renamed batch stays selected, and the next
// poll does not fold it up.
void TGaugePanelTest::EditsKeepTheTreeOpen()
{
  Serve(QStringLiteral("r300-plant.json"));
  Search();
  Select(QStringLiteral("*"));
  Select(QStringLiteral("*/Plant A/Line 1/Girder 01"));
  TGaugeTreeView* view = Panel().GaugeTree();
  // Opened as the user opens them.
  for (const char* open : {"*", "*/Plant A", "*/Plant A/Line 1"})
    view->expandItem(view->ItemOf(Node(QLatin1String(open))));
  Click(Panel().btnRename);
  QTRY_VERIFY(Editor());
  Editor()->setText(QStringLiteral("Girder 1A"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  // The renamed node appears and then is selected, by separate waits.
  QTRY_VERIFY_WITH_TIMEOUT(Node(QStringLiteral("*/Plant A/Line 1/Girder 1A")) && !Control().Busy(), kWaitMs);
  QTRY_VERIFY_WITH_TIMEOUT(
      Control().Tree().Selected == Node(QStringLiteral("*/Plant A/Line 1/Girder 1A")) && !Control().Busy(), kWaitMs);
  // The directory's reload after the rename is posted: it runs before the next poll.
  QCoreApplication::processEvents();
  // Waits for the posted reload to end before polling.
  QTRY_VERIFY_WITH_TIMEOUT(!Control().Busy(), kWaitMs);
  // One poll after the rename; the opened directories must stay expanded and the renamed batch
  // selected and current.
  Control().Poll();
  QTRY_VERIFY_WITH_TIMEOUT(!Control().Busy(), kWaitMs);
  for (const char* open : {"*", "*/Plant A", "*/Plant A/Line 1"})
    QVERIFY2(view->ItemOf(Node(QLatin1String(open))) && view->ItemOf(Node(QLatin1String(open)))->isExpanded(), open);
  QCOMPARE(Control().Tree().Selected, Node(QStringLiteral("*/Plant A/Line 1/Girder 1A")));
  QCOMPARE(view->currentItem(), view->ItemOf(Node(QStringLiteral("*/Plant A/Line 1/Girder 1A"))));
}

// Creates the application object and runs every private slot, with init and cleanup around each.
QTEST_MAIN(TGaugePanelTest)
#include "gauge_panel_test.moc"
