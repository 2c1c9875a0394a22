#include "app/browser/picture_view.h"

#include <QImageReader>
#include <QPainter>

TPictureView::TPictureView(QWidget* parent) : QWidget(parent)
{
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

bool TPictureView::LoadFromFile(const QString& path)
{
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  SetImage(reader.read());
  return !Image_.isNull();
}

void TPictureView::SetImage(const QImage& image)
{
  Image_ = image;
  update();
}

void TPictureView::Clear()
{
  SetImage(QImage());
}

QRect TPictureView::TargetRect() const
{
  if (Image_.isNull())
    return {};
  const QSize own = Image_.size();
  if (own.width() > width() || own.height() > height())
    return rect();
  return QRect(QPoint((width() - own.width()) / 2, (height() - own.height()) / 2), own);
}

void TPictureView::paintEvent(QPaintEvent*)
{
  if (Image_.isNull())
    return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(TargetRect(), Image_);
}
