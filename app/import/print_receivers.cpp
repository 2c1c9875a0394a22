#include "app/import/print_receivers.h"

#include <QMetaObject>
#include <algorithm>

#include "link/nvk_comm.h"
#include "link/port_kinds.h"

TPrintReceivers::TPrintReceivers(QObject* parent) : QObject(parent) {}

TPrintReceivers::~TPrintReceivers()
{
  Close();
}

void TPrintReceivers::Open(TNVKComm& main, int portSetting, int rs232)
{
  Close();
  FMain = &main;
  FMainPort = main.Port();
  FMainDevice = main.DeviceName();
  FMainConnected = main.Connected();
  main.Disconnect();
  if (PortSettingAllows(portSetting, portRS232)) {
    main.SetPort(portRS232);
    main.SearchDevices();
    if (rs232 != 0) {
      Add(main, portRS232, -1, "COM" + std::to_string(rs232));
    } else {
      for (int i = 0; i < static_cast<int>(main.DeviceList().size()); ++i)
        Add(main, portRS232, i, {});
    }
  }
  if (PortSettingAllows(portSetting, portUSB)) {
    main.SetPort(portUSB);
    main.SearchDevices();
    for (int i = 0; i < static_cast<int>(main.DeviceList().size()); ++i)
      Add(main, portUSB, i, {});
  }
  if (PortSettingAllows(portSetting, portIrDA_Slave))
    Add(main, portIrDA_Slave, -1, {});
}

void TPrintReceivers::Add(TNVKComm& main, int port, int index, const std::string& name)
{
  const auto kind = static_cast<TPorts>(port);
  auto comm = std::make_unique<TNVKComm>();
  comm->SetErrorMessage(false);
  comm->SetPort(kind);
  if (comm->Port() != kind)
    return;
  comm->SetProtocolTyp(ptRAW);
  // Whatever has arrived is handed over as soon as the line pauses, so the end of a printout is
  // never held back waiting for a line end the gauge does not send.
  comm->SetRawEOFChar(0);
  comm->SetEnableEvents(true);
  comm->SetBaudrate(main.Baudrate());
  comm->OnBOT = [this](TNVKComm&, const TBuffer& received, int&, TBuffer& answer) {
    answer.Clear();
    const QByteArray bytes = QByteArray::fromStdString(TNVKComm::BufferToText(received));
    QMetaObject::invokeMethod(
        this, [this, bytes] { emit textReceived(bytes); }, Qt::QueuedConnection);
  };
  // Reports from the worker are delivered here; they are not shown (error messages are off).
  TNVKComm* raw = comm.get();
  comm->MsgWindow().SetWake([this, raw] {
    QMetaObject::invokeMethod(
        this,
        [this, raw] {
          const auto alive = std::find_if(FReceivers.begin(), FReceivers.end(),
                                          [raw](const std::unique_ptr<TNVKComm>& c) { return c.get() == raw; });
          if (alive != FReceivers.end())
            raw->MsgWindow().Pump();
        },
        Qt::QueuedConnection);
  });
  comm->SearchDevices();
  if (kind == portIrDA_Slave) {
    if (!comm->DeviceList().empty())
      comm->SelectDevice(0);
  } else if (!(name.empty() ? comm->SelectDevice(index) : comm->SelectDeviceByName(name))) {
    return;
  }
  if (!comm->Connect())
    return;
  FReceivers.push_back(std::move(comm));
}

void TPrintReceivers::Close()
{
  // Each engine stops its worker before it goes, so nothing arrives afterwards.
  while (!FReceivers.empty())
    FReceivers.pop_back();
  if (!FMain)
    return;
  TNVKComm& main = *FMain;
  FMain = nullptr;
  if (main.Port() != static_cast<TPorts>(FMainPort)) {
    main.SetPort(static_cast<TPorts>(FMainPort));
    main.SearchDevices();
  }
  if (!FMainDevice.empty() && main.DeviceName() != FMainDevice)
    main.SelectDeviceByName(FMainDevice);
  if (FMainConnected && !main.Connected())
    main.Connect();
}

QStringList TPrintReceivers::Devices() const
{
  QStringList devices;
  for (const auto& comm : FReceivers)
    devices << QString::fromStdString(comm->DeviceName());
  return devices;
}
