#include "link/device_function.h"

#include "link/nvk_comm.h"
#include "link/telegram.h"

#include <chrono>
#include <thread>

namespace {

// How long a gauge may take to come back after a restart, in CheckConnection tries.
constexpr int kRestartTries = 6;
constexpr int kRestartPauseMs = 100;
// An infrared gauge needs this long to drop the link on its restart before it is closed here.
constexpr int kIrDARestartMs = 1000;

}  // namespace

const TNVKClass TNVKDeviceFunction::ClassInfo{"TNVKDeviceFunction", nullptr, nullptr};

bool TNVKClass::InheritsFrom(const TNVKClass& base) const
{
  for (const TNVKClass* c = this; c; c = c->Parent)
    if (c == &base)
      return true;
  return false;
}

const TNVKClass* TNVKClass::Family() const
{
  const TNVKClass* c = this;
  if (!c->Parent)
    return nullptr;
  while (c->Parent && c->Parent != &TNVKDeviceFunction::ClassInfo)
    c = c->Parent;
  return c->Parent ? c : nullptr;
}

TNVKDeviceFunction::TNVKDeviceFunction(TNVKComm& comm, int defIndex, const TNVKClass& cls)
    : Comm(&comm), DefIndex(defIndex), FClass(&cls)
{
  comm.CurrentFunction = nullptr;
  if (defIndex != 0)
    return;
  const auto table = comm.CommandTable();
  for (int i = 1; i <= comm.CommandCount() && i < static_cast<int>(table.size()); ++i) {
    const TNVKClass* rowClass = table[i].CmdClass;
    if (!rowClass)
      continue;
    if (rowClass == &cls || rowClass->Family() == &cls) {
      DefIndex = i;
      return;
    }
  }
}

bool TNVKDeviceFunction::Send()
{
  const auto table = Comm->CommandTable();
  const bool known = DefIndex > 0 && DefIndex < static_cast<int>(table.size());
  return SendAs(known ? table[static_cast<std::size_t>(DefIndex)].SendMode : smTransact);
}

bool TNVKDeviceFunction::SendAs(TSendMode mode)
{
  switch (mode) {
    case smTransact:
      return Transact();
    case smIgnoreReply: {
      const bool ok = Transact();
      Reply.Clear();
      return ok;
    }
    case smSendOnly:
    case smReconnect:
      if (!BuildRequest() || !Comm->SendRequest(Request))
        return false;
      // Nobody waits for an answer; should the gauge send one before it restarts, it must not be
      // taken for the next request's.
      Comm->NoteAnswerMayCome();
      return mode == smSendOnly || Reestablish();
  }
  return false;
}

bool TNVKDeviceFunction::BuildRequest()
{
  const auto table = Comm->CommandTable();
  if (DefIndex <= 0 || DefIndex >= static_cast<int>(table.size()))
    return false;
  return Comm->BuildRequest(table[static_cast<std::size_t>(DefIndex)], Params.Empty() ? nullptr : &Params, Request);
}

bool TNVKDeviceFunction::Transact()
{
  Reply.Clear();
  if (!BuildRequest() || !Comm->Transact(Request, Reply))
    return false;
  // The engine hands a NAK over as an answer; for a command it is the gauge refusing it.
  const TReplyInfo info = Comm->ReplyInfo();
  if (info.StartByte == tkNAK) {
    Reply.Clear();
    Comm->ReportError(info.Error);
    return false;
  }
  return true;
}

bool TNVKDeviceFunction::AwaitRestart()
{
  bool ok = false;
  for (int i = 0; i < kRestartTries && !ok; ++i) {
    if (i > 0)
      PumpFor(*Comm, kRestartPauseMs);
    ok = Comm->CheckConnection();
  }
  return ok;
}

bool TNVKDeviceFunction::Reestablish()
{
  if (Comm->Port() == portIrDA_Master) {
    PumpFor(*Comm, kIrDARestartMs);
    Comm->Disconnect();
    if (Comm->ReconnectWaitHook && !Comm->ReconnectWaitHook())
      return false;
    Comm->Connect();  // a failure shows in the checks below
  }
  return AwaitRestart();
}

void PumpFor(TNVKComm& comm, int ms)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    comm.ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
