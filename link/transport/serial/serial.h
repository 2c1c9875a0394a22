#pragma once

// RS232 channel of the link: one COM port opened with a full set of line settings over termios.
// The link reaches it through TSerialTransport (serial_transport.h).

#include "link/transport/serial/serial_settings.h"
#include "link/transport/thread_priority.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

class TCOMManager;
class TSerThread;

// Purge flags: abort and clear are the same on a tty (tcflush discards the queue), kept apart for callers.
enum TPurgeFlag : unsigned {
  PURGE_TXABORT = 0x0001,
  PURGE_RXABORT = 0x0002,
  PURGE_TXCLEAR = 0x0004,
  PURGE_RXCLEAR = 0x0008,
};

// Port event mask bits (the values the port events have always had on the wire of the old program).
enum TSerialEvent : unsigned {
  EV_RXCHAR = 0x0001,
  EV_RXFLAG = 0x0002,
  EV_TXEMPTY = 0x0004,
  EV_CTS = 0x0008,
  EV_DSR = 0x0010,
  EV_RLSD = 0x0020,
  EV_BREAK = 0x0040,
  EV_ERR = 0x0080,
  EV_RING = 0x0100,
};

class TCustomSerial;
using TSerialNotifyEvent = std::function<void(TCustomSerial& sender)>;

// Base component: which COM port, whether it is open, the descriptor and the queue sizes.
class TCustomSerial {
 public:
  static constexpr int kDefaultBufSize = 16384;
  static constexpr int kMinBufSize = 4096;

  // manager: the port list to take COM numbers from; nullptr means the process-wide manager.
  explicit TCustomSerial(TCOMManager* manager = nullptr);
  virtual ~TCustomSerial();

  TCustomSerial(const TCustomSerial&) = delete;
  TCustomSerial& operator=(const TCustomSerial&) = delete;

  // 0 (no port) or a COM number the manager lists; anything else is ignored.
  int COMPort() const { return FCOMPort; }
  void SetCOMPort(int value);

  TThreadPriority ThreadPriority() const { return FThreadPriority; }
  void SetThreadPriority(TThreadPriority value) { FThreadPriority = value; }

  TSerialNotifyEvent OnCOMRemoved;

  bool Active() const { return FActive.load(std::memory_order_acquire); }
  void SetActive(bool value);

  virtual bool Open() = 0;
  virtual void Close() = 0;
  // Called by the manager when the device node of an open port went away.
  virtual void PortRemoved() = 0;

  // The open descriptor (-1 when closed). Never close it yourself, and do not poll() it from another
  // thread than the one that opens and closes the port: a Close meanwhile frees the number for the
  // next open() anywhere in the process. Such a poller uses TSerial::WaitEvents.
  int Handle() const { return FHandle.load(std::memory_order_acquire); }
  // The device node the port was opened on (empty when closed).
  std::string DevicePath() const;

  TCOMManager& Manager() const { return *FManager; }

 protected:
  TCOMManager* FManager;
  int FCOMPort = 0;
  TThreadPriority FThreadPriority = TThreadPriority::tpNormal;
  std::atomic<bool> FActive{false};
  std::atomic<int> FHandle{-1};
  int FBufSizeTrm = kDefaultBufSize;
  int FBufSizeRec = kDefaultBufSize;
  std::string FDevicePath;
  mutable std::mutex FPathLock;
};

// The full serial component.
class TSerial : public TCustomSerial {
 public:
  explicit TSerial(TCOMManager* manager = nullptr);
  ~TSerial() override;

  // Line settings. Setters apply the documented limits; a change while open takes effect on the next Open.
  int Baudrate() const { return FBaudrate; }
  // Rounds to the rate grid of the classic UART clock (9216000 div (9216000 div value)) and limits it
  // to 50..921600. Zero is refused (the value stays as it was); rates above 9216000 become 921600.
  void SetBaudrate(int value);
  // The rate the open port really runs at after the driver rounded it (0 when closed).
  int ActualBaudrate() const { return FActualBaudrate; }

