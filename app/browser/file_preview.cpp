#include "app/browser/file_preview.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTextEdit>

#include "app/browser/office_converter.h"
#include "app/browser/picture_view.h"
#include "batch/cp1252.h"

namespace {

QPdfView* MakePdfView(QWidget* parent, QPdfDocument* document)
{
  auto* view = new QPdfView(parent);
  view->setPageMode(QPdfView::PageMode::MultiPage);
  view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  view->setDocument(document);
  return view;
}

// Text files of this platform are UTF-8; older ones from the gauge's Windows world are
// Windows-1252, which every byte sequence is.
QString DecodeText(const QByteArray& bytes)
{
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  if (!utf8.hasError())
    return text;
  return QString::fromStdString(Cp1252ToUtf8(std::string_view(bytes.constData(), size_t(bytes.size()))));
}

}  // namespace

TFilePreview::TFilePreview(QWidget* parent) : QWidget(parent)
{
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setHorizontalSpacing(6);
  layout->setVerticalSpacing(0);

  HeaderIcon_ = new QLabel(this);
  HeaderIcon_->setFixedSize(36, 36);
  HeaderIcon_->setAlignment(Qt::AlignCenter);
  HeaderName_ = new QLabel(this);
  QFont bold = HeaderName_->font();
  bold.setBold(true);
  HeaderName_->setFont(bold);
  HeaderName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  HeaderFolder_ = new QLabel(this);
  HeaderFolder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(HeaderIcon_, 0, 0, 2, 1);
  layout->addWidget(HeaderName_, 0, 1);
  layout->addWidget(HeaderFolder_, 1, 1);

  Stack_ = new QStackedWidget(this);
  layout->addWidget(Stack_, 2, 0, 1, 2);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(1, 1);

  EmptyPage_ = new QWidget(Stack_);
  Stack_->addWidget(EmptyPage_);

  PictureView_ = new TPictureView(Stack_);
  Stack_->addWidget(PictureView_);

  DocStack_ = new QStackedWidget(Stack_);
  RichView_ = new QTextEdit(DocStack_);
  RichView_->setReadOnly(true);
  DocPdfDocument_ = new QPdfDocument(this);
  DocPdfView_ = MakePdfView(DocStack_, DocPdfDocument_);
  DocPdfView_->setZoomMode(QPdfView::ZoomMode::FitInView);
  DocMessage_ = new QLabel(DocStack_);
  DocMessage_->setAlignment(Qt::AlignCenter);
  DocMessage_->setWordWrap(true);
  DocStack_->addWidget(RichView_);
  DocStack_->addWidget(DocPdfView_);
  DocStack_->addWidget(DocMessage_);
  Stack_->addWidget(DocStack_);

  TextView_ = new QPlainTextEdit(Stack_);
  TextView_->setReadOnly(true);
  TextView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  TextView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::TypeWriter);
  courier.setFixedPitch(true);
  TextView_->setFont(courier);
  QPalette white = TextView_->palette();
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Text, Qt::black);
  TextView_->setPalette(white);
  Stack_->addWidget(TextView_);

  PdfDocument_ = new QPdfDocument(this);
  PdfView_ = MakePdfView(Stack_, PdfDocument_);
  Stack_->addWidget(PdfView_);

  Converter_ = new TOfficeConverter(this);
  connect(Converter_, &TOfficeConverter::converted, this, [this](const QString& source, const QString& pdf) {
    if (source != DocumentPath_ || Visible_ != TPreviewKind::Document)
      return;
    const bool ok = DocPdfDocument_->load(pdf) == QPdfDocument::Error::None;
    if (ok)
      DocStack_->setCurrentWidget(DocPdfView_);
    else
      ShowDocumentMessage(QString());
    emit documentReady(ok);
  });
  connect(Converter_, &TOfficeConverter::failed, this, [this](const QString& source) {
    if (source != DocumentPath_)
      return;
    ShowDocumentMessage(QString());
    emit documentReady(false);
  });

  Stack_->setCurrentWidget(EmptyPage_);
}

TFilePreview::~TFilePreview() = default;

