// Fixture files of the simulated gauge, the sample gauges, and the byte forms it stores.

#include "sim_test_util.h"

#include "batch/reading.h"
#include "sim/sim_dump.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SimEncoding, ReadingsAreWhatThePCDecodes)
{
  struct TCase {
    double Value;
    int Cal;
    bool Active;
    std::array<std::uint8_t, 3> Bytes;
    double Decoded;
  };
  const TCase cases[] = {
      {160.0, 1, true, {0x00, 0x40, 0x4F}, 160.0},
      {160.0, 2, false, {0x01, 0x40, 0x0F}, 160.0},
      {1.0, 1, true, {0x00, 0x00, 0x48}, 1.0},
      {-1.5, 1, true, {0x00, 0x80, 0xC8}, -1.5},
      {0.0, 1, true, {0x00, 0x00, 0x40}, 1.0 / 256.0},                             // no zero: the smallest value
      {1e30, 1, true, {0xFE, 0xFF, 0x7F}, 72057594037927936.0 - 1099511627776.0},  // the largest: 2^56 - 2^40
      {2.0 - 1.0 / 131072.0, 1, true, {0x00, 0x00, 0x49}, 2.0},  // rounds up into the next power of two
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeSimReading(c.Value, c.Cal, c.Active), c.Bytes) << c.Value;
    const TReading r = DecodeGaugeReading(c.Bytes[0], c.Bytes[1], c.Bytes[2]);
    EXPECT_EQ(r.Value, c.Decoded) << c.Value;
    EXPECT_EQ(r.CalIndex, c.Cal);
    EXPECT_EQ(r.Status, c.Active ? kStatusActive : kStatusInvalid);
  }
  // Thicknesses come back within the form's precision.
  for (double v = 0.05; v < 5000; v *= 1.37) {
    const auto b = EncodeSimReading(v, 1, true);
    EXPECT_NEAR(DecodeGaugeReading(b[0], b[1], b[2]).Value, v, v / 65536.0) << v;
  }
}

TEST(SimEncoding, DatesPackAsTheGaugeDoes)
{
  EXPECT_EQ(PackDateTime(*ParseDateTime("2009-02-14T10:30:05")),
            (9u << 26) | (2u << 22) | (14u << 17) | (10u << 12) | (30u << 6) | 5u);
  EXPECT_EQ(ParseDateTime("2009-02-14 10:30"), (TSimDateTime{2009, 2, 14, 10, 30, 0}));
  for (const char* bad : {"2009-02-30T10:30:05", "1999-12-31T23:59:59", "2064-01-01T00:00:00", "2009-02-14",
                          "2009-02-14T24:00:00", "2009-02-14T10:30:05Z", "yesterday"})
    EXPECT_FALSE(ParseDateTime(bad)) << bad;
}

