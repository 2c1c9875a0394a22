#include "app/main_screen.h"

#include "app/link_dialogs.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cfenv>

#include "app/browser/file_browser.h"
#include "app/browser/file_preview.h"
#include "app/browser/office_converter.h"
#include "app/gauge_wiring.h"
#include "gauge/main_engine.h"
#include "gauge/ui/gauge_panel.h"
#include "gauge/ui/gauge_panel_control.h"
#include "app/global_msg.h"
#include "app/message_box_sink.h"
#include "app/notes_pages.h"
#include "app/overview_page.h"
#include "report/page_settings_of.h"
#include "app/pictures_page.h"
#include "app/recovery.h"
#include "app/tool_icons.h"
#include "app/window_placement.h"
#include "report/rtf_text_document.h"
#include "settings/display_settings_of.h"
#include "settings/settings_file.h"
#include "app/setup/form_setup.h"
#include "app/setup/form_start.h"
#include "app/setup/help.h"
#include "app/setup/language.h"
#include "app/setup/port_probe.h"
#include "batch/batch_object.h"
#include "batch/ui/batch_stat_pages.h"
#include "batch/ui/chart_pages.h"
#include "batch/ui/readings_page.h"
#include "batch/ui/statistics_page.h"
#include "link/nvk_comm.h"

namespace {

// The frame a window manager adds around the client area; the settings file
// holds the outer size.
constexpr int kFrameWidth = 2 * 8;
constexpr int kFrameHeight = 31 + 19 + 8;

enum TEditKind { edUndo, edCut, edCopy, edPaste, edSelectAll };

// Hands messages to the window's sink, or to standard error when nobody can answer.
class TRouterSink : public TMessageSink {
 public:
  TRouterSink(TMessageSink* target, const bool& unattended) : FTarget(target), FUnattended(unattended) {}
  void Report(TMessageSeverity severity, std::string_view text) override
  {
    if (FUnattended)
      FStderr.Report(severity, text);
    else
      FTarget->Report(severity, text);
  }

 private:
  TMessageSink* FTarget;
  const bool& FUnattended;
  TStderrMessageSink FStderr;
};

// The tab bar's style with less horizontal padding per tab.
class TCompactTabStyle : public QProxyStyle {
 public:
  explicit TCompactTabStyle(const QString& base) : QProxyStyle(base) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
  {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 2 : value;
  }
};

QString WithBatchExtension(const QString& fileName)
{
  const QFileInfo info(fileName);
  QString name = info.fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot > 0)
    name.truncate(dot);
  return name.isEmpty() ? QString() : info.absoluteDir().filePath(name + QStringLiteral(".kv7"));
}

}  // namespace

