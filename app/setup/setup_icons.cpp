#include "app/setup/setup_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

constexpr int kSize = 48;

const QColor kInk(0x3a, 0x45, 0x52);
const QColor kAccent(0xb0, 0x1e, 0x23);  // the red of the product's gradient
const QColor kPaper(0xf4, 0xf6, 0xf8);

// A cog: the usual sign for general options.
void DrawGeneral(QPainter& p)
{
  const QPointF c(24, 24);
  QPainterPath cog;
  constexpr int teeth = 8;
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
    const double r = (i % 2 == 0) ? 20.0 : 15.5;
    const QPointF p0 = c + QPointF(r * qCos(a0), r * qSin(a0));
    const QPointF p1 = c + QPointF(r * qCos(a1), r * qSin(a1));
    if (i == 0)
      cog.moveTo(p0);
    else
      cog.lineTo(p0);
    cog.lineTo(p1);
  }
  cog.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(c, 6.5, 6.5);
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(0x8a, 0x96, 0xa3));
  p.drawPath(cog.subtracted(hole));
}

// A plug with its cable: the gauge interface.
void DrawInterface(QPainter& p)
{
  p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath cable;
  cable.moveTo(24, 30);
  cable.cubicTo(24, 40, 8, 38, 8, 46);
  p.drawPath(cable);
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(0x8a, 0x96, 0xa3));
  p.drawRoundedRect(QRectF(14, 14, 20, 17), 3, 3);
  p.setBrush(kAccent);
  p.drawRect(QRectF(17, 4, 4, 10));
  p.drawRect(QRectF(27, 4, 4, 10));
}

// A sheet with an arrow leaving it.
void DrawExport(QPainter& p)
{
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(kPaper);
  QPainterPath sheet;
  sheet.moveTo(8, 4);
  sheet.lineTo(28, 4);
  sheet.lineTo(36, 12);
  sheet.lineTo(36, 44);
  sheet.lineTo(8, 44);
  sheet.closeSubpath();
  p.drawPath(sheet);
  p.setPen(QPen(QColor(0x9a, 0xa5, 0xb1), 2));
  for (int y = 16; y <= 36; y += 6)
    p.drawLine(13, y, 28, y);
  QPainterPath arrow;
  arrow.moveTo(22, 26);
  arrow.lineTo(36, 26);
  arrow.lineTo(36, 20);
  arrow.lineTo(46, 30);
  arrow.lineTo(36, 40);
  arrow.lineTo(36, 34);
  arrow.lineTo(22, 34);
  arrow.closeSubpath();
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kAccent);
  p.drawPath(arrow);
}

// An eye.
void DrawView(QPainter& p)
{
  QPainterPath eye;
  eye.moveTo(4, 24);
  eye.quadTo(24, 4, 44, 24);
  eye.quadTo(24, 44, 4, 24);
  p.setPen(QPen(kInk, 2));
  p.setBrush(kPaper);
  p.drawPath(eye);
  p.setBrush(QColor(0x3d, 0x6f, 0xa8));
  p.drawEllipse(QPointF(24, 24), 8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(24, 24), 3.5, 3.5);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(21, 21), 1.8, 1.8);
}

QPixmap Draw(TSetupIcon which, qreal ratio)
{
  QPixmap pm(QSize(kSize, kSize) * ratio);
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (which) {
    case TSetupIcon::General:
      DrawGeneral(p);
      break;
    case TSetupIcon::Interface:
      DrawInterface(p);
      break;
    case TSetupIcon::Export:
      DrawExport(p);
      break;
    case TSetupIcon::View:
      DrawView(p);
      break;
  }
  return pm;
}

}  // namespace

QIcon SetupIcon(TSetupIcon which)
{
  QIcon icon;
  icon.addPixmap(Draw(which, 1.0));
  icon.addPixmap(Draw(which, 2.0));
  return icon;
}
