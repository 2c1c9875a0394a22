/*
 * Implements the version 1.0 classes of the bootloader and service commands: flash erase,
 * bootloader type, mode and unlock queries, reset, bootloader setup, power calibration, display
 * line, memory read and measured values. Most follow the usual pattern of filling Params, sending,
 * and decoding Reply in Evaluate. Flash erase and reset change how the request is sent. Power
 * calibration has a matching packer and reader, so the set request and the get reply share one
 * byte layout.
 */
#include "gauge/gauge_commands_other.h"

#include "gauge/reply_bytes.h"
#include "link/nvk_comm.h"

std::string RawReplyText(const TBuffer& reply)
{
  return TNVKComm::BufferToText(reply);
}

bool TGaugeFlashEraseInternVer1_0::Send()
{
  // The reply is not awaited; the result depends only on the gauge coming back after the erase.
  SendAs(smIgnoreReply);
  // The erase takes about five seconds, during which the gauge does not answer.
  PumpFor(*Comm, 5000);
  return AwaitRestart();
}

bool TGaugeBLGetTypVer1_0::Evaluate(bool success)
{
  static const char* const kTypes[] = {"M16C/62N (FGNxx)", "M16C/62P (FGPxx)", "M16C/62A (FGAxx)"};
  // A missing reply byte becomes 0xFF, which falls outside the three table entries and gives
  // "Unknown Typ".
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

// ---- Reset, Set Bootloader ----
bool TGaugeResetVer1_0::Execute(bool restart)
{
  Params.Clear();
  // With restart the link reconnects after sending; without it the request is only sent.
  return Evaluate(SendAs(restart ? smReconnect : smSendOnly));
}

bool TGaugeSetBootloaderVer1_0::Execute(const std::string& serial, bool restart)
{
  Params.Clear();
  PushText(Params, serial);
  Params.Push(0);
  if (restart)
    Params.Push('R');
  // A serial too long for one request is refused whole rather than sent cut.
  if (Params.Size() != serial.size() + (restart ? 2 : 1))
    return false;
  return Evaluate(Send());
}

// ---- Power calibration ----
void PushPowerCalibration(TBuffer& b, const TPowerCalibration& cal)
{
  // Byte order on the wire: two offset bytes, two correction words, two more offset bytes, two
  // more words. ReadPowerCalibration reads the same order from byte 1.
  b.Push(cal.ChargeOffset);
  b.Push(cal.DischargeOffset);
  PushWord(b, cal.ChargeCorrection);
  PushWord(b, cal.DischargeCorrection);
  b.Push(cal.BatteryOffset);
  b.Push(cal.SupplyOffset);
  PushWord(b, cal.BatteryCorrection);
  PushWord(b, cal.SupplyCorrection);
}

std::optional<TPowerCalibration> ReadPowerCalibration(const TBuffer& b)
{
  // Any other reply length yields no calibration at all, rather than a partial one.
  if (b.Size() != TPowerCalibration::kSize)
    return std::nullopt;
  TPowerCalibration cal;
  cal.ChargeOffset = ReplyByte(b, 1);
  cal.DischargeOffset = ReplyByte(b, 2);
  cal.ChargeCorrection = ReplyWord(b, 3);
  cal.DischargeCorrection = ReplyWord(b, 5);
  cal.BatteryOffset = ReplyByte(b, 7);
  cal.SupplyOffset = ReplyByte(b, 8);
  cal.BatteryCorrection = ReplyWord(b, 9);
  cal.SupplyCorrection = ReplyWord(b, 11);
  return cal;
}

bool TGaugeBLGetCalVer1_0::Evaluate(bool success)
{
  const auto cal = success ? ReadPowerCalibration(Reply) : std::nullopt;
  // On failure or a wrong length, Calibration is reset to a default-constructed value and the call
  // returns false.
  Calibration = cal.value_or(TPowerCalibration{});
  return cal.has_value();
}
bool TGaugeBLGetCalVer1_0::Execute()
{
  Params.Clear();
  return Evaluate(Send());
}

bool TGaugeBLSetCalVer1_0::Execute(const TPowerCalibration& cal)
{
  Params.Clear();
  PushPowerCalibration(Params, cal);
  return Evaluate(Send());
}

// ---- Display line ----
bool TGaugeDisplayLineVer1_0::Evaluate(bool success)
{
  Text.clear();
  Words.fill(0);
  if (!success)
    return false;
  // A 16-byte reply is accepted as "RX0" with all words left at zero; only a reply of exactly
  // kWords words is decoded as "RX00".
  if (Reply.Size() == 16) {
    Text = "RX0";
    return true;
  }
  if (Reply.Size() != 2 * kWords)
    return false;
  Text = "RX00";
  for (std::size_t i = 0; i < kWords; ++i)
    Words[i] = ReplyWord(Reply, 1 + 2 * i);
  return true;
}
bool TGaugeDisplayLineVer1_0::Execute(int line)
{
  Params = TBuffer::Of({static_cast<std::uint8_t>(line)});
  return Evaluate(Send());
}

// ---- Memory read ----
bool TGaugeMemoryReadVer1_0::Evaluate(bool success)
{
  Address = 0;
  Words.clear();
  const std::size_t n = Reply.Size();
  if (!success || n < 3 || (n - 3) % 2 != 0)
    return false;
  // The reply starts with the 24-bit address, high byte first, in bytes 1 to 3. The words follow
  // from byte 4, so the remaining length must be even.
  Address = static_cast<std::uint32_t>(Reply[1]) << 16 | static_cast<std::uint32_t>(Reply[2]) << 8 | Reply[3];
  for (std::size_t i = 4; i + 1 <= n; i += 2)
    Words.push_back(TNVKComm::BytesToWord(&Reply[i]));
  return true;
}
bool TGaugeMemoryReadVer1_0::Execute(std::uint32_t address)
{
  Address = 0;
  Words.clear();
  if (address > kMaxAddress)
    return false;
  // The address goes out high byte first; 0x012345 is sent as 0x01, 0x23, 0x45.
  Params = TBuffer::Of({static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 8),
                        static_cast<std::uint8_t>(address)});
  return Evaluate(Send());
}