  TDataBits DataBits() const { return FDataBits; }
  void SetDataBits(TDataBits value) { FDataBits = value; }
  TParityBit ParityBit() const { return FParityBit; }
  void SetParityBit(TParityBit value);
  TStopBits StopBits() const { return FStopBits; }
  void SetStopBits(TStopBits value) { FStopBits = value; }

  int BufSizeTrm() const { return FBufSizeTrm; }
  void SetBufSizeTrm(int value);
  int BufSizeRec() const { return FBufSizeRec; }
  void SetBufSizeRec(int value);

  bool HandshakeRtsCts() const { return FHandshakeRtsCts; }
  void SetHandshakeRtsCts(bool value) { FHandshakeRtsCts = value; }
  bool HandshakeDtrDsr() const { return FHandshakeDtrDsr; }
  void SetHandshakeDtrDsr(bool value) { FHandshakeDtrDsr = value; }
  bool HandshakeXOnXOff() const { return FHandshakeXOnXOff; }
  void SetHandshakeXOnXOff(bool value) { FHandshakeXOnXOff = value; }
  bool RTSActive() const { return FRTSActive; }
  void SetRTSActive(bool value) { FRTSActive = value; }
  bool DTRActive() const { return FDTRActive; }
  void SetDTRActive(bool value) { FDTRActive = value; }

  char XOnChar() const { return FXOnChar; }
  void SetXOnChar(char value) { FXOnChar = value; }
  char XOffChar() const { return FXOffChar; }
  void SetXOffChar(char value) { FXOffChar = value; }
  int XOffLimit() const { return FXOffLimit; }
  void SetXOffLimit(int value);
  int XOnLimit() const { return FXOnLimit; }
  void SetXOnLimit(int value);

  char ErrorChar() const { return FErrorChar; }
  void SetErrorChar(char value) { FErrorChar = value; }
  char EofChar() const { return FEofChar; }
  void SetEofChar(char value) { FEofChar = value; }
  char EventChar() const { return FEventChar; }
  void SetEventChar(char value) { FEventChar = value; }

  int DataSize() const { return FDataSize; }
  void SetDataSize(int value);
  bool ParityCheck() const { return FParityCheck; }

  bool ContinueOnXOff() const { return FContinueOnXOff; }
  void SetContinueOnXOff(bool value) { FContinueOnXOff = value; }
  bool UseErrorChar() const { return FUseErrorChar; }
  void SetUseErrorChar(bool value) { FUseErrorChar = value; }
  bool EliminateNullChar() const { return FEliminateNullChar; }
  void SetEliminateNullChar(bool value) { FEliminateNullChar = value; }
  bool AbortOnError() const { return FAbortOnError; }
  void SetAbortOnError(bool value) { FAbortOnError = value; }

  int RecTimeOut() const { return FRecTimeOut; }
  void SetRecTimeOut(int value) { FRecTimeOut = value < 0 ? 0 : value; }
  int TrmTimeOut() const { return FTrmTimeOut; }
  void SetTrmTimeOut(int value) { FTrmTimeOut = value < 0 ? 0 : value; }

  bool SyncEventHandling() const { return FSyncEventHandling; }
  void SetSyncEventHandling(bool value) { FSyncEventHandling = value; }
  bool EnableEvents() const { return FEnableEvents; }
  void SetEnableEvents(bool value) { FEnableEvents = value; }
  bool SyncWait() const { return FSyncWait; }
  void SetSyncWait(bool value) { FSyncWait = value; }

  // Runs a handler on the thread that owns the user interface when SyncEventHandling is set; the
  // application installs it (headless callers leave it empty and events run on the event thread).
  std::function<void(const std::function<void()>&)> Synchronize;

  TSerialNotifyEvent OnBreak, OnCts, OnDsr, OnError, OnRing, OnDcd, OnRxChar, OnEventChar, OnTxEmpty, OnData;

  // Opens COMPort's device node (exclusive, non-blocking, no controlling tty) and configures it.
  // False, with the port left closed, when it cannot be opened or configured; LastOsError() tells why.
  bool Open() override;
  void Close() override;
  void PortRemoved() override;
  int LastOsError() const { return FLastOsError; }

