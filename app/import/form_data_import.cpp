#include "app/import/form_data_import.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "app/import/print_receivers.h"
#include "batch/cp1252.h"
#include "batch/print_patterns.h"

TFormDataImport::TFormDataImport(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FormDataImport"));
  setWindowTitle(tr("Import of readings"));
  resize(640, 560);
  ShowMessage = [](QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
  };

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QIcon(QStringLiteral(":/kelvo7/kelvo7.svg")).pixmap(64, 64));
  Image1->setToolTip(tr("Double-click to collect several prints; then press OK"));
  Image1->installEventFilter(this);

  auto* instruction =
      new QLabel(tr("To import readings please use the print function of gauge (Send data to PC)"), this);
  instruction->setWordWrap(true);
  auto* note = new QLabel(
      QStringLiteral("<b>%1</b> %2")
          .arg(tr("Note:").toHtmlEscaped(), tr("Make sure the transmission protocol is disabled.").toHtmlEscaped()),
      this);
  note->setWordWrap(true);
  auto* texts = new QVBoxLayout;
  texts->addWidget(instruction);
  texts->addWidget(note);
  texts->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(Image1, 0, Qt::AlignTop);
  top->addLayout(texts, 1);

  ImportScreen = new QPlainTextEdit(this);
  ImportScreen->setObjectName(QStringLiteral("ImportScreen"));
  ImportScreen->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ImportScreen->setLineWrapMode(QPlainTextEdit::NoWrap);

  btnOK = new QPushButton(tr("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &TFormDataImport::btnOKClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);

  ImportStatusBar = new QStatusBar(this);
  ImportStatusBar->setObjectName(QStringLiteral("ImportStatusBar"));
  ImportStatusBar->setSizeGripEnabled(false);
  FStatus = new QLabel(ImportStatusBar);
  ImportStatusBar->addWidget(FStatus, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(ImportScreen, 1);
  layout->addLayout(buttons);
  layout->addWidget(ImportStatusBar);

  ReloadTimer = new QTimer(this);
  ReloadTimer->setSingleShot(true);
  ReloadTimer->setInterval(kReloadMs);
  connect(ReloadTimer, &QTimer::timeout, this, &TFormDataImport::ReloadTimerTimer);

  FReceivers = new TPrintReceivers(this);
  connect(FReceivers, &TPrintReceivers::textReceived, this, &TFormDataImport::ReceiveText);
}

TFormDataImport::~TFormDataImport() = default;

QString TFormDataImport::Execute()
{
  FFileName.clear();
  return exec() == QDialog::Accepted ? FFileName : QString();
}

QString TFormDataImport::StatusText() const
{
  return FStatus->text();
}

void TFormDataImport::SetStatus(const QString& text)
{
  FStatus->setText(text);
}

void TFormDataImport::SetMemoColor(bool receiving)
{
  QPalette palette = ImportScreen->palette();
  palette.setColor(QPalette::Base,
                   receiving ? QColor(Qt::white) : QApplication::palette().color(QPalette::ToolTipBase));
  ImportScreen->setPalette(palette);
}

void TFormDataImport::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  if (!event->spontaneous())
    FormShow();
}

void TFormDataImport::FormShow()
{
  ImportScreen->clear();
  FEvaluated = FReceiving = FManual = FEvaluating = FPendingCR = false;
  ReloadTimer->stop();
  SetStatus(tr("Wait") + QStringLiteral("..."));
  SetMemoColor(false);
  if (FContext.MainComm) {
    const TPrintImportRun run = FContext.Run ? FContext.Run() : TPrintImportRun{};
    FReceivers->Open(*FContext.MainComm, run.Setup.Port, run.Setup.RS232);
  }
}

void TFormDataImport::done(int result)
{
  ReloadTimer->stop();
  FReceivers->Close();
  QDialog::done(result);
}

bool TFormDataImport::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
    Image1DblClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormDataImport::ReceiveText(const QByteArray& bytes)
{
  if (FEvaluated) {
    FEvaluated = false;
    ImportScreen->clear();
    FPendingCR = false;
  }
  if (!FReceiving) {
    FReceiving = true;
    SetMemoColor(true);
    SetStatus(tr("Transmitting data...") + QStringLiteral("..."));
  }
  // Line ends become the editor's; a CR LF split between two pieces stays one line end.
  std::string text = PrintableText(bytes.toStdString());
  if (FPendingCR && !text.empty() && text.front() == '\n')
    text.erase(0, 1);
  FPendingCR = !text.empty() && text.back() == '\r';
  QString shown = QString::fromStdString(Cp1252ToUtf8(text));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Appended at the end, so that a click into the text cannot scramble the order of the lines.
  QTextCursor cursor(ImportScreen->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(shown);
  ImportScreen->verticalScrollBar()->setValue(ImportScreen->verticalScrollBar()->maximum());
  if (!FManual)
    ReloadTimer->start();
}

void TFormDataImport::ReloadTimerTimer()
{
  ReloadTimer->stop();
  if (SplitPrintLines(ImportScreen->toPlainText().toStdString()).size() > 2)
    QMetaObject::invokeMethod(this, &TFormDataImport::ExtractData, Qt::QueuedConnection);
  else
    FManual = true;
}

void TFormDataImport::btnOKClick()
{
  if (!ImportScreen->toPlainText().isEmpty())
    QMetaObject::invokeMethod(this, &TFormDataImport::ExtractData, Qt::QueuedConnection);
  else
    reject();
}

void TFormDataImport::Image1DblClick()
{
  FManual = true;
  ReloadTimer->stop();
}

void TFormDataImport::Wait(int ms)
{
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void TFormDataImport::ExtractData()
{
  if (FEvaluating || !isVisible())
    return;
  FEvaluating = true;
  SetStatus(tr("Data being evaluated...") + QStringLiteral("..."));
  Wait(kEvaluateWaitMs);
  // Closed meanwhile: the user does not want this import any more.
  if (!isVisible()) {
    FEvaluating = false;
    return;
  }
  FEvaluated = true;
  FReceiving = false;
  SetMemoColor(false);

  TPrintImportRun run = FContext.Run ? FContext.Run() : TPrintImportRun{};
  run.Show = [this](const QString& text) { ShowMessage(this, text); };
  const std::string bytes = Utf8ToCp1252(ImportScreen->toPlainText().toStdString());
  const TPrintImportOutcome outcome = RunPrintImport(bytes, run);
  if (outcome.FileName.isEmpty()) {
    // Nothing written: the text stays for another try (OK), a new print replaces it.
    FEvaluated = outcome.BlockSizeError;
    SetStatus(tr("Wait") + QStringLiteral("..."));
    FEvaluating = false;
    return;
  }
  ImportScreen->clear();
  SetStatus(tr("Data set has been imported successfully."));
  QApplication::beep();
  Wait(kSuccessWaitMs);
  FFileName = outcome.FileName;
  FEvaluating = false;
  accept();
}
