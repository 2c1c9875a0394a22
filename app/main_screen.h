#pragma once
// TMainScreen: the program's only document window. Left the gauge column,
// right the file browser above the preview area, in which the batch pages of a
// shown batch file appear. It owns the settings record, the link engine and at
// most one shown batch record, and handles the GlobalMsg codes.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "batch/message_sink.h"
#include "settings/setup_data.h"

class QAction;
class QLabel;
class QProgressBar;
class QToolButton;
class QSplitter;
class QTabWidget;
class TBatchObject;
class TBatchStatPages;
class TFileBrowser;
class TFormSetup;
class TFormStart;
class TGaugePanel;
class TGaugePanelControl;
class TMessageSink;
class TNVKComm;
class TOverviewPage;
class TPicturesPage;
class TPlainNotesPage;
class TRichNotesPage;

struct TMainScreenOptions {
  // The settings file; empty: the one of this run.
  std::string SettingsPath;
  // Parameters of the command line (options removed); the first names a file to show.
  QStringList Parameters;
  // Ask the link engine which transports exist (the settings window's radio buttons).
  bool ProbeTransports = true;
  // Where the core libraries' messages go; nullptr: message boxes of this window.
  TMessageSink* Sink = nullptr;
};

class TMainScreen : public QMainWindow {
  Q_OBJECT
 public:
  // Tab order of the batch pages.
  enum TPage { pgOverview, pgStatistics, pgReadings, pgHistogram, pgTrend, pgPictures, pgNotesRich, pgNotesPlain };
  enum TExportKind { exText, exExcel, exPdf, exCsv, exKindCount };

  static constexpr int kMinWidth = 800;
  static constexpr int kMinHeight = 630;

  explicit TMainScreen(const TMainScreenOptions& options = {}, QWidget* parent = nullptr);
  ~TMainScreen() override;

  // ---- batch pages ----
  void ShowBatch(TBatchObject& record);
  void TakeOverPageEdits(TBatchObject& record);
  // Shows a file as if it was selected in the file browser.
  void ShowFile(const QString& path);
  // The command line of a second start ("RestartParam").
  void RestartParam(const QString& text);
  // "Save as...": the shown batch under `fileName` with the extension ".kv7".
  bool SaveBatchAs(const QString& fileName);
  // Releases the shown record; it writes its file when Modified. When that fails, the
  // record goes to a recovery file (the message says where).
  void ReleaseBatch(bool takeOverEdits);
  TBatchObject* Batch() const { return FBatch.get(); }
  bool Updating() const { return FUpdating; }
  bool RichNotesVisible() const { return FRichNotes; }

  // ---- ending ----
  // A signal ends the program (session end, shutdown): nobody is there to answer, so
  // open dialogs are cancelled, messages go to standard error, and the window closes.
  void EndOnSignal();
  bool Unattended() const { return FUnattended; }

  // ---- settings ----
  TSetupData& Setup() { return FSettings.Setup; }
  const TAppSettings& Settings() const { return FSettings; }
  // GlobalMsg codes 1 and 2.
  void ApplySettings(bool startActions);
  // The settings file as it is written at exit.
  TAppSettings CurrentSettings() const;
  bool WriteSettingsFile();
  const std::string& SettingsFile() const { return FSettingsPath; }

  // ---- start-up ----
  void SetSplash(TFormStart* splash);
  // Creates the settings window; with probing, the splash shows the port checks.
  void CreateSetupWindow(bool probeTransports);
  TFormSetup* SetupWindow() const { return FFormSetup; }
  void SetVersion(int major, int minor, int build);
  bool WordProcessorAvailable() const { return FWordProcessor; }

  // ---- gauge work ----
  bool CancelRequested() const { return FCancel; }
  void SetCancel(bool cancel) { FCancel = cancel; }
  int BusyCount() const { return FBusy; }
  void BeginBusy() { ++FBusy; }
  void EndBusy();
  void SetGaugeTreeReading(bool reading) { FTreeReading = reading; }
  TNVKComm& Comm() { return *FComm; }

  // ---- plug-ins of later features ----
  // Shows the print-import window; returns the file to show, empty when cancelled.
  void SetPrintImportHandler(std::function<QString()> handler);
  void SetExportHandler(TExportKind kind, std::function<void(TBatchObject&)> handler);
  void SetPrintHandler(std::function<void(TBatchObject&)> handler);
  // The gauge search (Refresh) run at start with AutoSearch.
  void SetGaugeSearchHandler(std::function<void()> handler) { FGaugeSearch = std::move(handler); }
  void SetReloadGaugeNodeHandler(std::function<void(qintptr)> handler) { FReloadGaugeNode = std::move(handler); }

  // Yes/No question of the modification warning and of closing during gauge work; replaced by tests.
  std::function<bool(QWidget* parent, const QString& text)> AskYesNo;
  // The program has begun to end (closed, or gauge work is being stopped for it): the caller bounds
  // how long the rest may take, since a hung line can hold the engine.
  std::function<void()> EndingStarted;

