#include "gauge/ui/gauge_images.h"

#include "gauge/gauge_tree.h"

#include <QPainter>

#include <algorithm>
#include <QStyle>

namespace {

constexpr int kIconSize = 16;

QStyle::StandardPixmap PixmapOf(int image)
{
  switch (image) {
    case kImageBatch:
      return QStyle::SP_FileIcon;
    case kImageDirectory:
      return QStyle::SP_DirClosedIcon;
    case kImageDirectoryOpen:
      return QStyle::SP_DirOpenIcon;
    case kImageUSB:
      return QStyle::SP_DriveHDIcon;
    case kImageIrDA:
      return QStyle::SP_DriveNetIcon;
    default:
      return QStyle::SP_ComputerIcon;
  }
}

}  // namespace

QIcon GaugeTreeIcon(const QStyle* style, int image, int overlay)
{
  if (image < 0)
    return {};
  const QIcon base = style->standardIcon(PixmapOf(image));
  if (overlay == kOverlayNone)
    return base;
  QPixmap pixmap = base.pixmap(kIconSize, kIconSize);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF mark(kIconSize * 0.45, kIconSize * 0.45, kIconSize * 0.5, kIconSize * 0.5);
  if (overlay == kOverlayEmpty) {
    // An empty batch: a struck-through circle.
    painter.setPen(QPen(QColor(200, 30, 30), 1.6));
    painter.setBrush(Qt::white);
    painter.drawEllipse(mark);
    painter.drawLine(mark.bottomLeft() + QPointF(1.5, -1.5), mark.topRight() + QPointF(-1.5, 1.5));
  } else {
    // Reading cancelled: a question mark on amber.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 170, 20));
    painter.drawEllipse(mark);
    painter.setPen(Qt::black);
    QFont f = painter.font();
    f.setPixelSize(kIconSize / 2);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(mark, Qt::AlignCenter, QStringLiteral("?"));
  }
  painter.end();
  return QIcon(pixmap);
}

QPixmap GaugePicture(int family, int size)
{
  // Three-digit family gauges and the four-digit R300 look alike but for the display.
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body(size * 0.22, size * 0.04, size * 0.56, size * 0.92);
  painter.setPen(QPen(QColor(60, 60, 60), 1.2));
  painter.setBrush(family == kFamilyFourDigit ? QColor(40, 90, 160) : QColor(200, 120, 20));
  painter.drawRoundedRect(body, size * 0.08, size * 0.08);
  const QRectF display(body.left() + size * 0.07, body.top() + size * 0.1, body.width() - size * 0.14, size * 0.3);
  painter.setBrush(QColor(210, 230, 200));
  painter.drawRect(display);
  painter.setPen(QColor(30, 30, 30));
  QFont f = painter.font();
  f.setPixelSize(std::max(6, size / 6));
  painter.setFont(f);
  painter.drawText(display, Qt::AlignCenter,
                   family == kFamilyFourDigit ? QStringLiteral("0000") : QStringLiteral("000"));
  painter.setBrush(QColor(230, 230, 230));
  for (int i = 0; i < 3; ++i)
    painter.drawEllipse(QPointF(body.left() + body.width() * (0.25 + 0.25 * i), body.top() + body.height() * 0.7),
                        size * 0.05, size * 0.05);
  painter.end();
  return pixmap;
}
