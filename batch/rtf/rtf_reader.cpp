#include "batch/rtf/rtf_reader.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "batch/rtf/rtf_charset.h"
#include "batch/rtf/rtf_tokenizer.h"

namespace {

// Legitimate documents nest a few dozen groups at most.
constexpr int kMaxDepth = 256;
constexpr int kMaxUnicodeSkip = 16;
constexpr int kMaxListLevel = 8;

enum class TDest {
  Text,
  Skip,
  FontTable,
  ColorTable,
  ListTable,
  List,
  ListLevel,
  ListOverrideTable,
  ListOverride,
  ListText,
  Pn,
};

struct TParaState {
  TRtfAlign align = TRtfAlign::Left;
  int leftIndent = 0;
  int rightIndent = 0;
  int firstIndent = 0;
  int spaceBefore = 0;
  int spaceAfter = 0;
  int ls = 0;
  int ilvl = 0;
  int pnFormat = kRtfListNone;  // old-style (\pn) numbering of the paragraph
  int pnLevel = 0;
};

struct TState {
  TDest dest = TDest::Text;
  int font = -1;  // -1: the default font
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool hidden = false;
  TRtfVertical vertical = TRtfVertical::Normal;
  int color = 0;
  int background = 0;
  int unicodeSkip = 1;
  TParaState para;
};

struct TFontEntry {
  std::string name;
  int charset = 0;
};

struct TListDef {
  int id = 0;
  std::vector<int> levelFormats;
};

// Destinations whose content is never text of the document, also when a
// writer leaves out the \* that would mark them ignorable.
const std::unordered_set<std::string_view>& SkippedDestinations()
{
  static const std::unordered_set<std::string_view> names = {
      "stylesheet",   "info",         "pict",       "object",
      "header",       "headerl",      "headerr",    "headerf",
      "footer",       "footerl",      "footerr",    "footerf",
      "footnote",     "fldinst",      "nonshppict", "shp",
      "shpinst",      "shppict",      "themedata",  "colorschememapping",
      "latentstyles", "datastore",    "xmlnstbl",   "listpicture",
      "rsidtbl",      "generator",    "filetbl",    "revtbl",
      "pgdsctbl",     "template",     "bkmkstart",  "bkmkend",
      "annotation",   "atnid",        "atnauthor",  "comment",
      "txe",          "xe",           "tc",         "rxe",
      "userprops",    "mmathPr",      "author",     "operator",
      "title",        "subject",      "keywords",   "doccomm",
      "creatim",      "revtim",       "printim",    "buptim",
      "fchars",       "lchars",       "pnseclvl",   "wgrffmtfilter",
      "ftnsep",       "ftnsepc",      "ftncn",      "aftnsep",
      "aftnsepc",     "aftncn",       "docvar",     "formfield",
      "datafield",    "objdata",      "objclass",   "objname",
      "result",       "sp",           "sn",         "sv",
      "blipuid",      "passwordhash", "defchp",     "defpap",
      "private",      "listname",     "leveltext",  "levelnumbers",
      "panose",       "falt",         "fname",      "pntxta",
      "pntxtb",       "protusertbl",  "ud",         "upr"};
  return names;
}

class TRtfParser {
 public:
  explicit TRtfParser(std::string_view rtf) : FTokens(rtf) {}

  TRtfDocument Parse();

 private:
  void GroupStart();
  void GroupEnd();
  void ControlWord(const TRtfToken& token);
  void ControlSymbol(char symbol);
  bool OpenDestination(std::string_view name);
  void Text(std::string_view bytes);
  void Byte(unsigned char byte);
  void Emit(char32_t cp);
  void EndParagraph(bool ended);
  void CharacterWord(std::string_view name, bool hasParam, int param);
  bool ParagraphWord(std::string_view name, bool hasParam, int param);
  bool ConsumeSkip();
  TRtfCharFormat CurrentFormat() const;
  bool SymbolFont() const;
  int ListFormatOf(int ls, int level) const;
  void FinishFontEntry();

  TState& S() { return FStack.back(); }
  const TState& S() const { return FStack.back(); }