TMainScreen::TMainScreen(const TMainScreenOptions& options, QWidget* parent) : QMainWindow(parent), FOptions(options)
{
  // The window class other instances look for.
  setObjectName(QStringLiteral("TMainScreen"));
  setWindowTitle(QApplication::applicationDisplayName());
  // The minimum size is the outer one.
  setMinimumSize(kMinWidth - kFrameWidth, kMinHeight - kFrameHeight);
  std::fesetround(FE_TONEAREST);

  AskYesNo = [](QWidget* parent, const QString& text) {
    return QMessageBox::warning(parent, QApplication::applicationDisplayName(), text,
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
  };
  if (options.Sink) {
    FSink = options.Sink;
  } else {
    FOwnSink = std::make_unique<TMessageBoxSink>(this);
    FSink = FOwnSink.get();
  }
  FRouter = std::make_unique<TRouterSink>(FSink, FUnattended);

  FSettingsPath = options.SettingsPath.empty() ? SettingsPath() : options.SettingsPath;
  FComm = std::make_unique<TNVKComm>();
  ConfigureMainEngine(*FComm);
  InstallLinkDialogs(this);
  FWordProcessor = TOfficeConverter::Available();

  CreateActions();
  CreateLayout();
  CreateBatchPages();
  CreateMenus();
  ConnectBrowser();
  FGaugeControl = MakeGaugePanelControl(*this);

  // The rich-text notes and the pictures are shown, the plain notes hidden, until a file says otherwise.
  ChooseNotesPage(true);
  FPages->hide();
  SetBatchActionsEnabled(false);
  FRichNotesPage->SetWordProcessorAvailable(FWordProcessor);

  FSettings = ReadSettings(FSettingsPath);
  ApplyPlacement(FSettings.Window);
  for (QAction* entry : LanguageActions)
    entry->setChecked(entry->data().toInt() == FSettings.Setup.Language);
}

TMainScreen::~TMainScreen()
{
  Shutdown();
}

// ---------------------------------------------------------------- layout

void TMainScreen::CreateActions()
{
  const auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };
  actOpenFile = new QAction(icon(QStyle::SP_DialogOpenButton), tr("Open file"), this);
  actOpenFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(actOpenFile, &QAction::triggered, this, &TMainScreen::OpenFileClick);
  actSaveAs = new QAction(icon(QStyle::SP_DialogSaveButton), tr("Save as..."), this);
  connect(actSaveAs, &QAction::triggered, this, &TMainScreen::SaveAsClick);
  actPrintImport = new QAction(tr("Print import"), this);
  connect(actPrintImport, &QAction::triggered, this, [this] { SendDelayedGlobalMsg(this, gmPrintImport, 0); });
  actTextExport =
      new QAction(QIcon::fromTheme(QStringLiteral("text-x-generic"), TextDocumentIcon()), tr("Text document"), this);
  actExcelExport =
      new QAction(QIcon::fromTheme(QStringLiteral("x-office-spreadsheet"), icon(QStyle::SP_FileDialogDetailedView)),
                  tr("Excel document"), this);
  actPdfExport =
      new QAction(QIcon::fromTheme(QStringLiteral("application-pdf"), icon(QStyle::SP_FileDialogContentsView)),
                  tr("PDF document"), this);
  connect(actTextExport, &QAction::triggered, this, [this] { ExportClick(exText); });
  connect(actExcelExport, &QAction::triggered, this, [this] { ExportClick(exExcel); });
  connect(actPdfExport, &QAction::triggered, this, [this] { ExportClick(exPdf); });
  actCsvExport = new QAction(tr("CSV list of readings"), this);
  connect(actCsvExport, &QAction::triggered, this, [this] { ExportClick(exCsv); });
  actPrint = new QAction(QIcon::fromTheme(QStringLiteral("document-print"), PrinterIcon()), tr("Print..."), this);
  actPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(actPrint, &QAction::triggered, this, &TMainScreen::PrintClick);
  actSettings = new QAction(tr("Settings"), this);
  connect(actSettings, &QAction::triggered, this, &TMainScreen::SettingsClick);
  actQuit = new QAction(tr("Quit"), this);
  actQuit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  connect(actQuit, &QAction::triggered, this, &QWidget::close);

  actUndo = new QAction(tr("Undo"), this);
  actUndo->setShortcut(QKeySequence::Undo);
  actCut = new QAction(tr("Cut"), this);
  actCut->setShortcut(QKeySequence::Cut);
  actCopy = new QAction(tr("Copy"), this);
  actCopy->setShortcut(QKeySequence::Copy);
  actPaste = new QAction(tr("Paste"), this);
  actPaste->setShortcut(QKeySequence::Paste);
  actSelectAll = new QAction(tr("Select all"), this);
  actSelectAll->setShortcut(QKeySequence::SelectAll);
  const QAction* edits[] = {actUndo, actCut, actCopy, actPaste, actSelectAll};
  for (int i = 0; i < 5; ++i)
    connect(edits[i], &QAction::triggered, this, [this, i] { EditAction(i); });

  actHelp = new QAction(icon(QStyle::SP_DialogHelpButton), tr("Help"), this);
  connect(actHelp, &QAction::triggered, this, [this] { ShowHelpContext(kHelpContents, this); });
  actAbout = new QAction(icon(QStyle::SP_MessageBoxInformation), tr("About this program"), this);
  connect(actAbout, &QAction::triggered, this,
          [this] { TFormStart::ShowAbout(this, FVersion[0], FVersion[1], FVersion[2]); });
  const std::pair<QString, int> languages[] = {{tr("German"), kLangGerman},
                                               {tr("English"), kLangEnglish},
                                               {tr("Spanish"), kLangSpanish},
                                               {tr("French"), kLangFrench}};
  for (const auto& [name, code] : languages) {
    auto* entry = new QAction(name, this);
    entry->setCheckable(true);
    entry->setData(code);
    connect(entry, &QAction::triggered, this,
            [this, code = code] { SelectLanguage(code, FSettings.Setup, LanguageActions, this); });
    LanguageActions << entry;
  }

  actCancel = new QAction(tr("Cancel"), this);
  actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
  actCancel->setShortcutContext(Qt::WindowShortcut);
  connect(actCancel, &QAction::triggered, this, [this] { FCancel = true; });
  addAction(actCancel);
}

