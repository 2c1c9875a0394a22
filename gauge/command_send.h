#pragma once
// How a command reaches the gauge: the request is built from the command's definition row and its
// Params, then run through one of the engine's request operations.

class TNVKDeviceFunction;

// Transact; the reply stays in Reply. A NAK counts as a failure: the gauge's error code is reported
// and Reply is left empty.
bool SendTransact(TNVKDeviceFunction& f);
// Transact with the reply dropped: success means only that the gauge answered (and not with a NAK).
bool SendIgnoreReply(TNVKDeviceFunction& f);
// SendRequest: no reply awaited.
bool SendOnly(TNVKDeviceFunction& f);
// Up to `tries` CheckConnection calls `pauseMs` apart; the last one's result.
bool AwaitGauge(TNVKDeviceFunction& f, int tries, int pauseMs);
// Pauses for `ms` while the engine keeps pumping messages.
class TNVKComm;
void PumpFor(TNVKComm& comm, int ms);
