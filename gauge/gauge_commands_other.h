#pragma once
// The catalogue's commands that no flow of the program issues (bootloader, flash, memory, display,
// power, EEPROM, key, event, test and value commands). Each takes its parameter bytes as they go on
// the wire; Reply keeps the answer and Text its characters up to the first zero byte (for the
// bootloader queries the decoded meaning, see the definitions).

#include "link/device_function.h"

#include <string>

#define KELVO_GAUGE_RAW_FAMILY(Family)                                                            \
  class Family : public TNVKDeviceFunction {                                                      \
   public:                                                                                        \
    static const TNVKClass ClassInfo;                                                             \
    Family(TNVKComm& comm, int row, const TNVKClass& cls) : TNVKDeviceFunction(comm, row, cls) {} \
    virtual bool Execute(const TBuffer& params) = 0;                                              \
    bool Execute() { return Execute(TBuffer{}); }                                                 \
    std::string Text;                                                                             \
    bool Flag = false;                                                                            \
  };                                                                                              \
  class Family##Ver1_0 : public Family {                                                          \
   public:                                                                                        \
    static const TNVKClass ClassInfo;                                                             \
    Family##Ver1_0(TNVKComm& comm, int row) : Family(comm, row, ClassInfo) {}                     \
    bool Send() override;                                                                         \
    bool Evaluate(bool success) override;                                                         \
    using Family::Execute;                                                                        \
    bool Execute(const TBuffer& params) override                                                  \
    {                                                                                             \
      Params = params;                                                                            \
      return Evaluate(Send());                                                                    \
    }                                                                                             \
  };

// X-macro of the families, in the order of the definition table.
// clang-format off
#define KELVO_GAUGE_OTHER_FAMILIES(X) \
  X(TGaugeReset) \
  X(TGaugeVersion) \
  X(TGaugeFlashUnlock) \
  X(TGaugeFlashLock) \
  X(TGaugeBLGetCal) \
  X(TGaugeBLSetCal) \
  X(TGaugeFlashEraseExtern) \
  X(TGaugeFlashEraseIntern) \
  X(TGaugeFlashWrite) \
  X(TGaugeFlashRead) \
  X(TGaugeBLGetName) \
  X(TGaugeBLSetName) \
  X(TGaugeBLGetSerial) \
  X(TGaugeBLSetSerial) \
  X(TGaugeBLGetDate) \
  X(TGaugeBLSetDate) \
  X(TGaugeBLGetMode) \
  X(TGaugeBLSetMode) \
  X(TGaugeBLGetTyp) \
  X(TGaugeBLGetUnlock) \
  X(TGaugeBLGetPower) \
  X(TGaugeBLDisplayTest) \
  X(TGaugeSetKontrast) \
  X(TGaugeSetPWM) \
  X(TGaugePowerReverse) \
  X(TGaugePowerPWM) \
  X(TGaugePowerValues) \
  X(TGaugeMemoryErase) \
  X(TGaugeMemoryWrite) \
  X(TGaugeMemoryRead) \
  X(TGaugeSetBootloader) \
  X(TGaugeSetWatch) \
  X(TGaugeSetInfo) \
  X(TGaugeSetFreeSensor) \
  X(TGaugeGetFreeSensor) \
  X(TGaugeGetError) \
  X(TGaugeGetWatch) \
  X(TGaugeDisplayPower) \
  X(TGaugeDisplayLine) \
  X(TGaugeDisplayBackLight) \
  X(TGaugeDisplayContrast) \
  X(TGaugeEEPROMInit) \
  X(TGaugeEEPROMFinit) \
  X(TGaugeEEPROMWriteParam) \
  X(TGaugeEEPROMReadParam) \
  X(TGaugeKey) \
  X(TGaugeSetEvent) \
  X(TGaugeTestWatchDog) \
  X(TGaugeTestSound) \
  X(TGaugeTestLED) \
  X(TGaugeResetError) \
  X(TGaugeFileDefrag) \
  X(TGaugeFileInit) \
  X(TGaugeFilePosition) \
  X(TGaugeFileWrite) \
  X(TGaugeFileEmpty) \
  X(TGaugeGetValue)
// clang-format on

KELVO_GAUGE_OTHER_FAMILIES(KELVO_GAUGE_RAW_FAMILY)
