// The simulated gauge's commands over its storage: exact request and reply bytes.

#include "pc_side.h"
#include "sim_test_util.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kHeadDate = 0x00420000;     // 2000-01-01 00:00:00, the heads' dates
constexpr std::uint32_t kDefaultDate = 0x28488000;  // 2010-01-04 08:00:00, the fixture default
constexpr std::uint32_t kB1Created = 0x249CA785;    // 2009-02-14 10:30:05
constexpr std::uint32_t kB1Changed = 0x249EB000;    // 2009-02-15 11:00:00

struct TStep {
  const char* Name;
  const char* Code;
  Bytes Params;
  int Nak;      // 0: an ACK with Reply is expected
  Bytes Reply;  // the reply message data
};

Bytes Record(int status, int index, int typ, int handle, std::uint32_t created, std::uint32_t changed,
             const std::string& name)
{
  return Cat({{static_cast<std::uint8_t>(status)}, W(index), W(typ), W(handle), L(created), L(changed), S(name), {0}});
}

void RunSteps(TServedGauge& g, const std::vector<TStep>& steps)
{
  for (const auto& s : steps) {
    const TSimReply r = g.Ask(s.Code, s.Params);
    if (s.Nak) {
      EXPECT_EQ(r.Kind, TSimReply::rkNak) << s.Name;
      EXPECT_EQ(r.NakCode, s.Nak) << s.Name;
    } else {
      EXPECT_EQ(r.Kind, TSimReply::rkAck) << s.Name << " (NAK " << r.NakCode << ")";
      EXPECT_EQ(r.Data, s.Reply) << s.Name;
    }
  }
}

