#include "report/report_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <cmath>
#include <optional>

namespace {

int AlignmentOf(TReportAlign align)
{
  switch (align) {
    case TReportAlign::Center:
      return Qt::AlignHCenter;
    case TReportAlign::Right:
      return Qt::AlignRight;
    case TReportAlign::Left:
      break;
  }
  return Qt::AlignLeft;
}

// The painter's font and its metrics, changed only when an item needs another one: a page of
// readings has hundreds of texts in one font.
class TFontState {
 public:
  explicit TFontState(QPainter& painter) : FPainter(painter) {}
  const QFontMetricsF& Use(const TReportFont& font)
  {
    if (!FMetrics || font.Family != FFont.Family || font.Size != FFont.Size || font.Bold != FFont.Bold) {
      FFont = font;
      FPainter.setFont(font.Font());
      FMetrics.emplace(FPainter.font(), FPainter.device());
    }
    return *FMetrics;
  }

 private:
  QPainter& FPainter;
  TReportFont FFont;
  std::optional<QFontMetricsF> FMetrics;
};

void PaintText(QPainter& painter, const TReportItem& item, const QRectF& r, double dpiY, TFontState& fonts)
{
  const QFontMetricsF& metrics = fonts.Use(item.Font);
  painter.setPen(Qt::black);
  if (!item.Text.contains(QLatin1Char('\n'))) {
    // One line: placed directly, which is much quicker than a text layout.
    const double width = metrics.horizontalAdvance(item.Text);
    double x = r.left();
    if (item.Align == TReportAlign::Right)
      x = r.right() - width;
    else if (item.Align == TReportAlign::Center)
      x = r.left() + (r.width() - width) / 2;
    painter.drawText(QPointF(x, r.top() + metrics.ascent()), item.Text);
    return;
  }
  QString text = item.Text;
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // A text without a height takes what it needs downwards.
  const QRectF box(r.left(), r.top(), r.width(), r.height() > 0 ? r.height() : dpiY * 20);
  painter.drawText(box, AlignmentOf(item.Align) | Qt::AlignTop, text);
}

void PaintItem(QPainter& painter, const TReportItem& item, double dpiX, double dpiY, TFontState& fonts)
{
  const QRectF r(item.Rect.left() * dpiX, item.Rect.top() * dpiY, item.Rect.width() * dpiX, item.Rect.height() * dpiY);
  const QPen line(item.PenColor, std::max(1.0, item.PenWidth * dpiX / 72.0));
  switch (item.Kind) {
    case TReportItem::itText:
      PaintText(painter, item, r, dpiY, fonts);
      break;
    case TReportItem::itRule:
      painter.setPen(line);
      painter.drawLine(r.topLeft(), r.topRight());
      break;
    case TReportItem::itFrame:
      painter.setPen(line);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(r);
      break;
    case TReportItem::itImage: {
      if (item.Picture.isNull())
        break;
      QSizeF size = item.Picture.size();
      size.scale(r.size(), Qt::KeepAspectRatio);
      const QRectF target(r.left() + (r.width() - size.width()) / 2, r.top() + (r.height() - size.height()) / 2,
                          size.width(), size.height());
      painter.drawImage(target, item.Picture);
      break;
    }
    case TReportItem::itRichText: {
      if (!item.Rich)
        break;
      // Laid out for this device, so the point sizes come out right on paper and on screen.
      const std::unique_ptr<QTextDocument> doc(item.Rich->clone());
      doc->setDocumentMargin(0);
      doc->documentLayout()->setPaintDevice(painter.device());
      doc->setTextWidth(r.width());
      painter.save();
      painter.translate(r.topLeft());
      doc->drawContents(&painter, QRectF(0, 0, r.width(), r.height()));
      painter.restore();
      break;
    }
    case TReportItem::itDrawing:
      if (item.Draw) {
        painter.save();
        painter.setClipRect(r);
        item.Draw(painter, r);
        painter.restore();
      }
      break;
  }
}

}  // namespace

void PaintReportPage(QPainter& painter, const TReportPage& page)
{
  const double dpiX = painter.device()->logicalDpiX();
  const double dpiY = painter.device()->logicalDpiY();
  TFontState fonts(painter);
  for (const TReportItem& item : page.Items)
    PaintItem(painter, item, dpiX, dpiY, fonts);
}

bool PaintReport(QPagedPaintDevice& device, const TReportDocument& document, const TPageProgress& progress)
{
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&device))
    return false;
  // The page's corner, also where a printer cannot print to the edge.
  const QRect paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
  const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const QPointF origin = paper.topLeft() - printable.topLeft();
  for (int i = 0; i < document.PageCount(); ++i) {
    if (progress && !progress(i + 1)) {
      painter.end();
      return false;
    }
    if (i > 0 && !device.newPage())
      return false;
    painter.save();
    painter.translate(origin);
    PaintReportPage(painter, document.Page(i));
    painter.restore();
  }
  return painter.end();
}

QImage RenderReportPage(const TReportDocument& document, int index, int dpi)
{
  QImage image(int(std::lround(TReportDocument::kPageWidth * dpi)),
               int(std::lround(TReportDocument::kPageHeight * dpi)), QImage::Format_RGB32);
  const int dotsPerMeter = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintReportPage(painter, document.Page(index));
  return image;
}
