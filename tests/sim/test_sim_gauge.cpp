// The simulated gauge's protocol side, driven byte by byte without a port.

#include "pc_side.h"

#include "sim/sim_gauge.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Frames = std::vector<Bytes>;

// Feeds a request telegram to the gauge and returns the frames of its answer (empty: no answer).
Frames Ask(TSimGauge& gauge, const Bytes& telegram, bool* handled = nullptr)
{
  Frames frames, out;
  bool any = false;
  for (auto b : telegram)
    if (gauge.Feed(b, frames)) {
      any = true;
      out = frames;
    }
  if (handled)
    *handled = any;
  return out;
}

Bytes Flatten(const Frames& frames)
{
  Bytes all;
  for (const auto& f : frames)
    all.insert(all.end(), f.begin(), f.end());
  return all;
}

TEST(SimModel, NamesAndVersions)
{
  EXPECT_EQ(SimModelFromName("r100"), TSimModel::R100);
  EXPECT_EQ(SimModelFromName("R10"), TSimModel::R10);
  EXPECT_FALSE(SimModelFromName("R1000"));
  EXPECT_FALSE(SimModelFromName(""));
  EXPECT_EQ(SimModelFamily(TSimModel::R30), 0);
  EXPECT_EQ(SimModelFamily(TSimModel::R300), 1);
  for (auto m : {TSimModel::R10, TSimModel::R20, TSimModel::R30, TSimModel::R100, TSimModel::R300}) {
    const std::string text = SimVersionText(m);
    EXPECT_EQ(text.rfind(SimModelName(m), 0), 0u) << text;
    EXPECT_NE(text.find(SimSoftwareVersion(m)), std::string::npos);
    for (char c : text)
      EXPECT_FALSE(IsControlByte(static_cast<std::uint8_t>(c))) << text;
  }
}

TEST(SimGauge, AnswersPromptWithAnEmptyAckThatKeepsTheNumber)
{
  TSimGauge gauge;
  TPcSide pc;
  const Bytes prompt = pc.Request(" ");
  EXPECT_EQ(prompt, (Bytes{0x02, 0x35, 0x7F, 0x20, 0xD6, 0x04}));
  // Number byte 32: the counter starts there and a reply to Prompt does not advance it.
  EXPECT_EQ(Flatten(Ask(gauge, prompt)), (Bytes{0x06, 0x7F, 0x35, 0x20, 0xDA, 0x04}));
  EXPECT_EQ(Flatten(Ask(gauge, prompt)), (Bytes{0x06, 0x7F, 0x35, 0x20, 0xDA, 0x04}));
  EXPECT_EQ(gauge.Requests(), 2u);
}

TEST(SimGauge, AnswersVersionForEachModel)
{
  for (auto m : {TSimModel::R10, TSimModel::R20, TSimModel::R30, TSimModel::R100, TSimModel::R300}) {
    TSimGaugeConfig config;
    config.Model = m;
    TSimGauge gauge(config);
    TPcSide pc;
    const Frames frames = Ask(gauge, pc.Request("V"));
    ASSERT_EQ(frames.size(), 1u);
    pc.Feed(frames[0]);
    ASSERT_EQ(pc.Replies.size(), 1u);
    const auto& reply = pc.Replies[0];
    EXPECT_EQ(reply.StartByte, tkACK);
    EXPECT_TRUE(reply.Decoded);
    EXPECT_EQ(reply.Number, 33);  // the first numbered answer
    EXPECT_EQ(reply.Message.ToString(), SimVersionText(m));
    EXPECT_EQ(frames[0][1], 127);  // to the PC
    EXPECT_EQ(frames[0][2], 53);   // from the gauge
  }
}

TEST(SimGauge, NumbersAnswersOneAfterAnother)
{
  TSimGauge gauge;
  TPcSide pc;
  std::vector<int> numbers;
  for (int i = 0; i < 100; ++i)
    numbers.push_back(Ask(gauge, pc.Request("V"))[0][3]);
  EXPECT_EQ(numbers[0], 33);
  EXPECT_EQ(numbers[93], 126);
  EXPECT_EQ(numbers[94], 127);
  EXPECT_EQ(numbers[95], 32);  // from 127 it starts again at 32
  EXPECT_EQ(numbers[96], 33);
}

