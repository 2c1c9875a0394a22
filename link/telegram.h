#pragma once

// Telegrams of the gauge link: encoder, decoder, frame joining and reception framing.
//
// Everything here is a pure function of its inputs (bytes and the per-link state passed in), so
// both ends of the link use it: the PC as master (BOT out, ACK/NAK/CYC in) and a gauge as slave
// (BOT in; ACK, NAK, CYC and follow-on BOF frames out, ended with EOF while more frames follow).
//
// Telegram layout: start byte, receiver address R (bit 7 set: a sub-address byte follows), the
// sub-address, transmitter address T, command/number byte, data, checksum, end byte. No escaping:
// text data must avoid the control bytes; binary data and the checksum always have bit 7 set.

#include "link/buffer.h"
#include "link/link_types.h"

#include <cstdint>
#include <span>

// Control bytes.
inline constexpr std::uint8_t tkBOT = 0x02;  // command telegram (master to slave)
inline constexpr std::uint8_t tkBOF = 0x03;  // follow-on frame of a message split into frames
inline constexpr std::uint8_t tkEOT = 0x04;  // end of telegram (last or only frame)
inline constexpr std::uint8_t tkEOF = 0x05;  // end of frame, more frames follow
inline constexpr std::uint8_t tkACK = 0x06;  // positive reply
inline constexpr std::uint8_t tkNAK = 0x15;  // negative reply, carries an error code + 32
inline constexpr std::uint8_t tkCYC = 0x16;  // cyclic telegram

inline constexpr std::uint8_t kBroadcastAddress = 0xFF;
inline constexpr std::uint8_t kPCAddress = 127;
inline constexpr std::uint8_t kGaugeAddress = 53;
// A telegram, raw or received, holds at most this many bytes (start to end byte).
inline constexpr std::size_t kMaxTelegram = 100;

bool IsStartByte(std::uint8_t b);
bool IsEndByte(std::uint8_t b);
bool IsControlByte(std::uint8_t b);

// Addresses of one end of the link. The PC: TAdr 127 (its own), RAdr 53 (the gauge), SAdr 0.
// A gauge answering the PC uses TAdr 53 and RAdr 127 (the receiver of its BOF frames).
struct TLinkAddresses {
  std::uint8_t TAdr = kPCAddress;     // own address: received telegrams must carry it (or 255) in byte 2
  std::uint8_t RAdr = kGaugeAddress;  // receiver of BOT and BOF telegrams
  std::uint8_t SAdr = 0;              // sub-address of the receiver, 0 = none
};

// Per-link protocol state, read and written by the encoder, decoder and framing.
struct TTelegramState {
  std::uint8_t StartByte = 0;   // of the telegram to send (encoder) / being received (framing)
  bool Binary = false;          // the last encoded message was binary
  bool Cyclic = false;          // cyclic mode (CYC seen, or a lower-case command encoded)
  std::uint8_t MsgCounter = 0;  // number of the next ACK/NAK/CYC sent, 32..127
  std::uint8_t MsgNumber = 0;   // number of the last decoded telegram (its byte minus 32)
  std::int32_t Error = 0;       // error field; on entry to the encoder the code a NAK carries
  std::uint8_t RecvByte2 = 0;   // receiver byte of the last decoded telegram
  std::uint8_t RecvByte3 = 0;   // its next byte: the transmitter, or the sub-address
  std::uint8_t RecvByte4 = 0;   // its byte 4 when byte 2 announced a sub-address, else 0
  bool IsReply = false;         // the last start byte was not BOT
  bool MoreFrames = false;      // a frame ended with EOF: follow-on frames are appended
  bool LastFrame = false;       // the last frame ended with EOT
  TBuffer Joined;               // message joined from frames
};

// Low byte of the 16-bit sum of the bytes, with bit 7 set.
std::uint8_t TelegramChecksum(std::span<const std::uint8_t> bytes);

