#include "app/browser/folder_history.h"

void TFolderHistory::Insert(const QString& path)
{
  Entries_.prepend(path);
  while (Entries_.size() > kMaxEntries)
    Entries_.removeLast();
}

std::optional<QString> TFolderHistory::TakeBack()
{
  if (Entries_.size() < 2)
    return std::nullopt;
  QString back = Entries_.at(1);
  Entries_.remove(0, 2);
  return back;
}