void TMainScreen::CreateLayout()
{
  auto* toolBar = addToolBar(tr("Tool bar"));
  toolBar->setObjectName(QStringLiteral("ToolBar"));
  toolBar->setMovable(false);
  toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (QAction* a : {actOpenFile, actPrint, actTextExport, actExcelExport, actPdfExport, actAbout}) {
    a->setIcon(WithFadedDisabled(a->icon()));
    toolBar->addAction(a);
  }

  FSplitter = new QSplitter(Qt::Horizontal, this);
  FSplitter->setObjectName(QStringLiteral("MainSplitter"));
  FSplitter->setChildrenCollapsible(false);
  FGaugePanel = new TGaugePanel(FSplitter);
  FBrowser = new TFileBrowser(FSplitter);
  FSplitter->addWidget(FGaugePanel);
  FSplitter->addWidget(FBrowser);
  FSplitter->setStretchFactor(0, 0);
  FSplitter->setStretchFactor(1, 1);
  FSplitter->setSizes({TGaugePanel::kWidth, 925 - TGaugePanel::kWidth});
  setCentralWidget(FSplitter);

  FStatus0 = new QLabel(this);
  FStatus0->setObjectName(QStringLiteral("StatusPanel0"));
  FStatus0->setFixedWidth(500);
  FStatus1 = new QLabel(this);
  FStatus1->setObjectName(QStringLiteral("StatusPanel1"));
  // At least the 50 pixels of the layout, wider when a picture size needs it ("2000x1500").
  FStatus1->setMinimumWidth(50);
  statusBar()->addWidget(FStatus0);
  // Panel 1 takes the rest of the bar: the progress and its Cancel button are drawn over it.
  statusBar()->addWidget(FStatus1, 1);
  FProgress = new QProgressBar(statusBar());
  FProgress->setObjectName(QStringLiteral("GaugeProgress"));
  FProgress->setTextVisible(false);
  FProgress->hide();
  // Beside the progress: the same as Esc.
  FCancelButton = new QToolButton(statusBar());
  FCancelButton->setObjectName(QStringLiteral("GaugeCancel"));
  FCancelButton->setDefaultAction(actCancel);
  FCancelButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FCancelButton->hide();
  // The status bar lays its panels out after the window's own resize: follow panel 1 itself.
  FStatus1->installEventFilter(this);
  FProgress->installEventFilter(this);
}

void TMainScreen::CreateBatchPages()
{
  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("BatchPages"));
  FOverview = new TOverviewPage(FPages);
  FStatPages = new TBatchStatPages(FPages);
  FPictures = new TPicturesPage(FPages);
  FRichNotesPage = new TRichNotesPage(FPages);
  FPlainNotesPage = new TPlainNotesPage(FPages);
  FOverview->SetDistributionChart(FStatPages->DistributionChart());

  // Seven captions fit beside the gauge column at the smallest window only with less
  // padding than the style's own.
  auto* tabStyle = new TCompactTabStyle(FPages->tabBar()->style()->name());
  tabStyle->setParent(FPages->tabBar());
  FPages->tabBar()->setStyle(tabStyle);
  FPages->setUsesScrollButtons(false);
  FPages->setElideMode(Qt::ElideNone);
  FPages->addTab(FOverview, tr("Overview"));
  // The figures scroll rather than be cut when the window is small.
  auto* statistics = new QScrollArea(FPages);
  statistics->setObjectName(QStringLiteral("StatisticsScroll"));
  statistics->setFrameShape(QFrame::NoFrame);
  statistics->setWidgetResizable(true);
  statistics->setWidget(FStatPages->StatisticsPage());
  FPages->addTab(statistics, tr("Statistics"));
  FPages->addTab(FStatPages->ReadingsPage(), tr("Readings"));
  FPages->addTab(FStatPages->HistogramPage(), tr("Histogram"));
  FPages->addTab(FStatPages->TrendPage(), tr("Trend diagram"));
  FPages->addTab(FPictures, tr("Pictures"));
  FPages->addTab(FRichNotesPage, tr("Notes"));
  FPages->addTab(FPlainNotesPage, tr("Notes"));

  connect(FPages, &QTabWidget::currentChanged, this, [this] { FStatPages->ResetZoom(); });
  connect(FStatPages, &TBatchStatPages::refreshRequested, this, [this] { PostGlobalMsg(this, gmRefreshBatch); });
  connect(FStatPages, &TBatchStatPages::modificationWarningRequested, this,
          [this] { PostGlobalMsg(this, gmModificationWarning); });
  connect(FOverview, &TOverviewPage::modificationWarningRequested, this,
          [this] { PostGlobalMsg(this, gmModificationWarning); });
  FStatPages->StatisticsPage()->ConfirmModification = [this] { return ConfirmModification(); };
}

