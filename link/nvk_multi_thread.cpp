#include "link/nvk_multi_thread.h"

#include "link/link_errors.h"
#include "link/nvk_comm.h"
#include "link/request_hand_over.h"
#include "link/transport/transport.h"
#include "link/transport/thread_priority.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;
// Longest the idle worker sleeps; every event that matters wakes it earlier.
constexpr int kIdlePollMs = 100;
// How long the worker leaves a hung-up or closing port alone (requests and timers still wake it).
constexpr int kDeadPortWaitMs = 10;
}  // namespace

// ---- TRecvRing ----

void TRecvRing::Resize(std::size_t size)
{
  FData.assign(size < 1 ? 1 : size, 0);
  Clear();
}

bool TRecvRing::Push(std::uint8_t b)
{
  bool kept = true;
  if (FCount == FData.size()) {
    FRead = (FRead + 1) % FData.size();
    --FCount;
    kept = false;
  }
  FData[FWrite] = b;
  FWrite = (FWrite + 1) % FData.size();
  ++FCount;
  return kept;
}

std::uint8_t TRecvRing::Pop()
{
  const std::uint8_t b = FData[FRead];
  FRead = (FRead + 1) % FData.size();
  --FCount;
  return b;
}

// ---- TNVKEventThread ----

TNVKEventThread::TNVKEventThread(std::function<void()> deliver)
{
  FThread = std::thread([deliver = std::move(deliver)] {
    ApplyThreadPriority(TThreadPriority::tpHigher);
    deliver();
  });
}

TNVKEventThread::~TNVKEventThread()
{
  WaitFor();
}

void TNVKEventThread::WaitFor()
{
  if (FThread.joinable())
    FThread.join();
}

// ---- TNVKMultiThread ----

TNVKMultiThread::TNVKMultiThread(TNVKComm& comm, TRequestHandOver& handOver) : FComm(comm), FHandOver(handOver)
{
  FWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // The initial reset runs before the thread takes its first byte, so no early byte is dropped.
  ResetState();
}

TNVKMultiThread::~TNVKMultiThread()
{
  Terminate();
  if (FThread.joinable())
    FThread.join();
  FEventThread.reset();
  if (FWakeFd >= 0)
    close(FWakeFd);
}

void TNVKMultiThread::Start()
{
  if (FThread.joinable())
    return;
  FThread = std::thread([this] {
    pthread_setname_np(pthread_self(), "kelvo-link");
    ApplyThreadPriority(TThreadPriority::tpHighest);
    Execute();
  });
}

void TNVKMultiThread::Terminate()
{
  FTerminated = true;
  Wake();
}

void TNVKMultiThread::Wake()
{
  const std::uint64_t one = 1;
  if (FWakeFd >= 0) [[maybe_unused]]
    auto r = write(FWakeFd, &one, sizeof one);
}

void TNVKMultiThread::SetWindow(bool open)
{
  FWindowOpen = open;
  if (open)
    Wake();
}

void TNVKMultiThread::AbortReception()
{
  FTimeout = true;
  FAbandon = true;
  FWindowOpen = true;
  FRun = true;
  Wake();
  FHandOver.Notify();
}

void TNVKMultiThread::SetFrame(int frame, int offsetMin, int offsetMax)
{
  FFrameLen = frame;
  FOffsetMin = offsetMin;
  FOffsetMax = offsetMax;
}

void TNVKMultiThread::ResizeRing(int size)
{
  std::lock_guard lk(FRingLock);
  FRing.Resize(static_cast<std::size_t>(size < 1 ? 1 : size));
  FOverrun = false;
}

TLinkAddresses TNVKMultiThread::Addresses() const
{
  return {FComm.TAdr(), FComm.RAdr(), FComm.SAdr()};
}

