#pragma once
// A line edit that tells when a person enters it and when the person leaves it for
// another control of the window. The modification warning hangs on the entry, the
// limit edits' recomputation on the leaving.
//
// An entry is the focus arriving by the mouse, by Tab or Backtab, or by a label's
// short-cut, once until the field is left again. Focus that the window gets back (a
// message box closed, another program left), that comes from a popup or the menu bar,
// or that the program moves itself (a page shown again hands the focus to a field of
// its own) is no entry; when the person then clicks into the field or starts typing in
// it, that is the entry.

#include <QLineEdit>

class TEntryEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

  // Whether the field has been entered and not left since.
  bool Entered() const { return FEntered; }

  // Focus changes that belong to the window as a whole, not to one field.
  static bool IsWindowFocusChange(Qt::FocusReason reason);
  // Focus a person gave to a field by choosing it.
  static bool IsUserEntry(Qt::FocusReason reason);

 signals:
  void entered();
  void left();

 protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Enter();

  bool FEntered = false;
};
