#include "batch/ui/statistics_page.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>
#include <cmath>

#include "batch/acceptance_text.h"
#include "batch/batch_acceptance.h"
#include "batch/batch_object.h"
#include "batch/no_value.h"
#include "batch/ui/acceptance_dialog.h"
#include "batch/ui/entry_edit.h"
#include "batch/ui/limit_edit.h"
#include "batch/value_format.h"
#include "report/acceptance_words.h"

namespace {

constexpr char kNoValue[] = "---";

// printf-style texts use the platform's decimal separator.
QString PlatformNumber(QString text)
{
  const QString point = QLocale().decimalPoint();
  if (point != u".")
    text.replace(u'.', point);
  return text;
}

QString CountText(const std::string& percentText, int count)
{
  return QString::asprintf("(%s)  %6d", percentText.c_str(), count);
}

QLabel* ValueLabel(QWidget* parent)
{
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(110);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

struct TGroupBuilder {
  QGroupBox* Box;
  QGridLayout* Grid;
  int Row = 0;

  TGroupBuilder(const QString& title, QWidget* parent) : Box(new QGroupBox(title, parent)), Grid(new QGridLayout(Box))
  {
    Grid->setColumnStretch(0, 1);
  }
  template <class W>
  W* Add(const QString& caption, W* widget)
  {
    auto* label = new QLabel(caption, Box);
    label->setBuddy(widget);
    Grid->addWidget(label, Row, 0);
    Grid->addWidget(widget, Row, 1);
    ++Row;
    return widget;
  }
};

}  // namespace

TStatisticsPage::TStatisticsPage(QWidget* parent) : QWidget(parent)
{
  // Enter in a limit edit moves the focus here.
  setFocusPolicy(Qt::ClickFocus);
  auto* layout = new QGridLayout;

  TGroupBuilder counts(tr("Distribution"), this);
  StatUpperCnt = counts.Add(tr("Above the upper limit:"), ValueLabel(counts.Box));
  StatInCnt = counts.Add(tr("Within the limits:"), ValueLabel(counts.Box));
  StatLowerCnt = counts.Add(tr("Below the lower limit:"), ValueLabel(counts.Box));
  StatCnt = counts.Add(tr("Total:"), ValueLabel(counts.Box));

  TGroupBuilder limits(tr("Limits"), this);
  StatUpperLimit = limits.Add(tr("Upper limit:"), new TLimitEdit(limits.Box));
  StatLowerLimit = limits.Add(tr("Lower limit:"), new TLimitEdit(limits.Box));
  StatLimitArea = limits.Add(tr("Limit range:"), ValueLabel(limits.Box));

  TGroupBuilder extremes(tr("Extreme values"), this);
  StatMax = extremes.Add(tr("Maximum:"), ValueLabel(extremes.Box));
  StatMin = extremes.Add(tr("Minimum:"), ValueLabel(extremes.Box));
  StatMeasArea = extremes.Add(tr("Range:"), ValueLabel(extremes.Box));

  TGroupBuilder stats(tr("Statistics"), this);
  StatMean = stats.Add(tr("Mean value:"), ValueLabel(stats.Box));
  StatStdDev = stats.Add(tr("Standard deviation:"), ValueLabel(stats.Box));
  StatVar = stats.Add(tr("Coefficient of variation:"), ValueLabel(stats.Box));
  StatMedian = stats.Add(tr("Median:"), ValueLabel(stats.Box));

  TGroupBuilder capability(tr("Process capability"), this);
  StatCp = capability.Add(tr("Cp:"), ValueLabel(capability.Box));
  StatCpk = capability.Add(tr("Cpk:"), ValueLabel(capability.Box));

  TGroupBuilder parameters(tr("Batch parameters"), this);
  StatBlockSize = parameters.Add(tr("Block size:"), new TEntryEdit(parameters.Box));
  StatBlockSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StatBlockSize->setMaxLength(2);
  StatBlockSize->setValidator(new QIntValidator(0, 99, StatBlockSize));
  StatOffset = parameters.Add(tr("Offset:"), ValueLabel(parameters.Box));
  StatRough = parameters.Add(tr("Roughness:"), ValueLabel(parameters.Box));

  for (QLineEdit* edit : {static_cast<QLineEdit*>(StatUpperLimit), static_cast<QLineEdit*>(StatLowerLimit),
                          static_cast<QLineEdit*>(StatBlockSize)})
    edit->setMinimumWidth(110);

  Groups_ = {counts.Box, limits.Box, extremes.Box, stats.Box, capability.Box, parameters.Box};

  // The verdict heads the page, so that it is seen without scrolling; the figures behind it follow
  // in the box below the groups.
  StatAcceptVerdict = new QLabel(this);
  StatAcceptVerdict->setObjectName(QStringLiteral("StatAcceptVerdict"));
  StatAcceptVerdict->setTextFormat(Qt::RichText);
  StatAcceptVerdict->setWordWrap(true);
  Acceptance_ = new QGroupBox(tr("Acceptance"), this);
  auto* acceptanceLayout = new QVBoxLayout(Acceptance_);
  StatAcceptLines = new QLabel(Acceptance_);
  StatAcceptLines->setTextFormat(Qt::RichText);
  StatAcceptLines->setTextInteractionFlags(Qt::TextSelectableByMouse);
  acceptanceLayout->addWidget(StatAcceptLines);
  btnCriteria = new QPushButton(tr("Criteria of this batch..."), Acceptance_);
  btnCriteria->setObjectName(QStringLiteral("btnCriteria"));
  btnCriteria->setEnabled(false);
  acceptanceLayout->addWidget(btnCriteria, 0, Qt::AlignLeft);
  connect(btnCriteria, &QPushButton::clicked, this, &TStatisticsPage::EditAcceptanceCriteria);
  // A right click on the box or the verdict offers the same.
  for (QWidget* w : {static_cast<QWidget*>(Acceptance_), static_cast<QWidget*>(StatAcceptLines),
                     static_cast<QWidget*>(StatAcceptVerdict)}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& at) {
      if (!Record_)
        return;
      QMenu menu(this);
      menu.addAction(tr("Criteria of this batch..."), this, &TStatisticsPage::EditAcceptanceCriteria);
      menu.exec(w->mapToGlobal(at));
    });
  }

  auto* page = new QVBoxLayout(this);
  // The page sets its own smallest width (one column), so the surrounding scroll area never has to
  // scroll sideways while a column fits.
  page->setSizeConstraint(QLayout::SetNoConstraint);
  page->addWidget(StatAcceptVerdict);
  Grid_ = layout;
  page->addLayout(Grid_);
  page->addStretch(1);
  Arrange(2);
  connect(StatUpperLimit, &TLimitEdit::left, this, [this] { RefreshStats(StatUpperLimit); });
  connect(StatLowerLimit, &TLimitEdit::left, this, [this] { RefreshStats(StatLowerLimit); });
  connect(StatBlockSize, &QLineEdit::textChanged, this, [this] { RefreshStats(StatBlockSize); });

  // Each field warns once per entry while it holds text.
  for (TEntryEdit* edit :
       {static_cast<TEntryEdit*>(StatUpperLimit), static_cast<TEntryEdit*>(StatLowerLimit), StatBlockSize})
    connect(edit, &TEntryEdit::entered, this, [this, edit] {
      if (!Updating_ && Record_ && !edit->text().trimmed().isEmpty())
        emit modificationWarningRequested();
    });
}

