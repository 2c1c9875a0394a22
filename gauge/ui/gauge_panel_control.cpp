#include "gauge/ui/gauge_panel_control.h"

#include "batch/cp1252.h"
#include "gauge/gauge_file_system.h"
#include "gauge/ui/gauge_panel.h"
#include "gauge/ui/new_batch_screen.h"
#include "link/link_errors.h"
#include "link/nvk_comm.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <algorithm>
#include <QProgressBar>
#include <QToolButton>

namespace {

constexpr int kWaitStepMs = 250;
constexpr int kReloadRetryMs = 200;
constexpr int kProgressSteps = 20;

QString ScreenText(const std::string& cp1252)
{
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

std::string GaugeText(const QString& text)
{
  return Utf8ToCp1252(text.toStdString());
}

// The gauge library's status texts, whole or as the start of a longer one, for the translations.
const char* const kStatusTexts[] = {
    QT_TRANSLATE_NOOP("TGaugePanelControl", "Completed"),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "No gauge found !"),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "OK !!!"),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "Data reading error!"),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "No data available for transmission !"),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "Transmitting"),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "Incomplete"),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "Delete batch..."),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "Delete directory..."),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "Check"),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "Not deleted: "),
    QT_TRANSLATE_NOOP("TGaugePanelControl", "This name already exists in the current directory level."),
};

// The gauge's own error table, by code.
struct TGaugeErrorText {
  std::int32_t Code;
  const char* Source;
};
constexpr TGaugeErrorText kGaugeErrorTexts[] = {
    {'1', QT_TRANSLATE_NOOP("TGaugeError", "Flash write error !!!")},
    {'2', QT_TRANSLATE_NOOP("TGaugeError", "Parameter not found !!!")},
    {'3', QT_TRANSLATE_NOOP("TGaugeError", "Memory full !!!")},
    {'P', QT_TRANSLATE_NOOP("TGaugeError", "Function execution error !!!")},
};

QString TranslatedStatus(const QString& text)
{
  for (const char* known : kStatusTexts) {
    const QString k = QLatin1String(known);
    if (text.startsWith(k))
      return QCoreApplication::translate("TGaugePanelControl", known) + text.mid(k.size());
  }
  return text;
}

}  // namespace

