#include "app/notes_pages.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/browser/office_converter.h"
#include "report/rtf_text_document.h"
#include "batch/cp1252.h"
#include "batch/rtf/rtf_reader.h"

namespace {

constexpr int kDefaultFontSize = 12;
// Longest a ".doc" conversion may take.
constexpr int kConversionTimeoutMs = 60000;

// Text files are UTF-8 on this platform, or Windows-1252 from older programs.
QString DecodeText(const QByteArray& bytes)
{
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError())
    return text;
  return QString::fromStdString(
      Cp1252ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

QString NormalizeLineEnds(QString text)
{
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

QString DefaultNotesFont()
{
  const QStringList families = QFontDatabase::families();
  for (const QString& wanted : {QStringLiteral("Times New Roman"), QStringLiteral("Arial")})
    if (families.contains(wanted))
      return wanted;
  return QStringLiteral("Times New Roman");
}

TRichNotesPage::TRichNotesPage(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("NotesRich"));
  Confirm = [](QWidget* parent, const QString& text) {
    return QMessageBox::warning(parent, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
  };
  Inform = [](QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
  };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FToolBar = new QToolBar(this);
  FToolBar->setIconSize(QSize(16, 16));
  layout->addWidget(FToolBar);

  FEditor = new QTextEdit(this);
  FEditor->setObjectName(QStringLiteral("RichNotes"));
  FEditor->setAcceptRichText(true);
  FEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette palette = FEditor->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  FEditor->setPalette(palette);
  QFont font(DefaultNotesFont());
  font.setPointSize(kDefaultFontSize);
  FEditor->document()->setDefaultFont(font);
  layout->addWidget(FEditor, 1);

  const auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };
  actNew = FToolBar->addAction(icon(QStyle::SP_FileIcon), tr("New"), this, &TRichNotesPage::NewClick);
  actOpen = FToolBar->addAction(icon(QStyle::SP_DialogOpenButton), tr("Open"), this, &TRichNotesPage::OpenClick);
  FToolBar->addSeparator();
  actCut = FToolBar->addAction(QIcon::fromTheme(QStringLiteral("edit-cut")), tr("Cut"), FEditor, &QTextEdit::cut);
  actCopy = FToolBar->addAction(QIcon::fromTheme(QStringLiteral("edit-copy")), tr("Copy"), FEditor, &QTextEdit::copy);
  actPaste =
      FToolBar->addAction(QIcon::fromTheme(QStringLiteral("edit-paste")), tr("Paste"), FEditor, &QTextEdit::paste);
  actUndo = FToolBar->addAction(QIcon::fromTheme(QStringLiteral("edit-undo")), tr("Undo"), FEditor, &QTextEdit::undo);
  FToolBar->addSeparator();

  FFontName = new QComboBox(FToolBar);
  FFontName->setObjectName(QStringLiteral("FontName"));
  QStringList families = QFontDatabase::families();
  if (!families.contains(font.family()))
    families << font.family();
  families.sort(Qt::CaseInsensitive);
  FFontName->addItems(families);
  FFontName->setCurrentText(font.family());
  FFontName->setMinimumContentsLength(14);
  FFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  FToolBar->addWidget(FFontName);
  FFontSize = new QSpinBox(FToolBar);
  FFontSize->setObjectName(QStringLiteral("FontSize"));
  FFontSize->setRange(kMinFontSize, kMaxFontSize);
  FFontSize->setValue(kDefaultFontSize);
  FToolBar->addWidget(FFontSize);
  FToolBar->addSeparator();

  actBold = FToolBar->addAction(tr("B"));
  actBold->setToolTip(tr("Bold"));
  actBold->setShortcut(QKeySequence::Bold);
  QFont boldFont;
  boldFont.setBold(true);
  actBold->setFont(boldFont);
  actItalic = FToolBar->addAction(tr("I"));
  actItalic->setToolTip(tr("Italic"));
  actItalic->setShortcut(QKeySequence::Italic);
  QFont italicFont;
  italicFont.setItalic(true);
  actItalic->setFont(italicFont);
  actUnderline = FToolBar->addAction(tr("U"));
  actUnderline->setToolTip(tr("Underline"));
  actUnderline->setShortcut(QKeySequence::Underline);
  QFont underlineFont;
  underlineFont.setUnderline(true);
  actUnderline->setFont(underlineFont);
  for (QAction* a : {actBold, actItalic, actUnderline}) {
    a->setCheckable(true);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  FToolBar->addSeparator();
  actAlignLeft = FToolBar->addAction(QIcon::fromTheme(QStringLiteral("format-justify-left")), tr("Align left"));
  actAlignCenter = FToolBar->addAction(QIcon::fromTheme(QStringLiteral("format-justify-center")), tr("Centre"));
  actAlignRight = FToolBar->addAction(QIcon::fromTheme(QStringLiteral("format-justify-right")), tr("Align right"));
  auto* alignGroup = new QActionGroup(this);
  for (QAction* a : {actAlignLeft, actAlignCenter, actAlignRight}) {
    a->setCheckable(true);
    alignGroup->addAction(a);
    if (a->icon().isNull())
      a->setText(a == actAlignLeft     ? QStringLiteral("⇤")
                 : a == actAlignCenter ? QStringLiteral("↔")
                                       : QStringLiteral("⇥"));
  }
  actBullets = FToolBar->addAction(QIcon::fromTheme(QStringLiteral("format-list-unordered")), tr("Bullets"));
  actBullets->setCheckable(true);
  if (actBullets->icon().isNull())
    actBullets->setText(QStringLiteral("•"));

  connect(actBold, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeFormat(f);
  });
  connect(actItalic, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    MergeFormat(f);
  });
  connect(actUnderline, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    MergeFormat(f);
  });
  connect(actAlignLeft, &QAction::triggered, this,
          [this] { FEditor->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); });
  connect(actAlignCenter, &QAction::triggered, this, [this] { FEditor->setAlignment(Qt::AlignHCenter); });
  connect(actAlignRight, &QAction::triggered, this,
          [this] { FEditor->setAlignment(Qt::AlignRight | Qt::AlignAbsolute); });
  connect(actBullets, &QAction::triggered, this, &TRichNotesPage::ToggleBullets);
  connect(FFontName, &QComboBox::textActivated, this, [this](const QString& family) {
    ApplyFontName(family);
    FEditor->setFocus();
  });
  connect(FFontSize, &QSpinBox::valueChanged, this, [this](int size) {
    if (!FUpdatingBar)
      ApplyFontSize(size);
  });
  connect(FFontSize, &QSpinBox::editingFinished, this, [this] { FEditor->setFocus(); });
  connect(FEditor, &QTextEdit::currentCharFormatChanged, this, &TRichNotesPage::UpdateToolBar);
  connect(FEditor, &QTextEdit::cursorPositionChanged, this, &TRichNotesPage::UpdateToolBar);
  UpdateToolBar();
}

