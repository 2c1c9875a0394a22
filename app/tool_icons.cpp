#include "app/tool_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48};

QPixmap DrawPrinter(int size)
{
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  // Paper going in at the top.
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 3, 14, 12));
  // The body.
  p.setBrush(QColor(110, 120, 135));
  p.setPen(QPen(QColor(50, 55, 65), 1.5));
  p.drawRoundedRect(QRectF(3, 12, 26, 12), 3, 3);
  // Paper coming out in front.
  p.setBrush(Qt::white);
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.drawRect(QRectF(9, 20, 14, 9));
  p.setPen(QPen(QColor(150, 150, 150), 1));
  p.drawLine(QPointF(11.5, 23.5), QPointF(20.5, 23.5));
  p.drawLine(QPointF(11.5, 26), QPointF(18.5, 26));
  // The power light.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 200, 80));
  p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
  return pixmap;
}

QPixmap DrawTextDocument(int size)
{
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  // A white sheet with a folded corner, in dark ink so it reads as enabled.
  QPainterPath sheet;
  sheet.moveTo(6, 2.5);
  sheet.lineTo(20, 2.5);
  sheet.lineTo(26, 8.5);
  sheet.lineTo(26, 29.5);
  sheet.lineTo(6, 29.5);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(40, 50, 70), 1.5));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
  p.setBrush(QColor(200, 210, 225));
  p.drawPolygon(QPolygonF({QPointF(20, 2.5), QPointF(20, 8.5), QPointF(26, 8.5)}));
  // Lines of text.
  p.setPen(QPen(QColor(30, 80, 160), 2));
  for (const double y : {13.0, 17.0, 21.0, 25.0})
    p.drawLine(QPointF(10, y), QPointF(y == 25.0 ? 17 : 22, y));
  return pixmap;
}

QPixmap Faded(const QPixmap& pixmap)
{
  QPixmap faded(pixmap.size());
  faded.setDevicePixelRatio(pixmap.devicePixelRatio());
  faded.fill(Qt::transparent);
  QPainter p(&faded);
  p.setOpacity(0.3);
  p.drawPixmap(0, 0, pixmap);
  return faded;
}

}  // namespace

QIcon PrinterIcon()
{
  QIcon icon;
  for (const int size : kSizes)
    icon.addPixmap(DrawPrinter(size));
  return icon;
}

QIcon TextDocumentIcon()
{
  QIcon icon;
  for (const int size : kSizes)
    icon.addPixmap(DrawTextDocument(size));
  return icon;
}

QIcon WithFadedDisabled(const QIcon& icon)
{
  QIcon result;
  for (const int size : kSizes) {
    const QPixmap normal = icon.pixmap(QSize(size, size), QIcon::Normal);
    if (normal.isNull())
      continue;
    result.addPixmap(normal, QIcon::Normal);
    result.addPixmap(Faded(normal), QIcon::Disabled);
  }
  return result.isNull() ? icon : result;
}