// Encodes message `msg` as one telegram into `tel` with start byte st.StartByte and the given end
// byte (EOT, or EOF for a frame that more frames follow).
//  - BOT/BOF: receiver RAdr (with bit 7 and SAdr as sub-address when SAdr is not 0), transmitter
//    TAdr, command/number byte msg[1].
//  - ACK/NAK/CYC (answers): receiver st.RecvByte3 (the transmitter of the telegram answered), its
//    sub-address st.RecvByte4 when that telegram had one, transmitter TAdr; when msg[1] is not a
//    space the counter advances (to 32 when outside 32..126); the number byte is the counter,
//    for NAK the code st.Error had on entry plus 32.
//  - data msg[2..]: unchanged when bit 7 of msg[1] is clear; otherwise packed in groups of seven,
//    each byte with bit 7 set and followed per group by 0x80 + the group's former top bits
//    (first byte in the highest used bit, last byte in bit 0).
// Sets st.Binary, and st.Cyclic when msg[1] (bit 7 cleared) is a lower-case letter.
// False with st.Error = -19 for a start byte other than the five, -12 when the message is longer
// than 100 bytes, the telegram would pass 100 bytes or the end byte is not EOT/EOF; `tel` is then
// empty. st.Error is 0 after success.
bool GenToMsg(const TBuffer& msg, TBuffer& tel, const TLinkAddresses& adr, TTelegramState& st,
              std::uint8_t endByte = tkEOT);

// Decodes one received telegram (tel[1] the start byte, tel[tel[0]] the end byte) into `msg`, the
// data bytes with bit 7 restored. Stores RecvByte2/3/4 and, except for NAK, MsgNumber.
//  - NAK: true, empty message, st.Error = code byte - 32 (no checksum test).
//  - otherwise true with st.Error = 0, or false with st.Error:
//    -19 start byte not one of the five (also an empty telegram),
//    -20 byte 2 neither adr.TAdr nor 255,
//    -15 checksum wrong, or the telegram too short to hold its header, checksum and end byte,
//    -11 length byte above 100.
// `msg` is empty after a failure.
bool MsgToGen(const TBuffer& tel, TBuffer& msg, const TLinkAddresses& adr, TTelegramState& st);

// Joins a decoded frame into st.Joined: appended while st.MoreFrames is set, else it replaces it.
// False with st.Error = -11 (and st.Joined emptied) when the joined message would pass 100 bytes.
bool JoinFrame(TTelegramState& st, const TBuffer& frame);

// Cuts telegrams (ptNVK) or lines (ptRAW) out of a byte stream, one byte at a time.
class TTelegramAssembler {
 public:
  enum TFeed {
    fdIgnored,   // byte outside a telegram
    fdStored,    // byte stored in the open telegram (restart the reception time-out)
    fdComplete,  // telegram (line) complete: Telegram() holds it
    fdOverflow,  // the telegram passed 100 bytes and was dropped
  };

  // ptNVK: a start byte opens a new telegram (dropping an unfinished one); a start byte other than
  // BOF also empties st.Joined, records itself in st.StartByte, sets st.Cyclic for CYC and clears
  // it otherwise, clears st.MoreFrames and sets st.IsReply unless it is BOT. An end byte completes
  // the telegram: EOF sets st.MoreFrames, st.LastFrame := end byte is EOT.
  // ptRAW: every byte is stored; the line is complete at rawEofChar, or, when rawEofChar is 0, when
  // `moreWaiting` is false. A line that reaches 100 bytes is handed on as it is, the rest follows as
  // the next line. Raw lines are commands, never replies (st.IsReply is cleared).
  TFeed Feed(std::uint8_t b, TTelegramState& st, TProtocolTyp typ = ptNVK, std::uint8_t rawEofChar = 13,
             bool moreWaiting = false);

  bool InTelegram() const { return FInTelegram; }
  // Drops an unfinished telegram (reception time-out).
  void Abandon()
  {
    FInTelegram = false;
    FTelegram.Clear();
  }
  // The telegram being received, or the one just completed.
  const TBuffer& Telegram() const { return FTelegram; }

 private:
  TBuffer FTelegram;
  bool FInTelegram = false;
  bool FRawDone = false;  // raw: the buffer holds a completed line; the next byte starts a new one
};
