#pragma once
// A neutral model of a rich-text document: paragraphs of runs with the
// formatting the notes editor knows. The reader fills it from RTF, the writer
// turns it back into RTF, and the desktop program maps it to and from its
// editor; no part of it depends on a user-interface library.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TRtfColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const TRtfColor&, const TRtfColor&) = default;
};

enum class TRtfVertical { Normal, Super, Sub };

struct TRtfCharFormat {
  std::string fontName;  // UTF-8; empty = the document's default font
  int halfPoints = 24;   // font size in half points (\fs)
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  TRtfVertical vertical = TRtfVertical::Normal;
  std::optional<TRtfColor> color;       // none = automatic (black)
  std::optional<TRtfColor> background;  // none = no highlight
  friend bool operator==(const TRtfCharFormat&, const TRtfCharFormat&) = default;
};

// Text is UTF-8. A line break inside a paragraph (\line) is U+2028, a tab '\t'.
struct TRtfRun {
  std::string text;
  TRtfCharFormat format;
  friend bool operator==(const TRtfRun&, const TRtfRun&) = default;
};

enum class TRtfAlign { Left, Center, Right, Justify };

// List number formats use the RTF \levelnfc numbers.
inline constexpr int kRtfListNone = -1;
inline constexpr int kRtfListDecimal = 0;
inline constexpr int kRtfListUpperRoman = 1;
inline constexpr int kRtfListLowerRoman = 2;
inline constexpr int kRtfListUpperLetter = 3;
inline constexpr int kRtfListLowerLetter = 4;
inline constexpr int kRtfListBullet = 23;

// The marker of item number (from 1) of a list of that format: "3.", "c.",
// "iii.", or the bullet.
std::string RtfListMarker(int format, int number);

struct TRtfParagraph {
  std::vector<TRtfRun> runs;
  TRtfAlign align = TRtfAlign::Left;
  int leftIndent = 0;   // twips
  int rightIndent = 0;  // twips
  int firstIndent = 0;  // twips, negative for a hanging indent
  int spaceBefore = 0;  // twips
  int spaceAfter = 0;   // twips
  int listFormat = kRtfListNone;
  int listId = 0;        // paragraphs of one list share it (the \ls number)
  int listLevel = 0;     // 0-8
  std::string listText;  // marker as the file gave it ("•", "1."), UTF-8
  bool ended = true;     // closed by a paragraph mark

  bool IsList() const { return listFormat != kRtfListNone; }
  std::string Text() const;
};

struct TRtfDocument {
  std::vector<TRtfParagraph> paragraphs;
  std::string defaultFont;  // the \deff font, UTF-8
};