void TMainScreen::CreateMenus()
{
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(actOpenFile);
  file->addAction(actSaveAs);
  file->addSeparator();
  file->addAction(actPrintImport);
  QMenu* exportMenu = file->addMenu(tr("Export as"));
  exportMenu->addAction(actTextExport);
  exportMenu->addAction(actExcelExport);
  exportMenu->addAction(actPdfExport);
  exportMenu->addAction(actCsvExport);
  file->addAction(actPrint);
  file->addSeparator();
  file->addAction(actSettings);
  file->addSeparator();
  file->addAction(actQuit);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  for (QAction* a : {actUndo, actCut, actCopy, actPaste, actSelectAll})
    edit->addAction(a);

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->addActions(FBrowser->ViewActions());

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(actHelp);
  QMenu* language = help->addMenu(tr("Language"));
  language->addActions(LanguageActions);
  help->addSeparator();
  help->addAction(actAbout);
}

void TMainScreen::ConnectBrowser()
{
  FBrowser->SetBatchPages(FPages);
  FBrowser->SetRtfLoader([](const QByteArray& rtf, QTextDocument& document) { return LoadRtf(rtf, document); });
  connect(FBrowser, &TFileBrowser::batchActionsEnabled, this, &TMainScreen::SetBatchActionsEnabled);
  connect(FBrowser, &TFileBrowser::releaseBatchRequested, this, [this] { ReleaseBatch(true); });
  connect(FBrowser, &TFileBrowser::batchFileRequested, this, &TMainScreen::OpenBatchFile);
  connect(FBrowser, &TFileBrowser::pictureSizeChanged, this, [this](const QString& text) { SetStatusText(1, text); });
  connect(FBrowser, &TFileBrowser::fileListSelectionChanged, this, [this] { FStatPages->ClearMarks(); });
  // The shell path follows the browser, so applying the settings again keeps the folder shown.
  connect(FBrowser, &TFileBrowser::folderChanged, this,
          [this](const QString& path) { FSettings.ShellPath = QFile::encodeName(path).toStdString(); });
  connect(FBrowser, &TFileBrowser::viewStyleChanged, this,
          [this](int style) { FSettings.Setup.ViewStyle = static_cast<std::uint8_t>(style); });
}

// ---------------------------------------------------------------- batch pages

void TMainScreen::ChooseNotesPage(bool rich)
{
  FRichNotes = rich;
  FPages->setTabVisible(pgNotesRich, rich);
  FPages->setTabVisible(pgNotesPlain, !rich);
}

void TMainScreen::OpenBatchFile(const QString& path)
{
  ReleaseBatch(true);
  FBatch = std::make_unique<TBatchObject>(QFile::encodeName(path).toStdString(), FRouter.get());
  // Edits in place (notes, pictures, readings) do not mark the record, so a shown record is always written back.
  FBatch->SetModified(true);
  ChooseNotesPage(FBatch->SoftwareMode() == kSoftwareModeRichText);
  FPages->setCurrentIndex(pgOverview);
  // Nothing of the previous batch's view is kept: no current reading, every page at its top.
  FStatPages->ReadingsPage()->ReadingList()->selectionModel()->clear();
  ShowBatch(*FBatch);
  FStatPages->ResetZoom();
  for (QAbstractScrollArea* area : FPages->findChildren<QAbstractScrollArea*>()) {
    if (qobject_cast<QGraphicsView*>(area))
      continue;  // the charts show their whole scene
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
      bar->setValue(bar->minimum());
  }
}

void TMainScreen::ShowBatch(TBatchObject& record)
{
  FUpdating = true;
  FOverview->SetUpdating(true);
  FStatPages->SetUpdating(true);
  struct TDone {
    TMainScreen* W;
    ~TDone()
    {
      W->FUpdating = false;
      W->FOverview->SetUpdating(false);
      W->FStatPages->SetUpdating(false);
    }
  } done{this};

  record.Display = DisplaySettingsOf(FSettings.Setup);
  FOverview->ShowBatch(record, record.Display);
  if (FRichNotes)
    FRichNotesPage->LoadNotes(record.Notes);
  else
    FPlainNotesPage->LoadNotes(record.Notes);
  FStatPages->ShowBatch(record, PageSettingsOf(FSettings.Setup));
  FPictures->ShowBatch(record);
}

