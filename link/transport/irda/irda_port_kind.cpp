#include "link/transport/irda/irda_port_kind.h"

#include "link/link_errors.h"
#include "link/system/msg_window.h"
#include "link/transport/irda/irda_transport.h"

namespace {

class TIrDAKind : public TPortKind {
 public:
  TIrDAKind(TPorts kind, const TPortContext& context, std::shared_ptr<TIrDABackend> backend)
      : FKind(kind),
        FContext(context),
        FSocket(std::make_shared<TWIrDASocket>(std::move(backend))),
        FInput(std::make_shared<TIrDAInput>())
  {
    // Notifications reach the socket through the engine's window, so whoever pumps the engine
    // (a request wait, the desktop's event loop) also runs the socket.
    if (TMsgWindow* engineWindow = context.Window) {
      std::weak_ptr<TWIrDASocket> weak = FSocket;
      FSocket->MsgWindow().SetWake([engineWindow, weak] {
        engineWindow->PostTask([weak] {
          if (const auto socket = weak.lock())
            socket->MsgWindow().Pump();
        });
      });
    }
  }
  ~TIrDAKind() override
  {
    FSocket->OnChangeState = nullptr;
    FSocket->OnDataAvailable = nullptr;
    FSocket->MsgWindow().SetWake({});
  }

  TPorts Kind() const override { return FKind; }
  TSelection Select() override
  {
    FSocket->ClearError();
    FSocket->OnChangeState = FContext.IrDAStateChanged;
    std::weak_ptr<TIrDAInput> input = FInput;
    FSocket->OnDataAvailable = [input](TWIrDASocket&, const TIrDABuffer& data) {
      if (const auto in = input.lock())
        in->Push(data.Data.data(), data.Length);
    };
    // Without an infrared adapter not even a socket can be made. The master finds that out by its
    // discovery; the slave, which discovers nothing, by making a socket it closes again.
    if (FKind == portIrDA_Master) {
      FDiscovered = FSocket->DiscoverDevices();
    } else {
      int probe = FSocket->Backend().Socket();
      if (probe == kInvalidSocket)
        return {leNoIrDAAdapter, false};
      FSocket->Backend().CloseSocket(probe);
    }
    if (FSocket->LastError() != 0)
      return {leNoIrDAAdapter, false};
    return {};
  }
  // What is in range now.
  std::int32_t ListDevices(std::vector<std::string>& devices) override
  {
    devices.clear();
    if (FKind != portIrDA_Master)
      return 0;
    FDiscovered = FSocket->DiscoverDevices();
    if (FDiscovered)
      for (const auto& device : *FDiscovered)
        devices.push_back(device.Name());
    return 0;
  }
  // The slave listens for whichever device calls.
  bool NeedsDeviceName() const override { return FKind != portIrDA_Slave; }
  std::string BaudText(int) const override { return "Variable Baudrate"; }
  std::unique_ptr<TTransport> MakeTransport(const TConnectSettings& settings) override
  {
    return std::make_unique<TIrDATransport>(
        FSocket, FInput,
        TIrDASettings{FKind == portIrDA_Slave, settings.DevicePrefix, settings.RecvTimeout, FContext.ProcessMessages});
  }

 private:
  TPorts FKind;
  TPortContext FContext;
  std::shared_ptr<TWIrDASocket> FSocket;
  std::shared_ptr<TIrDAInput> FInput;
  std::unique_ptr<TIrdaDevicesInfo> FDiscovered;
};

}  // namespace

std::unique_ptr<TPortKind> MakeIrDAPortKind(TPorts kind, const TPortContext& context,
                                            std::shared_ptr<TIrDABackend> backend)
{
  return std::make_unique<TIrDAKind>(kind, context, std::move(backend));
}
