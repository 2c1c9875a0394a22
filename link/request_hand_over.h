#pragma once

// TRequestHandOver: where the requester (the engine's user-interface thread) and the worker meet,
// for one request at a time.
//
// Requester                                    Worker
//   WaitFree: no request pending, worker idle
//   Offer(request) -> Pending                    sees Pending when idle and between telegrams
//   WaitTaken (withdraws it at the deadline)  <- Take: the request, Taken, the old reply dropped
//                                                MarkWritten once it is on the wire
//   WaitReply (until the deadline)            <- StoreReply / StoreFailure: Ready
//   Consume: the reply is used up               SetLastTelegram, SetError, Clear (purge)
//
// One lock guards the buffers and the reply record; the flags are atomics so both sides may look
// at them without it. Every change the other side waits for signals the condition; the requester's
// waits still wake every millisecond to run their poll (the engine pumps its messages there, which
// may start a nested request).

#include "link/buffer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

// What the worker stored with the last reply (or cyclic telegram) it handed over.
struct TReplyInfo {
  std::uint8_t StartByte = 0;  // ACK, NAK or CYC
  std::uint8_t RecvByte2 = 0;  // receiver byte of the reply (255: broadcast)
  std::uint8_t MsgNumber = 0;
  std::int32_t Error = 0;  // NAK: the device's code (32..47); a failed attempt: its error
};

class TRequestHandOver {
 public:
  using Clock = std::chrono::steady_clock;
  using TCheck = std::function<bool()>;
  using TPoll = std::function<void()>;

  enum class TOutcome {
    Reply,      // a reply came (it may be a NAK: Info().Error)
    Failed,     // the worker gave the attempt up; `error` says why
    Cancelled,  // `cancelled` said so
    None,       // nothing before the deadline
  };

  // ---- Requester ----
  // Waits until no request is pending and workerIdle holds; false when the deadline came first.
  bool WaitFree(Clock::time_point deadline, const TCheck& workerIdle, const TPoll& poll);
  void Offer(const TBuffer& request);
  // Waits until the worker took the offered request. At the deadline the offer is withdrawn (false)
  // unless the worker took it in that moment.
  bool WaitTaken(Clock::time_point deadline, const TPoll& poll);
  // Waits for the reply to the request taken. A reply is not accepted while held() is true (the
  // worker abandoned reception and has not yet reset). Leaves the reply Ready; see Consume.
  TOutcome WaitReply(Clock::time_point deadline, const TCheck& cancelled, const TCheck& held, const TPoll& poll,
                     TBuffer& reply, std::int32_t& error);
  // The requester is done with the stored reply (or gave up waiting for it).
  void Consume() { FReady = false; }
  // Whether the request taken last went on the wire (true when none was taken).
  bool Written() const { return FWritten.load(); }
  TReplyInfo Info() const;
  TBuffer LastTelegram() const;

  // ---- Worker ----
  bool Pending() const { return FPending.load(); }
  // The pending request, now taken; a stored reply is dropped, since it cannot answer this request.
  // Nothing when the requester withdrew it meanwhile.
  std::optional<TBuffer> Take();
  void MarkWritten() { FWritten = true; }
  void StoreReply(const TBuffer& reply, const TReplyInfo& info);
  // A failed attempt: no reply, info.Error says why.
  void StoreFailure(const TReplyInfo& info);
  void SetLastTelegram(const TBuffer& telegram);
  void SetError(std::int32_t error);
  // Forgets the reply record (the link's queues were purged).
  void Clear();
  // Lets the requester's waits look again (the worker became idle or abandoned reception).
  void Notify() { FChanged.notify_all(); }

 private:
  // Runs poll between checks of done until it holds or the deadline passes.
  bool WaitUntil(Clock::time_point deadline, const TCheck& done, const TPoll& poll);
  void Store(const TBuffer& reply, const TReplyInfo& info, bool failed);

  mutable std::mutex FLock;
  std::condition_variable FChanged;
  std::atomic<bool> FPending{false};
  std::atomic<bool> FTaken{false};
  std::atomic<bool> FWritten{true};
  std::atomic<bool> FReady{false};
  TBuffer FRequest;
  TBuffer FReply;
  TBuffer FLastTelegram;
  TReplyInfo FInfo;
  bool FFailed = false;
};
