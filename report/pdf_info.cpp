/*
 * Rewrites a PDF file through qpdf with a title, author, creator and producer in its information
 * dictionary, streaming the result to a sink instead of a file. The page streams are copied
 * unchanged.
 */
#include "report/pdf_info.h"

#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

bool WritePdfInformation(const std::string& input, const TPdfSink& output, const TPdfInformation& info,
                         std::string* error)
{
  try {
    QPDF pdf;
    pdf.processFile(input.c_str());
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle dictionary = trailer.getKey("/Info");
    // A file without an /Info dictionary gets a new indirect one, linked from its trailer.
    if (!dictionary.isDictionary()) {
      dictionary = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      trailer.replaceKey("/Info", dictionary);
    }
    const std::pair<const char*, const std::string*> entries[] = {
        {"/Title", &info.Title}, {"/Author", &info.Author}, {"/Creator", &info.Creator}, {"/Producer", &info.Producer}};
    for (const auto& [key, value] : entries)
      dictionary.replaceKey(key, QPDFObjectHandle::newUnicodeString(*value));
    bool written = true;
    Pl_Function sink("kelvo output", nullptr, [&](const unsigned char* data, std::size_t size) {
      // After the first failed write, later chunks are dropped instead of being sent again.
      if (written)
        written = output(data, size);
    });
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&sink);
    // The page streams are passed through as Qt compressed them.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setStreamDataMode(qpdf_s_preserve);
    writer.write();
    if (!written && error)
      *error = "the file could not be written";
    return written;
  } catch (const std::exception& e) {
    if (error)
      *error = e.what();
    return false;
  }
}
