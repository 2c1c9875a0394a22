// Tree editing, deleting and the new-batch transfers of both families against the simulated
// gauge's commands, as the PC runs them.

#include "sim_test_util.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kClock = 0x6B1A4780;  // 2026-12-13 04:30:00, the fixture's clock

std::uint16_t Word(const TSimReply& r, std::size_t at = 0)
{
  return static_cast<std::uint16_t>(r.Data.at(at) | r.Data.at(at + 1) << 8);
}

std::vector<std::string> Names(const TSimStorage& s, int dir)
{
  std::vector<std::string> out;
  for (int i : s.Children(dir))
    out.push_back(s.Element(i).Name);
  return out;
}

Bytes Insert(int flags, int typ, int level, int ti1, int ti2, int handle, const std::string& name,
             const std::string& user)
{
  return Cat({{static_cast<std::uint8_t>(flags), static_cast<std::uint8_t>(typ), static_cast<std::uint8_t>(level)},
              W(ti1),
              W(ti2),
              W(handle),
              S(name),
              {0},
              S(user)});
}

TEST(SimEditing, InsertsWhereThePCAsks)
{
  TServedGauge g(kSmallR300);
  const TSimStorage& s = *g.Storage;
  struct TCase {
    const char* Name;
    Bytes Params;
    int Nak;
    Bytes Reply;
    std::vector<std::string> Top, PlantA;  // the levels afterwards
  };
  const std::vector<TCase> cases = {
      // Lowest free indexes: 7 for the directory, 8 for its level head.
      {"directory after the last top-level element",
       Insert(0, 1, 0, 6, 0, 0xFFFF, "New dir", ""),
       0,
       Cat({W(7), W(0xFFFF)}),
       {"DirectMode", "Plant A", "Empty", "New dir"},
       {"B1"}},
      {"batch first in an open directory",
       Insert(1, 2, 1, 3, 5, 9, "First", "Me"),
       0,
       Cat({W(9), W(9)}),
       {"DirectMode", "Plant A", "Empty", "New dir"},
       {"First", "B1"}},
      {"batch between two elements",
       Insert(0, 2, 0, 3, 6, 10, "Between", ""),
       0,
       Cat({W(10), W(10)}),
       {"DirectMode", "Plant A", "Between", "Empty", "New dir"},
       {"First", "B1"}},
      {"name cut to 15 characters",
       Insert(0, 1, 0, 2, 3, 0xFFFF, "A name of twenty ch", ""),
       0,
       Cat({W(11), W(0xFFFF)}),
       {"DirectMode", "A name of twent", "Plant A", "Between", "Empty", "New dir"},
       {"First", "B1"}},
      {"a handle another batch has", Insert(0, 2, 0, 2, 0, 2, "Twin", ""), seNotAllowed, {}, {}, {}},
      {"a batch without handle", Insert(0, 2, 0, 2, 0, 0, "None", ""), seRange, {}, {}, {}},
      {"first in what is no directory", Insert(1, 2, 0, 5, 0, 12, "X", ""), seRange, {}, {}, {}},
      {"after a free element", Insert(0, 1, 0, 40, 0, 0xFFFF, "X", ""), seRange, {}, {}, {}},
      {"an unknown type", Insert(0, 3, 0, 2, 0, 12, "X", ""), seRange, {}, {}, {}},
      {"no name", Insert(0, 1, 0, 2, 0, 0xFFFF, "", ""), seParamMissing, {}, {}, {}},
      {"too few bytes", {0, 1, 0, 2, 0, 0, 0, 0xFF}, seParamCount, {}, {}, {}},
  };
  std::uint8_t session = s.Session();
  for (const auto& c : cases) {
    const TSimReply r = g.Ask("*FTI", c.Params);
    if (c.Nak) {
      EXPECT_EQ(r.NakCode, c.Nak) << c.Name;
      EXPECT_EQ(s.Session(), session) << c.Name;
      continue;
    }
    ASSERT_EQ(r.Kind, TSimReply::rkAck) << c.Name << " NAK " << r.NakCode;
    EXPECT_EQ(r.Data, c.Reply) << c.Name;
    EXPECT_EQ(Names(s, 0), c.Top) << c.Name;
    EXPECT_EQ(Names(s, 3), c.PlantA) << c.Name;
    EXPECT_NE(s.Session(), session) << c.Name << ": every change is a new session";
    session = s.Session();
  }
  // The new batch carries its user and the gauge's date.
  const int first = s.Find("Plant A/First");
  ASSERT_EQ(first, 9);
  EXPECT_EQ(s.Element(first).User, "Me");
  EXPECT_EQ(PackDateTime(s.Element(first).Created), kClock);
  // A new directory is empty: "D" gives its head, "N" from there nothing.
  const TSimReply down = g.Ask("*FTG", Cat({S("D"), W(7)}));
  EXPECT_EQ(Word(down, 1), 8);
  EXPECT_EQ(g.Ask("*FTG", Cat({S("N"), W(8)})).Data.at(0), 1);
}

