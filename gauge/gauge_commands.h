#pragma once
// The gauge commands the program's flows issue: one family class per command (derived directly
// from TNVKDeviceFunction, with the typed Execute and the result fields) and its version 1.0 class.
// Words and 32-bit values travel little-endian in both directions.

#include "link/device_function.h"

#include <array>
#include <cstdint>
#include <string>

// Declares the version 1.0 class of a family, which the engine creates from the definition table. A
// family names what its version adds in KELVO_GAUGE_VER1_0_<Family>: the typed Execute, and Evaluate
// when the reply is decoded. How the request is sent is the table's column.
// clang-format off
#define KELVO_GAUGE_VER1_0(Family)                                            \
  class Family##Ver1_0 : public Family {                                      \
   public:                                                                    \
    static const TNVKClass ClassInfo;                                         \
    Family##Ver1_0(TNVKComm& comm, int row) : Family(comm, row, ClassInfo) {} \
    using Family::Execute;                                                    \
    KELVO_GAUGE_VER1_0_##Family                                               \
  };                                                                          \
  inline const TNVKClass Family##Ver1_0::ClassInfo{                           \
      #Family "Ver1_0", &Family::ClassInfo, &MakeDeviceFunction<Family##Ver1_0>}
// clang-format on

// Base of a family: its class reference and the constructor every version passes through.
#define KELVO_GAUGE_FAMILY_BODY(Family)                                                         \
 public:                                                                                        \
  static inline const TNVKClass ClassInfo{#Family, &TNVKDeviceFunction::ClassInfo, nullptr};    \
  Family(TNVKComm& comm, int row, const TNVKClass& cls) : TNVKDeviceFunction(comm, row, cls) {} \
                                                                                                \
 private:

class TGaugePrompt : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugePrompt)
 public:
  virtual bool Execute() = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugePrompt bool Execute() override;
KELVO_GAUGE_VER1_0(TGaugePrompt);

// "1" enters PC mode (the gauge locks its own changes), "0" returns to measuring.
class TGaugePCMode : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugePCMode)
 public:
  virtual bool Execute(bool on) = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugePCMode bool Execute(bool on) override;
KELVO_GAUGE_VER1_0(TGaugePCMode);

class TGaugeGetInfo : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeGetInfo)
 public:
  // deviceTyp 'G' (gauge) or 'S' (sensor); info one of the letters of the catalogue.
  virtual bool Execute(char deviceTyp, char info) = 0;
  std::string BootloaderName, GaugeName, GaugeSerial, HardwareVersion, SoftwareVersion, CommProz, ProductionDate;
  std::string SensorName, SensorSerial, SensorHardwareVersion, SensorSoftwareVersion, DataSetVersion;
  std::array<std::string, 5> TargetNames;
};
#define KELVO_GAUGE_VER1_0_TGaugeGetInfo            \
  bool Execute(char deviceTyp, char info) override; \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeGetInfo);

class TGaugeFileTreeGetInfo : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileTreeGetInfo)
 public:
  virtual bool Execute(bool full) = 0;
  std::uint16_t FreeSector = 0, FreeDataSectors = 0, FreePhysicalSectors = 0, UsedDataSectors = 0,
                UsedPhysicalSectors = 0, OldDataSectors = 0;
  std::uint16_t ActTreeFree = 0, ActNameFree = 0, ActDateFree = 0;
  std::uint32_t ActTreeAdr = 0, ActNameAdr = 0, ActDateAdr = 0, Reserved = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileTreeGetInfo \
  bool Execute(bool full) override;              \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileTreeGetInfo);

class TGaugeFileTreeGet : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileTreeGet)
 public:
  // function "A", "AF", "D", "N", ... (see the definition's description).
  virtual bool Execute(const std::string& function, int treeIndex) = 0;
  std::uint8_t ElementStatus = 0;
  std::uint16_t Index = 0, Flags = 0, Handle = 0;
  std::uint32_t CreateDate = 0, ChangeDate = 0;  // packed date-times
  std::string Name;
  std::uint16_t FwdLnk1 = 0, FwdLnk2 = 0, BckLnk1 = 0, BckLnk2 = 0, Parent = 0, Child = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileTreeGet                         \
  bool Execute(const std::string& function, int treeIndex) override; \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileTreeGet);

class TGaugeFileTreeSession : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileTreeSession)
 public:
  // index outside 0..255 (the flows pass -1) asks for the current session.
  virtual bool Execute(int index) = 0;
  std::uint8_t SessionNumber = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileTreeSession \
  bool Execute(int index) override;              \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileTreeSession);

class TGaugeFileTreeRename : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileTreeRename)
 public:
  virtual bool Execute(int treeIndex, const std::string& newName) = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileTreeRename bool Execute(int treeIndex, const std::string& newName) override;
KELVO_GAUGE_VER1_0(TGaugeFileTreeRename);