  TRtfTokenizer FTokens;
  std::vector<TState> FStack{TState{}};
  int FOverflow = 0;  // groups opened beyond kMaxDepth
  bool FRootClosed = false;
  bool FGroupJustOpened = false;
  bool FIgnorable = false;  // \* seen at the start of the current group
  int FSkip = 0;            // fallback characters still to skip after \u
  char32_t FHighSurrogate = 0;

  int FDefaultFont = 0;
  std::map<int, TFontEntry> FFonts;
  int FFontNumber = -1;  // entry of the font table being read
  int FFontCharset = 0;
  std::string FFontName;  // Windows-1252 bytes of the name being read

  std::vector<std::optional<TRtfColor>> FColors;
  int FRed = 0, FGreen = 0, FBlue = 0;
  bool FColorDefined = false;

  std::vector<TListDef> FLists;
  std::map<int, int> FOverrides;  // \ls number -> \listid
  int FOverrideId = 0;

  TRtfDocument FDoc;
  TRtfParagraph FPara;
  // The character format of the text is worked out again only after a change.
  TRtfCharFormat FFormat;
  bool FFormatDirty = true;
};

TRtfDocument TRtfParser::Parse()
{
  for (;;) {
    const TRtfToken token = FTokens.Next();
    if (token.kind == TRtfTokenKind::End || FRootClosed)
      break;
    const bool first = FGroupJustOpened;
    FGroupJustOpened = false;

    if (FOverflow > 0) {
      if (token.kind == TRtfTokenKind::GroupStart)
        ++FOverflow;
      else if (token.kind == TRtfTokenKind::GroupEnd)
        --FOverflow;
      continue;
    }

    switch (token.kind) {
      case TRtfTokenKind::GroupStart:
        GroupStart();
        break;
      case TRtfTokenKind::GroupEnd:
        GroupEnd();
        break;
      case TRtfTokenKind::ControlSymbol:
        if (token.symbol == '*' && first) {
          FIgnorable = true;
          FGroupJustOpened = true;  // the destination word follows
          break;
        }
        if (ConsumeSkip())
          break;
        ControlSymbol(token.symbol);
        break;
      case TRtfTokenKind::ControlWord:
        if (first || FIgnorable) {
          const bool ignorable = FIgnorable;
          FIgnorable = false;
          if (OpenDestination(token.name))
            break;
          if (ignorable) {
            S().dest = TDest::Skip;
            break;
          }
        }
        if (S().dest == TDest::Skip)
          break;
        if (ConsumeSkip())
          break;
        ControlWord(token);
        break;
      case TRtfTokenKind::HexChar:
        FIgnorable = false;
        if (S().dest == TDest::Skip || ConsumeSkip())
          break;
        Byte(token.byte);
        break;
      case TRtfTokenKind::Text:
        FIgnorable = false;
        if (S().dest != TDest::Skip)
          Text(token.text);
        break;
      case TRtfTokenKind::Binary:
        FIgnorable = false;
        ConsumeSkip();
        break;
      case TRtfTokenKind::End:
        break;
    }
  }

  if (!FPara.runs.empty() || !FPara.listText.empty())
    EndParagraph(false);
  const auto def = FFonts.find(FDefaultFont);
  if (def != FFonts.end())
    FDoc.defaultFont = def->second.name;
  return std::move(FDoc);
}

void TRtfParser::GroupStart()
{
  FFormatDirty = true;
  FSkip = 0;
  FIgnorable = false;
  if (FStack.size() > kMaxDepth) {
    FOverflow = 1;
    return;
  }
  FStack.push_back(S());
  FGroupJustOpened = true;
}

void TRtfParser::GroupEnd()
{
  FFormatDirty = true;
  FSkip = 0;
  FIgnorable = false;
  if (FStack.size() <= 1) {
    // A brace with no group to close ends the document.
    FRootClosed = true;
    return;
  }
  if (FStack.size() == 2 && (!FPara.runs.empty() || !FPara.listText.empty())) {
    // The document ends; its open last paragraph keeps the formats of the root group.
    EndParagraph(false);
  }
  const TState closed = S();
  FStack.pop_back();
  switch (closed.dest) {
    case TDest::FontTable:
      if (S().dest != TDest::FontTable)
        FinishFontEntry();
      break;
    case TDest::Pn:
      // The numbering of a \pn group belongs to the paragraph around it.
      if (S().dest == TDest::Text || S().dest == TDest::ListText) {
        S().para.pnFormat = closed.para.pnFormat;
        S().para.pnLevel = closed.para.pnLevel;
      }
      break;
    default:
      break;
  }
  if (FStack.size() == 1)
    FRootClosed = true;
}

bool TRtfParser::OpenDestination(std::string_view name)
{
  TState& s = S();
  if (s.dest == TDest::Skip)
    return true;
  if (name == "fonttbl") {
    s.dest = TDest::FontTable;
    FFontNumber = -1;
    FFontName.clear();
    return true;
  }
  if (name == "colortbl") {
    s.dest = TDest::ColorTable;
    return true;
  }
  if (name == "listtable") {
    s.dest = TDest::ListTable;
    return true;
  }
  if (name == "listoverridetable") {
    s.dest = TDest::ListOverrideTable;
    return true;
  }
  if (name == "list" && s.dest == TDest::ListTable) {
    s.dest = TDest::List;
    FLists.emplace_back();
    return true;
  }
  if (name == "listlevel" && s.dest == TDest::List) {
    s.dest = TDest::ListLevel;
    FLists.back().levelFormats.push_back(kRtfListDecimal);
    return true;
  }
  if (name == "listoverride" && s.dest == TDest::ListOverrideTable) {
    s.dest = TDest::ListOverride;
    FOverrideId = 0;
    return true;
  }
  if (name == "listtext" || name == "pntext") {
    if (s.dest == TDest::Text) {
      s.dest = TDest::ListText;
      FPara.listText.clear();
    } else {
      s.dest = TDest::Skip;
    }
    return true;
  }
  if (name == "pn") {
    s.dest = s.dest == TDest::Text ? TDest::Pn : TDest::Skip;
    if (s.dest == TDest::Pn) {
      s.para.pnFormat = kRtfListDecimal;
      s.para.pnLevel = 0;
    }
    return true;
  }
  if (name == "fldrslt")
    return true;
  if (SkippedDestinations().count(name)) {
    s.dest = TDest::Skip;
    return true;
  }
  return false;
}

bool TRtfParser::ConsumeSkip()
{
  if (FSkip <= 0)
    return false;
  --FSkip;
  return true;
}

void TRtfParser::ControlSymbol(char symbol)
{
  switch (symbol) {
    case '\\':
    case '{':
    case '}':
      Byte(static_cast<unsigned char>(symbol));
      break;
    case '~':
      Emit(0x00A0);
      break;
    case '_':
      Emit(0x2011);
      break;
    case '\t':
      Emit('\t');
      break;
    default:
      // \- (optional hyphen), \: and \| have no visible text here.
      break;
  }
}

void TRtfParser::ControlWord(const TRtfToken& token)
{
  const std::string_view name = token.name;
  const bool hasParam = token.hasParam;
  const int param = token.param;
  TState& s = S();
  FFormatDirty = true;

  switch (s.dest) {
    case TDest::FontTable:
      if (name == "f" && hasParam) {
        FinishFontEntry();
        FFontNumber = param;
        FFontCharset = 0;
        FFontName.clear();
      } else if (name == "fcharset" && hasParam) {
        FFontCharset = param;
      }
      return;
    case TDest::ColorTable:
      if (name == "red" || name == "green" || name == "blue") {
        const int v = std::clamp(hasParam ? param : 0, 0, 255);
        (name == "red" ? FRed : name == "green" ? FGreen : FBlue) = v;
        FColorDefined = true;
      }
      return;
    case TDest::List:
      if (name == "listid" && hasParam)
        FLists.back().id = param;
      return;
    case TDest::ListLevel:
      if ((name == "levelnfc" || name == "levelnfcn") && hasParam)
        FLists.back().levelFormats.back() = param;
      return;
    case TDest::ListOverride:
      if (name == "listid" && hasParam)
        FOverrideId = param;
      else if (name == "ls" && hasParam)
        FOverrides[param] = FOverrideId;
      return;
    case TDest::Pn:
      if (name == "pnlvlblt")
        s.para.pnFormat = kRtfListBullet;
      else if (name == "pnlvl" && hasParam)
        s.para.pnLevel = std::clamp(param - 1, 0, kMaxListLevel);
      else if (name == "pndec" || name == "pnlvlbody" || name == "pnlvlcont")
        s.para.pnFormat = s.para.pnFormat == kRtfListBullet && name != "pndec" ? kRtfListBullet : kRtfListDecimal;
      else if (name == "pnucrm")
        s.para.pnFormat = kRtfListUpperRoman;
      else if (name == "pnlcrm")
        s.para.pnFormat = kRtfListLowerRoman;
      else if (name == "pnucltr")
        s.para.pnFormat = kRtfListUpperLetter;
      else if (name == "pnlcltr")
        s.para.pnFormat = kRtfListLowerLetter;
      return;
    case TDest::ListTable:
    case TDest::ListOverrideTable:
    case TDest::Skip:
      return;
    case TDest::Text:
    case TDest::ListText:
      break;
  }

  if (name == "par" || name == "sect" || name == "row") {
    if (s.dest == TDest::Text)
      EndParagraph(true);
  } else if (name == "line") {
    Emit(0x2028);
  } else if (name == "tab" || name == "cell" || name == "nestcell") {
    Emit('\t');
  } else if (name == "u" && hasParam) {
    char32_t cp = static_cast<char32_t>(param < 0 ? param + 65536 : param) & 0xFFFF;
    FSkip = s.unicodeSkip;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      FHighSurrogate = cp;
      return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      if (FHighSurrogate == 0)
        return;
      cp = 0x10000 + ((FHighSurrogate - 0xD800) << 10) + (cp - 0xDC00);
    }
    FHighSurrogate = 0;
    Emit(cp);
  } else if (name == "uc" && hasParam) {
    s.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip);
  } else if (name == "deff" && hasParam) {
    FDefaultFont = param;
  } else if (name == "emdash") {
    Emit(0x2014);
  } else if (name == "endash") {
    Emit(0x2013);
  } else if (name == "emspace") {
    Emit(0x2003);
  } else if (name == "enspace") {
    Emit(0x2002);
  } else if (name == "qmspace") {
    Emit(0x2005);
  } else if (name == "bullet") {
    Emit(0x2022);
  } else if (name == "lquote") {
    Emit(0x2018);
  } else if (name == "rquote") {
    Emit(0x2019);
  } else if (name == "ldblquote") {
    Emit(0x201C);
  } else if (name == "rdblquote") {
    Emit(0x201D);
  } else if (!ParagraphWord(name, hasParam, param)) {
    CharacterWord(name, hasParam, param);
  }
}

