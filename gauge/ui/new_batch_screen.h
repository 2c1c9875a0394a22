#pragma once
// TNewBatchScreen: the new-batch wizard. Welcome, user name (four-digit family), calibration and
// parameters, measuring parameters, the transfer with its live log, the error page (Back repeats the
// transfer) and the finish page, over the wizard logic of the gauge library.

#include "batch/display_settings.h"
#include "gauge/new_batch.h"

#include <QWizard>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QToolButton;
class TGauge;
class TGaugeTree;

class TNewBatchScreen : public QWizard {
  Q_OBJECT
 public:
  enum TPageId { pgWelcome, pgUserName, pgCalibration, pgMeasuring, pgTransfer, pgError, pgFinish };

  TNewBatchScreen(TGauge& gauge, TGaugeTree& tree, QWidget* parent = nullptr);
  ~TNewBatchScreen() override;

  // Shows the wizard modally for the request; Abort when the sensor offers no target.
  TWizardResult Run(TNewElementRequest& request, const QString& user, const QString& folder);
  // The user name entered (becomes the setting User).
  QString EnteredUser() const;
  // The display unit of the value editors.
  std::function<TDisplaySettings()> DisplaySettings;
  // Asked before the wizard is cancelled (Cancel, Esc) once values were entered; true: cancel.
  std::function<bool()> ConfirmCancel;
  // Called when the wizard is shown and ready (tests drive it from here); empty: nothing.
  std::function<void(TNewBatchScreen&)> OnShown;

  TNewBatchWizard* Logic() const { return FLogic.get(); }
  QString TransferLogText() const;
  int nextId() const override;
  bool validateCurrentPage() override;

  // Controls by their form names, for the tests and the translations' screenshots.
  QLabel* WelcomeBatchName = nullptr;
  QLineEdit* BatchDataName = nullptr;
  QLineEdit* BatchDataUser = nullptr;
  QLabel* TargetCaption = nullptr;
  QComboBox* ComboTarget = nullptr;
  QComboBox* comboCalMode = nullptr;
  std::array<QLabel*, 5> CalLabel{};
  std::array<QLineEdit*, 5> CalValP{};
  std::array<QCheckBox*, 5> cbPActive{};
  QPushButton* btnDeleteCal = nullptr;
  QLineEdit* UpperLimit = nullptr;
  QLineEdit* LowerLimit = nullptr;
  QLineEdit* Offset = nullptr;
  QLineEdit* Rough = nullptr;
  QComboBox* ComboBlockSize = nullptr;
  QLabel* ExistingCalibration = nullptr;
  QListWidget* CompatibleList = nullptr;
  QLabel* FolderLabel = nullptr;
  QToolButton* btnFolder = nullptr;
  QButtonGroup* rgMeasMode = nullptr;
  QGroupBox* DataLogging = nullptr;
  QButtonGroup* rgStatMode = nullptr;
  QButtonGroup* rgMeasTime = nullptr;
  QCheckBox* cbGraphics = nullptr;
  QPlainTextEdit* TransferLog = nullptr;
  QPlainTextEdit* FinishLog = nullptr;

 public slots:
  void reject() override;

 private:
  QWizardPage* MakeWelcomePage();
  QWizardPage* MakeUserPage();
  QWizardPage* MakeCalibrationPage();
  QWizardPage* MakeMeasuringPage();
  QWizardPage* MakeTransferPage();
  QWizardPage* MakeErrorPage();
  QWizardPage* MakeFinishPage();
  void PageChanged(int id);
  void ShowCalibration();
  void ShowMeasuring();
  void ShowCompatible();
  void SearchCompatible();
  void TakeOverEditors();
  void RunTransfer();
  void ApplyDisplay();

  TGauge& FGauge;
  TGaugeTree& FTree;
  std::unique_ptr<TNewBatchWizard> FLogic;
  TNewElementRequest* FRequest = nullptr;
  QString FFolder;
  int FUpdating = 0;
  bool FTransferOk = false;
  bool FTransferring = false;
  bool FEntered = false;  // the user typed, picked or ticked something
  std::array<QLabel*, 5> FWelcomeValues{};
  QLabel* FUserGauge = nullptr;
};
