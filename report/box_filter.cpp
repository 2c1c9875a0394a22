/*
 * Resamples images with a separable box filter and prepares the report's logo and batch pictures
 * with it. Spans precomputes, for each target pixel along one axis, which source pixels contribute
 * and with what weight. BoxResample applies the horizontal spans row by row into a float buffer,
 * then the vertical spans into the RGB888 target. ReportLogo and ReportPicture choose the decoder
 * from the file extension and then resize.
 */
#include "report/box_filter.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One target pixel's source span along an axis: first index and weights.
struct TSpan {
  int First = 0;
  std::vector<float> Weights;
};

std::vector<TSpan> Spans(int sourceSize, int targetSize)
{
  std::vector<TSpan> spans(static_cast<std::size_t>(targetSize));
  // Example of shrinking 10 source pixels to 4: scale 2.5. Target 1 covers 2.5..5.0, so First is 2
  // and the weights are 0.2, 0.4, 0.4, which sum to 1 and keep the brightness.
  const double scale = double(sourceSize) / targetSize;
  for (int t = 0; t < targetSize; ++t) {
    TSpan& span = spans[std::size_t(t)];
    if (scale <= 1) {
      // When enlarging or keeping the size, the source pixel under the target centre is used. For
      // 2 to 4 pixels, scale is 0.5 and target 3 takes int(3.5 × 0.5) = 1.
      span.First = std::min(sourceSize - 1, int((t + 0.5) * scale));
      span.Weights = {1.0f};
      continue;
    }
    const double from = t * scale, to = (t + 1) * scale;
    span.First = int(from);
    // The min keeps rounding in `to` from reaching past the last source pixel.
    const int last = std::min(sourceSize - 1, int(std::ceil(to)) - 1);
    for (int s = span.First; s <= last; ++s)
      span.Weights.push_back(float((std::min(to, s + 1.0) - std::max(from, double(s))) / scale));
  }
  return spans;
}

enum class TPictureType { Unknown, Jpeg, Bitmap };

TPictureType TypeOfName(const QString& name)
{
  const QString ext = QFileInfo(name).suffix().toUpper();
  if (ext == QLatin1String("JPG") || ext == QLatin1String("JPEG"))
    return TPictureType::Jpeg;
  if (ext == QLatin1String("BMP"))
    return TPictureType::Bitmap;
  return TPictureType::Unknown;
}

const char* FormatOf(TPictureType type)
{
  return type == TPictureType::Jpeg ? "JPEG" : "BMP";
}

}  // namespace

QImage BoxResample(const QImage& source, int width, int height)
{
  if (source.isNull() || width <= 0 || height <= 0)
    return {};
  // RGB888 makes every pixel three bytes, which the ×3 indexing below relies on. The float buffer
  // holds source height × target width × 3 values.
  const QImage src = source.convertToFormat(QImage::Format_RGB888);
  const std::vector<TSpan> xs = Spans(src.width(), width);
  const std::vector<TSpan> ys = Spans(src.height(), height);
  // Horizontal pass into floats, then the vertical pass into the target.
  std::vector<float> rows(std::size_t(src.height()) * std::size_t(width) * 3);
  for (int y = 0; y < src.height(); ++y) {
    const uchar* line = src.constScanLine(y);
    float* out = &rows[std::size_t(y) * std::size_t(width) * 3];
    for (int x = 0; x < width; ++x) {
      const TSpan& span = xs[std::size_t(x)];
      float r = 0, g = 0, b = 0;
      for (std::size_t i = 0; i < span.Weights.size(); ++i) {
        const uchar* p = line + (span.First + int(i)) * 3;
        r += span.Weights[i] * p[0];
        g += span.Weights[i] * p[1];
        b += span.Weights[i] * p[2];
      }
      out[x * 3] = r;
      out[x * 3 + 1] = g;
      out[x * 3 + 2] = b;
    }
  }
  QImage target(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y) {
    const TSpan& span = ys[std::size_t(y)];
    uchar* line = target.scanLine(y);
    for (int x = 0; x < width * 3; ++x) {
      float v = 0;
      for (std::size_t i = 0; i < span.Weights.size(); ++i)
        v += span.Weights[i] * rows[(std::size_t(span.First) + i) * std::size_t(width) * 3 + std::size_t(x)];
      // Rounded and clamped into 0..255 before narrowing to a byte.
      line[x] = uchar(std::clamp(std::lround(v), 0L, 255L));
    }
  }
  return target;
}

QImage ReportLogo(const QString& path)
{
  const TPictureType type = TypeOfName(path);
  if (path.isEmpty() || type == TPictureType::Unknown || !QFileInfo(path).isFile())
    return {};
  QImage logo;
  if (!logo.load(path, FormatOf(type)) || logo.height() <= 0)
    return {};
  const int h = logo.height();
  // The logo is right-aligned on a white canvas 6h wide. A logo wider than 6h starts left of the
  // canvas and loses its left part.
  QImage canvas(6 * h, h, QImage::Format_RGB888);
  canvas.fill(Qt::white);
  {
    // The painter is scoped so painting ends before the canvas is resampled.
    QPainter painter(&canvas);
    painter.drawImage(6 * h - logo.width(), 0, logo);
  }
  // 5000 × h / (6 × h) is 833 in integer division for any h, so the result is always 5000 × 834.
  return BoxResample(canvas, 5000, 5000 * h / (6 * h) + 1);
}

QImage ReportPicture(std::string_view name, std::string_view content)
{
  const TPictureType type = TypeOfName(QString::fromLatin1(name.data(), qsizetype(name.size())));
  if (type == TPictureType::Unknown)
    return {};
  QImage picture;
  if (!picture.loadFromData(reinterpret_cast<const uchar*>(content.data()), int(content.size()), FormatOf(type)))
    return {};
  const int w = picture.width();
  // Widths from 1000 to 2000 are returned as decoded. Otherwise the height is computed in 64 bits,
  // for example 500 × 400 becomes 1000 × 800. A height that rounds to 0 makes BoxResample return a
  // null image.
  if (w >= 1000 && w <= 2000)
    return picture;
  return BoxResample(picture, 1000, int(qint64(picture.height()) * 1000 / w));
}
