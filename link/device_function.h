#pragma once

// TNVKDeviceFunction: base of every gauge command, and the class references of the command catalogue.

#include "link/buffer.h"

#include <memory>

class TNVKComm;
class TNVKDeviceFunction;

// How a command goes to the gauge: a column of the command-definition table, which
// TNVKDeviceFunction::Send follows.
enum TSendMode {
  // Transact; the reply stays in Reply. A NAK counts as a failure: the gauge's error code is reported
  // and Reply is left empty.
  smTransact,
  // Transact with the reply dropped: success means only that the gauge answered (and not with a NAK).
  smIgnoreReply,
  // SendRequest: no reply awaited.
  smSendOnly,
  // The gauge restarts on this command: the request goes out unanswered, then the link is
  // re-established (Reestablish).
  smReconnect,
};

// A class reference: the class's name, its parent class and a factory. Command families derive
// directly from TNVKDeviceFunction; their versions derive from the family:
//   const TNVKClass TGaugeVersion::ClassInfo{"TGaugeVersion", &TNVKDeviceFunction::ClassInfo, nullptr};
//   const TNVKClass TGaugeVersionVer1_0::ClassInfo{"TGaugeVersionVer1_0", &TGaugeVersion::ClassInfo,
//                                                  &MakeDeviceFunction<TGaugeVersionVer1_0>};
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

// The factory of a class reference: &MakeDeviceFunction<TGaugeVersionVer1_0>.
template <class TFunction>
std::unique_ptr<TNVKDeviceFunction> MakeDeviceFunction(TNVKComm& comm, int defIndex)
{
  return std::make_unique<TFunction>(comm, defIndex);
}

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

  // Builds Request from row DefIndex and Params (BuildRequest) and runs it through the engine as the
  // row's send mode says.
  virtual bool Send();
  // Decodes Reply; the base returns Success.
  virtual bool Evaluate(bool success) { return success; }

  TNVKComm* Comm;
  TBuffer Reply;
  TBuffer Params;
  TBuffer Request;
  int DefIndex = 0;

 protected:
  bool SendAs(TSendMode mode);
  // Request := the row's code and Params; false when the row is unknown or the request too long.
  bool BuildRequest();
  bool Transact();
  // Tests the link until the gauge answers again after a restart: a few CheckConnection calls a short
  // pause apart; the last one's result.
  bool AwaitRestart();
  // After a command the gauge restarts on: on the infrared port the link is closed while the gauge
  // restarts and opened again once the host confirms (TNVKComm::ReconnectWaitHook; false when it
  // does not); then AwaitRestart.
  bool Reestablish();

 private:
  const TNVKClass* FClass;
};

// Pauses for `ms` while the engine keeps pumping messages.
void PumpFor(TNVKComm& comm, int ms);
