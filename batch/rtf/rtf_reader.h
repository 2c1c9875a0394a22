#pragma once
// Reads RTF into the neutral document model. Any input gives a document:
// unknown destinations are skipped, broken escapes and unbalanced braces are
// tolerated, and nesting deeper than a fixed bound is ignored.

#include <string_view>

#include "batch/rtf/rtf_document.h"

// True when the bytes begin like an RTF document ("{\rtf").
bool IsRtf(std::string_view bytes);

TRtfDocument ReadRtf(std::string_view rtf);
