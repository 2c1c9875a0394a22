#pragma once
// The print import in the main window: the "Print import" action shows the import window (after
// the main window has released its batch and gauge work has stopped), and File -> "Import from
// text file..." evaluates a saved printout the same way; either opens the new batch file.

#include <QString>

class TMainScreen;
class TFormDataImport;

// Creates the import window and connects both actions. The window belongs to `window`.
TFormDataImport* InstallPrintImport(TMainScreen& window);

// File -> "Import from text file..." once the file is chosen: evaluates it, writes the new batch
// into the folder the browser shows and shows it. Returns the new file, empty when none.
QString ImportTextFile(TMainScreen& window, TFormDataImport& form, const QString& path);
