#pragma once

// TNVKComm: the link engine. It chooses the port kind, lists and selects devices, opens and closes
// the link, owns the worker thread that runs the telegram protocol (TNVKMultiThread), offers the
// request operations the gauge commands use, reports link errors, and holds the command-definition
// and error-text tables installed by the gauge controller.
//
// Threads. All public operations belong to the thread that created the engine (the user-interface
// thread). The request operations wait by polling; each poll runs the message-pump hook (the desktop
// program processes its events there) and delivers the engine's posted reports. Errors raised on the
// worker or the timer thread are never shown there: they are posted to MsgWindow() and reported when
// the user-interface thread pumps it (during any request wait, or through its wake callback).
// Events OnBOT, OnACK, OnNAK, OnCYC, OnSlaveError and OnMasterError run on the worker unless
// SyncEventHandling (user-interface thread) or ThreadEventHandling (a short-lived thread) say
// otherwise; handlers on the worker must not touch user-interface objects. Assign the handlers
// while the link is closed (before Connect): the worker reads them without a lock.
// Requests and replies pass between this thread and the worker through TRequestHandOver
// (request_hand_over.h); the worker reaches the port only through the open link's TTransport.

#include "link/buffer.h"
#include "link/device_function.h"
#include "link/link_errors.h"
#include "link/link_types.h"
#include "link/system/msg_window.h"
#include "link/request_hand_over.h"
#include "link/soft_timer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

class TCOMManager;
class TNVKMultiThread;
class TPortKind;
struct TPortContext;
class TTransport;
class TWIrDASocket;

// One row of the command-definition table (row 0 of a table is empty).
struct TCmdVerDefinition {
  std::string DisplayName;
  const TNVKClass* CmdClass = nullptr;
  std::string Code;  // a leading '*' marks a binary command
  std::string Version;
  int Mode = 1;
  std::string ParamDescriptor;
  std::string Description;
  TSendMode SendMode = smTransact;
};

// One row of the error-text table installed by the gauge controller.
struct TErrorDefinition {
  std::uint8_t Code = 0;
  std::string Text;
};

class TNVKComm;
using TNVKSlaveEvent = std::function<void(TNVKComm& sender, const TBuffer& recvBuf, int& errCode, TBuffer& sendBuf)>;
using TNVKEvent = std::function<void(TNVKComm& sender, const TBuffer& buffer)>;
using TErrEvent = std::function<void(TNVKComm& sender, const std::string& errMsg, int errNum)>;
using TSlaveErrorEvent = std::function<void(TNVKComm& sender, std::uint8_t error, bool& abort)>;
using TMasterErrorEvent = std::function<void(TNVKComm& sender, std::uint8_t error)>;
// Sender is the infrared socket.
using TIrDAStateChanged = std::function<void(TWIrDASocket& sender, TSocketState actState, TSocketState lastState)>;

class TNVKComm {
 public:
  static constexpr const char* kAbout = "V2.4_14.10.09_QX";
  // Timing setter indices.
  enum TTiming { tiCYCSendDelayMin, tiCYCSendDelayMax, tiCYCFrame, tiCMDSendDelay, tiRecvTimeout, tiCycTimeout };

  // manager: the COM port list to use; nullptr means the process-wide one.
  explicit TNVKComm(TCOMManager* manager = nullptr);
  ~TNVKComm();
  TNVKComm(const TNVKComm&) = delete;
  TNVKComm& operator=(const TNVKComm&) = delete;

