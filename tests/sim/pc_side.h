#pragma once

// The PC's end of the link for the simulated gauge's tests: encodes requests as the master does and
// cuts, decodes and joins the gauge's frames into replies.

#include "link/telegram.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPcReply {
  std::uint8_t StartByte = 0;  // ACK, NAK or CYC
  bool Decoded = false;
  std::int32_t Error = 0;   // decoder error, or the NAK's code
  std::uint8_t Number = 0;  // the number byte as it was on the wire
  TBuffer Message;          // joined reply message
  int Frames = 0;
};

class TPcSide {
 public:
  // The request telegram for a message (BOT, PC address 127 to gauge 53).
  std::vector<std::uint8_t> Request(const TBuffer& msg)
  {
    TBuffer tel;
    St.StartByte = tkBOT;
    GenToMsg(msg, tel, Adr, St);
    return {tel.View().begin(), tel.View().end()};
  }
  std::vector<std::uint8_t> Request(const std::string& code)
  {
    TBuffer msg = TBuffer::Of(code);
    return Request(msg);
  }

  // Feeds received bytes; each completed reply (EOT) is appended to Replies.
  void Feed(const std::vector<std::uint8_t>& bytes)
  {
    for (auto b : bytes)
      Feed(b);
  }
  void Feed(std::uint8_t b)
  {
    if (Assembler.Feed(b, St) != TTelegramAssembler::fdComplete)
      return;
    const TBuffer tel = Assembler.Telegram();
    const bool last = St.LastFrame;
    if (tel[1] != tkBOF)
      Current = {};  // a new reply; an unfinished one is given up
    TBuffer frame;
    const bool ok = MsgToGen(tel, frame, Adr, St);
    if (Current.Frames == 0) {
      Current.StartByte = tel[1];
      Current.Number = tel.Size() >= 4 ? tel[4] : 0;
      Current.Decoded = ok;
      Current.Error = St.Error;
    } else if (!ok) {
      Current.Decoded = false;
      Current.Error = St.Error;
    }
    // Frames join while an EOF was seen; a first frame replaces what was joined before.
    JoinFrame(St, frame);
    ++Current.Frames;
    if (last) {
      Current.Message = St.Joined;
      Replies.push_back(Current);
      Current = {};
    }
  }

  TLinkAddresses Adr;  // PC defaults: own 127, gauge 53
  TTelegramState St;
  TTelegramAssembler Assembler;
  std::vector<TPcReply> Replies;
  TPcReply Current;
};