void TNVKMultiThread::Execute()
{
  while (!FTerminated) {
    if (FAbandon.exchange(false))
      FAssembler.Abandon();

    // Input, only when the block is used up.
    if (FBlockPos >= FBlockCount) {
      FBlockPos = FBlockCount = 0;
      ReadInput();
    }

    // One byte from the block into the ring; start bytes (every byte in raw mode) drive the window.
    if (FBlockPos < FBlockCount) {
      const std::uint8_t b = FBlock[FBlockPos++];
      if (FComm.ProtocolTyp() == ptRAW || IsStartByte(b))
        OnStartByte(b);
      if (FBlockPos >= FBlockCount)
        FBlockPos = FBlockCount = 0;
      PushRing(b);
    }

    // One byte from the ring into the telegram being assembled.
    bool ringHasMore = false;
    if (FReceptionEnabled) {
      bool got = false;
      std::uint8_t current = 0;
      {
        std::lock_guard lk(FRingLock);
        if (!FRing.Empty()) {
          current = FRing.Pop();
          got = true;
          ringHasMore = !FRing.Empty();
          if (!ringHasMore)
            FOverrun = false;
        }
      }
      if (got)
        Assemble(current, ringHasMore || FBlockPos < FBlockCount);
    }

    // A request waits while a telegram is open or not yet handled.
    if (FHandOver.Pending() && FState == mtIdle && !FTelegramComplete && !FAssembler.InTelegram()) {
      FState = mtSendRequest;
      FRun = true;
    }
    const int s = FState;
    if ((s == mtIdle || s == mtCommandReceived || s == mtReply) && FTelegramComplete) {
      FState = FProto.IsReply ? mtReply : mtCommandReceived;
      FRun = true;
    }

    if (FRun.exchange(false)) {
      FNextRun = false;
      Step();
      if (FNextRun)
        FRun = true;
    } else if (FBlockPos >= FBlockCount && !(FReceptionEnabled && ringHasMore)) {
      Idle();
    }
  }
}

void TNVKMultiThread::ReadInput()
{
  if (!FComm.Connected())
    return;
  const auto link = FComm.Link();
  if (!link || !link->Active())
    return;
  int n = link->BytesWaiting();
  if (n > static_cast<int>(sizeof FBlock))
    n = sizeof FBlock;
  if (n > 0) {
    const int got = link->Read(FBlock, n);
    FBlockCount = got > 0 ? got : 0;
  }
}

bool TNVKMultiThread::WaitWake(int timeoutMs)
{
  pollfd fd{FWakeFd, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0 || !(fd.revents & POLLIN))
    return false;
  std::uint64_t v;
  [[maybe_unused]] auto r = read(FWakeFd, &v, sizeof v);
  return true;
}

void TNVKMultiThread::Idle()
{
  ++FIdleWaits;
  const auto link = FComm.Connected() ? FComm.Link() : nullptr;
  if (!link) {
    WaitWake(kIdlePollMs);
    return;
  }
  const auto start = Clock::now();
  const int got = link->Wait(kIdlePollMs, FWakeFd);
  if (got & TTransport::kWake) {
    std::uint64_t v;
    [[maybe_unused]] auto r = read(FWakeFd, &v, sizeof v);
    return;
  }
  // A line that is gone stays ready without data, and a transport being closed ends every wait at
  // once: wait on our own wake-up alone for a while instead of spinning on it (which would also keep
  // the Close from getting the port).
  const bool hungUp = (got & TTransport::kHangup) && link->BytesWaiting() <= 0;
  const bool cutShort = got == 0 && Clock::now() - start < std::chrono::milliseconds(kIdlePollMs);
  if (hungUp || cutShort)
    WaitWake(kDeadPortWaitMs);
}