TGaugePanelControl::TGaugePanelControl(TGaugePanel& panel, TNVKComm& comm, QObject* parent)
    : QObject(parent), FPanel(panel), FGauge(&comm), FControl(FTree, FGauge), FDownload(FTree, FGauge)
{
  // The engine's waits keep the window alive and deliver the link's posted reports.
  comm.ProcessMessagesHook = [this] {
    QCoreApplication::processEvents();
    if (CancelRequested && CancelRequested())
      FTree.Cancel();
  };
  // The main engine shows no boxes of its own. The errors of the user's gauge work reach the status
  // bar and the download's message, once per piece of work; the probes of a search and the polls
  // fail by design and are not shown.
  comm.OnError = [this](TNVKComm& sender, const std::string&, int code) { LinkErrorReported(sender, code); };
  comm.MsgWindow().SetWake([this, &comm] {
    QMetaObject::invokeMethod(
        this, [&comm] { comm.MsgWindow().Pump(); }, Qt::QueuedConnection);
  });

  FTree.Hooks.Changed = [this] { UpdatePanel(); };
  FTree.Hooks.Status = [this](const std::string& text) { Status(TranslatedStatus(ScreenText(text))); };
  FTree.Hooks.Beep = [this] {
    if (Beep)
      Beep();
    else
      QApplication::beep();
  };
  FTree.Hooks.BusyChanged = [this](bool busy, bool showProgress) { OnBusyChanged(busy, showProgress); };
  FTree.Hooks.ProcessMessages = [] { QCoreApplication::processEvents(); };

  FControl.ShowGauge = [this](const std::string& name, int picture) { FPanel.ShowGauge(ScreenText(name), picture); };
  FControl.ConfirmDelete = [this] {
    if (ConfirmDelete)
      return ConfirmDelete();
    return QMessageBox::warning(FPanel.window(), QApplication::applicationDisplayName(),
                                DeleteQuestion() + QStringLiteral("\n\n") + tr("Are you sure ?"),
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
  };
  FControl.PostDirectoryReload = [this](const TNodeKey& key) {
    if (PostDirectoryReload) {
      FPostedReloads[++FLastTicket] = key;
      PostDirectoryReload(FLastTicket);
    } else {
      QMetaObject::invokeMethod(
          this, [this, key] { ReloadDirectory(key); }, Qt::QueuedConnection);
    }
  };
  FControl.ShowNewBatchWizard = [this](TNewElementRequest& request) { return RunWizard(request); };

  FDownload.ShowMessage = [this](const std::string& text) {
    QString message = TranslatedStatus(ScreenText(text));
    if (!FLinkError.isEmpty())
      message += QStringLiteral("\n\n") + FLinkError;
    if (ShowMessage)
      ShowMessage(message);
    else
      QMessageBox::warning(FPanel.window(), QApplication::applicationDisplayName(), message);
  };
  FDownload.SelectFile = [this](const std::string& file) {
    if (SelectFile)
      SelectFile(QFile::decodeName(QByteArray::fromStdString(file)));
  };
  FDownload.DefaultNotes = [this] { return DefaultNotes ? DefaultNotes() : std::string{}; };

  TGaugeTreeView* view = FPanel.GaugeTree();
  view->CanDrag = [this](const TGaugeTreeNode* node) {
    return !FTree.Busy() && node->Data && node->Data->Kind != kKindGauge;
  };
  // View gestures run after their event: gauge work pumps events and changes the tree.
  connect(view, &QTreeWidget::currentItemChanged, this, [this, view](QTreeWidgetItem* current) {
    if (view->Syncing())
      return;
    TGaugeTreeNode* node = TGaugeTreeView::NodeOf(current);
    const std::uint64_t id = node ? node->Id() : 0;
    FQueuedSelection = id;
    QMetaObject::invokeMethod(
        this,
        [this, id] {
          FQueuedSelection = 0;
          SelectionChanged(id);
        },
        Qt::QueuedConnection);
  });
  connect(view, &QTreeWidget::itemChanged, this, [this, view](QTreeWidgetItem* item) {
    TGaugeTreeNode* node = TGaugeTreeView::NodeOf(item);
    if (view->Syncing() || !node || !node->HasCheckBox)
      return;
    const bool checked = item->checkState(0) == Qt::Checked;
    if (checked != node->Checked)
      QMetaObject::invokeMethod(
          this, [this, id = node->Id(), checked] { CheckChanged(id, checked); }, Qt::QueuedConnection);
  });
  connect(view, &QTreeWidget::itemExpanded, this, [this, view](QTreeWidgetItem* item) {
    if (!view->Syncing())
      if (TGaugeTreeNode* node = TGaugeTreeView::NodeOf(item))
        FControl.Expanded(node, true);
  });
  connect(view, &QTreeWidget::itemCollapsed, this, [this, view](QTreeWidgetItem* item) {
    if (!view->Syncing())
      if (TGaugeTreeNode* node = TGaugeTreeView::NodeOf(item))
        FControl.Expanded(node, false);
  });
  connect(view, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    TGaugeTreeNode* node = TGaugeTreeView::NodeOf(item);
    if (!node || FTree.Busy())
      return;
    FControl.Clicked(node);
    // An item can be current without having been selected (the view makes its first item current
    // when it gets the focus): a click on it selects it all the same.
    if (node != FTree.Selected && node->Id() != FQueuedSelection)
      QMetaObject::invokeMethod(
          this, [this, id = node->Id()] { SelectionChanged(id); }, Qt::QueuedConnection);
  });
  connect(view, &TGaugeTreeView::editDone, this, [this](TGaugeTreeNode* node, const QString& text) {
    QMetaObject::invokeMethod(
        this, [this, id = node->Id(), text] { EditDone(id, text); }, Qt::QueuedConnection);
  });
  connect(view, &TGaugeTreeView::editCancelled, this, [this](TGaugeTreeNode* node) {
    QMetaObject::invokeMethod(
        this, [this, id = node->Id()] { EditCancelled(id); }, Qt::QueuedConnection);
  });
  connect(view, &TGaugeTreeView::insertKeyPressed, this, [this] {
    if (FControl.Buttons()[gbNewDir].Visible)
      NewDirectory();
  });
  connect(view, &TGaugeTreeView::deleteKeyPressed, this, &TGaugePanelControl::Delete);

  connect(FPanel.btnRefresh, &QToolButton::clicked, this, &TGaugePanelControl::Refresh);
  connect(FPanel.btnNewBatch, &QToolButton::clicked, this, &TGaugePanelControl::NewBatch);
  connect(FPanel.btnDelete, &QToolButton::clicked, this, &TGaugePanelControl::Delete);
  connect(FPanel.btnRename, &QToolButton::clicked, this, &TGaugePanelControl::Rename);
  connect(FPanel.btnNewDirectory, &QToolButton::clicked, this, &TGaugePanelControl::NewDirectory);
  connect(FPanel.btnDownload, &QToolButton::clicked, this, &TGaugePanelControl::Download);
  connect(FPanel.btnQuickInfo, &QToolButton::clicked, this, &TGaugePanelControl::QuickInfo);

  FPollTimer.setInterval(kPollIntervalMs);
  connect(&FPollTimer, &QTimer::timeout, this, &TGaugePanelControl::Poll);
  FPollTimer.start();
  FWaitTimer.setInterval(kWaitStepMs);
  connect(&FWaitTimer, &QTimer::timeout, this, [this] {
    if (Progress)
      Progress->setValue(Progress->value() >= Progress->maximum() ? 0 : Progress->value() + 1);
  });

  FWizard = new TNewBatchScreen(FGauge, FTree, FPanel.window());
}

