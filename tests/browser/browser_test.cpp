// The file browser: preview kind per file type, ShowFile's order of work around a shown
// batch, folder history with Back and Up, view styles, delete to the trash, previews of
// pictures, text, RTF and PDF, double-click navigation, the drop-down tree.

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <cstdlib>

#include "app/browser/file_browser.h"
#include "app/browser/office_converter.h"
#include "app/browser/picture_view.h"
#include "app/browser/shell_tree.h"

namespace {

// Appends the file name to the browser subfolder of KELVO_TEST_DATA. The macro must be a string
// literal so that it joins "/browser/" at compile time.
QString Fixture(const char* name)
{
  return QStringLiteral(KELVO_TEST_DATA "/browser/") + QLatin1String(name);
}

// Opens the file for writing, which truncates it, and writes the bytes. QFile closes when it
// leaves scope. A failed QVERIFY returns only from this helper: the failure is recorded, but the
// calling test keeps running and fails at a later check.
void WriteFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Writes a one-page PDF holding a black 200x100 rectangle and one line of text. The PDF is
// finished when the painter and then the writer are destroyed at the end of the scope, in reverse
// order of declaration.
void WritePdf(const QString& path)
{
  QPdfWriter writer(path);
  // At 72 dpi one painter unit is one PDF point, so the rectangle's numbers are page points.
  writer.setResolution(72);
  QPainter painter(&writer);
  painter.fillRect(QRect(50, 50, 200, 100), Qt::black);
  painter.drawText(QPoint(50, 200), QStringLiteral("Kelvo"));
}

// The order in which the browser tells the window what to do.
struct TWindowLog {
  QStringList Events;
  void Connect(TFileBrowser& browser)
  {
    // Each signal is logged as a fixed word. The batch request keeps only the file name, so the
    // expected lists do not depend on the temporary folder's path.
    QObject::connect(&browser, &TFileBrowser::releaseBatchRequested, [this] { Events << "release"; });
    QObject::connect(&browser, &TFileBrowser::batchActionsEnabled,
                     [this](bool on) { Events << (on ? "actions on" : "actions off"); });
    QObject::connect(&browser, &TFileBrowser::batchFileRequested,
                     [this](const QString& path) { Events << "batch " + QFileInfo(path).fileName(); });
  }
};

}  // namespace

class TBrowserTest : public QObject {
  Q_OBJECT
 private slots:
  void previewKinds_data();
  void previewKinds();
  void showFileOrder();
  void sameFileTwiceDoesNothing();
  void ignoredFiles();
  void pictureSwitchedOff();
  void pictureSizes();
  void plainTextPreview();
  void rtfPreview();
  void officeDocumentPreview();
  void pdfPreviewRenders();
  void historyBackAndUp();
  void historyKeepsTen();
  void viewStyles();
  void deleteToTrash();
  void doubleClickNavigation();
  void selectingInTheListShowsTheFile();
  void listViewShowsWholeNames();
  void newFilesTakeTheirPlaceInOrder();
  void gaugeDrop();
  void dropDownTree();
};

// Each row gives a file name, the three switches in TPreviewSwitches order (picture, ole, pdf) and
// the expected kind as an int. The rows show that case does not matter ("A.BMP" is a Picture),
// that png gets no preview even with every switch on, that kv7 is a Batch even with every switch
// off, and that a name without an extension gets only the header.
void TBrowserTest::previewKinds_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("picture");
  QTest::addColumn<bool>("ole");
  QTest::addColumn<bool>("pdf");
  QTest::addColumn<int>("kind");
  // This only shortens the rows whose expected kind is the header alone.
  const int header = int(TPreviewKind::HeaderOnly);
  QTest::newRow("gif") << "a.gif" << true << true << true << int(TPreviewKind::Picture);
  QTest::newRow("BMP upper case") << "A.BMP" << true << true << true << int(TPreviewKind::Picture);
  QTest::newRow("jpeg") << "a.jpeg" << true << true << true << int(TPreviewKind::Picture);
  QTest::newRow("jpg, pictures off") << "a.jpg" << false << true << true << header;
  QTest::newRow("png is no preview type") << "a.png" << true << true << true << header;
  QTest::newRow("doc") << "a.doc" << true << true << true << int(TPreviewKind::Document);
  QTest::newRow("xls") << "a.xls" << true << true << true << int(TPreviewKind::Document);
  QTest::newRow("rtf") << "a.rtf" << true << true << true << int(TPreviewKind::Document);
  QTest::newRow("rtf, documents off") << "a.rtf" << true << false << true << header;
  QTest::newRow("txt") << "a.txt" << true << true << true << int(TPreviewKind::PlainText);
  QTest::newRow("ini") << "Kelvo7.ini" << true << true << true << int(TPreviewKind::PlainText);
  QTest::newRow("log, documents off") << "a.log" << true << false << true << header;
  QTest::newRow("pdf") << "a.pdf" << true << true << true << int(TPreviewKind::Pdf);
  QTest::newRow("pdf, off") << "a.pdf" << true << true << false << header;
  QTest::newRow("kv7 always") << "a.kv7" << false << false << false << int(TPreviewKind::Batch);
  QTest::newRow("no extension") << "README" << true << true << true << header;
}

