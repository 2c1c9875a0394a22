#pragma once
// Rich-text notes between RTF bytes and the editor's QTextDocument: fonts,
// sizes, bold, italic, underline, strike-out, super- and subscript, colours,
// alignment, indents, spacing, bulleted and numbered lists, paragraphs, line
// breaks and tabs. The RTF side is the core library's document model.

#include <QByteArray>
#include <string>
#include <string_view>

#include "batch/rtf/rtf_document.h"

class QTextDocument;

// Replaces the document's content with the model.
void FillTextDocument(const TRtfDocument& model, QTextDocument& document);
// The model of the document's content.
TRtfDocument RtfModelOf(const QTextDocument& document);

// Loads RTF into the document; false (document unchanged) when the bytes are not RTF.
bool LoadRtf(std::string_view rtf, QTextDocument& document);
bool LoadRtf(const QByteArray& rtf, QTextDocument& document);
// The document as RTF (ASCII bytes, code page 1252).
std::string SaveRtf(const QTextDocument& document);
