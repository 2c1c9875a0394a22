#include "app/import/print_import_action.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <map>
#include <string>

#include "app/browser/file_browser.h"
#include "app/import/form_data_import.h"
#include "app/main_screen.h"
#include "app/notes_pages.h"
#include "gauge/ui/gauge_panel_control.h"
#include "settings/settings_file.h"
#include "link/transport/serial/com_manager.h"

namespace {

// What an import takes from the main window at the time it runs; messages go the import window's way.
TPrintImportRun RunOf(TMainScreen& window, TFormDataImport& form)
{
  TPrintImportRun run;
  run.TargetFolder = window.Browser()->CurrentFolder();
  run.Setup = window.Setup();
  // A private editor: the notes page of a batch still shown must not be overwritten.
  run.LoadNotes = [&window, &form](const QString& path) {
    TRichNotesPage editor;
    editor.SetWordProcessorAvailable(window.WordProcessorAvailable());
    editor.Inform = [&window, &form](QWidget*, const QString& text) { form.ShowMessage(&window, text); };
    return editor.LoadDocument(path) ? editor.SaveNotes() : std::string();
  };
  run.Show = [&window, &form](const QString& text) { form.ShowMessage(&window, text); };
  return run;
}

void AskTextFile(TMainScreen& window, TFormDataImport& form)
{
  const QString path =
      QFileDialog::getOpenFileName(&window, QCoreApplication::translate("TMainScreen", "Import from text file..."),
                                   window.Browser()->CurrentFolder(),
                                   QCoreApplication::translate("TMainScreen", "Text files (*.txt);;All files (*)"));
  if (path.isEmpty())
    return;
  ImportTextFile(window, form, path);
}

}  // namespace

QString ImportTextFile(TMainScreen& window, TFormDataImport& form, const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    form.ShowMessage(&window, QCoreApplication::translate("TMainScreen", "Cannot read the file %1.").arg(path));
    return {};
  }
  const TPrintImportOutcome outcome = RunPrintImport(file.readAll().toStdString(), RunOf(window, form));
  if (!outcome.FileName.isEmpty())
    window.ShowFile(outcome.FileName);
  return outcome.FileName;
}

TFormDataImport* InstallPrintImport(TMainScreen& window)
{
  auto* form = new TFormDataImport(&window);
  TFormDataImport::TContext context;
  context.MainComm = &window.Comm();
  context.Run = [&window, form] { return RunOf(window, *form); };
  form->SetContext(std::move(context));
  window.SetPrintImportHandler([&window, form] {
    // The [Ports] section names the serial ports the receivers listen on. Numbers given out in this
    // run only (the demo gauge's) stay: the gauge tree still refers to them.
    TCOMManager& ports = TCOMManager::Instance();
    std::map<int, std::string> map = ReadPortMap(window.SettingsFile());
    for (const auto& [number, path] : ports.PortMap())
      map.emplace(number, path);
    if (map != ports.PortMap())
      ports.SetPortMap(std::move(map));
    ports.Probe(TCOMManager::kMaxComNumber);
    // The receivers hold the ports: a poll meanwhile would find no gauge and drop it from the tree.
    TGaugePanelControl* gauge = window.GaugeControl();
    if (gauge)
      gauge->PollTimer().stop();
    const QString file = form->Execute();
    // The next poll comes a full interval later: a gauge whose line was just handed back may miss
    // the first request or two.
    if (gauge)
      gauge->PollTimer().start();
    return file;
  });

  auto* importText = new QAction(QCoreApplication::translate("TMainScreen", "Import from text file..."), &window);
  importText->setObjectName(QStringLiteral("actImportText"));
  QObject::connect(importText, &QAction::triggered, &window, [&window, form] { AskTextFile(window, *form); });
  // Placed right after "Print import" in the File menu.
  for (QObject* owner : window.actPrintImport->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(owner);
    if (!menu)
      continue;
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(window.actPrintImport);
    menu->insertAction(at + 1 < actions.size() ? actions[at + 1] : nullptr, importText);
  }
  return form;
}