void TBrowserTest::previewKinds()
{
  QFETCH(QString, name);
  QFETCH(bool, picture);
  QFETCH(bool, ole);
  QFETCH(bool, pdf);
  QFETCH(int, kind);
  // The switches are built from the row, and the kind is cast to int to match the int column.
  QCOMPARE(int(PreviewKindFor(UpperExtension(name), TPreviewSwitches{picture, ole, pdf})), kind);
}

// For a batch the browser must emit, in order: actions off, release of the shown batch, actions
// on, then the request for the new batch. So the window lets go of the old batch before it
// receives the new one. For any other file the sequence stops after the release.
void TBrowserTest::showFileOrder()
{
  QTemporaryDir dir;
  const QString batch = dir.filePath("b.kv7");
  const QString text = dir.filePath("t.txt");
  WriteFile(batch, "not really a batch");
  WriteFile(text, "hello\n");
  TFileBrowser browser;
  QWidget pages;
  browser.SetBatchPages(&pages);
  TWindowLog log;
  log.Connect(browser);
  // The content is no real batch, yet the full four-step sequence is still expected.
  browser.ShowFile(batch);
  QCOMPARE(log.Events, (QStringList{"actions off", "release", "actions on", "batch b.kv7"}));
  QCOMPARE(browser.ShownKind(), TPreviewKind::Batch);
  // Double-click navigation is off while a batch is shown and comes back with the text file.
  QVERIFY(!browser.DoubleClickNavigation());
  // A text file while the batch is shown: the window releases (and saves) it first.
  log.Events.clear();
  browser.ShowFile(text);
  QCOMPARE(log.Events, (QStringList{"actions off", "release"}));
  QCOMPARE(browser.ShownKind(), TPreviewKind::PlainText);
  QVERIFY(browser.DoubleClickNavigation());
  QCOMPARE(browser.Preview()->HeaderName()->text(), QStringLiteral("t.txt"));
  // The header folder shows the absolute folder with native separators, so on Windows the slashes
  // are backslashes.
  QCOMPARE(browser.Preview()->HeaderFolder()->text(), QDir::toNativeSeparators(QFileInfo(text).absolutePath()));
}

// Showing the file that is already shown emits nothing, even when the same file is spelled
// "./b.kv7". Only ForgetLastShownFile clears that record. If the first show logs n events, the
// total after the last show must be 2n.
void TBrowserTest::sameFileTwiceDoesNothing()
{
  QTemporaryDir dir;
  const QString batch = dir.filePath("b.kv7");
  WriteFile(batch, "x");
  TFileBrowser browser;
  TWindowLog log;
  log.Connect(browser);
  browser.ShowFile(batch);
  const int events = int(log.Events.size());
  browser.ShowFile(batch);
  browser.ShowFile(dir.filePath("./b.kv7"));
  QCOMPARE(int(log.Events.size()), events);
  // After the window let go of the record on its own, the file can be shown again.
  browser.ForgetLastShownFile();
  browser.ShowFile(batch);
  QCOMPARE(int(log.Events.size()), 2 * events);
}