void TMainScreen::TakeOverPageEdits(TBatchObject& record)
{
  FOverview->TakeOverPageEdits(record);
  FStatPages->StatisticsPage()->TakeOverPageEdits(record);
  record.Notes = FRichNotes ? FRichNotesPage->SaveNotes() : FPlainNotesPage->SaveNotes();
  FStatPages->ReadingsPage()->TakeOverPageEdits(record);
  FPictures->TakeOverPageEdits(record);
}

void TMainScreen::ReleaseBatch(bool takeOverEdits)
{
  if (!FBatch)
    return;
  if (takeOverEdits)
    TakeOverPageEdits(*FBatch);
  FStatPages->ClearBatch();
  std::unique_ptr<TBatchObject> record = std::move(FBatch);
  const QString original = QFile::decodeName(QByteArray::fromStdString(record->FileName()));
  if (!record->Release()) {
    // The file's folder became read-only or vanished: the changes go to a copy.
    QString error;
    const QString recovery = WriteRecoveryCopy(*record, &error);
    if (recovery.isEmpty()) {
      Report(TMessageSeverity::Error, error);
    } else {
      Report(TMessageSeverity::Warning, tr("The changes of %1 were saved as %2.").arg(original, recovery));
      if (FUnattended)
        AddRecoveryNotice(original, recovery);
    }
  }
  record.reset();
  FOverview->Clear();
  FPictures->Clear();
  FRichNotesPage->LoadNotes({});
  FPlainNotesPage->LoadNotes({});
}

void TMainScreen::ShowFile(const QString& path)
{
  FBrowser->ShowFile(path);
}

void TMainScreen::RestartParam(const QString& text)
{
  if (isMinimized())
    showNormal();
  raise();
  activateWindow();
  const QString path = text.trimmed();
  if (!path.isEmpty())
    ShowFile(path);
}

void TMainScreen::RefreshBatch()
{
  if (!FBatch)
    return;
  TakeOverPageEdits(*FBatch);
  FBatch->ComputeStatistics();
  ShowBatch(*FBatch);
}

bool TMainScreen::SaveBatchAs(const QString& fileName)
{
  if (!FBatch || fileName.isEmpty())
    return false;
  const QString target = WithBatchExtension(fileName);
  if (target.isEmpty())
    return false;
  TakeOverPageEdits(*FBatch);
  if (!FBatch->SaveAs(QFile::encodeName(target).toStdString()))
    return false;
  // The record stays shown: later edits must reach the new file when it is released.
  FBatch->SetModified(true);
  return true;
}

void TMainScreen::SaveAsClick()
{
  if (!FBatch)
    return;
  const QString start = QFile::decodeName(QByteArray::fromStdString(FBatch->FileName()));
  const QString name = QFileDialog::getSaveFileName(this, tr("Save as..."), start, QStringLiteral("(*.kv7)"));
  if (!name.isEmpty())
    SaveBatchAs(name);
}

// ---------------------------------------------------------------- actions

void TMainScreen::SetBatchActionsEnabled(bool enabled)
{
  FBatchActions = enabled;
  UpdateBatchActions();
}

void TMainScreen::UpdateBatchActions()
{
  actSaveAs->setEnabled(FBatchActions);
  actTextExport->setEnabled(FBatchActions && bool(FExport[exText]));
  actExcelExport->setEnabled(FBatchActions && bool(FExport[exExcel]));
  actPdfExport->setEnabled(FBatchActions && bool(FExport[exPdf]));
  actCsvExport->setEnabled(FBatchActions && bool(FExport[exCsv]));
  actPrint->setEnabled(FBatchActions && bool(FPrint));
  actPrintImport->setEnabled(bool(FPrintImport));
  actHelp->setEnabled(!HelpFile().isEmpty());
}

void TMainScreen::SetPrintImportHandler(std::function<QString()> handler)
{
  FPrintImport = std::move(handler);
  UpdateBatchActions();
}

void TMainScreen::SetExportHandler(TExportKind kind, std::function<void(TBatchObject&)> handler)
{
  FExport[static_cast<std::size_t>(kind)] = std::move(handler);
  UpdateBatchActions();
}

void TMainScreen::SetPrintHandler(std::function<void(TBatchObject&)> handler)
{
  FPrint = std::move(handler);
  UpdateBatchActions();
}

void TMainScreen::OpenFileClick()
{
  const QString path = QFileDialog::getOpenFileName(this, tr("Open file"), FBrowser->CurrentFolder());
  if (!path.isEmpty())
    ShowFile(path);
}