void TRichNotesPage::MergeFormat(const QTextCharFormat& format)
{
  QTextCursor cursor = FEditor->textCursor();
  if (!cursor.hasSelection())
    cursor.select(QTextCursor::WordUnderCursor);
  cursor.mergeCharFormat(format);
  FEditor->mergeCurrentCharFormat(format);
}

void TRichNotesPage::ApplyFontName(const QString& family)
{
  if (family.isEmpty())
    return;
  QTextCharFormat f;
  f.setFontFamilies({family});
  MergeFormat(f);
}

void TRichNotesPage::ApplyFontSize(int size)
{
  QTextCharFormat f;
  f.setFontPointSize(std::clamp(size, kMinFontSize, kMaxFontSize));
  MergeFormat(f);
}

void TRichNotesPage::ToggleBullets()
{
  QTextCursor cursor = FEditor->textCursor();
  if (QTextList* list = cursor.currentList()) {
    // Take the paragraphs of the selection out of their list.
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextBlock block = FEditor->document()->findBlock(start);
    while (block.isValid() && block.position() <= end) {
      if (QTextList* l = block.textList()) {
        l->remove(block);
        QTextCursor c(block);
        QTextBlockFormat f = block.blockFormat();
        f.setIndent(0);
        c.setBlockFormat(f);
      }
      block = block.next();
    }
    Q_UNUSED(list);
  } else {
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDisc);
    format.setIndent(1);
    cursor.createList(format);
  }
  UpdateToolBar();
}

void TRichNotesPage::UpdateToolBar()
{
  FUpdatingBar = true;
  const QTextCharFormat format = FEditor->currentCharFormat();
  actBold->setChecked(format.fontWeight() > QFont::Medium);
  actItalic->setChecked(format.fontItalic());
  actUnderline->setChecked(format.fontUnderline());
  const QStringList families = format.fontFamilies().toStringList();
  const QString family = families.isEmpty() ? FEditor->document()->defaultFont().family() : families.first();
  if (FFontName->findText(family) >= 0)
    FFontName->setCurrentText(family);
  const double points =
      format.fontPointSize() > 0 ? format.fontPointSize() : FEditor->document()->defaultFont().pointSizeF();
  FFontSize->setValue(static_cast<int>(std::lround(points)));
  const Qt::Alignment align = FEditor->alignment();
  if (align & Qt::AlignHCenter)
    actAlignCenter->setChecked(true);
  else if (align & (Qt::AlignRight | Qt::AlignTrailing))
    actAlignRight->setChecked(true);
  else
    actAlignLeft->setChecked(true);
  actBullets->setChecked(FEditor->textCursor().currentList() != nullptr);
  FUpdatingBar = false;
}

