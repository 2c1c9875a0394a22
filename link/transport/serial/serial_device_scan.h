#pragma once

// Lists the serial device nodes that belong to real ports, so phantom UARTs never reach the port list.

#include <string>
#include <vector>

// True for the node names that can be serial ports: ttyS<n>, ttyUSB<n>, ttyACM<n>, rfcomm<n>.
bool IsSerialDeviceName(const std::string& name);

// Full paths under devRoot of the present serial ports, sorted by kind (ttyS, ttyUSB, ttyACM, rfcomm)
// and then by number. A ttyS node counts only when sysfs knows a device behind it and the serial core
// reports a port type other than "unknown" (read from sysfs, else asked of the port itself).
std::vector<std::string> ListSerialDevices(const std::string& devRoot, const std::string& sysRoot);
