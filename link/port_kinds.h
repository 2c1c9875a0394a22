#pragma once

// The engine's port kinds, told apart in this one place; each kind lives in its transport's folder.

#include "link/transport/port_kind.h"

#include <memory>

std::unique_ptr<TPortKind> MakePortKind(TPorts kind, const TPortContext& context);

// The port setting of the settings file and the settings window.
enum TPortSetting { psAutomatic, psRS232, psUSB, psIrDA };
// The kind a setting names; portNone for automatic, and for any other number, which the
// settings window shows as automatic too. Infrared is named by its master kind.
TPorts PortKindOfSetting(int setting);
// Whether a setting lets the program use a kind (the two infrared kinds count as one): automatic lets
// it use every kind.
bool PortSettingAllows(int setting, TPorts kind);
