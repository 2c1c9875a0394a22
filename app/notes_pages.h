#pragma once
// The two Notes pages of a batch: rich text (RTF, with a formatting tool bar)
// for records whose SoftwareMode is "PF", plain text for all others.

#include <QWidget>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QPlainTextEdit;
class QSpinBox;
class QTextCharFormat;
class QTextEdit;
class QToolBar;

class TRichNotesPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinFontSize = 6;
  static constexpr int kMaxFontSize = 98;

  explicit TRichNotesPage(QWidget* parent = nullptr);

  // Clears the editor and loads the notes stream (RTF, or plain text when it is
  // none); an empty stream loads nothing.
  void LoadNotes(const std::string& notes);
  // The editor's content as RTF; empty when the editor holds nothing. Notes
  // not edited since they were loaded come back as they were, so nothing this
  // editor does not know (tables, pictures, other programs' markup) is lost.
  std::string SaveNotes() const;

  // Loads a document file by its extension: ".rtf" and ".txt" directly, ".doc"
  // through the word processor when one is available. Shows "File type not
  // supported!" and leaves the editor unchanged otherwise. False when nothing was loaded.
  bool LoadDocument(const QString& path);

  // The discard check before New and Open: true when the editor is unmodified or
  // the user agreed to lose the modifications.
  bool DiscardCheck();

  void SetWordProcessorAvailable(bool available) { FWordProcessor = available; }
  bool WordProcessorAvailable() const { return FWordProcessor; }
  // The open dialog's filter as the dialog shows it.
  QString OpenFilter() const;

  // Asks a question; true for OK/Yes. Replaced by tests.
  std::function<bool(QWidget* parent, const QString& text)> Confirm;
  // Shows a message. Replaced by tests.
  std::function<void(QWidget* parent, const QString& text)> Inform;

  QTextEdit* Editor() const { return FEditor; }
  QToolBar* ToolBar() const { return FToolBar; }
  QComboBox* FontName() const { return FFontName; }
  QSpinBox* FontSize() const { return FFontSize; }
  QAction* actNew = nullptr;
  QAction* actOpen = nullptr;
  QAction* actCut = nullptr;
  QAction* actCopy = nullptr;
  QAction* actPaste = nullptr;
  QAction* actUndo = nullptr;
  QAction* actBold = nullptr;
  QAction* actItalic = nullptr;
  QAction* actUnderline = nullptr;
  QAction* actAlignLeft = nullptr;
  QAction* actAlignCenter = nullptr;
  QAction* actAlignRight = nullptr;
  QAction* actBullets = nullptr;

  // Applies to the selection (or the word at the cursor), as the tool bar does.
  void ApplyFontName(const QString& family);
  void ApplyFontSize(int size);
  void ToggleBullets();

 private:
  void NewClick();
  void OpenClick();
  void MergeFormat(const QTextCharFormat& format);
  void UpdateToolBar();
  bool LoadDocFile(const QString& path);

  QTextEdit* FEditor = nullptr;
  QToolBar* FToolBar = nullptr;
  QComboBox* FFontName = nullptr;
  QSpinBox* FFontSize = nullptr;
  bool FWordProcessor = false;
  bool FUpdatingBar = false;
  std::string FLoaded;
};

class TPlainNotesPage : public QWidget {
  Q_OBJECT
 public:
  explicit TPlainNotesPage(QWidget* parent = nullptr);

  void LoadNotes(const std::string& notes);
  // The editor's lines, each ended by CR LF, in Windows-1252; notes not edited
  // since they were loaded come back byte for byte.
  std::string SaveNotes() const;

  QPlainTextEdit* Editor() const { return FEditor; }

 private:
  QPlainTextEdit* FEditor = nullptr;
  std::string FLoaded;
};

// The default notes font, "Times New Roman", else "Arial", else the editor's own.
QString DefaultNotesFont();
