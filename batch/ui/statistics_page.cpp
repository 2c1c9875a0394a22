#include "batch/ui/statistics_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

#include "batch/acceptance_text.h"
#include "batch/batch_acceptance.h"
#include "batch/batch_object.h"
#include "batch/no_value.h"
#include "batch/ui/entry_edit.h"
#include "batch/ui/limit_edit.h"
#include "batch/value_format.h"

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
  auto* layout = new QGridLayout(this);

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

  layout->addWidget(counts.Box, 0, 0);
  layout->addWidget(limits.Box, 0, 1);
  layout->addWidget(extremes.Box, 1, 0);
  layout->addWidget(stats.Box, 1, 1);
  layout->addWidget(capability.Box, 2, 0);
  layout->addWidget(parameters.Box, 2, 1);

  auto* acceptance = new QGroupBox(tr("Acceptance"), this);
  auto* acceptanceLayout = new QVBoxLayout(acceptance);
  StatAcceptVerdict = new QLabel(acceptance);
  StatAcceptVerdict->setTextFormat(Qt::RichText);
  StatAcceptLines = new QLabel(acceptance);
  StatAcceptLines->setTextFormat(Qt::RichText);
  StatAcceptLines->setTextInteractionFlags(Qt::TextSelectableByMouse);
  acceptanceLayout->addWidget(StatAcceptVerdict);
  acceptanceLayout->addWidget(StatAcceptLines);
  layout->addWidget(acceptance, 3, 0, 1, 2);
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(2, 1);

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
  StatAcceptLines->setText(AcceptanceLinesHtml(acceptance, display));
  Updating_ = wasUpdating;
}

QString TStatisticsPage::AcceptanceVerdictHtml(const TAcceptanceResult& result, const TDisplaySettings& display)
{
  const TThicknessText thickness = [&](double v) { return ::FormatValue(display, v); };
  const QString criteria = QString::fromStdString(AcceptanceCriteriaText(result.Criteria, thickness)).toHtmlEscaped();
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
  QString html = QStringLiteral("<table cellspacing=\"2\">");
  for (const TAcceptanceLine& line : AcceptanceLines(result, thickness)) {
    html += QStringLiteral("<tr><td>%1:</td><td align=\"right\">%2</td><td>(%3)</td><td>%4</td></tr>")
                .arg(QString::fromStdString(line.Caption).toHtmlEscaped(),
                     QString::fromStdString(line.Figure).toHtmlEscaped(),
                     QString::fromStdString(line.Requirement).toHtmlEscaped(),
                     line.Passed ? QStringLiteral("<span style=\"color:#008000\">&#10003;</span>")
                                 : QStringLiteral("<b><span style=\"color:#c00000\">&#10007;</span></b>"));
  }
  return html + QStringLiteral("</table>");
}

void TStatisticsPage::ClearBatch()
{
  Record_ = nullptr;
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
