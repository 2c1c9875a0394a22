#pragma once
// Reading the gauge's file system into the tree: one level of a gauge or directory node (a top-level
// directory brings its whole subtree), and a batch's quick information. The link must already point
// at the node's gauge (TGauge::SelectGauge).

#include "gauge/gauge.h"
#include "gauge/gauge_tree.h"

inline constexpr const char* kDirectModeName = "DirectMode";
inline constexpr int kDirectModeIndex = 2;
inline constexpr const char* kNoQuickInfo = "------";

// Reads the children of a gauge or directory node; true only when it was cancelled (the node then
// stays not Loaded, with what was read so far).
bool ReadTreeLevel(TGaugeTree& tree, TGauge& gauge, TGaugeTreeNode* node);
// Fills a batch record's quick information; false (and "------" texts without any traffic for a
// batch without a handle) when it could not be read.
bool ReadQuickInfo(TGaugeTree& tree, TGauge& gauge, TTreeData& data);