  // ---- Properties ----
  std::string About() const { return kAbout; }
  bool ErrorMessage() const { return FErrorMessage; }
  void SetErrorMessage(bool v) { FErrorMessage = v; }
  TPorts Port() const { return FPort.load(); }
  void SetPort(TPorts value);
  int CheckCOMMax() const { return FCheckCOMMax; }
  void SetCheckCOMMax(int value);  // values above 0; probes further COM numbers
  int Baudrate() const { return FBaudrate; }
  void SetBaudrate(int value);  // reopens an open link
  int DialogLinesMax() const { return FDialogLinesMax; }
  void SetDialogLinesMax(int v) { FDialogLinesMax = v < 0 ? 0 : v; }
  TResetMode Reset() const { return FReset; }
  void SetReset(TResetMode v) { FReset = v; }
  std::uint8_t TAdr() const { return FTAdr; }
  void SetTAdr(std::uint8_t v) { FTAdr = v; }
  std::uint8_t RAdr() const { return FRAdr; }
  void SetRAdr(std::uint8_t v) { FRAdr = v; }
  std::uint8_t SAdr() const { return FSAdr; }
  void SetSAdr(std::uint8_t v) { FSAdr = v; }
  int USBLatency() const { return FUSBLatency; }
  void SetUSBLatency(int v) { FUSBLatency = v; }
  bool CYCAutoFrame() const { return FCYCAutoFrame; }
  void SetCYCAutoFrame(bool v) { FCYCAutoFrame = v; }
  int CYCSendDelayMin() const { return FTiming[tiCYCSendDelayMin]; }
  int CYCSendDelayMax() const { return FTiming[tiCYCSendDelayMax]; }
  int CYCFrame() const { return FTiming[tiCYCFrame]; }
  int CMDSendDelay() const { return FTiming[tiCMDSendDelay]; }
  int RecvTimeout() const { return FTiming[tiRecvTimeout]; }
  int CycTimeout() const { return FTiming[tiCycTimeout]; }
  void SetCYCSendDelayMin(int v) { SetTiming(tiCYCSendDelayMin, v); }
  void SetCYCSendDelayMax(int v) { SetTiming(tiCYCSendDelayMax, v); }
  void SetCYCFrame(int v) { SetTiming(tiCYCFrame, v); }
  void SetCMDSendDelay(int v) { SetTiming(tiCMDSendDelay, v); }
  void SetRecvTimeout(int v) { SetTiming(tiRecvTimeout, v); }
  void SetCycTimeout(int v) { SetTiming(tiCycTimeout, v); }
  // The shared setter of the six timing properties (index 0..5, TTiming); negative values are ignored.
  void SetTiming(int index, int value);
  int RetryMax() const { return FRetryMax; }
  void SetRetryMax(int v)
  {
    if (v >= 0)
      FRetryMax = v;
  }
  int RecvBufferSize() const { return FRecvBufferSize; }
  void SetRecvBufferSize(int value);  // resizes and empties the worker's ring buffer
  int ResetTime() const { return FResetTime; }
  void SetResetTime(int v)
  {
    if (v >= 0)
      FResetTime = v;
  }
  bool EnableEvents() const { return FEnableEvents; }
  void SetEnableEvents(bool v) { FEnableEvents = v; }
  bool SyncEventHandling() const { return FSyncEventHandling; }
  void SetSyncEventHandling(bool v) { FSyncEventHandling = v; }
  bool ThreadEventHandling() const { return FThreadEventHandling; }
  void SetThreadEventHandling(bool v) { FThreadEventHandling = v; }
  const std::string& Version() const { return FVersion; }
  // Stored trimmed, in upper case, with every "," and "_" replaced by ".".
  void SetVersion(const std::string& v);
  TProtocolTyp ProtocolTyp() const { return FProtocolTyp.load(); }
  void SetProtocolTyp(TProtocolTyp v) { FProtocolTyp = v; }
  char RawEOFChar() const { return static_cast<char>(FRawEOFChar.load()); }
  void SetRawEOFChar(char v) { FRawEOFChar = static_cast<std::uint8_t>(v); }

  // ---- Events ----
  TNVKSlaveEvent OnBOT;
  TNVKEvent OnACK, OnNAK, OnCYC;
  TErrEvent OnError;
  TSlaveErrorEvent OnSlaveError;
  TMasterErrorEvent OnMasterError;
  // Forwarded state changes of the infrared socket (none until the infrared layer exists).
  TIrDAStateChanged OnIrDAStateChanged;

  // ---- Hooks of the host program ----
  // Runs pending user-interface events during request waits; headless callers leave it empty.
  std::function<void()> ProcessMessagesHook;
  // Shows a reported error (beep and message box) when ErrorMessage is set; gets
  // text + "  (Error " + code + ")". Empty: nothing is shown (OnError still runs).
  std::function<void(const std::string& text)> ShowErrorHook;
  // Shows the infrared "Wait for reconnect..." window (TWaitScr) modally while a gauge restarts;
  // true when it closed with OK. Empty: the link is opened again at once.
  std::function<bool()> ReconnectWaitHook;
  // Where reports and synchronised events from other threads are posted. The desktop program sets
  // its wake callback; request waits pump it in any case.
  TMsgWindow& MsgWindow() { return FMsgWindow; }
  // Runs ProcessMessagesHook and delivers posted reports (as one poll of a request wait does).
  void ProcessMessages();

  // ---- Ports and devices ----
  const std::vector<std::string>& DeviceList() const { return FDeviceList; }
  int SelectedIndex() const { return FSelectedIndex; }
  const std::string& DeviceName() const { return FDeviceName; }
  const std::string& DevicePrefix() const { return FDevicePrefix; }
  const std::string& DeviceId() const { return FDeviceId; }
  bool Connected() const { return FConnected.load(); }
  // Status texts: port kind, rate, connection state.
  const std::string& PortText() const { return FPortText; }
  const std::string& BaudText() const { return FBaudText; }
  const std::string& ConnectText() const { return FConnectText; }

