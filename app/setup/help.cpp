#include "app/setup/help.h"

#include <QFileInfo>
#include <QPointer>

#include "app/setup/data_dir.h"
#include "app/setup/help_window.h"

namespace {

QString& AttachedFile()
{
  static QString file;
  return file;
}

QPointer<THelpWindow>& OpenWindow()
{
  static QPointer<THelpWindow> window;
  return window;
}

}  // namespace

QString HelpSuffix(int languageCode)
{
  switch (languageCode) {
    case 1031:
      return QStringLiteral("DEU");
    case 1034:
      return QStringLiteral("ESP");
    case 1036:
      return QStringLiteral("FRA");
    default:
      return QStringLiteral("ENG");
  }
}

QString HelpFilePath(const QString& programDir, int languageCode)
{
  return programDir + QStringLiteral("/HelpKelvo7") + HelpSuffix(languageCode) + QStringLiteral(".html");
}

void CloseHelp()
{
  if (THelpWindow* w = OpenWindow())
    w->close();
  OpenWindow() = nullptr;
  AttachedFile().clear();
}

bool SetupHelp(int languageCode, const QString& programDir)
{
  CloseHelp();
  const QString file = HelpFilePath(programDir, languageCode);
  if (!QFileInfo(file).isFile())
    return false;
  AttachedFile() = file;
  return true;
}

bool SetupHelp(int languageCode)
{
  return SetupHelp(languageCode, DataDir());
}

QString HelpFile()
{
  return AttachedFile();
}

bool ShowHelpContext(int context, QWidget* parent)
{
  if (AttachedFile().isEmpty())
    return false;
  THelpWindow* w = OpenWindow();
  if (!w) {
    w = new THelpWindow(AttachedFile(), parent);
    OpenWindow() = w;
  }
  w->ShowContext(context);
  w->show();
  w->raise();
  w->activateWindow();
  return true;
}

QWidget* HelpWindow()
{
  return OpenWindow();
}
