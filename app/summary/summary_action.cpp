#include "app/summary/summary_action.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "app/browser/file_browser.h"
#include "app/main_screen.h"
#include "app/summary/summary_window.h"

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TSummaryWindow", text);
}

}  // namespace

TSummaryWindow* OpenSummary(TMainScreen& window)
{
  TFileBrowser* browser = window.Browser();
  const QStringList selected = browser->SelectedPaths();
  std::vector<std::string> paths;
  QString source;
  if (selected.isEmpty()) {
    paths.push_back(QFile::encodeName(browser->CurrentFolder()).toStdString());
    source = QDir::toNativeSeparators(browser->CurrentFolder());
  } else {
    for (const QString& path : selected)
      paths.push_back(QFile::encodeName(path).toStdString());
    source = selected.size() == 1
                 ? QFileInfo(selected[0]).fileName()
                 : Tr("%1 files in %2").arg(selected.size()).arg(QDir::toNativeSeparators(browser->CurrentFolder()));
  }
  auto* summary = new TSummaryWindow(std::move(paths), source, window.Setup(), &window);
  summary->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(summary, &TSummaryWindow::batchOpenRequested, &window, [&window](const QString& path) {
    window.ShowFile(path);
    window.raise();
    window.activateWindow();
  });
  summary->show();
  summary->Start();
  return summary;
}

QAction* InstallSummaryAction(TMainScreen& window)
{
  auto* action = new QAction(window.style()->standardIcon(QStyle::SP_FileDialogListView), Tr("Summary..."), &window);
  action->setObjectName(QStringLiteral("actSummary"));
  action->setToolTip(Tr("Summary of the selected batch files, or of all in the folder"));
  QObject::connect(action, &QAction::triggered, &window, [&window] { OpenSummary(window); });
  // After the exports in the File menu, beside the tool bar's export buttons, and in the
  // file list's own menu.
  if (QMenu* file = window.menuBar()->actions().value(0) ? window.menuBar()->actions()[0]->menu() : nullptr) {
    QAction* before = nullptr;
    const QList<QAction*> entries = file->actions();
    for (int i = 0; i + 1 < entries.size(); ++i)
      if (entries[i]->menu())
        before = entries[i + 1];
    file->insertAction(before, action);
  }
  if (auto* toolBar = window.findChild<QToolBar*>(QStringLiteral("ToolBar"))) {
    const QList<QAction*> buttons = toolBar->actions();
    toolBar->insertAction(buttons.isEmpty() ? nullptr : buttons.back(), action);
  }
  window.Browser()->AddListAction(action);
  return action;
}
