#include "app/setup/form_setup.h"

#include <algorithm>
#include <cmath>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/setup/port_probe.h"
#include "app/setup/setup_icons.h"
#include "batch/acceptance.h"
#include "batch/acceptance_text.h"
#include "batch/cp1252.h"

namespace {

// Paths in the settings record are the file system's own bytes.
QString PathText(const std::string& path)
{
  return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string PathBytes(const QString& path)
{
  return QFile::encodeName(path).toStdString();
}

QString DeviceText(const std::string& entry)
{
  return QString::fromStdString(Cp1252ToUtf8(entry));
}

QGroupBox* Group(const QString& title, QLayout* layout)
{
  auto* box = new QGroupBox(title);
  box->setLayout(layout);
  return box;
}

QCheckBox* Check(const QString& caption, const char* name)
{
  auto* check = new QCheckBox(caption);
  check->setObjectName(QLatin1String(name));
  return check;
}

// A path field with its "..." button in one row.
QWidget* PathRow(QLineEdit*& edit, const char* editName, QToolButton*& button, const char* buttonName)
{
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  edit = new QLineEdit;
  edit->setObjectName(QLatin1String(editName));
  button = new QToolButton;
  button->setObjectName(QLatin1String(buttonName));
  button->setText(QStringLiteral("..."));
  layout->addWidget(edit, 1);
  layout->addWidget(button);
  return row;
}

}  // namespace

TFormSetup::TFormSetup(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FormSetup"));
  setWindowTitle(tr("Setup"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

  FOutlookBar = new QListWidget;
  FOutlookBar->setObjectName(QStringLiteral("OutlookBar"));
  FOutlookBar->setViewMode(QListView::IconMode);
  FOutlookBar->setIconSize(QSize(48, 48));
  FOutlookBar->setFlow(QListView::TopToBottom);
  FOutlookBar->setMovement(QListView::Static);
  FOutlookBar->setWrapping(false);
  FOutlookBar->setWordWrap(true);
  FOutlookBar->setUniformItemSizes(true);
  FOutlookBar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FOutlookBar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // One column of large buttons, each as wide as the bar.
  FOutlookBar->setFixedWidth(124);
  const QSize cell(124 - 2 * FOutlookBar->frameWidth() - 2, 80);
  FOutlookBar->setGridSize(cell);
  const std::pair<TSetupIcon, QString> buttons[] = {
      {TSetupIcon::General, tr("General")},
      {TSetupIcon::Interface, tr("Interface")},
      {TSetupIcon::Export, tr("Export")},
      {TSetupIcon::View, tr("View")},
  };
  for (const auto& [icon, caption] : buttons) {
    auto* item = new QListWidgetItem(SetupIcon(icon), caption, FOutlookBar);
    item->setTextAlignment(Qt::AlignHCenter);
    item->setSizeHint(cell);
  }

  FPages = new QStackedWidget;
  FPages->setObjectName(QStringLiteral("Pages"));
  FPages->addWidget(MakePage(tr("General"), MakeGeneralPage()));
  FPages->addWidget(MakePage(tr("Interface"), MakeInterfacePage()));
  FPages->addWidget(MakePage(tr("Export"), MakeExportPage()));
  FPages->addWidget(MakePage(tr("View"), MakeViewPage()));
  connect(FOutlookBar, &QListWidget::currentRowChanged, FPages, &QStackedWidget::setCurrentIndex);
  FOutlookBar->setCurrentRow(pgGeneral);

  FCancel = new QPushButton(tr("Cancel"));
  FCancel->setObjectName(QStringLiteral("btnCancel"));
  FOK = new QPushButton(tr("OK"));
  FOK->setObjectName(QStringLiteral("btnOK"));
  FOK->setDefault(true);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(FOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(FOutlookBar);
  top->addWidget(FPages, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(FCancel);
  bottom->addStretch(1);
  bottom->addWidget(FOK);
  auto* frameLine = new QFrame;
  frameLine->setFrameShape(QFrame::HLine);
  frameLine->setFrameShadow(QFrame::Sunken);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(frameLine);
  layout->addLayout(bottom);

  ShowData(FData);
  ApplyFixedSize();
}

void TFormSetup::ApplyFixedSize()
{
  // Fixed border, but never smaller than the designed 618 x 396 and never cutting off a
  // longer translated caption.
  setFixedSize(sizeHint().expandedTo(QSize(618, 396)));
}

QWidget* TFormSetup::MakePage(const QString& title, QWidget* body)
{
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 0, 0, 0);
  auto* heading = new QLabel(title);
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  heading->setFont(bold);
  auto* rule = new QFrame;
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  layout->addWidget(heading);
  layout->addWidget(rule);
  layout->addWidget(body, 1);
  return page;
}

QWidget* TFormSetup::MakeGeneralPage()
{
  auto* unit = new QGridLayout;
  FBaseUnit = new QComboBox;
  FBaseUnit->setObjectName(QStringLiteral("cbBaseUnit"));
  // Unit symbols, the same in every language.
  FBaseUnit->addItems({QStringLiteral("um"), QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("mils"),
                       QStringLiteral("inch"), QStringLiteral("thou")});
  FFixDecimal = Check(tr("Fixed number of decimal points"), "chkFixDecimal");
  FDecimal = new QSpinBox;
  FDecimal->setObjectName(QStringLiteral("edDecimal"));
  FDecimal->setRange(0, 9);
  FAutoRange = Check(tr("Automatic selection for high readings"), "chkAutoRange");
  FDecimalSeparator = new QComboBox;
  FDecimalSeparator->setObjectName(QStringLiteral("cbDecimalSeparator"));
  FDecimalSeparator->addItems({QStringLiteral("."), QStringLiteral(",")});
  unit->addWidget(new QLabel(tr("Base unit")), 0, 0);
  unit->addWidget(FBaseUnit, 0, 1);
  unit->addWidget(FFixDecimal, 1, 0);
  unit->addWidget(FDecimal, 1, 1);
  unit->addWidget(FAutoRange, 2, 0, 1, 2);
  unit->addWidget(new QLabel(tr("Decimal separator")), 3, 0);
  unit->addWidget(FDecimalSeparator, 3, 1);
  unit->setColumnStretch(2, 1);
  connect(FFixDecimal, &QCheckBox::toggled, FDecimal, &QSpinBox::setEnabled);

  FUseDefaultNotes = Check(tr("Default document for notes"), "chkDefaultNotes");
  QToolButton* notesButton = nullptr;
  QWidget* notesRow = PathRow(FNotesDefault, "edNotesDefault", notesButton, "btnNotesDefault");
  connect(notesButton, &QToolButton::clicked, this, &TFormSetup::btnNotesDefaultClick);

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Group(tr("Unit"), unit));
  layout->addWidget(FUseDefaultNotes);
  layout->addWidget(notesRow);
  layout->addStretch(1);
  return page;
}

QWidget* TFormSetup::MakeInterfacePage()
{
  FPortGroup = new QButtonGroup(this);
  const char* names[] = {"rbAuto", "rbRS232", "rbUSB", "rbIrDA"};
  const QString captions[] = {tr("automatic detection"), tr("RS232"), tr("USB"), tr("IrDA")};
  for (int i = 0; i < 4; ++i) {
    FPortButtons[i] = new QRadioButton(captions[i]);
    FPortButtons[i]->setObjectName(QLatin1String(names[i]));
    FPortGroup->addButton(FPortButtons[i], i);
  }
  FRS232List = new QComboBox;
  FRS232List->setObjectName(QStringLiteral("cbRS232"));
  FRS232List->setMinimumContentsLength(8);

  auto* ports = new QGridLayout;
  ports->addWidget(FPortButtons[0], 0, 0, 1, 2);
  ports->addWidget(FPortButtons[1], 1, 0);
  ports->addWidget(FRS232List, 1, 1);
  ports->addWidget(FPortButtons[2], 2, 0, 1, 2);
  ports->addWidget(FPortButtons[3], 3, 0, 1, 2);
  ports->setColumnStretch(2, 1);

  FAutoSearch = Check(tr("Automatic search for devices at program start"), "chkAutoSearch");

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Group(tr("Interface"), ports));
  layout->addWidget(FAutoSearch);
  layout->addStretch(1);
  return page;
}

QWidget* TFormSetup::MakeExportPage()
{
  FExportOverview = Check(tr("Overview"), "chkExportOverview");
  FExportStats = Check(tr("Statistics"), "chkExportStats");
  FExportReadings = Check(tr("Readings"), "chkExportReadings");
  FExportNotes = Check(tr("Notes"), "chkExportNotes");
  FExportHisto = Check(tr("Histogram"), "chkExportHisto");
  FExportTrend = Check(tr("Trenddiagram"), "chkExportTrend");
  FExportPicture = Check(tr("Picture"), "chkExportPicture");
  FReportPreview = Check(tr("Show file after export"), "chkReportPreview");

  auto* elements = new QVBoxLayout;
  for (QCheckBox* c : {FExportOverview, FExportStats, FExportReadings, FExportNotes})
    elements->addWidget(c);
  auto* reportOnly = new QVBoxLayout;
  for (QCheckBox* c : {FExportHisto, FExportTrend, FExportPicture})
    reportOnly->addWidget(c);
  reportOnly->addStretch(1);
  auto* groups = new QHBoxLayout;
  groups->addWidget(Group(tr("Elements to be exported"), elements));
  groups->addWidget(Group(tr("(only with report)"), reportOnly));

  QToolButton* dirButton = nullptr;
  QToolButton* logoButton = nullptr;
  auto* dirLayout = new QVBoxLayout;
  dirLayout->addWidget(PathRow(FExportDir, "edExportDir", dirButton, "btnExportDir"));
  auto* logoLayout = new QVBoxLayout;
  logoLayout->addWidget(PathRow(FCompanyLogo, "edCompanyLogo", logoButton, "btnCompanyLogo"));
  connect(dirButton, &QToolButton::clicked, this, &TFormSetup::btnExportDirClick);
  connect(logoButton, &QToolButton::clicked, this, &TFormSetup::btnCompanyLogoClick);

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(groups);
  layout->addWidget(FReportPreview);
  layout->addWidget(Group(tr("Favourite directory for data export. "), dirLayout));
  layout->addWidget(Group(tr("Company logo (only for report)"), logoLayout));
  layout->addStretch(1);
  return page;
}

QWidget* TFormSetup::MakeViewPage()
{
  FQuickView = Check(tr("Quick info of batches"), "chkQuickView");
  FShowDeleteReadings = Check(tr("Show deleted readings"), "chkShowDeleteReadings");
  FOLEPreview = Check(tr("Word / Excel document"), "chkOLEPreview");
  FPDFPreview = Check(tr("PDF document"), "chkPDFPreview");
  FPicturePreview = Check(tr("Picture"), "chkPicturePreview");
  auto* preview = new QVBoxLayout;
  for (QCheckBox* c : {FOLEPreview, FPDFPreview, FPicturePreview})
    preview->addWidget(c);

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FQuickView);
  layout->addWidget(FShowDeleteReadings);
  layout->addWidget(Group(tr("File preview"), preview));

  // Acceptance criteria for batches that carry none of their own.
  FAcceptStandard = new QComboBox;
  FAcceptStandard->setObjectName(QStringLiteral("cbAcceptStandard"));
  for (TAcceptanceStandard standard :
       {TAcceptanceStandard::None, TAcceptanceStandard::Iso19840, TAcceptanceStandard::Pspc, TAcceptanceStandard::Pa2})
    FAcceptStandard->addItem(
        standard == TAcceptanceStandard::None ? tr("None") : QString::fromLatin1(AcceptanceStandardName(standard)),
        QString::fromLatin1(AcceptanceStandardKey(standard)));
  auto thickness = [](const char* name) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 100000);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" um"));
    box->setSpecialValueText(tr("---"));
    return box;
  };
  FAcceptNdft = thickness("edAcceptNdft");
  FAcceptMaxDft = thickness("edAcceptMaxDft");
  FAcceptMinimum = thickness("edAcceptMinimum");
  FAcceptMaximum = thickness("edAcceptMaximum");
  FAcceptLevel = new QSpinBox;
  FAcceptLevel->setObjectName(QStringLiteral("edAcceptLevel"));
  FAcceptLevel->setRange(1, kPa2LevelCount);
  auto* acceptance = new QFormLayout;
  acceptance->addRow(tr("Standard:"), FAcceptStandard);
  acceptance->addRow(tr("NDFT (ISO 19840, PSPC):"), FAcceptNdft);
  acceptance->addRow(tr("Maximum (ISO 19840):"), FAcceptMaxDft);
  acceptance->addRow(tr("Minimum (SSPC-PA 2):"), FAcceptMinimum);
  acceptance->addRow(tr("Maximum (SSPC-PA 2):"), FAcceptMaximum);
  acceptance->addRow(tr("Restriction level (SSPC-PA 2):"), FAcceptLevel);
  layout->addWidget(Group(tr("Acceptance"), acceptance));
  // Only the fields the chosen standard reads can be edited.
  const auto enableFields = [this] {
    const auto standard = AcceptanceStandardFromKey(FAcceptStandard->currentData().toString().toStdString());
    const TAcceptanceFields fields = AcceptanceFieldsOf(standard.value_or(TAcceptanceStandard::None));
    FAcceptNdft->setEnabled(fields.Ndft);
    FAcceptMaxDft->setEnabled(fields.MaxDft);
    FAcceptMinimum->setEnabled(fields.Minimum);
    FAcceptMaximum->setEnabled(fields.Maximum);
    FAcceptLevel->setEnabled(fields.Level);
  };
  connect(FAcceptStandard, &QComboBox::currentIndexChanged, this, enableFields);
  enableFields();
  layout->addStretch(1);
  return page;
}

