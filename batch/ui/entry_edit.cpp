#include "batch/ui/entry_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// Keys that change the text; moving the caret or leaving with Tab is no entry.
bool EditsText(const QKeyEvent& key)
{
  if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape)
    return false;
  if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
    return true;
  if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Undo))
    return true;
  const QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint() && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

bool TEntryEdit::IsWindowFocusChange(Qt::FocusReason reason)
{
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

bool TEntryEdit::IsUserEntry(Qt::FocusReason reason)
{
  return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

void TEntryEdit::Enter()
{
  if (FEntered)
    return;
  FEntered = true;
  emit entered();
}

bool TEntryEdit::event(QEvent* event)
{
  // The program put the focus here; the person takes the field now.
  if (!FEntered && hasFocus()) {
    if (event->type() == QEvent::MouseButtonPress)
      Enter();
    else if (event->type() == QEvent::KeyPress && EditsText(*static_cast<QKeyEvent*>(event)))
      Enter();
  }
  return QLineEdit::event(event);
}

void TEntryEdit::focusInEvent(QFocusEvent* event)
{
  QLineEdit::focusInEvent(event);
  if (IsUserEntry(event->reason()))
    Enter();
}

void TEntryEdit::focusOutEvent(QFocusEvent* event)
{
  QLineEdit::focusOutEvent(event);
  if (IsWindowFocusChange(event->reason()))
    return;
  FEntered = false;
  emit left();
}
