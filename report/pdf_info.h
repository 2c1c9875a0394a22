#pragma once
// The document information of a PDF file (title, author, creator, producer), which QPdfWriter
// only partly sets, written with qpdf.

#include <cstddef>
#include <functional>
#include <string>

struct TPdfInformation {
  std::string Title;  // UTF-8
  std::string Author;
  std::string Creator;
  std::string Producer;
};

// Receives the bytes of the written PDF; false when they could not be kept.
using TPdfSink = std::function<bool(const unsigned char* data, std::size_t size)>;

// Reads the PDF file `input` and passes it to `output` with `info` in its information
// dictionary. False with `error` set when the input cannot be read or the sink fails.
bool WritePdfInformation(const std::string& input, const TPdfSink& output, const TPdfInformation& info,
                         std::string* error = nullptr);
