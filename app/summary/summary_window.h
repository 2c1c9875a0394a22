#pragma once
// The summary window: the chart above a sortable table of the batches, the totals, a filter,
// exports and printing. It reads the batches in the background (see BuildJobSummary) and
// stays responsive; closing it cancels the reading.
//
// Threads: one reading run at a time, started by Start(); rows and the finished summary come
// back to the user-interface thread as queued calls. The destructor cancels and waits for the
// run, which ends after the files being read at that moment.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "report/summary_export.h"
#include "settings/setup_data.h"
#include "summary/job_summary.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class TSummaryChartView;
class TSummaryFilterModel;
class TSummaryModel;

class TSummaryWindow : public QWidget {
  Q_OBJECT
 public:
  // `paths`: batch files and folders; `source` names them in the title and the report.
  TSummaryWindow(std::vector<std::string> paths, const QString& source, const TSetupData& setup,
                 QWidget* parent = nullptr);
  ~TSummaryWindow() override;

  // Starts reading; rows appear as they are read.
  void Start();
  bool Finished() const { return FSummary != nullptr; }
  std::shared_ptr<const TJobSummary> Summary() const { return FSummary; }

  // Writes an export without asking where; shows a message box and returns false on failure.
  bool ExportTo(TSummaryFormat format, const QString& path);
  // The save dialog; tests replace it. Returns the chosen file, empty when cancelled.
  std::function<QString(QWidget* parent, const QString& proposed, const QString& filter)> SaveFile;

  TSummaryModel* Model() const { return FModel; }
  TSummaryFilterModel* FilterModel() const { return FFilter; }
  QTableView* Table() const { return FTable; }
  QComboBox* FilterBox() const { return FFilterBox; }
  QProgressBar* Progress() const { return FProgress; }
  QLabel* Totals() const { return FTotals; }
  TSummaryChartView* Chart() const { return FChart; }

 signals:
  // The user double-clicked a batch that can be read: show it in the main window.
  void batchOpenRequested(const QString& path);
  // Every row is read (or the reading was cancelled).
  void finished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RowArrived(std::size_t index, TSummaryRow row);
  void Completed(std::shared_ptr<TJobSummary> summary);
  void ShowTotals();
  void Activated(const QModelIndex& index);
  void ExportClick(TSummaryFormat format);
  void PrintClick();
  TSummaryReportRequest Request() const;
  void Stop();

  std::vector<std::string> FPaths;
  std::vector<std::string> FFiles;
  QString FSource;
  TSetupData FSetup;
  std::shared_ptr<const TJobSummary> FSummary;
  TSummaryProgress FRun;
  std::jthread FThread;

  TSummaryModel* FModel = nullptr;
  TSummaryFilterModel* FFilter = nullptr;
  QTableView* FTable = nullptr;
  QComboBox* FFilterBox = nullptr;
  QProgressBar* FProgress = nullptr;
  QLabel* FTotals = nullptr;
  TSummaryChartView* FChart = nullptr;
  std::vector<QPushButton*> FOutputs;
};
