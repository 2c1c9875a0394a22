#pragma once
// The catalogue's commands that no flow of the program issues (bootloader, flash, memory, display,
// power, EEPROM, key, event, test and value commands). Each takes its parameter bytes as they go on
// the wire; Reply keeps the answer and Text its characters up to the first zero byte (for the
// bootloader queries the decoded meaning, see the definitions). How each is sent is the definition
// table's column.

#include "link/device_function.h"

#include <string>

// The characters of a reply up to the first zero byte.
std::string RawReplyText(const TBuffer& reply);

// Plain: the reply's text. Decoded: the version decodes the reply itself. OwnSend: the version sends
// in a way of its own.
#define KELVO_GAUGE_RAW_VER1_0_Plain
#define KELVO_GAUGE_RAW_VER1_0_Decoded bool Evaluate(bool success) override;
#define KELVO_GAUGE_RAW_VER1_0_OwnSend bool Send() override;

#define KELVO_GAUGE_RAW_FAMILY(Family, Kind)                                                      \
  class Family : public TNVKDeviceFunction {                                                      \
   public:                                                                                        \
    static inline const TNVKClass ClassInfo{#Family, &TNVKDeviceFunction::ClassInfo, nullptr};    \
    Family(TNVKComm& comm, int row, const TNVKClass& cls) : TNVKDeviceFunction(comm, row, cls) {} \
    virtual bool Execute(const TBuffer& params) = 0;                                              \
    bool Execute() { return Execute(TBuffer{}); }                                                 \
    bool Evaluate(bool success) override                                                          \
    {                                                                                             \
      Text = success ? RawReplyText(Reply) : std::string{};                                       \
      return success;                                                                             \
    }                                                                                             \
    std::string Text;                                                                             \
    bool Flag = false;                                                                            \
  };                                                                                              \
  class Family##Ver1_0 : public Family {                                                          \
   public:                                                                                        \
    static const TNVKClass ClassInfo;                                                             \
    Family##Ver1_0(TNVKComm& comm, int row) : Family(comm, row, ClassInfo) {}                     \
    KELVO_GAUGE_RAW_VER1_0_##Kind using Family::Execute;                                          \
    bool Execute(const TBuffer& params) override                                                  \
    {                                                                                             \
      Params = params;                                                                            \
      return Evaluate(Send());                                                                    \
    }                                                                                             \
  };                                                                                              \
  inline const TNVKClass Family##Ver1_0::ClassInfo{#Family "Ver1_0", &Family::ClassInfo,          \
                                                   &MakeDeviceFunction<Family##Ver1_0>};

// X-macro of the families, in the order of the definition table.
// clang-format off
#define KELVO_GAUGE_OTHER_FAMILIES(X) \
  X(TGaugeReset, Plain) \
  X(TGaugeVersion, Plain) \
  X(TGaugeFlashUnlock, Plain) \
  X(TGaugeFlashLock, Plain) \
  X(TGaugeBLGetCal, Plain) \
  X(TGaugeBLSetCal, Plain) \
  X(TGaugeFlashEraseExtern, Plain) \
  X(TGaugeFlashEraseIntern, OwnSend) \
  X(TGaugeFlashWrite, Plain) \
  X(TGaugeFlashRead, Plain) \
  X(TGaugeBLGetName, Plain) \
  X(TGaugeBLSetName, Plain) \
  X(TGaugeBLGetSerial, Plain) \
  X(TGaugeBLSetSerial, Plain) \
  X(TGaugeBLGetDate, Plain) \
  X(TGaugeBLSetDate, Plain) \
  X(TGaugeBLGetMode, Decoded) \
  X(TGaugeBLSetMode, Plain) \
  X(TGaugeBLGetTyp, Decoded) \
  X(TGaugeBLGetUnlock, Decoded) \
  X(TGaugeBLGetPower, Plain) \
  X(TGaugeBLDisplayTest, Plain) \
  X(TGaugeSetKontrast, Plain) \
  X(TGaugeSetPWM, Plain) \
  X(TGaugePowerReverse, Plain) \
  X(TGaugePowerPWM, Plain) \
  X(TGaugePowerValues, Plain) \
  X(TGaugeMemoryErase, Plain) \
  X(TGaugeMemoryWrite, Plain) \
  X(TGaugeMemoryRead, Plain) \
  X(TGaugeSetBootloader, Plain) \
  X(TGaugeSetWatch, Plain) \
  X(TGaugeSetInfo, Plain) \
  X(TGaugeSetFreeSensor, Plain) \
  X(TGaugeGetFreeSensor, Plain) \
  X(TGaugeGetError, Plain) \
  X(TGaugeGetWatch, Plain) \
  X(TGaugeDisplayPower, Plain) \
  X(TGaugeDisplayLine, Plain) \
  X(TGaugeDisplayBackLight, Plain) \
  X(TGaugeDisplayContrast, Plain) \
  X(TGaugeEEPROMInit, Plain) \
  X(TGaugeEEPROMFinit, Plain) \
  X(TGaugeEEPROMWriteParam, Plain) \
  X(TGaugeEEPROMReadParam, Plain) \
  X(TGaugeKey, Plain) \
  X(TGaugeSetEvent, Plain) \
  X(TGaugeTestWatchDog, Plain) \
  X(TGaugeTestSound, Plain) \
  X(TGaugeTestLED, Plain) \
  X(TGaugeResetError, Plain) \
  X(TGaugeFileDefrag, Plain) \
  X(TGaugeFileInit, Plain) \
  X(TGaugeFilePosition, Plain) \
  X(TGaugeFileWrite, Plain) \
  X(TGaugeFileEmpty, Plain) \
  X(TGaugeGetValue, Plain)
// clang-format on

KELVO_GAUGE_OTHER_FAMILIES(KELVO_GAUGE_RAW_FAMILY)
