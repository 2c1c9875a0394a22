// The catalogue's commands: the exact request each one writes, and how each decodes replies.

#include "gauge/command_table.h"
#include "gauge/gauge_commands_other.h"
#include "gauge/packed_date.h"
#include "gauge_fixture.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every request is recorded; the reply is whatever the test set for it.
class CommandTest : public GaugeFixture {
 protected:
  void Script(TSimGauge& g) override
  {
    for (const auto& row : GaugeCommandTable()) {
      if (row.Code.empty() || row.Code == " ")
        continue;
      g.Register(row.Code, [this](const TSimRequest& r) {
        std::lock_guard lk(lock);
        requests.push_back(Bytes(r.Message.View().begin(), r.Message.View().end()));
        return reply;
      });
    }
  }
  Bytes LastRequest()
  {
    std::lock_guard lk(lock);
    return requests.empty() ? Bytes{} : requests.back();
  }
  std::size_t Count()
  {
    std::lock_guard lk(lock);
    return requests.size();
  }
  void SetReply(TSimReply r)
  {
    std::lock_guard lk(lock);
    reply = std::move(r);
  }

  std::mutex lock;
  std::vector<Bytes> requests;
  TSimReply reply = TSimReply::Ack();
};

Bytes Code(const char* code, Bytes params)
{
  Bytes b;
  const bool binary = code[0] == '*';
  for (const char* p = code + (binary ? 1 : 0); *p; ++p)
    b.push_back(static_cast<std::uint8_t>(*p));
  if (binary)
    b[0] |= 0x80;
  b.insert(b.end(), params.begin(), params.end());
  return b;
}

TEST(CommandTable, RowsAndErrors)
{
  const auto& t = GaugeCommandTable();
  ASSERT_EQ(t.size(), 78u);
  EXPECT_TRUE(t[0].Code.empty());
  EXPECT_EQ(t[0].CmdClass, nullptr);
  EXPECT_EQ(t[1].Code, " ");
  EXPECT_EQ(t[25].Code, "*SP");
  EXPECT_EQ(t[61].Code, "SP");
  EXPECT_EQ(t[55].DisplayName, "FileTreeGet");
  EXPECT_EQ(t[77].Code, "*GV");
  for (int i = 1; i <= 77; ++i) {
    ASSERT_NE(t[i].CmdClass, nullptr) << i;
    EXPECT_EQ(t[i].Version, "1.0");
    // Every family appears once.
    for (int j = 1; j < i; ++j)
      EXPECT_NE(t[i].CmdClass->Family(), t[j].CmdClass->Family()) << i << " " << j;
  }
  EXPECT_EQ(GaugeErrorTable()[1].Code, '2');
  EXPECT_EQ(GaugeErrorTable()[1].Text, "Parameter nicht gefunden !!!");
}

TEST_F(CommandTest, ControllerOwnsOneObjectPerFamily)
{
  Open();
  for (int i = 1; i <= 77; ++i) {
    const auto* f = gauge->Command(*GaugeCommandTable()[i].CmdClass->Family());
    ASSERT_NE(f, nullptr) << i;
    EXPECT_EQ(f->DefIndex, i);
  }
}

struct TRequestCase {
  const char* Name;
  std::function<void(TGauge&)> Run;
  Bytes Expected;
};

