#pragma once
// The new-batch wizard's logic without its pages: calibration modes and what each shows, the target's
// calibration slot, the point editors' state, the search for batch files of the same sensor, copying
// from such a file, the name check, and the transfer that creates (four-digit family) or rewrites
// (three-digit family) the batch on the gauge, logging every step.

#include "batch/cal_data.h"
#include "batch/display_settings.h"
#include "gauge/gauge.h"
#include "gauge/gauge_tree.h"
#include "gauge/new_element_request.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

inline constexpr const char* kNoCompatibleBatch = "-----";
inline constexpr const char* kNameExistsText = "This batch name already exists in the current directory level.";
inline constexpr const char* kExistingCalibrationText = "You cannot modify an existing calibration!";

// Whether a value editor's text can be taken: empty or "---" (no value), or a value ParseValue reads.
bool ReadableValue(const TDisplaySettings& display, std::string_view text);

// What a calibration mode shows (three-digit family; the FH and four-digit rules are built alike).
struct TCalModeView {
  std::array<bool, 5> Points{};
  bool BlockSize = false;
  int MinBlockSize = 1;
  bool Rough = false;
  bool Offset = false;
  bool LockTarget = false;  // SSPC and ISO: the first target only
};

class TNewBatchWizard {
 public:
  TNewBatchWizard(TGauge& gauge, TGaugeTree& tree, TNewElementRequest& request);
  ~TNewBatchWizard();
  TNewBatchWizard(const TNewBatchWizard&) = delete;
  TNewBatchWizard& operator=(const TNewBatchWizard&) = delete;

  TDisplaySettings Display;
  // Runs a task on the caller's thread (the search's results); empty: the engine's message window.
  std::function<void(std::function<void()>)> PostToCaller;

  // ---- Opening ----
  // Fresh values for a showing; false (the wizard ends with Abort) when the sensor offers no target.
  bool Open(const std::string& settingsUser, const std::string& folder);
  bool FourDigit() const { return FFamily == kFamilyFourDigit; }
  bool FH() const { return FFH; }
  const std::vector<std::string>& Targets() const { return FTargets; }
  const std::vector<std::string>& Modes() const { return FModes; }
  std::string TargetCaption() const { return FFH ? "Target ball" : "Sensor mode"; }

  // ---- Calibration page ----
  int Target() const { return FTarget; }  // 0 based
  bool SelectTarget(int target);
  bool TargetLocked() const { return FTargetLocked; }
  int Mode() const { return FMode; }
  // Selects and applies a mode; false (a beep, nothing changed) for a mode outside the list.
  bool SelectMode(int mode);
  // The offset editor changed: re-applies the mode without clearing the calibration.
  void SetOffsetText(const std::string& text);
  const TCalModeView& View() const { return FView; }
  // The slot the wizard shows and edits for the selected target.
  int ShownSlot() const { return FFH ? FTarget + 2 : FTarget + 1; }
  // The slot the transfer writes.
  int TransferSlot() const { return FourDigit() ? FTarget + 2 : FTarget + 1; }
  const TCalData& Calibration() const { return FCal; }

  struct TPointEditor {
    std::string Text;
    bool CheckEnabled = false;
    bool Checked = false;
  };
  const std::array<TPointEditor, 5>& Points() const { return FPoints; }
  void TypeInPoint(int point, const std::string& text);
  void LeavePoint(int point);
  void TickPoint(int point, bool ticked);

  std::vector<int> BlockSizes() const;
  int BlockSize = 1;
  std::string UpperLimit, LowerLimit, Offset, Rough;
  bool ExistingCalibration = false;  // "You cannot modify an existing calibration!" shown

  // ---- Compatible batch files ----
  // Starts a search of `folder` for batch files of the gauge's sensor; the list is replaced on the
  // caller's thread when it ends ("-----" first).
  void SearchCompatible(const std::string& folder);
  std::vector<std::string> Compatible() const;
  bool CopyFrom(const std::string& file);

  // ---- Names ----
  std::string BatchDataName, BatchDataUser;
  // True when the name is taken on the new node's level (the wizard then returns to the name page).
  bool NameExists() const;

  // ---- Measuring parameters ----
  int MeasMode = 0;  // 0 single reading, 1 continuous
  int StatMode = 0;  // current, automatic, minimum, maximum
  int MeasTime = 0;  // 1, 2, 5, 10, 20 per second
  bool Graphics = false;
  bool MeasTimeEnabled() const { return StatMode == 1; }

  // ---- Transfer ----
  // Writes the batch to the gauge. True on success; Log() holds every line.
  bool Transfer();
  const std::string& Log() const { return FLog; }

 private:
  void ApplyMode(bool fromOffset);
  void ResetPoint(int point);
  void ShowTargetPoints();
  void Line(const std::string& text) { FLog += text; }
  bool TransferFourDigit(int& handle);
  bool TransferThreeDigit();
  bool WriteParam(const std::string& name, int index, const TBuffer& value);

  TGauge& FGauge;
  TGaugeTree& FTree;
  TNewElementRequest& FRequest;
  std::uint8_t FFamily = 0;
  bool FFH = false;
  std::string FSensorName, FSensorSerial;
  TGaugeParamList FParams;
  std::vector<std::string> FTargets;
  std::vector<std::string> FModes;
  int FTarget = 0;
  int FMode = 0;
  bool FTargetLocked = false;
  int FUpdating = 0;
  TCalModeView FView;
  TCalData FCal;
  std::array<TPointEditor, 5> FPoints;
  std::string FLog;
  int FSavedRetry = 0;

  // Shared with the searches' hand-over tasks, which may be delivered after the wizard is gone.
  struct TCompatibleList {
    std::mutex Lock;
    std::vector<std::string> Files;
  };
  std::shared_ptr<TCompatibleList> FCompatible = std::make_shared<TCompatibleList>();
  std::vector<std::thread> FSearches;
};
