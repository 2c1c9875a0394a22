#pragma once
// The left column of the main window: the gauge header panel (picture, gauge
// name, tool buttons), the gauge tree and the quick-info panel. The gauge
// services fill it; until a gauge is known it shows "----" and its buttons are
// disabled.

#include "gauge/gauge_tree_control.h"
#include "gauge/ui/gauge_tree_view.h"

#include <QWidget>
#include <array>

class QLabel;
class QToolButton;

class TGaugePanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 220;
  static constexpr int kQuickInfoHeight = 144;

  explicit TGaugePanel(QWidget* parent = nullptr);

  QLabel* GaugePicture() const { return FPicture; }
  QLabel* GaugeName() const { return FGaugeName; }
  TGaugeTreeView* GaugeTree() const { return FTree; }
  QWidget* QuickInfo() const { return FQuickInfo; }

  QToolButton* btnRefresh = nullptr;
  QToolButton* btnNewBatch = nullptr;
  QToolButton* btnDelete = nullptr;
  QToolButton* btnRename = nullptr;
  QToolButton* btnNewDirectory = nullptr;
  QToolButton* btnDownload = nullptr;
  QToolButton* btnQuickInfo = nullptr;

  // Quick-info values ("_____" when unknown).
  QLabel* QuickBatchName = nullptr;
  QLabel* QuickCreated = nullptr;
  QLabel* QuickModified = nullptr;
  QLabel* QuickUser = nullptr;
  QLabel* QuickReadings = nullptr;
  QLabel* QuickSensorType = nullptr;

  void SetQuickInfoVisible(bool visible);
  void ClearQuickInfo();
  // The gauge's name ("----" when empty) and its picture by model family.
  void ShowGauge(const QString& name, int family);
  // The six gauge buttons by the button table (Refresh is the busy state's).
  void ShowButtons(const std::array<TGaugeButtonState, gbCount>& buttons);
  QToolButton* Button(TGaugeButton which) const;
  void ShowQuickInfo(const TQuickInfoLabels& labels);

 private:
  QLabel* FPicture = nullptr;
  QLabel* FGaugeName = nullptr;
  TGaugeTreeView* FTree = nullptr;
  QWidget* FQuickInfo = nullptr;
};