TEST(SimEditing, RenamesAndRefusesWhatIsProtected)
{
  TServedGauge g(kSmallR300);
  const TSimStorage& s = *g.Storage;
  const std::uint8_t session = s.Session();
  EXPECT_EQ(g.Ask("*FTR", Cat({W(5), S("Renamed batch 12345")})).Kind, TSimReply::rkAck);
  EXPECT_EQ(s.Element(5).Name, "Renamed batch 1");
  EXPECT_EQ(PackDateTime(s.Element(5).Changed), kClock);
  EXPECT_NE(s.Session(), session);
  struct TCase {
    const char* Name;
    Bytes Params;
    int Nak;
  };
  for (const auto& c : std::vector<TCase>{{"DirectMode", Cat({W(2), S("X")}), seNotAllowed},
                                          {"the top level's head", Cat({W(1), S("X")}), seNotAllowed},
                                          {"a level head", Cat({W(4), S("X")}), seNotAllowed},
                                          {"a free element", Cat({W(30), S("X")}), seRange},
                                          {"an empty name", W(3), seParamMissing},
                                          {"no index", {3}, seParamMissing}})
    EXPECT_EQ(g.Ask("*FTR", c.Params).NakCode, c.Nak) << c.Name;

  // Only the R300 edits its tree from the PC.
  std::string r100 = kSmallR300;
  r100.replace(r100.find("\"R300\""), 6, "\"R100\"");
  TServedGauge other(r100);
  EXPECT_EQ(other.Ask("*FTR", Cat({W(5), S("X")})).NakCode, seNotImplemented);
  EXPECT_EQ(other.Ask("*FTI", Insert(0, 1, 0, 2, 0, 0xFFFF, "X", "")).NakCode, seNotImplemented);
}

TEST(SimEditing, FourDigitDeleteRemovesBatchesThenEmptyDirectories)
{
  TServedGauge g(kSmallR300);
  const TSimStorage& s = *g.Storage;
  ASSERT_EQ(g.Ask("*FB", Cat({S("O"), W(5)})).Kind, TSimReply::rkAck);
  // A directory with content stays.
  EXPECT_EQ(g.Ask("*FTD", Cat({W(3), {0}})).NakCode, seNotAllowed);
  EXPECT_EQ(g.Ask("*FTD", Cat({W(2), {0}})).NakCode, seNotAllowed);  // DirectMode
  EXPECT_EQ(g.Ask("*FTD", Cat({W(1), {0}})).NakCode, seNotAllowed);

  const std::uint8_t session = s.Session();
  EXPECT_EQ(g.Ask("*FTD", Cat({W(5), {0}})).Data, Bytes{2});
  EXPECT_NE(s.Session(), session);
  // Gone with its files; the PC's check reads type 0.
  EXPECT_EQ(g.Ask("*FTG", Cat({S("AF"), W(5)})).Data.at(3), 0);
  EXPECT_EQ(s.File(kSimValuesFile, 2), nullptr);
  EXPECT_EQ(s.File(kSimParamFile, 2), nullptr);
  EXPECT_EQ(g.Ask("*FA", Cat({S("G"), {2}, W(2)})).Data.at(0), 0);
  // The deleted batch was active: DirectMode is now.
  EXPECT_EQ(s.ActiveBatch(), 2);
  // The freed sectors count as old until the memory is tidied.
  const TSimReply info = g.Ask("*FTGI");
  EXPECT_EQ(Word(info, 10), 3);
  g.Ask("FD");
  EXPECT_EQ(Word(g.Ask("*FTGI"), 10), 0);

  // Deleting again (a retried request whose answer was lost) is refused; the element stays gone.
  EXPECT_EQ(g.Ask("*FTD", Cat({W(5), {0}})).NakCode, seRange);
  EXPECT_EQ(g.Ask("*FTD", Cat({W(3), {0}})).Data, Bytes{2});
  EXPECT_EQ(s.Element(4).Typ, etFree) << "its level head goes with it";
  EXPECT_EQ(Names(s, 0), (std::vector<std::string>{"DirectMode", "Empty"}));
  EXPECT_EQ(s.FreeIndex(), 3);
}