bool TRtfParser::ParagraphWord(std::string_view name, bool hasParam, int param)
{
  TParaState& p = S().para;
  // Indents are clamped to a page so that garbage cannot make huge margins.
  const int twips = std::clamp(hasParam ? param : 0, -31680, 31680);
  if (name == "pard") {
    p = TParaState{};
  } else if (name == "ql") {
    p.align = TRtfAlign::Left;
  } else if (name == "qc") {
    p.align = TRtfAlign::Center;
  } else if (name == "qr") {
    p.align = TRtfAlign::Right;
  } else if (name == "qj" || name == "qd") {
    p.align = TRtfAlign::Justify;
  } else if (name == "li") {
    p.leftIndent = twips;
  } else if (name == "ri") {
    p.rightIndent = twips;
  } else if (name == "fi") {
    p.firstIndent = twips;
  } else if (name == "sb") {
    p.spaceBefore = std::max(0, twips);
  } else if (name == "sa") {
    p.spaceAfter = std::max(0, twips);
  } else if (name == "ls") {
    p.ls = hasParam ? param : 0;
  } else if (name == "ilvl") {
    p.ilvl = std::clamp(hasParam ? param : 0, 0, kMaxListLevel);
  } else {
    return false;
  }
  return true;
}

void TRtfParser::CharacterWord(std::string_view name, bool hasParam, int param)
{
  TState& s = S();
  // A toggle without parameter, or with a non-zero one, switches on.
  const bool on = !hasParam || param != 0;
  if (name == "plain") {
    s.font = -1;
    s.halfPoints = 24;
    s.bold = s.italic = s.underline = s.strike = s.hidden = false;
    s.vertical = TRtfVertical::Normal;
    s.color = 0;
    s.background = 0;
  } else if (name == "b") {
    s.bold = on;
  } else if (name == "i") {
    s.italic = on;
  } else if (name == "ulnone") {
    s.underline = false;
  } else if (name == "ul" || (name.size() > 2 && name.substr(0, 2) == "ul" && name != "ulc")) {
    s.underline = on;
  } else if (name == "strike" || name == "striked") {
    s.strike = on;
  } else if (name == "v") {
    s.hidden = on;
  } else if (name == "f" && hasParam) {
    s.font = param;
  } else if (name == "fs" && hasParam) {
    s.halfPoints = std::clamp(param, 2, 3276);
  } else if (name == "cf") {
    s.color = hasParam ? param : 0;
  } else if (name == "cb" || name == "highlight" || name == "chcbpat") {
    s.background = hasParam ? param : 0;
  } else if (name == "super") {
    s.vertical = TRtfVertical::Super;
  } else if (name == "sub") {
    s.vertical = TRtfVertical::Sub;
  } else if (name == "nosupersub") {
    s.vertical = TRtfVertical::Normal;
  } else if (name == "up") {
    s.vertical = on ? TRtfVertical::Super : TRtfVertical::Normal;
  } else if (name == "dn") {
    s.vertical = on ? TRtfVertical::Sub : TRtfVertical::Normal;
  }
}

