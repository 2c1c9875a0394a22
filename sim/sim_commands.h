#pragma once

// The gauge's command handlers over its storage: identification (GetInfo), PC mode, the tree,
// file, parameter, quick-information, allocation-table and active-batch commands, with the request
// and reply bytes the PC uses. Every handler runs under the storage's mutex, so a test or a signal
// may change the storage while the gauge is being served.

#include "sim/sim_gauge.h"
#include "sim/sim_storage.h"

// Registers the handlers on `gauge`; `storage` must outlive it. The gauge takes the storage's
// model for its version text.
void SimServeStorage(TSimGauge& gauge, TSimStorage& storage);

// The largest FileRead answer: one reply message.
inline constexpr std::size_t kSimReadMax = 100;
