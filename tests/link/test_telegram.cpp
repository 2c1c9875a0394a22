// Telegram encoding, decoding, frame joining and reception framing.

#include "link/link_errors.h"
#include "link/telegram.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const TBuffer& b)
{
  return {b.View().begin(), b.View().end()};
}
TBuffer Buf(const Bytes& v)
{
  return TBuffer::Of(std::span<const std::uint8_t>(v));
}

// Sets the start byte in the caller's state before encoding, so the message counter, flags and
// error carry over from one call to the next. A failed encode is reported with the state's error
// code, and whatever the output buffer then holds is returned.
Bytes Encode(const Bytes& msg, std::uint8_t start, TTelegramState& st, const TLinkAddresses& adr = {},
             std::uint8_t end = tkEOT)
{
  st.StartByte = start;
  TBuffer tel;
  EXPECT_TRUE(GenToMsg(Buf(msg), tel, adr, st, end)) << "error " << st.Error;
  return ToBytes(tel);
}

// Builds a request from a fresh state with a BOT start byte. With default addresses the header
// comes out as 02 35 7F: receiver 53 before sender 127.
Bytes EncodeRequest(const Bytes& msg, const TLinkAddresses& adr = {})
{
  TTelegramState st;
  return Encode(msg, tkBOT, st, adr);
}

// The gauge's side of the link: own address 53, answering the PC at 127.
TLinkAddresses GaugeAddresses()
{
  return {kGaugeAddress, kPCAddress, 0};
}

TEST(GenToMsg, VersionRequest)
{
  // Header, then the command 'V' (0x56) as it is, since text is not packed, then the checksum 0x8C
  // and EOT.
  EXPECT_EQ(EncodeRequest({'V'}), (Bytes{0x02, 0x35, 0x7F, 0x56, 0x8C, 0x04}));
}

TEST(GenToMsg, PromptRequest)
{
  EXPECT_EQ(EncodeRequest({' '}), (Bytes{0x02, 0x35, 0x7F, 0x20, 0xD6, 0x04}));
}

TEST(GenToMsg, BinaryPacking)
{
  // Bit 7 on the code byte 0xC6 makes the eight data bytes packed. The first seven go out with bit
  // 7 forced on (52 to D2, 00 to 80), followed by 0x87, whose bits 2..0 record the set top bits of
  // AB, FF and 80. The last byte 01 becomes 81, followed by 80 because its top bit was clear. Then
  // come the checksum C6 and EOT.
  const Bytes msg{0xC6, 0x52, 0x00, 0x12, 0x34, 0xAB, 0xFF, 0x80, 0x01};
  EXPECT_EQ(EncodeRequest(msg),
            (Bytes{0x02, 0x35, 0x7F, 0xC6, 0xD2, 0x80, 0x92, 0xB4, 0xAB, 0xFF, 0x80, 0x87, 0x81, 0x80, 0xC6, 0x04}));
}

TEST(GenToMsg, GroupsOfSeven)
{
  // Seven data bytes: one top-bits byte; eight: a second one for the single last byte, in bit 0.
  const auto seven = EncodeRequest({0x80 | 'X', 1, 2, 3, 4, 5, 6, 0x87});
  // Four header bytes, seven data bytes, one top-bits byte, then checksum and end byte.
  EXPECT_EQ(seven.size(), 4u + 7 + 1 + 2);
  // Only the last byte 0x87 had bit 7 set, and within a full group that byte's bit lands in bit 0,
  // giving 0x81.
  EXPECT_EQ(seven[11], 0x81);
  const auto eight = EncodeRequest({0x80 | 'X', 1, 2, 3, 4, 5, 6, 7, 0x88});
  // The eighth byte opens a group of one. The first group's top-bits byte is 0x80 with no bits
  // set, 0x88 stays 0x88, and its own top-bits byte 0x81 carries it in bit 0.
  EXPECT_EQ(eight.size(), 4u + 7 + 1 + 1 + 1 + 2);
  EXPECT_EQ(eight[11], 0x80);
  EXPECT_EQ(eight[12], 0x88);
  EXPECT_EQ(eight[13], 0x81);
}

TEST(GenToMsg, EmptyTextMessageGivesSixBytes)
{
  // With 'P' as command and no data: four header bytes, checksum and end byte.
  EXPECT_EQ(EncodeRequest({'P'}).size(), 6u);
  // Not even a code byte: the command byte counts as 0.
  EXPECT_EQ(EncodeRequest({}), (Bytes{0x02, 0x35, 0x7F, 0x00, 0xB6, 0x04}));
}

