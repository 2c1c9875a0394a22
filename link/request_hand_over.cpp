#include "link/request_hand_over.h"

bool TRequestHandOver::WaitUntil(Clock::time_point deadline, const TCheck& done, const TPoll& poll)
{
  for (;;) {
    if (done())
      return true;
    if (Clock::now() >= deadline)
      return false;
    if (poll)
      poll();
    std::unique_lock lk(FLock);
    FChanged.wait_for(lk, std::chrono::milliseconds(1), done);
  }
}

bool TRequestHandOver::WaitFree(Clock::time_point deadline, const TCheck& workerIdle, const TPoll& poll)
{
  return WaitUntil(
      deadline, [&] { return !FPending && workerIdle(); }, poll);
}

void TRequestHandOver::Offer(const TBuffer& request)
{
  std::lock_guard lk(FLock);
  FRequest = request;
  FTaken = false;
  FPending = true;
}

bool TRequestHandOver::WaitTaken(Clock::time_point deadline, const TPoll& poll)
{
  if (WaitUntil(
          deadline, [this] { return FTaken.load(); }, poll))
    return true;
  std::lock_guard lk(FLock);
  if (FTaken)
    return true;
  FPending = false;
  return false;
}

TRequestHandOver::TOutcome TRequestHandOver::WaitReply(Clock::time_point deadline, const TCheck& cancelled,
                                                       const TCheck& held, const TPoll& poll, TBuffer& reply,
                                                       std::int32_t& error)
{
  bool wasCancelled = false;
  const bool came = WaitUntil(
      deadline,
      [&] {
        // Checked under the lock as well: the nested wait it looks for runs on this thread.
        wasCancelled = wasCancelled || cancelled();
        return wasCancelled || (FReady && !held());
      },
      poll);
  if (wasCancelled)
    return TOutcome::Cancelled;
  if (!came)
    return TOutcome::None;
  std::lock_guard lk(FLock);
  if (FFailed) {
    error = FInfo.Error;
    return TOutcome::Failed;
  }
  reply = FReply;
  return TOutcome::Reply;
}

TReplyInfo TRequestHandOver::Info() const
{
  std::lock_guard lk(FLock);
  return FInfo;
}

TBuffer TRequestHandOver::LastTelegram() const
{
  std::lock_guard lk(FLock);
  return FLastTelegram;
}

std::optional<TBuffer> TRequestHandOver::Take()
{
  std::optional<TBuffer> request;
  {
    std::lock_guard lk(FLock);
    if (!FPending)
      return request;
    request = FRequest;
    FPending = false;
    FReady = false;
    FFailed = false;
    FReply.Clear();
    FWritten = false;
    FTaken = true;
  }
  FChanged.notify_all();
  return request;
}

void TRequestHandOver::StoreReply(const TBuffer& reply, const TReplyInfo& info)
{
  Store(reply, info, false);
}

void TRequestHandOver::StoreFailure(const TReplyInfo& info)
{
  Store(TBuffer{}, info, true);
}

void TRequestHandOver::Store(const TBuffer& reply, const TReplyInfo& info, bool failed)
{
  {
    std::lock_guard lk(FLock);
    FReply = reply;
    FInfo = info;
    FFailed = failed;
    FReady = true;
  }
  FChanged.notify_all();
}

void TRequestHandOver::SetLastTelegram(const TBuffer& telegram)
{
  std::lock_guard lk(FLock);
  FLastTelegram = telegram;
}

void TRequestHandOver::SetError(std::int32_t error)
{
  std::lock_guard lk(FLock);
  FInfo.Error = error;
}

void TRequestHandOver::Clear()
{
  FReady = false;
  std::lock_guard lk(FLock);
  FReply.Clear();
  FLastTelegram.Clear();
  FInfo = {};
  FFailed = false;
}
