#pragma once
// The Statistics page: distribution counts, limits (editable), extreme values, statistics,
// process capability, batch parameters (block size editable) and the acceptance of the batch
// against the standard of its criteria.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "batch/acceptance.h"

#include "report/page_settings.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class TBatchObject;
class TEntryEdit;
class TLimitEdit;

class TStatisticsPage : public QWidget {
  Q_OBJECT
 public:
  explicit TStatisticsPage(QWidget* parent = nullptr);
  ~TStatisticsPage() override;

  // Fills every control from the record and remembers it for the limit edits.
  void ShowBatch(TBatchObject& record, const TPageSettings& settings);
  // The record is going away: the edits no longer reach it.
  void ClearBatch();
  // BlockSize from the block-size edit (trimmed text as an integer).
  void TakeOverPageEdits(TBatchObject& record) const;

  // While set (the window fills its pages), edit events change nothing.
  void SetUpdating(bool updating) { Updating_ = updating; }
  bool Updating() const { return Updating_; }

  // Reads both limit edits into the record; `source` is the edit that raised it (the upper
  // or lower limit edit, or the block-size edit). Posts a refresh when the block-size text
  // is not empty.
  void RefreshStats(QWidget* source);

  // The Acceptance box's "Criteria..." (and its context menu): this batch's own criteria, or back to
  // the defaults. Asks the modification warning first when the batch carries criteria of its own;
  // the new criteria go into the record and a refresh is requested.
  void EditAcceptanceCriteria();
  // The question of the modification warning; empty: none. True: go on.
  std::function<bool()> ConfirmModification;
  // Asks for the criteria (shown: the batch's own or the defaults); empty: the dialog. Nothing:
  // cancelled; criteria without a standard: the defaults again.
  std::function<std::optional<TAcceptanceCriteria>(const TAcceptanceCriteria& shown, bool own)> AskCriteria;
  QPushButton* btnCriteria = nullptr;

  // The acceptance box's texts for a result (also used by the report).
  static QString AcceptanceVerdictHtml(const TAcceptanceResult& result, const TDisplaySettings& display);
  static QString AcceptanceLinesHtml(const TAcceptanceResult& result, const TDisplaySettings& display);

  QLabel* StatUpperCnt = nullptr;
  QLabel* StatInCnt = nullptr;
  QLabel* StatLowerCnt = nullptr;
  QLabel* StatCnt = nullptr;
  QLabel* StatMean = nullptr;
  QLabel* StatStdDev = nullptr;
  QLabel* StatVar = nullptr;
  QLabel* StatMedian = nullptr;
  QLabel* StatCp = nullptr;
  QLabel* StatCpk = nullptr;
  TLimitEdit* StatUpperLimit = nullptr;
  TLimitEdit* StatLowerLimit = nullptr;
  QLabel* StatLimitArea = nullptr;
  QLabel* StatMax = nullptr;
  QLabel* StatMin = nullptr;
  QLabel* StatMeasArea = nullptr;
  TEntryEdit* StatBlockSize = nullptr;
  QLabel* StatOffset = nullptr;
  QLabel* StatRough = nullptr;
  QLabel* StatAcceptVerdict = nullptr;  // the standard and pass or fail, in colour
  QLabel* StatAcceptLines = nullptr;    // each criterion with its figure

  QSize minimumSizeHint() const override;
  // The groups in one or two columns.
  int Columns() const { return Columns_; }

 signals:
  // Post GlobalMsg code 4 (take over page edits, recompute, show).
  void refreshRequested();
  // Post GlobalMsg code 5: a limit or the block-size field was entered while it held text.
  void modificationWarningRequested();
  void recordModified();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Arrange(int columns);
  // The narrowest the groups can be in that many columns without cutting a value.
  int ColumnsWidth(int columns) const;

  std::array<QWidget*, 6> Groups_{};
  QGroupBox* Acceptance_ = nullptr;
  QGridLayout* Grid_ = nullptr;
  int Columns_ = 0;
  TBatchObject* Record_ = nullptr;
  TPageSettings Settings_;
  bool Updating_ = false;
  // The limit texts as shown, so that an edit left unchanged keeps the exact limit.
  QString ShownUpper_;
  QString ShownLower_;
};