TEST(GenToMsg, SubAddress)
{
  // Own address 127, peer 53, sub-address 4. The receiver byte gets bit 7 (53 | 0x80 = 0xB5) and
  // the sub-address is inserted before the sender, making the telegram one byte longer than the
  // plain request.
  const auto tel = EncodeRequest({'V'}, {127, 53, 4});
  EXPECT_EQ(Bytes(tel.begin(), tel.begin() + 5), (Bytes{0x02, 0xB5, 0x04, 0x7F, 0x56}));
  EXPECT_EQ(tel.size(), 7u);
}

TEST(GenToMsg, GaugeReplyWorkedExample)
{
  TTelegramState st;
  st.RecvByte2 = 53;
  st.RecvByte3 = 127;  // transmitter of the request being answered
  // In a reply, byte 3 carries the counter instead of the command: 0x24 is advanced to 0x25 before
  // it is written. The text "V1.0" follows unpacked, and 'V' itself is not sent.
  st.MsgCounter = 0x24;
  EXPECT_EQ(Encode({'V', 0x56, 0x31, 0x2E, 0x30}, tkACK, st, GaugeAddresses()),
            (Bytes{0x06, 0x7F, 0x35, 0x25, 0x56, 0x31, 0x2E, 0x30, 0xC4, 0x04}));
  EXPECT_EQ(st.MsgCounter, 0x25);
}

TEST(GenToMsg, MessageCounter)
{
  TTelegramState st;
  st.RecvByte3 = 127;
  // The first ACK moves 0 to 32 and sends it; the second sends 33.
  st.MsgCounter = 0;  // outside 32..126: restarts at 32
  EXPECT_EQ(Encode({'A'}, tkACK, st, GaugeAddresses())[3], 32);
  EXPECT_EQ(Encode({'A'}, tkACK, st, GaugeAddresses())[3], 33);
  // A message starting with a space does not advance the counter.
  EXPECT_EQ(Encode({' '}, tkACK, st, GaugeAddresses())[3], 33);
  // 126 advances to 127, which is still sent; the following call wraps to 32.
  st.MsgCounter = 126;
  EXPECT_EQ(Encode({'A'}, tkCYC, st, GaugeAddresses())[3], 127);
  EXPECT_EQ(Encode({'A'}, tkCYC, st, GaugeAddresses())[3], 32);
}

TEST(GenToMsg, NakCarriesCodePlus32)
{
  TTelegramState st;
  st.RecvByte3 = 127;
  // On NAK, byte 3 is the error plus 32, so 40 here, and the encoder resets Error to 0 once it is
  // written.
  st.Error = 8;  // the code decided by the slave step
  const auto tel = Encode({' '}, tkNAK, st, GaugeAddresses());
  EXPECT_EQ(tel[0], tkNAK);
  EXPECT_EQ(tel[3], 8 + 32);
  EXPECT_EQ(st.Error, 0);
  // The PC receiving it sees the code again.
  TTelegramState rx;
  TBuffer msg;
  // Decoding subtracts 32 again, giving error 8 and no data, and MsgToGen still returns true.
  EXPECT_TRUE(MsgToGen(Buf(tel), msg, {}, rx));
  EXPECT_EQ(rx.Error, 8);
  EXPECT_TRUE(msg.Empty());
}

TEST(GenToMsg, AnswerToSubAddressedTelegram)
{
  // Byte 3 of the answered telegram becomes the receiver, its byte 4 the extension byte.
  TTelegramState st;
  // RecvByte2..4 hold bytes 1 to 3 of the answered telegram, here a sub-addressed request B5 04
  // 7F.
  st.RecvByte2 = 0xB5;
  st.RecvByte3 = 0x04;
  st.RecvByte4 = 0x7F;
  const auto tel = Encode({' '}, tkACK, st, GaugeAddresses());
  EXPECT_EQ(Bytes(tel.begin(), tel.begin() + 4), (Bytes{0x06, 0x04, 0x7F, 0x35}));
}

