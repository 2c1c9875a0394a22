#include "link/nvk_comm.h"

#include "base/text.h"
#include "link/link_text.h"
#include "link/nvk_multi_thread.h"
#include "link/port_kinds.h"
#include "link/transport/serial/com_manager.h"

#include <algorithm>
#include <chrono>

using link_text::Upper;

namespace {

using Clock = std::chrono::steady_clock;

// The one software timer of all engines: created with the first engine, shut down with the last.
std::mutex gTimerLock;
TSoftTimer* gTimer = nullptr;
int gLiveEngines = 0;
// Engines are numbered by a counter that only grows, so timer names stay unique even when
// engines are destroyed out of creation order.
int gNextInstance = 0;

bool EqualNoCase(const std::string& a, const std::string& b)
{
  return Upper(a) == Upper(b);
}

bool IsPrompt(const TBuffer& msg)
{
  return msg.Size() == 1 && msg[1] == ' ';
}

std::string StripStar(const std::string& code)
{
  return !code.empty() && code[0] == '*' ? code.substr(1) : code;
}

}  // namespace

TNVKComm::TNVKComm(TCOMManager* manager)
    : FUiThread(std::this_thread::get_id()),
      FManager(manager ? manager : &TCOMManager::Instance()),
      FMsgWindow("TNVKCommWindow")
{
  FKind = MakePortKind(FPort, PortContext());

  {
    std::lock_guard lk(gTimerLock);
    if (gLiveEngines == 0) {
      gTimer = new TSoftTimer;
      gTimer->Start();
    }
    ++gLiveEngines;
    FTimer = gTimer;
    FInstance = gNextInstance++;
  }
  const std::string n = std::to_string(FInstance);
  FTimerNames = {"~*CYCFrame" + n + "#~", "~*CYCSDMin" + n + "#~",   "~*CYCSDMax" + n + "#~",
                 "~*CMDSD" + n + "#~",    "~*CYCTimeout" + n + "#~", "~*Timeout" + n + "#~"};

  FWorker = std::make_unique<TNVKMultiThread>(*this, FHandOver);
  FBaudText = std::to_string(FBaudrate) + " Baud";
  FWorker->ResizeRing(FRecvBufferSize);
  FTiming[tiRecvTimeout] = 1000;
  FTiming[tiCycTimeout] = 1000;
  SetTiming(tiCMDSendDelay, 5);
  SetTiming(tiCYCFrame, 50);
  SetTiming(tiCYCSendDelayMin, 25);
  SetTiming(tiCYCSendDelayMax, 75);
  // The reception time-out and the CYC watchdog exist from the start, so a telegram cut off on
  // the wire is always abandoned after RecvTimeout.
  DefineTimers(tiRecvTimeout);
  DefineTimers(tiCycTimeout);
  FManager->Probe(FCheckCOMMax);
  FWorker->Start();
}

TNVKComm::~TNVKComm()
{
  FClosing = true;
  Disconnect();
  // Timers first: after Remove no handler of ours runs any more.
  for (const auto& name : FTimerNames)
    FTimer->Remove(name);
  FWorker->Terminate();
  FWorker.reset();
  std::lock_guard lk(gTimerLock);
  if (--gLiveEngines == 0) {
    gTimer->Shutdown();
    delete gTimer;
    gTimer = nullptr;
  }
}

TSoftTimer* TNVKComm::SharedTimer()
{
  std::lock_guard lk(gTimerLock);
  return gTimer;
}

bool TNVKComm::SendWindowOpen() const
{
  return FWorker->WindowOpen();
}
int TNVKComm::WorkerState() const
{
  return FWorker->State();
}
std::uint64_t TNVKComm::WorkerIdleWaits() const
{
  return FWorker->IdleWaits();
}

// ---- Settings ----

void TNVKComm::SetTiming(int index, int value)
{
  if (index < 0 || index > 5 || value < 0)
    return;
  FTiming[index] = value;
  DefineTimers(index);
}

