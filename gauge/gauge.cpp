#include "gauge/gauge.h"

#include "gauge/command_table.h"

#include <cctype>

std::string UpperCase(std::string s)
{
  for (auto& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

const TGaugeParam* FindParam(const TGaugeParamList& list, const std::string& name)
{
  const std::string wanted = UpperCase(name);
  for (const auto& p : list)
    if (!p.Name.empty() && p.Name == wanted)
      return &p;
  return nullptr;
}

TGauge::TGauge(TNVKComm* comm) : FComm(comm)
{
  if (!FComm)
    return;
  FSavedOnCYC = FComm->OnCYC;
  FComm->OnCYC = [this](TNVKComm& sender, const TBuffer& buffer) {
    // A command that asked for cyclic telegrams decodes each one on the user-interface thread.
    if (TNVKDeviceFunction* f = sender.CurrentFunction) {
      sender.MsgWindow().PostTask([f, buffer] {
        f->Reply = buffer;
        f->Evaluate(true);
      });
    }
    if (FSavedOnCYC)
      FSavedOnCYC(sender, buffer);
  };
  const auto& table = GaugeCommandTable();
  FComm->SetCommandTable(table, kGaugeCommandCount);
  FComm->SetErrorTable(GaugeErrorTable(), kGaugeErrorHigh);
  for (int row = 1; row <= kGaugeCommandCount; ++row) {
    const TNVKClass* family = table[row].CmdClass->Family();
    const TNVKClass* cls = FComm->FindCommandClass(*family);
    // "*SP" (Set PWM) and "SP" (PC mode) are one code once the star is dropped, so the version
    // lookup would hand Set PWM the PC-mode class; a family only ever gets a class of its own.
    if (!cls || cls->Family() != family)
      cls = table[row].CmdClass;
    if (cls->Create)
      FCommands[row] = cls->Create(*FComm, 0);
  }
}

TGauge::~TGauge()
{
  if (FComm)
    FComm->OnCYC = FSavedOnCYC;
}

TNVKDeviceFunction* TGauge::Command(const TNVKClass& family) const
{
  for (const auto& c : FCommands)
    if (c && c->Class().Family() == &family)
      return c.get();
  return nullptr;
}

void TGauge::ReadParamList(TGaugeParamList& list)
{
  auto& cmd = FileParamRead();
  const int count = cmd.Execute() ? cmd.Size : 0;
  list.assign(static_cast<std::size_t>(count), TGaugeParam{});
  for (int i = 0; i < count; ++i) {
    if (!cmd.Execute(i))
      continue;
    auto& p = list[static_cast<std::size_t>(i)];
    p.Typ = cmd.Typ;
    p.Size = cmd.Size;
    p.ID = cmd.ID;
    p.Name = UpperCase(cmd.Name).substr(0, 20);
  }
}

bool TGauge::ReadParam(const TGaugeParamList& list, const std::string& name, int index, TBuffer& value)
{
  const TGaugeParam* p = FindParam(list, name);
  if (!p)
    return false;
  auto& cmd = FileParamRead();
  cmd.Execute(p->ID, index);
  value = cmd.Value;
  return value.Size() >= 1;
}

bool TGauge::WriteParam(const TGaugeParamList& list, const std::string& name, int index, const TBuffer& value)
{
  const TGaugeParam* p = FindParam(list, name);
  return p && FileParamWrite().Execute(p->ID, index, value);
}

bool TGauge::IdentifyGauge()
{
  auto& info = GetInfo();
  static constexpr std::pair<char, char> kQueries[] = {{'G', 'N'}, {'G', 'S'}, {'G', 'B'}, {'S', 'N'}, {'S', 'S'}};
  for (const auto& [typ, what] : kQueries)
    if (!info.Execute(typ, what))
      return false;
  if (info.BootloaderName.find("Gauge") == std::string::npos)
    return false;
  FIdentity = {};
  FIdentity.GaugeName = info.GaugeName;
  FIdentity.GaugeSerial = info.GaugeSerial;
  FIdentity.BootloaderName = info.BootloaderName;
  FIdentity.SensorName = info.SensorName;
  FIdentity.SensorSerial = info.SensorSerial;
  ModelFromBootloader(info.BootloaderName, FIdentity.Family, FIdentity.Model);
  ReadParamList(FIdentity.ParamList);
  return true;
}

bool TGauge::SelectGauge(const TTreeData& gauge, bool test)
{
  if (FComm->Port() != static_cast<TPorts>(gauge.Port)) {
    FComm->SetPort(static_cast<TPorts>(gauge.Port));
    if (FComm->DeviceList().empty())
      FComm->SearchDevices();
  }
  // The device's whole name decides: its prefix alone ("COM") would reopen the link every time.
  if (FComm->DeviceName() != gauge.DeviceName)
    FComm->SelectDeviceByName(gauge.DeviceName);
  if (!FComm->Connected())
    FComm->Connect();
  if (!FComm->Connected() || !test)
    return FComm->Connected();
  const int savedRetry = FComm->RetryMax();
  FComm->SetRetryMax(0);
  const bool ok = FComm->CheckConnection();
  FComm->SetRetryMax(savedRetry);
  return ok;
}

bool TGauge::SetPCMode(bool on)
{
  return PCMode().Execute(on);
}