void TRtfParser::Text(std::string_view bytes)
{
  for (const char c : bytes) {
    if (FSkip > 0) {
      --FSkip;
      continue;
    }
    Byte(static_cast<unsigned char>(c));
  }
}

void TRtfParser::Byte(unsigned char byte)
{
  TState& s = S();
  switch (s.dest) {
    case TDest::FontTable:
      if (byte == ';')
        FinishFontEntry();
      else if (byte >= 0x20)
        FFontName.push_back(static_cast<char>(byte));
      return;
    case TDest::ColorTable:
      if (byte == ';') {
        if (FColorDefined)
          FColors.push_back(TRtfColor{static_cast<std::uint8_t>(FRed), static_cast<std::uint8_t>(FGreen),
                                      static_cast<std::uint8_t>(FBlue)});
        else
          FColors.push_back(std::nullopt);
        FRed = FGreen = FBlue = 0;
        FColorDefined = false;
      }
      return;
    case TDest::Text:
    case TDest::ListText:
      break;
    default:
      return;
  }
  // Line ends in the source are not text; other control bytes are noise.
  if (byte == '\t') {
    Emit('\t');
    return;
  }
  if (byte < 0x20)
    return;
  // Symbol fonts matter for list markers only; body text keeps its code page.
  const bool symbol = s.dest == TDest::ListText && SymbolFont();
  Emit(symbol ? rtf_charset::FromSymbolFont(byte) : rtf_charset::FromCp1252(byte));
}