TGaugePanelControl::~TGaugePanelControl()
{
  TNVKComm& comm = *FGauge.Comm();
  comm.ProcessMessagesHook = {};
  comm.OnError = {};
  comm.MsgWindow().SetWake({});
  FTree.Hooks = {};
  FPollTimer.stop();
  FWaitTimer.stop();
  if (QApplication::overrideCursor() && FTree.Busy())
    QApplication::restoreOverrideCursor();
}

void TGaugePanelControl::Status(const QString& text)
{
  FStatusText = text;
  if (ShowStatus)
    ShowStatus(FLinkError.isEmpty() ? text : text + QStringLiteral(" \u2013 ") + FLinkError);
}

QString TGaugePanelControl::LinkErrorText(const TNVKComm& comm, std::int32_t code)
{
  QString text;
  const std::string own = comm.ErrorText(code);
  if (own == ::LinkErrorText(code)) {
    text = QCoreApplication::translate(kLinkErrorContext, LinkErrorSourceText(code));
  } else {
    text = QString::fromStdString(own);
    for (const TGaugeErrorText& e : kGaugeErrorTexts)
      if (e.Code == code)
        text = QCoreApplication::translate("TGaugeError", e.Source);
  }
  return tr("%1  (Error %2)").arg(text).arg(code);
}

void TGaugePanelControl::LinkErrorReported(const TNVKComm& comm, std::int32_t code)
{
  if (!FTree.Busy() || FControl.Searching() || !FLinkError.isEmpty())
    return;
  FLinkError = LinkErrorText(comm, code);
  Status(FStatusText);
}

