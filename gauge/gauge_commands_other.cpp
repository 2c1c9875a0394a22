#include "gauge/gauge_commands_other.h"

#include "gauge/command_send.h"
#include "link/nvk_comm.h"

#include <memory>

#define KELVO_GAUGE_OTHER_CLASSES(Family)                                                                        \
  const TNVKClass Family::ClassInfo{#Family, &TNVKDeviceFunction::ClassInfo, nullptr};                           \
  const TNVKClass Family##Ver1_0::ClassInfo{#Family "Ver1_0", &Family::ClassInfo,                                \
                                            [](TNVKComm& comm, int row) -> std::unique_ptr<TNVKDeviceFunction> { \
                                              return std::make_unique<Family##Ver1_0>(comm, row);                \
                                            }};
KELVO_GAUGE_OTHER_FAMILIES(KELVO_GAUGE_OTHER_CLASSES)

namespace {

// How long the gauge may take to come back after a restart or an erase, in CheckConnection tries.
constexpr int kReconnectTries = 6;
constexpr int kReconnectPauseMs = 100;

bool TextResult(TNVKDeviceFunction& f, std::string& text, bool success)
{
  text = success ? TNVKComm::BufferToText(f.Reply) : std::string{};
  return success;
}

// Commands after which the gauge restarts: the request goes out unanswered, then the link is tested.
bool SendAndReconnect(TNVKDeviceFunction& f)
{
  if (!SendOnly(f))
    return false;
  return AwaitGauge(f, kReconnectTries, kReconnectPauseMs);
}

}  // namespace

// Default: Transact, the engine's result, the reply's text.
#define KELVO_GAUGE_PLAIN(Family)             \
  bool Family##Ver1_0::Send()                 \
  {                                           \
    return SendTransact(*this);               \
  }                                           \
  bool Family##Ver1_0::Evaluate(bool success) \
  {                                           \
    return TextResult(*this, Text, success);  \
  }

KELVO_GAUGE_PLAIN(TGaugeVersion)
KELVO_GAUGE_PLAIN(TGaugeFlashUnlock)
KELVO_GAUGE_PLAIN(TGaugeFlashLock)
KELVO_GAUGE_PLAIN(TGaugeBLGetCal)
KELVO_GAUGE_PLAIN(TGaugeBLSetCal)
KELVO_GAUGE_PLAIN(TGaugeFlashEraseExtern)
KELVO_GAUGE_PLAIN(TGaugeFlashWrite)
KELVO_GAUGE_PLAIN(TGaugeFlashRead)
KELVO_GAUGE_PLAIN(TGaugeBLGetName)
KELVO_GAUGE_PLAIN(TGaugeBLSetName)
KELVO_GAUGE_PLAIN(TGaugeBLGetSerial)
KELVO_GAUGE_PLAIN(TGaugeBLSetSerial)
KELVO_GAUGE_PLAIN(TGaugeBLGetDate)
KELVO_GAUGE_PLAIN(TGaugeBLSetDate)
KELVO_GAUGE_PLAIN(TGaugeBLSetMode)
KELVO_GAUGE_PLAIN(TGaugeBLGetPower)
KELVO_GAUGE_PLAIN(TGaugeBLDisplayTest)
KELVO_GAUGE_PLAIN(TGaugeSetKontrast)
KELVO_GAUGE_PLAIN(TGaugeSetPWM)
KELVO_GAUGE_PLAIN(TGaugePowerReverse)
KELVO_GAUGE_PLAIN(TGaugePowerPWM)
KELVO_GAUGE_PLAIN(TGaugePowerValues)
KELVO_GAUGE_PLAIN(TGaugeMemoryErase)
KELVO_GAUGE_PLAIN(TGaugeMemoryWrite)
KELVO_GAUGE_PLAIN(TGaugeMemoryRead)
KELVO_GAUGE_PLAIN(TGaugeSetWatch)
KELVO_GAUGE_PLAIN(TGaugeSetInfo)
KELVO_GAUGE_PLAIN(TGaugeSetFreeSensor)
KELVO_GAUGE_PLAIN(TGaugeGetFreeSensor)
KELVO_GAUGE_PLAIN(TGaugeGetError)
KELVO_GAUGE_PLAIN(TGaugeGetWatch)
KELVO_GAUGE_PLAIN(TGaugeDisplayPower)
KELVO_GAUGE_PLAIN(TGaugeDisplayLine)
KELVO_GAUGE_PLAIN(TGaugeDisplayBackLight)
KELVO_GAUGE_PLAIN(TGaugeDisplayContrast)
KELVO_GAUGE_PLAIN(TGaugeEEPROMInit)
KELVO_GAUGE_PLAIN(TGaugeEEPROMFinit)
KELVO_GAUGE_PLAIN(TGaugeEEPROMWriteParam)
KELVO_GAUGE_PLAIN(TGaugeEEPROMReadParam)
KELVO_GAUGE_PLAIN(TGaugeKey)
KELVO_GAUGE_PLAIN(TGaugeSetEvent)
KELVO_GAUGE_PLAIN(TGaugeTestWatchDog)
KELVO_GAUGE_PLAIN(TGaugeTestSound)
KELVO_GAUGE_PLAIN(TGaugeTestLED)
KELVO_GAUGE_PLAIN(TGaugeResetError)
KELVO_GAUGE_PLAIN(TGaugeFileDefrag)
KELVO_GAUGE_PLAIN(TGaugeFileInit)
KELVO_GAUGE_PLAIN(TGaugeFilePosition)
KELVO_GAUGE_PLAIN(TGaugeFileWrite)
KELVO_GAUGE_PLAIN(TGaugeFileEmpty)
KELVO_GAUGE_PLAIN(TGaugeGetValue)

