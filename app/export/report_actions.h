#pragma once
// The File menu's exports and printing of the shown batch in the desktop program: save
// dialogs with the proposed names and the favourite folder, the overwrite question, the
// progress window, the status texts and the preview of the result.

#include <QString>
#include <functional>

class QWidget;
class TMainScreen;

// What the exports ask and show; each left empty is the usual dialog. Tests replace them.
struct TReportActionDialogs {
  // The save dialog: the chosen file, empty when cancelled.
  std::function<QString(QWidget* parent, const QString& proposed, const QString& filter)> SaveFile;
  // A warning with OK and Cancel: true for OK.
  std::function<bool(QWidget* parent, const QString& text)> Confirm;
  // Opens a written file with the desktop's program for it (ReportPreview).
  std::function<void(const QString& path)> Open;
};

// Sets the export and print handlers of the window.
void InstallReportActions(TMainScreen& window, TReportActionDialogs dialogs = {});

// The progress window of a report run: "Please wait..." and the page being made.
class TReportProgress {
 public:
  explicit TReportProgress(QWidget* over);
  ~TReportProgress();
  TReportProgress(const TReportProgress&) = delete;
  TReportProgress& operator=(const TReportProgress&) = delete;
  // Shows "Print page n" and lets the window repaint; always true (the run goes on).
  bool Page(int page);

 private:
  QWidget* FWindow;
  class QLabel* FStatus;
};
