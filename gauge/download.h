#pragma once
// Batch download: batches on the gauge become batch files on the PC, read through the batch
// parameters (limits, calibration) and the readings file.
//
// Names from the gauge never leave the target folder: characters a file name cannot hold (a "/",
// control characters, a leading dot, "..") are replaced in the file and folder names; the batch name
// inside the file keeps the gauge's text. A batch that did not arrive whole is never reported as
// complete: the result names what is missing, and the file keeps what was read.

#include "gauge/gauge.h"
#include "gauge/gauge_tree.h"
#include "gauge/status_texts.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr int kReadChunk = 30;

struct TDownloadResult {
  TGaugeTreeNode* Node = nullptr;
  std::string GaugePath;  // "Plant A/B1"
  std::string FileName;   // empty when nothing was written
  bool Complete = false;
  std::string Problem;  // what kept it from being complete
  std::size_t Readings = 0;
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
  // A message box ("Data reading error!").
  std::function<void(const std::string&)> ShowMessage;
  // The new file, after a complete download (the file list selects it).
  std::function<void(const std::string&)> SelectFile;
  // One line per batch as it starts (the command line's progress).
  std::function<void(const TGaugeTreeNode&, std::size_t number, std::size_t count)> Progress;

  // Ticked non-empty batches in tree order, else the selected non-empty batch.
  std::vector<TGaugeTreeNode*> Collect() const;
  // Downloads what Collect gives (several keep the gauge's directories as folders).
  std::vector<TDownloadResult> DownloadTicked();
  // Downloads the given batches in order under one busy state; sets the final status.
  std::vector<TDownloadResult> DownloadNodes(const std::vector<TGaugeTreeNode*>& nodes, bool keepTree);
  TDownloadResult DownloadBatch(TGaugeTreeNode* node, bool keepTree);

 private:
  bool PointLinkAt(const TTreeData& gauge);
  TGaugeTree& FTree;
  TGauge& FGauge;
};
