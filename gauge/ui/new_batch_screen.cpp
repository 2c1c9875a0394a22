#include "gauge/ui/new_batch_screen.h"

#include "batch/cp1252.h"
#include "batch/ui/limit_edit.h"
#include "gauge/gauge_tree.h"
#include "gauge/gauge_tree_control.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString ScreenText(const std::string& cp1252)
{
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

std::string GaugeText(const QString& text)
{
  return Utf8ToCp1252(text.toStdString());
}

// A page whose Next waits for the wizard's own decision (the transfer page).
class TTransferPage : public QWizardPage {
 public:
  using QWizardPage::QWizardPage;
  bool Done = false;
  bool isComplete() const override { return Done; }
  void SetDone(bool done)
  {
    Done = done;
    emit completeChanged();
  }
};

// The calibration modes of the gauge library, for the translations.
[[maybe_unused]] const char* const kModeTexts[] = {
    QT_TRANSLATE_NOOP("TNewBatchScreen", "Factory"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "Manual"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "Swedish"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "Australian"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "Rough"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "SSPC"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "ISO"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "Zero"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "Zero + 1 Point"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "Zero + 2 Points"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "Zero + 3 Points"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "Zero + 4 Points"),
    QT_TRANSLATE_NOOP("TNewBatchScreen", "This batch name already exists in the current directory level."),
};

QButtonGroup* RadioGroup(QWidget* parent, QLayout* layout, const QStringList& texts)
{
  auto* group = new QButtonGroup(parent);
  for (int i = 0; i < texts.size(); ++i) {
    auto* b = new QRadioButton(texts[i], parent);
    group->addButton(b, i);
    layout->addWidget(b);
  }
  group->button(0)->setChecked(true);
  return group;
}

}  // namespace

