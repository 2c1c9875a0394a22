#include "app/summary/summary_window.h"

#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "app/summary/summary_chart_view.h"
#include "app/summary/summary_model.h"
#include "batch/cp1252.h"
#include "report/report_painter.h"
#include "report/summary_chart.h"
#include "report/summary_words.h"
#include "settings/acceptance_defaults.h"
#include "settings/display_settings_of.h"
#include "summary/summary_files.h"

TSummaryWindow::TSummaryWindow(std::vector<std::string> paths, const QString& source, const TSetupData& setup,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), FPaths(std::move(paths)), FSource(source), FSetup(setup)
{
  setWindowTitle(tr("Summary - %1").arg(source));
  resize(1000, 700);

  FModel = new TSummaryModel(DisplaySettingsOf(setup), this);
  FFilter = new TSummaryFilterModel(this);
  FFilter->setSourceModel(FModel);

  FChart = new TSummaryChartView(this);
  FTable = new QTableView(this);
  FTable->setModel(FFilter);
  FTable->setSortingEnabled(true);
  FTable->sortByColumn(-1, Qt::AscendingOrder);
  FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->verticalHeader()->setVisible(false);
  FTable->horizontalHeader()->setStretchLastSection(true);
  connect(FTable, &QTableView::doubleClicked, this, &TSummaryWindow::Activated);

  FFilterBox = new QComboBox(this);
  FFilterBox->addItems({tr("All batches"), tr("Failing"), tr("Not judged"), tr("Unreadable")});
  connect(FFilterBox, &QComboBox::currentIndexChanged, this,
          [this](int i) { FFilter->SetFilter(TSummaryFilterModel::TFilter(i)); });

  FProgress = new QProgressBar(this);
  FTotals = new QLabel(this);
  FTotals->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(tr("Show:"), this));
  top->addWidget(FFilterBox);
  top->addStretch(1);
  top->addWidget(FProgress);

  auto* buttons = new QHBoxLayout;
  const std::pair<QString, TSummaryFormat> exports[] = {{tr("Export PDF..."), TSummaryFormat::Pdf},
                                                        {tr("Export workbook..."), TSummaryFormat::Workbook},
                                                        {tr("Export CSV..."), TSummaryFormat::Csv}};
  for (const auto& [caption, format] : exports) {
    auto* b = new QPushButton(caption, this);
    connect(b, &QPushButton::clicked, this, [this, f = format] { ExportClick(f); });
    buttons->addWidget(b);
    FOutputs.push_back(b);
  }
  auto* print = new QPushButton(tr("Print..."), this);
  connect(print, &QPushButton::clicked, this, &TSummaryWindow::PrintClick);
  buttons->addWidget(print);
  FOutputs.push_back(print);
  buttons->addStretch(1);
  auto* close = new QPushButton(tr("Close"), this);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  buttons->addWidget(close);
  for (QPushButton* b : FOutputs)
    b->setEnabled(false);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(FChart);
  splitter->addWidget(FTable);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);
  splitter->setChildrenCollapsible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(splitter, 1);
  layout->addWidget(FTotals);
  layout->addLayout(buttons);
}

TSummaryWindow::~TSummaryWindow()
{
  Stop();
}

void TSummaryWindow::Stop()
{
  FRun.Cancel = true;
  if (FThread.joinable())
    FThread.join();
}

void TSummaryWindow::Start()
{
  Stop();
  FRun.Cancel = false;
  FSummary.reset();
  FFiles = CollectBatchFiles(FPaths, false);
  FModel->SetFiles(FFiles);
  FProgress->setRange(0, int(FFiles.size()));
  FProgress->setValue(0);
  FProgress->setVisible(true);
  FTotals->setText(tr("Reading %1 files...").arg(FFiles.size()));

  TSummaryJudging judging;
  judging.Defaults = AcceptanceDefaultsOf(FSetup);
  QPointer<TSummaryWindow> self(this);
  FThread = std::jthread([this, self, judging, files = FFiles] {
    auto summary = std::make_shared<TJobSummary>(
        BuildJobSummary(files, judging, &FRun, [self](std::size_t index, const TSummaryRow& row) {
          TSummaryRow copy = row;
          copy.BlockMeans = {};
          QMetaObject::invokeMethod(
              self,
              [self, index, copy = std::move(copy)]() mutable {
                if (self)
                  self->RowArrived(index, std::move(copy));
              },
              Qt::QueuedConnection);
        }));
    QMetaObject::invokeMethod(
        self,
        [self, summary] {
          if (self)
            self->Completed(summary);
        },
        Qt::QueuedConnection);
  });
}

void TSummaryWindow::RowArrived(std::size_t index, TSummaryRow row)
{
  if (FSummary)
    return;  // the finished summary is shown already
  FModel->SetRow(index, std::move(row));
  FProgress->setValue(FModel->ReadCount());
}

