#include "app/gauge_panel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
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
  FPicture->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(40, 40));
  FPicture->setAlignment(Qt::AlignCenter);
  FGaugeName = new QLabel(QStringLiteral("----"), header);
  FGaugeName->setObjectName(QStringLiteral("GaugeName"));
  QFont nameFont = FGaugeName->font();
  nameFont.setBold(true);
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
  FGaugeName->setFont(nameFont);
  headerLayout->addWidget(FPicture, 0, 0, 2, 1);
  headerLayout->addWidget(FGaugeName, 0, 1, 1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  btnRefresh = MakeButton(header, tr("Refresh"), QStyle::SP_BrowserReload);
  btnNewBatch = MakeButton(header, tr("New batch"), QStyle::SP_FileIcon);
  btnDelete = MakeButton(header, tr("Delete"), QStyle::SP_TrashIcon);
  btnRename = MakeButton(header, tr("Rename"), QStyle::SP_FileDialogDetailedView);
  btnNewDirectory = MakeButton(header, tr("New directory"), QStyle::SP_FileDialogNewFolder);
  btnDownload = MakeButton(header, tr("Download"), QStyle::SP_ArrowDown);
  btnQuickInfo = MakeButton(header, tr("Quick info"), QStyle::SP_MessageBoxInformation);
  for (QToolButton* b : {btnRefresh, btnNewBatch, btnDelete, btnRename, btnNewDirectory, btnDownload, btnQuickInfo})
    buttons->addWidget(b);
  buttons->addStretch();
  headerLayout->addLayout(buttons, 2, 0, 1, 2);
  headerLayout->setColumnStretch(1, 1);
  layout->addWidget(header);

  FTree = new QTreeWidget(this);
  FTree->setObjectName(QStringLiteral("GaugeTreeView"));
  FTree->setHeaderHidden(true);
  layout->addWidget(FTree, 1);

  FQuickInfo = new QFrame(this);
  FQuickInfo->setObjectName(QStringLiteral("QuickInfoPanel"));
  static_cast<QFrame*>(FQuickInfo)->setFrameShape(QFrame::StyledPanel);
  FQuickInfo->setFixedHeight(kQuickInfoHeight);
  auto* quick = new QGridLayout(FQuickInfo);
  quick->setContentsMargins(6, 4, 6, 4);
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
