#pragma once
// The Statistics page: distribution counts, limits (editable), extreme values, statistics,
// process capability, batch parameters (block size editable) and the acceptance of the batch
// against the standard of its criteria.

#include <QWidget>

#include "report/page_settings.h"

class QLabel;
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

 signals:
  // Post GlobalMsg code 4 (take over page edits, recompute, show).
  void refreshRequested();
  // Post GlobalMsg code 5: a limit or the block-size field was entered while it held text.
  void modificationWarningRequested();
  void recordModified();

 private:
  TBatchObject* Record_ = nullptr;
  TPageSettings Settings_;
  bool Updating_ = false;
  // The limit texts as shown, so that an edit left unchanged keeps the exact limit.
  QString ShownUpper_;
  QString ShownLower_;
};