void TGaugePanelControl::OnBusyChanged(bool busy, bool showProgress)
{
  if (busy) {
    FLinkError.clear();
    FPollTimer.stop();
    if (Progress) {
      Progress->setRange(0, kProgressSteps);
      Progress->setValue(0);
      Progress->setVisible(showProgress);
    }
    if (CancelButton)
      CancelButton->setVisible(showProgress);
    if (showProgress)
      FWaitTimer.start();
    FPanel.btnRefresh->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
  } else {
    FWaitTimer.stop();
    if (Progress) {
      Progress->setValue(0);
      Progress->hide();
    }
    if (CancelButton)
      CancelButton->hide();
    FPanel.btnRefresh->setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!FControl.Editing() && !FRenaming)
      FPollTimer.start();
    if (FPendingSelection)
      QMetaObject::invokeMethod(
          this, [this] { RunPendingSelection(); }, Qt::QueuedConnection);
  }
  if (BusyChanged)
    BusyChanged(busy);
}

void TGaugePanelControl::UpdatePanel()
{
  // Node states change without a structure change too (check boxes, images, overlays).
  FPanel.GaugeTree()->Sync(FTree);
  if (FControl.Editing() || FRenaming) {
    for (int i = 0; i < gbCount; ++i)
      FPanel.Button(static_cast<TGaugeButton>(i))->setEnabled(false);
  } else {
    FPanel.ShowButtons(FControl.Buttons());
  }
  if (FTree.Empty())
    FPanel.ShowGauge({}, 0);
  TQuickInfoLabels labels = FControl.Labels();
  for (std::string* s :
       {&labels.BatchName, &labels.Create, &labels.Change, &labels.User, &labels.Readings, &labels.SensorTyp})
    if (s->empty())
      *s = "_____";
  FPanel.ShowQuickInfo(labels);
  if (FTree.Selected)
    FPanel.SetQuickInfoVisible(FControl.QuickInfoVisible());
}

void TGaugePanelControl::ApplySettings()
{
  if (TreeSettings)
    FControl.Settings = TreeSettings();
}

void TGaugePanelControl::Refresh()
{
  if (FTree.Busy() || FControl.Editing())
    return;
  ApplySettings();
  if (TreeReading)
    TreeReading(true);
  FControl.Search();
  if (TreeReading)
    TreeReading(false);
  UpdatePanel();
}

void TGaugePanelControl::Poll()
{
  FPollTimer.stop();
  FControl.Poll();
  UpdatePanel();
  if (!FTree.Busy() && !FControl.Editing() && !FRenaming)
    FPollTimer.start();
}

void TGaugePanelControl::SelectionChanged(std::uint64_t id)
{
  TGaugeTreeNode* node = FTree.Find(id);
  if (!node || FControl.Editing() || FRenaming)
    return;
  if (FTree.Busy()) {
    // A poll or another read runs: the click is kept for when it ends.
    FPendingSelection = id;
    return;
  }
  FPendingSelection = 0;
  ApplySettings();
  FControl.SelectionChanged(node);
  UpdatePanel();
}

void TGaugePanelControl::RunPendingSelection()
{
  const std::uint64_t id = FPendingSelection;
  if (id && !FTree.Busy())
    SelectionChanged(id);
}

void TGaugePanelControl::CheckChanged(std::uint64_t id, bool checked)
{
  TGaugeTreeNode* node = FTree.Find(id);
  if (!node)
    return;
  ApplySettings();
  FControl.CheckChanged(node, checked);
  UpdatePanel();
}

void TGaugePanelControl::QuickInfo()
{
  if (FTree.Busy())
    return;
  ApplySettings();
  FControl.QuickInfo();
  UpdatePanel();
}

void TGaugePanelControl::Download()
{
  DownloadInto(TargetFolder ? TargetFolder() : QString());
}

void TGaugePanelControl::DownloadInto(const QString& folder)
{
  if (FTree.Busy() || FControl.Editing() || FRenaming)
    return;
  if (folder.isEmpty()) {
    Status(tr("No folder to download into"));
    return;
  }
  FDownload.TargetFolder = QFile::encodeName(folder).toStdString();
  FLastDownload = FDownload.DownloadTicked();
  UpdatePanel();
}

