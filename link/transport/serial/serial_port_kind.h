#pragma once

// The serial port kind: the COM ports of the port manager, named "COM" + number.

#include "link/transport/port_kind.h"

#include <memory>

std::unique_ptr<TPortKind> MakeSerialPortKind(TCOMManager& manager);