class TGaugeFileTreeDelete : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileTreeDelete)
 public:
  virtual bool Execute(int treeIndex) = 0;
  std::uint8_t Status = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileTreeDelete \
  bool Execute(int treeIndex) override;         \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileTreeDelete);

class TGaugeFileTreeInsert : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileTreeInsert)
 public:
  // Name and user are cut to 15 characters.
  virtual bool Execute(int flags, int typ, int level, int treeIndex1, int treeIndex2, int handle,
                       const std::string& name, const std::string& user) = 0;
  std::uint16_t TreeIndex = 0, Handle = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileTreeInsert                                                                    \
  bool Execute(int flags, int typ, int level, int treeIndex1, int treeIndex2, int handle, const std::string& name, \
               const std::string& user) override;                                                                  \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileTreeInsert);

class TGaugeFileHandle : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileHandle)
 public:
  virtual bool Execute() = 0;
  std::uint16_t Handle = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileHandle \
  bool Execute() override;                  \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileHandle);

// File types of a batch.
inline constexpr int kFileValues = 2;
inline constexpr int kFileParams = 3;
inline constexpr int kFileSensor = 4;

class TGaugeFileNew : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileNew)
 public:
  virtual bool Execute(int typ, int handle) = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileNew bool Execute(int typ, int handle) override;
KELVO_GAUGE_VER1_0(TGaugeFileNew);

class TGaugeFileOpen : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileOpen)
 public:
  virtual bool Execute(int typ, int handle) = 0;
  std::uint32_t Size = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileOpen     \
  bool Execute(int typ, int handle) override; \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileOpen);

class TGaugeFileClose : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileClose)
 public:
  virtual bool Execute() = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileClose bool Execute() override;
KELVO_GAUGE_VER1_0(TGaugeFileClose);

class TGaugeFileRead : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileRead)
 public:
  virtual bool Execute(int size) = 0;
  TBuffer Data;  // the whole reply; empty after a failure
};
#define KELVO_GAUGE_VER1_0_TGaugeFileRead \
  bool Execute(int size) override;        \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileRead);

class TGaugeFileDelete : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileDelete)
 public:
  // The handle goes first on the wire.
  virtual bool Execute(int handle, int fileTyp) = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileDelete bool Execute(int handle, int fileTyp) override;
KELVO_GAUGE_VER1_0(TGaugeFileDelete);

class TGaugeFileParamRead : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileParamRead)
 public:
  // The number of parameters (in Size).
  virtual bool Execute() = 0;
  // The definition at a position: Size, Typ, ID, Name.
  virtual bool Execute(int position) = 0;
  // The value of parameter `id` at array index `index` (in Value).
  virtual bool Execute(int id, int index) = 0;
  std::uint16_t Size = 0;
  std::uint8_t Typ = 0, ID = 0;
  std::string Name;
  TBuffer Value;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileParamRead \
  bool Execute() override;                     \
  bool Execute(int position) override;         \
  bool Execute(int id, int index) override;    \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileParamRead);

class TGaugeFileParamWrite : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileParamWrite)
 public:
  virtual bool Execute(int id, int index, const TBuffer& value) = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileParamWrite bool Execute(int id, int index, const TBuffer& value) override;
KELVO_GAUGE_VER1_0(TGaugeFileParamWrite);

class TGaugeFileBatchQuickInfo : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileBatchQuickInfo)
 public:
  // 'D' dates, 'U' user, 'V' readings, 'S' sensor; about the batch whose parameter file is open.
  virtual bool Execute(char typ) = 0;
  double CreateDate = 0, ChangeDate = 0;  // days since 1899-12-30
  std::string CreateDateText, ChangeDateText, User, ReadingsText, SensorTyp, SensorSerial;
  std::uint32_t Readings = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileBatchQuickInfo \
  bool Execute(char typ) override;                  \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileBatchQuickInfo);

class TGaugeFileAccessTable : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileAccessTable)
 public:
  // 'O' open, 'C' close, 'R' refresh, 'E' read element, 'G' get sector.
  virtual bool Execute(char action, int fileTyp, int handle) = 0;
  bool Execute(char action) { return Execute(action, 0, 0); }
  bool Execute(char action, int handle) { return Execute(action, 0, handle); }
  std::uint8_t Typ = 0;
  std::uint16_t Handle = 0, StartSector = 0, SensorHdl = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileAccessTable               \
  bool Execute(char action, int fileTyp, int handle) override; \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileAccessTable);

class TGaugeFileBatch : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeFileBatch)
 public:
  // 'I' info on the active batch, 'O' make batch `index` active, 'C' close the active batch.
  virtual bool Execute(char action, int index) = 0;
  bool Execute(char action) { return Execute(action, 0); }
  std::uint16_t TreeIndex = 0, Handle = 0, ValueStartSector = 0, ParamStartSector = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeFileBatch       \
  bool Execute(char action, int index) override; \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeFileBatch);

// Target names of GetInfo("S", "T"): five entries, each ended by "<>" in the reply.
std::array<std::string, 5> SplitTargetNames(const std::string& text);