TEST(SimGauge, NaksWhatItCannotServe)
{
  struct TCase {
    const char* Name;
    Bytes Telegram;
    int Code;  // expected NAK code, 0: no answer at all
  };
  TPcSide pc;
  Bytes badChecksum = pc.Request("V");
  badChecksum[4] ^= 0x01;
  Bytes otherDevice = pc.Request("V");
  otherDevice[1] = 54;
  otherDevice[4] = TelegramChecksum({otherDevice.data(), 4});
  Bytes broadcast = pc.Request("V");
  broadcast[1] = 0xFF;
  broadcast[4] = TelegramChecksum({broadcast.data(), 4});
  const TCase cases[] = {
      {"unknown command", pc.Request("Q"), kNakUnknownCommand},
      {"unknown binary command", pc.Request(TBuffer::Of({0xD1, 0x01})), kNakUnknownCommand},
      {"checksum", badChecksum, kNakChecksum},
      {"another device's telegram", otherDevice, 0},
      {"an answer on the line", Bytes{0x06, 0x7F, 0x35, 0x25, 0x56, 0x31, 0x2E, 0x30, 0xC4, 0x04}, 0},
  };
  for (const auto& c : cases) {
    TSimGauge gauge;
    const Frames frames = Ask(gauge, c.Telegram);
    if (c.Code == 0) {
      EXPECT_TRUE(frames.empty()) << c.Name;
      continue;
    }
    ASSERT_EQ(frames.size(), 1u) << c.Name;
    TPcSide side;
    side.Feed(frames[0]);
    ASSERT_EQ(side.Replies.size(), 1u) << c.Name;
    EXPECT_EQ(side.Replies[0].StartByte, tkNAK) << c.Name;
    EXPECT_EQ(side.Replies[0].Error, c.Code) << c.Name;
    EXPECT_EQ(frames[0][3], c.Code + 32) << c.Name;
  }
  // A broadcast is answered.
  TSimGauge gauge;
  EXPECT_EQ(Ask(gauge, broadcast).size(), 1u);
}

TEST(SimGauge, IgnoresNoiseAndRestartsOnAStartByte)
{
  TSimGauge gauge;
  TPcSide pc;
  Bytes stream = {0x41, 0x42, 0x04, 0x02, 0x35, 0x7F};  // noise, then a telegram cut short
  const Bytes v = pc.Request("V");
  stream.insert(stream.end(), v.begin(), v.end());
  bool handled = false;
  const Frames frames = Ask(gauge, stream, &handled);
  EXPECT_TRUE(handled);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(gauge.Requests(), 1u);
}

TEST(SimGauge, SplitsLongAnswersIntoFrames)
{
  TSimGaugeConfig config;
  config.FrameDataMax = 5;
  TSimGauge gauge(config);
  TPcSide pc;
  const Frames frames = Ask(gauge, pc.Request("V"));
  const std::string text = SimVersionText(TSimModel::R300);
  ASSERT_EQ(frames.size(), (text.size() + 4) / 5);
  ASSERT_GE(frames.size(), 3u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].front(), i == 0 ? tkACK : tkBOF) << i;
    EXPECT_EQ(frames[i].back(), i + 1 == frames.size() ? tkEOT : tkEOF) << i;
  }
  pc.Feed(Flatten(frames));
  ASSERT_EQ(pc.Replies.size(), 1u);
  EXPECT_TRUE(pc.Replies[0].Decoded);
  EXPECT_EQ(pc.Replies[0].Message.ToString(), text);
}

