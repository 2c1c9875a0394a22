#pragma once
// One row of a job summary: a batch file's header, figures and verdict, or why it could not
// be read. Texts of the batch are Windows-1252, as the record holds them; thicknesses are
// micrometres, NoValue() where a figure has none.

#include <cstdint>
#include <string>
#include <vector>

#include "batch/acceptance.h"
#include "summary/criteria_override.h"

// Why a file gave no batch.
enum class TSummaryProblem : std::uint8_t {
  None,
  Missing,       // no such file
  NoAccess,      // it could not be opened (Detail: the system's reason)
  Folder,        // a folder that could not be listed
  Empty,         // a file of 0 bytes
  NotABatch,     // no tagged binary stream (a foreign file)
  WrongVersion,  // a stream of another format version
  Damaged,       // the stream is broken or ends early (a truncated file)
  OtherProgram,  // a stream written by another program
};

enum class TSummaryVerdict : std::uint8_t { Pass, Fail, NotJudged, Unreadable };

// How the batches are judged: by their own criteria (or `Defaults`, the settings', for
// batches without any), with the figures of `Override` put in.
struct TSummaryJudging {
  TAcceptanceCriteria Defaults;
  TCriteriaOverride Override;
  TAcceptanceRules Rules;
};

struct TSummaryRow {
  std::string File;  // the path as given or found
  TSummaryProblem Problem = TSummaryProblem::None;
  std::string Detail;  // the system's words for NoAccess and Folder (UTF-8)

  std::string BatchName, User;
  double CreateDate = 0, ChangeDate = 0;  // days since 1899-12-30
  std::string GaugeTyp, GaugeSerial, SensorTyp, SensorSerial;
  int ActiveReadings = 0;
  int DeletedReadings = 0;  // deleted here (status 2); invalid ones at the source count in neither
  int BlockSize = 1;
  int Blocks = 0;  // block results (blocks holding an active reading)
  // Over the block means, as the batch's statistics give them; no value without a block.
  double Mean = NoValue(), StdDev = NoValue(), Minimum = NoValue(), Maximum = NoValue();
  double UpperLimit = NoValue(), LowerLimit = NoValue();
  double Cp = NoValue(), Cpk = NoValue();

  bool OwnCriteria = false;  // the batch carries criteria of its own
  // The verdict and every criterion's figures; the lists of breaking readings and blocks are
  // left out, a summary names only which criteria broke.
  TAcceptanceResult Acceptance;
  // The batch's block means in block order.
  std::vector<double> BlockMeans;

  bool Readable() const { return Problem == TSummaryProblem::None; }
  TSummaryVerdict Verdict() const;
  // The criteria that broke, in the standard's order.
  std::vector<TCriterionId> BrokenCriteria() const;
};

// Reads one batch file into its row. Never raises, never writes the file.
TSummaryRow ReadSummaryRow(const std::string& path, const TSummaryJudging& judging);
