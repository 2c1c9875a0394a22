/*
 * Converts rich text both ways between the RTF document model and a QTextDocument. Filling walks
 * the model's paragraphs, turning each into a block with its block and character formats, joining
 * list paragraphs to QTextLists and inserting their runs. Reading walks the blocks back, turning
 * pixel margins into twips, rebuilding list ids, levels and indents, and merging fragments with
 * equal formats. LoadRtf checks the bytes with IsRtf before it touches the document. SaveRtf
 * writes the model that RtfModelOf reads back.
 */
#include "report/rtf_text_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <cmath>
#include <map>

#include "batch/rtf/rtf_reader.h"
#include "batch/rtf/rtf_writer.h"

namespace {

// Margins are twips in RTF and pixels (at 96 dpi) in the document.
constexpr double kTwipsPerPixel = 15.0;
// 360 twips is a quarter inch (1440 twips to the inch).
constexpr int kListIndentTwips = 360;

// For example, 720 twips (half an inch) gives 48 pixels.
double ToPixels(int twips)
{
  return twips / kTwipsPerPixel;
}

int ToTwips(double pixels)
{
  // Rounded to the nearest twip: 10.5 pixels give 157.5, stored as 158.
  return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

QColor ToQColor(const TRtfColor& c)
{
  return QColor(c.red, c.green, c.blue);
}

TRtfColor ToRtfColor(const QColor& c)
{
  return TRtfColor{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue())};
}

// Bullets change shape with nesting depth: level 0 is a disc, 1 a circle, 2 a square, and 3 starts
// over with a disc.
QTextListFormat::Style ListStyle(int format, int level)
{
  switch (format) {
    case kRtfListDecimal:
      return QTextListFormat::ListDecimal;
    case kRtfListUpperRoman:
      return QTextListFormat::ListUpperRoman;
    case kRtfListLowerRoman:
      return QTextListFormat::ListLowerRoman;
    case kRtfListUpperLetter:
      return QTextListFormat::ListUpperAlpha;
    case kRtfListLowerLetter:
      return QTextListFormat::ListLowerAlpha;
    default:
      // Nested bullets change their shape as word processors show them.
      return level % 3 == 0   ? QTextListFormat::ListDisc
             : level % 3 == 1 ? QTextListFormat::ListCircle
                              : QTextListFormat::ListSquare;
  }
}

// Every unnumbered style becomes a bullet; on loading, the bullet's shape comes back from the
// level.
int ListFormatOf(QTextListFormat::Style style)
{
  switch (style) {
    case QTextListFormat::ListDecimal:
      return kRtfListDecimal;
    case QTextListFormat::ListUpperRoman:
      return kRtfListUpperRoman;
    case QTextListFormat::ListLowerRoman:
      return kRtfListLowerRoman;
    case QTextListFormat::ListUpperAlpha:
      return kRtfListUpperLetter;
    case QTextListFormat::ListLowerAlpha:
      return kRtfListLowerLetter;
    default:
      return kRtfListBullet;
  }
}

QTextCharFormat CharFormatOf(const TRtfCharFormat& f)
{
  QTextCharFormat format;
  if (!f.fontName.empty())
    format.setFontFamilies({QString::fromStdString(f.fontName)});
  // RTF sizes are in half points, so 24 is 12 points.
  format.setFontPointSize(f.halfPoints / 2.0);
  format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(f.italic);
  format.setFontUnderline(f.underline);
  format.setFontStrikeOut(f.strike);
  if (f.vertical == TRtfVertical::Super)
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  else if (f.vertical == TRtfVertical::Sub)
    format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  if (f.color)
    format.setForeground(ToQColor(*f.color));
  if (f.background)
    format.setBackground(ToQColor(*f.background));
  return format;
}

TRtfCharFormat RtfFormatOf(const QTextCharFormat& format, const QFont& defaultFont)
{
  TRtfCharFormat f;
  const QStringList families = format.fontFamilies().toStringList();
  f.fontName = (!families.isEmpty() ? families.first() : defaultFont.family()).toStdString();
  double points = format.fontPointSize();
  // With no size of its own, a fragment takes the default font's size, or 12 points if that has
  // none.
  if (points <= 0)
    points = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : 12.0;
  // Kept within 2 to 3276 half points. For example, 11.3 points becomes 23.
  f.halfPoints = std::clamp(static_cast<int>(std::lround(points * 2)), 2, 3276);
  // Weights above Medium, from DemiBold up, count as bold.
  f.bold = format.fontWeight() > QFont::Medium;
  f.italic = format.fontItalic();
  f.underline = format.fontUnderline();
  f.strike = format.fontStrikeOut();
  if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
    f.vertical = TRtfVertical::Super;
  else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
    f.vertical = TRtfVertical::Sub;
  // Colours are written only when set explicitly, so text in the default colour keeps no colour.
  if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
    f.color = ToRtfColor(format.foreground().color());
  if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
    f.background = ToRtfColor(format.background().color());
  return f;
}

QTextBlockFormat BlockFormatOf(const TRtfParagraph& p)
{
  QTextBlockFormat format;
  switch (p.align) {
    case TRtfAlign::Left:
      format.setAlignment(Qt::AlignLeft);
      break;
    case TRtfAlign::Center:
      format.setAlignment(Qt::AlignHCenter);
      break;
    case TRtfAlign::Right:
      format.setAlignment(Qt::AlignRight);
      break;
    case TRtfAlign::Justify:
      format.setAlignment(Qt::AlignJustify);
      break;
  }
  // The list draws the indent of its items itself.
  if (!p.IsList()) {
    format.setLeftMargin(ToPixels(p.leftIndent));
    format.setTextIndent(ToPixels(p.firstIndent));
  }
  format.setRightMargin(ToPixels(p.rightIndent));
  format.setTopMargin(ToPixels(p.spaceBefore));
  format.setBottomMargin(ToPixels(p.spaceAfter));
  return format;
}

}  // namespace