TNewBatchScreen::TNewBatchScreen(TGauge& gauge, TGaugeTree& tree, QWidget* parent)
    : QWizard(parent), FGauge(gauge), FTree(tree)
{
  setObjectName(QStringLiteral("TNewBatchScreen"));
  setWindowTitle(tr("New batch"));
  setWizardStyle(QWizard::ClassicStyle);
  setOption(QWizard::NoBackButtonOnStartPage);
  setOption(QWizard::NoBackButtonOnLastPage);
  setOption(QWizard::NoCancelButtonOnLastPage);
  setPage(pgWelcome, MakeWelcomePage());
  setPage(pgUserName, MakeUserPage());
  setPage(pgCalibration, MakeCalibrationPage());
  setPage(pgMeasuring, MakeMeasuringPage());
  setPage(pgTransfer, MakeTransferPage());
  setPage(pgError, MakeErrorPage());
  setPage(pgFinish, MakeFinishPage());
  setStartId(pgWelcome);
  connect(this, &QWizard::currentIdChanged, this, &TNewBatchScreen::PageChanged);
  setMinimumSize(660, 440);

  ConfirmCancel = [this] {
    return QMessageBox::question(this, windowTitle(),
                                 tr("The values entered for the new batch will be lost.") + QStringLiteral("\n\n") +
                                     tr("Cancel the new batch?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  };
  // Whatever the user types, picks or ticks on a page counts as an entered value.
  for (int id : pageIds()) {
    QWizardPage* p = page(id);
    for (QLineEdit* e : p->findChildren<QLineEdit*>())
      connect(e, &QLineEdit::textEdited, this, [this] { FEntered = true; });
    for (QComboBox* c : p->findChildren<QComboBox*>())
      connect(c, &QComboBox::activated, this, [this] { FEntered = true; });
    for (QAbstractButton* b : p->findChildren<QAbstractButton*>())
      connect(b, &QAbstractButton::clicked, this, [this] { FEntered = true; });
  }
}

void TNewBatchScreen::reject()
{
  // Esc as well as Cancel: never while the transfer runs, and once the batch is on the gauge the
  // wizard simply closes.
  if (FTransferring)
    return;
  if (FTransferOk) {
    accept();
    return;
  }
  if (FEntered && ConfirmCancel && !ConfirmCancel())
    return;
  QWizard::reject();
}

TNewBatchScreen::~TNewBatchScreen() = default;

QWizardPage* TNewBatchScreen::MakeWelcomePage()
{
  auto* page = new QWizardPage(this);
  page->setTitle(tr("Welcome"));
  page->setSubTitle(tr("This wizard prepares a new batch on the gauge."));
  auto* form = new QFormLayout(page);
  WelcomeBatchName = new QLabel(page);
  WelcomeBatchName->setObjectName(QStringLiteral("WelcomeBatchName"));
  QFont bold = WelcomeBatchName->font();
  bold.setBold(true);
  WelcomeBatchName->setFont(bold);
  form->addRow(tr("Batch name:"), WelcomeBatchName);
  const QString captions[] = {tr("Gauge:"), tr("Gauge serial number:"), tr("Sensor:"), tr("Sensor serial number:")};
  for (int i = 0; i < 4; ++i) {
    FWelcomeValues[static_cast<std::size_t>(i)] = new QLabel(page);
    form->addRow(captions[i], FWelcomeValues[static_cast<std::size_t>(i)]);
  }
  return page;
}

QWizardPage* TNewBatchScreen::MakeUserPage()
{
  auto* page = new QWizardPage(this);
  page->setTitle(tr("User name"));
  page->setSubTitle(tr("Name of the batch and of the person who measures it."));
  auto* form = new QFormLayout(page);
  BatchDataName = new QLineEdit(page);
  BatchDataName->setObjectName(QStringLiteral("BatchDataName"));
  BatchDataName->setMaxLength(kMaxNameLength);
  BatchDataUser = new QLineEdit(page);
  BatchDataUser->setObjectName(QStringLiteral("BatchDataUser"));
  BatchDataUser->setMaxLength(kMaxNameLength);
  form->addRow(tr("Batch name:"), BatchDataName);
  form->addRow(tr("User:"), BatchDataUser);
  return page;
}

QWizardPage* TNewBatchScreen::MakeCalibrationPage()
{
  auto* page = new QWizardPage(this);
  page->setTitle(tr("Calibration and parameters"));
  auto* grid = new QGridLayout(page);
  grid->setVerticalSpacing(3);

  auto* cal = new QGroupBox(tr("Calibration"), page);
  auto* calGrid = new QGridLayout(cal);
  calGrid->setVerticalSpacing(2);
  TargetCaption = new QLabel(tr("Sensor mode"), cal);
  ComboTarget = new QComboBox(cal);
  ComboTarget->setObjectName(QStringLiteral("ComboTarget"));
  comboCalMode = new QComboBox(cal);
  comboCalMode->setObjectName(QStringLiteral("comboCalMode"));
  calGrid->addWidget(TargetCaption, 0, 0);
  calGrid->addWidget(ComboTarget, 0, 1, 1, 2);
  calGrid->addWidget(new QLabel(tr("Calibration mode:"), cal), 1, 0);
  calGrid->addWidget(comboCalMode, 1, 1, 1, 2);
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<std::size_t>(i);
    CalLabel[k] = new QLabel(tr("Point %1:").arg(i), cal);
    CalValP[k] = new TLimitEdit(cal);
    CalValP[k]->setObjectName(QStringLiteral("CalValP%1").arg(i));
    CalValP[k]->setAlignment(Qt::AlignRight);
    cbPActive[k] = new QCheckBox(tr("Active"), cal);
    cbPActive[k]->setObjectName(QStringLiteral("cbP%1Active").arg(i));
    calGrid->addWidget(CalLabel[k], i + 2, 0);
    calGrid->addWidget(CalValP[k], i + 2, 1);
    calGrid->addWidget(cbPActive[k], i + 2, 2);
    connect(CalValP[k], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      if (FUpdating || !FLogic)
        return;
      FLogic->TypeInPoint(i, GaugeText(text));
      ShowCalibration();
    });
    connect(CalValP[k], &QLineEdit::editingFinished, this, [this, i] {
      if (FUpdating || !FLogic || CalValP[static_cast<std::size_t>(i)]->isReadOnly())
        return;
      FLogic->LeavePoint(i);
      ShowCalibration();
    });
    connect(cbPActive[k], &QCheckBox::toggled, this, [this, i](bool on) {
      if (!FUpdating && FLogic)
        FLogic->TickPoint(i, on);
    });
  }
  btnDeleteCal = new QPushButton(tr("Delete"), cal);
  btnDeleteCal->setToolTip(tr("Clears the calibration points"));
  calGrid->addWidget(btnDeleteCal, 7, 1);
  ExistingCalibration = new QLabel(tr("You cannot modify an existing calibration!"), cal);
  ExistingCalibration->setStyleSheet(QStringLiteral("color: #b00000"));
  ExistingCalibration->setWordWrap(true);
  calGrid->addWidget(ExistingCalibration, 8, 0, 1, 3);
  calGrid->setRowStretch(9, 1);
  grid->addWidget(cal, 0, 0, 2, 1);

  auto* limits = new QGroupBox(tr("Parameters"), page);
  auto* form = new QFormLayout(limits);
  form->setVerticalSpacing(2);
  // Value editors take only what a value can hold, as the limit edits of the batch pages do.
  UpperLimit = new TLimitEdit(limits);
  LowerLimit = new TLimitEdit(limits);
  Offset = new TLimitEdit(limits);
  Rough = new TLimitEdit(limits);
  ComboBlockSize = new QComboBox(limits);
  for (auto [edit, name] : {std::pair{UpperLimit, "UpperLimit"}, std::pair{LowerLimit, "LowerLimit"},
                            std::pair{Offset, "Offset"}, std::pair{Rough, "Rough"}}) {
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignRight);
  }
  ComboBlockSize->setObjectName(QStringLiteral("ComboBlockSize"));
  form->addRow(tr("Upper limit:"), UpperLimit);
  form->addRow(tr("Lower limit:"), LowerLimit);
  form->addRow(tr("Offset:"), Offset);
  form->addRow(tr("Roughness:"), Rough);
  form->addRow(tr("Block size:"), ComboBlockSize);
  grid->addWidget(limits, 0, 1);

  auto* files = new QGroupBox(tr("Calibration from a batch file"), page);
  auto* filesLayout = new QGridLayout(files);
  FolderLabel = new QLabel(files);
  FolderLabel->setWordWrap(true);
  FolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  btnFolder = new QToolButton(files);
  btnFolder->setText(QStringLiteral("..."));
  btnFolder->setToolTip(tr("Choose a folder"));
  CompatibleList = new QListWidget(files);
  CompatibleList->setObjectName(QStringLiteral("CompatibleList"));
  filesLayout->addWidget(FolderLabel, 0, 0);
  filesLayout->addWidget(btnFolder, 0, 1);
  filesLayout->addWidget(CompatibleList, 1, 0, 1, 2);
  grid->addWidget(files, 1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  connect(ComboTarget, &QComboBox::activated, this, [this](int target) {
    if (FUpdating || !FLogic)
      return;
    FLogic->SelectTarget(target);
    ShowCalibration();
  });
  connect(comboCalMode, &QComboBox::activated, this, [this](int mode) {
    if (FUpdating || !FLogic)
      return;
    FLogic->SelectMode(mode);
    ShowCalibration();
  });
  connect(btnDeleteCal, &QPushButton::clicked, this, [this] {
    if (!FLogic)
      return;
    FLogic->SelectMode(FLogic->Mode());
    ShowCalibration();
  });
  connect(Offset, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (FUpdating || !FLogic)
      return;
    FLogic->SetOffsetText(GaugeText(text));
    ShowCalibration();
  });
  connect(ComboBlockSize, &QComboBox::activated, this, [this] {
    if (!FUpdating && FLogic)
      FLogic->BlockSize = ComboBlockSize->currentText().toInt();
  });
  connect(btnFolder, &QToolButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Choose a folder"), FFolder);
    if (folder.isEmpty())
      return;
    FFolder = folder;
    SearchCompatible();
  });
  connect(CompatibleList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (!FLogic || item->text() == QLatin1String(kNoCompatibleBatch))
      return;
    ++FUpdating;
    FLogic->CopyFrom(QFile::encodeName(QDir(FFolder).filePath(item->text())).toStdString());
    --FUpdating;
    ShowCalibration();
  });
  return page;
}