void TNVKMultiThread::OnStartByte(std::uint8_t b)
{
  TSoftTimer& timer = FComm.Timer();
  const auto name = [this](int index) -> const std::string& { return FComm.TimerName(index); };
  // No tick may run between these restarts.
  auto hold = timer.Hold();
  FWindowOpen = false;
  if (FComm.ProtocolTyp() == ptNVK && b == tkCYC) {
    const std::int64_t now = TNVKComm::GetTimeMs();
    if (FComm.CYCAutoFrame() && FHasPrevious) {
      const int frame = static_cast<int>(now - FLastCycTime);
      FFrameLen = frame;
      FOffsetMin = frame * FComm.CYCSendDelayMin() / 100;
      FOffsetMax = FComm.CYCSendDelayMax() * frame / 100;
    }
    FLastCycTime = now;
    FHasPrevious = true;
    timer.RestartWith(name(TNVKComm::tnCYCSDMin), FOffsetMin);
    timer.RestartWith(name(TNVKComm::tnCYCSDMax), FOffsetMax);
    timer.RestartWith(name(TNVKComm::tnCYCFrame), FFrameLen);
    timer.Restart(name(TNVKComm::tnCYCTimeout));
  } else {
    FHasPrevious = false;
    timer.StopTimer(name(TNVKComm::tnCYCSDMin));
    timer.StopTimer(name(TNVKComm::tnCYCSDMax));
    timer.StopTimer(name(TNVKComm::tnCYCFrame));
    timer.StopTimer(name(TNVKComm::tnCYCTimeout));
    if (FComm.CMDSendDelay() != 0)
      timer.Restart(name(TNVKComm::tnCMDSD));
    else
      FWindowOpen = true;
  }
}

void TNVKMultiThread::PushRing(std::uint8_t b)
{
  bool overrun = false;
  {
    std::lock_guard lk(FRingLock);
    if (!FRing.Push(b) && !FOverrun) {
      FOverrun = true;
      overrun = true;
    }
  }
  if (overrun)
    FComm.ReportError(leRecvOverrun);
}

void TNVKMultiThread::Assemble(std::uint8_t b, bool moreWaiting)
{
  const TProtocolTyp typ = FComm.ProtocolTyp();
  const auto r = FAssembler.Feed(b, FProto, typ, static_cast<std::uint8_t>(FComm.RawEOFChar()), moreWaiting);
  const std::string& timeout = FComm.TimerName(TNVKComm::tnTimeout);
  switch (r) {
    case TTelegramAssembler::fdIgnored:
      break;
    case TTelegramAssembler::fdStored:
      if (typ == ptNVK)
        FComm.Timer().Restart(timeout);
      break;
    case TTelegramAssembler::fdComplete:
    case TTelegramAssembler::fdOverflow:
      if (typ == ptNVK)
        FComm.Timer().StopTimer(timeout);
      FReceptionEnabled = false;
      FTelegramComplete = true;
      FOverflowed = r == TTelegramAssembler::fdOverflow;
      break;
  }
}

void TNVKMultiThread::ResetState()
{
  FAssembler.Abandon();
  FTelegramComplete = false;
  FOverflowed = false;
  FProto.LastFrame = false;
  // The exchange's start byte stays: follow-on frames (BOF) of a reply do not repeat it.
  FProto.Error = 0;
  FOutTelegram.Clear();
  FCommandMsg.Clear();
  FSendMsg.Clear();
  FRun = false;
  FTimeout = false;
  FReceptionEnabled = true;
  FState = mtIdle;
  FHandOver.Notify();
}

void TNVKMultiThread::PurgeInput()
{
  FBlockPos = FBlockCount = 0;
  {
    std::lock_guard lk(FRingLock);
    FRing.Clear();
    FOverrun = false;
  }
  FAssembler.Abandon();
}

bool TNVKMultiThread::WaitWindow(int timeoutMs)
{
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!FWindowOpen) {
    if (FTerminated || FTimeout)
      return false;
    const auto now = Clock::now();
    if (now >= deadline)
      return false;
    WaitWake(1);
  }
  return !FTimeout;
}

void TNVKMultiThread::FailAttempt(std::int32_t error)
{
  if (!FAwaitingReply)
    return;
  FAwaitingReply = false;
  FHandOver.StoreFailure({FProto.StartByte, 0, 0, error});
}

void TNVKMultiThread::StoreReply()
{
  FAwaitingReply = false;
  FHandOver.StoreReply(FProto.Joined, {FProto.StartByte, FProto.RecvByte2, FProto.MsgNumber, FProto.Error});
}