// A missing file, a name without an extension and a folder all emit nothing. The folder is named
// "folder.txt", so an extension alone is not enough for a path to be shown.
void TBrowserTest::ignoredFiles()
{
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("folder.txt");
  WriteFile(dir.filePath("README"), "x");
  TFileBrowser browser;
  TWindowLog log;
  log.Connect(browser);
  browser.ShowFile(dir.filePath("missing.txt"));
  browser.ShowFile(dir.filePath("README"));
  browser.ShowFile(dir.filePath("folder.txt"));
  QVERIFY(log.Events.isEmpty());
  // A missing batch file still switches double-click navigation off.
  browser.ShowFile(dir.filePath("missing.kv7"));
  QVERIFY(!browser.DoubleClickNavigation());
  QVERIFY(log.Events.isEmpty());
}

// With pictures switched off, a jpg gets only its header: the name is set and the picture view
// holds no image.
void TBrowserTest::pictureSwitchedOff()
{
  QTemporaryDir dir;
  const QString jpg = dir.filePath("p.jpg");
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::red);
  QVERIFY(image.save(jpg));
  TFileBrowser browser;
  // The braces follow TPreviewSwitches order, so only the picture switch is off.
  browser.SetPreviewSwitches({false, true, true});
  browser.ShowFile(jpg);
  QCOMPARE(browser.ShownKind(), TPreviewKind::HeaderOnly);
  QCOMPARE(browser.Preview()->HeaderName()->text(), QStringLiteral("p.jpg"));
  QVERIFY(browser.Preview()->PictureView()->Image().isNull());
}

// pictureSizeChanged carries the size as "WxH" text, and only its last emission is checked. The
// view's TargetRect is where the picture is drawn. A 40x30 picture keeps its size and is centred,
// while a 2000x100 picture fills the view's whole rect.
void TBrowserTest::pictureSizes()
{
  QTemporaryDir dir;
  const QString small = dir.filePath("small.bmp");
  const QString large = dir.filePath("large.bmp");
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QVERIFY(image.save(small));
  // The pixels are never set; only the picture's size matters here.
  QVERIFY(QImage(2000, 100, QImage::Format_RGB32).save(large));
  TFileBrowser browser;
  browser.resize(600, 500);
  // The browser is shown so that the picture view gets a real size to compare TargetRect with.
  browser.show();
  QSignalSpy size(&browser, &TFileBrowser::pictureSizeChanged);
  browser.ShowFile(small);
  QCOMPARE(browser.ShownKind(), TPreviewKind::Picture);
  QCOMPARE(size.last().at(0).toString(), QStringLiteral("40x30"));
  TPictureView* view = browser.Preview()->PictureView();
  // Once the window is laid out, the small picture sits unscaled in the middle.
  QVERIFY(QTest::qWaitForWindowExposed(&browser));
  // QTRY waits because the layout may resize the view after the window first appears.
  QTRY_COMPARE(view->TargetRect().center(), view->rect().center());
  QCOMPARE(view->TargetRect().size(), QSize(40, 30));
  browser.ShowFile(large);
  QCOMPARE(size.last().at(0).toString(), QStringLiteral("2000x100"));
  // The window is already laid out at this point, so a plain compare is enough.
  QCOMPARE(view->TargetRect(), view->rect());
  browser.ShowFile(Fixture("pixel.gif"));
  QCOMPARE(view->Image().size(), QSize(1, 1));
  // A file that is no picture leaves the view empty.
  WriteFile(dir.filePath("bad.jpg"), "no picture");
  browser.ShowFile(dir.filePath("bad.jpg"));
  QVERIFY(view->Image().isNull());
  // When loading fails, an empty size string is emitted, so the displayed size is cleared rather
  // than left from the previous picture.
  QCOMPARE(size.last().at(0).toString(), QString());
}

// The expected first line holds non-ASCII characters, so the check fails if the fixture's bytes
// are decoded into other characters. The view must also be read-only, never wrap lines and always
// show its horizontal scroll bar.
void TBrowserTest::plainTextPreview()
{
  TFileBrowser browser;
  browser.ShowFile(Fixture("cp1252.txt"));
  QCOMPARE(browser.ShownKind(), TPreviewKind::PlainText);
  QPlainTextEdit* text = browser.Preview()->TextView();
  QCOMPARE(text->toPlainText().split(u'\n').first().trimmed(), QStringLiteral("Messreihe Gr\u00FC\u00DFe"));
  QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
  QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QVERIFY(text->isReadOnly());
}