void TStatisticsPage::Arrange(int columns)
{
  if (columns == Columns_)
    return;
  Columns_ = columns;
  for (QWidget* box : Groups_)
    Grid_->removeWidget(box);
  Grid_->removeWidget(Acceptance_);
  int at = 0;
  for (QWidget* box : Groups_) {
    Grid_->addWidget(box, at / columns, at % columns);
    ++at;
  }
  Grid_->addWidget(Acceptance_, (at + columns - 1) / columns, 0, 1, columns);
  for (int c = 0; c < 2; ++c)
    Grid_->setColumnStretch(c, c < columns ? 1 : 0);
  updateGeometry();
}

int TStatisticsPage::ColumnsWidth(int columns) const
{
  std::vector<int> widths(std::size_t(columns), 0);
  int at = 0;
  for (QWidget* box : Groups_) {
    int& w = widths[std::size_t(at % columns)];
    w = std::max(w, box->minimumSizeHint().width());
    ++at;
  }
  int total = (columns - 1) * Grid_->horizontalSpacing();
  for (int w : widths)
    total += w;
  total = std::max(total, Acceptance_->minimumSizeHint().width());
  const QMargins m = layout()->contentsMargins();
  return total + m.left() + m.right();
}

QSize TStatisticsPage::minimumSizeHint() const
{
  return {ColumnsWidth(1), layout()->minimumSize().height()};
}

