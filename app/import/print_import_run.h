#pragma once
// One import of a printout into a new batch file, as the import window and File -> "Import from
// text file..." both do it: the target folder (or the documents folder when it is gone), the
// evaluation with its messages, the default notes, the new file.

#include <QString>
#include <functional>
#include <string>

#include "settings/setup_data.h"

class TMessageSink;

struct TPrintImportRun {
  QString TargetFolder;  // the folder the file browser shows
  TSetupData Setup;      // display settings and default notes
  // The notes document as rich text (RTF), empty when it cannot be loaded.
  std::function<std::string(const QString& path)> LoadNotes;
  // Shows one message and returns when the user has seen it.
  std::function<void(const QString& text)> Show;
  TMessageSink* Sink = nullptr;  // a failed write is reported here
};

struct TPrintImportOutcome {
  QString FileName;             // the new batch file; empty when nothing was written
  bool BlockSizeError = false;  // the printout was refused
};

// `bytes`: the printout as received (Windows-1252).
TPrintImportOutcome RunPrintImport(const std::string& bytes, const TPrintImportRun& run);