  // ---- status bar ----
  void SetStatusText(int panel, const QString& text);
  QString StatusText(int panel) const;
  QProgressBar* ProgressBar() const { return FProgress; }
  // The Cancel button beside the progress bar (shown with it).
  QToolButton* CancelButton() const { return FCancelButton; }

  // ---- widgets ----
  TGaugePanel* GaugePanel() const { return FGaugePanel; }
  TGaugePanelControl* GaugeControl() const { return FGaugeControl.get(); }
  TFileBrowser* Browser() const { return FBrowser; }
  QTabWidget* BatchPages() const { return FPages; }
  TOverviewPage* Overview() const { return FOverview; }
  TBatchStatPages* StatPages() const { return FStatPages; }
  TPicturesPage* Pictures() const { return FPictures; }
  TRichNotesPage* RichNotes() const { return FRichNotesPage; }
  TPlainNotesPage* PlainNotes() const { return FPlainNotesPage; }

  QAction* actOpenFile = nullptr;
  QAction* actSaveAs = nullptr;
  QAction* actPrintImport = nullptr;
  QAction* actTextExport = nullptr;
  QAction* actExcelExport = nullptr;
  QAction* actPdfExport = nullptr;
  QAction* actCsvExport = nullptr;
  QAction* actPrint = nullptr;
  QAction* actSettings = nullptr;
  QAction* actQuit = nullptr;
  QAction* actUndo = nullptr;
  QAction* actCut = nullptr;
  QAction* actCopy = nullptr;
  QAction* actPaste = nullptr;
  QAction* actSelectAll = nullptr;
  QAction* actHelp = nullptr;
  QAction* actAbout = nullptr;
  QAction* actCancel = nullptr;
  QList<QAction*> LanguageActions;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateLayout();
  void CreateBatchPages();
  void ConnectBrowser();
  void GlobalMsg(int code, qintptr value);
  void PrintImport();
  void ModificationWarning();
  // The modification warning's question; No moves the focus to the file list.
  bool ConfirmModification();
  void RefreshBatch();
  void OpenBatchFile(const QString& path);
  void ChooseNotesPage(bool rich);
  void SetBatchActionsEnabled(bool enabled);
  void UpdateBatchActions();
  void OpenFileClick();
  void SaveAsClick();
  void ExportClick(TExportKind kind);
  void PrintClick();
  void SettingsClick();
  void EditAction(int which);
  void PlaceProgressBar();
  void ApplyPlacement(const TWindowPlacement& placement);
  TWindowPlacement CurrentPlacement() const;
  void Shutdown();
  void Report(TMessageSeverity severity, const QString& text);

  TMainScreenOptions FOptions;
  std::string FSettingsPath;
  TAppSettings FSettings;
  std::unique_ptr<TMessageSink> FOwnSink;
  TMessageSink* FSink = nullptr;
  // What the window and its records report goes through here: to FSink, or to standard
  // error once nobody is there to read a message box.
  std::unique_ptr<TMessageSink> FRouter;
  std::unique_ptr<TNVKComm> FComm;
  // Gauge work on FComm: ends before the engine does.
  std::unique_ptr<TGaugePanelControl> FGaugeControl;
  std::unique_ptr<TBatchObject> FBatch;
  bool FUpdating = false;
  bool FRichNotes = true;
  bool FBatchActions = false;
  bool FWordProcessor = false;
  bool FCancel = false;
  bool FTreeReading = false;
  bool FShutDown = false;
  bool FCloseWhenIdle = false;  // gauge work is being stopped; the window closes when it has ended
  bool FPlaced = false;         // kept on screen after the first show
  bool FCentre = false;         // a first start: in the middle of the screen
  bool FUnattended = false;
  int FBusy = 0;
  int FVersion[3] = {7, 0, 0};

  std::function<QString()> FPrintImport;
  std::array<std::function<void(TBatchObject&)>, exKindCount> FExport;
  std::function<void(TBatchObject&)> FPrint;
  std::function<void()> FGaugeSearch;
  std::function<void(qintptr)> FReloadGaugeNode;

  QPointer<TFormStart> FSplash;
  TFormSetup* FFormSetup = nullptr;
  QSplitter* FSplitter = nullptr;
  TGaugePanel* FGaugePanel = nullptr;
  TFileBrowser* FBrowser = nullptr;
  QTabWidget* FPages = nullptr;
  TOverviewPage* FOverview = nullptr;
  TBatchStatPages* FStatPages = nullptr;
  TPicturesPage* FPictures = nullptr;
  TRichNotesPage* FRichNotesPage = nullptr;
  TPlainNotesPage* FPlainNotesPage = nullptr;
  QLabel* FStatus0 = nullptr;
  QLabel* FStatus1 = nullptr;
  QProgressBar* FProgress = nullptr;
  QToolButton* FCancelButton = nullptr;
};
