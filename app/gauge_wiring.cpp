#include "app/gauge_wiring.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTextDocument>

#include "app/browser/file_browser.h"
#include "app/global_msg.h"
#include "app/main_screen.h"
#include "report/page_settings_of.h"
#include "report/rtf_text_document.h"
#include "app/setup/form_setup.h"
#include "batch/cp1252.h"
#include "gauge/ui/gauge_panel.h"
#include "gauge/ui/gauge_panel_control.h"
#include "gauge/ui/new_batch_screen.h"

namespace {

// The default notes document as the rich text a downloaded batch keeps.
std::string DefaultNotesOf(const TSetupData& setup)
{
  if (!setup.UseDefaultNotes || setup.NotesDefaultDir.empty())
    return {};
  QFile file(QFile::decodeName(QByteArray::fromStdString(setup.NotesDefaultDir)));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  QTextDocument document;
  if (!LoadRtf(bytes, document))
    document.setPlainText(QString::fromLocal8Bit(bytes));
  return SaveRtf(document);
}

}  // namespace

std::unique_ptr<TGaugePanelControl> MakeGaugePanelControl(TMainScreen& window)
{
  auto control = std::make_unique<TGaugePanelControl>(*window.GaugePanel(), window.Comm());
  TGaugePanelControl* c = control.get();
  c->ShowStatus = [&window](const QString& text) { window.SetStatusText(0, text); };
  c->Progress = window.ProgressBar();
  c->TargetFolder = [&window] { return window.Browser()->CurrentFolder(); };
  c->SelectFile = [&window](const QString& file) { window.Browser()->SelectInList(file); };
  c->BusyChanged = [&window](bool busy) {
    if (busy) {
      window.SetCancel(false);
      window.BeginBusy();
    } else {
      window.EndBusy();
    }
  };
  c->TreeReading = [&window](bool reading) { window.SetGaugeTreeReading(reading); };
  c->CancelRequested = [&window] { return window.CancelRequested(); };
  c->PostDirectoryReload = [&window](TGaugeTreeNode* node) {
    PostGlobalMsg(&window, gmReloadGaugeNode, reinterpret_cast<qintptr>(node));
  };
  window.SetReloadGaugeNodeHandler(
      [c](qintptr value) { c->ReloadDirectory(reinterpret_cast<TGaugeTreeNode*>(value)); });
  window.SetGaugeSearchHandler([c] { c->Refresh(); });
  c->TreeSettings = [&window] {
    const TSetupData& setup = window.Setup();
    TGaugeTreeSettings s;
    s.Port = setup.Port;
    s.ChosenPort = setup.Port == 2 ? portUSB : setup.Port == 3 ? portIrDA_Master : portRS232;
    for (int kind = 1; kind <= 3; ++kind)
      s.Available[static_cast<std::size_t>(kind - 1)] =
          !window.SetupWindow() || window.SetupWindow()->TransportAvailable(kind);
    s.RS232 = setup.RS232;
    s.QuickView = setup.QuickView;
    return s;
  };
  c->DefaultNotes = [&window] { return DefaultNotesOf(window.Setup()); };
  c->UserName = [&window] { return QString::fromStdString(Cp1252ToUtf8(window.Setup().User)); };
  c->SetUserName = [&window](const QString& user) { window.Setup().User = Utf8ToCp1252(user.toStdString()); };
  c->Wizard()->DisplaySettings = [&window] { return PageSettingsOf(window.Setup()).Display; };
  QObject::connect(
      window.Browser(), &TFileBrowser::gaugeBatchesDropped, c,
      [c](const QByteArray&, const QString& folder) { c->DownloadInto(folder); }, Qt::QueuedConnection);
  return control;
}