  void SearchDevices();
  bool SelectDevice(int index);
  bool SelectDeviceByName(const std::string& name);
  bool Connect();
  void Disconnect();

  // ---- Requests (user-interface thread) ----
  // Hands a request message to the worker (which encodes it as BOT and writes it in the send
  // window). False with -17 when the worker was not idle or did not take it in time.
  bool SendRequest(const TBuffer& msg);
  // Waits for the reply of the request sent. False with -16 when none came in time, or with the
  // error of a reply that could not be decoded; false without error when a nested wait ended it.
  bool WaitReply(TBuffer& reply);
  // Up to (RetryMax & 0xFF) + 1 attempts of SendRequest + WaitReply; an attempt succeeds when both
  // do and the reply's receiver byte is not 255. Only the last attempt's error is reported.
  // A NAK reply counts as answered: Reply is empty and ReplyInfo().Error holds the device's code.
  bool Transact(const TBuffer& msg, TBuffer& reply);
  bool TransactIgnoreReply(const TBuffer& msg);
  // The Prompt command (a space); never shows an error. True when it got an empty reply.
  bool CheckConnection();
  // A request went out and was given up without an answer: the gauge may still send it. Until that
  // answer has come in, or a Prompt has been answered, Transact settles the line with Prompts
  // before its own request goes out, so a late answer is never taken for a later request's.
  bool AnswerOwed() const { return FAnswerOwed.load(); }
  // A request was sent with no wait for its answer (a restart): one may come all the same, and is
  // then owed as a given-up request's is.
  void NoteAnswerMayCome() { FAnswerOwed = true; }
  // What came with the last reply.
  TReplyInfo ReplyInfo() const;
  // The last raw telegram the worker received as a reply.
  TBuffer LastTelegram() const;

  // ---- Errors ----
  std::int32_t LastError() const { return FLastError.load(); }
  // Sets LastError; unless a transaction suppresses reports: the text (error table, else the
  // built-in one) goes to OnError and, with ErrorMessage, to ShowErrorHook. From another thread
  // the report is posted to the user-interface thread.
  void ReportError(std::int32_t code);
  // The text ReportError uses for a code.
  std::string ErrorText(std::int32_t code) const;

  // ---- Tables of the gauge controller ----
  // table[0] is empty; count = number of rows after it. The engine keeps a reference.
  void SetCommandTable(std::span<const TCmdVerDefinition> table, int count);
  std::span<const TCmdVerDefinition> CommandTable() const { return FCmdTable; }
  int CommandCount() const { return FCmdCount; }
  void SetErrorTable(std::span<const TErrorDefinition> table, int highIndex);
  TNVKDeviceFunction* CurrentFunction = nullptr;
  const std::string& LastCommandCode() const { return FLastCommandCode; }

  // msg := the definition's code without a leading '*' (bit 7 of msg[1] set when it had one),
  // then params' bytes. False (msg empty) when it would pass 100 bytes.
  bool BuildRequest(const TCmdVerDefinition& definition, const TBuffer* params, TBuffer& msg);
  // The best version (FindBestVersion) of the first row whose family is `baseClass`; nullptr when none.
  const TNVKClass* FindCommandClass(const TNVKClass& baseClass);
  // Among rows whose code (without '*') equals `code` (without '*') and whose version is not greater
  // than Version (string comparison), the greatest version, the later row on ties. Copies it to
  // `definition` and returns its row; none: row 0 and 0.
  int FindBestVersion(const std::string& code, TCmdVerDefinition& definition);