TEST(SimEditing, ThreeDigitDeleteClearsTheBatchAndMakesItActive)
{
  TServedGauge g(SmallR20());
  const TSimStorage& s = *g.Storage;
  EXPECT_EQ(g.Ask("*FTD", Cat({W(5), {0}})).Data, Bytes{1});
  EXPECT_EQ(Names(s, 3), std::vector<std::string>{"B1"}) << "the slot stays";
  EXPECT_EQ(g.Ask("*FB", Cat({S("I"), W(0)})).Data, Cat({W(5), W(2), W(0xFFFF), W(0xFFFF)}));
  // No readings sector; the parameter file keeps its entry without sector.
  EXPECT_EQ(g.Ask("*FA", Cat({S("G"), {2}, W(2)})).Data, Cat({{0}, W(0xFFFF)}));
  EXPECT_EQ(g.Ask("*FA", Cat({S("G"), {3}, W(2)})).Data, Cat({{1}, W(0xFFFF)}));
  // The empty slot of the fixture looks the same.
  EXPECT_EQ(g.Ask("*FA", Cat({S("G"), {3}, W(3)})).Data, Cat({{1}, W(0xFFFF)}));
  // Its directories are fixed.
  EXPECT_EQ(g.Ask("*FTD", Cat({W(3), {0}})).NakCode, seNotAllowed);
}

// The transfer of a new batch on a four-digit gauge, step by step as the wizard runs it.
TEST(SimEditing, FourDigitNewBatchTransfer)
{
  TServedGauge g(kSmallR300);
  const TSimStorage& s = *g.Storage;
  EXPECT_EQ(g.Ask("SP", S("1")).Kind, TSimReply::rkAck);
  const std::uint16_t h = Word(g.Ask("*FFH"));
  EXPECT_EQ(h, 4);
  for (int typ : {2, 3}) {
    EXPECT_EQ(g.Ask("*FFN", Cat({{static_cast<std::uint8_t>(typ)}, W(h)})).Kind, TSimReply::rkAck);
    EXPECT_EQ(g.Ask("*FFC").Kind, TSimReply::rkAck);
  }
  const std::uint16_t w = Word(g.Ask("*FB", Cat({S("I"), W(0)})));
  EXPECT_EQ(w, 2);
  g.Ask("*FB", Cat({S("C"), W(0)}));
  const std::uint16_t before = Word(g.Ask("*FTGI", S("F")), 12);
  EXPECT_EQ(before, 7);
  const TSimReply inserted = g.Ask("*FTI", Insert(1, 2, 1, 3, 5, h, "Coat 2", "Lee"));
  ASSERT_EQ(inserted.Kind, TSimReply::rkAck);
  EXPECT_EQ(inserted.Data, Cat({W(7), W(h)}));
  EXPECT_EQ(Word(g.Ask("*FTGI", S("F")), 12), 8);
  EXPECT_EQ(g.Ask("*FB", Cat({S("O"), W(w)})).Data, W(1));
  ASSERT_EQ(g.Ask("*FFO", Cat({{3}, W(h)})).Kind, TSimReply::rkAck);
  // ParTarget 2, CalAvail, CalTyp and two points of slot 2, the limits at the slot's index.
  for (const Bytes& p :
       {Bytes{0x50, 0, 2}, Bytes{0x42, 2, 1}, Cat({{0x40, 2}, W(2)}), Cat({{0x43, 2}, L(0xFFFFFFFF), {0, 0, 0, 0, 0}}),
        Cat({{0x44, 2}, L(0xFFFFFFFF), {0x00, 0x00, 0x48, 0x42, 0}}), Bytes{0x55, 2, 0, 0, 0xF0, 0x42},
        Bytes{0x56, 2, 0, 0, 0x20, 0x42}})
    EXPECT_EQ(g.Ask("*FPW", p).Kind, TSimReply::rkAck) << int(p[0]);
  g.Ask("*FFC");
  g.Ask("SP", S("0"));
  EXPECT_FALSE(s.PCMode());

  // The new batch as the PC then finds it: first in "Plant A", empty, with what was written.
  EXPECT_EQ(Names(s, 3), (std::vector<std::string>{"Coat 2", "B1"}));
  EXPECT_EQ(s.ActiveBatch(), 2);
  EXPECT_EQ(g.Ask("*FA", Cat({S("G"), {2}, W(h)})).Data.at(0), 0) << "no readings yet";
  g.Ask("*FFO", Cat({{3}, W(h)}));
  EXPECT_EQ(g.Ask("*FBQ", S("U")).Data, S("Lee"));
  EXPECT_EQ(g.Ask("*FBQ", S("V")).Data, L(0));
  EXPECT_EQ(g.Ask("*FBQ", S("S")).Data, Cat({S("FN 1.5"), {0}, S("S-4711"), {0}}));
  EXPECT_EQ(g.Ask("*FPR", {0x55, 0}).Data, (Bytes{0, 0, 0xF0, 0x42}));
  EXPECT_EQ(g.Ask("*FPR", {0x50, 0}).Data, Bytes{2});
  EXPECT_EQ(g.Ask("*FPR", {0x57, 0}).Data, (Bytes{0xFF, 0xFF, 0xFF, 0xFF})) << "offset not written";
}

