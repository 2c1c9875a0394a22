#include "app/setup/form_start.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace {

constexpr int kWidth = 452;
constexpr int kHeight = 292;

// The product panel: silver fading into the product's red.
class TGradientPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0.0, QColor(0xc0, 0xc0, 0xc0));
    g.setColorAt(1.0, QColor(0xb0, 0x1e, 0x23));
    p.fillRect(rect(), g);
  }
};

QLabel* Label(QWidget* parent, const QString& text, const QRect& geometry, int pointSize = 0, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QColor& color = QColor())
{
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  label->setAlignment(align);
  QFont f = label->font();
  if (pointSize > 0)
    f.setPointSize(pointSize);
  f.setBold(bold);
  label->setFont(f);
  if (color.isValid()) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
  }
  return label;
}

// Some platforms cannot make windows translucent and complain at every try; there the
// fade keeps its pace without changing the opacity.
bool OpacitySupported()
{
  const QString platform = QGuiApplication::platformName();
  return !(platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
           platform.startsWith(QLatin1String("wayland")));
}

}  // namespace

TFormStart::TFormStart(TMode mode, QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), FMode(mode)
{
  setObjectName(QStringLiteral("FormStart"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The splash may still be fading out when the main window closes; it must not keep the
  // program running without a window.
  if (mode == smSplash)
    setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(kWidth, kHeight);
  setWindowTitle(ProductCaption());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  FUserLines = Label(this, QString(), QRect(12, 8, 270, 64), 8, false, Qt::AlignLeft | Qt::AlignTop);
  FUserLines->setObjectName(QStringLiteral("lblUserLines"));
  FUserLines->setTextFormat(Qt::PlainText);
  Label(this, QString::fromLatin1(kMaker), QRect(290, 8, 150, 32), 16, true, Qt::AlignRight | Qt::AlignVCenter,
        QColor(0xb0, 0x1e, 0x23));

  auto* panel = new TGradientPanel(this);
  panel->setObjectName(QStringLiteral("pnlProduct"));
  panel->setGeometry(8, 78, kWidth - 16, 150);
  const QColor light(Qt::white);
  auto* caption = Label(panel, ProductCaption(), QRect(16, 8, 300, 56), 30, true, Qt::AlignLeft | Qt::AlignVCenter);
  caption->setObjectName(QStringLiteral("lblProduct"));
  FVersionCaption = Label(panel, tr("Version"), QRect(18, 70, 70, 20), 9, true);
  FVersion = Label(panel, QString(), QRect(90, 70, 120, 20), 9);
  FVersion->setObjectName(QStringLiteral("lblVersion"));
  FBuildCaption = Label(panel, tr("Build"), QRect(18, 90, 70, 20), 9, true);
  FBuild = Label(panel, QString(), QRect(90, 90, 120, 20), 9);
  FBuild->setObjectName(QStringLiteral("lblBuild"));
  Label(panel, QString::fromLatin1(kMaker), QRect(18, 120, 150, 22), 10, true);

  const QString address = QString::fromLatin1(kWebAddress);
  auto* web = Label(panel, QStringLiteral("<a href=\"%1\" style=\"color:white\">%1</a>").arg(address),
                    QRect(200, 120, 222, 22), 9, false, Qt::AlignRight | Qt::AlignVCenter, light);
  web->setObjectName(QStringLiteral("lblWeb"));
  web->setTextFormat(Qt::RichText);
  web->setCursor(Qt::PointingHandCursor);
  connect(web, &QLabel::linkActivated, this, &TFormStart::OpenWebAddress);

  //: Language tag shown on the splash: the three-letter code of this translation's language.
  FLanguage =
      Label(panel, tr("ENG"), QRect(panel->width() - 44, 4, 40, 16), 7, true, Qt::AlignRight | Qt::AlignTop, light);
  FLanguage->setObjectName(QStringLiteral("lblLanguage"));

  FStatus = Label(this, QString(), QRect(12, 236, 340, 20), 8);
  FStatus->setObjectName(QStringLiteral("lblStatus"));
  FOK = new QPushButton(tr("OK"), this);
  FOK->setObjectName(QStringLiteral("btnOK"));
  FOK->setGeometry(kWidth - 96, kHeight - 44, 84, 30);
  connect(FOK, &QPushButton::clicked, this, &TFormStart::RequestClose);

  const bool about = FMode == smAbout;
  for (QWidget* w : {static_cast<QWidget*>(FVersionCaption), static_cast<QWidget*>(FVersion),
                     static_cast<QWidget*>(FBuildCaption), static_cast<QWidget*>(FBuild), static_cast<QWidget*>(FOK)})
    w->setVisible(about);
  if (about)
    FOK->setDefault(true);

  FFade = new QTimer(this);
  FFade->setInterval(1);
  connect(FFade, &QTimer::timeout, this, &TFormStart::FadeStep);
}

void TFormStart::SetUserLines(const QString& lines)
{
  QString text = lines;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  FUserLines->setText(text);
}

void TFormStart::SetVersion(int major, int minor, int build)
{
  FVersion->setText(QStringLiteral("%1.%2").arg(major).arg(minor));
  FBuild->setText(QString::number(build));
}

void TFormStart::SetStatus(const QString& text)
{
  FStatus->setText(text);
  if (isVisible())
    FStatus->repaint();
}

QString TFormStart::Status() const
{
  return FStatus->text();
}

void TFormStart::showEvent(QShowEvent* event)
{
  // The splash stands alone in the middle of the screen; the about window sits over its owner.
  if (FMode == smSplash || !parentWidget()) {
    if (QScreen* screen = this->screen())
      move(screen->availableGeometry().center() - rect().center());
  } else {
    move(parentWidget()->window()->frameGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

void TFormStart::RequestClose()
{
  if (FClosing)
    return;
  FClosing = true;
  if (!isVisible())
    FAlpha = 2;
  FFade->start();
}

void TFormStart::FadeStep()
{
  if (FAlpha > 2) {
    FAlpha -= 2;
    if (OpacitySupported())
      setWindowOpacity(FAlpha / 255.0);
    return;
  }
  FFade->stop();
  hide();
  FAlpha = 255;
  if (OpacitySupported())
    setWindowOpacity(1.0);
  FCloseAllowed = true;
  QPointer<TFormStart> self(this);
  emit Closed();
  if (self)
    done(QDialog::Accepted);
}

void TFormStart::reject()
{
  RequestClose();
}

void TFormStart::closeEvent(QCloseEvent* event)
{
  if (!FCloseAllowed) {
    event->ignore();
    RequestClose();
    return;
  }
  QDialog::closeEvent(event);
}

void TFormStart::paintEvent(QPaintEvent* event)
{
  QDialog::paintEvent(event);
  // A raised bevel around the borderless window.
  QPainter p(this);
  const QRect r = rect().adjusted(0, 0, -1, -1);
  p.setPen(QColor(0xff, 0xff, 0xff));
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  p.setPen(QColor(0xa0, 0xa0, 0xa0));
  p.drawRect(r.adjusted(1, 1, -1, -1));
}

void TFormStart::mousePressEvent(QMouseEvent* event)
{
  // The background works as the caption bar.
  if (event->button() != Qt::LeftButton)
    return QDialog::mousePressEvent(event);
  if (QWindow* w = windowHandle(); w && w->startSystemMove())
    return;
  FDragging = true;
  FDragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TFormStart::mouseMoveEvent(QMouseEvent* event)
{
  if (FDragging && (event->buttons() & Qt::LeftButton))
    move(event->globalPosition().toPoint() - FDragOffset);
  else
    QDialog::mouseMoveEvent(event);
}

void TFormStart::mouseReleaseEvent(QMouseEvent* event)
{
  FDragging = false;
  QDialog::mouseReleaseEvent(event);
}

void TFormStart::OpenWebAddress(const QString& address)
{
  QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + address));
}

void TFormStart::ShowAbout(QWidget* owner, int major, int minor, int build)
{
  auto* about = new TFormStart(smAbout, owner);
  about->SetVersion(major, minor, build);
  about->exec();
}