QWizardPage* TNewBatchScreen::MakeMeasuringPage()
{
  auto* page = new QWizardPage(this);
  page->setTitle(tr("Measuring parameter"));
  auto* layout = new QVBoxLayout(page);
  auto* mode = new QGroupBox(tr("Measuring mode"), page);
  auto* modeLayout = new QHBoxLayout(mode);
  rgMeasMode = RadioGroup(mode, modeLayout, {tr("Single reading"), tr("Continuous mode")});
  layout->addWidget(mode);
  DataLogging = new QGroupBox(tr("Data logging"), page);
  auto* logging = new QHBoxLayout(DataLogging);
  auto* stat = new QGroupBox(tr("Statistics mode"), DataLogging);
  auto* statLayout = new QVBoxLayout(stat);
  rgStatMode = RadioGroup(stat, statLayout, {tr("Current reading"), tr("Automatic"), tr("Minimum"), tr("Maximum")});
  auto* rate = new QGroupBox(tr("Measuring rate"), DataLogging);
  auto* rateLayout = new QVBoxLayout(rate);
  rgMeasTime =
      RadioGroup(rate, rateLayout, {tr("1 / sec"), tr("2 / sec"), tr("5 / sec"), tr("10 / sec"), tr("20 / sec")});
  logging->addWidget(stat);
  logging->addWidget(rate);
  layout->addWidget(DataLogging);
  cbGraphics = new QCheckBox(tr("Graphics"), page);
  cbGraphics->setObjectName(QStringLiteral("cbGraphics"));
  layout->addWidget(cbGraphics);
  layout->addStretch();
  connect(rgStatMode, &QButtonGroup::idClicked, this, [this] { ShowMeasuring(); });
  return page;
}

