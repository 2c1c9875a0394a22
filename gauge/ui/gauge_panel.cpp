#include "gauge/ui/gauge_panel.h"

#include "batch/cp1252.h"
#include "gauge/ui/gauge_images.h"
#include "report/date_text.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kUnknown = QStringLiteral("_____");

QToolButton* MakeButton(QWidget* parent, const QString& text, QStyle::StandardPixmap icon)
{
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(text);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setAutoRaise(true);
  button->setEnabled(false);
  return button;
}

}  // namespace

TGaugePanel::TGaugePanel(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("GaugePanel"));
  setMinimumWidth(kWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  auto* header = new QFrame(this);
  header->setObjectName(QStringLiteral("GaugeHeader"));
  header->setFrameShape(QFrame::StyledPanel);
  auto* headerLayout = new QGridLayout(header);
  headerLayout->setContentsMargins(4, 4, 4, 4);
  FPicture = new QLabel(header);
  FPicture->setFixedSize(48, 48);
  FPicture->setObjectName(QStringLiteral("GaugePicture"));
  FPicture->setAlignment(Qt::AlignCenter);
  FGaugeName = new QLabel(QStringLiteral("----"), header);
  FGaugeName->setObjectName(QStringLiteral("GaugeName"));
  QFont nameFont = FGaugeName->font();
  nameFont.setBold(true);
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
  FGaugeName->setFont(nameFont);
  headerLayout->addWidget(FPicture, 0, 0, 2, 1);
  headerLayout->addWidget(FGaugeName, 0, 1, 2, 1);
  FGaugeName->setWordWrap(true);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  btnRefresh = MakeButton(header, tr("Refresh"), QStyle::SP_BrowserReload);
  btnNewBatch = MakeButton(header, tr("New batch"), QStyle::SP_FileIcon);
  btnDelete = MakeButton(header, tr("Delete"), QStyle::SP_TrashIcon);
  btnRename = MakeButton(header, tr("Rename"), QStyle::SP_FileDialogDetailedView);
  btnNewDirectory = MakeButton(header, tr("New directory"), QStyle::SP_FileDialogNewFolder);
  btnDownload = MakeButton(header, tr("Download"), QStyle::SP_ArrowDown);
  btnQuickInfo = MakeButton(header, tr("Quick info"), QStyle::SP_MessageBoxInformation);
  btnRefresh->setEnabled(true);
  const std::pair<QToolButton*, const char*> named[] = {{btnRefresh, "btnRefresh"},     {btnNewBatch, "btnNewBatch"},
                                                        {btnDelete, "btnDeleteBatch"},  {btnRename, "btnRename"},
                                                        {btnNewDirectory, "btnNewDir"}, {btnDownload, "btnDownload"},
                                                        {btnQuickInfo, "btnQuickInfo"}};
  for (const auto& [b, name] : named) {
    b->setObjectName(QLatin1String(name));
    buttons->addWidget(b);
  }
  buttons->addStretch();
  headerLayout->addLayout(buttons, 2, 0, 1, 2);
  headerLayout->setColumnStretch(1, 1);
  layout->addWidget(header);

  FTree = new TGaugeTreeView(this);
  layout->addWidget(FTree, 1);

  FQuickInfo = new QFrame(this);
  FQuickInfo->setObjectName(QStringLiteral("QuickInfoPanel"));
  static_cast<QFrame*>(FQuickInfo)->setFrameShape(QFrame::StyledPanel);
  FQuickInfo->setFixedHeight(kQuickInfoHeight);
  auto* quick = new QGridLayout(FQuickInfo);
  quick->setContentsMargins(4, 4, 2, 4);
  quick->setHorizontalSpacing(4);
  quick->setVerticalSpacing(2);
  auto* quickHeader = new QLabel(tr("Quick info"), FQuickInfo);
  QFont bold = quickHeader->font();
  bold.setBold(true);
  quickHeader->setFont(bold);
  QuickBatchName = new QLabel(kUnknown, FQuickInfo);
  QuickBatchName->setFont(bold);
  quick->addWidget(quickHeader, 0, 0);
  quick->addWidget(QuickBatchName, 0, 1);
  const QString captions[] = {tr("Created:"), tr("Modified:"), tr("User:"), tr("Readings:"), tr("Sensor type:")};
  QLabel** values[] = {&QuickCreated, &QuickModified, &QuickUser, &QuickReadings, &QuickSensorType};
  for (int i = 0; i < 5; ++i) {
    quick->addWidget(new QLabel(captions[i], FQuickInfo), i + 1, 0);
    *values[i] = new QLabel(kUnknown, FQuickInfo);
    quick->addWidget(*values[i], i + 1, 1);
  }
  quick->setColumnStretch(1, 1);
  layout->addWidget(FQuickInfo);
}

void TGaugePanel::SetQuickInfoVisible(bool visible)
{
  FQuickInfo->setVisible(visible);
}

void TGaugePanel::ClearQuickInfo()
{
  for (QLabel* label : {QuickBatchName, QuickCreated, QuickModified, QuickUser, QuickReadings, QuickSensorType})
    label->setText(kUnknown);
}

void TGaugePanel::ShowGauge(const QString& name, int family)
{
  FGaugeName->setText(name.isEmpty() ? QStringLiteral("----") : name);
  if (name.isEmpty())
    FPicture->clear();
  else
    FPicture->setPixmap(::GaugePicture(family, 44));
}

QToolButton* TGaugePanel::Button(TGaugeButton which) const
{
  switch (which) {
    case gbNewBatch:
      return btnNewBatch;
    case gbNewDir:
      return btnNewDirectory;
    case gbRename:
      return btnRename;
    case gbDeleteBatch:
      return btnDelete;
    case gbQuickInfo:
      return btnQuickInfo;
    default:
      return btnDownload;
  }
}

void TGaugePanel::ShowButtons(const std::array<TGaugeButtonState, gbCount>& buttons)
{
  for (int i = 0; i < gbCount; ++i) {
    QToolButton* b = Button(static_cast<TGaugeButton>(i));
    b->setVisible(buttons[static_cast<std::size_t>(i)].Visible);
    b->setEnabled(buttons[static_cast<std::size_t>(i)].Enabled);
  }
}

void TGaugePanel::ShowQuickInfo(const TQuickInfoLabels& labels)
{
  const auto text = [](const std::string& s) { return QString::fromStdString(Cp1252ToUtf8(s)); };
  QuickBatchName->setText(text(labels.BatchName));
  // Dates as the rest of the window shows them, in the program's language.
  const auto date = [](const std::string& known, double days) {
    return known.empty() ? QString() : BatchDateTimeText(days);
  };
  QuickCreated->setText(date(labels.Create, labels.CreateDate));
  QuickModified->setText(date(labels.Change, labels.ChangeDate));
  QuickUser->setText(text(labels.User));
  QuickReadings->setText(text(labels.Readings));
  QuickSensorType->setText(text(labels.SensorTyp));
}