TEST(GenToMsg, FollowOnFrameAndEndOfFrame)
{
  TTelegramState st;
  // A BOF frame puts the first message byte '1' at position 3 where a reply would have its
  // counter. EOF as end byte marks that more frames follow.
  const auto tel = Encode({'1', 'a', 'b'}, tkBOF, st, GaugeAddresses(), tkEOF);
  EXPECT_EQ(Bytes(tel.begin(), tel.begin() + 4), (Bytes{0x03, 0x7F, 0x35, '1'}));
  EXPECT_EQ(tel.back(), tkEOF);
}

TEST(GenToMsg, CyclicAndBinaryFlags)
{
  TTelegramState st;
  // A lower-case code byte marks the exchange cyclic, and bit 7 on it sets Binary as well. An
  // upper-case 'M' leaves Cyclic false.
  Encode({'m', 'x'}, tkBOT, st);
  EXPECT_TRUE(st.Cyclic);
  EXPECT_FALSE(st.Binary);
  TTelegramState st2;
  Encode({0x80 | 'm'}, tkBOT, st2);
  EXPECT_TRUE(st2.Cyclic);
  EXPECT_TRUE(st2.Binary);
  TTelegramState st3;
  Encode({'M'}, tkBOT, st3);
  EXPECT_FALSE(st3.Cyclic);
}

TEST(GenToMsg, Failures)
{
  TTelegramState st;
  // The output buffer starts with three bytes; EOT as start byte makes the encode fail with
  // leUnknownCommand and empties it.
  TBuffer tel = TBuffer::Of({1, 2, 3});
  st.StartByte = tkEOT;
  EXPECT_FALSE(GenToMsg(TBuffer::Of({'V'}), tel, {}, st));
  EXPECT_EQ(st.Error, leUnknownCommand);
  EXPECT_TRUE(tel.Empty());

  // Text: 94 data bytes fit (4 + 94 + 2 = 100), 95 do not.
  TBuffer msg;
  msg.Push('T');
  // 'T' is the command; 94 text bytes fill the 100-byte limit exactly.
  for (int i = 0; i < 94; ++i)
    msg.Push('a');
  st.StartByte = tkBOT;
  EXPECT_TRUE(GenToMsg(msg, tel, {}, st));
  EXPECT_EQ(tel.Size(), 100u);
  // A 95th data byte makes 101 bytes, which is refused with leGenToMsg and leaves the output empty
  // again.
  msg.Push('a');
  EXPECT_FALSE(GenToMsg(msg, tel, {}, st));
  EXPECT_EQ(st.Error, leGenToMsg);
  EXPECT_TRUE(tel.Empty());

  // Binary: 82 data bytes pack into 82 + 12 bytes (100 with header and tail); 83 need 13 more.
  TBuffer bin;
  bin.Push(0x80 | 'B');
  // 82 data bytes form 12 groups (11 of seven and one of five), hence 12 top-bits bytes: 4 + 94 +
  // 2 = 100.
  for (int i = 0; i < 82; ++i)
    bin.Push(0xFF);
  EXPECT_TRUE(GenToMsg(bin, tel, {}, st));
  EXPECT_EQ(tel.Size(), 100u);
  // 83 data bytes still form 12 groups but total 4 + 95 + 2 = 101, one over the limit.
  bin.Push(0xFF);
  EXPECT_FALSE(GenToMsg(bin, tel, {}, st));
  EXPECT_EQ(st.Error, leGenToMsg);

  // A length byte above 100 and an end byte that is none.
  TBuffer bad;
  // Index 0 is written as the length byte; 150 is above the 100-byte limit, so encoding stops.
  bad[0] = 150;
  EXPECT_FALSE(GenToMsg(bad, tel, {}, st));
  EXPECT_EQ(st.Error, leGenToMsg);
  // tkACK is passed in the end-byte place, where EOT or EOF goes.
  EXPECT_FALSE(GenToMsg(TBuffer::Of({'V'}), tel, {}, st, tkACK));
  EXPECT_EQ(st.Error, leGenToMsg);
}

TEST(MsgToGen, WorkedReply)
{
  TTelegramState st;
  TBuffer msg;
  // The worked gauge reply again: decoding strips the header, counter, checksum and EOT, leaving
  // "V1.0".
  ASSERT_TRUE(MsgToGen(Buf({0x06, 0x7F, 0x35, 0x25, 0x56, 0x31, 0x2E, 0x30, 0xC4, 0x04}), msg, {}, st));
  EXPECT_EQ(ToBytes(msg), (Bytes{0x56, 0x31, 0x2E, 0x30}));
  EXPECT_EQ(st.Error, 0);
  // MsgNumber is byte 3 minus 32: 0x25 - 32 = 5. RecvByte4 stays 0 because there is no
  // sub-address.
  EXPECT_EQ(st.MsgNumber, 5);
  EXPECT_EQ(st.RecvByte2, 0x7F);
  EXPECT_EQ(st.RecvByte3, 0x35);
  EXPECT_EQ(st.RecvByte4, 0);
}

