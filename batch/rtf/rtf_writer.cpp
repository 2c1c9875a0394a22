#include "batch/rtf/rtf_writer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

#include "batch/rtf/rtf_charset.h"

namespace {

constexpr std::string_view kDefaultFont = "Times New Roman";

// Characters beyond ASCII go out as \'hh when the code page has them, or
// always as \uN when the reader might decode bytes with a symbol font.
void AppendEscapedChar(std::string& out, char32_t cp, bool unicodeOnly = false)
{
  if (cp == '\\' || cp == '{' || cp == '}') {
    out += '\\';
    out += static_cast<char>(cp);
  } else if (cp == '\t') {
    out += "\\tab ";
  } else if (cp == 0x2028 || cp == '\n') {
    out += "\\line ";
  } else if (cp == 0x00A0) {
    out += "\\~";
  } else if (cp < 0x20) {
    // Other control characters have no place in a document.
  } else if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else {
    const int byte = unicodeOnly ? -1 : rtf_charset::ToCp1252(cp);
    char hex[8];
    if (byte >= 0) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\'";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      AppendEscapedChar(out, 0xD800 + (v >> 10));
      AppendEscapedChar(out, 0xDC00 + (v & 0x3FF));
    } else {
      // \uN takes a signed 16-bit number; "?" is the fallback for old readers.
      const int n = cp > 0x7FFF ? static_cast<int>(cp) - 0x10000 : static_cast<int>(cp);
      std::snprintf(hex, sizeof hex, "%d", n);
      out += "\\u";
      out += hex;
      out += '?';
    }
  }
}

void AppendEscaped(std::string& out, std::string_view utf8, bool unicodeOnly = false)
{
  std::size_t pos = 0;
  while (pos < utf8.size())
    AppendEscapedChar(out, rtf_charset::NextUtf8(utf8, pos), unicodeOnly);
}

void AppendWord(std::string& out, std::string_view word, int value)
{
  out += '\\';
  out += word;
  out += std::to_string(value);
}

class TRtfWriter {
 public:
  explicit TRtfWriter(const TRtfDocument& document) : FDoc(document) {}
  std::string Write();

 private:
  int FontIndex(const std::string& name);
  int ColorIndex(const std::optional<TRtfColor>& color);
  void CollectTables();
  void WriteHeader();
  void WriteListTables();
  void WriteParagraph(const TRtfParagraph& para);
  void WriteRun(const TRtfRun& run);

  const TRtfDocument& FDoc;
  std::string FOut;
  std::vector<std::string> FFonts;
  std::vector<TRtfColor> FColors;
  std::vector<int> FListIds;                         // model list ids in order; \ls = position + 1
  std::map<std::pair<int, int>, int> FLevelFormats;  // (list id, level) -> format
  std::map<std::pair<int, int>, int> FCounters;
};

// A font name as the font table can carry it: code page characters without
// the delimiters of the table and without control characters.
std::string TableFontName(const std::string& name)
{
  std::string out;
  for (const char c : rtf_charset::Utf8ToCp1252(name)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ';' || c == '{' || c == '}' || c == '\\' || byte < 0x20)
      continue;
    rtf_charset::AppendUtf8(out, rtf_charset::FromCp1252(byte));
  }
  const auto first = out.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : out.substr(first, out.find_last_not_of(' ') - first + 1);
}

int TRtfWriter::FontIndex(const std::string& original)
{
  const std::string name = TableFontName(original);
  if (name.empty())
    return 0;
  const auto it = std::find(FFonts.begin(), FFonts.end(), name);
  if (it != FFonts.end())
    return static_cast<int>(it - FFonts.begin());
  FFonts.push_back(name);
  return static_cast<int>(FFonts.size() - 1);
}

int TRtfWriter::ColorIndex(const std::optional<TRtfColor>& color)
{
  if (!color)
    return 0;
  const auto it = std::find(FColors.begin(), FColors.end(), *color);
  if (it != FColors.end())
    return static_cast<int>(it - FColors.begin()) + 1;
  FColors.push_back(*color);
  return static_cast<int>(FColors.size());
}

void TRtfWriter::CollectTables()
{
  const std::string defaultFont = TableFontName(FDoc.defaultFont);
  FFonts.push_back(defaultFont.empty() ? std::string(kDefaultFont) : defaultFont);
  for (const TRtfParagraph& para : FDoc.paragraphs) {
    for (const TRtfRun& run : para.runs) {
      FontIndex(run.format.fontName);
      ColorIndex(run.format.color);
      ColorIndex(run.format.background);
    }
    if (para.IsList()) {
      if (std::find(FListIds.begin(), FListIds.end(), para.listId) == FListIds.end())
        FListIds.push_back(para.listId);
      FLevelFormats.emplace(std::make_pair(para.listId, para.listLevel), para.listFormat);
    }
  }
}

void TRtfWriter::WriteHeader()
{
  FOut += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
  for (std::size_t i = 0; i < FFonts.size(); ++i) {
    FOut += "{";
    AppendWord(FOut, "f", static_cast<int>(i));
    FOut += "\\fnil\\fcharset0 ";
    for (const char c : rtf_charset::Utf8ToCp1252(FFonts[i])) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x80) {
        static constexpr char kHex[] = "0123456789abcdef";
        FOut += "\\'";
        FOut += kHex[byte >> 4];
        FOut += kHex[byte & 15];
      } else {
        FOut += c;
      }
    }
    FOut += ";}";
  }
  FOut += "}\r\n{\\colortbl;";
  for (const TRtfColor& c : FColors) {
    AppendWord(FOut, "red", c.red);
    AppendWord(FOut, "green", c.green);
    AppendWord(FOut, "blue", c.blue);
    FOut += ';';
  }
  FOut += "}\r\n";
  WriteListTables();
  FOut += "{\\*\\generator Kelvo 7;}\\viewkind4\r\n";
}

