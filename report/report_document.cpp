#include "report/report_document.h"

QFont TReportFont::Font() const
{
  QFont font(Family);
  font.setPointSizeF(Size);
  font.setBold(Bold);
  // Metric-compatible stand-ins (Liberation Sans for Arial) keep the widths the layout expects.
  font.setStyleHint(QFont::Helvetica);
  return font;
}

TReportPage TReportDocument::Page(int index) const
{
  TReportPage page = FPages.at(std::size_t(index))();
  if (FFrame)
    FFrame(page, index, PageCount());
  return page;
}
