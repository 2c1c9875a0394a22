#pragma once
// TGauge: the one object through which the program talks to gauges. It installs the command catalogue
// into the link engine, owns one command object per family, chains itself into the engine's cyclic
// telegram event, identifies gauges and reads and writes their named parameters.

#include "gauge/gauge_commands.h"
#include "gauge/gauge_identity.h"
#include "gauge/tree_data.h"
#include "link/nvk_comm.h"

#include <array>
#include <memory>
#include <string>

// What identification yields.
struct TGaugeIdentity {
  std::string GaugeName, GaugeSerial, BootloaderName, SensorName, SensorSerial;
  std::uint8_t Family = 0;
  std::uint8_t Model = 0;
  TGaugeParamList ParamList;
};

class TGauge {
 public:
  static constexpr const char* kVersion = "V1.2_21.09.09_QX";

  // comm may be nullptr: a controller without an engine has no command objects.
  explicit TGauge(TNVKComm* comm);
  ~TGauge();
  TGauge(const TGauge&) = delete;
  TGauge& operator=(const TGauge&) = delete;

  TNVKComm* Comm() const { return FComm; }

  // The command object of a family (nullptr for an unknown family).
  TNVKDeviceFunction* Command(const TNVKClass& family) const;
  template <class F>
  F& Cmd() const
  {
    return *static_cast<F*>(Command(F::ClassInfo));
  }
  TGaugePCMode& PCMode() const { return Cmd<TGaugePCMode>(); }
  TGaugeGetInfo& GetInfo() const { return Cmd<TGaugeGetInfo>(); }
  TGaugeFileTreeGetInfo& FileTreeGetInfo() const { return Cmd<TGaugeFileTreeGetInfo>(); }
  TGaugeFileTreeGet& FileTreeGet() const { return Cmd<TGaugeFileTreeGet>(); }
  TGaugeFileTreeSession& FileTreeSession() const { return Cmd<TGaugeFileTreeSession>(); }
  TGaugeFileTreeRename& FileTreeRename() const { return Cmd<TGaugeFileTreeRename>(); }
  TGaugeFileTreeDelete& FileTreeDelete() const { return Cmd<TGaugeFileTreeDelete>(); }
  TGaugeFileTreeInsert& FileTreeInsert() const { return Cmd<TGaugeFileTreeInsert>(); }
  TGaugeFileHandle& FileHandle() const { return Cmd<TGaugeFileHandle>(); }
  TGaugeFileNew& FileNew() const { return Cmd<TGaugeFileNew>(); }
  TGaugeFileOpen& FileOpen() const { return Cmd<TGaugeFileOpen>(); }
  TGaugeFileClose& FileClose() const { return Cmd<TGaugeFileClose>(); }
  TGaugeFileRead& FileRead() const { return Cmd<TGaugeFileRead>(); }
  TGaugeFileDelete& FileDelete() const { return Cmd<TGaugeFileDelete>(); }
  TGaugeFileParamRead& FileParamRead() const { return Cmd<TGaugeFileParamRead>(); }
  TGaugeFileParamWrite& FileParamWrite() const { return Cmd<TGaugeFileParamWrite>(); }
  TGaugeFileBatchQuickInfo& FileBatchQuickInfo() const { return Cmd<TGaugeFileBatchQuickInfo>(); }
  TGaugeFileAccessTable& FileAccessTable() const { return Cmd<TGaugeFileAccessTable>(); }
  TGaugeFileBatch& FileBatch() const { return Cmd<TGaugeFileBatch>(); }

  // The definitions of all parameters the gauge offers; an unreadable one stays a zero element.
  void ReadParamList(TGaugeParamList& list);
  // The value of the parameter `name` (any case) at array index `index`; true when it holds a byte.
  bool ReadParam(const TGaugeParamList& list, const std::string& name, int index, TBuffer& value);
  bool WriteParam(const TGaugeParamList& list, const std::string& name, int index, const TBuffer& value);

  // After the link to one device is open and answers: reads names and serials, decides whether it is
  // a gauge of this program and which model, and reads its parameter list.
  bool IdentifyGauge();
  const TGaugeIdentity& Identity() const { return FIdentity; }

  // Points the link at the gauge of a tree record (opening it when closed) and, with `test`, tests it
  // with a Prompt (without retries). False when the link is not open, or the test failed.
  bool SelectGauge(const TTreeData& gauge, bool test = true);
  bool SetPCMode(bool on);

 private:
  TNVKComm* FComm;
  TNVKEvent FSavedOnCYC;
  std::array<std::unique_ptr<TNVKDeviceFunction>, 78> FCommands;  // by definition row's family
  TGaugeIdentity FIdentity;
};

// The parameter list's entry of `name` (compared upper-cased); nullptr when it has none.
const TGaugeParam* FindParam(const TGaugeParamList& list, const std::string& name);
std::string UpperCase(std::string s);
