// Arbitrary bytes through the reception framing, the decoder, frame joining and the encoder.
// Input: byte 0 options (bit 0 raw mode, bit 1 encode as binary), byte 1 own address, byte 2 the raw
// line end, the rest the byte stream.

#include "link/nvk_multi_thread.h"
#include "link/telegram.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok)
{
  if (!ok)
    std::abort();
}

void Reencode(const TBuffer& msg, bool binary, const TTelegramState& received)
{
  // Encode what was decoded as an answer and as a request; the telegram must stay within its limit
  // and decode again when the encoder accepted it.
  TBuffer m;
  m.Push(binary ? 0xC1 : 'A');
  m.Append(msg.View());
  for (std::uint8_t start : {tkACK, tkNAK, tkCYC, tkBOT, tkBOF}) {
    TTelegramState st = received;
    st.StartByte = start;
    TBuffer tel;
    if (!GenToMsg(m, tel, {53, 127, 0}, st)) {
      Check(tel.Empty());
      continue;
    }
    Check(tel.Size() <= kMaxTelegram && tel.Length() == tel.Size());
    Check(tel[1] == start && tel[tel.Size()] == tkEOT);
    TTelegramState rx;
    TBuffer back;
    const TLinkAddresses peer{tel[2], 53, 0};
    // Round trip, where the receiver byte does not announce a sub-address the encoder did not
    // write (an address with bit 7 set always reads as one).
    const bool answer = start != tkBOT && start != tkBOF;
    const bool wroteExtension =
        answer && received.RecvByte2 >= 0x80 && received.RecvByte2 != 0xFF && received.RecvByte4 != 0;
    const bool readsExtension = tel[2] >= 0x80 && tel[2] != 0xFF;
    const bool ok = MsgToGen(tel, back, peer, rx);
    if (!wroteExtension && !readsExtension)
      Check(ok);
    if (ok && !wroteExtension && !readsExtension && start != tkNAK && binary)
      Check(back == TBuffer::Of(m.View().subspan(1)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size < 3)
    return 0;
  const bool raw = data[0] & 1;
  const bool binary = data[0] & 2;
  const TLinkAddresses adr{data[1], 53, 0};
  const std::uint8_t rawEof = data[2];
  data += 3;
  size -= 3;

  // The whole input as one telegram buffer, length byte included.
  {
    TBuffer t;
    for (std::size_t i = 0; i < size && i < t.Bytes.size(); ++i)
      t.Bytes[i] = data[i];
    TTelegramState st;
    TBuffer msg;
    if (MsgToGen(t, msg, adr, st))
      Check(msg.Size() <= TBuffer::Capacity && msg.Length() == msg.Size());
    else
      Check(msg.Empty());
  }

  // The byte stream through a small ring and the framing, as the worker takes it.
  TRecvRing ring(16);
  TTelegramAssembler assembler;
  TTelegramState st;
  for (std::size_t i = 0; i < size; ++i) {
    ring.Push(data[i]);
    Check(ring.Count() <= 16);
    if ((data[i] & 7) == 0 && i + 1 < size)
      continue;  // let the ring fill now and then
    while (!ring.Empty()) {
      const std::uint8_t b = ring.Pop();
      const auto r = assembler.Feed(b, st, raw ? ptRAW : ptNVK, rawEof, !ring.Empty() || i + 1 < size);
      Check(assembler.Telegram().Size() <= kMaxTelegram);
      if (r != TTelegramAssembler::fdComplete)
        continue;
      const TBuffer& tel = assembler.Telegram();
      Check(tel.Length() <= kMaxTelegram);
      if (raw)
        continue;
      TBuffer frame;
      if (MsgToGen(tel, frame, adr, st)) {
        Check(frame.Size() <= TBuffer::Capacity);
        if (JoinFrame(st, frame))
          Check(st.Joined.Size() <= TBuffer::Capacity);
        else
          Check(st.Joined.Empty());
        Reencode(frame, binary, st);
      }
    }
  }
  return 0;
}