void TMainScreen::ExportClick(TExportKind kind)
{
  const auto& handler = FExport[static_cast<std::size_t>(kind)];
  if (!FBatch || !handler)
    return;
  TakeOverPageEdits(*FBatch);
  handler(*FBatch);
}

void TMainScreen::PrintClick()
{
  if (!FBatch || !FPrint)
    return;
  TakeOverPageEdits(*FBatch);
  FPrint(*FBatch);
}

void TMainScreen::SettingsClick()
{
  if (!FFormSetup)
    CreateSetupWindow(false);
  FFormSetup->Execute(FSettings.Setup);
  PostGlobalMsg(this, gmApplySettingsStart);
}

void TMainScreen::EditAction(int which)
{
  QWidget* focus = QApplication::focusWidget();
  if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit())
    focus = combo->lineEdit();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) {
    if (which == edSelectAll)
      spin->selectAll();
    return;
  }
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    switch (which) {
      case edUndo:
        line->undo();
        break;
      case edCut:
        line->cut();
        break;
      case edCopy:
        line->copy();
        break;
      case edPaste:
        line->paste();
        break;
      case edSelectAll:
        line->selectAll();
        break;
    }
  } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    switch (which) {
      case edUndo:
        text->undo();
        break;
      case edCut:
        text->cut();
        break;
      case edCopy:
        text->copy();
        break;
      case edPaste:
        text->paste();
        break;
      case edSelectAll:
        text->selectAll();
        break;
    }
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
    switch (which) {
      case edUndo:
        plain->undo();
        break;
      case edCut:
        plain->cut();
        break;
      case edCopy:
        plain->copy();
        break;
      case edPaste:
        plain->paste();
        break;
      case edSelectAll:
        plain->selectAll();
        break;
    }
  } else if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
    if (which == edSelectAll)
      view->selectAll();
  }
}

// ---------------------------------------------------------------- GlobalMsg

bool TMainScreen::event(QEvent* event)
{
  if (event->type() == TGlobalMsgEvent::EventType()) {
    const auto* msg = static_cast<TGlobalMsgEvent*>(event);
    GlobalMsg(msg->Code, msg->Value);
    return true;
  }
  return QMainWindow::event(event);
}

void TMainScreen::GlobalMsg(int code, qintptr value)
{
  switch (code) {
    case gmApplySettings:
      ApplySettings(false);
      break;
    case gmApplySettingsStart:
      ApplySettings(true);
      break;
    case gmPrintImport:
      PrintImport();
      break;
    case gmRefreshBatch:
      RefreshBatch();
      break;
    case gmModificationWarning:
      ModificationWarning();
      break;
    case gmReloadGaugeNode:
      if (FReloadGaugeNode)
        FReloadGaugeNode(value);
      break;
    default:
      break;
  }
}

void TMainScreen::ModificationWarning()
{
  ConfirmModification();
}

bool TMainScreen::ConfirmModification()
{
  const QString text =
      tr("Are you sure you want to modify this batch information ?") + QStringLiteral("\n\n") + tr("Continue ?");
  if (AskYesNo(this, text))
    return true;
  FBrowser->FileList()->setFocus(Qt::OtherFocusReason);
  return false;
}

void TMainScreen::PrintImport()
{
  FCancel = true;
  // Gauge work must end first; try again a little later.
  if (FTreeReading || FBusy > 0) {
    SendDelayedGlobalMsg(this, gmPrintImport, 500);
    return;
  }
  ReleaseBatch(false);
  FBrowser->Preview()->HideAll();
  SetBatchActionsEnabled(false);
  FBrowser->ForgetLastShownFile();
  if (!FPrintImport)
    return;
  const QString file = FPrintImport();
  if (!file.isEmpty())
    ShowFile(file);
}

// ---------------------------------------------------------------- settings

void TMainScreen::SetSplash(TFormStart* splash)
{
  FSplash = splash;
}

void TMainScreen::SetVersion(int major, int minor, int build)
{
  FVersion[0] = major;
  FVersion[1] = minor;
  FVersion[2] = build;
}

void TMainScreen::CreateSetupWindow(bool probeTransports)
{
  if (FFormSetup)
    return;
  FFormSetup = new TFormSetup(this);
  FFormSetup->SetPdfViewerAvailable(true);
  if (probeTransports) {
    TCommProbe<TNVKComm> probe(*FComm);
    const bool showErrors = FComm->ErrorMessage();
    FComm->SetErrorMessage(false);
    FFormSetup->ProbeTransports(probe, [this](const QString& text) {
      if (FSplash)
        FSplash->SetStatus(text);
    });
    FComm->SetErrorMessage(showErrors);
    FComm->SetPort(portNone);
  }
}

