#pragma once

// The link's questions and messages as the desktop program shows them: the questions about programs
// that disturb a gauge's port, and the USB layer's own error boxes.

class QWidget;

// Installs the dialogs for the whole run; parent is the main window.
void InstallLinkDialogs(QWidget* parent);