QWizardPage* TNewBatchScreen::MakeTransferPage()
{
  auto* page = new TTransferPage(this);
  page->setTitle(tr("Data transfer"));
  auto* layout = new QVBoxLayout(page);
  auto* busy = new QProgressBar(page);
  busy->setObjectName(QStringLiteral("TransferAnimation"));
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  busy->setMaximumHeight(12);
  layout->addWidget(busy);
  TransferLog = new QPlainTextEdit(page);
  TransferLog->setObjectName(QStringLiteral("TransferLog"));
  TransferLog->setReadOnly(true);
  TransferLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(QStringLiteral("Monospace"));
  mono.setStyleHint(QFont::TypeWriter);
  TransferLog->setFont(mono);
  layout->addWidget(TransferLog);
  return page;
}

QWizardPage* TNewBatchScreen::MakeErrorPage()
{
  auto* page = new QWizardPage(this);
  page->setTitle(tr("Data transmission error!"));
  auto* layout = new QVBoxLayout(page);
  auto* text = new QLabel(tr("The batch could not be written to the gauge.\n\nPress \"Back\" to repeat the "
                             "transmission, or \"Cancel\" to leave."),
                          page);
  text->setWordWrap(true);
  layout->addWidget(text);
  layout->addStretch();
  page->setFinalPage(false);
  return page;
}