void TNVKComm::DefineTimers(int index)
{
  TSoftTimer& t = *FTimer;
  TNVKMultiThread* w = FWorker.get();
  switch (index) {
    case tiCMDSendDelay:
      t.Define(FTimerNames[tnCMDSD], FTiming[tiCMDSendDelay], [w] { w->SetWindow(true); });
      break;
    case tiRecvTimeout:
      t.Define(FTimerNames[tnTimeout], FTiming[tiRecvTimeout], [w] { w->AbortReception(); });
      break;
    case tiCycTimeout:
      t.Define(FTimerNames[tnCYCTimeout], FTiming[tiCycTimeout], [this] { ReportError(leCycTimeout); });
      break;
    default: {
      const int frame = FTiming[tiCYCFrame];
      const int offMin = frame * FTiming[tiCYCSendDelayMin] / 100;
      const int offMax = frame * FTiming[tiCYCSendDelayMax] / 100;
      w->SetFrame(frame, offMin, offMax);
      const std::string sdMin = FTimerNames[tnCYCSDMin], sdMax = FTimerNames[tnCYCSDMax];
      t.Define(
          FTimerNames[tnCYCFrame], frame,
          [this, w, sdMin, sdMax] {
            w->SetWindow(false);
            FTimer->Restart(sdMin);
            FTimer->Restart(sdMax);
          },
          false, tmPeriodic);
      t.Define(sdMax, offMax, [w] { w->SetWindow(false); });
      t.Define(sdMin, offMin, [w] { w->SetWindow(true); });
      break;
    }
  }
}

void TNVKComm::SetCheckCOMMax(int value)
{
  if (value <= 0)
    return;
  FCheckCOMMax = value;
  FManager->Probe(value);
}

void TNVKComm::SetBaudrate(int value)
{
  const bool wasOpen = Connected();
  Disconnect();
  FBaudrate = value;
  FBaudText = FKind->BaudText(value);
  if (wasOpen)
    Connect();
}

void TNVKComm::SetRecvBufferSize(int value)
{
  FRecvBufferSize = value < 1 ? 1 : value;
  FWorker->ResizeRing(FRecvBufferSize);
}

void TNVKComm::SetVersion(const std::string& v)
{
  std::string s = Upper(std::string(Trim(v)));
  std::replace(s.begin(), s.end(), ',', '.');
  std::replace(s.begin(), s.end(), '_', '.');
  FVersion = s;
}

// ---- Ports and devices ----

TPortContext TNVKComm::PortContext()
{
  return {*FManager, &FMsgWindow, [this] { ProcessMessages(); },
          [this](TWIrDASocket& socket, TSocketState oldState, TSocketState newState) {
            IrDAStateChanged(socket, oldState, newState);
          }};
}

void TNVKComm::IrDAStateChanged(TWIrDASocket& socket, TSocketState oldState, TSocketState newState)
{
  switch (newState) {
    case wsConnecting:
      FConnectText = "Verbinde...";
      break;
    case wsConnected:
    case wsAccepting:
      FConnectText = "Verbunden !!!";
      break;
    case wsClosed:
      FConnectText = "Getrennt !!!";
      break;
    default:
      break;
  }
  if (OnIrDAStateChanged)
    OnIrDAStateChanged(socket, newState, oldState);
}

void TNVKComm::SetPort(TPorts value)
{
  Disconnect();
  FDeviceList.clear();
  FLastError = 0;
  FSelectedIndex = -1;
  auto kind = MakePortKind(value, PortContext());
  const TPortKind::TSelection selection = kind->Select();
  if (selection.Error != 0)
    ReportError(selection.Error);
  if (!selection.Selected)
    return;
  FKind = std::move(kind);
  FPort = FKind->Kind();
  FPortText = FKind->Text();
  FDeviceName.clear();
  FDevicePrefix.clear();
  FDeviceId.clear();
}

void TNVKComm::SearchDevices()
{
  if (const std::int32_t error = FKind->ListDevices(FDeviceList))
    ReportError(error);
}

bool TNVKComm::SelectDevice(int index)
{
  if (FDeviceList.empty()) {
    ReportError(leDeviceListEmpty);
    return false;
  }
  if (index < 0 || index >= static_cast<int>(FDeviceList.size())) {
    ReportError(leIndexBeyondList);
    return false;
  }
  const std::string name = FKind->DeviceNameOf(FDeviceList[index]);
  if (name.empty()) {
    ReportError(leDeviceNoName);
    return true;
  }
  SelectDeviceByName(name);
  return true;
}