void TNVKMultiThread::DeliverEventCopy()
{
  switch (FEvStartByte) {
    case tkACK:
      if (FComm.OnACK)
        FComm.OnACK(FComm, FEvMsg);
      break;
    case tkNAK:
      if (FComm.OnNAK)
        FComm.OnNAK(FComm, FEvMsg);
      break;
    case tkCYC:
      if (FComm.OnCYC)
        FComm.OnCYC(FComm, FEvMsg);
      break;
    default:
      break;
  }
}

// ---- The protocol state machine ----

void TNVKMultiThread::Next(TWorkerState state)
{
  FState = state;
  FNextRun = true;
}

void TNVKMultiThread::Step()
{
  switch (FState.load()) {
    case mtIdle:
      // A reception time-out with no exchange going on must not spoil the next command; one while a
      // reply was awaited between frames means the requester gave up on it.
      if (FTimeout.exchange(false))
        FAwaitingReply = false;
      break;
    case mtReset:
      ResetState();
      break;
    case mtCommandReceived:
      StepCommandReceived();
      break;
    case mtDecodeCommand:
      StepDecodeCommand();
      break;
    case mtDeliverCommand:
      StepDeliverCommand();
      break;
    case mtAnswer:
      StepAnswer();
      break;
    case mtAnswered:
      Next(mtReset);
      break;
    case mtSlaveError:
      StepSlaveError();
      break;
    case mtSendRequest:
      StepSendRequest();
      break;
    case mtReply:
      StepReply();
      break;
    case mtReplyEvents:
      StepReplyEvents();
      break;
    case mtMasterError:
      StepMasterError();
      break;
    default:
      Next(mtReset);
      break;
  }
}

// ---- Slave role ----

void TNVKMultiThread::StepCommandReceived()
{
  FReceptionEnabled = false;
  if (FTimeout) {
    FProto.Error = leRecvTimeout;
    Next(mtSlaveError);
  } else if (FTelegramComplete) {
    Next(mtDecodeCommand);
  }
}

void TNVKMultiThread::StepDecodeCommand()
{
  if (FComm.ProtocolTyp() == ptNVK) {
    if (FOverflowed) {
      FCommandMsg.Clear();
      FProto.Error = leMsgToGen;
    } else {
      MsgToGen(FAssembler.Telegram(), FCommandMsg, Addresses(), FProto);
    }
  } else {
    FCommandMsg = FAssembler.Telegram();
    FProto.Error = 0;
  }
  Next(FProto.Error == 0 ? mtDeliverCommand : mtSlaveError);
}

void TNVKMultiThread::StepDeliverCommand()
{
  if (FComm.EnableEvents() && FComm.OnBOT) {
    int err = FProto.Error;
    auto call = [this, &err] { FComm.OnBOT(FComm, FCommandMsg, err, FSendMsg); };
    if (FComm.SyncEventHandling())
      FComm.Synchronize(call);
    else
      call();
    FProto.Error = err;
  }
  FProto.IsReply = false;
  Next(mtAnswer);
}

void TNVKMultiThread::StepAnswer()
{
  FProto.StartByte = FProto.Error != 0 ? tkNAK : tkACK;
  bool ok = true;
  if (FComm.ProtocolTyp() == ptNVK)
    ok = GenToMsg(FSendMsg, FOutTelegram, Addresses(), FProto);
  else
    FOutTelegram = FSendMsg;
  Next(mtAnswered);
  if (!ok)
    FComm.ReportError(FProto.Error);
  else if (!FOutTelegram.Empty())
    FComm.WriteTelegram(FOutTelegram);
}

void TNVKMultiThread::StepSlaveError()
{
  bool abort = true;
  if (FComm.OnSlaveError)
    FComm.OnSlaveError(FComm, static_cast<std::uint8_t>(FProto.Error), abort);
  Next(abort ? mtReset : mtAnswer);
}

// ---- Master role ----