void TRtfWriter::WriteListTables()
{
  if (FListIds.empty())
    return;
  FOut += "{\\*\\listtable\r\n";
  for (std::size_t n = 0; n < FListIds.size(); ++n) {
    const int id = FListIds[n];
    int fallback = kRtfListBullet;
    for (int level = 0; level <= 8; ++level) {
      const auto it = FLevelFormats.find({id, level});
      if (it != FLevelFormats.end()) {
        fallback = it->second;
        break;
      }
    }
    FOut += "{\\list";
    AppendWord(FOut, "listtemplateid", static_cast<int>(n + 1));
    for (int level = 0; level <= 8; ++level) {
      const auto it = FLevelFormats.find({id, level});
      const int format = it != FLevelFormats.end() ? it->second : fallback;
      FOut += "{\\listlevel";
      AppendWord(FOut, "levelnfc", format);
      AppendWord(FOut, "levelnfcn", format);
      FOut += "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1";
      if (format == kRtfListBullet) {
        FOut += "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
      } else {
        // The level's own number followed by a full stop.
        char text[64];
        std::snprintf(text, sizeof text, "{\\leveltext\\'02\\'%02x.;}{\\levelnumbers\\'01;}", level);
        FOut += text;
      }
      AppendWord(FOut, "fi", -360);
      AppendWord(FOut, "li", 720 + 360 * level);
      FOut += "}";
    }
    AppendWord(FOut, "listid", static_cast<int>(n + 1));
    FOut += "}\r\n";
  }
  FOut += "}\r\n{\\*\\listoverridetable";
  for (std::size_t n = 0; n < FListIds.size(); ++n) {
    FOut += "{\\listoverride";
    AppendWord(FOut, "listid", static_cast<int>(n + 1));
    FOut += "\\listoverridecount0";
    AppendWord(FOut, "ls", static_cast<int>(n + 1));
    FOut += "}";
  }
  FOut += "}\r\n";
}

void TRtfWriter::WriteParagraph(const TRtfParagraph& para)
{
  FOut += "\\pard\\plain";
  switch (para.align) {
    case TRtfAlign::Left:
      FOut += "\\ql";
      break;
    case TRtfAlign::Center:
      FOut += "\\qc";
      break;
    case TRtfAlign::Right:
      FOut += "\\qr";
      break;
    case TRtfAlign::Justify:
      FOut += "\\qj";
      break;
  }
  if (para.leftIndent != 0)
    AppendWord(FOut, "li", para.leftIndent);
  if (para.rightIndent != 0)
    AppendWord(FOut, "ri", para.rightIndent);
  if (para.firstIndent != 0)
    AppendWord(FOut, "fi", para.firstIndent);
  if (para.spaceBefore != 0)
    AppendWord(FOut, "sb", para.spaceBefore);
  if (para.spaceAfter != 0)
    AppendWord(FOut, "sa", para.spaceAfter);
  if (para.IsList()) {
    const auto ls = std::find(FListIds.begin(), FListIds.end(), para.listId) - FListIds.begin() + 1;
    AppendWord(FOut, "ls", static_cast<int>(ls));
    AppendWord(FOut, "ilvl", para.listLevel);
    const int number = ++FCounters[{para.listId, para.listLevel}];
    FOut += " {\\listtext\\plain\\f0 ";
    AppendEscaped(FOut, para.listText.empty() ? RtfListMarker(para.listFormat, number) : para.listText, true);
    FOut += "\\tab}";
  }
  // Runs that come out with the same formatting are written as one.
  for (std::size_t i = 0; i < para.runs.size();) {
    TRtfRun run = para.runs[i];
    run.format.fontName = FFonts[static_cast<std::size_t>(FontIndex(run.format.fontName))];
    for (++i; i < para.runs.size(); ++i) {
      TRtfCharFormat next = para.runs[i].format;
      next.fontName = FFonts[static_cast<std::size_t>(FontIndex(next.fontName))];
      if (!(next == run.format))
        break;
      run.text += para.runs[i].text;
    }
    WriteRun(run);
  }
  if (para.ended)
    FOut += "\\par";
  FOut += "\r\n";
}

void TRtfWriter::WriteRun(const TRtfRun& run)
{
  if (run.text.empty())
    return;
  const TRtfCharFormat& f = run.format;
  FOut += "\\plain";
  AppendWord(FOut, "f", FontIndex(f.fontName));
  AppendWord(FOut, "fs", std::clamp(f.halfPoints, 2, 3276));
  if (f.bold)
    FOut += "\\b";
  if (f.italic)
    FOut += "\\i";
  if (f.underline)
    FOut += "\\ul";
  if (f.strike)
    FOut += "\\strike";
  if (f.vertical == TRtfVertical::Super)
    FOut += "\\super";
  else if (f.vertical == TRtfVertical::Sub)
    FOut += "\\sub";
  if (f.color)
    AppendWord(FOut, "cf", ColorIndex(f.color));
  if (f.background)
    AppendWord(FOut, "highlight", ColorIndex(f.background));
  FOut += ' ';
  AppendEscaped(FOut, run.text);
}

std::string TRtfWriter::Write()
{
  CollectTables();
  WriteHeader();
  for (const TRtfParagraph& para : FDoc.paragraphs)
    WriteParagraph(para);
  FOut += "}\r\n";
  return std::move(FOut);
}

}  // namespace

std::string WriteRtf(const TRtfDocument& document)
{
  return TRtfWriter(document).Write();
}