bool TNVKComm::SelectDeviceByName(const std::string& name)
{
  FSelectedIndex = -1;
  Disconnect();
  if (FDeviceList.empty()) {
    ReportError(leDeviceListEmpty);
    return false;
  }
  const auto it =
      std::find_if(FDeviceList.begin(), FDeviceList.end(), [&](const std::string& e) { return EqualNoCase(e, name); });
  if (it == FDeviceList.end()) {
    FDeviceName.clear();
    FDevicePrefix.clear();
    FDeviceId.clear();
    return false;
  }
  FSelectedIndex = static_cast<int>(it - FDeviceList.begin());
  FDeviceName = name;
  FKind->SplitDeviceName(name, FDevicePrefix, FDeviceId);
  return true;
}

bool TNVKComm::Connect()
{
  if (Connected())
    return false;
  if (FDevicePrefix.empty() && FDeviceId.empty() && FKind->NeedsDeviceName()) {
    ReportError(leNoDeviceName);
    return false;
  }
  {
    std::lock_guard lk(FLock);
    std::shared_ptr<TTransport> link =
        FKind->MakeTransport({FDevicePrefix, FDeviceId, FBaudrate, FUSBLatency, FErrorMessage, RecvTimeout()});
    if (link && link->Open()) {
      std::lock_guard linkLock(FLinkLock);
      FLink = std::move(link);
      FConnected = true;
    }
  }
  if (Connected()) {
    FConnectText = "Geöffnet";
    FWorker->Wake();
  } else {
    ReportError(leOpenFailed);
  }
  return Connected();
}

void TNVKComm::Disconnect()
{
  if (!Connected())
    return;
  FConnected = false;
  {
    std::lock_guard lk(FLock);
    std::shared_ptr<TTransport> link;
    {
      std::lock_guard linkLock(FLinkLock);
      link.swap(FLink);
    }
    // The worker may still hold the transport: Close ends its wait, and the object goes with the
    // last reference.
    if (link)
      link->Close();
  }
  FWorker->Wake();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  FConnectText = "Getrennt";
}

std::shared_ptr<TTransport> TNVKComm::Link() const
{
  std::lock_guard lk(FLinkLock);
  return FLink;
}

// ---- Messages and reports ----

void TNVKComm::ProcessMessages()
{
  if (ProcessMessagesHook)
    ProcessMessagesHook();
  FMsgWindow.Pump();
}

void TNVKComm::Synchronize(const std::function<void()>& fn)
{
  if (OnUiThread()) {
    fn();
    return;
  }
  struct TCall {
    std::mutex Lock;
    std::condition_variable Cv;
    bool Done = false;
    bool Cancelled = false;
  };
  auto call = std::make_shared<TCall>();
  FMsgWindow.PostTask([call, fn] {
    {
      std::lock_guard lk(call->Lock);
      if (call->Cancelled)
        return;
    }
    fn();
    std::lock_guard lk(call->Lock);
    call->Done = true;
    call->Cv.notify_all();
  });
  std::unique_lock lk(call->Lock);
  while (!call->Done) {
    if (FClosing) {
      call->Cancelled = true;
      return;
    }
    call->Cv.wait_for(lk, std::chrono::milliseconds(5));
  }
}

std::string TNVKComm::ErrorText(std::int32_t code) const
{
  for (int i = 0; i <= FErrHigh && i < static_cast<int>(FErrTable.size()); ++i)
    if (static_cast<std::int32_t>(FErrTable[i].Code) == code)
      return FErrTable[i].Text;
  return LinkErrorText(code);
}

void TNVKComm::ReportError(std::int32_t code)
{
  if (!OnUiThread()) {
    FMsgWindow.PostTask([this, code] { ReportError(code); });
    return;
  }
  FLastError = code;
  if (FSuppressReports > 0)
    return;
  const std::string text = ErrorText(code);
  if (OnError)
    OnError(*this, text, code);
  if (FErrorMessage && ShowErrorHook)
    ShowErrorHook(FormatLinkError(text, code));
}

// ---- Requests ----

