#pragma once

// The USB port kind: FTDI converters through the USB layer, listed as description + " / " + serial
// number and opened by serial number.

#include "link/transport/port_kind.h"

class TD2XXUnit;

// unit nullptr: the process-wide USB layer.
std::unique_ptr<TPortKind> MakeUsbPortKind(TD2XXUnit* unit = nullptr);