void TFormSetup::ProbeTransports(TPortProbe& probe, const TStatusFn& status)
{
  const auto say = [&](const QString& text) {
    if (status)
      status(text);
  };
  for (QRadioButton* b : FPortButtons)
    b->setEnabled(true);
  FRS232List->clear();
  FRS232List->setEnabled(true);

  say(tr("Check RS232 Port"));
  probe.SetPort(portRS232);
  probe.SearchDevices();
  const std::vector<std::string> ports = probe.DeviceList();
  if (!ports.empty()) {
    FRS232List->addItem(tr("All"));
    for (const std::string& entry : ports)
      FRS232List->addItem(DeviceText(entry));
  } else {
    FRS232List->setEnabled(false);
    FPortButtons[1]->setEnabled(false);
  }

  say(tr("Check USB Port"));
  probe.SetPort(portUSB);
  if (probe.LastError() != 0) {
    FPortButtons[2]->setEnabled(false);
  } else {
    probe.SearchDevices();
    if (probe.DeviceList().empty())
      FPortButtons[2]->setEnabled(false);
  }

  say(tr("Check IrDA Port"));
  probe.SetPort(portIrDA_Master);
  if (probe.LastError() != 0)
    FPortButtons[3]->setEnabled(false);

  say(QString());
}

void TFormSetup::SetPdfViewerAvailable(bool available)
{
  FPDFPreview->setEnabled(available);
}

