#pragma once
// TFormDataImport ("Import of readings"): listens on the gauge ports in raw mode while the user
// starts the gauge's print function, shows the received text, and turns it into a new batch file
// once the line has been quiet for 500 ms (or on OK).

#include <QDialog>
#include <QString>
#include <functional>

#include "app/import/print_import_run.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class TNVKComm;
class TPrintReceivers;

class TFormDataImport : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kReloadMs = 500;  // pause after the last text that starts the evaluation
  static constexpr int kEvaluateWaitMs = 500;
  static constexpr int kSuccessWaitMs = 1500;

  explicit TFormDataImport(QWidget* parent = nullptr);
  ~TFormDataImport() override;

  // What the import needs from the main window, taken when the window is shown.
  struct TContext {
    TNVKComm* MainComm = nullptr;  // closed while the window is open; its device lists are used
    std::function<TPrintImportRun()> Run;
  };
  void SetContext(TContext context) { FContext = std::move(context); }

  // Shows the window modally; the new batch file when it closed with OK, else empty.
  QString Execute();
  // The file the last import wrote.
  QString FileName() const { return FFileName; }

  // The window's parts, as the user sees them.
  QPlainTextEdit* ImportScreen = nullptr;
  QStatusBar* ImportStatusBar = nullptr;
  QPushButton* btnOK = nullptr;
  QTimer* ReloadTimer = nullptr;
  QLabel* Image1 = nullptr;
  QString StatusText() const;
  TPrintReceivers* Receivers() const { return FReceivers; }
  bool Manual() const { return FManual; }

  // Shows a message; replaced by tests.
  std::function<void(QWidget* parent, const QString& text)> ShowMessage;

  // The receiving side, as the receivers call it: bytes as the gauge sent them.
  void ReceiveText(const QByteArray& bytes);
  void btnOKClick();
  void Image1DblClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void ReloadTimerTimer();
  void ExtractData();
  void SetStatus(const QString& text);
  void SetMemoColor(bool receiving);
  void Wait(int ms);

  TContext FContext;
  TPrintReceivers* FReceivers = nullptr;
  QLabel* FStatus = nullptr;
  QString FFileName;
  bool FEvaluated = false;
  bool FReceiving = false;
  bool FManual = false;
  bool FEvaluating = false;
  bool FPendingCR = false;  // the last text ended with CR: a LF right after it ends no further line
};
