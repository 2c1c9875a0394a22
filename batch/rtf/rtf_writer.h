#pragma once
// Writes the document model as RTF that word processors read with the same
// text and formatting: ANSI code page 1252, a font and a colour table, \uN for
// characters outside the code page, lists as a list table with \ls numbers.
// The output is plain ASCII.

#include <string>

#include "batch/rtf/rtf_document.h"

std::string WriteRtf(const TRtfDocument& document);
