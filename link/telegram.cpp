#include "link/telegram.h"

#include "link/link_errors.h"

bool IsStartByte(std::uint8_t b)
{
  return b == tkBOT || b == tkBOF || b == tkACK || b == tkNAK || b == tkCYC;
}

bool IsEndByte(std::uint8_t b)
{
  return b == tkEOT || b == tkEOF;
}

bool IsControlByte(std::uint8_t b)
{
  return IsStartByte(b) || IsEndByte(b);
}

std::uint8_t TelegramChecksum(std::span<const std::uint8_t> bytes)
{
  std::uint16_t sum = 0;
  for (auto b : bytes)
    sum = static_cast<std::uint16_t>(sum + b);
  return static_cast<std::uint8_t>((sum & 0xFF) | 0x80);
}

namespace {

bool Fail(TBuffer& out, TTelegramState& st, std::int32_t error)
{
  out.Clear();
  st.Error = error;
  return false;
}

}  // namespace

bool GenToMsg(const TBuffer& msg, TBuffer& tel, const TLinkAddresses& adr, TTelegramState& st, std::uint8_t endByte)
{
  const std::int32_t nakCode = st.Error;
  st.Error = 0;
  tel.Clear();
  if (msg.Length() > TBuffer::Capacity || !IsEndByte(endByte))
    return Fail(tel, st, leGenToMsg);
  const std::size_t len = msg.Length();
  // The encoder never reads past the message: a missing first byte counts as 0.
  const std::uint8_t first = len >= 1 ? msg[1] : 0;

  const std::uint8_t start = st.StartByte;
  tel.Push(start);
  if (start == tkBOT || start == tkBOF) {
    if (adr.SAdr != 0) {
      tel.Push(static_cast<std::uint8_t>(adr.RAdr | 0x80));
      tel.Push(adr.SAdr);
    } else {
      tel.Push(adr.RAdr);
    }
    tel.Push(adr.TAdr);
    tel.Push(first);
  } else if (start == tkACK || start == tkNAK || start == tkCYC) {
    // An answer goes back to the transmitter of the telegram being answered.
    tel.Push(st.RecvByte3);
    if (st.RecvByte2 >= 0x80 && st.RecvByte2 != 0xFF && st.RecvByte4 != 0)
      tel.Push(st.RecvByte4);
    tel.Push(adr.TAdr);
    if (first != 0x20) {
      if (st.MsgCounter < 32 || st.MsgCounter > 126)
        st.MsgCounter = 32;
      else
        ++st.MsgCounter;
    }
    tel.Push(start == tkNAK ? static_cast<std::uint8_t>(nakCode + 32) : st.MsgCounter);
  } else {
    return Fail(tel, st, leUnknownCommand);
  }

  if (!st.Cyclic) {
    const std::uint8_t c = first & 0x7F;
    if (c >= 'a' && c <= 'z')
      st.Cyclic = true;
  }
  st.Binary = (first & 0x80) != 0;

  // Data bytes msg[2..len]; room is kept for the checksum and the end byte.
  const std::size_t room = kMaxTelegram - 2;
  if (!st.Binary) {
    for (std::size_t i = 2; i <= len; ++i) {
      if (tel.Size() >= room)
        return Fail(tel, st, leGenToMsg);
      tel.Push(msg[i]);
    }
  } else {
    for (std::size_t g = 2; g <= len; g += 7) {
      const std::size_t k = std::min<std::size_t>(7, len - g + 1);
      if (tel.Size() + k + 1 > room)
        return Fail(tel, st, leGenToMsg);
      std::uint8_t top = 0x80;
      for (std::size_t j = 0; j < k; ++j) {
        const std::uint8_t b = msg[g + j];
        tel.Push(b | 0x80);
        if (b & 0x80)
          top |= static_cast<std::uint8_t>(1u << (k - 1 - j));
      }
      tel.Push(top);
    }
  }
  tel.Push(TelegramChecksum(tel.View()));
  tel.Push(endByte);
  return true;
}