// The same on a three-digit gauge: the empty batch chosen in the tree is filled anew.
TEST(SimEditing, ThreeDigitNewBatchTransfer)
{
  TServedGauge g(SmallR20());
  const TSimStorage& s = *g.Storage;
  const std::uint16_t h = 3;  // "Empty", index 6
  g.Ask("SP", S("1"));
  for (int typ : {2, 3}) {
    g.Ask("*FFN", Cat({{static_cast<std::uint8_t>(typ)}, W(h)}));
    g.Ask("*FFC");
  }
  const std::uint16_t w = Word(g.Ask("*FB", Cat({S("I"), W(0)})));
  g.Ask("*FB", Cat({S("C"), W(0)}));
  EXPECT_EQ(g.Ask("*FB", Cat({S("O"), W(6)})).Data, W(h));
  g.Ask("*FB", Cat({S("C"), W(0)}));
  EXPECT_EQ(g.Ask("*FB", Cat({S("O"), W(w)})).Kind, TSimReply::rkAck);
  ASSERT_EQ(g.Ask("*FFO", Cat({{3}, W(h)})).Kind, TSimReply::rkAck);
  // Family 0 numbers its parameters from 1: CalTyp 1, CalAvail 3, CalPnt0 4, ParTarget 7,
  // ParHiLim 9, ParRough 12, ParBlkSize 13.
  for (const Bytes& p :
       {Bytes{7, 0, 1}, Cat({{1, 1}, W(2)}), Cat({{4, 1}, L(0xFFFFFFFF), {0, 0, 0, 0, 0}}), Bytes{3, 1, 1},
        Bytes{9, 0, 0, 0, 0xF0, 0x42}, Bytes{12, 0, 0, 0, 0x80, 0x40}, Bytes{13, 0, 5}})
    EXPECT_EQ(g.Ask("*FPW", p).Kind, TSimReply::rkAck) << int(p[0]);
  g.Ask("*FFC");
  g.Ask("SP", S("0"));
  EXPECT_EQ(s.Element(6).Name, "Empty");
  EXPECT_EQ(g.Ask("*FA", Cat({S("G"), {3}, W(h)})).Data.at(0), 1);
  g.Ask("*FFO", Cat({{3}, W(h)}));
  EXPECT_EQ(g.Ask("*FPR", {12, 0}).Data, (Bytes{0, 0, 0x80, 0x40}));
  EXPECT_EQ(g.Ask("*FPR", {3, 1}).Data, Bytes{1});
  EXPECT_EQ(g.Ask("*FPR", {3, 2}).Data, Bytes{255}) << "the other slots stay unavailable";
}

TEST(SimEditing, CleanUpOfAFailedTransferLeavesNothingBehind)
{
  // The four-digit clean-up when the new element was never found: both files deleted, handle first.
  TServedGauge g(kSmallR300);
  const TSimStorage& s = *g.Storage;
  const std::uint16_t h = Word(g.Ask("*FFH"));
  for (int typ : {2, 3}) {
    g.Ask("*FFN", Cat({{static_cast<std::uint8_t>(typ)}, W(h)}));
    g.Ask("*FFC");
  }
  g.Ask("*FFD", Cat({W(h), {3}}));
  g.Ask("*FFD", Cat({W(h), {2}}));
  g.Ask("*FA", Cat({S("R"), {0}, W(0)}));
  for (int typ : {kSimValuesFile, kSimParamFile, kSimSensorFile})
    EXPECT_EQ(s.File(typ, h), nullptr) << typ;
  EXPECT_EQ(Word(g.Ask("*FFH")), h) << "the handle is free again";

  // When the element was made, deleting it takes its files, the sensor file included.
  for (int typ : {2, 3})
    g.Ask("*FFN", Cat({{static_cast<std::uint8_t>(typ)}, W(h)}));
  const std::uint16_t index = Word(g.Ask("*FTI", Insert(0, 2, 0, 6, 0, h, "Late", "")));
  EXPECT_NE(s.File(kSimSensorFile, h), nullptr);
  EXPECT_EQ(g.Ask("*FTD", Cat({W(index), {0}})).Data, Bytes{2});
  for (int typ : {kSimValuesFile, kSimParamFile, kSimSensorFile})
    EXPECT_EQ(s.File(typ, h), nullptr) << typ;
}

