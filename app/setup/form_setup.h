#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

#include "settings/setup_data.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TPortProbe;

// The settings window: four pages (General, Interface, Export, View) chosen from an outlook
// bar. It edits a private copy of the settings record; only OK hands the copy back.
// Created once at start (which probes the transports) and reused.
class TFormSetup : public QDialog {
  Q_OBJECT

 public:
  enum TPage { pgGeneral, pgInterface, pgExport, pgView };
  using TStatusFn = std::function<void(const QString&)>;

  explicit TFormSetup(QWidget* parent = nullptr);

  // Which transports exist: RS232 fills the port list ("All" + the engine's ports) or disables
  // the list and its button; USB and IrDA disable their buttons when the engine cannot open
  // them. `status` receives "Check RS232 Port", ... and finally an empty text.
  void ProbeTransports(TPortProbe& probe, const TStatusFn& status = {});
  // Without a PDF viewer the "PDF document" preview cannot be chosen.
  void SetPdfViewerAvailable(bool available);

  // Copies the record into the window's copy and sets every control from it. The port list
  // keeps its selection (ApplySettings chooses it).
  void ShowData(const TSetupData& record);
  // Reads every control into the copy (done on every close, OK or not).
  void ReadControls();
  const TSetupData& Data() const { return FData; }

  // Shows the window modally for `record`; with OK the copy replaces `record` as a whole.
  // `afterClose` runs whatever the result (the main window applies the settings again, so a
  // changed transport is searched at once). Returns the dialog result.
  int Execute(TSetupData& record, const std::function<void()>& afterClose = {});

  // ---- For applying the settings ----
  // Whether the transport's button is enabled (0 automatic detection is always available).
  bool TransportAvailable(int port) const;
  // Checks the button of `port` (0 automatic, 1 RS232, 2 USB, 3 IrDA; others: automatic).
  void SetPortButtons(int port);
  // The number of the checked transport button.
  int CheckedPort() const;
  // rs232 != 0: the entry whose text is "COM" + rs232, none when there is no such entry;
  // 0: the first entry (all ports).
  void SelectRS232(int rs232);
  QComboBox* RS232List() const { return FRS232List; }

  void ShowPage(TPage page);

  // "Description|*.a;*.b|..." (the stored filter form) into Qt's "Description (*.a *.b);;...".
  static QString QtFilter(const QString& filter);
  // The port number of a port list entry: 0 for the first entry or none (index < 1), else
  // the text upper-cased, its first "COM" removed, prefixed with "0", trimmed, as a number;
  // an entry that is no port number (or none that fits) also means all ports.
  static uint8_t RS232FromEntry(int index, const QString& text);

  void done(int result) override;

 private slots:
  void btnNotesDefaultClick();
  void btnExportDirClick();
  void btnCompanyLogoClick();

 private:
  QWidget* MakePage(const QString& title, QWidget* body);
  QWidget* MakeGeneralPage();
  QWidget* MakeInterfacePage();
  QWidget* MakeExportPage();
  QWidget* MakeViewPage();
  void ApplyFixedSize();

  TSetupData FData;

  QListWidget* FOutlookBar = nullptr;
  QStackedWidget* FPages = nullptr;

  QComboBox* FBaseUnit = nullptr;
  // Acceptance: the criteria of batches that carry none (thicknesses in micrometres, 0: none).
  QComboBox* FAcceptStandard = nullptr;
  QDoubleSpinBox* FAcceptNdft = nullptr;
  QDoubleSpinBox* FAcceptMaxDft = nullptr;
  QDoubleSpinBox* FAcceptMinimum = nullptr;
  QDoubleSpinBox* FAcceptMaximum = nullptr;
  QSpinBox* FAcceptLevel = nullptr;
  QCheckBox* FFixDecimal = nullptr;
  QSpinBox* FDecimal = nullptr;
  QCheckBox* FAutoRange = nullptr;
  QComboBox* FDecimalSeparator = nullptr;
  QCheckBox* FUseDefaultNotes = nullptr;
  QLineEdit* FNotesDefault = nullptr;

  QButtonGroup* FPortGroup = nullptr;
  QRadioButton* FPortButtons[4] = {};
  QComboBox* FRS232List = nullptr;
  QCheckBox* FAutoSearch = nullptr;

  QCheckBox* FExportOverview = nullptr;
  QCheckBox* FExportStats = nullptr;
  QCheckBox* FExportReadings = nullptr;
  QCheckBox* FExportNotes = nullptr;
  QCheckBox* FExportHisto = nullptr;
  QCheckBox* FExportTrend = nullptr;
  QCheckBox* FExportPicture = nullptr;
  QCheckBox* FReportPreview = nullptr;
  QLineEdit* FExportDir = nullptr;
  QLineEdit* FCompanyLogo = nullptr;

  QCheckBox* FQuickView = nullptr;
  QCheckBox* FShowDeleteReadings = nullptr;
  QCheckBox* FOLEPreview = nullptr;
  QCheckBox* FPDFPreview = nullptr;
  QCheckBox* FPicturePreview = nullptr;

  QPushButton* FOK = nullptr;
  QPushButton* FCancel = nullptr;
};