TEST_F(CommandTest, RequestBytes)
{
  Open();
  const std::vector<TRequestCase> cases = {
      {"PCMode on", [](TGauge& g) { g.PCMode().Execute(true); }, Code("SP", {'1'})},
      {"PCMode off", [](TGauge& g) { g.PCMode().Execute(false); }, Code("SP", {'0'})},
      {"SetPWM is not PC mode", [](TGauge& g) { g.Cmd<TGaugeSetPWM>().Execute(TBuffer::Of({'1'})); },
       Code("*SP", {'1'})},
      {"GetInfo", [](TGauge& g) { g.GetInfo().Execute('S', 'T'); }, Code("G", {'S', 'T'})},
      {"FileTreeGetInfo full", [](TGauge& g) { g.FileTreeGetInfo().Execute(true); }, Code("*FTGI", {'F'})},
      {"FileTreeGetInfo", [](TGauge& g) { g.FileTreeGetInfo().Execute(false); }, Code("*FTGI", {})},
      {"FileTreeGet A", [](TGauge& g) { g.FileTreeGet().Execute("A", 1); }, Code("*FTG", {'A', 1, 0})},
      {"FileTreeGet AF", [](TGauge& g) { g.FileTreeGet().Execute("AF", 0x0203); }, Code("*FTG", {'A', 'F', 3, 2})},
      {"FileTreeSession current", [](TGauge& g) { g.FileTreeSession().Execute(-1); }, Code("*FTS", {})},
      {"FileTreeSession 5", [](TGauge& g) { g.FileTreeSession().Execute(5); }, Code("*FTS", {5})},
      {"FileTreeRename", [](TGauge& g) { g.FileTreeRename().Execute(0x0107, "Ab"); }, Code("*FTR", {7, 1, 'A', 'b'})},
      {"FileTreeRename empty", [](TGauge& g) { g.FileTreeRename().Execute(9, ""); }, Code("*FTR", {9, 0})},
      {"FileTreeDelete", [](TGauge& g) { g.FileTreeDelete().Execute(0x1234); }, Code("*FTD", {0x34, 0x12, 0})},
      {"FileTreeInsert", [](TGauge& g) { g.FileTreeInsert().Execute(1, 2, 3, 0x0405, 6, 0xFFFF, "ABC", ""); },
       Code("*FTI", {1, 2, 3, 5, 4, 6, 0, 0xFF, 0xFF, 'A', 'B', 'C', 0})},
      {"FileTreeInsert cuts at 15",
       [](TGauge& g) { g.FileTreeInsert().Execute(0, 1, 0, 2, 0, 7, "0123456789ABCDEFG", "u"); },
       Code("*FTI", {0,   1,   0,   2,   0,   0,   0,   7,   0,   '0', '1', '2', '3',
                     '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 0,   'u'})},
      {"FileHandle", [](TGauge& g) { g.FileHandle().Execute(); }, Code("*FFH", {})},
      {"FileNew", [](TGauge& g) { g.FileNew().Execute(2, 0x0102); }, Code("*FFN", {2, 2, 1})},
      {"FileOpen", [](TGauge& g) { g.FileOpen().Execute(3, 7); }, Code("*FFO", {3, 7, 0})},
      {"FileClose", [](TGauge& g) { g.FileClose().Execute(); }, Code("*FFC", {})},
      {"FileRead", [](TGauge& g) { g.FileRead().Execute(30); }, Code("*FFR", {30})},
      {"FileDelete handle first", [](TGauge& g) { g.FileDelete().Execute(0x0203, 3); }, Code("*FFD", {3, 2, 3})},
      {"FileParamRead count", [](TGauge& g) { g.FileParamRead().Execute(); }, Code("*FPR", {})},
      {"FileParamRead definition", [](TGauge& g) { g.FileParamRead().Execute(4); }, Code("*FPR", {4})},
      {"FileParamRead value", [](TGauge& g) { g.FileParamRead().Execute(9, 2); }, Code("*FPR", {9, 2})},
      {"FileParamWrite",
       [](TGauge& g) {
         g.FileParamWrite().Execute(9, 2, TBuffer::Of({1, 2, 3}));
       },
       Code("*FPW", {9, 2, 1, 2, 3})},
      {"FileBatchQuickInfo", [](TGauge& g) { g.FileBatchQuickInfo().Execute('V'); }, Code("*FBQ", {'V'})},
      {"FileAccessTable G", [](TGauge& g) { g.FileAccessTable().Execute('G', 2, 0x0105); },
       Code("*FA", {'G', 2, 5, 1})},
      {"FileAccessTable R", [](TGauge& g) { g.FileAccessTable().Execute('R'); }, Code("*FA", {'R', 0, 0, 0})},
      {"FileBatch O", [](TGauge& g) { g.FileBatch().Execute('O', 0x0210); }, Code("*FB", {'O', 0x10, 2})},
      {"FileBatch I", [](TGauge& g) { g.FileBatch().Execute('I'); }, Code("*FB", {'I', 0, 0})},
      {"Version", [](TGauge& g) { g.Cmd<TGaugeVersion>().Execute(); }, Code("V", {})},
      {"Reset without restart", [](TGauge& g) { g.Cmd<TGaugeReset>().Execute(false); }, Code("R", {})},
      {"SetBootloader", [](TGauge& g) { g.Cmd<TGaugeSetBootloader>().Execute("S12"); },
       Code("*SB", {'S', '1', '2', 0, 'R'})},
      {"SetBootloader without restart", [](TGauge& g) { g.Cmd<TGaugeSetBootloader>().Execute("S12", false); },
       Code("*SB", {'S', '1', '2', 0})},
      {"BLGetCal", [](TGauge& g) { g.Cmd<TGaugeBLGetCal>().Execute(); }, Code("*GC", {})},
      {"BLSetCal",
       [](TGauge& g) {
         g.Cmd<TGaugeBLSetCal>().Execute({1, 2, 0x0304, 0x0506, 7, 8, 0x090A, 0x0B0C});
       },
       Code("*SC", {1, 2, 4, 3, 6, 5, 7, 8, 0x0A, 9, 0x0C, 0x0B})},
      {"DisplayLine", [](TGauge& g) { g.Cmd<TGaugeDisplayLine>().Execute(3); }, Code("*DL", {3})},
      {"MemoryRead big-endian", [](TGauge& g) { g.Cmd<TGaugeMemoryRead>().Execute(0x012345); },
       Code("*MR", {0x01, 0x23, 0x45})},
      {"GetValue M", [](TGauge& g) { g.Cmd<TGaugeGetValue>().Execute("M"); }, Code("*GV", {'M'})},
      {"GetValue MF", [](TGauge& g) { g.Cmd<TGaugeGetValue>().Execute("MF"); }, Code("*GV", {'M', 'F'})},
      {"GetValue C", [](TGauge& g) { g.Cmd<TGaugeGetValue>().Execute("C"); }, Code("*GV", {'C'})},
  };
  for (const auto& c : cases) {
    const std::size_t before = Count();
    c.Run(*gauge);
    // A request sent without awaiting an answer may still be on its way.
    WaitUntil([&] { return Count() > before; });
    EXPECT_EQ(LastRequest(), c.Expected) << c.Name;
  }
}

// What a command cannot carry is refused before anything goes out.
TEST_F(CommandTest, ArgumentsOutsideTheRequestSendNothing)
{
  Open();
  const std::vector<std::pair<const char*, std::function<bool(TGauge&)>>> cases = {
      {"GetValue of another type", [](TGauge& g) { return g.Cmd<TGaugeGetValue>().Execute("X"); }},
      {"GetValue of no type", [](TGauge& g) { return g.Cmd<TGaugeGetValue>().Execute(""); }},
      {"MemoryRead past three bytes", [](TGauge& g) { return g.Cmd<TGaugeMemoryRead>().Execute(0x1000000); }},
      {"SetBootloader serial too long",
       [](TGauge& g) { return g.Cmd<TGaugeSetBootloader>().Execute(std::string(99, 'S')); }},
  };
  for (const auto& [name, run] : cases) {
    EXPECT_FALSE(run(*gauge)) << name;
    EXPECT_EQ(Count(), 0u) << name;
  }
}

TEST_F(CommandTest, PromptTravelsAsSpace)
{
  Open();
  EXPECT_TRUE(gauge->Cmd<TGaugePrompt>().Execute());
  EXPECT_EQ(gauge->Cmd<TGaugePrompt>().Request, TBuffer::Of({' '}));
}

TEST_F(CommandTest, FileTreeGetDecoding)
{
  Open();
  auto& c = gauge->FileTreeGet();
  // 15 bytes: a failure, fields cleared.
  SetReply(TSimReply::Ack(Bytes(15, 1)));
  EXPECT_FALSE(c.Execute("A", 1));
  EXPECT_EQ(c.Index, 0);
  // 16 bytes whose byte 16 is not zero: a one-character name.
  Bytes r = {0, 5, 0, 2, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'X'};
  SetReply(TSimReply::Ack(r));
  ASSERT_TRUE(c.Execute("N", 1));
  EXPECT_EQ(c.Index, 5);
  EXPECT_EQ(c.Flags, 2);
  EXPECT_EQ(c.Handle, 9);
  EXPECT_EQ(c.Name, "X");
  EXPECT_EQ(c.Parent, 0);
  // A name, its zero and six link words.
  const std::uint32_t date = EncodePackedDate(2009, 2, 14, 10, 30, 5);
  r = {1, 0x34, 0x12, 1, 0, 0, 0};
  for (int i = 0; i < 4; ++i)
    r.push_back(static_cast<std::uint8_t>(date >> (8 * i)));
  for (int i = 0; i < 4; ++i)
    r.push_back(0);
  for (char ch : std::string("Plant"))
    r.push_back(static_cast<std::uint8_t>(ch));
  r.push_back(0);
  for (std::uint8_t w = 1; w <= 6; ++w) {
    r.push_back(w);
    r.push_back(0);
  }
  SetReply(TSimReply::Ack(r));
  ASSERT_TRUE(c.Execute("A", 0x1234));
  EXPECT_EQ(c.ElementStatus, 1);
  EXPECT_EQ(c.Index, 0x1234);
  EXPECT_EQ(c.Flags, 1);
  EXPECT_EQ(c.CreateDate, date);
  EXPECT_EQ(c.Name, "Plant");
  EXPECT_EQ(c.FwdLnk1, 1);
  EXPECT_EQ(c.Child, 6);
}

struct TDecodeCase {
  const char* Name;
  Bytes Reply;
  std::function<bool(TGauge&)> Run;
  bool Success;
  std::function<void(TGauge&)> Check;
};

TEST_F(CommandTest, ReplyDecoding)
{
  Open();
  const std::vector<TDecodeCase> cases = {
      {"Session",
       {7},
       [](TGauge& g) { return g.FileTreeSession().Execute(-1); },
       true,
       [](TGauge& g) { EXPECT_EQ(g.FileTreeSession().SessionNumber, 7); }},
      {"Session of two bytes", {7, 8}, [](TGauge& g) { return g.FileTreeSession().Execute(-1); }, false, {}},
      {"Delete status",
       {2},
       [](TGauge& g) { return g.FileTreeDelete().Execute(3); },
       true,
       [](TGauge& g) { EXPECT_EQ(g.FileTreeDelete().Status, 2); }},
      {"Insert",
       {9, 0, 0x10, 0},
       [](TGauge& g) { return g.FileTreeInsert().Execute(0, 2, 0, 2, 0, 16, "B", "U"); },
       true,
       [](TGauge& g) {
         EXPECT_EQ(g.FileTreeInsert().TreeIndex, 9);
         EXPECT_EQ(g.FileTreeInsert().Handle, 16);
       }},
      {"Handle",
       {0x11, 0x01},
       [](TGauge& g) { return g.FileHandle().Execute(); },
       true,
       [](TGauge& g) { EXPECT_EQ(g.FileHandle().Handle, 0x111); }},
      {"Open size",
       {0x10, 0, 0, 1},
       [](TGauge& g) { return g.FileOpen().Execute(2, 1); },
       true,
       [](TGauge& g) { EXPECT_EQ(g.FileOpen().Size, 0x01000010u); }},
      {"Open short", {0x10}, [](TGauge& g) { return g.FileOpen().Execute(2, 1); }, false, {}},
      {"Read",
       {1, 2, 3, 4},
       [](TGauge& g) { return g.FileRead().Execute(30); },
       true,
       [](TGauge& g) {
         EXPECT_EQ(g.FileRead().Data, TBuffer::Of({1, 2, 3, 4}));
       }},
      {"Param count",
       {12, 0},
       [](TGauge& g) { return g.FileParamRead().Execute(); },
       true,
       [](TGauge& g) { EXPECT_EQ(g.FileParamRead().Size, 12); }},
      {"Param definition",
       {4, 0, 9, 17, 'P', 'a', 'r', 'H', 'i', 'L', 'i', 'm'},
       [](TGauge& g) { return g.FileParamRead().Execute(3); },
       true,
       [](TGauge& g) {
         auto& c = g.FileParamRead();
         EXPECT_EQ(c.Size, 4);
         EXPECT_EQ(c.Typ, 9);
         EXPECT_EQ(c.ID, 17);
         EXPECT_EQ(c.Name, "ParHiLim");
       }},
      {"Param value",
       {5},
       [](TGauge& g) { return g.FileParamRead().Execute(1, 0); },
       false,
       [](TGauge& g) { EXPECT_EQ(g.FileParamRead().Value, TBuffer::Of({5})); }},
      {"Quick dates", {}, {}, true, {}},
      {"Quick readings",
       {0x10, 0x27, 0, 0},
       [](TGauge& g) { return g.FileBatchQuickInfo().Execute('V'); },
       true,
       [](TGauge& g) {
         EXPECT_EQ(g.FileBatchQuickInfo().Readings, 10000u);
         EXPECT_EQ(g.FileBatchQuickInfo().ReadingsText, "10000");
       }},
      {"Quick sensor",
       {'F', '1', '0', 0, 'S', '7', 0},
       [](TGauge& g) { return g.FileBatchQuickInfo().Execute('S'); },
       true,
       [](TGauge& g) {
         EXPECT_EQ(g.FileBatchQuickInfo().SensorTyp, "F10");
         EXPECT_EQ(g.FileBatchQuickInfo().SensorSerial, "S7");
       }},
      {"Quick user empty",
       {},
       [](TGauge& g) { return g.FileBatchQuickInfo().Execute('U'); },
       true,
       [](TGauge& g) { EXPECT_EQ(g.FileBatchQuickInfo().User, ""); }},
      {"FAT G",
       {1, 0x22, 0x11},
       [](TGauge& g) { return g.FileAccessTable().Execute('G', 2, 1); },
       true,
       [](TGauge& g) { EXPECT_EQ(g.FileAccessTable().StartSector, 0x1122); }},
      {"FAT G no sector",
       {0, 0xFF, 0xFF},
       [](TGauge& g) { return g.FileAccessTable().Execute('G', 2, 1); },
       false,
       [](TGauge& g) { EXPECT_EQ(g.FileAccessTable().StartSector, 0xFFFF); }},
      {"FAT E",
       {4, 1, 0, 2, 0, 3, 0},
       [](TGauge& g) { return g.FileAccessTable().Execute('E', 1); },
       true,
       [](TGauge& g) {
         EXPECT_EQ(g.FileAccessTable().Typ, 4);
         EXPECT_EQ(g.FileAccessTable().SensorHdl, 3);
       }},
      {"Batch I",
       {5, 0, 6, 0, 7, 0, 8, 0},
       [](TGauge& g) { return g.FileBatch().Execute('I'); },
       true,
       [](TGauge& g) {
         EXPECT_EQ(g.FileBatch().TreeIndex, 5);
         EXPECT_EQ(g.FileBatch().Handle, 6);
         EXPECT_EQ(g.FileBatch().ParamStartSector, 8);
       }},
      {"Batch O",
       {9, 0},
       [](TGauge& g) { return g.FileBatch().Execute('O', 5); },
       true,
       [](TGauge& g) { EXPECT_EQ(g.FileBatch().Handle, 9); }},
      {"Batch C", {1, 2, 3}, [](TGauge& g) { return g.FileBatch().Execute('C'); }, true, {}},
      {"Targets",
       {'A', '<', '>', 'B', '<', '>'},
       [](TGauge& g) { return g.GetInfo().Execute('S', 'T'); },
       true,
       [](TGauge& g) {
         EXPECT_EQ(g.GetInfo().TargetNames, (std::array<std::string, 5>{"A", "B", "", "", ""}));
       }},
      {"Targets without last mark",
       {'A', '<', '>', 'B'},
       [](TGauge& g) { return g.GetInfo().Execute('S', 'T'); },
       true,
       [](TGauge& g) {
         EXPECT_EQ(g.GetInfo().TargetNames, (std::array<std::string, 5>{"A", "", "", "", ""}));
       }},
      {"Tree info short", Bytes(12, 1), [](TGauge& g) { return g.FileTreeGetInfo().Execute(true); }, true,
       [](TGauge& g) { EXPECT_EQ(g.FileTreeGetInfo().ActTreeFree, 0); }},
  };
  for (const auto& c : cases) {
    if (!c.Run)
      continue;
    SetReply(TSimReply::Ack(c.Reply));
    EXPECT_EQ(c.Run(*gauge), c.Success) << c.Name;
    if (c.Check)
      c.Check(*gauge);
  }
}

Bytes Float(float v)
{
  const auto u = std::bit_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}
Bytes Join(std::initializer_list<Bytes> parts)
{
  Bytes b;
  for (const auto& p : parts)
    b.insert(b.end(), p.begin(), p.end());
  return b;
}

// The commands no flow issues: each typed reply, and replies of any other length failing with every
// field cleared (never half a value).
TEST_F(CommandTest, TypedReplyDecoding)
{
  Open();
  const auto value = [](const char* typ) { return [typ](TGauge& g) { return g.Cmd<TGaugeGetValue>().Execute(typ); }; };
  const auto valueCleared = [](TGauge& g) {
    const auto& c = g.Cmd<TGaugeGetValue>();
    EXPECT_EQ(c.MeasSystem, 0);
    EXPECT_EQ(c.MeasValCount, 0u);
    EXPECT_EQ(c.MeasValue, 0.0f);
    EXPECT_EQ(c.LocalMax, 0.0f);
    EXPECT_EQ(c.RawValue, 0u);
    EXPECT_EQ(c.SolutionTableIndex, 0);
  };
  const auto cal = [](TGauge& g) { return g.Cmd<TGaugeBLGetCal>().Execute(); };
  const auto line = [](TGauge& g) { return g.Cmd<TGaugeDisplayLine>().Execute(2); };
  const auto memory = [](TGauge& g) { return g.Cmd<TGaugeMemoryRead>().Execute(0x012345); };
  Bytes pixels(40, 0);
  pixels[0] = 0b11100100;  // pixels 0..3: 0, 1, 2, 3
  pixels[39] = 0xC0;       // the last pixel: 3
  const std::vector<TDecodeCase> cases = {
      {"Value M", Join({{3, 0x10, 0x27, 0, 0}, Float(12.5f)}), value("M"), true,
       [](TGauge& g) {
         const auto& c = g.Cmd<TGaugeGetValue>();
         EXPECT_EQ(c.MeasSystem, 3);
         EXPECT_EQ(c.MeasValCount, 10000u);
         EXPECT_EQ(c.MeasValue, 12.5f);
       }},
      {"Value M short", Join({{3, 0x10, 0x27, 0, 0}, {0, 0, 0x48}}), value("M"), false, valueCleared},
      {"Value M long", Join({{3, 0x10, 0x27, 0, 0}, Float(12.5f), {0}}), value("M"), false, valueCleared},
      {"Value MF", Join({{1, 2, 0, 0, 0}, Float(40.0f), Float(38.5f), Float(41.25f), {6, 0xFF}}), value("MF"), true,
       [](TGauge& g) {
         const auto& c = g.Cmd<TGaugeGetValue>();
         EXPECT_EQ(c.MeasValCount, 2u);
         EXPECT_EQ(c.MeasValue, 40.0f);
         EXPECT_EQ(c.LocalMin, 38.5f);
         EXPECT_EQ(c.LocalMax, 41.25f);
         EXPECT_EQ(c.SolutionTableIndex, 6);
         EXPECT_EQ(c.Flags, 3);  // the two flag bits alone
       }},
      {"Value MF with the reply of M", Join({{3, 0x10, 0x27, 0, 0}, Float(12.5f)}), value("MF"), false, valueCleared},
      {"Value C", Join({{2, 0x34, 0x12}, Float(7.5f), {0x78, 0x56, 0x34, 0x12}, Float(-1.0f), {9}}), value("C"), true,
       [](TGauge& g) {
         const auto& c = g.Cmd<TGaugeGetValue>();
         EXPECT_EQ(c.MeasSystem, 2);
         EXPECT_EQ(c.MeasValCount, 0x1234u);
         EXPECT_EQ(c.MeasValue, 7.5f);
         EXPECT_EQ(c.RawValue, 0x12345678u);
         EXPECT_EQ(c.CalValue, -1.0f);
         EXPECT_EQ(c.SolutionTableIndex, 9);
       }},
      {"Value C garbled", Bytes(15, 0xFF), value("C"), false, valueCleared},
      {"Calibration",
       {1, 2, 4, 3, 6, 5, 7, 8, 0x0A, 9, 0x0C, 0x0B},
       cal,
       true,
       [](TGauge& g) {
         EXPECT_EQ(g.Cmd<TGaugeBLGetCal>().Calibration,
                   (TPowerCalibration{1, 2, 0x0304, 0x0506, 7, 8, 0x090A, 0x0B0C}));
       }},
      {"Calibration short",
       {1, 2, 4, 3, 6, 5, 7, 8, 0x0A, 9, 0x0C},
       cal,
       false,
       [](TGauge& g) { EXPECT_EQ(g.Cmd<TGaugeBLGetCal>().Calibration, TPowerCalibration{}); }},
      {"Line of a three-digit model", Bytes(16, 0xFF), line, true,
       [](TGauge& g) {
         EXPECT_EQ(g.Cmd<TGaugeDisplayLine>().Text, "RX0");
         EXPECT_EQ(g.Cmd<TGaugeDisplayLine>().Pixel(0), 0);
       }},
      {"Line of a four-digit model", pixels, line, true,
       [](TGauge& g) {
         const auto& c = g.Cmd<TGaugeDisplayLine>();
         EXPECT_EQ(c.Text, "RX00");
         EXPECT_EQ((std::vector<int>{c.Pixel(0), c.Pixel(1), c.Pixel(2), c.Pixel(3), c.Pixel(4)}),
                   (std::vector<int>{0, 1, 2, 3, 0}));
         EXPECT_EQ(c.Pixel(TGaugeDisplayLine::kPixels - 1), 3);
         EXPECT_EQ(c.Pixel(TGaugeDisplayLine::kPixels), 0);
       }},
      {"Line cut short", Bytes(39, 0xFF), line, false,
       [](TGauge& g) {
         EXPECT_EQ(g.Cmd<TGaugeDisplayLine>().Text, "");
         EXPECT_EQ(g.Cmd<TGaugeDisplayLine>().Pixel(0), 0);
       }},
      {"Memory",
       {0x01, 0x23, 0x45, 0xAB, 0xCD, 0x00, 0x01},
       memory,
       true,
       [](TGauge& g) {
         EXPECT_EQ(g.Cmd<TGaugeMemoryRead>().Address, 0x012345u);
         EXPECT_EQ(g.Cmd<TGaugeMemoryRead>().Words, (std::vector<std::uint16_t>{0xABCD, 0x0001}));
       }},
      {"Memory with half a word",
       {0x01, 0x23, 0x45, 0xAB},
       memory,
       false,
       [](TGauge& g) { EXPECT_TRUE(g.Cmd<TGaugeMemoryRead>().Words.empty()); }},
      {"Memory without its address",
       {0x01, 0x23},
       memory,
       false,
       [](TGauge& g) { EXPECT_EQ(g.Cmd<TGaugeMemoryRead>().Address, 0u); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetReply(TSimReply::Ack(c.Reply));
    EXPECT_EQ(c.Run(*gauge), c.Success);
    c.Check(*gauge);
  }
  // A refusing gauge: a failure, and nothing left of the reply before.
  SetReply(TSimReply::Ack(Join({{3, 0x10, 0x27, 0, 0}, Float(12.5f)})));
  ASSERT_TRUE(gauge->Cmd<TGaugeGetValue>().Execute("M"));
  SetReply(TSimReply::Nak('P'));
  EXPECT_FALSE(gauge->Cmd<TGaugeGetValue>().Execute("M"));
  valueCleared(*gauge);
}

TEST_F(CommandTest, TreeInfoFull)
{
  Open();
  Bytes r(36, 0);
  r[12] = 0x21;  // bytes 13-14: ActTreeFree
  r[13] = 0x01;
  SetReply(TSimReply::Ack(r));
  ASSERT_TRUE(gauge->FileTreeGetInfo().Execute(true));
  EXPECT_EQ(gauge->FileTreeGetInfo().ActTreeFree, 0x121);
}

TEST_F(CommandTest, QuickInfoDates)
{
  Open();
  Bytes r;
  const std::uint32_t d = EncodePackedDate(2009, 2, 14, 10, 30, 5);
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 4; ++i)
      r.push_back(static_cast<std::uint8_t>((k == 0 ? d : 0u) >> (8 * i)));
  SetReply(TSimReply::Ack(r));
  ASSERT_TRUE(gauge->FileBatchQuickInfo().Execute('D'));
  EXPECT_EQ(gauge->FileBatchQuickInfo().CreateDateText, "2009-02-14 10:30:05");
  EXPECT_EQ(gauge->FileBatchQuickInfo().ChangeDateText, "1900-01-01 00:00:00");
}

TEST_F(CommandTest, FailedEngineAndNak)
{
  Open();
  // A NAK is the gauge refusing: the command fails and the gauge's error is reported.
  SetReply(TSimReply::Nak('2'));
  EXPECT_FALSE(gauge->FileParamWrite().Execute(1, 0, TBuffer::Of({1})));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), '2');
  EXPECT_EQ(comm->ErrorText('2'), "Parameter nicht gefunden !!!");
  // A silent gauge: FileAccessTable "R" still counts as done, "G" does not.
  SetReply(TSimReply::Silent());
  EXPECT_TRUE(gauge->FileAccessTable().Execute('R'));
  EXPECT_FALSE(gauge->FileAccessTable().Execute('G', 2, 1));
  EXPECT_FALSE(gauge->FileTreeGet().Execute("A", 1));
}

// How a command goes out is its row's send mode, acted on by the base class: a transacted reply is
// kept, an ignored one dropped, and a command the gauge restarts on is not answered but followed by
// the prompt until the gauge is back.
TEST_F(CommandTest, EachCommandIsSentAsItsRowSays)
{
  Open();
  SetReply(TSimReply::AckText("2.07"));
  EXPECT_TRUE(gauge->Cmd<TGaugeVersion>().Execute());
  EXPECT_EQ(gauge->Cmd<TGaugeVersion>().Reply, TBuffer::Of({'2', '.', '0', '7'}));
  EXPECT_EQ(gauge->Cmd<TGaugeVersion>().Text, "2.07");
  EXPECT_TRUE(gauge->FileClose().Execute());
  EXPECT_TRUE(gauge->FileClose().Reply.Empty());
  SetReply(TSimReply::Silent());
  EXPECT_TRUE(gauge->Cmd<TGaugeReset>().Execute());
  EXPECT_EQ(LastRequest(), Code("R", {}));
}

TEST(Controller, ChainsTheCyclicTelegramEventAndRestoresIt)
{
  TSimGaugeConfig config;
  config.Baudrate = 0;
  config.CycPeriodMs = 20;
  TSimServer server(config);
  ASSERT_TRUE(server.Start());
  TCOMManagerOptions options;
  options.DevRoot = "/nonexistent-kelvo-dev";
  options.PortMap = {{2, server.SlavePath()}};
  TCOMManager manager(options);
  TNVKComm comm(&manager);
  comm.SetErrorMessage(false);
  std::atomic<int> previous{0};
  comm.OnCYC = [&](TNVKComm&, const TBuffer&) { ++previous; };
  {
    TGauge gauge(&comm);
    comm.SetPort(portRS232);
    comm.SearchDevices();
    ASSERT_TRUE(comm.SelectDeviceByName("COM2"));
    ASSERT_TRUE(comm.Connect());
    PumpUntil(
        comm, [&] { return previous >= 3; }, 5000);
    EXPECT_GE(previous.load(), 3);  // the controller's handler passes each telegram on
    comm.Disconnect();
  }
  // Without the controller the engine has its own handler again.
  const int before = previous;
  TBuffer b;
  comm.OnCYC(comm, b);
  EXPECT_EQ(previous.load(), before + 1);
}

TEST(PackedDate, Values)
{
  EXPECT_EQ(DaysToText(DecodePackedDate(0)), "1900-01-01 00:00:00");
  EXPECT_EQ(DaysToText(DecodePackedDate(0xFFFFFFFFu)), "1900-01-01 00:00:00");
  const std::uint32_t v = (9u << 26) | (2u << 22) | (14u << 17) | (10u << 12) | (30u << 6) | 5u;
  EXPECT_EQ(DaysToText(DecodePackedDate(v)), "2009-02-14 10:30:05");
  EXPECT_EQ(v, EncodePackedDate(2009, 2, 14, 10, 30, 5));
  // Month 0 is no date: now.
  const double now = DecodePackedDate((9u << 26) | (14u << 17));
  EXPECT_GT(now, CivilToDays(2020, 1, 1, 0, 0, 0));
}

}  // namespace