// The built-in RTF reader must produce text containing "bold". SetRtfLoader then replaces it with
// a function that gets the raw file bytes and the target document. The view shows whatever that
// function put into the document.
void TBrowserTest::rtfPreview()
{
  TFileBrowser browser;
  browser.ShowFile(Fixture("note.rtf"));
  QCOMPARE(browser.ShownKind(), TPreviewKind::Document);
  QVERIFY(browser.Preview()->RichTextView()->toPlainText().contains("bold"));

  int calls = 0;
  browser.SetRtfLoader([&calls](const QByteArray& rtf, QTextDocument& document) {
    ++calls;
    document.setPlainText(rtf.startsWith("{\\rtf") ? QStringLiteral("read") : QString());
    return true;
  });
  // Without this the same file would be skipped as already shown, and the new loader would never
  // be called.
  browser.ForgetLastShownFile();
  browser.ShowFile(Fixture("note.rtf"));
  // Exactly one call shows that a single show reads the file once.
  QCOMPARE(calls, 1);
  QCOMPARE(browser.Preview()->RichTextView()->toPlainText(), QStringLiteral("read"));
}

// A .doc file is a Document whatever it holds. With no office converter, a message must explain
// the empty preview. With one, documentReady must arrive for this non-document content within the
// converter's timeout plus a five-second margin.
void TBrowserTest::officeDocumentPreview()
{
  QTemporaryDir dir;
  const QString doc = dir.filePath("letter.doc");
  WriteFile(doc, "not a word document");
  TFileBrowser browser;
  browser.ShowFile(doc);
  QCOMPARE(browser.ShownKind(), TPreviewKind::Document);
  if (!TOfficeConverter::Available()) {
    QVERIFY(!browser.Preview()->DocumentMessage()->text().isEmpty());
    return;
  }
  // The spy is made after ShowFile returns, so this check passes only if documentReady is emitted
  // later, from the running conversion, and not inside ShowFile.
  QSignalSpy ready(browser.Preview(), &TFilePreview::documentReady);
  QVERIFY(ready.wait(TOfficeConverter::kTimeoutMs + 5000));
}

void TBrowserTest::pdfPreviewRenders()
{
  QTemporaryDir dir;
  // The upper-case extension checks that "PDF" is matched like "pdf".
  const QString pdf = dir.filePath("report.PDF");
  WritePdf(pdf);
  TFileBrowser browser;
  browser.resize(500, 600);
  browser.show();
  browser.ShowFile(pdf);
  QCOMPARE(browser.ShownKind(), TPreviewKind::Pdf);
  QPdfDocument* document = browser.Preview()->PdfDocument();
  QCOMPARE(document->status(), QPdfDocument::Status::Ready);
  QCOMPARE(document->pageCount(), 1);
  // The page is rendered at 200x280. QPdfWriter's default page is A4, which at that scale is about
  // one third of its size, so the 200x100 rectangle still covers roughly 67x34 pixels. That is
  // about two thousand dark pixels, far above the threshold of 100.
  const QImage page = document->render(0, QSize(200, 280));
  QVERIFY(!page.isNull());
  // A pixel counts as dark when its gray value, from 0 to 255, is below 64.
  int dark = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 64)
        ++dark;
  QVERIFY(dark > 100);
  // A broken PDF leaves the view empty.
  WriteFile(dir.filePath("broken.pdf"), "%PDF-1.4 broken");
  browser.ShowFile(dir.filePath("broken.pdf"));
  QCOMPARE(browser.ShownKind(), TPreviewKind::Pdf);
  // The same QPdfDocument pointer is read again, so the browser reuses one document object. A
  // broken file leaves it with no pages while the kind stays Pdf.
  QCOMPARE(document->pageCount(), 0);
}