void TStatisticsPage::resizeEvent(QResizeEvent* event)
{
  // Two columns while both fit whole, else one below the other.
  Arrange(width() >= ColumnsWidth(2) ? 2 : 1);
  QWidget::resizeEvent(event);
}

TStatisticsPage::~TStatisticsPage()
{
  // The edits lose the focus while the widget part tears them down; by then this page is
  // gone and must not hear of it.
  for (QObject* edit : {static_cast<QObject*>(StatUpperLimit), static_cast<QObject*>(StatLowerLimit),
                        static_cast<QObject*>(StatBlockSize)})
    edit->disconnect(this);
}

void TStatisticsPage::ShowBatch(TBatchObject& record, const TPageSettings& settings)
{
  const bool wasUpdating = Updating_;
  Updating_ = true;
  Record_ = &record;
  Settings_ = settings;
  const TDisplaySettings& display = settings.Display;
  auto format = [&](double value, int extra = 0) {
    int floor = 0;
    return QString::fromStdString(::FormatValue(display, value, extra, floor).Text);
  };
  auto formatOrNone = [&](double value) {
    return IsNoValue(value) || std::isinf(value) ? QString::fromLatin1(kNoValue) : format(value);
  };

  StatUpperCnt->setText(CountText(record.AboveText, record.AboveCount));
  StatInCnt->setText(CountText(record.WithinText, record.WithinCount));
  StatLowerCnt->setText(CountText(record.BelowText, record.BelowCount));
  StatCnt->setText(QString::asprintf("(100%%)  %6d", record.StatCount));
  StatMean->setText(format(record.Mean, 1));
  StatStdDev->setText(format(record.StdDev, 1));
  // No coefficient of variation when the mean is 0.
  StatVar->setText(std::isfinite(record.VarCoeff) ? PlatformNumber(QString::asprintf("%5.2f%%", record.VarCoeff))
                                                  : QString::fromLatin1(kNoValue));
  StatMedian->setText(format(record.Median));
  StatCp->setText(IsNoValue(record.Cp) ? QString::fromLatin1(kNoValue)
                                       : PlatformNumber(QString::asprintf("%.3f", record.Cp)));
  StatCpk->setText(IsNoValue(record.Cpk) ? QString::fromLatin1(kNoValue)
                                         : PlatformNumber(QString::asprintf("%.3f", record.Cpk)));
  ShownUpper_ = formatOrNone(record.UpperLimit());
  ShownLower_ = formatOrNone(record.LowerLimit());
  StatUpperLimit->setText(ShownUpper_);
  StatLowerLimit->setText(ShownLower_);
  StatLimitArea->setText(formatOrNone(record.LimitRange));
  StatMax->setText(formatOrNone(record.Maximum));
  StatMin->setText(formatOrNone(record.Minimum));
  // The range is 0 without blocks; like the extremes it shows "---" then.
  StatMeasArea->setText(record.StatCount == 0 ? QString::fromLatin1(kNoValue) : formatOrNone(record.MeasRange));
  const QString blockSize = QString::number(record.BlockSize());
  if (StatBlockSize->text() != blockSize)
    StatBlockSize->setText(blockSize);
  StatOffset->setText(formatOrNone(record.Offset()));
  StatRough->setText(formatOrNone(record.Rough()));
  const TAcceptanceResult acceptance = EvaluateBatchAcceptance(record, settings.AcceptanceDefaults);
  StatAcceptVerdict->setText(AcceptanceVerdictHtml(acceptance, display));
  btnCriteria->setEnabled(true);
  StatAcceptLines->setText(AcceptanceLinesHtml(acceptance, display));
  Updating_ = wasUpdating;
}

QString TStatisticsPage::AcceptanceVerdictHtml(const TAcceptanceResult& result, const TDisplaySettings& display)
{
  const QString criteria = AcceptanceCriteriaWords(result.Criteria, display).toHtmlEscaped();
  switch (result.Verdict) {
    case TAcceptanceVerdict::Pass:
      return QStringLiteral("%1: <b><span style=\"color:#008000\">%2</span></b>").arg(criteria, tr("PASS"));
    case TAcceptanceVerdict::Fail:
      return QStringLiteral("%1: <b><span style=\"color:#c00000\">%2</span></b>").arg(criteria, tr("FAIL"));
    case TAcceptanceVerdict::Incomplete:
      break;
  }
  if (result.Criteria.Standard == TAcceptanceStandard::None)
    return tr("No acceptance criteria: choose a standard in the settings (Acceptance).");
  return tr("%1: not judged (%2)")
      .arg(criteria, QString::fromLatin1(AcceptanceCriteriaProblem(result.Criteria)).toHtmlEscaped());
}