QWizardPage* TNewBatchScreen::MakeFinishPage()
{
  auto* page = new QWizardPage(this);
  page->setTitle(tr("Finish"));
  auto* layout = new QVBoxLayout(page);
  auto* text = new QLabel(tr("Batch was created successfully."), page);
  text->setWordWrap(true);
  layout->addWidget(text);
  // What the transfer did stays in view until the user closes the wizard.
  FinishLog = new QPlainTextEdit(page);
  FinishLog->setObjectName(QStringLiteral("FinishLog"));
  FinishLog->setReadOnly(true);
  FinishLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  FinishLog->setFont(TransferLog->font());
  layout->addWidget(FinishLog, 1);
  page->setFinalPage(true);
  return page;
}

int TNewBatchScreen::nextId() const
{
  switch (currentId()) {
    case pgWelcome:
      return FLogic && FLogic->FourDigit() ? pgUserName : pgCalibration;
    case pgUserName:
      return pgCalibration;
    case pgCalibration:
      return pgMeasuring;
    case pgMeasuring:
      return pgTransfer;
    case pgTransfer:
      return FTransferOk ? pgFinish : pgError;
    case pgError:
      return -1;
    default:
      return -1;
  }
}

TWizardResult TNewBatchScreen::Run(TNewElementRequest& request, const QString& user, const QString& folder)
{
  FRequest = &request;
  FLogic = std::make_unique<TNewBatchWizard>(FGauge, FTree, request);
  FLogic->PostToCaller = [this](std::function<void()> task) {
    QMetaObject::invokeMethod(
        this,
        [this, task] {
          task();
          ShowCompatible();
        },
        Qt::QueuedConnection);
  };
  ApplyDisplay();
  FFolder = folder;
  FTransferOk = false;
  FTransferring = false;
  FEntered = false;
  TransferLog->clear();
  FinishLog->clear();
  if (!FLogic->Open(GaugeText(user), QFile::encodeName(folder).toStdString())) {
    FLogic.reset();
    return TWizardResult::Abort;
  }
  ++FUpdating;
  const TTreeData& g = request.Gauge;
  WelcomeBatchName->setText(ScreenText(request.Name));
  FWelcomeValues[0]->setText(ScreenText(g.Name));
  FWelcomeValues[1]->setText(ScreenText(g.Serial));
  FWelcomeValues[2]->setText(ScreenText(g.SensorTyp));
  FWelcomeValues[3]->setText(ScreenText(g.SensorSerial));
  BatchDataName->setText(ScreenText(FLogic->BatchDataName));
  BatchDataUser->setText(ScreenText(FLogic->BatchDataUser));
  FolderLabel->setText(QDir::toNativeSeparators(folder) + QDir::separator());
  TargetCaption->setText(FLogic->FH() ? tr("Target ball") : tr("Sensor mode"));
  ComboTarget->clear();
  for (const auto& t : FLogic->Targets())
    ComboTarget->addItem(ScreenText(t));
  comboCalMode->clear();
  for (const auto& m : FLogic->Modes())
    comboCalMode->addItem(QCoreApplication::translate("TNewBatchScreen", m.c_str()));
  const bool fourDigit = FLogic->FourDigit();
  for (QLineEdit* e : CalValP)
    e->setEnabled(fourDigit);
  rgMeasMode->button(FLogic->MeasMode)->setChecked(true);
  for (QAbstractButton* b : rgMeasMode->buttons())
    b->setEnabled(!FLogic->FH());
  DataLogging->setVisible(FLogic->FH());
  cbGraphics->setVisible(FLogic->FH());
  rgStatMode->button(0)->setChecked(true);
  rgMeasTime->button(0)->setChecked(true);
  cbGraphics->setChecked(false);
  --FUpdating;
  ShowCalibration();
  ShowMeasuring();
  ShowCompatible();
  restart();
  if (OnShown)
    QTimer::singleShot(0, this, [this] { OnShown(*this); });
  const int code = exec();
  TWizardResult result = code == QDialog::Accepted && FTransferOk ? TWizardResult::OK : TWizardResult::Cancel;
  FLogic.reset();
  FRequest = nullptr;
  return result;
}