void TMainScreen::ApplySettings(bool startActions)
{
  QApplication::processEvents();
  TSetupData& setup = FSettings.Setup;
  if (!FFormSetup)
    CreateSetupWindow(false);

  if (setup.Port >= 1 && setup.Port <= 3 && !FFormSetup->TransportAvailable(setup.Port))
    setup.Port = 0;
  setup.ViewStyle = static_cast<std::uint8_t>(FBrowser->SetViewStyle(setup.ViewStyle));
  FFormSetup->SetPortButtons(setup.Port);
  FGaugePanel->SetQuickInfoVisible(setup.QuickView);
  TPreviewSwitches switches;
  switches.PicturePreview = setup.PicturePreview;
  switches.OLEPreview = setup.OLEPreview;
  switches.PDFPreview = setup.PDFPreview;
  FBrowser->SetPreviewSwitches(switches);
  if (FBatch) {
    // Changed display settings show at once; what was typed stays.
    TakeOverPageEdits(*FBatch);
    FBatch->Display = DisplaySettingsOf(setup);
    FBatch->ComputeStatistics();
    ShowBatch(*FBatch);
  }
  if (!startActions) {
    UpdateBatchActions();
    return;
  }

  if (setup.ActivePort != 0) {
    FComm->SetPort(static_cast<TPorts>(setup.ActivePort));
    FComm->SearchDevices();
  }
  FFormSetup->SelectRS232(setup.RS232);
  const QStringList& params = FOptions.Parameters;
  if (!params.isEmpty())
    FSettings.ShellPath = QFile::encodeName(QFileInfo(params.first()).absolutePath()).toStdString();
  const QString shellPath = QFile::decodeName(QByteArray::fromStdString(FSettings.ShellPath));
  if (QFileInfo(shellPath).isDir()) {
    FBrowser->SetFolder(shellPath);
    QApplication::processEvents();
  }
  if (!params.isEmpty()) {
    ShowFile(QFileInfo(params.first()).absoluteFilePath());
  } else if (setup.AutoSearch && FGaugeSearch) {
    FGaugeSearch();
  }
  // A batch the last run could not write at its end: say where it went.
  for (const QString& notice : TakeRecoveryNotices())
    Report(TMessageSeverity::Warning, notice);
  // The command line is the start's; later settings changes do not repeat it.
  FOptions.Parameters.clear();
  UpdateBatchActions();
  if (FSplash)
    FSplash->RequestClose();
}

void TMainScreen::ApplyPlacement(const TWindowPlacement& placement)
{
  const QRect stored(placement.Left, placement.Top, std::max(kMinWidth, placement.Width),
                     std::max(kMinHeight, placement.Height));
  const QRect available = AvailableGeometryAt(stored);
  // A screen smaller than the design minimum still shows the whole window.
  if (available.isValid())
    setMinimumSize(std::min(kMinWidth, available.width()) - kFrameWidth,
                   std::min(kMinHeight, available.height()) - kFrameHeight);
  // The design position means nothing on this screen: a first start opens in its middle. A stored
  // position that no longer fits (another monitor, a smaller screen) is moved inside.
  const TWindowPlacement design;
  const bool first = placement.Left == design.Left && placement.Top == design.Top;
  const QRect frame = FitOnScreen(stored, available, first);
  resize(frame.width() - kFrameWidth, frame.height() - kFrameHeight);
  move(frame.topLeft());
  FPlaced = false;
  FCentre = first;
  if (placement.State == 2)
    setWindowState(Qt::WindowMaximized);
  else if (placement.State == 1)
    setWindowState(Qt::WindowMinimized);
}

void TMainScreen::showEvent(QShowEvent* event)
{
  QMainWindow::showEvent(event);
  // The real frame is known once the window manager has framed the window.
  if (!FPlaced) {
    FPlaced = true;
    QTimer::singleShot(0, this, [this] { KeepOnScreen(*this, FCentre); });
  }
}

TWindowPlacement TMainScreen::CurrentPlacement() const
{
  TWindowPlacement placement = FSettings.Window;
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  if (normal.isValid()) {
    const QRect frame = frameGeometry();
    placement.Left = isMaximized() || isMinimized() ? normal.left() : frame.left();
    placement.Top = isMaximized() || isMinimized() ? normal.top() : frame.top();
    placement.Width = normal.width() + kFrameWidth;
    placement.Height = normal.height() + kFrameHeight;
  }
  placement.State = isMinimized() ? 1 : isMaximized() ? 2 : 0;
  return placement;
}

