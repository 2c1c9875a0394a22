#include "gauge/gauge_commands_other.h"

#include "link/nvk_comm.h"

std::string RawReplyText(const TBuffer& reply)
{
  return TNVKComm::BufferToText(reply);
}

bool TGaugeFlashEraseInternVer1_0::Send()
{
  SendAs(smIgnoreReply);
  // The erase takes about five seconds, during which the gauge does not answer.
  PumpFor(*Comm, 5000);
  return AwaitRestart();
}

bool TGaugeBLGetTypVer1_0::Evaluate(bool success)
{
  static const char* const kTypes[] = {"M16C/62N (FGNxx)", "M16C/62P (FGPxx)", "M16C/62A (FGAxx)"};
  const std::uint8_t typ = Reply.Size() >= 1 ? Reply[1] : 0xFF;
  Text = typ < 3 ? kTypes[typ] : "Unknown Typ";
  return success && Reply.Size() == 1;
}

bool TGaugeBLGetModeVer1_0::Evaluate(bool success)
{
  Flag = Reply.Size() >= 1 && Reply[1] == 1;
  Text = Flag ? "SET" : "NO SET";
  return success && Reply.Size() == 1;
}

bool TGaugeBLGetUnlockVer1_0::Evaluate(bool success)
{
  Flag = Reply.Size() >= 1 && Reply[1] == 1;
  Text = Flag ? "FREE" : "LOCKED";
  return success && Reply.Size() == 1;
}