TEST(SimCommands, AnswerThePCsRequestsByteForByte)
{
  TServedGauge g(kSmallR300);
  const Bytes zeroRecord = Record(1, 0, 0, 0, 0, 0, "");
  // Run in order on one gauge: file and batch steps depend on the ones before.
  const std::vector<TStep> steps = {
      {"gauge name", "G", S("GN"), 0, S("Dicora R300")},
      {"bootloader", "G", S("GB"), 0, S("Dicora Gauge R300 Boot V1.05")},
      {"gauge serial", "G", S("GS"), 0, S("R3-0815")},
      {"sensor name", "G", S("SN"), 0, S("FN 1.5")},
      {"sensor serial", "G", S("SS"), 0, S("S-4711")},
      {"targets", "G", S("ST"), 0, S("Fe<>NFe<>")},
      {"sensor has no bootloader", "G", S("SB"), seRange, {}},
      {"info without its letter", "G", S("G"), seParamCount, {}},
      {"PC mode on", "SP", S("1"), 0, {}},
      {"PC mode with a wrong character", "SP", S("2"), seRange, {}},
      {"session", "*FTS", {}, 0, {7}},

      {"element 1 heads the top level", "*FTG", Cat({S("A"), W(1)}), 0,
       Record(0, 1, etLevelHead, 0, kHeadDate, kHeadDate, "ROOT")},
      {"DirectMode after it", "*FTG", Cat({S("N"), W(1)}), 0,
       Record(0, 2, etBatch, 1, kDefaultDate, kDefaultDate, "DirectMode")},
      {"a directory", "*FTG", Cat({S("N"), W(2)}), 0,
       Record(0, 3, etDirectory, 0xFFFF, kB1Created, kB1Created, "Plant A")},
      {"an empty batch", "*FTG", Cat({S("N"), W(3)}), 0, Record(0, 6, etBatch, 3, kDefaultDate, kDefaultDate, "Empty")},
      {"end of the level", "*FTG", Cat({S("N"), W(6)}), 0, zeroRecord},
      {"down: the directory's level head", "*FTG", Cat({S("D"), W(3)}), 0,
       Record(0, 4, etLevelHead, 0, kHeadDate, kHeadDate, "LINK")},
      {"first element below", "*FTG", Cat({S("N"), W(4)}), 0, Record(0, 5, etBatch, 2, kB1Created, kB1Changed, "B1")},
      {"with link words", "*FTG", Cat({S("AF"), W(5)}), 0,
       Cat({Record(0, 5, etBatch, 2, kB1Created, kB1Changed, "B1"), W(0), W(0), W(4), W(0), W(3), W(0)})},
      {"up", "*FTG", Cat({S("U"), W(5)}), 0, Record(0, 3, etDirectory, 0xFFFF, kB1Created, kB1Created, "Plant A")},
      {"first on the level is its head", "*FTG", Cat({S("F"), W(5)}), 0,
       Record(0, 4, etLevelHead, 0, kHeadDate, kHeadDate, "LINK")},
      {"last on the top level", "*FTG", Cat({S("L"), W(2)}), 0,
       Record(0, 6, etBatch, 3, kDefaultDate, kDefaultDate, "Empty")},
      {"previous", "*FTG", Cat({S("P"), W(6)}), 0,
       Record(0, 3, etDirectory, 0xFFFF, kB1Created, kB1Created, "Plant A")},
      {"a batch has nothing below", "*FTG", Cat({S("D"), W(5)}), 0, zeroRecord},
      {"a free element tells its index", "*FTG", Cat({S("AF"), W(9)}), 0,
       Cat({Record(1, 9, 0, 0, 0, 0, ""), Bytes(12, 0)})},
      {"index 0", "*FTG", Cat({S("A"), W(0)}), seRange, {}},
      {"beyond the pool", "*FTG", Cat({S("A"), W(1024)}), seRange, {}},
      {"index missing", "*FTG", S("A"), seParamCount, {}},

      // Sectors: handle 1 parameters 0, sensor 1; handle 2 parameters 2, sensor 3, readings 4;
      // handle 3 parameters 5, sensor 6, no readings.
      {"pool information", "*FTGI", {}, 0, Cat({W(7), W(8185), W(8185), W(7), W(7), W(0)})},
      {"full pool information", "*FTGI", S("F"), 0,
       Cat({W(7), W(8185), W(8185), W(7), W(7), W(0), W(7), L(0x200E0), W(1017), L(0x30070), W(1017), W(1024),
            L(0x40038), L(8185 * 512)})},
      {"sector of readings", "*FA", Cat({S("G"), {2}, W(2)}), 0, Cat({{1}, W(4)})},
      {"an empty batch has no readings sector", "*FA", Cat({S("G"), {2}, W(3)}), 0, Cat({{0}, W(0xFFFF)})},
      {"its parameters have one", "*FA", Cat({S("G"), {3}, W(3)}), 0, Cat({{1}, W(5)})},
      {"first table entry", "*FA", Cat({S("E"), {0}, W(0)}), 0, Cat({{2}, W(2), W(4), W(2)})},
      {"refresh", "*FA", Cat({S("R"), {0}, W(0)}), 0, {}},
      {"active batch", "*FB", Cat({S("I"), W(0)}), 0, Cat({W(2), W(1), W(0xFFFF), W(0)})},

      {"open parameters", "*FFO", Cat({{3}, W(2)}), 0, L(465)},
      {"quick info dates", "*FBQ", S("D"), 0, Cat({L(kB1Created), L(kB1Changed)})},
      {"quick info user", "*FBQ", S("U"), 0, S("Kim")},
      {"quick info readings", "*FBQ", S("V"), 0, L(2)},
      {"quick info sensor", "*FBQ", S("S"), 0, Cat({S("FN 1.5"), {0}, S("S-4711"), {0}})},
      {"parameter count", "*FPR", {}, 0, W(16)},
      {"first definition", "*FPR", {0}, 0, Cat({W(2), {ptWord, 0x40}, S("CalTyp")})},
      {"last definition", "*FPR", {15}, 0, Cat({W(4), {ptFloat, 0x57}, S("ParOffset")})},
      {"no definition there", "*FPR", {16}, seRange, {}},
      {"calibration type", "*FPR", {0x40, 0}, 0, W(2)},
      {"upper limit", "*FPR", {0x55, 0}, 0, {0x00, 0x00, 0xF0, 0x42}},
      {"a single value ignores the index", "*FPR", {0x55, 3}, 0, {0x00, 0x00, 0xF0, 0x42}},
      {"no offset", "*FPR", {0x57, 0}, 0, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"calibration point", "*FPR", {0x44, 1}, 0, Cat({L(2000), {0x00, 0x00, 0x48, 0x42, 0x02}})},
      {"calibration name", "*FPR", {0x41, 1}, 0, Cat({S("Fe"), Bytes(14, 0)})},
      {"calibration available", "*FPR", {0x42, 1}, 0, {1}},
      {"slot beyond the array", "*FPR", {0x40, 7}, seRange, {}},
      {"unknown parameter", "*FPR", {0x30, 0}, seParamNotFound, {}},
      {"too many bytes", "*FPR", {0x40, 0, 0}, seParamCount, {}},
      {"close", "*FFC", {}, 0, {}},
      {"quick info needs an open file", "*FBQ", S("D"), seNotActive, {}},

      {"open readings", "*FFO", Cat({{2}, W(2)}), 0, L(6)},
      {"read", "*FFR", {30}, 0, {0x00, 0x40, 0x4F, 0x01, 0x40, 0x0F}},
      {"read at the end", "*FFR", {30}, 0, {}},
      {"readings of an empty batch", "*FFO", Cat({{2}, W(3)}), 0, L(0)},
      {"no such file", "*FFO", Cat({{2}, W(9)}), seExecution, {}},
      {"read with no file open", "*FFR", {30}, seNotActive, {}},

      {"make a batch active", "*FB", Cat({S("O"), W(5)}), 0, W(2)},
      {"it is active", "*FB", Cat({S("I"), W(0)}), 0, Cat({W(5), W(2), W(4), W(2)})},
      {"a directory cannot be", "*FB", Cat({S("O"), W(3)}), seRange, {}},
      {"close the active batch", "*FB", Cat({S("C"), W(0)}), 0, {}},
      {"none is active", "*FB", Cat({S("I"), W(0)}), 0, Cat({W(0), W(0), W(0xFFFF), W(0xFFFF)})},
      {"parameters without file or active batch", "*FPR", {0x40, 0}, seNotActive, {}},
      {"free handle", "*FFH", {}, 0, W(4)},
      {"session unchanged by reading", "*FTS", {}, 0, {7}},
      {"unknown command", "*FX", {}, kNakUnknownCommand, {}},
  };
  RunSteps(g, steps);
  EXPECT_TRUE(g.Storage->PCMode());
}