// ---- GetValue ----
bool TGaugeGetValueVer1_0::Evaluate(bool success)
{
  MeasSystem = SolutionTableIndex = Flags = 0;
  MeasValCount = RawValue = 0;
  MeasValue = LocalMin = LocalMax = CalValue = 0;
  // The text sent in the request selects the reply layout, so Evaluate must run after Params is
  // filled.
  const std::string typ = Params.ToString();
  const std::size_t n = Reply.Size();
  if (!success)
    return false;
  // "M" carries the system byte, a 32-bit count and a float value; "MF" adds the local minimum and
  // maximum, the table index and a flags byte, of which only the low two bits are kept.
  if ((typ == "M" && n == 9) || (typ == "MF" && n == 19)) {
    MeasSystem = ReplyByte(Reply, 1);
    MeasValCount = ReplyLong(Reply, 2);
    MeasValue = ReplyFloat(Reply, 6);
    if (typ == "MF") {
      LocalMin = ReplyFloat(Reply, 10);
      LocalMax = ReplyFloat(Reply, 14);
      SolutionTableIndex = ReplyByte(Reply, 18);
      Flags = ReplyByte(Reply, 19) & 3;
    }
    return true;
  }
  if (typ == "C" && n == 16) {
    MeasSystem = ReplyByte(Reply, 1);
    // In the "C" layout the count is a word, not a 32-bit value, so every following field starts
    // two bytes earlier than in "M".
    MeasValCount = ReplyWord(Reply, 2);
    MeasValue = ReplyFloat(Reply, 4);
    RawValue = ReplyLong(Reply, 8);
    CalValue = ReplyFloat(Reply, 12);
    SolutionTableIndex = ReplyByte(Reply, 16);
    return true;
  }
  return false;
}
bool TGaugeGetValueVer1_0::Execute(const std::string& typ)
{
  Params.Clear();
  if (typ != "M" && typ != "MF" && typ != "C") {
    // An unknown type sends nothing; calling Evaluate(false) zeroes the result fields.
    Evaluate(false);
    return false;
  }
  PushText(Params, typ);
  return Evaluate(Send());
}
