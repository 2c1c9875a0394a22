#pragma once
// Batch download: batches on the gauge become batch files on the PC, read through the batch
// parameters (limits, calibration) and the readings file.
//
// Names from the gauge never leave the target folder: characters a file name cannot hold (a "/",
// control characters, a leading dot, "..") are replaced in the file and folder names; the batch name
// inside the file keeps the gauge's text. A batch that did not arrive whole is never reported as
// complete: the result names what is missing, and what was read is kept as "<name> (incomplete).kv7"
// (nothing when no reading arrived), never under the batch's own name. A gauge that stops answering
// ends the whole download at once; the batches after it are named as not downloaded.

#include "gauge/gauge.h"
#include "gauge/gauge_tree.h"
#include "gauge/status_texts.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kReadErrorText = kStatusReadError;
inline constexpr const char* kIncompleteSuffix = " (incomplete)";
inline constexpr const char* kNoAnswerText = "the gauge does not answer";
inline constexpr const char* kCancelledText = "cancelled";
inline constexpr int kReadChunk = 30;

class TBatchObject;

struct TDownloadResult {
  TGaugeTreeNode* Node = nullptr;
  std::string GaugePath;  // "Plant A/B1"
  std::string FileName;   // empty when nothing was written
  bool Complete = false;
  std::string Problem;  // what kept it from being complete
  std::size_t Readings = 0;
  bool Started = false;   // false: not downloaded at all (the download ended before it)
  bool LinkLost = false;  // the gauge stopped answering during this batch
};

// A name from the gauge (Windows-1252) as one path component: "/", "\", control characters and a
// leading dot become "_"; an empty name becomes "_".
std::string SafeFileName(const std::string& name);
// The path of a node below its gauge, directory names joined by "/" ("Plant A/B1").
std::string GaugePath(const TGaugeTreeNode* node);

class TBatchDownload {
 public:
  TBatchDownload(TGaugeTree& tree, TGauge& gauge) : FTree(tree), FGauge(gauge) {}

  std::string TargetFolder;  // the folder the file list shows
  // The default notes document (Notes of the record), when the setting asks for one; empty: none.
  std::function<std::string()> DefaultNotes;
  // A message box: once per download some batch of which did not arrive whole ("Data reading
  // error!", then the batches' paths a line each).
  std::function<void(const std::string&)> ShowMessage;
  // The new file, after a complete download (the file list selects it).
  std::function<void(const std::string&)> SelectFile;
  // One line per batch as it starts (the command line's progress).
  std::function<void(const TGaugeTreeNode&, std::size_t number, std::size_t count)> Progress;
  // Each batch's result as it ends (also for those not downloaded).
  std::function<void(const TDownloadResult&)> Finished;

  // Ticked non-empty batches in tree order, else the selected non-empty batch.
  std::vector<TGaugeTreeNode*> Collect() const;
  // Downloads what Collect gives (several keep the gauge's directories as folders).
  std::vector<TDownloadResult> DownloadTicked();
  // Downloads the given batches in order under one busy state, until the tree's Cancel or a gauge
  // that stops answering ends it; sets the final status.
  std::vector<TDownloadResult> DownloadNodes(const std::vector<TGaugeTreeNode*>& nodes, bool keepTree);
  TDownloadResult DownloadBatch(TGaugeTreeNode* node, bool keepTree);

 private:
  // One batch's steps; each returns what kept it from being whole ("" when nothing did).
  std::string MakeFolder(const TGaugeTreeNode* node, bool keepTree, std::string& folder) const;
  void ReadHeader(TBatchObject& record, TTreeData& d, const TTreeData& g);
  std::string ReadParameters(TBatchObject& record, const TTreeData& d, const TTreeData& g);
  std::string ReadReadings(TBatchObject& record, const TTreeData& d);
  // The one way out of a batch: the gauge's file is closed (unless the gauge is gone) and the record
  // is written under its own name when whole, as incomplete when readings arrived, else not at all.
  void Finish(TBatchObject& record, const std::string& folder, const std::string& base, std::string problem,
              TDownloadResult& result, bool linkLost = false);
  // The last command got no answer (after the engine's retries).
  bool TimedOut() const;
  // After a time-out: the gauge does not answer a Prompt either (one try).
  bool LinkLost();
  bool FFileOpen = false;
  TGaugeTree& FTree;
  TGauge& FGauge;
};
