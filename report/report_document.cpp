#include "report/report_document.h"

#include <iterator>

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
  if (!FFrame)
    return page;
  // The frame is painted first: its logo canvas must not hide the page's items.
  TReportPage framed;
  FFrame(framed, index, PageCount());
  framed.Items.insert(framed.Items.end(), std::make_move_iterator(page.Items.begin()),
                      std::make_move_iterator(page.Items.end()));
  return framed;
}