void TFormSetup::ShowData(const TSetupData& record)
{
  FData = record;
  FBaseUnit->setCurrentIndex(FData.BaseUnit < FBaseUnit->count() ? FData.BaseUnit : -1);
  FFixDecimal->setChecked(FData.FixDecimal);
  FDecimal->setValue(FData.Decimal);
  FDecimal->setEnabled(FData.FixDecimal);
  FAutoRange->setChecked(FData.AutoRange);
  FDecimalSeparator->setCurrentIndex(FData.DecimalSeparator == '.' ? 0 : 1);
  FUseDefaultNotes->setChecked(FData.UseDefaultNotes);
  FNotesDefault->setText(PathText(FData.NotesDefaultDir));

  SetPortButtons(FData.Port);
  FAutoSearch->setChecked(FData.AutoSearch);

  FExportOverview->setChecked(FData.ExportOverview);
  FExportStats->setChecked(FData.ExportStats);
  FExportReadings->setChecked(FData.ExportReadings);
  FExportNotes->setChecked(FData.ExportNotes);
  FExportHisto->setChecked(FData.ExportHisto);
  FExportTrend->setChecked(FData.ExportTrend);
  FExportPicture->setChecked(FData.ExportPicture);
  FReportPreview->setChecked(FData.ReportPreview);
  FExportDir->setText(PathText(FData.ExportDir));
  FCompanyLogo->setText(PathText(FData.CompanyLogo));

  FQuickView->setChecked(FData.QuickView);
  FShowDeleteReadings->setChecked(FData.ShowDeleteReadings);
  FOLEPreview->setChecked(FData.OLEPreview);
  FPDFPreview->setChecked(FData.PDFPreview);
  FPicturePreview->setChecked(FData.PicturePreview);

  // A standard the list does not know (from a hand-edited file) shows as none but is kept.
  FAcceptStandard->setCurrentIndex(
      std::max(0, FAcceptStandard->findData(QString::fromStdString(FData.AcceptStandard))));
  FAcceptNdft->setValue(FData.AcceptNdft);
  FAcceptMaxDft->setValue(FData.AcceptMaxDft);
  FAcceptMinimum->setValue(FData.AcceptMinimum);
  FAcceptMaximum->setValue(FData.AcceptMaximum);
  FAcceptLevel->setValue(FData.AcceptLevel);
}

