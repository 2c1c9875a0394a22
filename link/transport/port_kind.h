#pragma once

// TPortKind: what one port kind of the link engine (serial, USB, infrared master or slave, none)
// brings: its status texts, whether it can be chosen, its device list and how a list entry becomes
// a device name, and the transport a Connect opens. Each transport's folder holds its kind;
// MakePortKind (link/port_kinds.h) is the one place where the engine's port kinds are told apart, and
// the engine and its worker only talk to the kind and to its transport.
//
// All of it runs on the engine's user-interface thread (SetPort, SearchDevices, SelectDevice,
// Connect); the transport it makes is handed to the worker only after it opened.

#include "link/link_types.h"
#include "link/transport/transport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TCOMManager;
class TMsgWindow;
class TWIrDASocket;

// The port text of a kind, as the status line and the gauge lists show it: "RS232", "USB", "IrDA" for
// both infrared kinds, "-----" for none and for any number that is no kind.
const char* PortKindText(int kind);

// What a port kind may use; owned by the engine and outliving the kind.
struct TPortContext {
  using TIrDAStateEvent = std::function<void(TWIrDASocket& socket, TSocketState oldState, TSocketState newState)>;
  TPortContext(TCOMManager& manager, TMsgWindow* window = nullptr, std::function<void()> processMessages = {},
               TIrDAStateEvent irdaStateChanged = {})
      : Manager(manager),
        Window(window),
        ProcessMessages(std::move(processMessages)),
        IrDAStateChanged(std::move(irdaStateChanged))
  {
  }

  TCOMManager& Manager;
  // The engine's message window: the infrared socket's notifications are delivered through it.
  TMsgWindow* Window;
  // Runs pending user-interface events, as one poll of a request wait does.
  std::function<void()> ProcessMessages;
  // A state change of the infrared socket.
  TIrDAStateEvent IrDAStateChanged;
};

// What the engine knows when it connects.
struct TConnectSettings {
  std::string DevicePrefix;
  std::string DeviceId;
  int Baudrate = 57600;
  int USBLatency = 10;
  bool ErrorMessage = true;  // the driver may show its own errors while opening
  int RecvTimeout = 1000;    // bounds the wait for an infrared session
};

class TPortKind {
 public:
  struct TSelection {
    std::int32_t Error = 0;  // reported by SetPort (0: none)
    bool Selected = true;    // false: the engine keeps the kind it had
  };

  virtual ~TPortKind() = default;
  virtual TPorts Kind() const = 0;
  // The port text of the status line.
  std::string Text() const { return PortKindText(Kind()); }
  // Runs when SetPort switches to this kind.
  virtual TSelection Select() { return {}; }
  // Fills the device list of SearchDevices; returns the error to report (0: none).
  virtual std::int32_t ListDevices(std::vector<std::string>& devices)
  {
    devices.clear();
    return 0;
  }
  // The device name a list entry stands for (empty: none).
  virtual std::string DeviceNameOf(const std::string& entry) const { return entry; }
  // The two parts of a selected device name.
  virtual void SplitDeviceName(const std::string& name, std::string& prefix, std::string& id) const
  {
    prefix = name;
    id.clear();
  }
  // Whether Connect needs a selected device.
  virtual bool NeedsDeviceName() const { return true; }
  virtual std::string BaudText(int baudrate) const { return std::to_string(baudrate) + " Baud"; }
  // The transport for one connection, not yet opened; nullptr when this kind can open nothing.
  virtual std::unique_ptr<TTransport> MakeTransport(const TConnectSettings&) { return nullptr; }
};
