#include "batch/ui/limit_edit.h"

#include <QKeyEvent>

namespace {

constexpr char16_t kMicro = u'\u00B5';

bool AllowedCharacter(QChar c)
{
  if (c == u'\b' || c == u' ' || c == u'+' || c == u',' || c == u'-' || c == u'.')
    return true;
  if (c >= u'0' && c <= u'9')
    return true;
  return QStringView(u"chilmnostu").contains(c);
}

bool IsLetter(QChar c)
{
  return (c >= u'a' && c <= u'z') || c == kMicro;
}

}  // namespace

TLimitKeyResult FilterLimitKey(const QString& text, int cursor, int selectionLength, QChar typed)
{
  TLimitKeyResult result;
  if (typed == kMicro)
    typed = u'u';
  if (!AllowedCharacter(typed))
    return result;
  result.Accepted = true;
  result.Char = typed;
  if (typed == u'\b')
    return result;

  cursor = std::clamp(cursor, 0, int(text.size()));
  selectionLength = std::clamp(selectionLength, 0, int(text.size()) - cursor);
  const QString typedText = text.left(cursor) + typed + text.mid(cursor + selectionLength);
  int letters = 0;
  for (int i = 0; i <= cursor; ++i)
    if (IsLetter(typedText.at(i)))
      ++letters;
  if (letters == 0)
    return result;
  static const char16_t* const kNames[] = {u"um", u"um", u"mm", u"cm", u"inch", u"mils"};
  for (const char16_t* name : kNames) {
    const QString unit = QString::fromUtf16(name);
    if (!typedText.contains(unit.left(letters)))
      continue;
    result.Completed = true;
    result.Text = text.left(cursor) + unit.mid(letters);
    result.Cursor = cursor;
    break;
  }
  return result;
}

TLimitEdit::TLimitEdit(QWidget* parent) : TEntryEdit(parent)
{
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TLimitEdit::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Leaving the edit ends it: the focus goes to the nearest parent that takes it (a group
    // box would hand it straight back to its first edit).
    QWidget* parent = parentWidget();
    while (parent && parent->focusPolicy() == Qt::NoFocus)
      parent = parent->parentWidget();
    if (parent)
      parent->setFocus(Qt::OtherFocusReason);
    else
      clearFocus();
    event->accept();
    return;
  }
  const QString typed = event->text();
  const bool character = typed.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                         (typed.at(0).isPrint() || typed.at(0) == u'\b');
  if (!character) {
    TEntryEdit::keyPressEvent(event);
    return;
  }
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int selectionLength = hasSelectedText() ? int(selectedText().size()) : 0;
  const TLimitKeyResult r = FilterLimitKey(text(), start, selectionLength, typed.at(0));
  if (!r.Accepted) {
    event->accept();
    return;
  }
  if (r.Char == u'\b') {
    TEntryEdit::keyPressEvent(event);
    return;
  }
  if (r.Completed) {
    setText(r.Text);
    setCursorPosition(r.Cursor);
  }
  insert(QString(r.Char));
  event->accept();
}
