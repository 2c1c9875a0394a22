#pragma once
// The File menu's exports and printing of the shown batch in the desktop program: save
// dialogs with the proposed names and the favourite folder, the overwrite question, the
// progress window, the status texts and the preview of the result.

#include <QString>
#include <functional>

class QWidget;
class TMainScreen;

// Sets the export and print handlers of the window.
void InstallReportActions(TMainScreen& window);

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