TEST(MsgToGen, EmptyReply)
{
  TTelegramState st;
  // The message starts non-empty, so the test also shows that decoding replaces what it held.
  TBuffer msg = TBuffer::Of({9, 9});
  // 06 7F 35 20 + checksum + EOT: the checksum is the first "data" byte, packed, with nothing in it.
  const Bytes tel{0x06, 0x7F, 0x35, 0x20, TelegramChecksum(Bytes{0x06, 0x7F, 0x35, 0x20}), 0x04};
  ASSERT_TRUE(MsgToGen(Buf(tel), msg, {}, st));
  EXPECT_TRUE(msg.Empty());
}

TEST(MsgToGen, BroadcastAndSubAddress)
{
  TTelegramState st;
  TBuffer msg;
  // Receiver 0xFF passes the default addresses and is kept in RecvByte2.
  Bytes tel{0x06, 0xFF, 0x35, 0x21, 'o', 'k'};
  tel.push_back(TelegramChecksum(tel));
  tel.push_back(0x04);
  ASSERT_TRUE(MsgToGen(Buf(tel), msg, {}, st));
  EXPECT_EQ(msg.ToString(), "ok");
  EXPECT_EQ(st.RecvByte2, 0xFF);

  // Byte 2 = 0xB5 (53 with the sub-address bit) is compared whole.
  Bytes sub{0x02, 0xB5, 0x04, 0x7F, 'V'};
  sub.push_back(TelegramChecksum(sub));
  sub.push_back(0x04);
  // The gauge's own address is 53, but byte 1 is 0xB5 and is not masked, so the telegram is
  // rejected.
  EXPECT_FALSE(MsgToGen(Buf(sub), msg, GaugeAddresses(), st));
  EXPECT_EQ(st.Error, leWrongAddress);
  // With 0xB5 as own address it passes: RecvByte2..4 take bytes 1 to 3, and MsgNumber comes from
  // the command 'V' behind the longer header.
  ASSERT_TRUE(MsgToGen(Buf(sub), msg, {0xB5, 127, 0}, st));
  EXPECT_EQ(st.RecvByte2, 0xB5);
  EXPECT_EQ(st.RecvByte3, 0x04);
  EXPECT_EQ(st.RecvByte4, 0x7F);
  EXPECT_EQ(st.MsgNumber, static_cast<std::uint8_t>('V' - 32));
}

TEST(MsgToGen, DecodeFailures)
{
  struct Case {
    const char* name;
    Bytes tel;
    std::int32_t error;
  };
  // Each case uses a fresh state and a one-byte message that every failure must empty. A lone
  // start byte fails on the address; headers cut short before a checksum fail on the checksum.
  const std::vector<Case> cases = {
      {"empty telegram", {}, leUnknownCommand},
      {"unknown start byte", {0x07, 0x7F, 0x35, 0x25, 0xC4, 0x04}, leUnknownCommand},
      {"end byte first", {0x04, 0x7F, 0x35, 0x25, 0xC4, 0x04}, leUnknownCommand},
      {"not for us", {0x06, 0x35, 0x7F, 0x25, 0xC4, 0x04}, leWrongAddress},
      {"sub-addressed to the gauge", {0x06, 0xB5, 0x04, 0x35, 0x25, 0xC4, 0x04}, leWrongAddress},
      {"start byte only", {0x06}, leWrongAddress},
      {"checksum", {0x06, 0x7F, 0x35, 0x25, 0x56, 0x31, 0x2E, 0x30, 0xC5, 0x04}, leChecksum},
      {"checksum missing", {0x06, 0x7F, 0x35, 0x25, 0x04}, leChecksum},
      {"header cut short", {0x06, 0x7F, 0x35, 0x04}, leChecksum},
      {"sub-address header cut short", {0x06, 0xFF, 0x35, 0x04}, leChecksum},
  };
  for (const auto& c : cases) {
    TTelegramState st;
    TBuffer msg = TBuffer::Of({1});
    EXPECT_FALSE(MsgToGen(Buf(c.tel), msg, {}, st)) << c.name;
    EXPECT_EQ(st.Error, c.error) << c.name;
    EXPECT_TRUE(msg.Empty()) << c.name;
  }
  TTelegramState st;
  TBuffer msg;
  TBuffer tooLong;
  // A length of 101, one over the limit, with a start byte and receiver behind it makes decoding
  // stop with leMsgToGen.
  tooLong[0] = 101;
  tooLong[1] = tkACK;
  tooLong[2] = 0x7F;
  EXPECT_FALSE(MsgToGen(tooLong, msg, {}, st));
  EXPECT_EQ(st.Error, leMsgToGen);
}

