#include "batch/rtf/rtf_to_text.h"

#include <map>
#include <utility>

#include "batch/rtf/rtf_charset.h"
#include "batch/rtf/rtf_reader.h"

std::string RtfDocumentToText(const TRtfDocument& document)
{
  std::string text;
  std::map<std::pair<int, int>, int> counters;
  for (const TRtfParagraph& para : document.paragraphs) {
    if (para.IsList()) {
      const int number = ++counters[{para.listId, para.listLevel}];
      text += para.listText.empty() ? RtfListMarker(para.listFormat, number) : para.listText;
      text += '\t';
    }
    for (const TRtfRun& run : para.runs) {
      std::size_t pos = 0;
      while (pos < run.text.size()) {
        const std::size_t start = pos;
        const char32_t cp = rtf_charset::NextUtf8(run.text, pos);
        if (cp == 0x2028)
          text += "\r\n";
        else
          text.append(run.text, start, pos - start);
      }
    }
    if (para.ended)
      text += "\r\n";
  }
  return text;
}

std::string RtfToPlainText(std::string_view rtf)
{
  if (!IsRtf(rtf))
    return std::string(rtf);
  return rtf_charset::Utf8ToCp1252(RtfDocumentToText(ReadRtf(rtf)));
}
