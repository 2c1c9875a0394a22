// The settings window's transport probing against the real link engine.
#include <QComboBox>
#include <QtTest>

#include "app/setup/form_setup.h"
#include "app/setup/port_probe.h"
#include "link/nvk_comm.h"
#include "link/transport/serial/com_manager.h"
#include "../transport/pty_pair.h"

class TSetupLinkTest : public QObject {
  Q_OBJECT

 private slots:
  void SerialPortListedUsbAndInfraredUnavailable();
  void NoSerialPortDisablesRS232();
};

void TSetupLinkTest::SerialPortListedUsbAndInfraredUnavailable()
{
  TPtyPair pty;
  QVERIFY(pty.Ok());
  QTemporaryDir devRoot;
  TCOMManagerOptions options;
  options.DevRoot = devRoot.path().toStdString();
  options.PortMap = {{3, pty.SlavePath()}};
  TCOMManager manager(options);
  TNVKComm comm(&manager);
  comm.SetErrorMessage(false);
  TCommProbe<TNVKComm> probe(comm);

  TFormSetup form;
  QStringList lines;
  form.ProbeTransports(probe, [&](const QString& s) { lines << s; });
  QCOMPARE(lines.size(), 4);
  QComboBox* list = form.RS232List();
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->itemText(1), QStringLiteral("COM3"));
  QVERIFY(form.TransportAvailable(1));
  // This build has no USB layer (-3) and no infrared stack (-4).
  QVERIFY(!form.TransportAvailable(2));
  QVERIFY(!form.TransportAvailable(3));
}

void TSetupLinkTest::NoSerialPortDisablesRS232()
{
  QTemporaryDir devRoot, sysRoot;
  TCOMManagerOptions options;
  options.DevRoot = devRoot.path().toStdString();
  options.SysRoot = sysRoot.path().toStdString();
  TCOMManager manager(options);
  TNVKComm comm(&manager);
  comm.SetErrorMessage(false);
  TCommProbe<TNVKComm> probe(comm);
  TFormSetup form;
  form.ProbeTransports(probe);
  QVERIFY(!form.TransportAvailable(1));
  QVERIFY(!form.RS232List()->isEnabled());
  QCOMPARE(form.RS232List()->count(), 0);
}

QTEST_MAIN(TSetupLinkTest)
#include "setup_link_test.moc"
