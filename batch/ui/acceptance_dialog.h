#pragma once
// The acceptance criteria of one batch, as the statistics page's Acceptance box edits them: a
// standard with its figures, or the defaults of the settings. Only the fields the chosen standard
// reads can be edited.

#include <QDialog>

#include "batch/acceptance.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

class TAcceptanceDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TAcceptanceDialog(QWidget* parent = nullptr);

  // `own`: whether the batch carries criteria of its own; `criteria`: those shown (the batch's own,
  // else the defaults).
  void SetCriteria(const TAcceptanceCriteria& criteria, bool own);
  // The criteria entered; no standard when the defaults apply again.
  TAcceptanceCriteria Criteria() const;
  bool UseDefaults() const;

  QCheckBox* cbDefaults = nullptr;
  QComboBox* cbStandard = nullptr;
  QDoubleSpinBox* edNdft = nullptr;
  QDoubleSpinBox* edMaxDft = nullptr;
  QDoubleSpinBox* edMinimum = nullptr;
  QDoubleSpinBox* edMaximum = nullptr;
  QSpinBox* edLevel = nullptr;

 private:
  void EnableFields();
};
