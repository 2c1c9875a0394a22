#pragma once
// The Overview page of a batch: the batch texts, the system data, the
// calibration and (placed in by the window) the reading-distribution chart.

#include <QLineEdit>
#include <QWidget>

#include "batch/ui/entry_edit.h"

class QLabel;
class QTextEdit;
class QVBoxLayout;
class TBatchObject;
struct TDisplaySettings;

class TOverviewPage : public QWidget {
  Q_OBJECT
 public:
  explicit TOverviewPage(QWidget* parent = nullptr);

  // The reading-distribution chart takes the page's right-hand side.
  void SetDistributionChart(QWidget* chart);

  void ShowBatch(const TBatchObject& record, const TDisplaySettings& display);
  // The six header texts into the record through its setters.
  void TakeOverPageEdits(TBatchObject& record) const;
  void Clear();

  // While set, entering a field raises no warning.
  void SetUpdating(bool updating) { FUpdating = updating; }

  // Calibration points as rich text (names bold underlined, point values below).
  static void FillCalibrationPoints(QTextEdit* box, const TBatchObject& record, const TDisplaySettings& display);

  QLineEdit* BatchName = nullptr;
  QLineEdit* User = nullptr;
  QLabel* CreationDate = nullptr;
  QLabel* ModificationDate = nullptr;
  TEntryEdit* GaugeType = nullptr;
  TEntryEdit* GaugeSerial = nullptr;
  TEntryEdit* SensorType = nullptr;
  TEntryEdit* SensorSerial = nullptr;
  QLabel* CalMode = nullptr;
  QTextEdit* CalPoints = nullptr;

 signals:
  // A system data field holding text was entered: post GlobalMsg code 5.
  void modificationWarningRequested();

 private:
  void SystemFieldEntered(QLineEdit* edit);

  bool FUpdating = false;
  QVBoxLayout* FChartPlace = nullptr;
};
