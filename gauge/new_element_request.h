#pragma once
// The new-element request: what the gauge tree hands the new-batch transfer (and the directory insert).

#include <cstdint>
#include <string>

class TGaugeTreeNode;

struct TNewElementRequest {
  TGaugeTreeNode* GaugeNode = nullptr;
  TGaugeTreeNode* NewNode = nullptr;  // the node being named (four-digit family)
  std::uint8_t InsertFlags = 0;       // 1: first element of an open directory
  std::uint8_t ElementTyp = 0;        // 1 directory, 2 batch
  std::int32_t Level = 0;
  std::int32_t TreeIndex1 = 0, TreeIndex2 = 0;
  std::int32_t Handle = 0;  // three-digit family: the chosen empty batch
  std::string Name;
  std::int32_t TreeIndex = 0;  // three-digit: the chosen batch; after a transfer: the new element, -1 when not found
};

// What the new-batch wizard ended with.
enum class TWizardResult { OK, Cancel, Abort };
