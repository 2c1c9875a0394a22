// link send / link ports / link usb / link irda: one request to a gauge, and the ports, USB converters and
// infrared devices this machine reaches.

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "settings/settings_file.h"
#include "batch/cp1252.h"
#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/link_setup.h"
#include "gauge/main_engine.h"
#include "link/nvk_comm.h"
#include "link/transport/serial/com_manager.h"
#include "link/transport/usb/d2xx_unit.h"

namespace {

struct TSendOptions {
  std::string Port;
  std::string Device;
  std::string UsbSerial;
  std::string IrdaName;
  int Retry = kMainRetryMax;
  int Timeout = kMainRecvTimeoutMs;
  std::string Code;
  std::vector<std::string> Hex;
};

// "01 a2", "01A2", "01:a2" -> 01 A2. False for anything that is not whole hexadecimal bytes.
bool ParseHex(const std::vector<std::string>& args, std::vector<std::uint8_t>& out)
{
  std::string digits;
  for (const auto& a : args)
    for (char c : a) {
      if (std::isxdigit(static_cast<unsigned char>(c)))
        digits += c;
      else if (c != ' ' && c != ':' && c != ',')
        return false;
    }
  if (digits.size() % 2 != 0)
    return false;
  for (std::size_t i = 0; i < digits.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return true;
}

std::string HexLine(const TBuffer& buf)
{
  static const char* kDigits = "0123456789ABCDEF";
  std::string s;
  for (auto b : buf.View()) {
    if (!s.empty())
      s += ' ';
    s += kDigits[b >> 4];
    s += kDigits[b & 0x0F];
  }
  return s;
}

// The serial number part of a USB list entry ("description / serial").
std::string SerialOfEntry(const std::string& entry)
{
  const auto slash = entry.rfind(" / ");
  return slash == std::string::npos ? std::string() : entry.substr(slash + 3);
}

// Selects the device the options name on a USB or infrared engine; false (reported) when there is none.
bool SelectNamedDevice(TCliContext& ctx, TNVKComm& comm, const TSendOptions& o)
{
  comm.SetPort(o.UsbSerial.empty() ? portIrDA_Master : portUSB);
  if (comm.LastError() != 0) {
    ReportLinkError(ctx, comm, comm.LastError());
    return false;
  }
  comm.SearchDevices();
  const auto& list = comm.DeviceList();
  if (!o.UsbSerial.empty()) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const std::string& entry) { return SerialOfEntry(entry) == o.UsbSerial; });
    if (it == list.end() || !comm.SelectDeviceByName(*it)) {
      ctx.Fail(kExitLink, "no USB converter with the serial number " + o.UsbSerial + "; see: kelvo7-cli link usb");
      return false;
    }
    return true;
  }
  if (!comm.SelectDeviceByName(o.IrdaName)) {
    ctx.Fail(kExitLink, "no infrared device named \"" + o.IrdaName + "\" in range; see: kelvo7-cli link irda");
    return false;
  }
  return true;
}

void RunSend(TCliContext& ctx, const TSendOptions& o)
{
  std::vector<std::uint8_t> params;
  if (!ParseHex(o.Hex, params)) {
    ctx.Fail(kExitUsage, "parameter bytes must be hexadecimal pairs, e.g. 01A2 or \"01 A2\"");
    return;
  }
  if (o.Code.empty() || o.Code == "*") {
    ctx.Fail(kExitUsage, "no command code");
    return;
  }

  std::map<int, std::string> portMap;
  int com = 0;
  const bool named = !o.UsbSerial.empty() || !o.IrdaName.empty();
  if (named) {
    // No COM port is used.
  } else if (!o.Device.empty()) {
    // A device node given directly stands in as COM1.
    portMap[1] = o.Device;
    com = 1;
  } else {
    portMap = ReadPortMap(SettingsPath());
    if (!o.Port.empty() && (com = ComNumber(o.Port)) == 0) {
      ctx.Fail(kExitUsage, "no COM port: " + o.Port);
      return;
    }
  }
  auto manager = MakeManager(portMap);

  TNVKComm comm(manager.get());
  ConfigureMainEngine(comm, o.Timeout, o.Retry);

  if (named) {
    if (!SelectNamedDevice(ctx, comm, o))
      return;
  } else {
    comm.SetPort(portRS232);
    if (comm.LastError() != 0)
      return ReportLinkError(ctx, comm, comm.LastError());
    comm.SearchDevices();
    if (com == 0)
      com = manager->Ports().front().ComNumber;
    if (!comm.SelectDeviceByName("COM" + std::to_string(com))) {
      const std::string where = o.Device.empty() ? "" : " (" + o.Device + ")";
      ctx.Fail(kExitLink, "COM" + std::to_string(com) + where + " is not present; see: kelvo7-cli link ports");
      return;
    }
  }
  if (!comm.Connect()) {
    ReportLinkError(ctx, comm, comm.LastError() ? comm.LastError() : leOpenFailed);
    // What the USB layer knows about why, in words a user can act on.
    if (!o.UsbSerial.empty() && !TD2XXUnit::Instance().LastOpenProblem().empty())
      ctx.Err << TD2XXUnit::Instance().LastOpenProblem() << '\n';
    return;
  }

  TCmdVerDefinition definition;
  definition.Code = o.Code;
  TBuffer paramBuf, msg, reply;
  for (auto b : params)
    if (!paramBuf.Push(b)) {
      ctx.Fail(kExitUsage, "more than 100 parameter bytes");
      return;
    }
  if (!comm.BuildRequest(definition, params.empty() ? nullptr : &paramBuf, msg)) {
    ctx.Fail(kExitUsage, "the request would be longer than 100 bytes");
    return;
  }

  const bool ok = comm.Transact(msg, reply);
  const TReplyInfo info = comm.ReplyInfo();
  comm.Disconnect();
  if (!ok)
    return ReportLinkError(ctx, comm, comm.LastError() ? comm.LastError() : leRecvTimeout);
  // A NAK is an answer, but a refusal: the gauge's error goes to standard error like a link error.
  if (info.StartByte == 0x15)
    return ReportLinkError(ctx, comm, info.Error);
  ctx.Out << HexLine(reply) << '\n' << Cp1252ToUtf8(TNVKComm::BufferToText(reply)) << '\n';
}