void TFormSetup::ReadControls()
{
  // A unit index the list does not know (from a hand-edited file) is kept rather than lost.
  if (FBaseUnit->currentIndex() >= 0)
    FData.BaseUnit = static_cast<uint8_t>(FBaseUnit->currentIndex());
  FData.FixDecimal = FFixDecimal->isChecked();
  FData.Decimal = FDecimal->value();
  FData.AutoRange = FAutoRange->isChecked();
  FData.DecimalSeparator = FDecimalSeparator->currentIndex() == 0 ? '.' : ',';
  FData.UseDefaultNotes = FUseDefaultNotes->isChecked();
  FData.NotesDefaultDir = PathBytes(FNotesDefault->text());

  FData.RS232 = RS232FromEntry(FRS232List->currentIndex(), FRS232List->currentText());
  FData.Port = static_cast<uint8_t>(CheckedPort());
  FData.AutoSearch = FAutoSearch->isChecked();

  FData.ExportOverview = FExportOverview->isChecked();
  FData.ExportStats = FExportStats->isChecked();
  FData.ExportReadings = FExportReadings->isChecked();
  FData.ExportNotes = FExportNotes->isChecked();
  FData.ExportHisto = FExportHisto->isChecked();
  FData.ExportTrend = FExportTrend->isChecked();
  FData.ExportPicture = FExportPicture->isChecked();
  FData.ReportPreview = FReportPreview->isChecked();
  FData.ExportDir = PathBytes(FExportDir->text());
  FData.CompanyLogo = PathBytes(FCompanyLogo->text());

  FData.QuickView = FQuickView->isChecked();
  FData.ShowDeleteReadings = FShowDeleteReadings->isChecked();
  FData.OLEPreview = FOLEPreview->isChecked();
  FData.PDFPreview = FPDFPreview->isChecked();
  FData.PicturePreview = FPicturePreview->isChecked();

  const QString standard = FAcceptStandard->currentData().toString();
  const bool unknownKept = FAcceptStandard->currentIndex() == 0 && !FData.AcceptStandard.empty() &&
                           !AcceptanceStandardFromKey(FData.AcceptStandard);
  if (!unknownKept)
    FData.AcceptStandard = standard == QLatin1String("none") ? std::string() : standard.toStdString();
  // A figure is only taken over when the user changed it, so that a value finer than the
  // box shows stays exact.
  auto take = [](QDoubleSpinBox* box, double& field) {
    if (std::abs(box->value() - field) > 0.05)
      field = box->value();
  };
  take(FAcceptNdft, FData.AcceptNdft);
  take(FAcceptMaxDft, FData.AcceptMaxDft);
  take(FAcceptMinimum, FData.AcceptMinimum);
  take(FAcceptMaximum, FData.AcceptMaximum);
  if (FAcceptLevel->value() != std::clamp<int>(FData.AcceptLevel, 1, kPa2LevelCount))
    FData.AcceptLevel = static_cast<uint8_t>(FAcceptLevel->value());
}