TEST(SimFixture, NamesWhatIsWrong)
{
  struct TCase {
    const char* Json;
    const char* Message;  // the start of the error text
  };
  const TCase cases[] = {
      {"[", "not JSON"},
      {R"({"tree": []})", "\"model\""},
      {R"({"model": "R400"})", "model: R10, R20"},
      {R"({"model": "R20", "family": 1})", "family: does not match"},
      {R"({"model": "R20", "colour": 1})", "colour: unknown key"},
      {R"({"model": "R20", "tree": [{"dir": "A name far too long"}]})", "tree[0].dir: longer than 15"},
      {R"({"model": "R20", "tree": [{"folder": "A"}]})", "tree[0]: an object with \"dir\" or \"batch\""},
      {R"({"model": "R20", "tree": [{"batch": "B", "created": "2009-13-01T00:00:00"}]})", "tree[0].created: a date"},
      {R"({"model": "R300", "tree": [{"batch": "B", "parameters": {"ParRough": 2}, "readings": [1]}]})",
       "tree[0].parameters.ParRough: this gauge has no parameter"},
      {R"({"model": "R20", "tree": [{"batch": "B", "parameters": {"ParBlkSize": 300}, "readings": [1]}]})",
       "tree[0].parameters.ParBlkSize: out of range 0 to 255"},
      {R"({"model": "R20", "tree": [{"batch": "B", "parameters": {"CalTyp": 1}}]})",
       "tree[0]: an empty batch of a three-digit gauge has no parameters"},
      {R"({"model": "R20", "tree": [{"batch": "B", "handle": 5}, {"batch": "C", "handle": 5}]})",
       "tree[1].handle: handle used twice"},
      {R"({"model": "R20", "tree": [{"batch": "B", "readings": [1, "two"]}]})", "tree[0].readings[1]"},
      {R"({"model": "R20", "tree": [{"batch": "B", "generate": {"count": 3}}]})", "tree[0].generate: \"count\""},
      {R"({"model": "R300", "tree": [{"batch": "B", "readings": [1],
          "calibration": [{"slot": 7}]}]})",
       "tree[0].calibration[0].slot: out of range 1 to 6"},
      {R"({"model": "R20", "tree": [{"batch": "B", "readings": [1],
          "calibration": [{"slot": 1, "points": [{}, {}, {}, {}]}]}]})",
       "tree[0].calibration[0].points: a list of at most 3 points"},
      {R"({"model": "R20", "active": "Nowhere"})", "active: no batch at this path"},
      {R"({"model": "R20", "sensor": {"targets": ["1", "2", "3", "4", "5", "6"]}})", "sensor.targets"},
      {R"({"model": "R20", "gauge": {"name": "Über"}})", "gauge.name: a text told by GetInfo cannot begin"},
      {R"({"model": "R20", "sensor": {"serial": "A\u0004B"}})", "sensor.serial: a text told by GetInfo cannot hold"},
      {R"({"model": "R20", "sensor": {"targets": ["Fe", ""]}})", "sensor.targets[1]: an empty text"},
  };
  for (const auto& c : cases) {
    try {
      ParseSimFixture(c.Json);
      ADD_FAILURE() << c.Json << " was taken";
    } catch (const TSimFixtureError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(LoadSimFixture("/nonexistent/gauge.json"), TSimFixtureError);
}

TEST(SimFixture, TextsBecomeWindows1252)
{
  auto s = ParseSimFixture(
      R"({"model": "R300", "gauge": {"name": "Prüfgerät"}, "tree": [{"dir": "Brücke 12"}, {"batch": "Tab\tX"}]})");
  EXPECT_EQ(s->Identity().GaugeName,
            "Pr\xFC"
            "fger\xE4t");
  EXPECT_EQ(s->Element(3).Name,
            "Br\xFC"
            "cke 12");
  EXPECT_EQ(s->Find("Br\xFC"
                    "cke 12"),
            3);
  // Names may hold what no file name should; the PC has to take care.
  EXPECT_EQ(s->Element(5).Name, "Tab\tX");
}

TEST(SimFixture, DefaultGaugeOfEachModel)
{
  for (auto m : {TSimModel::R10, TSimModel::R20, TSimModel::R30, TSimModel::R100, TSimModel::R300}) {
    const auto s = DefaultSimStorage(m);
    EXPECT_EQ(s->Identity().Model, m);
    const std::string& boot = s->Identity().BootloaderName;
    // What identification looks for: "Gauge" and the model's name.
    EXPECT_NE(boot.find("Gauge"), std::string::npos);
    EXPECT_NE(boot.find(SimModelName(m)), std::string::npos);
    EXPECT_EQ(s->Element(2).Name, "DirectMode");
    EXPECT_EQ(s->Children(s->Find("Demo")).size(), 2u);
  }
}

// Walks a level as the PC does ("A" of element 1 or "D" of a directory, then "N" until the
// status is not 0) and the directories below it; returns "path:type:handle" lines.
void Walk(TServedGauge& g, int index, bool top, const std::string& path, std::vector<std::string>& out)
{
  TSimReply r = g.Ask("*FTG", Cat({S(top ? "A" : "D"), W(index)}));
  int cursor = r.Data.at(1) | r.Data.at(2) << 8;
  while (cursor != 0) {
    r = g.Ask("*FTG", Cat({S("N"), W(cursor)}));
    if (r.Kind != TSimReply::rkAck || r.Data.at(0) != 0)
      break;
    cursor = r.Data[1] | r.Data[2] << 8;
    const int typ = r.Data[3];
    const int handle = r.Data[5] | r.Data[6] << 8;
    const std::string name(r.Data.begin() + 15, std::find(r.Data.begin() + 15, r.Data.end(), 0));
    out.push_back(path + name + ":" + std::to_string(typ) + ":" + std::to_string(handle));
    if (typ == etDirectory)
      Walk(g, cursor, false, path + name + "/", out);
  }
}

struct TSample {
  const char* File;
  TSimModel Model;
  int Directories;
  int Batches;
  int Empty;
  int Largest;
};

class SimSamples : public testing::TestWithParam<TSample> {};

TEST_P(SimSamples, HoldWhatTheyPromise)
{
  const TSample& p = GetParam();
  const std::string path = std::string(KELVO_SIM_FIXTURES) + "/" + p.File;
  TServedGauge g(LoadSimFixture(path));
  const TSimStorage& s = *g.Storage;
  EXPECT_EQ(s.Identity().Model, p.Model);
  EXPECT_EQ(s.Element(2).Name, "DirectMode");

  std::vector<std::string> walk;
  Walk(g, 1, true, "", walk);
  int dirs = 0, batches = 0, empty = 0;
  std::size_t largest = 0;
  for (const auto& line : walk) {
    const auto c1 = line.find(':');
    const int typ = std::stoi(line.substr(c1 + 1));
    const auto handle = static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
    if (typ == etDirectory) {
      ++dirs;
      continue;
    }
    ASSERT_EQ(typ, etBatch) << line;
    ++batches;
    std::uint16_t sector = 0;
    if (!s.FatSector(kSimValuesFile, handle, sector)) {
      ++empty;
      continue;
    }
    ASSERT_NE(s.File(kSimParamFile, handle), nullptr) << line;
    EXPECT_EQ(s.File(kSimParamFile, handle)->Data.size(), s.Params().FileSize()) << line;
    const auto& data = s.File(kSimValuesFile, handle)->Data;
    EXPECT_EQ(data.size() % 3, 0u);
    largest = std::max(largest, data.size() / 3);
  }
  EXPECT_EQ(walk.front().rfind("DirectMode:2:", 0), 0u);
  EXPECT_EQ(dirs, p.Directories);
  EXPECT_EQ(batches, p.Batches);
  EXPECT_EQ(empty, p.Empty);
  EXPECT_EQ(largest, static_cast<std::size_t>(p.Largest));

  // The same file gives the same gauge, reading for reading.
  const auto again = LoadSimFixture(path);
  for (int i = 1; i < s.PoolSize(); ++i) {
    const auto& e = s.Element(i);
    ASSERT_EQ(e.Name, again->Element(i).Name);
    for (int typ : {kSimValuesFile, kSimParamFile, kSimSensorFile}) {
      const TSimFile* a = s.File(typ, e.Handle);
      const TSimFile* b = again->File(typ, e.Handle);
      ASSERT_EQ(a == nullptr, b == nullptr);
      if (a) {
        EXPECT_EQ(a->Data, b->Data);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, SimSamples,
                         testing::Values(TSample{"r300-plant.json", TSimModel::R300, 5, 10, 1, 10000},
                                         TSample{"r20-workshop.json", TSimModel::R20, 3, 10, 5, 10000},
                                         TSample{"r300-fh.json", TSimModel::R300, 1, 2, 1, 40}));

TEST(SimSamples, FourDigitSampleHasAnFHBatchAndNamesToBeCarefulWith)
{
  TServedGauge g(LoadSimFixture(std::string(KELVO_SIM_FIXTURES) + "/r300-plant.json"));
  const TSimStorage& s = *g.Storage;
  const int hull = s.Find("FH checks/Hull 3");
  ASSERT_NE(hull, 0);
  g.Ask("*FFO", Cat({{3}, W(s.Element(hull).Handle)}));
  EXPECT_EQ(g.Ask("*FBQ", S("S")).Data, Cat({S("FH 10"), {0}, S("FH10-0077"), {0}}));
  EXPECT_EQ(g.Ask("*FPR", {0x41, 2}).Data, Cat({S("3 mm"), Bytes(12, 0)}));  // CalName of slot 2
  EXPECT_EQ(g.Ask("*FPR", {0x42, 2}).Data, Bytes{1});
  const auto line2 = s.Children(s.Find("Plant A/Line 2"));
  ASSERT_EQ(line2.size(), 2u);
  EXPECT_EQ(s.Element(line2[1]).Name, "Rohr 1/2") << "a name with a slash";
  EXPECT_NE(s.Find("Br\xFC"
                   "cke 12/Pier south"),
            0);
  EXPECT_EQ(s.ActiveBatch(), s.Find("Plant A/Line 1/Girder 02"));
}

}  // namespace

namespace {

TEST(SimDump, TellsWhatTheGaugeHolds)
{
  const auto s = ParseSimFixture(kSmallR300);
  const auto j = nlohmann::json::parse(SimStorageToJson(*s));
  EXPECT_EQ(j["Model"], "R300");
  EXPECT_EQ(j["Family"], 1);
  EXPECT_EQ(j["Session"], 7);
  ASSERT_EQ(j["Batches"].size(), 3u);
  const auto& b1 = j["Batches"][1];
  EXPECT_EQ(b1["Path"], "Plant A/B1");
  EXPECT_EQ(b1["Handle"], 2);
  EXPECT_EQ(b1["Empty"], false);
  EXPECT_EQ(b1["User"], "Kim");
  EXPECT_EQ(b1["Created"], "2009-02-14T10:30:05");
  EXPECT_EQ(b1["SensorTyp"], "FN 1.5");
  EXPECT_EQ(b1["Parameters"]["CalTyp"][0], 2);
  EXPECT_EQ(b1["Parameters"]["ParHiLim"], 120.0);
  EXPECT_TRUE(b1["Parameters"]["ParOffset"].is_null());
  EXPECT_EQ(b1["Parameters"]["CalName"][1], "Fe");
  EXPECT_EQ(b1["Parameters"]["CalPnt1"][1], nlohmann::json({{"raw", 2000}, {"value", 50.0}, {"flag", 2}}));
  EXPECT_EQ(b1["Readings"], nlohmann::json::parse(R"([{"value": 160.0, "cal": 1, "active": true},
                                                       {"value": 160.0, "cal": 2, "active": false}])"));
  EXPECT_EQ(j["Batches"][2]["Empty"], true);
}

}  // namespace