TEST(MsgToGen, NakNeedsNoChecksum)
{
  TTelegramState st;
  TBuffer msg;
  // Byte 3 0x48 gives 0x48 - 32 = 40. The 0x00 in the checksum place is not checked on a NAK.
  ASSERT_TRUE(MsgToGen(Buf({0x15, 0x7F, 0x35, 0x48, 0x00, 0x04}), msg, {}, st));
  EXPECT_EQ(st.Error, 40);
  EXPECT_TRUE(msg.Empty());
}

TEST(MsgToGen, RoundTripBinaryOfEveryLength)
{
  // Lengths 0 to 80 hit every remainder of the seven-byte groups several times, the empty data
  // part included.
  for (int n = 0; n <= 80; ++n) {
    TBuffer m;
    m.Push(0x80 | 'R');
    for (int i = 0; i < n; ++i)
      m.Push(static_cast<std::uint8_t>(i * 37 + 0x40));
    TTelegramState tx;
    tx.StartByte = tkBOT;
    TBuffer tel;
    ASSERT_TRUE(GenToMsg(m, tel, {127, 53, 0}, tx)) << n;
    // Everything between start and end byte, checksum included, must stay clear of control bytes,
    // so packed data cannot be mistaken for framing.
    for (auto b : tel.View().subspan(1, tel.Size() - 2))
      EXPECT_FALSE(IsControlByte(b)) << n;
    TTelegramState rx;
    TBuffer out;
    // Encoded as 127 to 53 and decoded with the gauge's addresses, so the address check passes.
    ASSERT_TRUE(MsgToGen(tel, out, GaugeAddresses(), rx)) << n;
    // The decoder returns the data bytes; the code byte travelled as the command byte.
    EXPECT_EQ(ToBytes(out), Bytes(m.View().begin() + 1, m.View().end())) << n;
  }
}

TEST(JoinFrame, AppendWhileMoreFrames)
{
  TTelegramState st;
  st.Joined = TBuffer::Of("old");
  // With MoreFrames false the frame replaces "old"; once it is true, the next frame is appended.
  EXPECT_TRUE(JoinFrame(st, TBuffer::Of("abc")));
  EXPECT_EQ(st.Joined.ToString(), "abc");
  st.MoreFrames = true;
  EXPECT_TRUE(JoinFrame(st, TBuffer::Of("def")));
  EXPECT_EQ(st.Joined.ToString(), "abcdef");
  TBuffer big;
  for (int i = 0; i < 95; ++i)
    big.Push('x');
  // 6 + 95 = 101 bytes overflow the joined message: Error becomes leMsgToGen and Joined is emptied
  // rather than left partly filled.
  EXPECT_FALSE(JoinFrame(st, big));
  EXPECT_EQ(st.Error, leMsgToGen);
  EXPECT_TRUE(st.Joined.Empty());
}

// Feeds bytes and returns the completed telegrams.
std::vector<Bytes> Frame(TTelegramAssembler& a, TTelegramState& st, const Bytes& in,
                         std::vector<TTelegramAssembler::TFeed>* events = nullptr)
{
  std::vector<Bytes> out;
  for (auto b : in) {
    const auto r = a.Feed(b, st);
    if (events)
      events->push_back(r);
    // The finished telegram is copied out at the moment it completes.
    if (r == TTelegramAssembler::fdComplete)
      out.push_back(ToBytes(a.Telegram()));
  }
  return out;
}

