#include "batch/print_import_file.h"

#include <filesystem>
#include <system_error>

#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "base/text.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxBaseBytes = 200;

// U+0080..U+009F in UTF-8: the C1 controls.
bool IsC1Control(std::string_view s, std::size_t i)
{
  return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0xC2 && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(s[i + 1]) <= 0x9F;
}

bool Exists(const std::string& path)
{
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// A UTF-8 text as a file name of one folder.
std::string SafeFileName(std::string_view utf8)
{
  std::string base;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (IsC1Control(utf8, i)) {
      base += '_';
      ++i;
    } else if (c < 0x20 || c == 0x7F || c == '/') {
      base += '_';
    } else {
      base += static_cast<char>(c);
    }
  }
  for (std::size_t at = base.find(".."); at != std::string::npos; at = base.find("..", at))
    base.replace(at, 2, "__");
  if (!base.empty() && base.front() == '.')
    base.front() = '_';
  if (base.size() > kMaxBaseBytes) {
    std::size_t cut = kMaxBaseBytes;
    // Never inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80)
      --cut;
    base.resize(cut);
  }
  return std::string(Trim(base));
}

}  // namespace

std::string ImportFileBaseName(std::string_view batchName, std::string_view today)
{
  const std::string base = SafeFileName(Cp1252ToUtf8(Trim(batchName)));
  if (!base.empty())
    return base;
  return SafeFileName(std::string(kImportNamePrefix) + std::string(today));
}

std::string UniqueBatchFileName(const std::string& folder, const std::string& base)
{
  const std::string stem = (fs::path(folder) / base).string();
  std::string name = stem + std::string(kBatchFileExtension);
  for (int n = 1; Exists(name); ++n)
    name = stem + " (" + std::to_string(n) + ")" + std::string(kBatchFileExtension);
  return name;
}

TImportFolder ResolveImportFolder(const std::string& wanted, const std::string& fallback)
{
  std::error_code ec;
  if (!wanted.empty() && fs::is_directory(wanted, ec))
    return {wanted, {}};
  return {fallback, std::string(kCannotSaveToFolderText) + " " + wanted + "\r\n\r\n" +
                        std::string(kFileWillBeSavedToText) + " " + fallback};
}

std::string WritePrintImport(const TPrintImportResult& result, const TPrintImportFileOptions& options)
{
  if (result.BlockSizeError)
    return {};
  const std::string fileName = UniqueBatchFileName(options.Folder, ImportFileBaseName(result.BatchName, options.Today));
  TBatchObject record(fileName, options.Sink);
  record.Reset();
  record.Display = options.Display;
  FillPrintedBatch(result, options.Now, record);
  // The notes are rich text, as in every batch that comes from a gauge.
  record.Notes = options.Notes;
  record.SetSoftwareMode(kSoftwareModeRichText);
  if (!record.Release())
    return {};
  return fileName;
}
