#include "sim/sim_fixture.h"

#include "batch/cp1252.h"
#include "sim/sim_faults.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using json = nlohmann::json;

// Where in the fixture a value sits, for the error messages.
struct TPlace {
  std::string Path;
  TPlace operator[](const std::string& key) const { return {Path.empty() ? key : Path + "." + key}; }
  TPlace operator[](std::size_t i) const { return {Path + "[" + std::to_string(i) + "]"}; }
  [[noreturn]] void Fail(const std::string& what) const
  {
    throw TSimFixtureError(Path.empty() ? what : Path + ": " + what);
  }
};

const json* Member(const json& object, const char* key)
{
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string Text(const json& j, const TPlace& at, std::size_t max = 0)
{
  if (!j.is_string())
    at.Fail("a text is wanted");
  std::string t = Utf8ToCp1252(j.get<std::string>());
  if (max && t.size() > max)
    at.Fail("longer than " + std::to_string(max) + " characters");
  return t;
}

std::string TextOr(const json& object, const char* key, const TPlace& at, const std::string& fallback,
                   std::size_t max = 0)
{
  const json* j = Member(object, key);
  return j ? Text(*j, at[key], max) : fallback;
}

double Number(const json& j, const TPlace& at)
{
  if (!j.is_number())
    at.Fail("a number is wanted");
  return j.get<double>();
}

long long Integer(const json& j, const TPlace& at, long long lo, long long hi)
{
  if (!j.is_number_integer() && !j.is_number_unsigned())
    at.Fail("a whole number is wanted");
  const long long v = j.get<long long>();
  if (v < lo || v > hi)
    at.Fail("out of range " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

bool Flag(const json& object, const char* key, const TPlace& at, bool fallback)
{
  const json* j = Member(object, key);
  if (!j)
    return fallback;
  if (!j->is_boolean())
    at[key].Fail("true or false is wanted");
  return j->get<bool>();
}

TSimDateTime Date(const json& object, const char* key, const TPlace& at, const TSimDateTime& fallback)
{
  const json* j = Member(object, key);
  if (!j)
    return fallback;
  const auto t = ParseDateTime(Text(*j, at[key]));
  if (!t)
    at[key].Fail("a date and time from 2000 to 2063 like \"2009-02-14T10:30:05\" is wanted");
  return *t;
}

void CheckKeys(const json& object, const TPlace& at, std::initializer_list<const char*> known)
{
  if (!object.is_object())
    at.Fail("an object is wanted");
  for (const auto& [key, value] : object.items()) {
    bool ok = false;
    for (const char* k : known)
      ok = ok || key == k;
    if (!ok)
      at[key].Fail("unknown key");
  }
}

// --- Readings -----------------------------------------------------------------------------------

void AddReading(std::vector<std::uint8_t>& out, double value, int cal, bool active)
{
  const auto b = EncodeSimReading(value, cal, active);
  out.insert(out.end(), b.begin(), b.end());
}

void Readings(const json& list, const TPlace& at, std::vector<std::uint8_t>& out)
{
  if (!list.is_array())
    at.Fail("a list of readings is wanted");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& r = list[i];
    if (r.is_number()) {
      AddReading(out, r.get<double>(), 1, true);
      continue;
    }
    CheckKeys(r, at[i], {"value", "cal", "active"});
    const json* v = Member(r, "value");
    if (!v)
      at[i].Fail("a reading needs a value");
    const json* cal = Member(r, "cal");
    AddReading(out, Number(*v, at[i]["value"]), cal ? static_cast<int>(Integer(*cal, at[i]["cal"], 1, 2)) : 1,
               Flag(r, "active", at[i], true));
  }
}

// Normally distributed readings from a seed: the same fixture always gives the same batch.
void Generate(const json& g, const TPlace& at, std::vector<std::uint8_t>& out)
{
  CheckKeys(g, at, {"count", "mean", "sd", "seed", "cal", "inactiveEvery", "resolution"});
  const json* count = Member(g, "count");
  const json* mean = Member(g, "mean");
  if (!count || !mean)
    at.Fail("\"count\" and \"mean\" are needed");
  const long long n = Integer(*count, at["count"], 0, 1'000'000);
  const double mu = Number(*mean, at["mean"]);
  const double sd = Member(g, "sd") ? Number(g["sd"], at["sd"]) : 0.0;
  const auto seed = Member(g, "seed") ? Integer(g["seed"], at["seed"], 0, INT64_MAX) : 1;
  const int cal = Member(g, "cal") ? static_cast<int>(Integer(g["cal"], at["cal"], 1, 2)) : 1;
  const long long every = Member(g, "inactiveEvery") ? Integer(g["inactiveEvery"], at["inactiveEvery"], 0, n) : 0;
  const double resolution = Member(g, "resolution") ? Number(g["resolution"], at["resolution"]) : 0.1;
  if (mu <= 0 || sd < 0 || resolution < 0)
    at.Fail("a positive mean, a standard deviation and a resolution of at least 0 are wanted");

  TSimRandom random(static_cast<std::uint64_t>(seed));
  for (long long i = 0; i < n; ++i) {
    // Box-Muller; the second variate is not kept, so each reading draws two numbers.
    const double u1 = 1.0 - random.Unit(), u2 = random.Unit();
    double v = mu + sd * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
    if (resolution > 0)
      v = std::round(v / resolution) * resolution;
    v = std::max(v, resolution > 0 ? resolution : 0.01);
    AddReading(out, v, cal, every == 0 || (i + 1) % every != 0);
  }
}

// --- Parameters ---------------------------------------------------------------------------------

class TParamWriter {
 public:
  TParamWriter(const TSimParamTable& table, std::vector<std::uint8_t>& file) : FTable(table), FFile(file) {}

  void Set(const std::string& name, int index, const std::vector<std::uint8_t>& value, const TPlace& at)
  {
    const TSimParamDef* d = FTable.FindName(name);
    if (!d)
      at.Fail("this gauge has no parameter \"" + name + "\"");
    if (index >= d->Count)
      at.Fail("index " + std::to_string(index) + " beyond the parameter's " + std::to_string(d->Count) + " entries");
    std::copy(value.begin(), value.end(), FFile.begin() + static_cast<long>(d->Offset + index * d->Size));
  }

  // A value written as the parameter's type wants it.
  void SetJson(const std::string& name, int index, const json& v, const TPlace& at)
  {
    const TSimParamDef* d = FTable.FindName(name);
    if (!d)
      at.Fail("this gauge has no parameter \"" + name + "\"");
    std::vector<std::uint8_t> bytes;
    switch (d->Typ) {
      case ptByte:
        bytes.push_back(static_cast<std::uint8_t>(Integer(v, at, 0, 255)));
        break;
      case ptWord:
        PutLe16(bytes, static_cast<std::uint32_t>(Integer(v, at, 0, 65535)));
        break;
      case ptLong:
        PutLe32(bytes, static_cast<std::uint32_t>(Integer(v, at, INT32_MIN, INT32_MAX)));
        break;
      case ptFloat:
        bytes = SimFloatBytes(v.is_null() ? NAN : Number(v, at));
        break;
      case ptText: {
        bytes.assign(d->Size, 0);
        const std::string t = Text(v, at, d->Size - 1u);
        std::copy(t.begin(), t.end(), bytes.begin());
        break;
      }
      case ptPoint:
        bytes = Point(v, at);
        break;
    }
    Set(name, index, bytes, at);
  }

  static std::vector<std::uint8_t> Point(const json& p, const TPlace& at)
  {
    CheckKeys(p, at, {"raw", "value", "set"});
    const json* raw = Member(p, "raw");
    const json* value = Member(p, "value");
    return SimPointBytes(raw ? static_cast<std::int32_t>(Integer(*raw, at["raw"], INT32_MIN, INT32_MAX)) : -1,
                         value ? Number(*value, at["value"]) : 0.0, Flag(p, "set", at, false));
  }

 private:
  const TSimParamTable& FTable;
  std::vector<std::uint8_t>& FFile;
};

void Calibration(const json& list, const TPlace& at, int family, TParamWriter& w)
{
  if (!list.is_array())
    at.Fail("a list of calibration slots is wanted");
  const int points = TSimParamTable::ForFamily(family).PointCount();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    const TPlace here = at[i];
    CheckKeys(c, here, {"slot", "name", "available", "type", "points"});
    const json* slotJ = Member(c, "slot");
    if (!slotJ)
      here.Fail("a calibration needs its slot (1 to 6)");
    const int slot = static_cast<int>(Integer(*slotJ, here["slot"], 1, kSimCalSlots));
    if (const json* name = Member(c, "name"))
      w.SetJson("CalName", slot, *name, here["name"]);
    const bool available = Flag(c, "available", here, true);
    // The three-digit firmware marks a calibration that is not there with 255.
    w.Set("CalAvail", slot, {static_cast<std::uint8_t>(available ? 1 : (family == 0 ? 255 : 0))}, here["available"]);
    if (const json* type = Member(c, "type"))
      w.SetJson("CalTyp", slot, *type, here["type"]);
    if (const json* pts = Member(c, "points")) {
      if (!pts->is_array() || static_cast<int>(pts->size()) > points)
        here["points"].Fail("a list of at most " + std::to_string(points) + " points is wanted");
      for (std::size_t n = 0; n < pts->size(); ++n)
        w.Set("CalPnt" + std::to_string(n), slot, TParamWriter::Point((*pts)[n], here["points"][n]), here["points"][n]);
    }
  }
}

// --- Tree ---------------------------------------------------------------------------------------

constexpr TSimDateTime kDefaultDate{2010, 1, 4, 8, 0, 0};

class TBuilder {
 public:
  explicit TBuilder(TSimStorage& s) : S(s) {}

  void Batch(int dir, const json& b, const TPlace& at, const std::string& name)
  {
    CheckKeys(b, at,
              {"batch", "handle", "created", "changed", "user", "sensor", "parameters", "calibration", "readings",
               "generate"});
    std::uint16_t handle = 0;
    if (const json* h = Member(b, "handle")) {
      handle = static_cast<std::uint16_t>(Integer(*h, at["handle"], 1, 0xFFFE));
      if (!Handles.insert(handle).second)
        at["handle"].Fail("handle used twice");
    } else {
      handle = NextHandle();
    }
    const TSimDateTime created = Date(b, "created", at, kDefaultDate);
    const int index = S.Append(dir, etBatch, name, handle, created, Date(b, "changed", at, created),
                               TextOr(b, "user", at, "", kSimNameMax));
    if (index == 0)
      at.Fail("the gauge's tree is full");

    std::vector<std::uint8_t> readings;
    if (const json* r = Member(b, "readings"))
      Readings(*r, at["readings"], readings);
    if (const json* g = Member(b, "generate")) {
      if (g->is_array()) {
        for (std::size_t i = 0; i < g->size(); ++i)
          Generate((*g)[i], at["generate"][i], readings);
      } else {
        Generate(*g, at["generate"], readings);
      }
    }
    const bool empty = !Member(b, "readings") && !Member(b, "generate");

    if (empty && S.Family() == 0) {
      // An unused slot of a three-digit gauge.
      if (Member(b, "parameters") || Member(b, "calibration"))
        at.Fail("an empty batch of a three-digit gauge has no parameters");
      S.ClearBatchFiles(handle);
      return;
    }
    std::vector<std::uint8_t> params = S.Params().DefaultFile();
    TParamWriter w(S.Params(), params);
    if (const json* p = Member(b, "parameters")) {
      if (!p->is_object())
        at["parameters"].Fail("an object of parameter names and values is wanted");
      for (const auto& [key, value] : p->items())
        w.SetJson(key, 0, value, at["parameters"][key]);
    }
    if (const json* c = Member(b, "calibration"))
      Calibration(*c, at["calibration"], S.Family(), w);
    std::string sensor = S.Identity().SensorName, serial = S.Identity().SensorSerial;
    if (const json* sj = Member(b, "sensor")) {
      CheckKeys(*sj, at["sensor"], {"name", "serial"});
      sensor = TextOr(*sj, "name", at["sensor"], sensor, kSimSensorText - 1);
      serial = TextOr(*sj, "serial", at["sensor"], serial, kSimSensorText - 1);
    }
    S.SetFile(kSimParamFile, handle, std::move(params));
    S.SetFile(kSimSensorFile, handle, TSimStorage::SensorFile(sensor, serial));
    S.SetFile(kSimValuesFile, handle, std::move(readings));
  }

  void Items(int dir, const json& list, const TPlace& at)
  {
    if (!list.is_array())
      at.Fail("a list of directories and batches is wanted");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& item = list[i];
      const TPlace here = at[i];
      if (!item.is_object())
        here.Fail("an object with \"dir\" or \"batch\" is wanted");
      if (const json* d = Member(item, "dir")) {
        CheckKeys(item, here, {"dir", "created", "changed", "items"});
        const std::string name = Text(*d, here["dir"], kSimNameMax);
        const TSimDateTime created = Date(item, "created", here, kDefaultDate);
        const int index = S.Append(dir, etDirectory, name, 0, created, Date(item, "changed", here, created));
        if (index == 0)
          here.Fail("the gauge's tree is full");
        if (const json* sub = Member(item, "items"))
          Items(index, *sub, here["items"]);
      } else if (const json* b = Member(item, "batch")) {
        Batch(dir, item, here, Text(*b, here["batch"], kSimNameMax));
      } else {
        here.Fail("an object with \"dir\" or \"batch\" is wanted");
      }
    }
  }

  std::uint16_t NextHandle()
  {
    while (Handles.count(Next))
      ++Next;
    Handles.insert(Next);
    return Next;
  }

  TSimStorage& S;
  std::set<std::uint16_t> Handles;
  std::uint16_t Next = 1;
};

