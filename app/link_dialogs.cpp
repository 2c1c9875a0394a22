#include "app/link_dialogs.h"

#include "batch/cp1252.h"
#include "link/transport/usb/d2xx_unit.h"
#include "link/system/system_process.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

QString Text(const std::string& cp1252)
{
  return QString::fromStdString(Cp1252ToUtf8(cp1252)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

void InstallLinkDialogs(QWidget* parent)
{
  QPointer<QWidget> owner(parent);
  SetProcessDialogs({[owner](const std::string& text) {
                       return QMessageBox::warning(owner, QApplication::applicationDisplayName(), Text(text),
                                                   QMessageBox::Yes | QMessageBox::No,
                                                   QMessageBox::Yes) == QMessageBox::Yes;
                     },
                     [owner](const std::string& text) {
                       QMessageBox::information(owner, QApplication::applicationDisplayName(), Text(text));
                     },
                     [] { QCoreApplication::processEvents(); }});
  // The USB layer shows its errors only while the link opens a converter, on the user-interface thread.
  TD2XXUnit::Instance().ShowErrorHook = [owner](const std::string& text) {
    QMessageBox::critical(owner, QApplication::applicationDisplayName(), Text(text));
  };
}
