/*
 * Runs the event thread of a TSerial as one poll loop on the port and a wake eventfd. Each pass
 * samples line states and error counters, reads incoming bytes ahead into the owner's pending
 * queue, and dispatches the owner's handlers through Dispatch. Start fixes, from the handlers
 * assigned at that moment, whether the pending queue is used. Terminate sets a flag and writes the
 * eventfd so a blocked poll returns at once; the destructor terminates and joins.
 */
#include "link/transport/serial/ser_thread.h"

#include "link/transport/serial/serial.h"

#include <algorithm>
#include <cerrno>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Line states and error counters are not signalled through poll(); they are sampled this often.
constexpr int kSampleMs = 10;

}  // namespace

TSerThread::TSerThread(TSerial& owner) : FOwner(owner)
{
  // When creation fails FWakeFd stays negative, and only the poll timeout ends a wait.
  FWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

TSerThread::~TSerThread()
{
  Terminate();
  if (FThread.joinable())
    FThread.join();
  if (FWakeFd >= 0)
    ::close(FWakeFd);
}

void TSerThread::Start()
{
  if (FThread.joinable())
    return;
  // Stored before the thread runs, so PendingCount and ReadFiltered know whether FPending may hold
  // bytes.
  FOwner.FPendingUsed.store((FOwner.EventMask() & (EV_RXCHAR | EV_RXFLAG)) != 0, std::memory_order_release);
  FThread = std::thread([this] {
    // Stored by the thread itself, so IsCurrent is right even in the first handler call.
    FId.store(std::this_thread::get_id(), std::memory_order_release);
    Execute();
  });
}

void TSerThread::Terminate()
{
  FTerminated.store(true, std::memory_order_release);
  const uint64_t one = 1;
  if (FWakeFd >= 0 && ::write(FWakeFd, &one, sizeof one) < 0) {
  }
}

int TSerThread::ReadAhead(bool& sawEventChar)
{
  // ReleaseHandle takes FIoLock exclusively, so the descriptor cannot be closed during this read.
  std::shared_lock io(FOwner.FIoLock);
  const int fd = FOwner.Handle();
  if (fd < 0)
    return -1;
  std::lock_guard pending(FOwner.FPendingLock);
  // Like the port's receive queue, the read-ahead holds at most BufSizeRec bytes.
  const int room = FOwner.FBufSizeRec - static_cast<int>(FOwner.FPending.size());
  if (room <= 0)
    return 0;
  uint8_t buf[4096];
  // The read never overfills the queue: with BufSizeRec 1024 and 1000 bytes pending it reads at
  // most 24.
  const ssize_t n = ::read(fd, buf, static_cast<size_t>(std::min<int>(room, sizeof buf)));
  if (n == 0)
    return -1;
  if (n < 0)
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
  int count = static_cast<int>(n);
  if (FOwner.FParityCheck && FOwner.FUseErrorChar)
    count = FOwner.Unmark(buf, count);
  if (FOwner.FEliminateNullChar)
    count = static_cast<int>(std::remove(buf, buf + count, 0) - buf);
  // Checked on the filtered bytes, after unmarking and null removal.
  sawEventChar = std::find(buf, buf + count, static_cast<uint8_t>(FOwner.FEventChar)) != buf + count;
  FOwner.FPending.insert(FOwner.FPending.end(), buf, buf + count);
  return count;
}

void TSerThread::Fire(const std::function<void(TCustomSerial&)>& handler)
{
  if (!Terminated())
    FOwner.Dispatch(handler);
}

void TSerThread::Execute()
{
  ApplyThreadPriority(FOwner.ThreadPriority());
  const int fd = FOwner.Handle();
  int lastLines = -1;
  serial_icounter_struct lastCount{};
  // Without TIOCGICOUNT support no break or error event ever fires.
  bool haveCount = ::ioctl(fd, TIOCGICOUNT, &lastCount) == 0;
  // A failed TIOCMGET leaves lastLines at -1, which turns off line sampling for the whole thread.
  if (::ioctl(fd, TIOCMGET, &lastLines) != 0)
    lastLines = -1;

  while (!Terminated()) {
    const unsigned mask = FOwner.EventMask();
    const bool wantsInput = (mask & (EV_RXCHAR | EV_RXFLAG)) != 0;
    const bool sampled = (mask & (EV_BREAK | EV_CTS | EV_DSR | EV_ERR | EV_RING | EV_RLSD | EV_TXEMPTY)) != 0;
    pollfd fds[2] = {{fd, static_cast<short>(wantsInput ? POLLIN : 0), 0}, {FWakeFd, POLLIN, 0}};
    // A 10 ms period samples lines and counters; otherwise the 200 ms timeout only makes the loop
    // re-read the event mask.
    const int r = ::poll(fds, 2, sampled ? kSampleMs : 200);
    if (Terminated())
      break;
    if (r < 0 && errno != EINTR)
      break;

    // Counters and lines first, in the order the events have always been delivered.
    serial_icounter_struct count{};
    const bool countNow = haveCount && ::ioctl(fd, TIOCGICOUNT, &count) == 0;
    int lines = -1;
    if (lastLines >= 0 && ::ioctl(fd, TIOCMGET, &lines) != 0)
      lines = -1;
    const auto changed = [&](int bit) { return lines >= 0 && ((lines ^ lastLines) & bit) != 0; };

    if (countNow && count.brk != lastCount.brk)
      Fire(FOwner.OnBreak);
    if (changed(TIOCM_CTS))
      Fire(FOwner.OnCts);
    if (changed(TIOCM_DSR))
      Fire(FOwner.OnDsr);
    if (countNow && (count.frame != lastCount.frame || count.overrun != lastCount.overrun ||
                     count.parity != lastCount.parity || count.buf_overrun != lastCount.buf_overrun))
      Fire(FOwner.OnError);
    // Ring fires only when RNG rises, not when it falls.
    if (changed(TIOCM_RNG) && (lines & TIOCM_RNG))
      Fire(FOwner.OnRing);
    if (changed(TIOCM_CAR))
      Fire(FOwner.OnDcd);
    if (countNow)
      lastCount = count;
    if (lines >= 0)
      lastLines = lines;

    bool hungUp = false;
    // POLLHUP and POLLERR also lead to a read attempt, so a hang-up shows up as nothing added.
    if (wantsInput && r > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      bool sawEventChar = false;
      const int added = ReadAhead(sawEventChar);
      if (added > 0) {
        Fire(FOwner.OnRxChar);
        if (FOwner.OnData && FOwner.DataSize() > 0 && FOwner.BytesWaiting() >= FOwner.DataSize())
          Fire(FOwner.OnData);
        if (sawEventChar)
          Fire(FOwner.OnEventChar);
      } else {
        // Nothing taken although the port signalled: a full read-ahead or a hung-up line.
        hungUp = true;
      }
    }
    // Fires once per write burst: WriteBuffer sets FTxPending, and it is cleared here after the
    // output queue empties.
    if ((mask & EV_TXEMPTY) && FOwner.FTxPending.load(std::memory_order_acquire) && FOwner.TransmitWaiting() == 0) {
      FOwner.FTxPending.store(false, std::memory_order_release);
      Fire(FOwner.OnTxEmpty);
    }
    if (hungUp) {
      // Backs off so poll, still reporting the port, does not spin; a Terminate write ends the
      // wait early.
      pollfd wake{FWakeFd, POLLIN, 0};
      ::poll(&wake, 1, kSampleMs);
    }
  }
}
