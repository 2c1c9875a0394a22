#pragma once
// Draws report pages with QPainter: on a printer, into a PDF file or onto an image.

#include <QImage>
#include <QString>
#include <functional>

#include "report/report_document.h"

class QPagedPaintDevice;
class QPainter;

// Called before each page with its number from 1; false stops the run.
using TPageProgress = std::function<bool(int page)>;

// One page on a painter whose device starts at the page's top left corner.
void PaintReportPage(QPainter& painter, const TReportPage& page);

// Every page on a paged device (printer or PDF writer), portrait, on the paper the device is
// set to; pages are made smaller to fit paper smaller than A4 (Letter). False when the device
// could not be painted on or the run was stopped.
bool PaintReport(QPagedPaintDevice& device, const TReportDocument& document, const TPageProgress& progress = {});

// One page as a picture of the whole sheet at `dpi` dots per inch (white background).
QImage RenderReportPage(const TReportDocument& document, int index, int dpi);