void TFormSetup::done(int result)
{
  ReadControls();
  QDialog::done(result);
}

int TFormSetup::Execute(TSetupData& record, const std::function<void()>& afterClose)
{
  ShowData(record);
  const int result = exec();
  if (result == QDialog::Accepted)
    record = FData;
  if (afterClose)
    afterClose();
  return result;
}

bool TFormSetup::TransportAvailable(int port) const
{
  return port >= 0 && port < 4 && FPortButtons[port]->isEnabled();
}

void TFormSetup::SetPortButtons(int port)
{
  FPortButtons[port >= 0 && port < 4 ? port : 0]->setChecked(true);
}

int TFormSetup::CheckedPort() const
{
  const int id = FPortGroup->checkedId();
  return id < 0 ? 0 : id;
}

void TFormSetup::SelectRS232(int rs232)
{
  if (rs232 == 0) {
    FRS232List->setCurrentIndex(FRS232List->count() > 0 ? 0 : -1);
    return;
  }
  const QString text = QStringLiteral("COM") + QString::number(rs232);
  FRS232List->setCurrentIndex(FRS232List->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TFormSetup::ShowPage(TPage page)
{
  FOutlookBar->setCurrentRow(page);
}

uint8_t TFormSetup::RS232FromEntry(int index, const QString& text)
{
  if (index < 1)
    return 0;
  QString s = text.toUpper();
  const qsizetype com = s.indexOf(QStringLiteral("COM"));
  if (com >= 0)
    s.remove(com, 3);
  bool ok = false;
  const int number = (QStringLiteral("0") + s).trimmed().toInt(&ok);
  if (!ok || number < 0 || number > 255)
    return 0;
  return static_cast<uint8_t>(number);
}

QString TFormSetup::QtFilter(const QString& filter)
{
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns)
      p = p.trimmed();
    out << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;"));
}

void TFormSetup::btnNotesDefaultClick()
{
  const QString file =
      QFileDialog::getOpenFileName(this, tr("Default document for notes"), FNotesDefault->text(),
                                   QtFilter(QStringLiteral("(*.doc, *.rtf, *.txt)|*.doc;*.rtf;*.txt")));
  if (!file.isEmpty())
    FNotesDefault->setText(file);
}

void TFormSetup::btnExportDirClick()
{
  // Start at the file system root when no folder was chosen yet: the computer level.
  const QString start = FExportDir->text().isEmpty() ? QStringLiteral("/") : FExportDir->text();
  const QString folder = QFileDialog::getExistingDirectory(this, tr("Favourite directory for data export."), start,
                                                           QFileDialog::ShowDirsOnly);
  if (!folder.isEmpty())
    FExportDir->setText(folder);
}

void TFormSetup::btnCompanyLogoClick()
{
  const QString file = QFileDialog::getOpenFileName(this, tr("Company logo (only for report)"), FCompanyLogo->text(),
                                                    QtFilter(QStringLiteral("(*.jpg, *.bmp)|*.jpg;*.bmp")));
  if (!file.isEmpty())
    FCompanyLogo->setText(file);
}
