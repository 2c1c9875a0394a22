#include "app/wait_screen_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TWaitScrDialog::TWaitScrDialog(QWidget* parent) : QDialog(parent)
{
  setWindowTitle(tr("Infrared"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* label = new QLabel(tr("Wait for reconnect..."), this);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  auto* picture = new QLabel(this);
  picture->setPixmap(QIcon(QStringLiteral(":/kelvo7/kelvo7.svg")).pixmap(48, 48));
  FBar = new QProgressBar(this);
  FBar->setRange(0, TWaitScr::kMax);
  FBar->setTextVisible(false);
  FBar->setStyleSheet(QStringLiteral(
      "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 blue, stop:1 navy); }"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { FWait.Cancel(); });

  auto* row = new QHBoxLayout;
  row->addWidget(picture);
  row->addWidget(label, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(FBar);
  layout->addWidget(buttons);

  FTimer = new QTimer(this);
  FTimer->setInterval(TWaitScr::kTimerIntervalMs);
  connect(FTimer, &QTimer::timeout, this, &TWaitScrDialog::Tick);
  FWait.OnClose = [this](TWaitScr::TModalResult result) {
    FTimer->stop();
    done(result == TWaitScr::mrOk ? QDialog::Accepted : QDialog::Rejected);
  };
}

void TWaitScrDialog::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  if (parentWidget())
    move(parentWidget()->window()->frameGeometry().center() - rect().center());
  FWait.Show();
  FBar->setValue(0);
  FTimer->start();
}

void TWaitScrDialog::Tick()
{
  FWait.Tick();
  FBar->setValue(FWait.Position());
}
