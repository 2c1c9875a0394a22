#pragma once
// The preview area below the file list: a file header (icon, name, folder) above at most
// one of the picture view, the embedded-document view, the plain text view, the PDF view
// or the window's batch pages.

#include <QWidget>
#include <functional>

#include "app/browser/preview_kind.h"

class QLabel;
class QPdfDocument;
class QPdfView;
class QPlainTextEdit;
class QStackedWidget;
class QTextDocument;
class QTextEdit;
class TOfficeConverter;
class TPictureView;

// Reads RTF bytes into a rich-text document; false when the text is not usable RTF.
using TRtfLoader = std::function<bool(const QByteArray& rtf, QTextDocument& document)>;

class TFilePreview : public QWidget {
  Q_OBJECT
 public:
  explicit TFilePreview(QWidget* parent = nullptr);
  ~TFilePreview() override;

  // The window's batch page control; the preview shows and hides it, the window keeps owning it
  // (it is reparented into the preview area).
  void SetBatchPages(QWidget* pages);
  void SetRtfLoader(TRtfLoader loader) { RtfLoader_ = std::move(loader); }

  void SetHeader(const QString& path);
  void ClearHeader();
  // Hides every view (the file header stays).
  void HideAll();

  // Each shows its view and loads the file; a file that cannot be read leaves the view empty.
  bool ShowPicture(const QString& path);
  void ShowDocument(const QString& path);
  bool ShowPlainText(const QString& path);
  bool ShowPdf(const QString& path);
  void ShowBatchPages();

  TPreviewKind VisibleKind() const { return Visible_; }

  TPictureView* PictureView() const { return PictureView_; }
  QPlainTextEdit* TextView() const { return TextView_; }
  QTextEdit* RichTextView() const { return RichView_; }
  QPdfView* PdfView() const { return PdfView_; }
  QPdfDocument* PdfDocument() const { return PdfDocument_; }
  QPdfDocument* ConvertedDocument() const { return DocPdfDocument_; }
  QLabel* HeaderName() const { return HeaderName_; }
  QLabel* HeaderFolder() const { return HeaderFolder_; }
  QLabel* HeaderIcon() const { return HeaderIcon_; }
  QLabel* DocumentMessage() const { return DocMessage_; }

  // Plain text files are shown up to this size; the rest is cut with a note.
  static constexpr qint64 kMaxTextBytes = 32 * 1024 * 1024;

 signals:
  // A converted word-processor or spreadsheet document is on screen (or failed to convert).
  void documentReady(bool ok);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowView(TPreviewKind kind);
  void ShowDocumentMessage(const QString& text);

  TPreviewKind Visible_ = TPreviewKind::HeaderOnly;
  TRtfLoader RtfLoader_;
  QString DocumentPath_;

  QLabel* HeaderIcon_ = nullptr;
  QLabel* HeaderName_ = nullptr;
  QLabel* HeaderFolder_ = nullptr;
  QStackedWidget* Stack_ = nullptr;
  QWidget* EmptyPage_ = nullptr;
  TPictureView* PictureView_ = nullptr;
  QStackedWidget* DocStack_ = nullptr;
  QTextEdit* RichView_ = nullptr;
  QPdfView* DocPdfView_ = nullptr;
  QPdfDocument* DocPdfDocument_ = nullptr;
  QLabel* DocMessage_ = nullptr;
  QPlainTextEdit* TextView_ = nullptr;
  QPdfView* PdfView_ = nullptr;
  QPdfDocument* PdfDocument_ = nullptr;
  QWidget* BatchPages_ = nullptr;
  TOfficeConverter* Converter_ = nullptr;
};
