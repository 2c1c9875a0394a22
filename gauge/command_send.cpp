#include "gauge/command_send.h"

#include "link/nvk_comm.h"
#include "link/telegram.h"

#include <chrono>
#include <thread>

namespace {

bool Build(TNVKDeviceFunction& f)
{
  const auto table = f.Comm->CommandTable();
  if (f.DefIndex <= 0 || f.DefIndex >= static_cast<int>(table.size()))
    return false;
  return f.Comm->BuildRequest(table[f.DefIndex], f.Params.Empty() ? nullptr : &f.Params, f.Request);
}

}  // namespace

bool SendTransact(TNVKDeviceFunction& f)
{
  f.Reply.Clear();
  if (!Build(f) || !f.Comm->Transact(f.Request, f.Reply))
    return false;
  // The engine hands a NAK over as an answer; for a command it is the gauge refusing it.
  const TReplyInfo info = f.Comm->ReplyInfo();
  if (info.StartByte == tkNAK) {
    f.Reply.Clear();
    f.Comm->ReportError(info.Error);
    return false;
  }
  return true;
}

bool SendIgnoreReply(TNVKDeviceFunction& f)
{
  const bool ok = SendTransact(f);
  f.Reply.Clear();
  return ok;
}

bool SendOnly(TNVKDeviceFunction& f)
{
  return Build(f) && f.Comm->SendRequest(f.Request);
}

void PumpFor(TNVKComm& comm, int ms)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    comm.ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool AwaitGauge(TNVKDeviceFunction& f, int tries, int pauseMs)
{
  bool ok = false;
  for (int i = 0; i < tries && !ok; ++i) {
    if (i > 0)
      PumpFor(*f.Comm, pauseMs);
    ok = f.Comm->CheckConnection();
  }
  return ok;
}
