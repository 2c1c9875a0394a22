/*
 * Turns one batch file into a summary row. The file is first checked with stat for missing, folder
 * or empty; then the batch record is opened with its messages silenced and, if it loads, header
 * texts, reading counts, statistics, block means and the acceptance result are copied in. A file
 * the record cannot load is tried with open() and then with the stream loader to name why. Every
 * failure, exceptions included, ends as a row with a problem instead of escaping.
 */
#include "summary/summary_row.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "batch/batch_acceptance.h"
#include "batch/batch_object.h"
#include "batch/stream/zel_binary_stream_data.h"

namespace {

// The record tells only that it could not read the file; the stream says why.
TSummaryProblem WhyUnreadable(const std::string& path)
{
  // Called only after the record has refused a file that exists and opens, so a stream that loads
  // here still counts as broken.
  TZelBinaryStreamData data;
  switch (data.LoadFromFile(path)) {
    case TZelLoadResult::Loaded:
      // A stream carrying the batch program's id is taken as damaged; any other id means another
      // program wrote it.
      return data.ApplicationId() == kBatchApplicationId ? TSummaryProblem::Damaged : TSummaryProblem::OtherProgram;
    case TZelLoadResult::WrongVersion:
      return TSummaryProblem::WrongVersion;
    case TZelLoadResult::NotAStream:
      return TSummaryProblem::NotABatch;
    // A read error falls through to Damaged below.
    case TZelLoadResult::ReadError:
      break;
  }
  // Also reached for a load result outside the listed cases.
  return TSummaryProblem::Damaged;
}

// Takes the row by value and hands it back with the problem set; File and whatever was filled
// before stay as they are.
TSummaryRow Unreadable(TSummaryRow row, TSummaryProblem problem, std::string detail = {})
{
  row.Problem = problem;
  row.Detail = std::move(detail);
  return row;
}

// Statistics without any block carry no real figure, so Mean, StdDev, Minimum and Maximum become
// NoValue() when StatCount is 0; Cp and Cpk are taken as the statistics give them.
double FigureOrNone(double v, bool any)
{
  return any ? v : NoValue();
}

void ReadBatch(TBatchObject& batch, const TSummaryJudging& judging, TSummaryRow& row)
{
  const TBatchHeader& h = batch.Header();
  row.BatchName = h.BatchName;
  row.User = h.User;
  row.CreateDate = h.CreateDate;
  row.ChangeDate = h.ChangeDate;
  row.GaugeTyp = h.GaugeTyp;
  row.GaugeSerial = h.GaugeSerial;
  row.SensorTyp = h.SensorTyp;
  row.SensorSerial = h.SensorSerial;
  row.BlockSize = batch.BlockSize();
  row.UpperLimit = batch.UpperLimit();
  row.LowerLimit = batch.LowerLimit();
  // Each comparison adds 0 or 1; readings with any other status count in neither total.
  for (const TReading& r : batch.Readings) {
    row.ActiveReadings += r.Status == kStatusActive;
    row.DeletedReadings += r.Status == kStatusDeleted;
  }
  const TBatchStatistics& s = batch.Statistics();
  // Example: a batch whose readings are all deleted has StatCount 0, so Blocks is 0 and the four
  // figures below are NoValue().
  const bool any = s.StatCount > 0;
  row.Blocks = s.StatCount;
  row.Mean = FigureOrNone(s.Mean, any);
  row.StdDev = FigureOrNone(s.StdDev, any);
  row.Minimum = FigureOrNone(s.Minimum, any);
  row.Maximum = FigureOrNone(s.Maximum, any);
  row.Cp = s.Cp;
  row.Cpk = s.Cpk;
  row.BlockMeans.reserve(s.BlockResults.size());
  for (const TBlockResult& b : s.BlockResults)
    row.BlockMeans.push_back(b.Mean);

  row.OwnCriteria = HasOwnAcceptanceCriteria(h);
  // The batch's own criteria, or the defaults when it has none, come first and the override's
  // figures go on top. Example: an override maximum of 250 sets both Maximum and MaxDft to 250.
  const TAcceptanceCriteria criteria = judging.Override.Apply(AcceptanceCriteriaOf(h, judging.Defaults));
  row.Acceptance = EvaluateAcceptance(batch.Readings, batch.BlockSize(), criteria, judging.Rules);
  // The row names no single readings; freed, not just emptied, so rows stay small.
  for (TCriterionResult& c : row.Acceptance.Checks) {
    // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
    std::vector<std::int32_t>().swap(c.Readings);
    std::vector<std::int32_t>().swap(c.Blocks);
  }
}

}  // namespace

// Unreadable wins over any acceptance result; Incomplete, and a value outside the listed ones,
// become NotJudged.
TSummaryVerdict TSummaryRow::Verdict() const
{
  if (!Readable())
    return TSummaryVerdict::Unreadable;
  switch (Acceptance.Verdict) {
    case TAcceptanceVerdict::Pass:
      return TSummaryVerdict::Pass;
    case TAcceptanceVerdict::Fail:
      return TSummaryVerdict::Fail;
    case TAcceptanceVerdict::Incomplete:
      break;
  }
  return TSummaryVerdict::NotJudged;
}

// Keeps the order of Acceptance.Checks, so the broken list follows the order the checks were made.
std::vector<TCriterionId> TSummaryRow::BrokenCriteria() const
{
  std::vector<TCriterionId> broken;
  for (const TCriterionResult& c : Acceptance.Checks)
    if (!c.Passed)
      broken.push_back(c.Id);
  return broken;
}

TSummaryRow ReadSummaryRow(const std::string& path, const TSummaryJudging& judging)
{
  TSummaryRow row;
  row.File = path;
  // The record takes a missing file for a new batch, so look first.
  struct stat st {};
  // errno is read straight after stat, before any other call could change it; ENOENT means
  // missing, any other failure is reported as no access with the system's words.
  if (::stat(path.c_str(), &st) != 0)
    return Unreadable(std::move(row), errno == ENOENT ? TSummaryProblem::Missing : TSummaryProblem::NoAccess,
                      std::strerror(errno));
  // Folders that could not be listed reach here as plain paths and get their own problem.
  if (S_ISDIR(st.st_mode))
    return Unreadable(std::move(row), TSummaryProblem::Folder, std::strerror(EISDIR));
  // Only a regular file of 0 bytes is Empty; other kinds of entries go on to the record.
  if (S_ISREG(st.st_mode) && st.st_size == 0)
    return Unreadable(std::move(row), TSummaryProblem::Empty);

  try {
    // Its messages would name only "Unknown File Format"; the row says more.
    TSilentMessageSink quiet;
    TBatchObject batch(path, &quiet);
    // A batch that does not load is not read, and its row keeps only File until the problem is
    // set.
    if (batch.LoadState() == TBatchLoadState::Loaded)
      ReadBatch(batch, judging, row);
    // A summary only looks: nothing is ever written back.
    batch.SetModified(false);
    // Checked after SetModified, so the batch object is marked unmodified before any early return
    // destroys it.
    if (batch.LoadState() != TBatchLoadState::Loaded) {
      // Only now, for the few files that are no batch: whether it could be opened at all.
      if (const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); fd < 0)
        return Unreadable(std::move(row), TSummaryProblem::NoAccess, std::strerror(errno));
      else
        ::close(fd);
      return Unreadable(std::move(row), WhyUnreadable(path));
    }
  } catch (const std::exception& e) {
    // Anything the record throws becomes a NoAccess row with the exception's message as detail.
    return Unreadable(std::move(row), TSummaryProblem::NoAccess, e.what());
  }
  return row;
}