void TRichNotesPage::LoadNotes(const std::string& notes)
{
  FLoaded = notes;
  FEditor->clear();
  if (!notes.empty()) {
    if (!LoadRtf(notes, *FEditor->document()))
      FEditor->setPlainText(NormalizeLineEnds(QString::fromStdString(Cp1252ToUtf8(notes))));
  }
  FEditor->document()->setModified(false);
  FEditor->moveCursor(QTextCursor::Start);
  UpdateToolBar();
}

std::string TRichNotesPage::SaveNotes() const
{
  if (!FEditor->document()->isModified())
    return FLoaded;
  if (FEditor->document()->isEmpty())
    return {};
  return SaveRtf(*FEditor->document());
}

bool TRichNotesPage::DiscardCheck()
{
  if (!FEditor->document()->isModified())
    return true;
  return Confirm(this,
                 tr("This action will delete all current modifications!") + QStringLiteral("\n\n") + tr("Continue ?"));
}

void TRichNotesPage::NewClick()
{
  if (!DiscardCheck())
    return;
  FEditor->clear();
  FLoaded.clear();
  FEditor->document()->setModified(false);
}

QString TRichNotesPage::OpenFilter() const
{
  // "Alle" is the name the program has always given this entry.
  if (FWordProcessor)
    return tr("Text document") + QStringLiteral(" (*.doc *.rtf *.txt);;Alle (*.*)");
  return tr("Text document") + QStringLiteral(" (*.rtf *.txt);;Alle (*.*)");
}

void TRichNotesPage::OpenClick()
{
  if (!DiscardCheck())
    return;
  const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(), OpenFilter());
  if (!path.isEmpty())
    LoadDocument(path);
}

bool TRichNotesPage::LoadDocument(const QString& path)
{
  const QString ext = QFileInfo(path).suffix().toUpper();
  if (ext == QLatin1String("RTF") || ext == QLatin1String("TXT")) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      Inform(this, tr("Cannot read the file %1.").arg(QDir::toNativeSeparators(path)));
      return false;
    }
    const QByteArray bytes = file.readAll();
    // Rich text is interpreted, plain text taken as it is.
    if (!LoadRtf(bytes, *FEditor->document()))
      FEditor->setPlainText(NormalizeLineEnds(DecodeText(bytes)));
    FEditor->document()->setModified(true);
    UpdateToolBar();
    return true;
  }
  if (ext == QLatin1String("DOC") && FWordProcessor)
    return LoadDocFile(path);
  Inform(this, tr("File type not supported!"));
  return false;
}

bool TRichNotesPage::LoadDocFile(const QString& path)
{
  const QString office = TOfficeConverter::OfficeProgram();
  QTemporaryDir dir;
  if (office.isEmpty() || !dir.isValid()) {
    Inform(this, tr("File type not supported!"));
    return false;
  }
  // The word processor turns the document into rich text; its own profile
  // folder keeps it apart from a running instance of the user's.
  QProcess process;
  process.setProgram(office);
  process.setArguments({QStringLiteral("-env:UserInstallation=file://") + dir.path() + QStringLiteral("/profile"),
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("rtf"),
                        QStringLiteral("--outdir"), dir.path(), path});
  QApplication::setOverrideCursor(Qt::WaitCursor);
  process.start();
  const bool finished = process.waitForFinished(kConversionTimeoutMs);
  QApplication::restoreOverrideCursor();
  if (!finished)
    process.kill();
  QFile converted(dir.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".rtf")));
  if (!finished || !converted.open(QIODevice::ReadOnly) || !LoadRtf(converted.readAll(), *FEditor->document())) {
    Inform(this, tr("File type not supported!"));
    return false;
  }
  FEditor->document()->setModified(true);
  UpdateToolBar();
  return true;
}

TPlainNotesPage::TPlainNotesPage(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("NotesPlain"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FEditor = new QPlainTextEdit(this);
  FEditor->setObjectName(QStringLiteral("PlainNotes"));
  layout->addWidget(FEditor);
}

void TPlainNotesPage::LoadNotes(const std::string& notes)
{
  FLoaded = notes;
  FEditor->clear();
  if (!notes.empty()) {
    QString text = NormalizeLineEnds(QString::fromStdString(Cp1252ToUtf8(notes)));
    // The last line's end does not start another line.
    if (text.endsWith(QLatin1Char('\n')))
      text.chop(1);
    FEditor->setPlainText(text);
  }
  FEditor->document()->setModified(false);
}

std::string TPlainNotesPage::SaveNotes() const
{
  if (!FEditor->document()->isModified())
    return FLoaded;
  const QString text = FEditor->toPlainText();
  if (text.isEmpty())
    return {};
  std::string out;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    out += Utf8ToCp1252(line.toStdString());
    out += "\r\n";
  }
  return out;
}
