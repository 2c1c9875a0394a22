#pragma once
// The gauge tree's behaviour: the gauge search over the port kinds, polling, selection with its button
// rules and quick information, check-box cascading, and the editing flows (delete, rename, new
// directory, new batch request). Runs on the caller's thread; the engine pumps messages while it waits.

#include "gauge/gauge.h"
#include "gauge/gauge_tree.h"
#include "gauge/new_element_request.h"
#include "link/port_kinds.h"
#include "gauge/status_texts.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The settings the tree reads.
struct TGaugeTreeSettings {
  int Port = psAutomatic;  // the port setting: automatic searches every available kind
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
  // The dates behind Create and Change (days since 1899-12-30), for a window to show in its language.
  double CreateDate = 0, ChangeDate = 0;
};

// Texts of the editing flows (the status-bar texts are in gauge/status_texts.h).
inline constexpr const char* kDirectoryExistsText = "This name already exists in the current directory level.";
// Followed by the gauge paths of the elements a delete left.
inline constexpr const char* kStatusNotDeleted = "Not deleted: ";
inline constexpr int kPollIntervalMs = 2500;
inline constexpr int kMaxNameLength = 15;

// What became of one element of a delete.
enum class TDeleteResult {
  Deleted,   // gone from the gauge
  Emptied,   // a three-digit gauge's batch or directory: it stays, its readings are gone
  Kept,      // the gauge's active batch, which it does not delete
  Failed,    // no answer after every attempt
  NotTried,  // after an element that failed
};
struct TDeleteOutcome {
  std::string Path;  // "Plant A/B1"
  TDeleteResult Result = TDeleteResult::NotTried;
  bool Gone() const { return Result == TDeleteResult::Deleted || Result == TDeleteResult::Emptied; }
};
// "Completed", or kStatusNotDeleted and the paths of what is left.
std::string DeleteSummary(const std::vector<TDeleteOutcome>& outcome);

class TGaugeTreeControl {
 public:
  TGaugeTreeControl(TGaugeTree& tree, TGauge& gauge) : FTree(tree), FGauge(gauge) {}

  TGaugeTreeSettings Settings;
  // Hooks of the view: the new-batch wizard, a deferred reload of a directory (posted, code 6; empty:
  // done at once), the gauge shown (name, picture number), and the confirmation of a delete. The
  // wizard is modal and pumps events: the tree may be read anew while it shows.
  std::function<TWizardResult(TNewElementRequest&)> ShowNewBatchWizard;
  std::function<void(const TNodeKey&)> PostDirectoryReload;
  std::function<void(const std::string& gaugeName, int picture)> ShowGauge;
  std::function<bool()> ConfirmDelete;

  // ---- Search and polling ----
  // Searches every port kind allowed for gauges; true when one was found.
  bool Search();
  bool Searching() const { return FSearching; }
  // After this program's own edit the tree holds what the gauge holds: the edited gauge's session
  // number is taken as known, so that the next poll does not read its whole tree again.
  void AdoptSession();
  // One tick of the polling timer: the next gauge in turn; its tree is read again only when its own
  // session number changed, keeping ticks, expanded directories and the selection.
  void Poll();
  static int StoredSession(const TGaugeTreeNode& gauge) { return gauge.Data ? gauge.Data->Session : -1; }

  // ---- Selection ----
  void SelectionChanged(TGaugeTreeNode* node);
  void QuickInfo();
  void ForgetSelection() { FLastSelected = 0; }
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
  // The status bar then says what was not deleted; LastDelete() has each element's outcome.
  void Delete();
  TDeleteResult DeleteElement(TGaugeTreeNode* node);
  const std::vector<TDeleteOutcome>& LastDelete() const { return FLastDelete; }
  // New directory (typ 1) or new batch (typ 2) at the selected node. For a four-digit R300 a "???"
  // node is placed and returned for naming (EditDone / EditCancelled follow); otherwise nullptr.
  TGaugeTreeNode* NewElement(int typ);
  void EditStarted(TGaugeTreeNode* node);
  void EditCancelled(TGaugeTreeNode* node);
  void EditDone(TGaugeTreeNode* node, std::string text);
  bool Editing() const { return FEditNode != 0; }
  TNewElementRequest& Request() { return FRequest; }
  // The directory reload: the node's children read again.
  void ReloadDirectory(TGaugeTreeNode* node);

 private:
  void SearchPortKind(TPorts kind, bool& found);
  void StoreSessions();
  void RereadGauge(TGaugeTreeNode* gauge);
  void SetButtonsFromTags(bool save);
  void Reload(const TNodeKey& parent);

  TGaugeTree& FTree;
  TGauge& FGauge;
  bool FSearching = false;
  int FPollCursor = -1;
  int FPollFailures = 0;
  // Nodes by id (see TGaugeTreeNode::Id): gauge work pumps events and the tree may change meanwhile.
  std::uint64_t FLastSelected = 0;
  std::array<TGaugeButtonState, gbCount> FButtons{};
  std::array<bool, gbCount> FButtonTags{};
  TQuickInfoLabels FLabels;
  bool FQuickInfoVisible = true;
  TNewElementRequest FRequest;
  std::uint64_t FEditNode = 0;
  std::vector<TDeleteOutcome> FLastDelete;
};
