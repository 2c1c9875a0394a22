#pragma once
// The gauge tree panel's place in the main window: its status messages, progress bar, busy and
// cancel state, target folder, file list, settings, the directory reload of GlobalMsg code 6 and the
// gauge search at start.

#include <memory>

class TGaugePanelControl;
class TMainScreen;

std::unique_ptr<TGaugePanelControl> MakeGaugePanelControl(TMainScreen& window);
