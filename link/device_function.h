#pragma once

// TNVKDeviceFunction: base of every gauge command, and the class references of the command catalogue.

#include "link/buffer.h"

#include <memory>

class TNVKComm;
class TNVKDeviceFunction;

// A class reference: the class's name, its parent class and a factory. Command families derive
// directly from TNVKDeviceFunction; their versions derive from the family:
//   const TNVKClass TGaugeVersion::ClassInfo{"TGaugeVersion", &TNVKDeviceFunction::ClassInfo, nullptr};
//   const TNVKClass TGaugeVersionVer1_0::ClassInfo{"TGaugeVersionVer1_0", &TGaugeVersion::ClassInfo,
//       [](TNVKComm& c, int row) -> std::unique_ptr<TNVKDeviceFunction> { ... }};
struct TNVKClass {
  using TFactory = std::unique_ptr<TNVKDeviceFunction> (*)(TNVKComm& comm, int defIndex);

  const char* Name;
  const TNVKClass* Parent;  // nullptr only for TNVKDeviceFunction itself
  TFactory Create;          // nullptr for classes that are not made from the table

  bool InheritsFrom(const TNVKClass& base) const;
  // The ancestor directly below TNVKDeviceFunction (the class itself for a family class);
  // nullptr for TNVKDeviceFunction.
  const TNVKClass* Family() const;
};

class TNVKDeviceFunction {
 public:
  static const TNVKClass ClassInfo;

  // Stores the engine, clears its CurrentFunction and stores the definition row. Row 0 means: the
  // first row of the engine's table whose class is `cls` or whose family is `cls`.
  TNVKDeviceFunction(TNVKComm& comm, int defIndex, const TNVKClass& cls);
  virtual ~TNVKDeviceFunction() = default;
  TNVKDeviceFunction(const TNVKDeviceFunction&) = delete;
  TNVKDeviceFunction& operator=(const TNVKDeviceFunction&) = delete;

  const TNVKClass& Class() const { return *FClass; }

  // Builds Request from row DefIndex and Params (BuildRequest) and runs it through one of the
  // engine's request operations.
  virtual bool Send() = 0;
  // Decodes Reply; the base returns Success.
  virtual bool Evaluate(bool success) { return success; }

  TNVKComm* Comm;
  TBuffer Reply;
  TBuffer Params;
  TBuffer Request;
  int DefIndex = 0;

 private:
  const TNVKClass* FClass;
};