void TNVKMultiThread::StepSendRequest()
{
  if (FProto.Cyclic)
    FComm.PurgeLink();
  const std::optional<TBuffer> request = FHandOver.Take();
  if (!request) {
    // The requester gave up waiting and withdrew it.
    Next(mtReset);
    return;
  }
  FAwaitingReply = true;
  FPromptAwaited = request->Size() == 1 && (*request)[1] == ' ';
  FReceptionEnabled = false;
  FProto.StartByte = tkBOT;
  bool ok = true;
  if (FComm.ProtocolTyp() == ptNVK)
    ok = GenToMsg(*request, FOutTelegram, Addresses(), FProto);
  else
    FOutTelegram = *request;
  if (!ok) {
    FailAttempt(FProto.Error);
  } else if (!WaitWindow(FComm.RecvTimeout())) {
    if (FTerminated)
      return;
    FailAttempt(leSendTimeout);
  } else if (!FComm.WriteTelegram(FOutTelegram, false)) {
    // Nothing went out, so no answer will open the window that the write closed.
    SetWindow(true);
    FailAttempt(leDeviceTrouble);
  } else {
    FHandOver.MarkWritten();
    FReceptionEnabled = true;
    FTimeout = false;
    FComm.Timer().Restart(FComm.TimerName(TNVKComm::tnTimeout));
    FState = mtReply;  // runs again on a completed telegram or on the time-out
    return;
  }
  Next(mtReset);
}

void TNVKMultiThread::StepReply()
{
  if (FTimeout) {
    Next(mtMasterError);
    return;
  }
  if (!FTelegramComplete)
    return;
  FHandOver.SetLastTelegram(FAssembler.Telegram());
  bool ok;
  if (FOverflowed) {
    FProto.Error = leMsgToGen;
    ok = false;
  } else {
    ok = MsgToGen(FAssembler.Telegram(), FFrameMsg, Addresses(), FProto) && JoinFrame(FProto, FFrameMsg);
  }
  if (!ok) {
    // A reply that cannot be decoded ends the attempt as failed, never as an empty reply.
    FailAttempt(FProto.Error);
    Next(mtReset);
  } else if (FProto.LastFrame) {
    const bool answer = FProto.StartByte == tkACK || FProto.StartByte == tkNAK;
    if (answer && !FAwaitingReply) {
      // Nobody waits for it: the late answer to a request given up. It answers nothing now.
      FComm.NoteLateAnswer();
    } else if (answer && FPromptAwaited && (FProto.StartByte == tkNAK || !FProto.Joined.Empty())) {
      // A Prompt is answered by an empty ACK alone: this is a given-up request's answer arriving
      // late. Dropped, and the Prompt's own answer is still awaited.
      FComm.NoteLateAnswer();
      Next(mtReset);
      return;
    } else {
      StoreReply();
    }
    Next(mtReplyEvents);
  } else {
    Next(mtReset);  // await the next frame
  }
}

void TNVKMultiThread::StepReplyEvents()
{
  if (FEventThreadBusy) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    FNextRun = true;
    return;
  }
  if (FEventThread) {
    FEventThread->WaitFor();
    FEventThread.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  FEvMsg = FProto.Joined;
  FEvStartByte = FProto.StartByte;
  if (FComm.EnableEvents()) {
    if (FComm.ThreadEventHandling()) {
      FEventThreadBusy = true;
      FEventThread = std::make_unique<TNVKEventThread>([this] {
        if (FComm.SyncEventHandling())
          FComm.Synchronize([this] { DeliverEventCopy(); });
        else
          DeliverEventCopy();
        FEventThreadBusy = false;
      });
    } else if (FComm.SyncEventHandling()) {
      FComm.Synchronize([this] { DeliverEventCopy(); });
    } else {
      DeliverEventCopy();
    }
  }
  Next(mtReset);
}

void TNVKMultiThread::StepMasterError()
{
  const std::int32_t err = FProto.Error;
  if (FComm.OnMasterError)
    FComm.OnMasterError(FComm, static_cast<std::uint8_t>(err));
  FHandOver.SetError(err);
  // Only a real error replaces LastError: the requester reports its own time-out.
  if (err != 0)
    FComm.NoteError(err);
  FAwaitingReply = false;
  SetWindow(true);
  Next(mtReset);
}