void TSummaryWindow::Completed(std::shared_ptr<TJobSummary> summary)
{
  if (FThread.joinable())
    FThread.join();
  FModel->SetRows(summary->Rows);
  FSummary = std::move(summary);
  FChart->SetData(SummaryChartData(FSummary->Rows, DisplaySettingsOf(FSetup)));
  FTable->resizeColumnsToContents();
  FProgress->setVisible(false);
  for (QPushButton* b : FOutputs)
    b->setEnabled(true);
  ShowTotals();
  emit finished();
}

void TSummaryWindow::ShowTotals()
{
  const TSummaryTotals& t = FSummary->Totals;
  const TDisplaySettings display = DisplaySettingsOf(FSetup);
  const TBatchStatistics& p = t.Pooled;
  QString text = tr("%1: %2 batches, %3 pass, %4 fail, %5 not judged, %6 unreadable; %7 readings (%8 deleted)")
                     .arg(SummaryVerdictWord(t.Overall))
                     .arg(t.Batches)
                     .arg(t.Passing)
                     .arg(t.Failing)
                     .arg(t.NotJudged)
                     .arg(t.Unreadable)
                     .arg(t.ActiveReadings)
                     .arg(t.DeletedReadings);
  if (p.StatCount > 0)
    text += QLatin1Char('\n') + tr("Over all %1 block means: mean %2, std dev %3, median %4, minimum %5, maximum %6, "
                                   "Cp %7, Cpk %8")
                                    .arg(p.StatCount)
                                    .arg(SummaryThickness(display, p.Mean, 1), SummaryThickness(display, p.StdDev, 1),
                                         SummaryThickness(display, p.Median), SummaryThickness(display, p.Minimum),
                                         SummaryThickness(display, p.Maximum), SummaryRatio(display, p.Cp),
                                         SummaryRatio(display, p.Cpk));
  if (FSummary->Cancelled)
    text += QLatin1Char('\n') + tr("Cancelled: not every file was read.");
  FTotals->setText(text);
}

void TSummaryWindow::Activated(const QModelIndex& index)
{
  const QModelIndex source = FFilter->mapToSource(index);
  const TSummaryRow* row = FModel->RowAt(source.row());
  if (!row)
    return;
  if (!row->Readable()) {
    QMessageBox::warning(
        this, windowTitle(),
        tr("%1 cannot be shown:\n%2")
            .arg(QDir::toNativeSeparators(QString::fromLocal8Bit(row->File.c_str())), SummaryProblemWord(*row)));
    return;
  }
  emit batchOpenRequested(QString::fromLocal8Bit(row->File.c_str()));
}

TSummaryReportRequest TSummaryWindow::Request() const
{
  TSummaryReportRequest r;
  r.Summary = FSummary;
  r.Setup = FSetup;
  r.Title = FSource;
  r.User = QString::fromStdString(Cp1252ToUtf8(FSetup.User));
  r.Source = FSource;
  return r;
}

bool TSummaryWindow::ExportTo(TSummaryFormat format, const QString& path)
{
  QString error;
  if (!FSummary) {
    error = tr("The summary is not complete yet.");
  } else {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = ExportSummary(format, Request(), path, &error);
    QApplication::restoreOverrideCursor();
    if (written)
      return true;
  }
  QMessageBox::warning(this, windowTitle(), error);
  return false;
}

void TSummaryWindow::ExportClick(TSummaryFormat format)
{
  const QString extension = SummaryExtension(format);
  const QString filter = format == TSummaryFormat::Pdf        ? tr("PDF files (*.pdf)")
                         : format == TSummaryFormat::Workbook ? tr("Workbooks (*.xlsx)")
                                                              : tr("CSV files (*.csv)");
  // Beside the batches summarised.
  const QFileInfo first(FPaths.empty() ? QDir::homePath() : QFile::decodeName(QByteArray::fromStdString(FPaths[0])));
  const QDir folder(first.isDir() ? first.filePath() : first.path());
  const QString proposed = folder.filePath(tr("Summary") + extension);
  const QString path = SaveFile ? SaveFile(this, proposed, filter)
                                : QFileDialog::getSaveFileName(this, tr("Export summary"), proposed, filter);
  if (!path.isEmpty())
    ExportTo(format, path);
}

void TSummaryWindow::PrintClick()
{
  if (!FSummary)
    return;
  const TReportDocument document = BuildSummaryReport(Request());
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(document.Title);
  QPrintPreviewDialog preview(&printer, this);
  preview.setWindowTitle(tr("Print..."));
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [&](QPrinter* target) { PaintReport(*target, document); });
  preview.exec();
}

void TSummaryWindow::closeEvent(QCloseEvent* event)
{
  Stop();
  QWidget::closeEvent(event);
}
