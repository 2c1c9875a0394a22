#pragma once
// The gauge tree's behaviour: the gauge search over the port kinds, polling, selection with its button
// rules and quick information, check-box cascading, and the editing flows (delete, rename, new
// directory, new batch request). Runs on the caller's thread; the engine pumps messages while it waits.

#include "gauge/gauge.h"
#include "gauge/gauge_tree.h"
#include "gauge/new_element_request.h"

#include <array>
#include <functional>
#include <string>

// The settings the tree reads.
struct TGaugeTreeSettings {
  int Port = 0;                   // 0: search every available kind; else only ChosenPort
  TPorts ChosenPort = portRS232;  // the kind chosen in the settings window
  // Port kinds found at start-up: RS232, USB, infrared.
  std::array<bool, 3> Available{true, false, false};
  int RS232 = 0;  // a fixed COM number, 0: every port
  bool QuickView = true;
};

enum TGaugeButton { gbNewBatch, gbNewDir, gbRename, gbDeleteBatch, gbQuickInfo, gbDownload, gbCount };
struct TGaugeButtonState {
  bool Visible = true;
  bool Enabled = false;
};

struct TQuickInfoLabels {
  std::string BatchName, Create, Change, User, Readings, SensorTyp;
};

// Texts of the status bar.
inline constexpr const char* kStatusCompleted = "Completed";
inline constexpr const char* kStatusNoGauge = "No gauge found !";
inline constexpr const char* kStatusFound = "OK !!!";
inline constexpr const char* kStatusReadError = "Data reading error!";
inline constexpr int kPollIntervalMs = 2500;
inline constexpr int kMaxNameLength = 15;

class TGaugeTreeControl {
 public:
  TGaugeTreeControl(TGaugeTree& tree, TGauge& gauge) : FTree(tree), FGauge(gauge) {}

  TGaugeTreeSettings Settings;
  // Hooks of the view: the new-batch wizard, a deferred reload of a directory (posted, code 6; empty:
  // done at once), the gauge shown (name, picture number), and the confirmation of a delete.
  std::function<TWizardResult(TNewElementRequest&)> ShowNewBatchWizard;
  std::function<void(TGaugeTreeNode*)> PostDirectoryReload;
  std::function<void(const std::string& gaugeName, int picture)> ShowGauge;
  std::function<bool()> ConfirmDelete;

  // ---- Search and polling ----
  // Searches every port kind allowed for gauges; true when one was found.
  bool Search();
  bool Searching() const { return FSearching; }
  // After this program's own edit the tree holds what the gauge holds: the gauge's session number
  // is taken as known, so that the next poll does not read the whole tree again.
  void AdoptSession();
  // One tick of the polling timer.
  void Poll();
  int StoredSession() const { return FSession; }

  // ---- Selection ----
  void SelectionChanged(TGaugeTreeNode* node);
  void QuickInfo();
  void ForgetSelection() { FLastSelected = nullptr; }
  const std::array<TGaugeButtonState, gbCount>& Buttons() const { return FButtons; }
  const TQuickInfoLabels& Labels() const { return FLabels; }
  bool QuickInfoVisible() const { return FQuickInfoVisible; }
  // The button table for a node.
  static std::array<TGaugeButtonState, gbCount> ButtonsFor(const TGaugeTreeNode& node);

  // ---- Check boxes, expand, collapse ----
  void CheckChanged(TGaugeTreeNode* node, bool checked);
  void Expanded(TGaugeTreeNode* node, bool expanded);
  void Clicked(TGaugeTreeNode* node);

  // ---- Editing ----
  // Asks, then deletes the ticked (or the selected) elements; batches first, then directories innermost first.
  void Delete();
  bool DeleteElement(TGaugeTreeNode* node);
  // New directory (typ 1) or new batch (typ 2) at the selected node. For a four-digit R300 a "???"
  // node is placed and returned for naming (EditDone / EditCancelled follow); otherwise nullptr.
  TGaugeTreeNode* NewElement(int typ);
  void EditStarted(TGaugeTreeNode* node);
  void EditCancelled(TGaugeTreeNode* node);
  void EditDone(TGaugeTreeNode* node, std::string text);
  bool Editing() const { return FEditNode != nullptr; }
  TNewElementRequest& Request() { return FRequest; }
  // The directory reload: the node's children read again.
  void ReloadDirectory(TGaugeTreeNode* node);

 private:
  void SearchPortKind(TPorts kind, bool& found);
  void SetButtonsFromTags(bool save);
  void Reload(TGaugeTreeNode* parent);

  TGaugeTree& FTree;
  TGauge& FGauge;
  bool FSearching = false;
  int FSession = -1;
  int FPollCursor = -1;
  int FPollFailures = 0;
  TGaugeTreeNode* FLastSelected = nullptr;
  std::array<TGaugeButtonState, gbCount> FButtons{};
  std::array<bool, gbCount> FButtonTags{};
  TQuickInfoLabels FLabels;
  bool FQuickInfoVisible = true;
  TNewElementRequest FRequest;
  TGaugeTreeNode* FEditNode = nullptr;
};