bool TNVKComm::SendRequest(const TBuffer& msg)
{
  FLastError = 0;
  if (!Connected())
    return false;
  TNVKMultiThread& w = *FWorker;
  const auto budget = std::chrono::milliseconds(FTiming[tiRecvTimeout] / 2);
  const auto pump = [this] { ProcessMessages(); };
  if (!FHandOver.WaitFree(
          Clock::now() + budget, [&w] { return w.State() == mtIdle; }, pump)) {
    ReportError(leSendTimeout);
    return false;
  }
  FHandOver.Offer(msg);
  w.Wake();
  if (!FHandOver.WaitTaken(Clock::now() + budget, pump)) {
    ReportError(leSendTimeout);
    return false;
  }
  return true;
}

bool TNVKComm::WaitReply(TBuffer& reply)
{
  FLastError = 0;
  TNVKMultiThread& w = *FWorker;
  const int finishedBefore = FWaitsFinished;
  ++FWaitDepth;
  std::int32_t err = 0;
  const auto outcome = FHandOver.WaitReply(
      Clock::now() + std::chrono::milliseconds(FTiming[tiRecvTimeout] / 2 + 1),
      [this, finishedBefore] { return FWaitsFinished != finishedBefore; }, [&w] { return w.ReceptionTimedOut(); },
      [this] { ProcessMessages(); }, reply, err);
  const bool got = outcome == TRequestHandOver::TOutcome::Reply;
  if (!got)
    reply.Clear();
  FHandOver.Consume();
  if (!got && outcome != TRequestHandOver::TOutcome::Cancelled) {
    if (err == 0) {
      // Nothing came: abandon reception. A request still waiting for its send window is a send time-out.
      err = FHandOver.Written() ? leRecvTimeout : leSendTimeout;
      if (err == leRecvTimeout)
        FAnswerOwed = true;
      w.AbortReception();
    }
    ReportError(err);
  }
  --FWaitDepth;
  ++FWaitsFinished;
  return got;
}

bool TNVKComm::SettleLine(int attempts)
{
  TBuffer reply;
  const TBuffer prompt = TBuffer::Of({' '});
  for (int i = 0; i < attempts; ++i)
    // The worker takes nothing but an empty ACK for a Prompt: a late answer with data, or a NAK,
    // is dropped on the way. A late bare ACK is not, hence the drain.
    if (SendRequest(prompt) && WaitReply(reply) && ReplyInfo().RecvByte2 != kBroadcastAddress) {
      DrainLateAnswers(attempts);
      FAnswerOwed = false;
      return true;
    }
  return false;
}