void TRtfParser::Emit(char32_t cp)
{
  // Control characters (also as \uN) are not text; tab is the one exception.
  if (cp < 0x20 && cp != '\t')
    return;
  const TState& s = S();
  if (s.dest == TDest::ListText) {
    rtf_charset::AppendUtf8(FPara.listText, cp);
    return;
  }
  if (s.dest != TDest::Text || s.hidden)
    return;
  if (FFormatDirty) {
    FFormat = CurrentFormat();
    FFormatDirty = false;
    if (!FPara.runs.empty() && !(FPara.runs.back().format == FFormat))
      FPara.runs.push_back(TRtfRun{{}, FFormat});
  }
  if (FPara.runs.empty())
    FPara.runs.push_back(TRtfRun{{}, FFormat});
  rtf_charset::AppendUtf8(FPara.runs.back().text, cp);
}

TRtfCharFormat TRtfParser::CurrentFormat() const
{
  const TState& s = S();
  TRtfCharFormat f;
  // A font number missing from the table falls back to the default font.
  auto font = FFonts.find(s.font < 0 ? FDefaultFont : s.font);
  if (font == FFonts.end())
    font = FFonts.find(FDefaultFont);
  if (font != FFonts.end())
    f.fontName = font->second.name;
  f.halfPoints = s.halfPoints;
  f.bold = s.bold;
  f.italic = s.italic;
  f.underline = s.underline;
  f.strike = s.strike;
  f.vertical = s.vertical;
  if (s.color > 0 && static_cast<std::size_t>(s.color) < FColors.size())
    f.color = FColors[static_cast<std::size_t>(s.color)];
  if (s.background > 0 && static_cast<std::size_t>(s.background) < FColors.size())
    f.background = FColors[static_cast<std::size_t>(s.background)];
  return f;
}

