#pragma once
// The link engines that listen for a gauge's printout while the import window is open: one per
// port the "Port" setting names, each in raw mode, handing what arrives to the user-interface
// thread.

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

class TNVKComm;

class TPrintReceivers : public QObject {
  Q_OBJECT
 public:
  explicit TPrintReceivers(QObject* parent = nullptr);
  ~TPrintReceivers() override;

  // Closes the main engine's link and opens the receivers: serial for port setting 0 or 1 (only
  // "COM" + rs232 when that is not 0, else every serial port), USB for 0 or 2, infrared for 0 or 3.
  // Ports that cannot be opened are left out.
  void Open(TNVKComm& main, int portSetting, int rs232);
  // Frees every receiver and gives the main engine back its port, device and connection as Open
  // found them, so that the gauge it talked to is there again.
  void Close();

  int Count() const { return static_cast<int>(FReceivers.size()); }
  // The device each receiver listens on ("COM3", ...).
  QStringList Devices() const;

 signals:
  // Bytes as received (on the user-interface thread, in order).
  void textReceived(const QByteArray& bytes);

 private:
  void Add(TNVKComm& main, int port, int index, const std::string& name);

  std::vector<std::unique_ptr<TNVKComm>> FReceivers;
  // The main engine as Open found it.
  TNVKComm* FMain = nullptr;
  int FMainPort = 0;
  std::string FMainDevice;
  bool FMainConnected = false;
};