  // ---- Helpers ----
  // Bytes buf[1..buf[0]] as characters, stopping at the first 0 byte.
  static void BufferToText(const TBuffer& buf, std::string& s);
  static std::string BufferToText(const TBuffer& buf);
  // buf[0] := length, buf[1..] := characters; text beyond 100 characters is cut off.
  static void TextToBuffer(const std::string& s, TBuffer& buf);
  // CRC-16 step over one byte into CRC (polynomial 0x8408, reflected).
  void UpdateCRC(std::uint8_t b);
  std::uint16_t CRC = 0;
  // Most significant byte first.
  static std::uint16_t BytesToWord(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
  static std::uint32_t BytesToLong(const std::uint8_t* p)
  {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
  }
  // Milliseconds on the monotonic clock.
  static std::int64_t GetTimeMs();

  // ---- Worker side ----
  // Writes a telegram on the open link (closes the send window first). False with -18 when fewer
  // bytes were written than it holds; `report` false leaves the reporting to the caller.
  bool WriteTelegram(const TBuffer& t, bool report = true);
  void PurgeLink();
  // Sets LastError without reporting it (the requester reports its own failure later).
  void NoteError(std::int32_t code) { FLastError = code; }
  // An answer came that no request awaited: what a given-up request was owed has arrived.
  void NoteLateAnswer()
  {
    FAnswerOwed = false;
    ++FLateAnswers;
  }
  // Runs fn on the user-interface thread and waits for it (or until the engine is being destroyed).
  void Synchronize(const std::function<void()>& fn);
  // The software timer this engine's timers run on.
  TSoftTimer& Timer() const { return *FTimer; }
  // The transport of the open link (nullptr when closed). A caller keeps its own reference while it
  // uses it: a Disconnect meanwhile closes it, but it stays valid.
  std::shared_ptr<TTransport> Link() const;

  // ---- Diagnostics ----
  int InstanceNumber() const { return FInstance; }
  // The engine's six timers, named "~*CYCFrame" n "#~" and so on with n the instance number.
  enum TTimerIndex { tnCYCFrame, tnCYCSDMin, tnCYCSDMax, tnCMDSD, tnCYCTimeout, tnTimeout };
  const std::string& TimerName(int index) const { return FTimerNames[index]; }
  // The software timer all engines share (nullptr when no engine exists).
  static TSoftTimer* SharedTimer();
  bool SendWindowOpen() const;
  int WorkerState() const;
  // Times the worker went to sleep with nothing to do.
  std::uint64_t WorkerIdleWaits() const;

 private:
  bool OnUiThread() const { return std::this_thread::get_id() == FUiThread; }
  void DefineTimers(int index);
  // What a port kind may use of the engine.
  TPortContext PortContext();
  void IrDAStateChanged(TWIrDASocket& socket, TSocketState oldState, TSocketState newState);
  // Prompts until one is answered, at most `attempts`; true when the line is settled.
  bool SettleLine(int attempts);
  // After a Prompt was answered while an answer was owed: that answer may have been a given-up
  // request's late bare ACK, with the Prompt's own still on its way. Lets whatever arrives within a
  // quiet window be taken as late (nobody awaits it) before the next request goes out.
  void DrainLateAnswers(int attempts);

  std::thread::id FUiThread;
  std::atomic<bool> FClosing{false};  // the destructor runs: synchronised calls are given up
  TCOMManager* FManager;
  // Before the kind: an infrared kind delivers its notifications through the window.
  TMsgWindow FMsgWindow;
  std::unique_ptr<TPortKind> FKind;  // never null: portNone has a kind too
  mutable std::mutex FLinkLock;      // guards the FLink pointer, not the transport
  std::shared_ptr<TTransport> FLink;

  bool FErrorMessage = true;
  std::atomic<TPorts> FPort{portNone};
  int FCheckCOMMax = 10;
  int FBaudrate = 57600;
  int FDialogLinesMax = 100;
  TResetMode FReset = rmRTS_low;
  std::atomic<std::uint8_t> FTAdr{127}, FRAdr{53}, FSAdr{0};
  int FUSBLatency = 10;
  std::atomic<bool> FCYCAutoFrame{true};
  std::array<std::atomic<int>, 6> FTiming{};
  int FRetryMax = 3;
  int FRecvBufferSize = 8192;
  int FResetTime = 50;
  std::atomic<bool> FEnableEvents{true}, FSyncEventHandling{false}, FThreadEventHandling{false};
  std::string FVersion = "1.0";
  std::atomic<TProtocolTyp> FProtocolTyp{ptNVK};
  std::atomic<std::uint8_t> FRawEOFChar{13};

  std::vector<std::string> FDeviceList;
  int FSelectedIndex = -1;
  std::string FDeviceName, FDevicePrefix, FDeviceId;
  std::atomic<bool> FConnected{false};
  std::string FPortText = "-----", FBaudText, FConnectText = "Getrennt";

  std::atomic<std::int32_t> FLastError{0};
  std::atomic<bool> FAnswerOwed{false};
  std::atomic<int> FLateAnswers{0};  // answers that came with no request awaiting them
  int FSuppressReports = 0;
  int FWaitDepth = 0;      // reply waits running
  int FWaitsFinished = 0;  // reply waits ended (a nested one ending cancels the outer wait)

  // Requests to the worker and its replies.
  TRequestHandOver FHandOver;

  std::recursive_mutex FLock;  // engine lock: opening and closing ports

  std::span<const TCmdVerDefinition> FCmdTable;
  int FCmdCount = 0;
  std::span<const TErrorDefinition> FErrTable;
  int FErrHigh = -1;
  std::string FLastCommandCode;

  int FInstance = 0;
  std::array<std::string, 6> FTimerNames;
  TSoftTimer* FTimer = nullptr;

  std::unique_ptr<TNVKMultiThread> FWorker;
};