TAppSettings TMainScreen::CurrentSettings() const
{
  TAppSettings settings = FSettings;
  settings.Window = CurrentPlacement();
  const QString folder = FBrowser->CurrentFolder();
  if (!folder.isEmpty())
    settings.ShellPath = QFile::encodeName(folder).toStdString();
  return settings;
}

bool TMainScreen::WriteSettingsFile()
{
  std::string error;
  if (WriteSettings(FSettingsPath, CurrentSettings(), &error))
    return true;
  ReportMessage(TMessageSeverity::Error, error, FRouter.get());
  return false;
}

void TMainScreen::Report(TMessageSeverity severity, const QString& text)
{
  const QByteArray utf8 = text.toUtf8();
  FRouter->Report(severity, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// ---------------------------------------------------------------- status bar

void TMainScreen::SetStatusText(int panel, const QString& text)
{
  (panel == 0 ? FStatus0 : FStatus1)->setText(text);
  if (panel == 1)
    PlaceProgressBar();
}

QString TMainScreen::StatusText(int panel) const
{
  return (panel == 0 ? FStatus0 : FStatus1)->text();
}

void TMainScreen::PlaceProgressBar()
{
  // Beside panel 1's own text (a picture size), not over it.
  QRect area = FStatus1->geometry();
  if (const QString text = FStatus1->text(); !text.isEmpty())
    area.setLeft(std::min(area.right() - 50, area.left() + FStatus1->fontMetrics().horizontalAdvance(text) + 8));
  const int button = std::min(FCancelButton->sizeHint().width(), area.width() / 3);
  FProgress->setGeometry(area.adjusted(0, 0, -button, 0));
  FCancelButton->setGeometry(area.right() - button + 1, area.top(), button, area.height());
}

void TMainScreen::resizeEvent(QResizeEvent* event)
{
  QMainWindow::resizeEvent(event);
  PlaceProgressBar();
}

bool TMainScreen::eventFilter(QObject* watched, QEvent* event)
{
  const QEvent::Type type = event->type();
  if ((watched == FStatus1 && (type == QEvent::Resize || type == QEvent::Move)) ||
      (watched == FProgress && type == QEvent::Show))
    PlaceProgressBar();
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- shutdown

void TMainScreen::closeEvent(QCloseEvent* event)
{
  // A download or a transfer runs (this event came from inside its waits): the gauge work is
  // stopped at its next step, and its clean-up runs, before the window goes.
  if (!FShutDown && !FUnattended && (FBusy > 0 || FTreeReading)) {
    event->ignore();
    if (FCloseWhenIdle)
      return;
    // Short work (a poll, a tree level) is not worth a question; a download or a transfer is.
    if (FProgress->isVisible() &&
        !AskYesNo(this, tr("The gauge is still at work (a download or a new batch).") + QStringLiteral("\n\n") +
                            tr("Stop the gauge work and close the program?")))
      return;
    FCloseWhenIdle = true;
    FCancel = true;
    // Nothing typed is lost however the gauge work ends.
    ReleaseBatch(true);
    WriteSettingsFile();
    if (EndingStarted)
      EndingStarted();
    return;
  }
  Shutdown();
  event->accept();
}

void TMainScreen::EndBusy()
{
  if (FBusy > 0)
    --FBusy;
  if (FBusy == 0 && FCloseWhenIdle)
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TMainScreen::EndOnSignal()
{
  FUnattended = true;
  // A dialog waiting for an answer would hold the program; cancel it (its event loop
  // ends once this handler has returned).
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
      dialog->reject();
  for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
    QApplication::activePopupWidget()->close();
  close();
  // Also when the window was never shown or refused to close.
  Shutdown();
}

void TMainScreen::Shutdown()
{
  if (FShutDown)
    return;
  FShutDown = true;
  if (EndingStarted && !FCloseWhenIdle)
    EndingStarted();
  FGaugePanel->GaugeTree()->clear();
  FCancel = true;
  // Nothing typed is lost: the pages go into the record before it writes its file, and both are
  // written before the link closes (which a hung line may hold).
  ReleaseBatch(true);
  WriteSettingsFile();
  FComm->Disconnect();
  if (FSplash)
    FSplash->RequestClose();
  CloseHelp();
}
