#include "app/summary/summary_chart_view.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "report/summary_words.h"

TSummaryChartView::TSummaryChartView(QWidget* parent) : QWidget(parent)
{
  setMinimumHeight(180);
  setMouseTracking(true);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void TSummaryChartView::SetData(TSummaryChartData data)
{
  FData = std::move(data);
  update();
}

int TSummaryChartView::MarkAt(QPointF point) const
{
  return SummaryChartMarkAt(*this, QRectF(rect()).adjusted(4, 4, -4, -4), FData, point);
}

QString TSummaryChartView::MarkText(int mark) const
{
  if (mark < 0 || mark >= int(FData.Marks.size()))
    return {};
  const TSummaryChartMark& m = FData.Marks[std::size_t(mark)];
  return tr("%1\nMean %2 (block means %3 to %4)")
      .arg(m.Name, SummaryThickness(FData.Display, m.Mean, 1), SummaryThickness(FData.Display, m.Low),
           SummaryThickness(FData.Display, m.High));
}

void TSummaryChartView::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  DrawSummaryChart(p, QRectF(rect()).adjusted(4, 4, -4, -4), FData);
}

bool TSummaryChartView::event(QEvent* e)
{
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const int mark = MarkAt(help->pos());
    if (mark >= 0)
      QToolTip::showText(help->globalPos(), MarkText(mark), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(e);
}