QString TGaugePanelControl::DeleteQuestion() const
{
  // What the delete takes, as the gauge tree collects it: the ticked elements, else the selected one.
  std::vector<const TGaugeTreeNode*> targets;
  for (const TGaugeTreeNode* n : FTree.AllNodes())
    if (n->Checked && n->Data && !n->IsEmptyBatch() && (n->Data->Kind == kKindBatch || n->Data->Kind == kKindDirectory))
      targets.push_back(n);
  // A ticked element inside a ticked directory goes with the directory.
  std::erase_if(targets, [&](const TGaugeTreeNode* n) {
    for (const TGaugeTreeNode* p = n->Parent(); p; p = p->Parent())
      if (std::find(targets.begin(), targets.end(), p) != targets.end())
        return true;
    return false;
  });
  if (targets.empty() && FTree.Selected && FTree.Selected->Data)
    targets.push_back(FTree.Selected);
  int batches = 0;
  std::function<void(const TGaugeTreeNode*)> countBatches = [&](const TGaugeTreeNode* n) {
    for (const auto& c : n->Children()) {
      if (c->Data && c->Data->Kind == kKindBatch && !c->IsEmptyBatch())
        ++batches;
      countBatches(c.get());
    }
  };
  int directories = 0;
  for (const TGaugeTreeNode* n : targets) {
    if (n->Data->Kind == kKindDirectory) {
      ++directories;
      countBatches(n);
    } else {
      ++batches;
    }
  }
  if (targets.size() == 1) {
    const TGaugeTreeNode* n = targets.front();
    const QString name = ScreenText(n->Text);
    if (n->Data->Kind == kKindBatch)
      return tr("Delete the batch \"%1\" from the gauge.").arg(name);
    if (batches == 0)
      return tr("Delete the empty directory \"%1\" from the gauge.").arg(name);
    if (batches == 1)
      return tr("Delete the directory \"%1\" from the gauge, with the batch it holds.").arg(name);
    return tr("Delete the directory \"%1\" from the gauge, with the %2 batches it holds.").arg(name).arg(batches);
  }
  return tr("Delete the ticked elements from the gauge: %1 batches in %2 directories and beside them.")
      .arg(batches)
      .arg(directories);
}

void TGaugePanelControl::Delete()
{
  if (FTree.Busy() || FControl.Editing() || FRenaming)
    return;
  FControl.Delete();
  FControl.AdoptSession();
  UpdatePanel();
}

void TGaugePanelControl::Rename()
{
  TGaugeTreeNode* node = FTree.Selected;
  if (FTree.Busy() || FControl.Editing() || FRenaming || !node || !FControl.Buttons()[gbRename].Visible ||
      !FControl.Buttons()[gbRename].Enabled)
    return;
  FRenaming = true;
  StartEdit(node);
}

void TGaugePanelControl::StartEdit(TGaugeTreeNode* node)
{
  FControl.EditStarted(node);
  FPollTimer.stop();
  UpdatePanel();
  if (!FPanel.GaugeTree()->EditNode(node))
    EditCancelled(node->Id());
}

void TGaugePanelControl::NewDirectory()
{
  NewElement(kKindDirectory);
}

void TGaugePanelControl::NewBatch()
{
  NewElement(kKindBatch);
}

void TGaugePanelControl::NewElement(int typ)
{
  const TGaugeButton button = typ == kKindDirectory ? gbNewDir : gbNewBatch;
  if (FTree.Busy() || FControl.Editing() || FRenaming || !FControl.Buttons()[button].Visible ||
      !FControl.Buttons()[button].Enabled)
    return;
  ApplySettings();
  if (TGaugeTreeNode* created = FControl.NewElement(typ))
    StartEdit(created);
  else
    UpdatePanel();
}

