// RTF <-> QTextDocument: what we write reads back equal, and documents written
// by LibreOffice, WordPad, Word and the old RichEdit notes read correctly.
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

#include "report/rtf_text_document.h"

namespace {

QByteArray Fixture(const QString& name)
{
  QFile file(QStringLiteral(KELVO_TEST_DATA "/rtf/") + name);
  if (!file.open(QIODevice::ReadOnly))
    qFatal("missing fixture %s", qPrintable(name));
  return file.readAll();
}

QTextBlock Block(const QTextDocument& doc, int n)
{
  return doc.findBlockByNumber(n);
}

// The character format at the first occurrence of `text`.
QTextCharFormat FormatAt(const QTextDocument& doc, const QString& text)
{
  const QTextCursor found = doc.find(text);
  if (found.isNull())
    return QTextCharFormat();
  QTextCursor c(const_cast<QTextDocument*>(&doc));
  c.setPosition(found.selectionStart() + 1);
  return c.charFormat();
}

QString Family(const QTextCharFormat& f)
{
  const QStringList families = f.fontFamilies().toStringList();
  return families.isEmpty() ? QString() : families.first();
}

}  // namespace

class TRtfTextDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void WrittenRtfReadsBackEqual();
  void NotRtfLeavesTheDocument();
  void EmptyDocument();
  void LibreOfficeDocument();
  void WordPadDocument();
  void WordDocument();
  void RichEditNotes();
};