  // Bytes in the receive queue (0 when closed); TransmitWaiting: bytes still in the transmit queue.
  int BytesWaiting();
  int TransmitWaiting();
  // Discards the chosen queues (TPurgeFlag bits) when open.
  void Purge(unsigned flags);
  // Writes Count bytes; with SyncWait it waits until all are written (or TrmTimeOut runs out when set),
  // otherwise it writes what the queue takes now. Returns the number written.
  int WriteBuffer(const void* buf, int count);
  // Without SyncWait reads min(Count, BytesWaiting) at once; with SyncWait waits for Count bytes
  // (bounded by RecTimeOut when set). Returns the number read.
  int ReadBuffer(void* buf, int count);
  std::string ReadString();
  int WriteString(const std::string& s);
  // Waits until input is waiting, the port closes or timeoutMs runs out (-1: no limit); true when
  // input is waiting. Lets a poller sleep instead of spinning.
  bool WaitReadable(int timeoutMs);
  // The same, also watching a descriptor of the caller (e.g. its own wake-up eventfd). Returns
  // kWaitPort and/or kWaitExtra for what became readable, 0 after the time-out or when the port
  // closed. kWaitHangup comes with a port that reports a hang-up or an error: it stays "ready"
  // without bringing data, so a poller must not loop on it. Safe against a Close on another thread,
  // unlike a poll() on Handle().
  static constexpr int kWaitPort = 1, kWaitExtra = 2, kWaitHangup = 4;
  int WaitEvents(int timeoutMs, int extraFd);

  TSerialSettings GetSettings() const;
  void SetSettings(const TSerialSettings& settings);
  std::string SettingsToString() const;
  // False (and the current values with Valid clear in `out`) when the text is not a valid settings string.
  bool SettingsFromString(const std::string& text, TSerialSettings& out) const;

  // Event mask the current handlers ask for (EV_* bits).
  unsigned EventMask() const;

 private:
  friend class TSerThread;
  bool Configure(int fd);
  void StopEventThread();
  void ReleaseHandle(bool close);
  int ReadFiltered(int fd, uint8_t* out, int count);
  int Unmark(uint8_t* data, int count);
  int PendingCount();
  void Dispatch(const TSerialNotifyEvent& handler);

  int FBaudrate = 9600;
  int FActualBaudrate = 0;
  TDataBits FDataBits = TDataBits::db_8;
  TParityBit FParityBit = TParityBit::none;
  TStopBits FStopBits = TStopBits::sb_1;
  bool FHandshakeRtsCts = false, FHandshakeDtrDsr = false, FHandshakeXOnXOff = false;
  bool FRTSActive = false, FDTRActive = false;
  char FXOnChar = 17, FXOffChar = 19;
  int FXOffLimit = 8192, FXOnLimit = 512;
  char FErrorChar = 63, FEofChar = 26, FEventChar = 13;
  int FDataSize = 0;
  bool FParityCheck = false;
  bool FContinueOnXOff = false, FUseErrorChar = false, FEliminateNullChar = false, FAbortOnError = false;
  int FRecTimeOut = 0, FTrmTimeOut = 0;
  bool FSyncEventHandling = false, FEnableEvents = true, FSyncWait = true;
  int FLastOsError = 0;

  // I/O runs under the shared lock, Open/Close/removal under the exclusive one; the wake descriptor
  // ends waits so that Close never has to wait for a blocked reader.
  std::shared_mutex FIoLock;
  int FWakeFd = -1;
  int FDeadHandle = -1;  // descriptor of a removed device, closed on the next Open/Close
  std::unique_ptr<TSerThread> FEventThread;
  std::unique_ptr<TSerThread> FRetiredThread;  // ended from one of its own handlers, joined later
  // Input the event thread has read ahead (to see event characters); reads take it first.
  std::mutex FPendingLock;
  std::deque<uint8_t> FPending;
  std::atomic<bool> FPendingUsed{false};
  std::vector<uint8_t> FMarkCarry;  // an error mark cut at the end of the last read
  std::atomic<bool> FTxPending{false};
};