QString TStatisticsPage::AcceptanceLinesHtml(const TAcceptanceResult& result, const TDisplaySettings& display)
{
  const TThicknessText thickness = [&](double v) { return ::FormatValue(display, v); };
  // Each figure and its requirement in a column of its own.
  QString html = QStringLiteral(
                     "<table cellspacing=\"0\" cellpadding=\"3\"><tr><th align=\"left\">%1</th>"
                     "<th align=\"right\">%2</th><th align=\"left\">%3</th><th></th></tr>")
                     .arg(tr("Criterion"), tr("Value"), tr("Required"));
  for (const TAcceptanceLine& line : AcceptanceLines(result, thickness)) {
    html += QStringLiteral("<tr><td>%1:</td><td align=\"right\">%2</td><td>%3</td><td>%4</td></tr>")
                .arg(AcceptanceCaptionWords(line).toHtmlEscaped(), QString::fromStdString(line.Figure).toHtmlEscaped(),
                     QString::fromStdString(line.Requirement).toHtmlEscaped(),
                     line.Passed ? QStringLiteral("<span style=\"color:#008000\">&#10003;</span>")
                                 : QStringLiteral("<b><span style=\"color:#c00000\">&#10007;</span></b>"));
  }
  return html + QStringLiteral("</table>");
}

void TStatisticsPage::ClearBatch()
{
  Record_ = nullptr;
  btnCriteria->setEnabled(false);
}

void TStatisticsPage::EditAcceptanceCriteria()
{
  if (!Record_ || Updating_)
    return;
  const bool own = HasOwnAcceptanceCriteria(Record_->Header());
  // Like every batch field that holds a value: changing it asks first.
  if (own && ConfirmModification && !ConfirmModification())
    return;
  const TAcceptanceCriteria shown = AcceptanceCriteriaOf(Record_->Header(), Settings_.AcceptanceDefaults);
  std::optional<TAcceptanceCriteria> chosen;
  if (AskCriteria) {
    chosen = AskCriteria(shown, own);
  } else {
    TAcceptanceDialog dialog(this);
    dialog.SetCriteria(shown, own);
    if (dialog.exec() == QDialog::Accepted)
      chosen = dialog.Criteria();
  }
  // The record may have gone while the dialog was open.
  if (!chosen || !Record_)
    return;
  SetAcceptanceCriteria(*Record_, *chosen);
  emit recordModified();
  emit refreshRequested();
}

void TStatisticsPage::TakeOverPageEdits(TBatchObject& record) const
{
  bool ok = false;
  const int blockSize = StatBlockSize->text().trimmed().toInt(&ok);
  if (ok)
    record.SetBlockSize(blockSize);
}

void TStatisticsPage::RefreshStats(QWidget* source)
{
  if (Updating_ || !Record_)
    return;
  // An edit whose text is still the one shown keeps the exact limit: reading the rounded
  // text back would move the limit by the display rounding.
  auto read = [&](TLimitEdit* edit, const QString& shown, double current) {
    const QString text = edit->text();
    if (text == shown)
      return current;
    return ::ParseValue(Settings_.Display, text.toStdString());
  };
  double upper = read(StatUpperLimit, ShownUpper_, Record_->UpperLimit());
  double lower = read(StatLowerLimit, ShownLower_, Record_->LowerLimit());
  if (HasValue(upper) && HasValue(lower)) {
    if (source == StatUpperLimit && upper < lower)
      lower = upper;
    if (source == StatLowerLimit && lower > upper)
      upper = lower;
  }
  auto same = [](double a, double b) { return (IsNoValue(a) && IsNoValue(b)) || a == b; };
  const bool changed = !same(upper, Record_->UpperLimit()) || !same(lower, Record_->LowerLimit());
  Record_->SetUpperLimit(upper);
  Record_->SetLowerLimit(lower);
  if (changed)
    emit recordModified();
  if (!StatBlockSize->text().trimmed().isEmpty())
    emit refreshRequested();
}
