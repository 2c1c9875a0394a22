// The notes pages on their own: loading and saving the notes stream, the
// discard check, opening documents by extension (".doc" through a stand-in
// word processor), and the tool bar's formatting.
#include <QFile>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QtTest>

#include "app/notes_pages.h"
#include "report/rtf_text_document.h"

// Each private slot is one test of the notes pages. QtTest calls init() before every slot, so each
// test starts with an empty temporary folder, no recorded messages and a Confirm answer of yes.
class TNotesPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void RichNotesStream();
  void PlainNotesStream_data();
  void PlainNotesStream();
  void UneditedNotesStayByteForByte();
  void DiscardCheck();
  void OpenByExtension();
  void DocThroughTheWordProcessor();
  void ToolBarFormats();

 private:
  // Writes the bytes to a file of that name in the test's temporary folder and returns the full
  // path. If the file cannot be opened or is written short, qFatal ends the whole run, so no test
  // goes on with a missing or truncated input file.
  QString Write(const QString& name, const QByteArray& bytes);

  // Replaced in init(), which deletes the previous folder and everything written into it.
  std::unique_ptr<QTemporaryDir> FDir;
  // Collects every text handed to the page's Inform or Confirm callbacks, in call order.
  QStringList FMessages;
  // Counts Confirm calls, so a test can prove that no question was asked.
  int FConfirms = 0;
  // The answer the Confirm callback gives: true accepts, false refuses.
  bool FConfirm = true;
};

