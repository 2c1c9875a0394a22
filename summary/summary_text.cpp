/*
 * Gives the English words of a summary: problem texts with the system's reason appended, verdict
 * texts and keys, the broken-criteria key list and batch dates. Verdict texts other than
 * Unreadable come from the acceptance texts, so they match what a single batch shows.
 */
#include "summary/summary_text.h"

#include "batch/acceptance_text.h"
#include "batch/stream/zel_date_time.h"

std::string SummaryProblemText(const TSummaryRow& row)
{
  // Appends the system's words after a colon when there are any: a NoAccess row with detail
  // "Permission denied" reads "cannot be opened: Permission denied".
  auto with = [&](const char* text) { return row.Detail.empty() ? std::string(text) : text + (": " + row.Detail); };
  switch (row.Problem) {
    case TSummaryProblem::None:
      return {};
    case TSummaryProblem::Missing:
      return "missing";
    case TSummaryProblem::NoAccess:
      return with("cannot be opened");
    case TSummaryProblem::Folder:
      return with("folder cannot be listed");
    case TSummaryProblem::Empty:
      return "empty file";
    case TSummaryProblem::NotABatch:
      return "not a batch file";
    case TSummaryProblem::WrongVersion:
      return "format version not supported";
    case TSummaryProblem::Damaged:
      return "damaged or cut short";
    case TSummaryProblem::OtherProgram:
      return "written by another program";
  }
  // Reached only for a value outside the enumeration.
  return {};
}

std::string SummaryVerdictText(TSummaryVerdict verdict)
{
  switch (verdict) {
    case TSummaryVerdict::Pass:
      return AcceptanceVerdictText(TAcceptanceVerdict::Pass);
    case TSummaryVerdict::Fail:
      return AcceptanceVerdictText(TAcceptanceVerdict::Fail);
    case TSummaryVerdict::NotJudged:
      return AcceptanceVerdictText(TAcceptanceVerdict::Incomplete);
    case TSummaryVerdict::Unreadable:
      break;
  }
  // Unreadable has no acceptance counterpart, so its text is written here.
  return "UNREADABLE";
}

std::string SummaryVerdictKey(TSummaryVerdict verdict)
{
  switch (verdict) {
    case TSummaryVerdict::Pass:
      return "pass";
    case TSummaryVerdict::Fail:
      return "fail";
    case TSummaryVerdict::NotJudged:
      return "not-judged";
    case TSummaryVerdict::Unreadable:
      break;
  }
  // Keys stay lowercase and hyphenated whatever the program's language.
  return "unreadable";
}

std::string BrokenCriteriaKeys(const TSummaryRow& row, const char* separator)
{
  std::string text;
  for (TCriterionId id : row.BrokenCriteria())
    text += (text.empty() ? "" : separator) + AcceptanceCriterionKey(id);
  return text;
}

std::string SummaryDateText(double days)
{
  // A date DateTimeText cannot turn into text gives an empty string instead of a missing value.
  return zel::DateTimeText(days, ' ').value_or(std::string());
}
