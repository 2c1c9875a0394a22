#pragma once
// "Summary..." in the desktop program: in the File menu, the file list's context menu and the
// tool bar. It opens the summary of the files selected in the list, or of the shown folder
// when none is selected.

class QAction;
class TMainScreen;
class TSummaryWindow;

// Adds the action to `window` and returns it.
QAction* InstallSummaryAction(TMainScreen& window);
// What the action does; the summary window it opened (owned by `window`, deleted on close).
TSummaryWindow* OpenSummary(TMainScreen& window);
