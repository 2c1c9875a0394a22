#include "sim/sim_gauge.h"

#include "link/link_errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Data bytes one telegram holds: 100 minus header (4), checksum and end byte; packed binary data
// needs one top-bits byte per seven bytes.
constexpr int kTextFrameData = 94;
constexpr int kBinaryFrameData = 82;

std::vector<std::uint8_t> Bytes(const TBuffer& b)
{
  return {b.View().begin(), b.View().end()};
}

// The catalogue spelling of a wire code: bit 7 of the first character becomes a leading '*'.
std::string CatalogueCode(const std::string& wire)
{
  if (wire.empty() || !(static_cast<std::uint8_t>(wire[0]) & 0x80))
    return wire;
  std::string code;
  code.reserve(wire.size() + 1);
  code.push_back('*');
  code.push_back(static_cast<char>(static_cast<std::uint8_t>(wire[0]) & 0x7F));
  code.append(wire, 1);
  return code;
}

}  // namespace

std::string TSimGauge::WireCode(const std::string& code)
{
  if (code.size() > 1 && code[0] == '*') {
    std::string wire = code.substr(1);
    wire[0] = static_cast<char>(static_cast<std::uint8_t>(wire[0]) | 0x80);
    return wire;
  }
  return code;
}

TSimGauge::TSimGauge(TSimGaugeConfig config) : FConfig(std::move(config)), FRandom(FConfig.Faults.Seed)
{
  FAddresses.TAdr = FConfig.Address;
  FAddresses.RAdr = FConfig.MasterAddress;
  FAddresses.SAdr = 0;
  // Answers are numbered from 32 on (a number byte is a printable character).
  FState.MsgCounter = 32;

  FRefusal.Code = FConfig.Faults.RefuseCode;
  FRefusal.Nth = FConfig.Faults.RefuseNth;
  FRefusal.How = FConfig.Faults.Refuse;
  FRefusal.NakCode = FConfig.Faults.RefuseNakCode;

  // Prompt: the link test; answered with an empty ACK.
  Register(" ", [](const TSimRequest&) { return TSimReply::Ack(); });
  // Version: the firmware's version text.
  Register("V", [this](const TSimRequest&) { return TSimReply::AckText(SimVersionText(FConfig.Model)); });
}

void TSimGauge::Register(const std::string& code, TSimHandler handler)
{
  FHandlers[WireCode(code)] = std::move(handler);
}

void TSimGauge::Unregister(const std::string& code)
{
  FHandlers.erase(WireCode(code));
}

void TSimGauge::Refuse(const std::string& code, int nth, TSimFaults::TRefuse how, int nakCode)
{
  std::lock_guard lk(FRefusalLock);
  FRefusal = {code, nth, how, nakCode, 0};
}

bool TSimGauge::Refused(const std::string& code, TSimFaults::TRefuse& how, int& nakCode)
{
  std::lock_guard lk(FRefusalLock);
  if (FRefusal.Code.empty() || code != FRefusal.Code || ++FRefusal.Seen != FRefusal.Nth)
    return false;
  how = FRefusal.How;
  nakCode = FRefusal.NakCode;
  return true;
}

TSimReply TSimGauge::Dispatch(const TBuffer& message)
{
  const std::string text = message.ToString();
  const TSimHandler* best = nullptr;
  std::size_t bestLen = 0;
  std::string bestCode;
  for (const auto& [wire, handler] : FHandlers) {
    if (wire.size() >= bestLen && text.compare(0, wire.size(), wire) == 0 &&
        (best == nullptr || wire.size() > bestLen)) {
      best = &handler;
      bestLen = wire.size();
      bestCode = wire;
    }
  }
  if (!best)
    return TSimReply::Nak(kNakUnknownCommand);
  TSimRequest request;
  request.Code = CatalogueCode(bestCode);
  TSimFaults::TRefuse how = TSimFaults::rfNak;
  int nakCode = 0;
  if (Refused(request.Code, how, nakCode)) {
    if (how == TSimFaults::rfSilentFrom)
      FGoneSilent = true;
    if (how == TSimFaults::rfNak)
      return TSimReply::Nak(nakCode);
    return TSimReply::Silent();
  }
  request.Params.assign(message.View().begin() + static_cast<long>(bestLen), message.View().end());
  request.Message = message;
  TSimReply reply = (*best)(request);
  const auto& faults = FConfig.Faults;
  if (!faults.SlowCode.empty() && request.Code == faults.SlowCode) {
    reply.BusyMs = faults.SlowMs;
    if (faults.SlowNoAnswer)
      reply.Kind = TSimReply::rkSilent;
  }
  return reply;
}

