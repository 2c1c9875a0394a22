#pragma once

// TTransport: the byte channel between the link engine and a gauge (serial port, USB converter,
// infrared socket). The engine and its worker see only this interface; which implementation is made
// for a port kind is decided in one place (link/port_kinds.cpp).
//
// Threads.
// - Open runs once, on the engine's user-interface thread under the engine lock, before the worker
//   can see the transport. A transport is used for one connection: after Close it is not reopened.
// - Close runs on the user-interface thread under the engine lock while the worker may be inside
//   any of the calls below. It must be safe against them: a Wait in progress ends, and afterwards
//   they return at once (0 bytes, no input). The worker holds its own reference, so the object
//   outlives a Close until the worker lets go of it (its destructor may run on the worker).
// - BytesWaiting, Read, Write, Purge and Wait run on the worker thread only, never concurrently
//   with each other. Active may be asked from any thread.
// - No call may block for longer than its own bound: Read and Write return what they could move,
//   Wait returns by its time-out at the latest.
//
// Input that arrives as notifications (an infrared socket) is buffered by the implementation:
// BytesWaiting counts it and Wait reports it as input.

#include <cstdint>

class TTransport {
 public:
  // Wait result bits.
  static constexpr int kInput = 1;   // input is waiting
  static constexpr int kWake = 2;    // the caller's wake-up descriptor became readable (not consumed)
  static constexpr int kHangup = 4;  // the line is gone (device removed, peer closed, hang-up); it stays
                                     // so until Close, so a poller must not loop on it

  TTransport() = default;
  virtual ~TTransport() = default;
  TTransport(const TTransport&) = delete;
  TTransport& operator=(const TTransport&) = delete;

  // Opens the device with the settings it was made with; false leaves it closed.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool Active() const = 0;

  // Bytes that Read can return at once (0 when closed).
  virtual int BytesWaiting() = 0;
  // Up to count bytes of the waiting input; the number read (0 when closed or nothing waits).
  virtual int Read(std::uint8_t* buffer, int count) = 0;
  // Writes count bytes; the number written (fewer on a failure or a full line).
  virtual int Write(const std::uint8_t* data, int count) = 0;
  // Discards everything received and not yet sent.
  virtual void Purge() = 0;
  // Sleeps until input waits, the line is gone, wakeFd (an eventfd or pipe of the caller, -1: none)
  // becomes readable or timeoutMs runs out. Returns the kInput/kWake/kHangup bits that hold, 0 after
  // the time-out or when the transport was closed meanwhile.
  virtual int Wait(int timeoutMs, int wakeFd) = 0;
};
