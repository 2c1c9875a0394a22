#include "link/transport/port_kind.h"

#include <array>

const char* PortKindText(int kind)
{
  // In the order of TPorts.
  static_assert(portNone == 0 && portRS232 == 1 && portUSB == 2 && portIrDA_Master == 3 && portIrDA_Slave == 4);
  static constexpr std::array<const char*, 5> kTexts{"-----", "RS232", "USB", "IrDA", "IrDA"};
  return kind >= 0 && kind < static_cast<int>(kTexts.size()) ? kTexts[static_cast<std::size_t>(kind)] : kTexts[0];
}