TEST(Assembler, NoiseBeforeStartAndRestartInside)
{
  TTelegramAssembler a;
  TTelegramState st;
  // 0x41 and 0x42 before any start byte are ignored. The second 0x06 restarts framing and drops
  // the unfinished header, and 0x43 after EOT is ignored, leaving one telegram.
  const auto out = Frame(a, st, {0x41, 0x42, 0x06, 0x7F, 0x35, 0x06, 0x7F, 0x35, 0x25, 0xA0, 0x04, 0x43});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], (Bytes{0x06, 0x7F, 0x35, 0x25, 0xA0, 0x04}));
  EXPECT_TRUE(st.IsReply);
  EXPECT_TRUE(st.LastFrame);
  EXPECT_FALSE(st.MoreFrames);
  EXPECT_FALSE(a.InTelegram());
}

TEST(Assembler, StartBytesSetTheState)
{
  TTelegramAssembler a;
  TTelegramState st;
  st.Joined = TBuffer::Of("x");
  // CYC starts a reply like ACK, marks it cyclic and clears Joined for a new reply. EOF sets
  // MoreFrames without LastFrame.
  Frame(a, st, {tkCYC, 0x7F, 0x35, 0x21, 0xA0, tkEOF});
  EXPECT_TRUE(st.Cyclic);
  EXPECT_TRUE(st.IsReply);
  EXPECT_TRUE(st.MoreFrames);
  EXPECT_FALSE(st.LastFrame);
  EXPECT_TRUE(st.Joined.Empty());
  // BOF keeps the exchange's state.
  st.Joined = TBuffer::Of("y");
  // BOF keeps StartByte, Cyclic and Joined from the first frame. EOT sets LastFrame while
  // MoreFrames stays true.
  Frame(a, st, {tkBOF, 0x7F, 0x35, 0x21, 0xA0, tkEOT});
  EXPECT_EQ(st.StartByte, tkCYC);
  EXPECT_TRUE(st.Cyclic);
  EXPECT_TRUE(st.MoreFrames);
  EXPECT_TRUE(st.LastFrame);
  EXPECT_EQ(st.Joined.ToString(), "y");
  // BOT: a command, clears the cyclic flag.
  Frame(a, st, {tkBOT, 0x35, 0x7F, 'V', 0x8C, tkEOT});
  EXPECT_EQ(st.StartByte, tkBOT);
  EXPECT_FALSE(st.Cyclic);
  EXPECT_FALSE(st.IsReply);
  EXPECT_FALSE(st.MoreFrames);
}

TEST(Assembler, ThreeFramesJoin)
{
  // ACK ... EOF, BOF ... EOF, BOF ... EOT as a gauge sends them, joined as the worker does.
  TTelegramState gauge;
  // One gauge state is shared by all three frames, answering the PC at 127.
  gauge.RecvByte3 = 127;
  Bytes wire;
  auto add = [&](const Bytes& msg, std::uint8_t start, std::uint8_t end) {
    auto t = Encode(msg, start, gauge, GaugeAddresses(), end);
    wire.insert(wire.end(), t.begin(), t.end());
  };
  add({'R', 'o', 'n', 'e'}, tkACK, tkEOF);
  add({'2', 't', 'w', 'o'}, tkBOF, tkEOF);
  add({'3', 'x'}, tkBOF, tkEOT);

  TTelegramAssembler a;
  TTelegramState st;
  std::vector<Bytes> replies;
  for (auto b : wire) {
    if (a.Feed(b, st) != TTelegramAssembler::fdComplete)
      continue;
    TBuffer frame;
    // Each frame decodes with its first byte dropped (the 'R' command of the ACK frame, the frame
    // digits '2' and '3' after it), and joining appends while more frames follow.
    ASSERT_TRUE(MsgToGen(a.Telegram(), frame, {}, st));
    ASSERT_TRUE(JoinFrame(st, frame));
    // A reply is taken only when the EOT frame arrives, so the three frames yield one.
    if (st.LastFrame)
      replies.push_back(ToBytes(st.Joined));
  }
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(std::string(replies[0].begin(), replies[0].end()), "onetwox");
}