QString TNewBatchScreen::EnteredUser() const
{
  return BatchDataUser->text();
}

QString TNewBatchScreen::TransferLogText() const
{
  return TransferLog->toPlainText();
}

void TNewBatchScreen::ApplyDisplay()
{
  if (FLogic && DisplaySettings)
    FLogic->Display = DisplaySettings();
}

void TNewBatchScreen::ShowCalibration()
{
  if (!FLogic)
    return;
  ++FUpdating;
  const TNewBatchWizard& w = *FLogic;
  ComboTarget->setCurrentIndex(w.Target());
  ComboTarget->setEnabled(!w.TargetLocked());
  comboCalMode->setCurrentIndex(w.Mode());
  const TCalModeView& v = w.View();
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const auto& p = w.Points()[k];
    if (CalValP[k]->text() != ScreenText(p.Text))
      CalValP[k]->setText(ScreenText(p.Text));
    CalValP[k]->setReadOnly(i == 0);
    cbPActive[k]->setEnabled(p.CheckEnabled);
    cbPActive[k]->setChecked(p.Checked);
    CalLabel[k]->setVisible(v.Points[k]);
    CalValP[k]->setVisible(v.Points[k]);
    cbPActive[k]->setVisible(v.Points[k]);
  }
  const auto show = [](QLineEdit* edit, const std::string& text, bool visible) {
    if (edit->text() != ScreenText(text))
      edit->setText(ScreenText(text));
    edit->setVisible(visible);
    if (auto* form = qobject_cast<QFormLayout*>(edit->parentWidget()->layout()))
      if (QWidget* label = form->labelForField(edit))
        label->setVisible(visible);
  };
  show(UpperLimit, w.UpperLimit, true);
  show(LowerLimit, w.LowerLimit, true);
  show(Offset, w.Offset, v.Offset);
  show(Rough, w.Rough, v.Rough);
  const std::vector<int> sizes = w.BlockSizes();
  QStringList items;
  for (int s : sizes)
    items << QString::number(s);
  QStringList current;
  for (int i = 0; i < ComboBlockSize->count(); ++i)
    current << ComboBlockSize->itemText(i);
  if (current != items) {
    ComboBlockSize->clear();
    ComboBlockSize->addItems(items);
  }
  ComboBlockSize->setCurrentText(QString::number(w.BlockSize));
  ComboBlockSize->setVisible(v.BlockSize);
  if (auto* form = qobject_cast<QFormLayout*>(ComboBlockSize->parentWidget()->layout()))
    if (QWidget* label = form->labelForField(ComboBlockSize))
      label->setVisible(v.BlockSize);
  ExistingCalibration->setVisible(w.ExistingCalibration);
  --FUpdating;
}

void TNewBatchScreen::ShowMeasuring()
{
  if (FLogic)
    FLogic->StatMode = rgStatMode->checkedId();
  for (QAbstractButton* b : rgMeasTime->buttons())
    b->setEnabled(rgStatMode->checkedId() == 1);
}

void TNewBatchScreen::ShowCompatible()
{
  if (!FLogic)
    return;
  const QString selected = CompatibleList->currentItem() ? CompatibleList->currentItem()->text() : QString();
  CompatibleList->clear();
  for (const auto& name : FLogic->Compatible())
    CompatibleList->addItem(QFile::decodeName(QByteArray::fromStdString(name)));
  const auto found =
      CompatibleList->findItems(selected.isEmpty() ? QLatin1String(kNoCompatibleBatch) : selected, Qt::MatchExactly);
  if (!found.isEmpty())
    CompatibleList->setCurrentItem(found.first());
}

