/*
 * Writes a job summary as CSV: the fixed header, then one line per row with the file path and
 * either all batch fields or, for an unreadable file, empty columns up to the verdict and then the
 * problem text.
 */
#include "summary/summary_csv.h"

#include <ostream>

#include "batch/cp1252.h"
#include "batch/csv_text.h"
#include "summary/job_summary.h"
#include "summary/summary_text.h"

namespace {

// 31 columns; a readable row fills 30 and leaves Problem empty, an unreadable one fills only File,
// Verdict and Problem.
constexpr const char* kHeader =
    "File,Batch,User,Created,Changed,Gauge,Gauge serial,Sensor,Sensor serial,Readings,Deleted,Block size,Blocks,"
    "Mean,Standard deviation,Minimum,Maximum,Lower limit,Upper limit,Cp,Cpk,Unit,Standard,NDFT,Maximum DFT,"
    "Specified minimum,Specified maximum,Level,Verdict,Broken criteria,Problem";

std::string Text(const std::string& cp1252)
{
  // Batch texts are held as Windows-1252, so they are turned into UTF-8 before CsvField quotes
  // them.
  return CsvField(Cp1252ToUtf8(cp1252));
}

}  // namespace

void WriteSummaryCsv(const TJobSummary& summary, std::ostream& out)
{
  out << kHeader << "\r\n";
  for (const TSummaryRow& r : summary.Rows) {
    // The path goes out as given, without the Windows-1252 conversion used for batch texts.
    out << CsvField(r.File) << ',';
    if (r.Readable()) {
      const TAcceptanceCriteria& k = r.Acceptance.Criteria;
      // An Incomplete verdict leaves the broken-criteria column empty even where some checks
      // failed.
      const bool judged = r.Acceptance.Verdict != TAcceptanceVerdict::Incomplete;
      // Thicknesses are written in micrometres, hence the fixed "um" unit column; a standard of
      // None writes an empty key and Level appears only for the Pa2 standard.
      out << Text(r.BatchName) << ',' << Text(r.User) << ',' << SummaryDateText(r.CreateDate) << ','
          << SummaryDateText(r.ChangeDate) << ',' << Text(r.GaugeTyp) << ',' << Text(r.GaugeSerial) << ','
          << Text(r.SensorTyp) << ',' << Text(r.SensorSerial) << ',' << r.ActiveReadings << ',' << r.DeletedReadings
          << ',' << r.BlockSize << ',' << r.Blocks << ',' << PlainNumber(r.Mean) << ',' << PlainNumber(r.StdDev) << ','
          << PlainNumber(r.Minimum) << ',' << PlainNumber(r.Maximum) << ',' << PlainNumber(r.LowerLimit) << ','
          << PlainNumber(r.UpperLimit) << ',' << PlainNumber(r.Cp) << ',' << PlainNumber(r.Cpk) << ",um,"
          << (k.Standard == TAcceptanceStandard::None ? std::string() : std::string(AcceptanceStandardKey(k.Standard)))
          << ',' << PlainNumber(k.Ndft) << ',' << PlainNumber(k.MaxDft) << ',' << PlainNumber(k.Minimum) << ','
          << PlainNumber(k.Maximum) << ',' << (k.Standard == TAcceptanceStandard::Pa2 ? std::to_string(k.Level) : "")
          << ',' << SummaryVerdictKey(r.Verdict()) << ',' << (judged ? BrokenCriteriaKeys(r, ";") : std::string())
          << ',';
    } else {
      // After File's comma, 27 more commas end columns 2 to 28, so the verdict lands in column 29;
      // ",," then skips Broken criteria and the problem text fills column 31.
      out << std::string(27, ',') << SummaryVerdictKey(r.Verdict()) << ",," << CsvField(SummaryProblemText(r));
    }
    // CR LF ends every line, readable or not, as the header does.
    out << "\r\n";
  }
}