void TGaugePanelControl::EditDone(std::uint64_t id, const QString& text)
{
  FRenaming = false;
  TGaugeTreeNode* node = FTree.Find(id);
  if (!node || !FControl.Editing())
    return;
  FControl.EditDone(node, GaugeText(text));
  if (!FTree.Busy())
    FControl.AdoptSession();
  // The renamed or new element is the selected one.
  if ((node = FTree.Find(id))) {
    // The buttons follow the renamed node again.
    FControl.ForgetSelection();
    FControl.SelectionChanged(node);
  }
  if (!FTree.Busy())
    FPollTimer.start();
  UpdatePanel();
}

void TGaugePanelControl::EditCancelled(std::uint64_t id)
{
  const bool renaming = FRenaming;
  FRenaming = false;
  TGaugeTreeNode* node = FTree.Find(id);
  if (!node || !FControl.Editing())
    return;
  FControl.EditCancelled(node);
  if (renaming && (node = FTree.Find(id))) {
    FControl.ForgetSelection();
    FControl.SelectionChanged(node);
  }
  if (!FTree.Busy())
    FPollTimer.start();
  UpdatePanel();
}

void TGaugePanelControl::ReloadPosted(qintptr ticket)
{
  const auto it = FPostedReloads.find(ticket);
  if (it == FPostedReloads.end())
    return;
  const TNodeKey key = it->second;
  FPostedReloads.erase(it);
  ReloadDirectory(key);
}

void TGaugePanelControl::ReloadDirectory(const TNodeKey& key)
{
  TGaugeTreeNode* node = FTree.Find(key);
  if (!node)
    return;
  if (FTree.Busy()) {
    QTimer::singleShot(kReloadRetryMs, this, [this, key] { ReloadDirectory(key); });
    return;
  }
  // The directory's open subdirectories and the selected element below it are found again by their
  // names: the reload makes new nodes for all of them.
  using TPath = std::vector<std::string>;
  const auto pathBelow = [node](const TGaugeTreeNode* n) {
    TPath path;
    for (; n && n != node; n = n->Parent())
      path.insert(path.begin(), n->Text);
    return n == node ? path : TPath{};
  };
  const auto find = [node](const TPath& path) {
    TGaugeTreeNode* n = node;
    for (const std::string& name : path) {
      TGaugeTreeNode* next = nullptr;
      for (const auto& c : n->Children())
        if (c->Text == name)
          next = c.get();
      if (!(n = next))
        break;
    }
    return n;
  };
  std::vector<TPath> open;
  std::function<void(const TGaugeTreeNode*)> collect = [&](const TGaugeTreeNode* n) {
    for (const auto& c : n->Children())
      if (c->Expanded && c->HasChildren()) {
        open.push_back(pathBelow(c.get()));
        collect(c.get());
      }
  };
  collect(node);
  const TPath selected = FTree.Selected && FTree.Selected != node ? pathBelow(FTree.Selected) : TPath{};
  FControl.ReloadDirectory(node);
  FControl.AdoptSession();
  // The reload may have pumped events: find the directory again.
  if (!(node = FTree.Find(key))) {
    UpdatePanel();
    return;
  }
  // Something changed in here: it stays open.
  if (node->HasChildren() && !node->Expanded)
    FControl.Expanded(node, true);
  for (const TPath& path : open) {
    TGaugeTreeNode* n = find(path);
    if (!n || !n->Data || n->Data->Kind != kKindDirectory)
      continue;
    if (!n->HasChildren()) {
      FControl.ReloadDirectory(n);
      n->Data->Loaded = true;
    }
    FControl.Expanded(n, true);
  }
  if (!selected.empty())
    if (TGaugeTreeNode* n = find(selected)) {
      FControl.ForgetSelection();
      FControl.SelectionChanged(n);
    }
  UpdatePanel();
}

TWizardResult TGaugePanelControl::RunWizard(TNewElementRequest& request)
{
  FPanel.GaugeTree()->Sync(FTree);
  const QString folder = TargetFolder ? TargetFolder() : QString();
  const QString user = UserName ? UserName() : QString();
  const TWizardResult result = FWizard->Run(request, user, folder);
  if (result == TWizardResult::OK && SetUserName)
    SetUserName(FWizard->EnteredUser());
  return result;
}