TEST(SimGauge, DispatchesBinaryCommandsByTheLongestCode)
{
  TSimGauge gauge;
  std::vector<std::string> seen;
  gauge.Register("*FTG", [&](const TSimRequest& r) {
    seen.push_back(r.Code + ":" + std::string(r.Params.begin(), r.Params.end()));
    return TSimReply::Ack({0x01, 0x80, 0xFF});
  });
  gauge.Register("*FTGI", [&](const TSimRequest& r) {
    seen.push_back(r.Code + ":" + std::to_string(r.Params.size()));
    // A binary answer as long as a message can be: more than one telegram holds.
    Bytes data(100);
    for (int i = 0; i < 100; ++i)
      data[i] = static_cast<std::uint8_t>(i * 7 + 0x80 * (i & 1));
    return TSimReply::Ack(data);
  });
  TPcSide pc;
  // "*FTG" with function "A" and tree index 0x1234: C6 54 47 41 34 12
  pc.Feed(Flatten(Ask(gauge, pc.Request(TBuffer::Of({0xC6, 'T', 'G', 'A', 0x34, 0x12})))));
  pc.Feed(Flatten(Ask(gauge, pc.Request(TBuffer::Of({0xC6, 'T', 'G', 'I', 'F'})))));
  EXPECT_EQ(seen, (std::vector<std::string>{"*FTG:A\x34\x12", "*FTGI:1"}));
  ASSERT_EQ(pc.Replies.size(), 2u);
  EXPECT_EQ(pc.Replies[0].Message, TBuffer::Of({0x01, 0x80, 0xFF}));
  EXPECT_EQ(pc.Replies[1].Frames, 2);  // 82 + 18 bytes
  ASSERT_EQ(pc.Replies[1].Message.Size(), 100u);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(pc.Replies[1].Message[1 + i], static_cast<std::uint8_t>(i * 7 + 0x80 * (i & 1)));

  // A handler whose answer cannot be a message gets a NAK sent for it.
  gauge.Register("X", [](const TSimRequest&) { return TSimReply::Ack(Bytes(101, 'x')); });
  TPcSide side;
  side.Feed(Flatten(Ask(gauge, side.Request("X"))));
  ASSERT_EQ(side.Replies.size(), 1u);
  EXPECT_EQ(side.Replies[0].Error, kNakDataError);

  gauge.Unregister("*FTGI");
  seen.clear();
  Ask(gauge, pc.Request(TBuffer::Of({0xC6, 'T', 'G', 'I'})));
  EXPECT_EQ(seen, (std::vector<std::string>{"*FTG:I"}));

  // A binary code of one character keeps its star; a text code that looks alike stays apart.
  gauge.Register("*M", [&](const TSimRequest& r) {
    seen.push_back(r.Code + ":" + std::to_string(r.Params.size()));
    return TSimReply::Ack();
  });
  gauge.Register("M", [&](const TSimRequest& r) {
    seen.push_back(r.Code + ":" + std::to_string(r.Params.size()));
    return TSimReply::Ack();
  });
  seen.clear();
  Ask(gauge, pc.Request(TBuffer::Of({0xCD, 0x01})));
  Ask(gauge, pc.Request(TBuffer::Of({'M'})));
  EXPECT_EQ(seen, (std::vector<std::string>{"*M:1", "M:0"}));
}

TEST(SimGauge, CyclicTelegramGoesToTheMaster)
{
  TSimGauge gauge;
  TPcSide pc;
  pc.Feed(gauge.MakeCyc());
  pc.Feed(gauge.MakeCyc());
  ASSERT_EQ(pc.Replies.size(), 2u);
  for (const auto& r : pc.Replies) {
    EXPECT_EQ(r.StartByte, tkCYC);
    EXPECT_TRUE(r.Decoded);
    ASSERT_EQ(r.Message.Size(), 9u);
    EXPECT_EQ(r.Message[1], 1);  // measuring system
  }
  EXPECT_EQ(pc.Replies[1].Message[2], 2);  // reading count
  EXPECT_TRUE(pc.St.Cyclic);
  EXPECT_EQ(gauge.Cycs(), 2u);
}

// ---------------------------------------------------------------------------------------------------
// Faults

Bytes Wire(TSimGauge& gauge, const Bytes& request)
{
  Bytes out;
  for (const auto& wb : ApplyOutputFaults(Ask(gauge, request), gauge.Config().Faults, gauge.Random()))
    out.push_back(wb.Byte);
  return out;
}

TEST(SimFaults, SameSeedSameFaults)
{
  TSimGaugeConfig config;
  config.Faults.DropByteRate = 0.05;
  config.Faults.CorruptByteRate = 0.05;
  config.Faults.CorruptTelegramRate = 0.2;
  config.Faults.DropTelegramRate = 0.1;
  config.Faults.NakCode = 44;
  config.Faults.NakRate = 0.1;
  config.Faults.SilentRate = 0.1;
  config.Faults.Seed = 1234;
  const auto run = [&](std::uint64_t seed) {
    TSimGaugeConfig c = config;
    c.Faults.Seed = seed;
    TSimGauge gauge(c);
    TPcSide pc;
    std::vector<Bytes> wire;
    for (int i = 0; i < 200; ++i)
      wire.push_back(Wire(gauge, pc.Request(i % 3 ? "V" : " ")));
    return wire;
  };
  const auto a = run(1234), b = run(1234), c = run(99);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The faults happened at about their rates: some answers arrive damaged or not at all.
  int intact = 0;
  TSimGauge clean;
  TPcSide pc;
  const Bytes good = Wire(clean, pc.Request("V"));
  for (const auto& w : a)
    intact += w.size() == good.size();
  EXPECT_GT(intact, 20);
  EXPECT_LT(intact, 190);
}