bool MsgToGen(const TBuffer& tel, TBuffer& msg, const TLinkAddresses& adr, TTelegramState& st)
{
  st.Error = 0;
  msg.Clear();
  const std::size_t n = tel.Length();
  if (n > kMaxTelegram)
    return Fail(msg, st, leMsgToGen);
  // Verify the start byte and that the telegram is meant for us.
  if (n < 1 || !IsStartByte(tel[1]))
    return Fail(msg, st, leUnknownCommand);
  if (n < 2 || (tel[2] != adr.TAdr && tel[2] != kBroadcastAddress))
    return Fail(msg, st, leWrongAddress);

  const bool extension = tel[2] >= 0x80 && tel[2] != 0xFF;
  const std::size_t cmdPos = extension ? 5 : 4;
  // The end byte sits at n; the command/number byte must come before it.
  if (n < cmdPos + 1)
    return Fail(msg, st, leChecksum);
  st.RecvByte2 = tel[2];
  st.RecvByte3 = tel[3];
  st.RecvByte4 = extension ? tel[4] : 0;
  const std::uint8_t cmd = tel[cmdPos];

  if (tel[1] == tkNAK) {
    st.Error = static_cast<std::int32_t>(cmd) - 32;
    return true;
  }
  st.MsgNumber = static_cast<std::uint8_t>(cmd - 32);

  // Verify the checksum: it follows the last data byte, at position c + 1 = n - 1.
  if (n < cmdPos + 2)
    return Fail(msg, st, leChecksum);
  const std::size_t c = n - 2;
  if (TelegramChecksum({tel.Bytes.data() + 1, c}) != tel[c + 1])
    return Fail(msg, st, leChecksum);

  const std::size_t d = cmdPos + 1;  // first data position; data run to c
  if (d > c)
    return true;  // no data bytes (the "first data byte" is the checksum)
  if (tel[d] & 0x80) {
    // Packed: groups of up to seven bytes, each followed by its top-bits byte; the byte at c
    // always closes the last group.
    std::size_t i = d;
    while (i <= c) {
      const std::size_t groupStart = msg.Size();
      std::size_t k = 0;
      while (k < 7 && i < c) {
        msg.Push(tel[i] & 0x7F);
        ++i;
        ++k;
      }
      const std::uint8_t top = tel[i++];
      for (std::size_t j = 0; j < k; ++j)
        if (top & (1u << (k - 1 - j)))
          msg[1 + groupStart + j] |= 0x80;
    }
  } else {
    for (std::size_t i = d; i <= c; ++i)
      msg.Push(tel[i]);
  }
  return true;
}

bool JoinFrame(TTelegramState& st, const TBuffer& frame)
{
  if (!st.MoreFrames) {
    st.Joined = frame;
    return true;
  }
  if (!st.Joined.Append(frame)) {
    st.Joined.Clear();
    st.Error = leMsgToGen;
    return false;
  }
  return true;
}

TTelegramAssembler::TFeed TTelegramAssembler::Feed(std::uint8_t b, TTelegramState& st, TProtocolTyp typ,
                                                   std::uint8_t rawEofChar, bool moreWaiting)
{
  if (typ == ptRAW) {
    if (FRawDone) {
      FTelegram.Clear();
      FRawDone = false;
    }
    FInTelegram = true;
    st.IsReply = false;
    FTelegram.Push(b);
    const bool end = rawEofChar != 0 ? b == rawEofChar : !moreWaiting;
    if (end || FTelegram.Full()) {
      FInTelegram = false;
      FRawDone = true;
      return fdComplete;
    }
    return fdStored;
  }

  FRawDone = false;
  if (IsStartByte(b)) {
    FTelegram.Clear();
    FInTelegram = true;
    if (b != tkBOF) {
      st.Joined.Clear();
      st.StartByte = b;
      st.Cyclic = b == tkCYC;
      st.MoreFrames = false;
      st.IsReply = b != tkBOT;
    }
  } else if (!FInTelegram) {
    return fdIgnored;
  }
  if (!FTelegram.Push(b)) {
    Abandon();
    return fdOverflow;
  }
  if (IsEndByte(b)) {
    if (b == tkEOF)
      st.MoreFrames = true;
    st.LastFrame = b == tkEOT;
    FInTelegram = false;
    return fdComplete;
  }
  return fdStored;
}