bool TRtfParser::SymbolFont() const
{
  const auto font = FFonts.find(S().font < 0 ? FDefaultFont : S().font);
  if (font == FFonts.end())
    return false;
  return font->second.charset == 2 || font->second.name == "Symbol" || font->second.name == "Wingdings";
}

void TRtfParser::FinishFontEntry()
{
  if (FFontNumber < 0)
    return;
  std::string name;
  for (const char c : FFontName)
    rtf_charset::AppendUtf8(name, rtf_charset::FromCp1252(static_cast<unsigned char>(c)));
  // Trim the blanks writers put around names.
  const auto first = name.find_first_not_of(' ');
  name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
  // A font without a name cannot be shown; its text takes the default font.
  if (name.empty())
    FFonts.erase(FFontNumber);
  else
    FFonts[FFontNumber] = TFontEntry{name, FFontCharset};
  FFontNumber = -1;
  FFontName.clear();
}

int TRtfParser::ListFormatOf(int ls, int level) const
{
  const auto over = FOverrides.find(ls);
  const int id = over != FOverrides.end() ? over->second : ls;
  for (const TListDef& list : FLists) {
    if (list.id != id || list.levelFormats.empty())
      continue;
    const std::size_t index = std::min(static_cast<std::size_t>(level), list.levelFormats.size() - 1);
    return list.levelFormats[index];
  }
  return kRtfListNone;
}

void TRtfParser::EndParagraph(bool ended)
{
  const TParaState& p = S().para;
  FPara.align = p.align;
  FPara.leftIndent = p.leftIndent;
  FPara.rightIndent = p.rightIndent;
  FPara.firstIndent = p.firstIndent;
  FPara.spaceBefore = p.spaceBefore;
  FPara.spaceAfter = p.spaceAfter;
  FPara.ended = ended;

  // Drop the tab that ends a list marker, and the blanks around it.
  std::string& marker = FPara.listText;
  while (!marker.empty() && (marker.back() == '\t' || marker.back() == ' '))
    marker.pop_back();
  const auto lead = marker.find_first_not_of(" \t");
  marker.erase(0, lead == std::string::npos ? marker.size() : lead);

  if (p.ls > 0) {
    FPara.listId = p.ls;
    FPara.listLevel = p.ilvl;
    FPara.listFormat = ListFormatOf(p.ls, p.ilvl);
    if (FPara.listFormat == kRtfListNone) {
      // A list without a usable table entry: judge by its marker.
      FPara.listFormat = !marker.empty() && marker[0] >= '0' && marker[0] <= '9' ? kRtfListDecimal : kRtfListBullet;
    }
    if (FPara.listFormat == 255)  // "no number": still a list item
      FPara.listFormat = kRtfListBullet;
  } else if (p.pnFormat != kRtfListNone) {
    // Old-style numbering has no list ids; one list per format and level.
    FPara.listFormat = p.pnFormat;
    FPara.listLevel = p.pnLevel;
    FPara.listId = -1 - p.pnFormat;
  } else if (!marker.empty()) {
    FPara.listFormat = marker[0] >= '0' && marker[0] <= '9' ? kRtfListDecimal : kRtfListBullet;
    FPara.listId = -1 - FPara.listFormat;
  }
  if (FPara.listFormat != kRtfListNone && FPara.listFormat != kRtfListBullet && FPara.listFormat > kRtfListLowerLetter)
    FPara.listFormat = kRtfListDecimal;

  FDoc.paragraphs.push_back(std::move(FPara));
  FPara = TRtfParagraph{};
}

}  // namespace

bool IsRtf(std::string_view bytes)
{
  return bytes.substr(0, 5) == "{\\rtf";
}

TRtfDocument ReadRtf(std::string_view rtf)
{
  return TRtfParser(rtf).Parse();
}
