// Arbitrary bytes into the stream reader: no crash, no hang, and a tree that loads is written
// and read back stably.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "batch/stream/zel_binary_stream_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  TZelBinaryStreamData stream;
  const TZelLoadResult result = stream.LoadFromStream(std::span(data, size));
  // Every text form must cope with whatever was read.
  for (std::size_t i = 0; i < stream.AttributeCount(); ++i)
    (void)stream.Attribute(i)->GetAsText();
  // Only registered types are ever read, so writing never refuses.
  const std::vector<std::uint8_t> first = stream.SaveToBytes();
  if (result != TZelLoadResult::Loaded && result != TZelLoadResult::ReadError)
    return 0;

  TZelBinaryStreamData again;
  if (again.LoadFromStream(first) != TZelLoadResult::Loaded)
    std::abort();
  if (again.SaveToBytes() != first)
    std::abort();
  return 0;
}