void TFilePreview::SetBatchPages(QWidget* pages)
{
  if (BatchPages_)
    Stack_->removeWidget(BatchPages_);
  BatchPages_ = pages;
  if (BatchPages_)
    Stack_->addWidget(BatchPages_);
  if (Visible_ == TPreviewKind::Batch)
    ShowView(BatchPages_ ? TPreviewKind::Batch : TPreviewKind::HeaderOnly);
}

void TFilePreview::SetHeader(const QString& path)
{
  const QFileInfo info(path);
  HeaderName_->setText(info.fileName());
  HeaderFolder_->setText(QDir::toNativeSeparators(info.absolutePath()));
  static QFileIconProvider provider;
  const QIcon icon = provider.icon(info);
  HeaderIcon_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(32, 32));
}

void TFilePreview::ClearHeader()
{
  HeaderName_->clear();
  HeaderFolder_->clear();
  HeaderIcon_->clear();
}

void TFilePreview::ShowView(TPreviewKind kind)
{
  Visible_ = kind;
  switch (kind) {
    case TPreviewKind::Picture:
      Stack_->setCurrentWidget(PictureView_);
      break;
    case TPreviewKind::Document:
      Stack_->setCurrentWidget(DocStack_);
      break;
    case TPreviewKind::PlainText:
      Stack_->setCurrentWidget(TextView_);
      break;
    case TPreviewKind::Pdf:
      Stack_->setCurrentWidget(PdfView_);
      break;
    case TPreviewKind::Batch:
      if (BatchPages_)
        Stack_->setCurrentWidget(BatchPages_);
      break;
    case TPreviewKind::HeaderOnly:
      Stack_->setCurrentWidget(EmptyPage_);
      break;
  }
}

void TFilePreview::HideAll()
{
  Converter_->Cancel();
  DocumentPath_.clear();
  ShowView(TPreviewKind::HeaderOnly);
  // Drop what the hidden views hold, so a large file does not linger in memory.
  PictureView_->Clear();
  TextView_->clear();
  RichView_->clear();
  PdfDocument_->close();
  DocPdfDocument_->close();
}

bool TFilePreview::ShowPicture(const QString& path)
{
  ShowView(TPreviewKind::Picture);
  return PictureView_->LoadFromFile(path);
}

void TFilePreview::ShowDocumentMessage(const QString& text)
{
  DocMessage_->setText(text);
  DocStack_->setCurrentWidget(DocMessage_);
}

void TFilePreview::ShowDocument(const QString& path)
{
  ShowView(TPreviewKind::Document);
  DocumentPath_ = QFileInfo(path).absoluteFilePath();
  if (UpperExtension(path) == u"RTF") {
    DocStack_->setCurrentWidget(RichView_);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return;
    const QByteArray bytes = file.read(kMaxTextBytes);
    if (RtfLoader_) {
      if (!RtfLoader_(bytes, *RichView_->document()))
        RichView_->clear();
    } else {
      RichView_->setPlainText(DecodeText(bytes));
    }
    return;
  }
  if (!TOfficeConverter::Available()) {
    ShowDocumentMessage(tr("LibreOffice is needed to show this document."));
    return;
  }
  ShowDocumentMessage(tr("Loading document..."));
  if (!Converter_->Start(DocumentPath_))
    ShowDocumentMessage(QString());
}

bool TFilePreview::ShowPlainText(const QString& path)
{
  ShowView(TPreviewKind::PlainText);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray bytes = file.read(kMaxTextBytes);
  QString text = DecodeText(bytes);
  if (!file.atEnd())
    text += u'\n' + tr("[The rest of this file is not shown.]");
  TextView_->setPlainText(text);
  return true;
}

bool TFilePreview::ShowPdf(const QString& path)
{
  ShowView(TPreviewKind::Pdf);
  return PdfDocument_->load(path) == QPdfDocument::Error::None;
}

void TFilePreview::ShowBatchPages()
{
  ShowView(TPreviewKind::Batch);
}

void TFilePreview::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // The PDF view lays its pages out again only when shown anew.
  if (Visible_ == TPreviewKind::Pdf && PdfView_->isVisible()) {
    PdfView_->hide();
    PdfView_->show();
    PdfView_->setFocus();
  }
}
