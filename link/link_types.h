#pragma once

// Enumerations shared by the link engine, its worker and the telegram layer.

enum TPorts { portNone, portRS232, portUSB, portIrDA_Master, portIrDA_Slave };
enum TResetMode { rmNone, rmRTS_low, rmRTS_high, rmDTR_low, rmDTR_high };
// ptNVK: the framed telegram protocol; ptRAW: raw line mode (printed protocols).
enum TProtocolTyp { ptNVK, ptRAW };
// State of the infrared socket (reported through the engine's OnIrDAStateChanged).
enum TSocketState { wsInvalidState, wsOpened, wsConnecting, wsConnected, wsAccepting, wsListening, wsClosed };
