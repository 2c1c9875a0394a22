#pragma once
// The new-element request: what the gauge tree hands the new-batch transfer (and the directory insert).
// It holds no node: the wizard is modal and the tree may be read anew under it, so the gauge's record
// is copied and the nodes are named by id and key, to be looked up again.

#include "gauge/gauge_tree.h"
#include "gauge/tree_data.h"

#include <cstdint>
#include <string>

struct TNewElementRequest {
  TTreeData Gauge;               // a copy of the gauge node's record
  std::uint64_t NewNodeId = 0;   // the node being named (four-digit family)
  TNodeKey ParentKey;            // the level the new element goes to
  std::uint8_t InsertFlags = 0;  // 1: first element of an open directory
  std::uint8_t ElementTyp = 0;   // 1 directory, 2 batch
  std::int32_t Level = 0;
  std::int32_t TreeIndex1 = 0, TreeIndex2 = 0;
  std::int32_t Handle = 0;  // three-digit family: the chosen empty batch
  std::string Name;
  std::int32_t TreeIndex = 0;  // three-digit: the chosen batch; after a transfer: the new element, -1 when not found
  std::int32_t Error = 0;      // the link error of a failed directory insert, kept from before the reload
};

// What the new-batch wizard ended with.
enum class TWizardResult { OK, Cancel, Abort };
