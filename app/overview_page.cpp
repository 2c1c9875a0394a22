#include "app/overview_page.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QGroupBox>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "report/date_text.h"
#include "report/report_builder.h"
#include "batch/batch_object.h"
#include "batch/cp1252.h"

namespace {

QString FromCp1252(const std::string& text)
{
  return QString::fromStdString(Cp1252ToUtf8(text));
}

std::string ToCp1252(const QString& text)
{
  return Utf8ToCp1252(text.toStdString());
}

// A date and time whose text is about as wide as any (28 September 2024, 23:59:58).
constexpr double kWideDate = 45563.99998;

}  // namespace

TOverviewPage::TOverviewPage(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("Overview"));
  auto* grid = new QGridLayout(this);

  auto* batchBox = new QGroupBox(tr("Batch"), this);
  auto* batchForm = new QFormLayout(batchBox);
  BatchName = new QLineEdit(batchBox);
  BatchName->setObjectName(QStringLiteral("BatchName"));
  BatchName->setMaxLength(255);
  User = new QLineEdit(batchBox);
  User->setObjectName(QStringLiteral("User"));
  User->setMaxLength(255);
  CreationDate = new QLabel(batchBox);
  CreationDate->setObjectName(QStringLiteral("CreationDate"));
  ModificationDate = new QLabel(batchBox);
  ModificationDate->setObjectName(QStringLiteral("ModificationDate"));
  batchForm->addRow(tr("Batch name:"), BatchName);
  batchForm->addRow(tr("User:"), User);
  batchForm->addRow(tr("Creation date:"), CreationDate);
  batchForm->addRow(tr("Modification date:"), ModificationDate);

  auto* systemBox = new QGroupBox(tr("System data"), this);
  auto* systemForm = new QFormLayout(systemBox);
  GaugeType = new TEntryEdit(systemBox);
  GaugeType->setObjectName(QStringLiteral("GaugeType"));
  GaugeSerial = new TEntryEdit(systemBox);
  GaugeSerial->setObjectName(QStringLiteral("GaugeSerial"));
  SensorType = new TEntryEdit(systemBox);
  SensorType->setObjectName(QStringLiteral("SensorType"));
  SensorSerial = new TEntryEdit(systemBox);
  SensorSerial->setObjectName(QStringLiteral("SensorSerial"));
  systemForm->addRow(tr("Gauge type:"), GaugeType);
  systemForm->addRow(tr("Gauge serial number:"), GaugeSerial);
  systemForm->addRow(tr("Sensor type:"), SensorType);
  systemForm->addRow(tr("Sensor serial number:"), SensorSerial);
  for (TEntryEdit* edit : {GaugeType, GaugeSerial, SensorType, SensorSerial}) {
    edit->setMaxLength(255);
    connect(edit, &TEntryEdit::entered, this, [this, edit] { SystemFieldEntered(edit); });
  }

  auto* calBox = new QGroupBox(tr("Calibration"), this);
  auto* calForm = new QFormLayout(calBox);
  CalMode = new QLabel(calBox);
  CalMode->setObjectName(QStringLiteral("CalMode"));
  CalPoints = new QTextEdit(calBox);
  CalPoints->setObjectName(QStringLiteral("CalPoints"));
  CalPoints->setReadOnly(true);
  CalPoints->setLineWrapMode(QTextEdit::NoWrap);
  CalPoints->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  calForm->addRow(tr("Calibration mode:"), CalMode);
  calForm->addRow(tr("Calibration points:"), CalPoints);

  // One label column for the three groups, so that their fields line up.
  QList<QWidget*> labels;
  for (QFormLayout* form : {batchForm, systemForm, calForm})
    for (int row = 0; row < form->rowCount(); ++row)
      if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget())
        labels << item->widget();
  int labelWidth = 0;
  for (QWidget* label : labels)
    labelWidth = std::max(labelWidth, label->sizeHint().width());
  for (QWidget* label : labels)
    label->setMinimumWidth(labelWidth);
  calForm->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* chartPlace = new QWidget(this);
  FChartPlace = new QVBoxLayout(chartPlace);
  FChartPlace->setContentsMargins(0, 0, 0, 0);

  // The groups scroll rather than squeeze their fields when the window is small:
  // Linux desktop fonts are taller than those the design size was made for.
  auto* fields = new QWidget;
  auto* column = new QVBoxLayout(fields);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(batchBox);
  column->addWidget(systemBox);
  column->addWidget(calBox, 1);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setWidget(fields);

  // Captions, edits and dates are never cut: the fields get the larger share of the
  // page and scroll sideways when even that is too narrow.
  for (QLabel* date : {CreationDate, ModificationDate})
    date->setMinimumWidth(date->fontMetrics().horizontalAdvance(BatchDateTimeText(kWideDate)) + 4);

  grid->addWidget(scroll, 0, 0);
  grid->addWidget(chartPlace, 0, 1);
  grid->setColumnStretch(0, 5);
  grid->setColumnStretch(1, 3);
}