void TRtfTextDocumentTest::WrittenRtfReadsBackEqual()
{
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextCharFormat title;
  title.setFontFamilies({QStringLiteral("Arial")});
  title.setFontPointSize(16);
  title.setFontWeight(QFont::Bold);
  title.setForeground(QColor(200, 0, 0));
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(centre);
  c.insertText(QStringLiteral("Coating {check} \\ 1"), title);

  QTextBlockFormat justify;
  justify.setAlignment(Qt::AlignJustify);
  justify.setLeftMargin(24);
  justify.setTextIndent(12);
  justify.setBottomMargin(8);
  QTextCharFormat body;
  body.setFontFamilies({QStringLiteral("Times New Roman")});
  body.setFontPointSize(12);
  c.insertBlock(justify, body);
  c.insertText(QStringLiteral("Plain äöü € "), body);
  QTextCharFormat styled = body;
  styled.setFontItalic(true);
  styled.setFontUnderline(true);
  styled.setFontStrikeOut(true);
  styled.setBackground(QColor(255, 255, 0));
  c.insertText(QStringLiteral("styled\ttab"), styled);
  QTextCharFormat up = body;
  up.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  c.insertText(QStringLiteral(" αβ 😀") + QChar(QChar::LineSeparator) + QStringLiteral("second line"), up);

  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  c.insertBlock(right, body);
  c.insertText(QStringLiteral("first bullet"), body);
  QTextListFormat bullets;
  bullets.setStyle(QTextListFormat::ListDisc);
  bullets.setIndent(1);
  QTextList* list = c.createList(bullets);
  c.insertBlock(QTextBlockFormat(), body);
  c.insertText(QStringLiteral("second bullet"), body);
  list->add(c.block());
  c.insertBlock(QTextBlockFormat(), body);
  QTextListFormat numbered;
  numbered.setStyle(QTextListFormat::ListDecimal);
  numbered.setIndent(2);
  c.createList(numbered);
  c.insertText(QStringLiteral("nested number"), body);
  c.insertBlock(QTextBlockFormat(), body);
  if (QTextList* l = c.currentList())
    l->remove(c.block());
  QTextBlockFormat plainBlock;
  plainBlock.setIndent(0);
  c.setBlockFormat(plainBlock);
  c.insertBlock(QTextBlockFormat(), body);
  c.insertText(QStringLiteral("after an empty line"), body);

  const std::string rtf = SaveRtf(doc);
  QTextDocument back;
  QVERIFY(LoadRtf(rtf, back));

  QCOMPARE(back.blockCount(), doc.blockCount());
  QCOMPARE(back.toPlainText(), doc.toPlainText());
  for (int i = 0; i < doc.blockCount(); ++i) {
    const QTextBlock a = Block(doc, i);
    const QTextBlock b = Block(back, i);
    QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             a.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    QCOMPARE(bool(b.textList()), bool(a.textList()));
    if (a.textList()) {
      QCOMPARE(b.textList()->format().style(), a.textList()->format().style());
      QCOMPARE(b.textList()->format().indent(), a.textList()->format().indent());
    } else {
      QCOMPARE(b.blockFormat().leftMargin(), a.blockFormat().leftMargin());
      QCOMPARE(b.blockFormat().textIndent(), a.blockFormat().textIndent());
    }
    QCOMPARE(b.blockFormat().bottomMargin(), a.blockFormat().bottomMargin());
  }
  QCOMPARE(Block(back, 2).textList(), Block(back, 3).textList());

  const QTextCharFormat t = FormatAt(back, QStringLiteral("Coating"));
  QCOMPARE(Family(t), QStringLiteral("Arial"));
  QCOMPARE(t.fontPointSize(), 16.0);
  QCOMPARE(t.fontWeight(), int(QFont::Bold));
  QCOMPARE(t.foreground().color(), QColor(200, 0, 0));
  const QTextCharFormat s = FormatAt(back, QStringLiteral("styled"));
  QVERIFY(s.fontItalic());
  QVERIFY(s.fontUnderline());
  QVERIFY(s.fontStrikeOut());
  QCOMPARE(s.background().color(), QColor(255, 255, 0));
  QCOMPARE(FormatAt(back, QStringLiteral("αβ")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
  const QTextCharFormat p = FormatAt(back, QStringLiteral("Plain"));
  QCOMPARE(Family(p), QStringLiteral("Times New Roman"));
  QCOMPARE(p.fontPointSize(), 12.0);
  QVERIFY(p.fontWeight() < QFont::DemiBold);
  QVERIFY(!p.fontItalic());

  // What we write is ASCII RTF in code page 1252.
  QVERIFY(QByteArray::fromStdString(rtf).startsWith("{\\rtf1\\ansi\\ansicpg1252"));
  for (const char ch : rtf)
    QVERIFY(ch > 0 && ch < 0x7F);
}

void TRtfTextDocumentTest::NotRtfLeavesTheDocument()
{
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("kept"));
  QVERIFY(!LoadRtf(QByteArrayLiteral("plain {\\rtf1 text}"), doc));
  QCOMPARE(doc.toPlainText(), QStringLiteral("kept"));
}

void TRtfTextDocumentTest::EmptyDocument()
{
  QTextDocument doc;
  QTextDocument back;
  back.setPlainText(QStringLiteral("old"));
  QVERIFY(LoadRtf(SaveRtf(doc), back));
  QVERIFY(back.isEmpty());
}

void TRtfTextDocumentTest::LibreOfficeDocument()
{
  QTextDocument doc;
  QVERIFY(LoadRtf(Fixture(QStringLiteral("libreoffice_writer.rtf")), doc));
  QCOMPARE(doc.blockCount(), 7);
  QCOMPARE(Block(doc, 0).text(), QStringLiteral("Coating check"));
  QCOMPARE(Block(doc, 0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  const QTextCharFormat title = FormatAt(doc, QStringLiteral("Coating"));
  QCOMPARE(title.fontWeight(), int(QFont::Bold));
  QCOMPARE(title.fontPointSize(), 16.0);
  QCOMPARE(Family(title), QStringLiteral("Liberation Serif"));
  QVERIFY(FormatAt(doc, QStringLiteral("second")).fontItalic());
  const QTextCharFormat red = FormatAt(doc, QStringLiteral("red underlined"));
  QVERIFY(red.fontUnderline());
  QCOMPARE(red.foreground().color(), QColor(255, 0, 0));
  const QTextCharFormat arial = FormatAt(doc, QStringLiteral("blue Arial"));
  QCOMPARE(Family(arial), QStringLiteral("Arial"));
  QCOMPARE(arial.fontPointSize(), 10.0);
  QCOMPARE(arial.foreground().color(), QColor(0, 0, 255));
  QVERIFY(Block(doc, 1).text().endsWith(QStringLiteral("Schön, 5 €.")));

  QTextList* bullets = Block(doc, 2).textList();
  QVERIFY(bullets);
  QCOMPARE(bullets->format().style(), QTextListFormat::ListDisc);
  QCOMPARE(Block(doc, 3).textList(), bullets);
  QCOMPARE(Block(doc, 2).text(), QStringLiteral("First point"));
  QTextList* numbers = Block(doc, 4).textList();
  QVERIFY(numbers);
  QCOMPARE(numbers->format().style(), QTextListFormat::ListDecimal);
  QCOMPARE(Block(doc, 5).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  QCOMPARE(FormatAt(doc, QStringLiteral("marked")).background().color(), QColor(255, 255, 0));
  QCOMPARE(Block(doc, 6).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
  QCOMPARE(Block(doc, 6).text(), QStringLiteral("Justified αβ"));
}

void TRtfTextDocumentTest::WordPadDocument()
{
  QTextDocument doc;
  QVERIFY(LoadRtf(Fixture(QStringLiteral("wordpad.rtf")), doc));
  QCOMPARE(doc.toPlainText(), QStringLiteral("Title\nRed italic and underlined.\nOne\nTwo\nRight äöü"));
  const QTextCharFormat title = FormatAt(doc, QStringLiteral("Title"));
  QCOMPARE(Family(title), QStringLiteral("Calibri"));
  QCOMPARE(title.fontPointSize(), 11.0);
  QCOMPARE(title.fontWeight(), int(QFont::Bold));
  const QTextCharFormat red = FormatAt(doc, QStringLiteral("Red italic"));
  QVERIFY(red.fontItalic());
  QCOMPARE(red.foreground().color(), QColor(255, 0, 0));
  QVERIFY(FormatAt(doc, QStringLiteral("underlined")).fontUnderline());
  QVERIFY(Block(doc, 2).textList());
  QCOMPARE(Block(doc, 2).textList(), Block(doc, 3).textList());
  QCOMPARE(Block(doc, 2).textList()->format().style(), QTextListFormat::ListDisc);
  QVERIFY(!Block(doc, 4).textList());
  QCOMPARE(Block(doc, 4).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void TRtfTextDocumentTest::WordDocument()
{
  QTextDocument doc;
  QVERIFY(LoadRtf(Fixture(QStringLiteral("word.rtf")), doc));
  QCOMPARE(doc.toPlainText(), QStringLiteral("Word text with a field: 1\nBullet item"));
  QCOMPARE(FormatAt(doc, QStringLiteral("Word")).fontWeight(), int(QFont::Bold));
  QVERIFY(Block(doc, 1).textList());
}

void TRtfTextDocumentTest::RichEditNotes()
{
  QTextDocument doc;
  QVERIFY(LoadRtf(Fixture(QStringLiteral("delphi_richedit.rtf")), doc));
  QCOMPARE(doc.toPlainText(), QStringLiteral("Schichtdicke geprüft\nfett\nrot\n"));
  QCOMPARE(FormatAt(doc, QStringLiteral("fett")).fontWeight(), int(QFont::Bold));
  QCOMPARE(FormatAt(doc, QStringLiteral("rot")).foreground().color(), QColor(255, 0, 0));
  QCOMPARE(FormatAt(doc, QStringLiteral("Schicht")).fontPointSize(), 10.0);
}

QTEST_MAIN(TRtfTextDocumentTest)
#include "rtf_text_document_test.moc"