void TNewBatchScreen::SearchCompatible()
{
  if (!FLogic)
    return;
  FolderLabel->setText(QDir::toNativeSeparators(FFolder) + QDir::separator());
  FLogic->SearchCompatible(QFile::encodeName(FFolder).toStdString());
}

void TNewBatchScreen::TakeOverEditors()
{
  if (!FLogic)
    return;
  TNewBatchWizard& w = *FLogic;
  w.BatchDataName = GaugeText(BatchDataName->text());
  w.BatchDataUser = GaugeText(BatchDataUser->text());
  w.UpperLimit = GaugeText(UpperLimit->text());
  w.LowerLimit = GaugeText(LowerLimit->text());
  w.Offset = GaugeText(Offset->text());
  w.Rough = GaugeText(Rough->text());
  if (ComboBlockSize->currentIndex() >= 0)
    w.BlockSize = ComboBlockSize->currentText().toInt();
  w.MeasMode = rgMeasMode->checkedId();
  w.StatMode = rgStatMode->checkedId();
  w.MeasTime = rgMeasTime->checkedId();
  w.Graphics = cbGraphics->isChecked();
}

bool TNewBatchScreen::validateCurrentPage()
{
  if (currentId() == pgCalibration && FLogic) {
    // What cannot be read would reach the gauge as "no value".
    std::vector<QLineEdit*> editors{UpperLimit, LowerLimit, Offset, Rough};
    for (std::size_t p = 1; p < CalValP.size(); ++p)
      editors.push_back(CalValP[p]);
    for (QLineEdit* edit : editors)
      if (edit->isVisibleTo(this) && !ReadableValue(FLogic->Display, GaugeText(edit->text()))) {
        QMessageBox::warning(this, windowTitle(), tr("This value cannot be read: %1").arg(edit->text()));
        edit->setFocus();
        edit->selectAll();
        return false;
      }
  }
  return QWizard::validateCurrentPage();
}

void TNewBatchScreen::PageChanged(int id)
{
  if (!FLogic)
    return;
  TakeOverEditors();
  if (id == pgCalibration) {
    if (FLogic->FourDigit() && FLogic->NameExists()) {
      QMessageBox::information(this, windowTitle(), tr(kNameExistsText));
      QTimer::singleShot(0, this, [this] {
        if (currentId() == pgCalibration)
          back();
      });
      return;
    }
    SearchCompatible();
  } else if (id == pgTransfer) {
    QTimer::singleShot(0, this, &TNewBatchScreen::RunTransfer);
  } else if (id == pgFinish) {
    FinishLog->setPlainText(TransferLog->toPlainText());
  }
}

void TNewBatchScreen::RunTransfer()
{
  auto* page = static_cast<TTransferPage*>(this->page(pgTransfer));
  if (!FLogic || FTransferring || currentId() != pgTransfer)
    return;
  FTransferring = true;
  page->SetDone(false);
  button(QWizard::BackButton)->setEnabled(false);
  button(QWizard::CancelButton)->setEnabled(false);
  TransferLog->clear();
  // The log grows as the steps run: the engine's waits let it be painted.
  QTimer poll;
  poll.setInterval(100);
  std::size_t shown = 0;
  connect(&poll, &QTimer::timeout, this, [this, &shown] {
    const std::string& log = FLogic->Log();
    if (log.size() > shown) {
      TransferLog->moveCursor(QTextCursor::End);
      TransferLog->insertPlainText(ScreenText(log.substr(shown)).remove(QLatin1Char('\r')));
      shown = log.size();
    }
  });
  poll.start();
  FTransferOk = FLogic->Transfer();
  poll.stop();
  TransferLog->setPlainText(ScreenText(FLogic->Log()).remove(QLatin1Char('\r')));
  FTransferring = false;
  button(QWizard::BackButton)->setEnabled(true);
  button(QWizard::CancelButton)->setEnabled(true);
  page->SetDone(true);
  next();
}
