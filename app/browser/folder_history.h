#pragma once
// The browser's folder history: most recent first, at most ten entries.

#include <QString>
#include <QStringList>
#include <optional>

class TFolderHistory {
 public:
  static constexpr int kMaxEntries = 10;

  // A folder became the selected one; an eleventh entry is dropped.
  void Insert(const QString& path);

  // Back: with fewer than two entries nothing happens (nullopt). Otherwise entry 1 is returned
  // and entries 0 and 1 are removed; selecting the returned folder inserts it again.
  std::optional<QString> TakeBack();

  const QStringList& Entries() const { return Entries_; }
  void Clear() { Entries_.clear(); }

 private:
  QStringList Entries_;
};