bool TGaugeResetVer1_0::Send()
{
  return SendAndReconnect(*this);
}
bool TGaugeResetVer1_0::Evaluate(bool success)
{
  return success;
}
bool TGaugeSetBootloaderVer1_0::Send()
{
  return SendAndReconnect(*this);
}
bool TGaugeSetBootloaderVer1_0::Evaluate(bool success)
{
  return success;
}

bool TGaugeFlashEraseInternVer1_0::Send()
{
  SendIgnoreReply(*this);
  // The erase takes about five seconds, during which the gauge does not answer.
  PumpFor(*Comm, 5000);
  return AwaitGauge(*this, kReconnectTries, kReconnectPauseMs);
}
bool TGaugeFlashEraseInternVer1_0::Evaluate(bool success)
{
  return success;
}

bool TGaugeBLGetTypVer1_0::Send()
{
  return SendTransact(*this);
}
bool TGaugeBLGetTypVer1_0::Evaluate(bool success)
{
  static const char* const kTypes[] = {"M16C/62N (FGNxx)", "M16C/62P (FGPxx)", "M16C/62A (FGAxx)"};
  const std::uint8_t typ = Reply.Size() >= 1 ? Reply[1] : 0xFF;
  Text = typ < 3 ? kTypes[typ] : "Unknown Typ";
  return success && Reply.Size() == 1;
}

bool TGaugeBLGetModeVer1_0::Send()
{
  return SendTransact(*this);
}
bool TGaugeBLGetModeVer1_0::Evaluate(bool success)
{
  Flag = Reply.Size() >= 1 && Reply[1] == 1;
  Text = Flag ? "SET" : "NO SET";
  return success && Reply.Size() == 1;
}

bool TGaugeBLGetUnlockVer1_0::Send()
{
  return SendTransact(*this);
}
bool TGaugeBLGetUnlockVer1_0::Evaluate(bool success)
{
  Flag = Reply.Size() >= 1 && Reply[1] == 1;
  Text = Flag ? "FREE" : "LOCKED";
  return success && Reply.Size() == 1;
}
