#pragma once
// Plain text of a rich-text notes document, as the notes-format test and the
// text exports need it. Windows-1252 bytes in and out.

#include <string>
#include <string_view>

#include "batch/rtf/rtf_document.h"

// A text that does not begin with "{\rtf" comes back unchanged. Otherwise
// every paragraph becomes one line ended by CR LF (the last one only when the
// document closed it with a paragraph mark), a line break inside a paragraph
// also ends a line, and list items start with their marker and a tab.
std::string RtfToPlainText(std::string_view rtf);

// The same text as UTF-8, from a document already read.
std::string RtfDocumentToText(const TRtfDocument& document);