void RunPorts(TCliContext& ctx)
{
  const auto portMap = ReadPortMap(SettingsPath());
  auto manager = MakeManager(portMap);
  for (const auto& e : manager->Ports())
    ctx.Out << e.Name << '\t' << e.DevicePath << '\n';
  if (manager->Count() == 0)
    ctx.Err << (portMap.empty() ? "no serial ports found\n" : "none of the ports in [Ports] is present\n");
}

// One line per USB converter ("description / serial number") or infrared device in range (its name).
void RunList(TCliContext& ctx, TPorts kind)
{
  TCOMManagerOptions options;
  options.InitialProbe = 0;
  TCOMManager manager(options);
  TNVKComm comm(&manager);
  ConfigureMainEngine(comm);
  comm.SetPort(kind);
  if (comm.LastError() != 0)
    return ReportLinkError(ctx, comm, comm.LastError());
  comm.SearchDevices();
  for (const auto& entry : comm.DeviceList())
    ctx.Out << Cp1252ToUtf8(entry) << '\n';
  if (comm.DeviceList().empty())
    ctx.Err << (kind == portUSB ? "no USB converter found\n" : "no infrared device in range\n");
}

}  // namespace

void RegisterLinkCommands(CLI::App& app, TCliContext& ctx)
{
  auto* link = app.add_subcommand("link", "Talk to a gauge on a serial port, a USB converter or infrared");
  link->require_subcommand(1);

  auto send = std::make_shared<TSendOptions>();
  auto* sendCmd = link->add_subcommand("send", "Send one request and print the reply as hex bytes and as text");
  auto* port = sendCmd->add_option("--port", send->Port, "COM port (COM1 ...), as listed by 'link ports'");
  auto* device =
      sendCmd->add_option("--device", send->Device, "Device node to use instead of a COM port")->excludes(port);
  auto* usb = sendCmd->add_option("--usb", send->UsbSerial, "USB converter with this serial number (see 'link usb')")
                  ->excludes(port)
                  ->excludes(device);
  sendCmd->add_option("--irda", send->IrdaName, "Infrared device of this name (see 'link irda')")
      ->excludes(port)
      ->excludes(device)
      ->excludes(usb);
  sendCmd->add_option("--retry", send->Retry, "Repetitions after the first attempt")
      ->check(CLI::Range(0, 255))
      ->capture_default_str();
  sendCmd->add_option("--timeout", send->Timeout, "Reception time-out in milliseconds")
      ->check(CLI::Range(1, 600000))
      ->capture_default_str();
  sendCmd->add_option("CODE", send->Code, "Command code; a leading * marks a binary command (e.g. V, \" \", *FTS)")
      ->required();
  sendCmd->add_option("HEXBYTES", send->Hex, "Parameter bytes in hexadecimal");
  sendCmd->callback([&ctx, send] { RunSend(ctx, *send); });

  auto* portsCmd = link->add_subcommand("ports", "List the COM ports and the device node each one is");
  portsCmd->callback([&ctx] { RunPorts(ctx); });

  auto* usbCmd = link->add_subcommand("usb", "List the USB converters: one line \"description / serial number\" each");
  usbCmd->callback([&ctx] { RunList(ctx, portUSB); });
  auto* irdaCmd = link->add_subcommand("irda", "List the infrared devices in range that offer IrCOMM: one name a line");
  irdaCmd->callback([&ctx] { RunList(ctx, portIrDA_Master); });
}
