#pragma once
// The right-aligned limit edits of the statistics page with their key filter: only the
// characters of numbers and unit names get through, and a unit name is completed while it
// is typed ("12 m" becomes "12 mm", then "12 mils" after an i).

#include "batch/ui/entry_edit.h"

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

// left() ends the edit: the limits are read then.
class TLimitEdit : public TEntryEdit {
  Q_OBJECT
 public:
  explicit TLimitEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