TEST(SimFaults, EachKindOfFault)
{
  struct TCase {
    const char* Name;
    TSimFaults Faults;
    std::function<void(const TPcSide&, const Bytes&, bool handled)> Check;
  };
  const std::vector<TCase> cases = {
      {"silent",
       [] {
         TSimFaults f;
         f.SilentRate = 1;
         return f;
       }(),
       [](const TPcSide& pc, const Bytes& wire, bool handled) {
         EXPECT_TRUE(handled);
         EXPECT_TRUE(wire.empty());
         EXPECT_TRUE(pc.Replies.empty());
       }},
      {"nak",
       [] {
         TSimFaults f;
         f.NakCode = 44;
         return f;
       }(),
       [](const TPcSide& pc, const Bytes&, bool) {
         ASSERT_EQ(pc.Replies.size(), 1u);
         EXPECT_EQ(pc.Replies[0].StartByte, tkNAK);
         EXPECT_EQ(pc.Replies[0].Error, 44);
       }},
      {"drop telegram",
       [] {
         TSimFaults f;
         f.DropTelegramRate = 1;
         return f;
       }(),
       [](const TPcSide&, const Bytes& wire, bool) { EXPECT_TRUE(wire.empty()); }},
      {"corrupt telegram",
       [] {
         TSimFaults f;
         f.CorruptTelegramRate = 1;
         return f;
       }(),
       [](const TPcSide& pc, const Bytes& wire, bool) {
         EXPECT_EQ(wire.front(), tkACK);
         EXPECT_EQ(wire.back(), tkEOT);
         ASSERT_EQ(pc.Replies.size(), 1u);
         EXPECT_FALSE(pc.Replies[0].Decoded);
       }},
      {"drop bytes",
       [] {
         TSimFaults f;
         f.DropByteRate = 1;
         return f;
       }(),
       [](const TPcSide&, const Bytes& wire, bool) { EXPECT_TRUE(wire.empty()); }},
      {"corrupt bytes",
       [] {
         TSimFaults f;
         f.CorruptByteRate = 1;
         return f;
       }(),
       [](const TPcSide& pc, const Bytes& wire, bool) {
         EXPECT_FALSE(wire.empty());
         for (const auto& r : pc.Replies)
           EXPECT_NE(r.Message.ToString(), SimVersionText(TSimModel::R300));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSimGaugeConfig config;
    config.Faults = c.Faults;
    TSimGauge gauge(config);
    TPcSide pc;
    bool handled = false;
    const Frames frames = Ask(gauge, pc.Request("V"), &handled);
    Bytes wire;
    for (const auto& wb : ApplyOutputFaults(frames, gauge.Config().Faults, gauge.Random()))
      wire.push_back(wb.Byte);
    pc.Feed(wire);
    c.Check(pc, wire, handled);
  }
}

TEST(SimFaults, DelaysAddPauses)
{
  TSimFaults f;
  f.DelayTelegramRate = 1;
  f.DelayMs = 30;
  TSimRandom random(5);
  const auto wire = ApplyOutputFaults({Bytes{1, 2, 3}, Bytes{4, 5}}, f, random);
  ASSERT_EQ(wire.size(), 5u);
  EXPECT_EQ(wire[0].PauseBeforeUs, 30000);
  EXPECT_EQ(wire[1].PauseBeforeUs, 0);
  EXPECT_EQ(wire[3].PauseBeforeUs, 30000);

  TSimFaults b;
  b.DelayByteRate = 1;
  b.DelayMs = 2;
  const auto bytes = ApplyOutputFaults({Bytes{1, 2, 3}}, b, random);
  for (const auto& wb : bytes)
    EXPECT_EQ(wb.PauseBeforeUs, 2000);
}

}  // namespace
