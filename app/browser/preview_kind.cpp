#include "app/browser/preview_kind.h"

#include <QFileInfo>

QString UpperExtension(const QString& path)
{
  // The suffix after the last point of the name itself; a point in a folder name does not count.
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0)
    return {};
  return name.mid(dot + 1).toUpper();
}

TPreviewKind PreviewKindFor(const QString& ext, const TPreviewSwitches& switches)
{
  if (ext == u"KV7")
    return TPreviewKind::Batch;
  if (ext == u"GIF" || ext == u"BMP" || ext == u"JPG" || ext == u"JPEG")
    return switches.PicturePreview ? TPreviewKind::Picture : TPreviewKind::HeaderOnly;
  if (ext == u"DOC" || ext == u"XLS" || ext == u"RTF")
    return switches.OLEPreview ? TPreviewKind::Document : TPreviewKind::HeaderOnly;
  if (ext == u"TXT" || ext == u"INI" || ext == u"LOG")
    return switches.OLEPreview ? TPreviewKind::PlainText : TPreviewKind::HeaderOnly;
  if (ext == u"PDF")
    return switches.PDFPreview ? TPreviewKind::Pdf : TPreviewKind::HeaderOnly;
  return TPreviewKind::HeaderOnly;
}
