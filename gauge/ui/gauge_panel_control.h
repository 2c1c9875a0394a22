#pragma once
// The gauge tree panel at work: the gauge controller, the gauge tree and its behaviour, the download
// and the new-batch wizard behind the panel's buttons, keys, check boxes and in-place editing; the
// polling timer and the busy state's timers, cursor and progress. The main window supplies what
// lies outside the panel through the hooks (status bar, progress bar, target folder, file list).
//
// Gauge work runs on the user-interface thread; the engine's waits pump events, so every entry point
// refuses to start while the gauge is busy, and view gestures are handled after their event.

#include "gauge/download.h"
#include "gauge/gauge.h"
#include "gauge/gauge_tree.h"
#include "gauge/gauge_tree_control.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QProgressBar;
class TGaugePanel;
class TNewBatchScreen;
class TNVKComm;

class TGaugePanelControl : public QObject {
  Q_OBJECT
 public:
  TGaugePanelControl(TGaugePanel& panel, TNVKComm& comm, QObject* parent = nullptr);
  ~TGaugePanelControl() override;

  // ---- Hooks of the main window (all optional) ----
  std::function<void(const QString&)> ShowStatus;
  QProgressBar* Progress = nullptr;
  // Shown with the progress bar: a Cancel of the running download.
  QWidget* CancelButton = nullptr;
  std::function<QString()> TargetFolder;
  std::function<void(const QString&)> SelectFile;
  // The busy state began or ended (the main window's own counter follows it).
  std::function<void(bool busy)> BusyChanged;
  // The gauge search runs (other work of the main window waits for it).
  std::function<void(bool reading)> TreeReading;
  // Whether the main window asks gauge work to stop (print import, Esc).
  std::function<bool()> CancelRequested;
  // The directory reload after an edit, posted (GlobalMsg code 6) with a ticket that is handed to
  // ReloadPosted; empty: run after this event.
  std::function<void(qintptr ticket)> PostDirectoryReload;
  // The settings the tree reads, fetched before each search and selection.
  std::function<TGaugeTreeSettings()> TreeSettings;
  // The default notes of a downloaded batch; empty: none.
  std::function<std::string()> DefaultNotes;
  // The user name proposed by the wizard and the one entered there.
  std::function<QString()> UserName;
  std::function<void(const QString&)> SetUserName;
  // The delete question and messages; replaced by tests.
  std::function<bool()> ConfirmDelete;
  std::function<void(const QString&)> ShowMessage;
  std::function<void()> Beep;

  // ---- Actions ----
  void Refresh();
  void Poll();
  void Download();
  // Downloads into `folder` (a drop on the file list).
  void DownloadInto(const QString& folder);
  void Delete();
  // The delete question's first line: which batch or directory goes, and how many batches with it.
  QString DeleteQuestion() const;
  void Rename();
  void NewDirectory();
  void NewBatch();
  void QuickInfo();
  void Cancel() { FTree.Cancel(); }
  // GlobalMsg code 6: the children of the directory the ticket names read again (ignored when it is gone).
  void ReloadPosted(qintptr ticket);
  void ReloadDirectory(const TNodeKey& key);

  TGauge& Gauge() { return FGauge; }
  TGaugeTree& Tree() { return FTree; }
  TGaugeTreeControl& Control() { return FControl; }
  TBatchDownload& Downloader() { return FDownload; }
  TNewBatchScreen* Wizard() const { return FWizard; }
  TGaugePanel& Panel() { return FPanel; }
  QTimer& PollTimer() { return FPollTimer; }
  bool Busy() const { return FTree.Busy(); }
  const std::vector<TDownloadResult>& LastDownload() const { return FLastDownload; }
  // The first link error of the running (or last) gauge work as shown, "text  (Error n)"; empty: none.
  const QString& LinkError() const { return FLinkError; }
  // A link error's text in the program's language, as the window shows it.
  static QString LinkErrorText(const TNVKComm& comm, std::int32_t code);

 private:
  void OnBusyChanged(bool busy, bool showProgress);
  void UpdatePanel();
  // Gestures name their node by id: they run after their event, when the tree may have changed.
  void SelectionChanged(std::uint64_t id);
  void CheckChanged(std::uint64_t id, bool checked);
  void EditDone(std::uint64_t id, const QString& text);
  void EditCancelled(std::uint64_t id);
  void StartEdit(TGaugeTreeNode* node);
  void NewElement(int typ);
  void ApplySettings();
  void RunPendingSelection();
  TWizardResult RunWizard(TNewElementRequest& request);
  void Status(const QString& text);
  void LinkErrorReported(const TNVKComm& comm, std::int32_t code);

  TGaugePanel& FPanel;
  TGauge FGauge;
  TGaugeTree FTree;
  TGaugeTreeControl FControl;
  TBatchDownload FDownload;
  TNewBatchScreen* FWizard = nullptr;
  QTimer FPollTimer;
  QTimer FWaitTimer;
  std::vector<TDownloadResult> FLastDownload;
  QString FStatusText;
  QString FLinkError;
  bool FRenaming = false;
  // A selection that came while the gauge was busy, made when it is free again.
  std::uint64_t FPendingSelection = 0;
  std::map<qintptr, TNodeKey> FPostedReloads;
  qintptr FLastTicket = 0;
  std::uint64_t FQueuedSelection = 0;  // a selection change posted, not yet handled
};
