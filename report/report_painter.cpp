#include "report/report_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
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

// The height of the lines of `doc` that lie wholly within `height` (device pixels).
double WholeLinesHeight(const QTextDocument& doc, double height)
{
  doc.size();  // lays the document out
  double bottom = 0;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (!layout)
      continue;
    for (int i = 0; i < layout->lineCount(); ++i) {
      const double lineBottom = layout->position().y() + layout->lineAt(i).rect().bottom();
      if (lineBottom > height + 0.5)
        return std::max(bottom, 1.0);
      bottom = lineBottom;
    }
  }
  return height;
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
  TReportFont font = item.Font;
  if (item.ShrinkToFit > 0 && !item.Text.contains(QLatin1Char('\n'))) {
    // Smaller down to the floor; what still does not fit wraps within the box.
    const double width = fonts.Use(font).horizontalAdvance(item.Text);
    if (width > r.width()) {
      // Widths do not scale exactly with the size (hinting): step down until it fits.
      font.Size = std::max(item.ShrinkToFit, std::floor(font.Size * r.width() / width * 10) / 10);
      while (font.Size > item.ShrinkToFit && fonts.Use(font).horizontalAdvance(item.Text) > r.width())
        font.Size = std::max(item.ShrinkToFit, font.Size - 0.25);
      // The report breaks the texts it lets wrap into lines itself (so the items below
      // make room); one that still does not fit is shortened rather than drawn over others.
      if (fonts.Use(font).horizontalAdvance(item.Text) > r.width()) {
        const QFontMetricsF& metrics = fonts.Use(font);
        const QString text = metrics.elidedText(item.Text, Qt::ElideRight, r.width());
        painter.setPen(item.PenColor);
        painter.drawText(QPointF(r.left(), r.top() + metrics.ascent()), text);
        return;
      }
    }
  }
  const QFontMetricsF& metrics = fonts.Use(font);
  painter.setPen(item.PenColor);
  if (!item.Text.contains(QLatin1Char('\n'))) {
    // One line: placed directly, which is much quicker than a text layout.
    const QString text = item.ElideMiddle && metrics.horizontalAdvance(item.Text) > r.width()
                             ? metrics.elidedText(item.Text, Qt::ElideMiddle, r.width())
                             : item.Text;
    const double width = metrics.horizontalAdvance(text);
    double x = r.left();
    if (item.Align == TReportAlign::Right)
      x = r.right() - width;
    else if (item.Align == TReportAlign::Center)
      x = r.left() + (r.width() - width) / 2;
    painter.drawText(QPointF(x, r.top() + metrics.ascent()), text);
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
      // What does not fit is continued elsewhere by the report; here no line is cut in half.
      doc->drawContents(&painter, QRectF(0, 0, r.width(), WholeLinesHeight(*doc, r.height())));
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
  // The paper the device has (a printer's Letter, say) is kept: the A4 pages are scaled to
  // fit it rather than cut at its edge.
  const QPageLayout layout = device.pageLayout();
  device.setPageLayout(QPageLayout(layout.pageSize(), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&device))
    return false;
  // The page's corner, also where a printer cannot print to the edge.
  const QRect paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
  const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const QPointF origin = paper.topLeft() - printable.topLeft();
  const double scale = std::min({1.0, paper.width() / (TReportDocument::kPageWidth * device.logicalDpiX()),
                                 paper.height() / (TReportDocument::kPageHeight * device.logicalDpiY())});
  const double left = (paper.width() - scale * TReportDocument::kPageWidth * device.logicalDpiX()) / 2;
  for (int i = 0; i < document.PageCount(); ++i) {
    if (progress && !progress(i + 1)) {
      painter.end();
      return false;
    }
    if (i > 0 && !device.newPage())
      return false;
    painter.save();
    painter.translate(origin + QPointF(std::max(0.0, left), 0));
    painter.scale(scale, scale);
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