void FillTextDocument(const TRtfDocument& model, QTextDocument& document)
{
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  std::map<std::pair<int, int>, QTextList*> lists;
  bool first = true;
  for (const TRtfParagraph& p : model.paragraphs) {
    const QTextBlockFormat blockFormat = BlockFormatOf(p);
    // The block's own character format follows its first run; a paragraph with no runs gets the
    // default format.
    const QTextCharFormat blockChars = CharFormatOf(p.runs.empty() ? TRtfCharFormat{} : p.runs.front().format);
    // After clear() the document still holds one empty block. The first paragraph reuses it, since
    // inserting another would leave an empty paragraph at the top.
    if (first) {
      cursor.setBlockFormat(blockFormat);
      cursor.setBlockCharFormat(blockChars);
      first = false;
    } else {
      cursor.insertBlock(blockFormat, blockChars);
    }
    if (p.IsList()) {
      // Paragraphs with the same list id and level join one QTextList, even with other paragraphs
      // between them; each level is a list of its own.
      const auto key = std::make_pair(p.listId, p.listLevel);
      const auto it = lists.find(key);
      if (it != lists.end()) {
        it->second->add(cursor.block());
      } else {
        QTextListFormat listFormat;
        listFormat.setStyle(ListStyle(p.listFormat, p.listLevel));
        // List indent 1 is the outermost level, so RTF level 0 becomes indent 1.
        listFormat.setIndent(p.listLevel + 1);
        lists[key] = cursor.createList(listFormat);
      }
    }
    for (const TRtfRun& run : p.runs)
      cursor.insertText(QString::fromStdString(run.text), CharFormatOf(run.format));
  }
  cursor.endEditBlock();
  // The edit block makes the whole fill one undo step. Clearing the modified flag keeps freshly
  // loaded content from counting as changed.
  document.setModified(false);
}

TRtfDocument RtfModelOf(const QTextDocument& document)
{
  TRtfDocument model;
  const QFont defaultFont = document.defaultFont();
  model.defaultFont = defaultFont.family().toStdString();
  std::map<const QTextList*, int> listIds;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    TRtfParagraph p;
    const QTextBlockFormat format = block.blockFormat();
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
      p.align = TRtfAlign::Center;
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
      p.align = TRtfAlign::Right;
    else if (align & Qt::AlignJustify)
      p.align = TRtfAlign::Justify;
    p.rightIndent = ToTwips(format.rightMargin());
    p.spaceBefore = ToTwips(format.topMargin());
    p.spaceAfter = ToTwips(format.bottomMargin());
    if (const QTextList* list = block.textList()) {
      // Ids are 1, 2, 3 and so on, in the order the lists are first met; later blocks of the same
      // list keep its id.
      const auto id = listIds.emplace(list, static_cast<int>(listIds.size()) + 1).first->second;
      p.listId = id;
      // The inverse of the load's indent: indent 1 gives level 0, and levels are kept within 0 to
      // 8.
      p.listLevel = std::clamp(list->format().indent() - 1, 0, 8);
      p.listFormat = ListFormatOf(list->format().style());
      // Word processors indent list items by the list level.
      p.leftIndent = 2 * kListIndentTwips + kListIndentTwips * p.listLevel;
      p.firstIndent = -kListIndentTwips;
    } else {
      // The block's indent steps add the document's indent width to the margin before converting.
      p.leftIndent = ToTwips(format.leftMargin() + format.indent() * document.indentWidth());
      p.firstIndent = ToTwips(format.textIndent());
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid())
        continue;
      QString text = fragment.text();
      // Object replacement characters are dropped; a fragment left empty after that is skipped.
      text.remove(QChar::ObjectReplacementCharacter);
      if (text.isEmpty())
        continue;
      TRtfRun run{text.toStdString(), RtfFormatOf(fragment.charFormat(), defaultFont)};
      // Neighbouring fragments with equal formats merge into one run.
      if (!p.runs.empty() && p.runs.back().format == run.format)
        p.runs.back().text += run.text;
      else
        p.runs.push_back(std::move(run));
    }
    model.paragraphs.push_back(std::move(p));
  }
  // One block is an empty document.
  if (model.paragraphs.size() == 1 && model.paragraphs[0].runs.empty() && !model.paragraphs[0].IsList())
    model.paragraphs.clear();
  return model;
}

bool LoadRtf(std::string_view rtf, QTextDocument& document)
{
  if (!IsRtf(rtf))
    return false;
  FillTextDocument(ReadRtf(rtf), document);
  return true;
}

bool LoadRtf(const QByteArray& rtf, QTextDocument& document)
{
  // The view points into the byte array's data and is used only during this call.
  return LoadRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())), document);
}

std::string SaveRtf(const QTextDocument& document)
{
  return WriteRtf(RtfModelOf(document));
}