// The identity travels in text replies, which carry their bytes as they are: a control byte would
// end the telegram, and a first byte with bit 7 set marks packed data to the receiver.
void CheckLinkText(const std::string& text, const TPlace& at)
{
  if (text.empty())
    at.Fail("an empty text cannot be told");
  if (static_cast<unsigned char>(text[0]) >= 0x80)
    at.Fail("a text told by GetInfo cannot begin with a character beyond ASCII");
  for (unsigned char c : text)
    if (c < 0x20)
      at.Fail("a text told by GetInfo cannot hold control characters");
}

TSimIdentity Identity(const json& root, TSimModel model)
{
  const TPlace top;
  TSimIdentity id = DefaultSimIdentity(model);
  const json none = json::object();
  const json& gauge = Member(root, "gauge") ? root["gauge"] : none;
  const json& sensor = Member(root, "sensor") ? root["sensor"] : none;
  CheckKeys(gauge, top["gauge"], {"name", "serial", "bootloader", "hardware", "software", "comm", "production"});
  CheckKeys(sensor, top["sensor"], {"name", "serial", "hardware", "software", "dataset", "targets"});
  for (const auto& f : SimIdentityFields()) {
    const bool ofSensor = f.Device == 'S';
    // The sensor's name and serial also fill the fixed fields of a batch's sensor file.
    const std::size_t max = ofSensor && (f.Info == 'N' || f.Info == 'S') ? kSimSensorText - 1 : 0;
    const TPlace at = top[ofSensor ? "sensor" : "gauge"];
    id.*f.Text = TextOr(ofSensor ? sensor : gauge, f.Key, at, id.*f.Text, max);
    CheckLinkText(id.*f.Text, at[f.Key]);
  }
  if (const json* t = Member(sensor, "targets")) {
    if (!t->is_array() || t->size() > 5)
      top["sensor"]["targets"].Fail("a list of at most five target names is wanted");
    id.Targets.clear();
    for (std::size_t i = 0; i < t->size(); ++i) {
      id.Targets.push_back(Text((*t)[i], top["sensor"]["targets"][i]));
      CheckLinkText(id.Targets.back(), top["sensor"]["targets"][i]);
    }
  }
  return id;
}

}  // namespace

