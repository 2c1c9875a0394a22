// Feeds arbitrary bytes as a gauge's printout to the evaluation, and the batch name it finds to
// the file naming: nothing may crash, every reading found must be a number, and the file name
// must stay one name inside its folder.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "batch/print_import.h"
#include "batch/print_import_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TPrintImportResult r = EvaluatePrintout(bytes, TDisplaySettings{});
  for (const TTextReading& reading : r.Readings)
    if (reading.Valid && !std::isfinite(reading.Value))
      std::abort();
  if (r.BlockSizeError && !r.Readings.empty())
    std::abort();
  const std::string base = ImportFileBaseName(r.BatchName, bytes.substr(0, 16));
  if (base.empty() || base.find('/') != std::string::npos || base.front() == '.' ||
      base.find("..") != std::string::npos || base.size() > 200)
    std::abort();
  return 0;
}
