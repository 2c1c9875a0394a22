#pragma once

// The infrared port kinds: master (connects to a discovered device by name) and slave (listens for
// the device that calls). The kind owns the infrared socket while it is selected.

#include "link/transport/port_kind.h"

class TIrDABackend;

// backend nullptr: MakeIrDABackend().
std::unique_ptr<TPortKind> MakeIrDAPortKind(TPorts kind, const TPortContext& context,
                                            std::shared_ptr<TIrDABackend> backend = nullptr);
