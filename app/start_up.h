#pragma once
// The program's entry: command-line options, the single-instance check, the
// language resources, the splash, the main window, and the run until it closes.

#include <QString>
#include <QStringList>

struct TStartOptions {
  QStringList Parameters;       // files (the first one is shown)
  bool Demo = false;            // --demo: copy the sample batches and show them
  bool InstallDesktop = false;  // --install-desktop
  QString Screenshot;           // --screenshot FILE: grab the window once started, then quit
  int ScreenshotPage = -1;      // --screenshot-page N: the batch page shown in the screenshot
  bool Help = false;            // --help
  QString Error;                // an option that could not be read
};

TStartOptions ParseStartOptions(const QStringList& arguments);

int RunKelvo7(int argc, char** argv);
