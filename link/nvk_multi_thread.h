#pragma once

// TNVKMultiThread: the worker thread of one link engine. It polls the open port into a receive ring,
// cuts telegrams out of the byte stream, drives the send-window timers on every start byte, and runs
// the protocol state machine (send requests, hand replies over, answer commands, deliver events).
// TNVKEventThread delivers one reply event on a short-lived thread.
//
// Requests and replies pass through the engine's TRequestHandOver (request_hand_over.h), which
// holds the threading contract of that exchange. Timer handlers only set the worker's atomic flags
// (SetWindow, AbortReception) and wake it. When idle the worker sleeps in the transport's Wait on the line and on an
// eventfd that requests, timer handlers, Connect and termination signal, so it reacts within a millisecond to each of
// them, and a Close on the user-interface thread ends the wait safely.

#include "link/buffer.h"
#include "link/telegram.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TNVKComm;
class TRequestHandOver;

// Worker states.
enum TWorkerState : int {
  mtIdle = 0,
  mtReset = 1,
  mtCommandReceived = 2,
  mtDecodeCommand = 3,
  mtDeliverCommand = 4,
  mtAnswer = 5,
  mtAnswered = 6,
  mtSlaveError = 7,
  mtSendRequest = 10,
  mtReply = 11,
  mtReplyEvents = 12,
  mtMasterError = 13,
};

class TNVKEventThread {
 public:
  // Starts at once and runs deliver on the new thread.
  explicit TNVKEventThread(std::function<void()> deliver);
  ~TNVKEventThread();  // waits for the delivery to end
  void WaitFor();

 private:
  std::thread FThread;
};

// The ring the port input passes through: RecvBufferSize bytes; on overrun the oldest byte goes.
class TRecvRing {
 public:
  explicit TRecvRing(std::size_t size = 8192) { Resize(size); }
  void Resize(std::size_t size);
  void Clear() { FRead = FWrite = FCount = 0; }
  bool Empty() const { return FCount == 0; }
  std::size_t Count() const { return FCount; }
  // False when the byte overwrote the oldest unread one.
  bool Push(std::uint8_t b);
  std::uint8_t Pop();

 private:
  std::vector<std::uint8_t> FData;
  std::size_t FRead = 0, FWrite = 0, FCount = 0;
};

class TNVKMultiThread {
 public:
  TNVKMultiThread(TNVKComm& comm, TRequestHandOver& handOver);
  ~TNVKMultiThread();  // terminates and waits
  TNVKMultiThread(const TNVKMultiThread&) = delete;
  TNVKMultiThread& operator=(const TNVKMultiThread&) = delete;

  void Start();
  void Terminate();
  bool Terminated() const { return FTerminated.load(); }
  void Wake();

  // Timer handlers and the engine.
  void SetWindow(bool open);
  bool WindowOpen() const { return FWindowOpen.load(); }
  // Reception time-out: abandons the telegram being received and opens the send window.
  void AbortReception();
  // True from a reception time-out until the worker has reset; a reply stored meanwhile is not taken.
  bool ReceptionTimedOut() const { return FTimeout.load(); }
  void SetFrame(int frame, int offsetMin, int offsetMax);
  void ResizeRing(int size);
  // Drops the input read so far (worker thread: the engine's PurgeLink).
  void PurgeInput();
  int State() const { return FState.load(); }
  // Times the worker found nothing to do and went to sleep (diagnostics).
  std::uint64_t IdleWaits() const { return FIdleWaits.load(); }

 private:
  void Execute();
  void ReadInput();
  void OnStartByte(std::uint8_t b);
  void PushRing(std::uint8_t b);
  void Assemble(std::uint8_t b, bool moreWaiting);
  void Idle();
  // Waits for a Wake() (consumed) at most timeoutMs; true when one came.
  bool WaitWake(int timeoutMs);
  bool WaitWindow(int timeoutMs);

  // The protocol state machine: Step runs the step of the current state; each step sets the next
  // state with Next (run at once) or leaves it to wait for input or a timer.
  void Step();
  void Next(TWorkerState state);
  // Slave role: a command came in, is decoded, handed to OnBOT and answered.
  void StepCommandReceived();
  void StepDecodeCommand();
  void StepDeliverCommand();
  void StepAnswer();
  void StepSlaveError();
  // Master role: a request goes out, its reply (of one or more frames) comes back.
  void StepSendRequest();
  void StepReply();
  void StepReplyEvents();
  void StepMasterError();

  void FailAttempt(std::int32_t error);
  void StoreReply();
  void DeliverEventCopy();
  void ResetState();
  TLinkAddresses Addresses() const;

  TNVKComm& FComm;
  TRequestHandOver& FHandOver;
  std::thread FThread;
  std::atomic<bool> FTerminated{false};
  std::atomic<std::uint64_t> FIdleWaits{0};
  int FWakeFd = -1;

  std::atomic<int> FState{mtReset};
  std::atomic<bool> FRun{false};
  bool FNextRun = false;

  // Flags.
  bool FTelegramComplete = false;
  bool FOverflowed = false;  // the completed "telegram" passed 100 bytes
  bool FReceptionEnabled = true;
  std::atomic<bool> FWindowOpen{true};
  std::atomic<bool> FTimeout{false};
  std::atomic<bool> FAbandon{false};  // reception time-out: drop the open telegram
  std::atomic<bool> FEventThreadBusy{false};
  bool FAwaitingReply = false;  // a request was taken and its reply is outstanding
  bool FPromptAwaited = false;  // that request is a Prompt, answered by an empty ACK only

  TTelegramState FProto;
  TTelegramAssembler FAssembler;

  // Cyclic frame measurement.
  std::int64_t FLastCycTime = 0;
  bool FHasPrevious = false;
  std::atomic<int> FFrameLen{50};
  std::atomic<int> FOffsetMin{12};
  std::atomic<int> FOffsetMax{37};

  // Input block.
  std::uint8_t FBlock[100];
  int FBlockCount = 0;
  int FBlockPos = 0;

  std::mutex FRingLock;
  TRecvRing FRing;
  bool FOverrun = false;  // reported once until the ring drains

  // Buffers.
  TBuffer FOutTelegram;
  TBuffer FCommandMsg;  // received command (slave role)
  TBuffer FSendMsg;     // answer to a command
  TBuffer FFrameMsg;    // decoded reply frame

  // Event copy.
  TBuffer FEvMsg;
  std::uint8_t FEvStartByte = 0;
  std::unique_ptr<TNVKEventThread> FEventThread;
};
