#pragma once
// Where an imported printout is written: the batch file's name and folder.
//
// The batch name comes from the gauge's printout, so it is outside input: it
// becomes a file name only with the characters a file name cannot hold
// replaced, and the file always lands in the target folder.

#include <string>
#include <string_view>

#include "batch/print_import.h"

class TMessageSink;

inline constexpr std::string_view kImportNamePrefix = "Import ";
inline constexpr std::string_view kCannotSaveToFolderText = "File cannot be saved to the selected directory:";
inline constexpr std::string_view kFileWillBeSavedToText = "File will be saved to:";

// The file's base name (UTF-8, no extension) for a printed batch name (Windows-1252):
// "Import " + `today` when the name is empty; "/", control characters, a leading dot and
// ".." are replaced by "_"; at most 200 bytes.
std::string ImportFileBaseName(std::string_view batchName, std::string_view today);

// folder/base.kv7, or folder/base (n).kv7 with the first n = 1, 2, ... whose file does not
// exist yet.
std::string UniqueBatchFileName(const std::string& folder, const std::string& base);

struct TImportFolder {
  std::string Folder;   // where the file goes
  std::string Message;  // UTF-8; not empty when the wanted folder was replaced by the fallback
};
// `wanted` when it is an existing folder, else `fallback` with the message that says so.
TImportFolder ResolveImportFolder(const std::string& wanted, const std::string& fallback);

struct TPrintImportFileOptions {
  std::string Folder;  // an existing folder
  std::string Today;   // the date for "Import " + date
  double Now = 0;      // days since 1899-12-30, for a printout without date
  TDisplaySettings Display;
  std::string Notes;             // the notes stream of the new batch (RTF), may be empty
  TMessageSink* Sink = nullptr;  // where a failed write is reported
};

// Writes the batch a successful evaluation found into a new file of the folder. Returns
// the file's path; empty when it could not be written (reported through the sink) or
// when the evaluation forbids writing (block size error).
std::string WritePrintImport(const TPrintImportResult& result, const TPrintImportFileOptions& options);
