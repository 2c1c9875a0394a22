#pragma once
// Which preview a file gets, decided from its extension and the preview switches.

#include <QString>

enum class TPreviewKind {
  HeaderOnly,  // any other file, or its preview switched off
  Picture,     // "GIF", "BMP", "JPG", "JPEG"
  Document,    // "DOC", "XLS", "RTF" (embedded document view)
  PlainText,   // "TXT", "INI", "LOG"
  Pdf,         // "PDF"
  Batch,       // "KV7": the window's batch pages
};

struct TPreviewSwitches {
  bool PicturePreview = true;
  bool OLEPreview = true;
  bool PDFPreview = true;
};

// Upper-cased extension without the point ("KV7"); empty when the name has none.
QString UpperExtension(const QString& path);

TPreviewKind PreviewKindFor(const QString& upperExtension, const TPreviewSwitches& switches);
