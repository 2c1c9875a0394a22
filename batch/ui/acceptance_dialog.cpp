#include "batch/ui/acceptance_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "batch/acceptance_text.h"
#include "batch/no_value.h"

namespace {

constexpr TAcceptanceStandard kStandards[] = {TAcceptanceStandard::Iso19840, TAcceptanceStandard::Pspc,
                                              TAcceptanceStandard::Pa2};

QDoubleSpinBox* Thickness(QWidget* parent, const char* name)
{
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setRange(0, 100000);
  box->setDecimals(1);
  box->setSuffix(QStringLiteral(" um"));
  // 0 is "no value", as in the settings window.
  box->setSpecialValueText(QStringLiteral("---"));
  return box;
}

double ValueOf(const QDoubleSpinBox* box)
{
  return box->value() > 0 ? box->value() : NoValue();
}

void SetValue(QDoubleSpinBox* box, double value)
{
  box->setValue(HasValue(value) ? value : 0);
}

}  // namespace

TAcceptanceDialog::TAcceptanceDialog(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("AcceptanceDialog"));
  setWindowTitle(tr("Acceptance criteria of this batch"));
  cbDefaults = new QCheckBox(tr("Use the criteria of the settings"), this);
  cbDefaults->setObjectName(QStringLiteral("cbDefaults"));
  cbStandard = new QComboBox(this);
  cbStandard->setObjectName(QStringLiteral("cbStandard"));
  for (TAcceptanceStandard standard : kStandards)
    cbStandard->addItem(QString::fromLatin1(AcceptanceStandardName(standard)), int(standard));
  edNdft = Thickness(this, "edNdft");
  edMaxDft = Thickness(this, "edMaxDft");
  edMinimum = Thickness(this, "edMinimum");
  edMaximum = Thickness(this, "edMaximum");
  edLevel = new QSpinBox(this);
  edLevel->setObjectName(QStringLiteral("edLevel"));
  edLevel->setRange(1, kPa2LevelCount);

  auto* form = new QFormLayout;
  form->addRow(tr("Standard:"), cbStandard);
  form->addRow(tr("NDFT (ISO 19840, PSPC):"), edNdft);
  form->addRow(tr("Maximum (ISO 19840):"), edMaxDft);
  form->addRow(tr("Minimum (SSPC-PA 2):"), edMinimum);
  form->addRow(tr("Maximum (SSPC-PA 2):"), edMaximum);
  form->addRow(tr("Restriction level (SSPC-PA 2):"), edLevel);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cbDefaults);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(cbDefaults, &QCheckBox::toggled, this, &TAcceptanceDialog::EnableFields);
  connect(cbStandard, &QComboBox::currentIndexChanged, this, &TAcceptanceDialog::EnableFields);
  EnableFields();
}

void TAcceptanceDialog::SetCriteria(const TAcceptanceCriteria& criteria, bool own)
{
  cbDefaults->setChecked(!own);
  const int index = cbStandard->findData(int(criteria.Standard));
  cbStandard->setCurrentIndex(index >= 0 ? index : 0);
  SetValue(edNdft, criteria.Ndft);
  SetValue(edMaxDft, criteria.MaxDft);
  SetValue(edMinimum, criteria.Minimum);
  SetValue(edMaximum, criteria.Maximum);
  edLevel->setValue(criteria.Level);
  EnableFields();
}

bool TAcceptanceDialog::UseDefaults() const
{
  return cbDefaults->isChecked();
}

TAcceptanceCriteria TAcceptanceDialog::Criteria() const
{
  TAcceptanceCriteria c;
  if (UseDefaults())
    return c;
  c.Standard = static_cast<TAcceptanceStandard>(cbStandard->currentData().toInt());
  // Figures the standard does not read are not stored with the batch.
  const TAcceptanceFields fields = AcceptanceFieldsOf(c.Standard);
  if (fields.Ndft)
    c.Ndft = ValueOf(edNdft);
  if (fields.MaxDft)
    c.MaxDft = ValueOf(edMaxDft);
  if (fields.Minimum)
    c.Minimum = ValueOf(edMinimum);
  if (fields.Maximum)
    c.Maximum = ValueOf(edMaximum);
  if (fields.Level)
    c.Level = edLevel->value();
  return c;
}

void TAcceptanceDialog::EnableFields()
{
  const bool own = !cbDefaults->isChecked();
  cbStandard->setEnabled(own);
  const TAcceptanceFields fields = AcceptanceFieldsOf(
      own ? static_cast<TAcceptanceStandard>(cbStandard->currentData().toInt()) : TAcceptanceStandard::None);
  edNdft->setEnabled(fields.Ndft);
  edMaxDft->setEnabled(fields.MaxDft);
  edMinimum->setEnabled(fields.Minimum);
  edMaximum->setEnabled(fields.Maximum);
  edLevel->setEnabled(fields.Level);
}
