#pragma once
// The right-aligned limit edits of the statistics page with their key filter: only the
// characters of numbers and unit names get through, and a unit name is completed while it
// is typed ("12 m" becomes "12 mm", then "12 mils" after an i).

#include <QLineEdit>

// Outcome of one typed character.
struct TLimitKeyResult {
  bool Accepted = false;   // false: the key is dropped
  QChar Char;              // the character to insert (µ becomes u)
  bool Completed = false;  // Text/Cursor hold the completed text before the insertion
  QString Text;
  int Cursor = 0;
};

// `text` and `cursor` as they are before the key; `selectionLength` characters after the
// cursor are replaced by the typed character.
TLimitKeyResult FilterLimitKey(const QString& text, int cursor, int selectionLength, QChar typed);

class TLimitEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TLimitEdit(QWidget* parent = nullptr);

 signals:
  // The edit lost the keyboard focus (leaving it ends the edit).
  void left();
  // The edit got the keyboard focus.
  void entered();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
};