std::vector<std::vector<std::uint8_t>> TSimGauge::EncodeReply(std::uint8_t first, const TSimReply& reply)
{
  std::vector<std::vector<std::uint8_t>> frames;
  if (reply.Kind == TSimReply::rkSilent)
    return frames;

  TBuffer msg, tel;
  if (reply.Kind == TSimReply::rkNak || reply.Data.size() > TBuffer::Capacity) {
    // An answer longer than a message can be is a fault of the handler; the master learns of it.
    const int code = reply.Kind == TSimReply::rkNak ? reply.NakCode : kNakDataError;
    msg.Push(first);
    FState.StartByte = tkNAK;
    FState.Error = code;
    if (GenToMsg(msg, tel, FAddresses, FState))
      frames.push_back(Bytes(tel));
    ++FNaks;
    return frames;
  }

  // The first message byte of an answer is the request's first byte: it never reaches the master as
  // data, keeps the message counter when it is a space (Prompt) and selects packing by its bit 7.
  const bool binary = (first & 0x80) != 0;
  int perFrame = binary ? kBinaryFrameData : kTextFrameData;
  if (FConfig.FrameDataMax > 0)
    perFrame = std::min(perFrame, FConfig.FrameDataMax);
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(perFrame), reply.Data.size() - pos);
    msg.Clear();
    msg.Push(first);
    msg.Append({reply.Data.data() + pos, n});
    const bool last = pos + n >= reply.Data.size();
    FState.StartByte = pos == 0 ? tkACK : tkBOF;
    FState.Error = 0;
    if (!GenToMsg(msg, tel, FAddresses, FState, last ? tkEOT : tkEOF))
      break;
    frames.push_back(Bytes(tel));
    pos += n;
  } while (pos < reply.Data.size());
  return frames;
}

bool TSimGauge::Feed(std::uint8_t b, std::vector<std::vector<std::uint8_t>>& frames)
{
  frames.clear();
  FBusyMs = 0;
  if (FAssembler.Feed(b, FState) != TTelegramAssembler::fdComplete)
    return false;
  const TBuffer telegram = FAssembler.Telegram();
  // Only command telegrams concern a slave; answers of other devices pass by.
  if (telegram.Size() < 1 || telegram[1] != tkBOT)
    return false;

  TBuffer message;
  const bool decoded = MsgToGen(telegram, message, FAddresses, FState);
  if (!decoded && FState.Error == leWrongAddress)
    return false;  // meant for another device
  ++FRequests;

  // Fault decisions per request, always drawn, so the sequence does not depend on the rates.
  const auto& faults = FConfig.Faults;
  const bool nak = FRandom.Chance(faults.NakRate) && faults.NakCode != 0;
  const bool silent = FRandom.Chance(faults.SilentRate);
  if (FGoneSilent) {
    ++FHeardWhileSilent;
    return true;
  }
  if (silent)
    return true;

  // The decoder keeps the command byte of a BOT (the code's first character) as the message number;
  // the request message is that character followed by the decoded data.
  const std::uint8_t first =
      decoded ? static_cast<std::uint8_t>(FState.MsgNumber + 32) : (telegram.Size() >= 4 ? telegram[4] : 0x20);
  TSimReply reply;
  if (!decoded) {
    reply = TSimReply::Nak(FState.Error == leChecksum ? kNakChecksum : kNakDataError);
  } else if (nak) {
    reply = TSimReply::Nak(faults.NakCode);
  } else {
    TBuffer request;
    request.Push(first);
    request.Append(message);
    reply = Dispatch(request);
    FBusyMs = reply.BusyMs;
  }
  frames = EncodeReply(first, reply);
  return true;
}

std::vector<std::uint8_t> TSimGauge::MakeCyc()
{
  // The current reading in the layout of the value query: measuring system, reading count, value as
  // a little-endian float; binary, so the data are packed.
  ++FCycs;
  const auto count = static_cast<std::uint32_t>(FCycs);
  const float value = 50.0f + 5.0f * static_cast<float>(std::sin(static_cast<double>(count) / 10.0));
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  TBuffer msg;
  msg.Push(0x80 | 'M');
  msg.Push(1);
  for (int i = 0; i < 4; ++i)
    msg.Push(static_cast<std::uint8_t>(count >> (8 * i)));
  for (int i = 0; i < 4; ++i)
    msg.Push(static_cast<std::uint8_t>(bits >> (8 * i)));

  // Addressed to the master, whatever telegram was answered last.
  const auto saved2 = FState.RecvByte2, saved3 = FState.RecvByte3, saved4 = FState.RecvByte4;
  FState.RecvByte2 = FConfig.Address;
  FState.RecvByte3 = FConfig.MasterAddress;
  FState.RecvByte4 = 0;
  FState.StartByte = tkCYC;
  FState.Error = 0;
  TBuffer tel;
  const bool ok = GenToMsg(msg, tel, FAddresses, FState);
  FState.RecvByte2 = saved2;
  FState.RecvByte3 = saved3;
  FState.RecvByte4 = saved4;
  return ok ? Bytes(tel) : std::vector<std::uint8_t>{};
}