void TNVKComm::DrainLateAnswers(int attempts)
{
  // As long as a reply may take to count as one; each answer arriving starts the window again, up
  // to one per attempt that may have been given up.
  const auto quiet = std::chrono::milliseconds(FTiming[tiRecvTimeout] / 2 + 1);
  int seen = FLateAnswers;
  auto end = Clock::now() + quiet;
  for (int restarts = 0; Connected() && !FClosing;) {
    ProcessMessages();
    if (const int now = FLateAnswers; now != seen) {
      seen = now;
      if (++restarts > attempts)
        break;
      end = Clock::now() + quiet;
    }
    if (Clock::now() >= end)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool TNVKComm::Transact(const TBuffer& msg, TBuffer& reply)
{
  if (!Connected())
    return false;
  FLastError = 0;
  reply.Clear();
  ++FSuppressReports;
  const int attempts = (FRetryMax & 0xFF) + 1;
  const bool prompt = IsPrompt(msg);
  // A Prompt settles the line itself; if an answer was owed at any point, its answer may be that one.
  bool owed = FAnswerOwed;
  bool ok = false;
  if (prompt || !owed || SettleLine(attempts))
    for (int i = 0; i < attempts && !ok; ++i) {
      ok = SendRequest(msg) && WaitReply(reply) && ReplyInfo().RecvByte2 != kBroadcastAddress;
      owed = owed || FAnswerOwed;
    }
  if (ok && prompt) {
    if (owed)
      DrainLateAnswers(attempts);
    FAnswerOwed = false;
  }
  if (!ok)
    reply.Clear();
  --FSuppressReports;
  if (FLastError != 0)
    ReportError(FLastError);
  return ok;
}

bool TNVKComm::TransactIgnoreReply(const TBuffer& msg)
{
  TBuffer scratch;
  return Transact(msg, scratch);
}

bool TNVKComm::CheckConnection()
{
  const bool saved = FErrorMessage;
  FErrorMessage = false;
  TBuffer reply;
  const bool ok = Transact(TBuffer::Of({' '}), reply) && reply.Empty() && FLastError == 0;
  FErrorMessage = saved;
  return ok;
}

TReplyInfo TNVKComm::ReplyInfo() const
{
  return FHandOver.Info();
}

TBuffer TNVKComm::LastTelegram() const
{
  return FHandOver.LastTelegram();
}

// ---- Worker side ----

bool TNVKComm::WriteTelegram(const TBuffer& t, bool report)
{
  if (!Connected())
    return false;
  FWorker->SetWindow(false);
  const int count = static_cast<int>(t.Size());
  const auto link = Link();
  const int written = link ? link->Write(t.Bytes.data() + 1, count) : 0;
  if (written != count) {
    if (report)
      ReportError(leDeviceTrouble);
    return false;
  }
  return true;
}

void TNVKComm::PurgeLink()
{
  if (!Connected())
    return;
  if (const auto link = Link())
    link->Purge();
  FWorker->PurgeInput();
  FHandOver.Clear();
}

// ---- Tables ----

void TNVKComm::SetCommandTable(std::span<const TCmdVerDefinition> table, int count)
{
  FCmdTable = table;
  FCmdCount = std::min<int>(count, static_cast<int>(table.size()) - 1);
}

void TNVKComm::SetErrorTable(std::span<const TErrorDefinition> table, int highIndex)
{
  FErrTable = table;
  FErrHigh = std::min<int>(highIndex, static_cast<int>(table.size()) - 1);
}

bool TNVKComm::BuildRequest(const TCmdVerDefinition& definition, const TBuffer* params, TBuffer& msg)
{
  msg.Clear();
  FLastCommandCode = definition.Code;
  const bool binary = !definition.Code.empty() && definition.Code[0] == '*';
  const std::string code = StripStar(definition.Code);
  const std::size_t total = code.size() + (params ? params->Size() : 0);
  if (total > TBuffer::Capacity)
    return false;
  for (char c : code)
    msg.Push(static_cast<std::uint8_t>(c));
  if (binary && msg.Size() > 0)
    msg[1] |= 0x80;
  if (params)
    msg.Append(params->View());
  return true;
}

int TNVKComm::FindBestVersion(const std::string& code, TCmdVerDefinition& definition)
{
  const std::string wanted = StripStar(code);
  int best = 0;
  for (int i = 1; i <= FCmdCount; ++i) {
    const auto& row = FCmdTable[i];
    if (StripStar(row.Code) != wanted || row.Version > FVersion)
      continue;
    if (best == 0 || row.Version >= FCmdTable[best].Version)
      best = i;
  }
  if (best > 0 || !FCmdTable.empty())
    definition = FCmdTable.empty() ? TCmdVerDefinition{} : FCmdTable[best];
  return best;
}

const TNVKClass* TNVKComm::FindCommandClass(const TNVKClass& baseClass)
{
  for (int i = 1; i <= FCmdCount; ++i) {
    const TNVKClass* cls = FCmdTable[i].CmdClass;
    if (!cls || cls->Family() != &baseClass)
      continue;
    TCmdVerDefinition def;
    return FindBestVersion(FCmdTable[i].Code, def) > 0 ? def.CmdClass : nullptr;
  }
  return nullptr;
}

// ---- Helpers ----

void TNVKComm::BufferToText(const TBuffer& buf, std::string& s)
{
  s.clear();
  for (auto b : buf.View()) {
    if (b == 0)
      break;
    s.push_back(static_cast<char>(b));
  }
}

std::string TNVKComm::BufferToText(const TBuffer& buf)
{
  std::string s;
  BufferToText(buf, s);
  return s;
}

void TNVKComm::TextToBuffer(const std::string& s, TBuffer& buf)
{
  buf = TBuffer::Of(std::string_view(s));
}

void TNVKComm::UpdateCRC(std::uint8_t b)
{
  for (int i = 0; i < 8; ++i) {
    const std::uint16_t t = CRC ^ b;
    b >>= 1;
    CRC >>= 1;
    if (t & 1)
      CRC ^= 0x8408;
  }
}

std::int64_t TNVKComm::GetTimeMs()
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}