TEST(SimEditing, MeasuringChangesTheSession)
{
  TServedGauge g(kSmallR300);
  TSimStorage& s = *g.Storage;
  const std::uint8_t session = s.Session();
  {
    std::lock_guard lock(s.Mutex());
    ASSERT_TRUE(s.Measure(160.0, 1));
  }
  EXPECT_EQ(g.Ask("*FTS").Data, Bytes{static_cast<std::uint8_t>(session + 1)});
  EXPECT_EQ(g.Ask("*FA", Cat({S("G"), {2}, W(1)})).Data.at(0), 1) << "DirectMode now has readings";
  g.Ask("*FFO", Cat({{2}, W(1)}));
  EXPECT_EQ(g.Ask("*FFR", {30}).Data, (Bytes{0x00, 0x40, 0x4F}));
  // Setting the session number.
  EXPECT_EQ(g.Ask("*FTS", {200}).Data, Bytes{200});
}

TEST(SimEditing, FilesWrittenAndEmptied)
{
  TServedGauge g(kSmallR300);
  const TSimStorage& s = *g.Storage;
  g.Ask("*FFO", Cat({{2}, W(3)}));
  const Bytes readings(90, 0x41);
  EXPECT_EQ(g.Ask("*FFW", readings).Kind, TSimReply::rkAck);
  EXPECT_EQ(g.Ask("*FA", Cat({S("G"), {2}, W(3)})).Data, Cat({{1}, W(7)}));
  EXPECT_EQ(g.Ask("*FFP", L(60)).Kind, TSimReply::rkAck);
  EXPECT_EQ(g.Ask("*FFR", {100}).Data.size(), 30u);
  EXPECT_EQ(g.Ask("*FFP", L(91)).NakCode, seRange);
  EXPECT_EQ(g.Ask("*FFE").Kind, TSimReply::rkAck);
  EXPECT_TRUE(s.File(kSimValuesFile, 3)->Data.empty());
  EXPECT_EQ(g.Ask("*FA", Cat({S("G"), {2}, W(3)})).Data.at(0), 0);
  // Deleting a file (handle first), also one that is not there.
  EXPECT_EQ(g.Ask("*FFD", Cat({W(3), {3}})).Kind, TSimReply::rkAck);
  EXPECT_EQ(s.File(kSimParamFile, 3), nullptr);
  EXPECT_EQ(g.Ask("*FFD", Cat({W(3), {3}})).Kind, TSimReply::rkAck);
  EXPECT_EQ(g.Ask("*FFN", Cat({{5}, W(3)})).NakCode, seRange);
  EXPECT_EQ(g.Ask("*FFN", Cat({{2}, W(0)})).NakCode, seRange);
}

TEST(SimEditing, ReportsAFullMemory)
{
  // Four sectors: DirectMode's parameter and sensor files take two.
  TServedGauge g(R"({"model": "R300", "sectors": 16, "poolSize": 8})");
  const TSimStorage& s = *g.Storage;
  g.Ask("*FFN", Cat({{2}, W(5)}));
  int written = 0;
  TSimReply r;
  while ((r = g.Ask("*FFW", Bytes(90, 1))).Kind == TSimReply::rkAck && written < 1000)
    ++written;
  EXPECT_EQ(r.NakCode, seMemoryFull);
  EXPECT_EQ(written, 14 * 512 / 90) << "fourteen free sectors";
  EXPECT_EQ(s.PoolInfo().FreePhysicalSectors, 0);
  // Pool of 8: ROOT, DirectMode, then room for two directories (each with its head) and no more.
  EXPECT_EQ(g.Ask("*FTI", Insert(0, 1, 0, 2, 0, 0xFFFF, "D1", "")).Kind, TSimReply::rkAck);
  EXPECT_EQ(g.Ask("*FTI", Insert(0, 1, 0, 2, 0, 0xFFFF, "D2", "")).Kind, TSimReply::rkAck);
  EXPECT_EQ(g.Ask("*FTI", Insert(0, 2, 0, 2, 0, 9, "B", "")).Kind, TSimReply::rkAck);
  EXPECT_EQ(g.Ask("*FTI", Insert(0, 2, 0, 2, 0, 10, "C", "")).NakCode, seMemoryFull);
  EXPECT_EQ(Word(g.Ask("*FTGI", S("F")), 12), 8);
}

}  // namespace
