#pragma once
// Makes the desktop know the program: a desktop entry, the batch file type
// (application/x-kelvo7-batch, "*.kv7") and the program icon, installed for the
// user under ~/.local/share, with the file type's default program set to us.

#include <QString>
#include <QStringList>

inline constexpr char kBatchMimeType[] = "application/x-kelvo7-batch";
inline constexpr char kDesktopFileName[] = "kelvo7.desktop";

// The desktop entry text for a program file ("Exec=<program> %f").
QString DesktopEntryText(const QString& program);
// The shared-mime-info package text of the batch file type.
QString MimePackageText();
// The program icon (SVG).
QByteArray ProgramIconSvg();

struct TDesktopInstallResult {
  bool Ok = false;
  QStringList Written;   // files written
  QStringList Messages;  // what failed, or what could not be run
};

// Makes us the default program of batch files in a mimeapps.list (what
// xdg-mime does), unless the file already names one.
bool SetDefaultApplication(const QString& mimeAppsList, TDesktopInstallResult& result);

// Installs into `dataHome` (empty: $XDG_DATA_HOME or ~/.local/share) and runs
// update-mime-database, update-desktop-database and xdg-mime when present.
TDesktopInstallResult InstallDesktopIntegration(const QString& program, QString dataHome = {}, bool runTools = true);
