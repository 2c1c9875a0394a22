// Any bytes must read without crashing, and what we write from the result
// must read back to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "batch/rtf/rtf_reader.h"
#include "batch/rtf/rtf_to_text.h"
#include "batch/rtf/rtf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  (void)RtfToPlainText(input);
  const TRtfDocument first = ReadRtf(input);
  const std::string written = WriteRtf(first);
  const TRtfDocument second = ReadRtf(written);
  if (WriteRtf(second) != written)
    std::abort();
  return 0;
}