// SetFolder adds the folder to the history, and the current folder is the newest entry. Back drops
// that entry and goes to the one before it. After A, B, C and two Backs only A is left. Back and
// Up return false when there is nowhere to go; the folder then stays as it is and the button is
// left pressed.
void TBrowserTest::historyBackAndUp()
{
  QTemporaryDir dir;
  QDir root(dir.path());
  for (const char* name : {"A", "B", "C", "C/D"})
    QVERIFY(root.mkpath(name));
  TFileBrowser browser;
  QVERIFY(!browser.Back());  // nothing to go back to
  for (const char* name : {"A", "B", "C"})
    QVERIFY(browser.SetFolder(dir.filePath(name)));
  QCOMPARE(browser.CurrentFolder(), dir.filePath("C"));
  // The path label shows the folder with native separators.
  QCOMPARE(browser.PathLabel()->text(), QDir::toNativeSeparators(dir.filePath("C")));
  QVERIFY(browser.Back());
  QCOMPARE(browser.CurrentFolder(), dir.filePath("B"));
  QVERIFY(browser.Back());
  QCOMPARE(browser.CurrentFolder(), dir.filePath("A"));
  QCOMPARE(browser.History().Entries(), QStringList{dir.filePath("A")});
  QVERIFY(!browser.Back());
  QVERIFY(browser.BackButton()->isDown());  // shown marked
  QCOMPARE(browser.CurrentFolder(), dir.filePath("A"));

  QVERIFY(browser.SetFolder(dir.filePath("C/D")));
  QVERIFY(browser.Up());
  QCOMPARE(browser.CurrentFolder(), dir.filePath("C"));
  QVERIFY(browser.Up());
  QCOMPARE(browser.CurrentFolder(), dir.path());
  QVERIFY(browser.SetFolder(QDir::rootPath()));
  QVERIFY(!browser.Up());
  QVERIFY(browser.UpButton()->isDown());
  // A folder that does not exist is refused with false.
  QVERIFY(!browser.SetFolder(dir.filePath("nowhere")));
}

// Twelve folders are opened, and the history keeps the newest ten, newest first. Folders 11 down
// to 2 stay, and 0 and 1 are dropped.
void TBrowserTest::historyKeepsTen()
{
  QTemporaryDir dir;
  QStringList folders;
  for (int i = 0; i < 12; ++i) {
    folders << dir.filePath(QString::number(i));
    QVERIFY(QDir().mkpath(folders.last()));
  }
  TFileBrowser browser;
  for (const QString& folder : folders)
    QVERIFY(browser.SetFolder(folder));
  QStringList expected;
  for (int i = 11; i >= 2; --i)
    expected << folders[i];
  QCOMPARE(browser.History().Entries(), expected);
}

// SetViewStyle returns the style it actually applied. 0 is a QListView in icon mode, 3 is a
// QTreeView, 2 is a QListView in list mode, and any other value, such as 7, falls back to 2.
// FileList returns a different widget after a change, so it is fetched again each time.
void TBrowserTest::viewStyles()
{
  TFileBrowser browser;
  QSignalSpy changed(&browser, &TFileBrowser::viewStyleChanged);
  QCOMPARE(browser.SetViewStyle(0), 0);
  auto* list = qobject_cast<QListView*>(browser.FileList());
  QVERIFY(list);
  QCOMPARE(list->viewMode(), QListView::IconMode);
  QCOMPARE(browser.SetViewStyle(3), 3);
  QVERIFY(qobject_cast<QTreeView*>(browser.FileList()));
  QCOMPARE(browser.SetViewStyle(7), 2);  // anything else shows the list
  QCOMPARE(qobject_cast<QListView*>(browser.FileList())->viewMode(), QListView::ListMode);
  // The three actions are checked one at a time: triggering one unchecks the others and emits
  // viewStyleChanged with its style number.
  const QList<QAction*> actions = browser.ViewActions();
  QCOMPARE(actions.size(), 3);
  QCOMPARE(actions[0]->text(), QStringLiteral("List"));
  QVERIFY(actions[0]->isChecked());
  actions[1]->trigger();  // Details
  QCOMPARE(changed.last().at(0).toInt(), 3);
  QVERIFY(actions[1]->isChecked() && !actions[0]->isChecked());
  actions[2]->trigger();  // Symbols
  QCOMPARE(changed.last().at(0).toInt(), 0);
  QCOMPARE(browser.ViewStyle(), 0);
}

void TBrowserTest::deleteToTrash()
{
  const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash";
  QTemporaryDir dir(qEnvironmentVariable("HOME") + "/work-XXXXXX");
  const QString file = dir.filePath("old.kv7");
  WriteFile(file, "x");
  TFileBrowser browser;
  QVERIFY(browser.SetFolder(dir.path()));
  // With no selection, DeleteSelected returns false and does nothing.
  QVERIFY(!browser.DeleteSelected(false));  // nothing selected
  QVERIFY(browser.SelectInList(file));
  QVERIFY(browser.DeleteSelected(false));
  QVERIFY(!QFile::exists(file));
  QVERIFY(QFile::exists(trash + "/files/old.kv7"));
  QVERIFY(QFile::exists(trash + "/info/old.kv7.trashinfo"));
}

