#pragma once
// Box-filter resampling and the report's picture preparation: the company logo on its 6:1
// canvas and the batch pictures brought to a printable width.

#include <QImage>
#include <QString>
#include <string_view>

// `source` resampled to width x height with a box filter: each target pixel is the
// area-weighted mean of the source pixels under it (when enlarging, the nearest one).
// The result is 24-bit RGB.
QImage BoxResample(const QImage& source, int width, int height);

// The company logo file as the report shows it: loaded when its extension is ".jpg",
// ".jpeg" or ".bmp" (any case), right-aligned on a canvas 6 times as wide as it is high, the
// canvas resampled to 5000 pixels wide. A missing or unsupported file gives a null image.
QImage ReportLogo(const QString& path);

// A batch picture's bytes decoded by the extension of its name (JPEG or bitmap; anything else
// gives a null image); one narrower than 1000 or wider than 2000 pixels is resampled to 1000
// pixels wide, the height in proportion.
QImage ReportPicture(std::string_view name, std::string_view content);
