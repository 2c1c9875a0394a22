#pragma once
// The settings of the main engine: the one engine through which the desktop program and the command
// line talk to their gauges (the print import's listeners have engines of their own). Both programs
// call ConfigureMainEngine on it right after making it.

class TNVKComm;

inline constexpr int kMainRecvTimeoutMs = 1500;
inline constexpr int kMainRetryMax = 2;

// No message boxes or events of the engine's own, COM ports probed up to COM16, a 3 ms USB latency,
// 10 ms before a request may follow a received telegram, a fixed cyclic frame, LF ends a raw line.
// The reception time-out and the retries are the command line's to change.
void ConfigureMainEngine(TNVKComm& comm, int recvTimeoutMs = kMainRecvTimeoutMs, int retryMax = kMainRetryMax);