// OpenItem on a folder enters it. While a batch is shown, the same call leaves the folder
// unchanged.
void TBrowserTest::doubleClickNavigation()
{
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkdir("sub"));
  const QString batch = dir.filePath("b.kv7");
  WriteFile(batch, "x");
  TFileBrowser browser;
  QVERIFY(browser.SetFolder(dir.path()));
  browser.OpenItem(dir.filePath("sub"));
  QCOMPARE(browser.CurrentFolder(), dir.filePath("sub"));
  QVERIFY(browser.SetFolder(dir.path()));
  browser.ShowFile(batch);
  browser.OpenItem(dir.filePath("sub"));
  QCOMPARE(browser.CurrentFolder(), dir.path());  // switched off while a batch is shown
}

// Selecting a row through the selection model, as a click would, emits fileListSelectionChanged
// once and shows the file. ShowFile also selects the file in the list, but without that signal. A
// file from another folder clears both the selection and the current index.
void TBrowserTest::selectingInTheListShowsTheFile()
{
  QTemporaryDir dir;
  const QString text = dir.filePath("t.txt");
  WriteFile(text, "abc");
  TFileBrowser browser;
  QSignalSpy listChanged(&browser, &TFileBrowser::fileListSelectionChanged);
  QVERIFY(browser.SetFolder(dir.path()));
  const QModelIndex index = browser.ListModel()->index(text);
  QVERIFY(index.isValid());
  browser.FileList()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
  QCOMPARE(listChanged.count(), 1);
  QCOMPARE(browser.LastShownFile(), text);
  QCOMPARE(browser.ShownKind(), TPreviewKind::PlainText);
  // ShowFile selects the file in the list without raising the list's selection signal.
  browser.ForgetLastShownFile();
  browser.FileList()->selectionModel()->clearSelection();
  listChanged.clear();
  browser.ShowFile(text);
  QCOMPARE(listChanged.count(), 0);
  QVERIFY(browser.FileList()->selectionModel()->isSelected(browser.ListModel()->index(text)));

  // A file of another folder (the open dialog): nothing in the list stays selected.
  QTemporaryDir elsewhere;
  const QString other = elsewhere.filePath("o.txt");
  WriteFile(other, "xyz");
  browser.ShowFile(other);
  QCOMPARE(browser.LastShownFile(), other);
  QCOMPARE(listChanged.count(), 0);
  QVERIFY(!browser.FileList()->selectionModel()->hasSelection());
  QVERIFY(!browser.FileList()->currentIndex().isValid());
}

void TBrowserTest::listViewShowsWholeNames()
{
  QTemporaryDir dir;
  // The first name is the shortest: every other one used to be cut to its width.
  const QStringList names{"a.kv7", "Large sample with a long name.kv7", "Sample.kv7", "Thick.kv7"};
  for (const QString& name : names)
    WriteFile(dir.filePath(name), "x");
  TFileBrowser browser;
  browser.resize(700, 500);
  browser.show();
  QVERIFY(QTest::qWaitForWindowExposed(&browser));
  browser.SetViewStyle(TFileBrowser::kViewList);
  QVERIFY(browser.SetFolder(dir.path()));
  QAbstractItemView* list = browser.FileList();
  // The index from ListModel is passed to the view's own model, so the two must be one and the
  // same model.
  QTRY_COMPARE(list->model()->rowCount(browser.ListModel()->index(dir.path())), int(names.size()));
  // The list is as high as the layout says, whatever the splitter's first guess was.
  QTRY_COMPARE(list->parentWidget()->height(), 127);
  for (const QString& name : names) {
    const QModelIndex index = browser.ListModel()->index(dir.filePath(name));
    // QTRY allows for the layout and item sizes to settle. Each name's cell must be at least as
    // wide as its text in the view's font.
    QTRY_VERIFY2(list->visualRect(index).width() >= list->fontMetrics().horizontalAdvance(name), qPrintable(name));
  }
}