TEST(Assembler, OverflowDropsTheTelegram)
{
  TTelegramAssembler a;
  TTelegramState st;
  std::vector<TTelegramAssembler::TFeed> ev;
  Bytes in{tkACK};
  // ACK plus 100 data bytes: the 101st byte overall (event index 100) exceeds 100 and drops the
  // telegram, and the following EOT finds nothing open and is ignored.
  for (int i = 0; i < 100; ++i)
    in.push_back('a');
  in.push_back(tkEOT);
  const auto out = Frame(a, st, in, &ev);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(ev[100], TTelegramAssembler::fdOverflow);
  EXPECT_EQ(ev[101], TTelegramAssembler::fdIgnored);
  EXPECT_FALSE(a.InTelegram());
  // Exactly 100 bytes is still a telegram.
  Bytes ok{tkACK};
  for (int i = 0; i < 98; ++i)
    ok.push_back('a');
  ok.push_back(tkEOT);
  EXPECT_EQ(Frame(a, st, ok).size(), 1u);
}

TEST(Assembler, RawLines)
{
  TTelegramAssembler a;
  TTelegramState st;
  st.IsReply = true;
  std::vector<Bytes> lines;
  // In raw mode 0x02 is plain data, and only the end character 10 closes a line, staying part of
  // it; IsReply is cleared.
  for (auto b : Bytes{'a', 0x02, 'b', 10, 'c', 10})
    if (a.Feed(b, st, ptRAW, 10) == TTelegramAssembler::fdComplete)
      lines.push_back(ToBytes(a.Telegram()));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (Bytes{'a', 0x02, 'b', 10}));
  EXPECT_EQ(lines[1], (Bytes{'c', 10}));
  EXPECT_FALSE(st.IsReply);

  // End character 0: a line ends when nothing more is waiting.
  EXPECT_EQ(a.Feed('x', st, ptRAW, 0, true), TTelegramAssembler::fdStored);
  EXPECT_EQ(a.Feed('y', st, ptRAW, 0, false), TTelegramAssembler::fdComplete);
  EXPECT_EQ(ToBytes(a.Telegram()), (Bytes{'x', 'y'}));

  // A long line is handed on in pieces of 100 bytes; nothing is lost.
  std::size_t total = 0;
  int pieces = 0;
  // 250 bytes ending in 13 come out as 100, 100 and 50.
  for (int i = 0; i < 250; ++i)
    if (a.Feed(i == 249 ? 13 : 'z', st, ptRAW, 13) == TTelegramAssembler::fdComplete) {
      total += a.Telegram().Size();
      ++pieces;
    }
  EXPECT_EQ(pieces, 3);
  EXPECT_EQ(total, 250u);
}

TEST(LinkErrors, Texts)
{
  EXPECT_EQ(LinkErrorText(-14), "Schnittstelle konnte nicht geöffnet werden !!!");
  // FormatLinkError appends two spaces and the code in parentheses.
  EXPECT_EQ(FormatLinkError(LinkErrorText(-14), -14), "Schnittstelle konnte nicht geöffnet werden !!!  (Error -14)");
  EXPECT_EQ(LinkErrorText(-6), LinkErrorText(-7));
  EXPECT_EQ(LinkErrorText(40), "Unbekanntes Kommando !!!");
  // On Linux the USB layer is the kernel's driver with the udev rule, not a DLL.
  EXPECT_NE(LinkErrorText(-3).find("ftdi_sio"), std::string::npos);
  EXPECT_NE(LinkErrorText(-3).find("99-kelvo7-ftdi.rules"), std::string::npos);
  EXPECT_EQ(LinkErrorText(-3).find("DLL"), std::string::npos);
  // Codes without a text of their own, 0 and positive ones among them, share the unknown-error
  // text.
  for (int code : {-21, -23, -26, 0, 31, 48, 255})
    EXPECT_EQ(LinkErrorText(code), "Unbekannter interner Fehler in der TNVKComm !!!") << code;
}

// What is shown goes through the translation files: an English source for every code that has a
// built-in text, and the unknown error's source for the rest.
TEST(LinkErrors, EveryCodeHasItsSourceText)
{
  const std::string unknown = LinkErrorSourceText(0);
  EXPECT_EQ(unknown, "Unknown internal error in TNVKComm !!!");
  // From -30 to 60, a code has its own source text exactly when its shown text differs from code
  // 0's.
  for (int code = -30; code <= 60; ++code) {
    const bool known = LinkErrorText(code) != LinkErrorText(0);
    EXPECT_EQ(LinkErrorSourceText(code) != unknown, known) << code;
  }
  EXPECT_EQ(std::string(LinkErrorSourceText(leRecvTimeout)), "Reception time-out !!!");
  EXPECT_EQ(std::string(LinkErrorSourceText(leNoFTDIDriver)).find("DLL"), std::string::npos);
}

}  // namespace