void TOverviewPage::SetDistributionChart(QWidget* chart)
{
  if (!chart)
    return;
  chart->setParent(FChartPlace->parentWidget());
  FChartPlace->addWidget(chart);
  chart->show();
}

void TOverviewPage::SystemFieldEntered(QLineEdit* edit)
{
  if (FUpdating || edit->text().trimmed().isEmpty())
    return;
  emit modificationWarningRequested();
}

void TOverviewPage::ShowBatch(const TBatchObject& record, const TDisplaySettings& display)
{
  BatchName->setText(FromCp1252(record.BatchName()));
  User->setText(FromCp1252(record.User()));
  CreationDate->setText(BatchDateTimeText(record.CreateDate()));
  ModificationDate->setText(BatchDateTimeText(record.ChangeDate()));
  GaugeType->setText(FromCp1252(record.GaugeTyp()));
  GaugeSerial->setText(FromCp1252(record.GaugeSerial()));
  SensorType->setText(FromCp1252(record.SensorTyp()));
  SensorSerial->setText(FromCp1252(record.SensorSerial()));
  CalMode->setText(FromCp1252(record.CalTypTxt()));
  FillCalibrationPoints(CalPoints, record, display);
  for (QLineEdit* edit : {BatchName, User, static_cast<QLineEdit*>(GaugeType), static_cast<QLineEdit*>(GaugeSerial),
                          static_cast<QLineEdit*>(SensorType), static_cast<QLineEdit*>(SensorSerial)}) {
    edit->setCursorPosition(0);
    edit->setModified(false);
  }
}

void TOverviewPage::FillCalibrationPoints(QTextEdit* box, const TBatchObject& record, const TDisplaySettings& display)
{
  ::FillCalibrationPoints(*box->document(), record, display);
  box->moveCursor(QTextCursor::Start);
}

void TOverviewPage::TakeOverPageEdits(TBatchObject& record) const
{
  record.SetBatchName(ToCp1252(BatchName->text()));
  record.SetUser(ToCp1252(User->text()));
  record.SetGaugeTyp(ToCp1252(GaugeType->text()));
  record.SetGaugeSerial(ToCp1252(GaugeSerial->text()));
  record.SetSensorTyp(ToCp1252(SensorType->text()));
  record.SetSensorSerial(ToCp1252(SensorSerial->text()));
}

void TOverviewPage::Clear()
{
  for (QLineEdit* edit : {BatchName, User, static_cast<QLineEdit*>(GaugeType), static_cast<QLineEdit*>(GaugeSerial),
                          static_cast<QLineEdit*>(SensorType), static_cast<QLineEdit*>(SensorSerial)})
    edit->clear();
  for (QLabel* label : {CreationDate, ModificationDate, CalMode})
    label->clear();
  CalPoints->clear();
}