// QSaveFile writes to a temporary file and renames it on commit, so the browser first sees a
// temporary name. Charlie is added before Bravo, yet the rows must end up in alphabetical order.
// The ten-second timeout leaves time for the folder watcher to report the changes.
void TBrowserTest::newFilesTakeTheirPlaceInOrder()
{
  QTemporaryDir dir;
  for (const char* name : {"Alpha.kv7", "Delta.kv7"})
    WriteFile(dir.filePath(QLatin1String(name)), "x");
  TFileBrowser browser;
  browser.resize(700, 500);
  browser.show();
  QVERIFY(QTest::qWaitForWindowExposed(&browser));
  QVERIFY(browser.SetFolder(dir.path()));
  const QModelIndex root = browser.ListModel()->index(dir.path());
  QAbstractItemModel* model = browser.FileList()->model();
  QTRY_COMPARE(model->rowCount(root), 2);
  // As a download or an export adds them while the folder is shown: under a temporary name first.
  for (const char* name : {"Charlie.kv7", "Bravo.kv7"}) {
    QSaveFile file(dir.filePath(QLatin1String(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    QVERIFY(file.commit());
  }
  const QStringList expected{"Alpha.kv7", "Bravo.kv7", "Charlie.kv7", "Delta.kv7"};
  // Reads the displayed names of the rows under the folder, in row order, each time it is called.
  const auto shown = [&] {
    QStringList names;
    for (int row = 0; row < model->rowCount(root); ++row)
      names << model->index(row, 0, root).data().toString();
    return names;
  };
  QTRY_COMPARE_WITH_TIMEOUT(shown(), expected, 10000);
}

// The drag-enter and drop events are sent straight to the list's viewport, with no real drag. The
// enter must be accepted for the gauge MIME type. The drop emits gaugeBatchesDropped with the
// dropped bytes and the current folder.
void TBrowserTest::gaugeDrop()
{
  QTemporaryDir dir;
  TFileBrowser browser;
  browser.resize(400, 400);
  browser.show();
  QVERIFY(browser.SetFolder(dir.path()));
  QSignalSpy dropped(&browser, &TFileBrowser::gaugeBatchesDropped);
  QMimeData mime;
  mime.setData(kGaugeBatchMimeType, "batch-1");
  QWidget* viewport = browser.FileList()->viewport();
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(viewport, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(viewport, &drop);
  QCOMPARE(dropped.count(), 1);
  QCOMPARE(dropped.first().at(0).toByteArray(), QByteArray("batch-1"));
  QCOMPARE(dropped.first().at(1).toString(), dir.path());
}

void TBrowserTest::dropDownTree()
{
  TFileBrowser browser;
  browser.resize(500, 500);
  browser.show();
  QVERIFY(QTest::qWaitForWindowExposed(&browser));
  // The cursor is placed 300 pixels above and to the left of the browser, outside both the window
  // and the tree.
  QCursor::setPos(browser.mapToGlobal(QPoint(-300, -300)));
  browser.ToggleFolderTree();
  // Toggling starts the fade-in at once and presses the button. The tree becomes visible shortly
  // after.
  QCOMPARE(browser.DropState(), int(TFileBrowser::DropFadingIn));
  QVERIFY(browser.TreeButton()->isDown());
  QTRY_VERIFY(browser.FolderTree()->isVisible());
  // The cursor is outside: it opens, then fades out and closes.
  QTRY_COMPARE_WITH_TIMEOUT(browser.DropState(), int(TFileBrowser::DropClosed), 3000);
  QTRY_VERIFY(!browser.TreeButton()->isDown());
  QVERIFY(!browser.FolderTree()->isVisible());
  // Pressing the button while it is open closes it at the next tick.
  browser.ToggleFolderTree();
  browser.ToggleFolderTree();
  // The second toggle sets the state to closed at once, while the button is released only later,
  // so that check waits.
  QCOMPARE(browser.DropState(), int(TFileBrowser::DropClosed));
  QTRY_VERIFY(!browser.TreeButton()->isDown());
}

// main is written out so that HOME and XDG_DATA_HOME are set before QApplication starts. The
// temporary home lives until qExec returns, so every test uses it.
int main(int argc, char** argv)
{
  // A trash of our own: home and data folder in a temporary place.
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
  // The data folder is created here so that a trash can be built inside it.
  QDir().mkpath(home.path() + "/data");
  QApplication app(argc, argv);
  TBrowserTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "browser_test.moc"
