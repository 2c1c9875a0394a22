#pragma once

#include <QString>

class QWidget;

// Help pages: one HTML file per language in the program's data folder (data_dir.h), named
// "HelpKelvo7" + suffix + ".html", shown in the program's own help window.

inline constexpr int kHelpContents = 1001;  // context of the contents page

// "DEU" for 1031, "ESP" for 1034, "FRA" for 1036, "ENG" for every other code.
QString HelpSuffix(int languageCode);
// programDir + "/HelpKelvo7" + suffix + ".html".
QString HelpFilePath(const QString& programDir, int languageCode);

// Closes every open help window and detaches the help file, then attaches the file of the
// language when it exists. Returns whether it exists: the Help action is enabled exactly then.
// (The viewer is built in, so there is no help runtime to check for.)
bool SetupHelp(int languageCode, const QString& programDir);
// The same for the data folder of the running program.
bool SetupHelp(int languageCode);

// The attached help file; empty when none.
QString HelpFile();
// Closes all open help windows and detaches the help file.
void CloseHelp();

// Opens the help window at a context (1001: contents; unknown contexts also show the
// contents). False when no help file is attached.
bool ShowHelpContext(int context, QWidget* parent = nullptr);
// The help window, when one is open (for tests).
QWidget* HelpWindow();
