// Times the RTF library on a large formatted notes document: the plain-text
// rendering the batch file runs on every notes stream it opens without a format
// marker, the reader into the document model, and the writer.
//
//   bench_rtf [paragraphs] [runs]
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "batch/rtf/rtf_reader.h"
#include "batch/rtf/rtf_to_text.h"
#include "batch/rtf/rtf_writer.h"

namespace {

// A document as word processors write it: font and colour tables, a list
// table, paragraphs with mixed formats, code page escapes and \u characters.
std::string MakeDocument(int paragraphs)
{
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
      "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
      "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
      "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}"
      "\\fi-360\\li720}\\listid1}}{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\r\n"
      "{\\*\\generator LibreOffice}{\\info{\\author bench}}\\viewkind4\\uc1\r\n";
  for (int i = 0; i < paragraphs; ++i) {
    if (i % 5 == 4)
      rtf += "{\\listtext\\pard\\plain\\f2 \\'b7\\tab}\\pard\\plain\\ls1\\li720\\fi-360 ";
    else
      rtf += "\\pard\\plain\\sa140\\sl276\\slmult1\\ql ";
    rtf += "{\\rtlch\\ltrch\\loch\\f0\\fs24 Reading " + std::to_string(i) +
           " measured on girder 4, }{\\b\\cf2 above the limit}{\\f1\\fs20\\i  Sch\\'f6n gepr\\'fcft \\u945?\\u946? }"
           "{\\ul underlined text with a \\tab tab}\\par\r\n";
  }
  rtf += "}";
  return rtf;
}

double ThreadCpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// CPU time of this thread: on a shared machine it says more than the wall clock.
double Seconds(const std::function<void()>& work, int runs)
{
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const double start = ThreadCpuSeconds();
    work();
    times.push_back(ThreadCpuSeconds() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
  const int paragraphs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::string rtf = MakeDocument(paragraphs);
  const double mb = rtf.size() / 1e6;
  std::printf("document: %d paragraphs, %.2f MB of RTF, median CPU time of %d runs\n", paragraphs, mb, runs);

  std::size_t sink = 0;
  const double text = Seconds([&] { sink += RtfToPlainText(rtf).size(); }, runs);
  std::printf("RtfToPlainText  %8.1f ms  %7.1f MB/s\n", text * 1e3, mb / text);

  TRtfDocument doc;
  const double read = Seconds([&] { doc = ReadRtf(rtf); }, runs);
  std::printf("ReadRtf         %8.1f ms  %7.1f MB/s  (%zu paragraphs)\n", read * 1e3, mb / read, doc.paragraphs.size());

  std::string written;
  const double write = Seconds([&] { written = WriteRtf(doc); }, runs);
  std::printf("WriteRtf        %8.1f ms  %7.1f MB/s of output  (%.2f MB)\n", write * 1e3, written.size() / 1e6 / write,
              written.size() / 1e6);
  return sink == 0 ? 1 : 0;
}