TEST(SimCommands, RepliesTravelAsPackedTelegrams)
{
  // A whole 30-byte read of binary data through the telegram layer, as the PC receives it.
  TServedGauge g(R"({"model": "R100", "tree": [{"batch": "B", "generate": {"count": 20, "mean": 80, "sd": 9}}]})");
  TPcSide pc;
  Bytes all;
  for (const TBuffer& m : {Msg("*FFO", Cat({{2}, W(2)})), Msg("*FFR", {30})}) {
    std::vector<std::vector<std::uint8_t>> frames;
    for (auto b : pc.Request(m))
      g.Gauge.Feed(b, frames);
    for (const auto& f : frames)
      pc.Feed(f);
  }
  ASSERT_EQ(pc.Replies.size(), 2u);
  EXPECT_EQ(pc.Replies[0].Message, TBuffer::Of(L(60)));
  const TSimFile* file = g.Storage->File(kSimValuesFile, 2);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(pc.Replies[1].Message, TBuffer::Of(std::span<const std::uint8_t>(file->Data.data(), 30)));
}

TEST(SimCommands, ParameterListsOfBothFamilies)
{
  for (const std::string& json : {std::string(kSmallR300), SmallR20()}) {
    TServedGauge g(json);
    const int family = g.Storage->Family();
    const TSimReply count = g.Ask("*FPR");
    ASSERT_EQ(count.Data.size(), 2u);
    const int n = count.Data[0] | count.Data[1] << 8;
    std::vector<std::string> names;
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) {
      const TSimReply d = g.Ask("*FPR", {static_cast<std::uint8_t>(i)});
      ASSERT_GE(d.Data.size(), 5u);
      names.emplace_back(d.Data.begin() + 4, d.Data.end());
      ids.push_back(d.Data[3]);
      EXPECT_LE(names.back().size(), 20u);
    }
    // What the download and the new-batch transfer of the family name.
    std::vector<std::string> wanted = {"CalTyp",    "CalName",     "CalAvail", "CalPnt0",  "CalPnt1",  "CalPnt2",
                                       "ParTarget", "ParMeasMode", "ParHiLim", "ParLoLim", "ParOffset"};
    const std::vector<std::string> more =
        family == 1 ? std::vector<std::string>{"CalPnt3", "CalPnt4", "ParStatMode", "ParMeasTime", "ParMeasScr"}
                    : std::vector<std::string>{"ParRough", "ParBlkSize"};
    wanted.insert(wanted.end(), more.begin(), more.end());
    for (const auto& w : wanted)
      EXPECT_NE(std::find(names.begin(), names.end(), w), names.end()) << family << " " << w;
    EXPECT_EQ(static_cast<std::size_t>(n), wanted.size()) << family;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "IDs are unique";
    if (family == 1) {
      EXPECT_EQ(std::find(names.begin(), names.end(), "ParRough"), names.end());
    }
  }
}

TEST(SimCommands, WritesParametersOfTheOpenFile)
{
  TServedGauge g(kSmallR300);
  ASSERT_EQ(g.Ask("*FFO", Cat({{3}, W(3)})).Kind, TSimReply::rkAck);
  const std::vector<TStep> steps = {
      {"target", "*FPW", {0x50, 0, 2}, 0, {}},
      {"calibration type of slot 2", "*FPW", Cat({{0x40, 2}, W(3)}), 0, {}},
      {"point", "*FPW", Cat({{0x43, 2}, L(0xFFFFFFFF), {0x00, 0x00, 0x80, 0x3F, 0x00}}), 0, {}},
      {"limit at a slot's index", "*FPW", {0x55, 2, 0x00, 0x00, 0x20, 0x41}, 0, {}},
      {"name shorter than its field", "*FPW", Cat({{0x41, 2}, S("Ab")}), 0, {}},
      {"a word for a byte", "*FPW", {0x50, 0, 2, 0}, seParamCount, {}},
      {"a name too long", "*FPW", Cat({{0x41, 2}, S("12345678901234567")}), seParamCount, {}},
      {"unknown parameter", "*FPW", {0x31, 0, 1}, seParamNotFound, {}},
      {"no value", "*FPW", {0x50, 0}, seParamMissing, {}},
      {"read the target back", "*FPR", {0x50, 0}, 0, {2}},
      {"read the type back", "*FPR", {0x40, 2}, 0, W(3)},
      {"read the point back", "*FPR", {0x43, 2}, 0, Cat({L(0xFFFFFFFF), {0x00, 0x00, 0x80, 0x3F, 0x00}})},
      {"read the limit at index 0", "*FPR", {0x55, 0}, 0, {0x00, 0x00, 0x20, 0x41}},
      {"read the name", "*FPR", {0x41, 2}, 0, Cat({S("Ab"), Bytes(14, 0)})},
  };
  RunSteps(g, steps);
}

}  // namespace