std::unique_ptr<TSimStorage> ParseSimFixture(const std::string& text)
{
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw TSimFixtureError(std::string("not JSON: ") + e.what());
  }
  const TPlace top;
  CheckKeys(root, top,
            {"model", "family", "gauge", "sensor", "session", "clock", "poolSize", "sectors", "active", "directMode",
             "tree"});
  const json* modelJ = Member(root, "model");
  if (!modelJ)
    top.Fail("\"model\" (R10, R20, R30, R100 or R300) is needed");
  const auto model = SimModelFromName(Text(*modelJ, top["model"]));
  if (!model)
    top["model"].Fail("R10, R20, R30, R100 or R300 is wanted");
  const int family = SimModelFamily(*model);
  if (const json* f = Member(root, "family"); f && Integer(*f, top["family"], 0, 1) != family)
    top["family"].Fail("does not match the model");

  const int pool = Member(root, "poolSize") ? static_cast<int>(Integer(root["poolSize"], top["poolSize"], 8, 0xFFFE))
                                            : (family == 1 ? 1024 : 256);
  const int sectors = Member(root, "sectors") ? static_cast<int>(Integer(root["sectors"], top["sectors"], 16, 0xFFFE))
                                              : (family == 1 ? 8192 : 2048);
  auto storage = std::make_unique<TSimStorage>(Identity(root, *model), pool, sectors);
  if (Member(root, "clock")) {
    const TSimDateTime clock = Date(root, "clock", top, kDefaultDate);
    storage->SetClock([clock] { return clock; });
  }

  // "DirectMode" always comes first, at index 2.
  TBuilder builder(*storage);
  json direct = Member(root, "directMode") ? root["directMode"] : json::object();
  if (!direct.is_object())
    top["directMode"].Fail("an object is wanted");
  builder.Batch(0, direct, top["directMode"], "DirectMode");
  if (const json* tree = Member(root, "tree"))
    builder.Items(0, *tree, top["tree"]);

  std::uint16_t handle = 0;
  if (const json* active = Member(root, "active")) {
    const int index = storage->Find(Text(*active, top["active"]));
    if (storage->ActivateBatch(index, handle) != seOk)
      top["active"].Fail("no batch at this path");
  } else {
    storage->ActivateBatch(2, handle);
  }
  storage->SetSession(
      static_cast<std::uint8_t>(Member(root, "session") ? Integer(root["session"], top["session"], 0, 255) : 1));
  return storage;
}

std::unique_ptr<TSimStorage> LoadSimFixture(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw TSimFixtureError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return ParseSimFixture(text.str());
  } catch (const TSimFixtureError& e) {
    throw TSimFixtureError(path + ": " + e.what());
  }
}

std::unique_ptr<TSimStorage> DefaultSimStorage(TSimModel model)
{
  json root = {
      {"model", SimModelName(model)},
      {"tree",
       {{{"dir", "Demo"},
         {"items",
          {{{"batch", "Batch 1"},
            {"created", "2010-03-01T09:15:00"},
            {"parameters", {{"ParHiLim", 120.0}, {"ParLoLim", 80.0}}},
            {"readings", {98.2, 101.5, 99.7, 103.1, 97.4, 100.2, 102.8, 96.9, 99.1, 100.6, 101.9, 98.8}}},
           {{"batch", "Batch 2"}}}}}}},
  };
  return ParseSimFixture(root.dump());
}