QString TNotesPagesTest::Write(const QString& name, const QByteArray& bytes)
{
  const QString path = FDir->filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

void TNotesPagesTest::init()
{
  // Assigning a new folder destroys the old QTemporaryDir, which removes that folder from disk.
  FDir = std::make_unique<QTemporaryDir>();
  FMessages.clear();
  FConfirms = 0;
  FConfirm = true;
}

void TNotesPagesTest::RichNotesStream()
{
  TRichNotesPage page;
  // A minimal RTF stream with one bold run. Only the text "Hello world" is expected in the editor.
  page.LoadNotes("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello \\b world\\b0\\par}");
  QCOMPARE(page.Editor()->toPlainText(), QStringLiteral("Hello world"));
  // Loading a notes stream does not count as an edit.
  QVERIFY(!page.Editor()->document()->isModified());
  // Marking the document as modified makes SaveNotes write RTF from the editor. An unedited page
  // hands back the loaded stream unchanged, as UneditedNotesStayByteForByte shows.
  page.Editor()->document()->setModified(true);
  const std::string saved = page.SaveNotes();
  QVERIFY(QByteArray::fromStdString(saved).startsWith("{\\rtf1\\ansi\\ansicpg1252"));
  // A fresh page reloads the generated stream, so the bold run must survive RTF writing and then
  // reading.
  TRichNotesPage again;
  again.LoadNotes(saved);
  QCOMPARE(again.Editor()->toPlainText(), QStringLiteral("Hello world"));
  QCOMPARE(again.Editor()->document()->find(QStringLiteral("world")).charFormat().fontWeight(), int(QFont::Bold));

  // A stream that is no RTF is shown as text; an empty one loads nothing.
  page.LoadNotes("plain\r\nlines");
  // The CRLF pair becomes a single line break in the editor.
  QCOMPARE(page.Editor()->toPlainText(), QStringLiteral("plain\nlines"));
  page.LoadNotes("");
  QVERIFY(page.Editor()->document()->isEmpty());
  // An empty page saves as an empty stream, whether or not it is marked modified.
  QVERIFY(page.SaveNotes().empty());
  page.Editor()->document()->setModified(true);
  QVERIFY(page.SaveNotes().empty());
}

void TNotesPagesTest::PlainNotesStream_data()
{
  // Columns: the stream loaded, the text the editor shows, and the bytes saved once the page is
  // marked modified.
  QTest::addColumn<QByteArray>("stream");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QByteArray>("saved");
  QTest::newRow("empty") << QByteArray() << QString() << QByteArray();
  QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb") << QByteArray("a\r\nb\r\n");
  // The shown text drops no line, and an edited save ends every line with CRLF. So "a\r\nb" is
  // saved as "a\r\nb\r\n".
  QTest::newRow("no last line end") << QByteArray("a\r\nb") << QStringLiteral("a\nb") << QByteArray("a\r\nb\r\n");
  // Bare LF endings are read the same way and are written back as CRLF.
  QTest::newRow("lf only") << QByteArray("a\nb\n") << QStringLiteral("a\nb") << QByteArray("a\r\nb\r\n");
  // Three CRLFs give the lines "a", "" and "". They are shown as "a\n\n", and an edited save
  // writes each line with its CRLF, which gives the original bytes again.
  QTest::newRow("empty lines") << QByteArray("a\r\n\r\n\r\n") << QStringLiteral("a\n\n") << QByteArray("a\r\n\r\n\r\n");
  // Non-ASCII single bytes must map to the shown text and come back as the same bytes after an
  // edit.
  QTest::newRow("code page") << QByteArray("Gr\xfc\xdf \x80\r\n") << QStringLiteral("Grüß €")
                             << QByteArray("Gr\xfc\xdf \x80\r\n");
}

void TNotesPagesTest::PlainNotesStream()
{
  QFETCH(QByteArray, stream);
  QFETCH(QString, shown);
  QFETCH(QByteArray, saved);
  TPlainNotesPage page;
  page.LoadNotes(stream.toStdString());
  QCOMPARE(page.Editor()->toPlainText(), shown);
  // Without an edit, every row saves exactly the bytes it loaded.
  QCOMPARE(QByteArray::fromStdString(page.SaveNotes()), stream);
  // Once edited, the editor's lines are written.
  page.Editor()->document()->setModified(true);
  QCOMPARE(QByteArray::fromStdString(page.SaveNotes()), saved);
}

void TNotesPagesTest::UneditedNotesStayByteForByte()
{
  // Markup the editor does not model (a table, a picture, line spacing) survives viewing.
  const std::string rtf = "{\\rtf1\\ansi{\\pict\\pngblip 89504e47}\\sl360\\trowd\\cellx1000 A\\cell\\row text\\par}";
  TRichNotesPage rich;
  rich.LoadNotes(rtf);
  QCOMPARE(rich.SaveNotes(), rtf);
  // Typing through the cursor sets the modified flag, so the next save is generated from the
  // editor and loses that markup.
  rich.Editor()->textCursor().insertText(QStringLiteral("x"));
  QVERIFY(rich.SaveNotes() != rtf);

  // A lone CR, a CRLF and an empty line, with no line end at the end of the stream.
  const std::string plain = "a\rb\r\n\r\nc";
  TPlainNotesPage page;
  page.LoadNotes(plain);
  QCOMPARE(page.SaveNotes(), plain);
  page.Editor()->appendPlainText(QStringLiteral("d"));
  // After an edit, the lone CR also counts as a line break. The lines a, b, "", c and d are each
  // written with CRLF.
  QCOMPARE(page.SaveNotes(), std::string("a\r\nb\r\n\r\nc\r\nd\r\n"));
}

void TNotesPagesTest::DiscardCheck()
{
  TRichNotesPage page;
  // Records each question and answers it with FConfirm.
  page.Confirm = [this](QWidget*, const QString& text) {
    ++FConfirms;
    FMessages << text;
    return FConfirm;
  };
  page.LoadNotes("{\\rtf1 kept\\par}");
  // Unmodified: no question.
  QVERIFY(page.DiscardCheck());
  QCOMPARE(FConfirms, 0);
  page.Editor()->textCursor().insertText(QStringLiteral("typed "));
  FConfirm = false;
  // After typing, actNew asks first. A refusal leaves the loaded text in place.
  page.actNew->trigger();
  QCOMPARE(FConfirms, 1);
  QVERIFY(FMessages.last().startsWith(QStringLiteral("This action will delete all current modifications!")));
  QVERIFY(page.Editor()->toPlainText().contains(QStringLiteral("kept")));
  FConfirm = true;
  // An accepted question lets actNew clear the editor.
  page.actNew->trigger();
  QVERIFY(page.Editor()->document()->isEmpty());
}

void TNotesPagesTest::OpenByExtension()
{
  TRichNotesPage page;
  page.Inform = [this](QWidget*, const QString& text) { FMessages << text; };
  page.LoadNotes("{\\rtf1 before\\par}");

  // The upper-case ".RTF" extension is still read as RTF, and its \qc paragraph comes out centred.
  // Unlike LoadNotes, loading a document marks the page as modified.
  QVERIFY(page.LoadDocument(Write(QStringLiteral("notes.RTF"), "{\\rtf1\\qc centred\\par}")));
  QCOMPARE(page.Editor()->toPlainText(), QStringLiteral("centred"));
  QCOMPARE(page.Editor()->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
           Qt::AlignHCenter);
  QVERIFY(page.Editor()->document()->isModified());

  // A .txt file whose text does not begin as RTF is shown verbatim, braces and all, with only CRLF
  // turned into LF.
  QVERIFY(page.LoadDocument(Write(QStringLiteral("notes.txt"), "x {\\b not rtf}\r\nÜ line")));
  QCOMPARE(page.Editor()->toPlainText(), QStringLiteral("x {\\b not rtf}\nÜ line"));
  // Bytes that are not valid UTF-8 still load as text, as the expected string shows.
  QVERIFY(page.LoadDocument(Write(QStringLiteral("old.txt"), "caf\xe9")));
  QCOMPARE(page.Editor()->toPlainText(), QStringLiteral("café"));
  // A .txt holding RTF is interpreted.
  QVERIFY(page.LoadDocument(Write(QStringLiteral("rich.txt"), "{\\rtf1 rich\\par}")));
  QCOMPARE(page.Editor()->toPlainText(), QStringLiteral("rich"));

  FMessages.clear();
  // With no word processor, .doc is refused just like .pdf. Each refusal gives one message and
  // leaves the editor as it was.
  page.SetWordProcessorAvailable(false);
  QVERIFY(!page.LoadDocument(Write(QStringLiteral("letter.doc"), "binary")));
  QVERIFY(!page.LoadDocument(Write(QStringLiteral("paper.pdf"), "%PDF")));
  QCOMPARE(FMessages,
           QStringList({QStringLiteral("File type not supported!"), QStringLiteral("File type not supported!")}));
  QCOMPARE(page.Editor()->toPlainText(), QStringLiteral("rich"));

  // *.doc appears in the open filter only while a word processor is available. "Alle (*.*)" stays
  // last either way.
  QVERIFY(page.OpenFilter().startsWith(QStringLiteral("Text document (*.rtf *.txt)")));
  page.SetWordProcessorAvailable(true);
  QVERIFY(page.OpenFilter().startsWith(QStringLiteral("Text document (*.doc *.rtf *.txt)")));
  QVERIFY(page.OpenFilter().endsWith(QStringLiteral("Alle (*.*)")));
}

void TNotesPagesTest::DocThroughTheWordProcessor()
{
  // A stand-in for soffice: "--convert-to rtf --outdir DIR FILE" writes DIR/<name>.rtf.
  const QString bin = FDir->filePath(QStringLiteral("bin"));
  QVERIFY(QDir().mkpath(bin));
  // The script keeps the argument that follows --outdir as the output folder and the last argument
  // as the input file. It exits 1 for a base name of "broken". Otherwise it writes RTF with a bold
  // "From" followed by the base name, so letter.doc becomes out/letter.rtf holding "From letter".
  const QString script = Write(QStringLiteral("bin/soffice"),
                               "#!/bin/sh\n"
                               "out=; for a; do case \"$prev\" in --outdir) out=$a;; esac; prev=$a; file=$a; done\n"
                               "base=$(basename \"$file\"); base=${base%.*}\n"
                               "case \"$base\" in broken) exit 1;; esac\n"
                               "printf '{\\\\rtf1 {\\\\b From} %s\\\\par}' \"$base\" > \"$out/$base.rtf\"\n");
  // The execute bit is needed for the script to be found and run through PATH.
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray oldPath = qgetenv("PATH");
  // The script's folder goes in front of PATH, so this script is found before any other soffice.
  // The old value is restored at the end of the test.
  qputenv("PATH", bin.toLocal8Bit() + ':' + oldPath);

  TRichNotesPage page;
  page.Inform = [this](QWidget*, const QString& text) { FMessages << text; };
  page.SetWordProcessorAvailable(true);
  QVERIFY(page.LoadDocument(Write(QStringLiteral("letter.doc"), "binary")));
  QCOMPARE(page.Editor()->toPlainText(), QStringLiteral("From letter"));
  QCOMPARE(page.Editor()->document()->find(QStringLiteral("From")).charFormat().fontWeight(), int(QFont::Bold));
  // A nonzero exit from the converter refuses the document with one message and keeps the previous
  // text.
  QVERIFY(!page.LoadDocument(Write(QStringLiteral("broken.doc"), "binary")));
  QCOMPARE(FMessages, QStringList{QStringLiteral("File type not supported!")});
  QCOMPARE(page.Editor()->toPlainText(), QStringLiteral("From letter"));
  qputenv("PATH", oldPath);
}

void TNotesPagesTest::ToolBarFormats()
{
  TRichNotesPage page;
  // Two paragraphs, "one two" and "three". Only the first should receive the block formats.
  page.LoadNotes("{\\rtf1 one two\\par three\\par}");
  QTextCursor c = page.Editor()->textCursor();
  c.setPosition(0);
  // Anchor at 0 and position at 3 select exactly "one".
  c.setPosition(3, QTextCursor::KeepAnchor);
  page.Editor()->setTextCursor(c);
  page.actBold->trigger();
  page.actItalic->trigger();
  page.actUnderline->trigger();
  page.ApplyFontName(QStringLiteral("Arial"));
  page.FontSize()->setValue(20);
  page.actAlignCenter->trigger();
  page.ToggleBullets();

  // The saved RTF is read into a separate document, so the test checks what the RTF writer kept,
  // not only the editor's own formats.
  QTextDocument back;
  QVERIFY(LoadRtf(page.SaveNotes(), back));
  const QTextCharFormat f = back.find(QStringLiteral("one")).charFormat();
  QCOMPARE(f.fontWeight(), int(QFont::Bold));
  QVERIFY(f.fontItalic());
  QVERIFY(f.fontUnderline());
  QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
  QCOMPARE(f.fontPointSize(), 20.0);
  // "two" lies outside the selection and must stay below demi-bold.
  QVERIFY(back.find(QStringLiteral("two")).charFormat().fontWeight() < QFont::DemiBold);
  QCOMPARE(back.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QVERIFY(back.firstBlock().textList());
  // Bullets cover only the block that held the cursor.
  QVERIFY(!back.firstBlock().next().textList());

  // Bullets off again.
  c.setPosition(0);
  // A cursor with no selection in the first block removes its bullet again.
  page.Editor()->setTextCursor(c);
  page.ToggleBullets();
  QVERIFY(!page.Editor()->document()->firstBlock().textList());
  // The size field keeps to 6..98.
  QCOMPARE(page.FontSize()->minimum(), 6);
  QCOMPARE(page.FontSize()->maximum(), 98);
}

QTEST_MAIN(TNotesPagesTest)
#include "notes_pages_test.moc"
