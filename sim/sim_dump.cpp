#include "sim/sim_dump.h"

#include "batch/cp1252.h"
#include "batch/reading.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using json = nlohmann::ordered_json;

std::string Utf8(const std::string& text)
{
  return Cp1252ToUtf8(text);
}

std::string DateText(const TSimDateTime& t)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
  return buf;
}

json Float(const std::uint8_t* p)
{
  const std::uint32_t bits = GetLe32(p);
  float f = 0;
  std::memcpy(&f, &bits, sizeof f);
  return std::isnan(f) ? json(nullptr) : json(static_cast<double>(f));
}

json Entry(const TSimParamDef& d, const std::uint8_t* p)
{
  switch (d.Typ) {
    case ptWord:
      return GetLe16(p);
    case ptLong:
      return static_cast<std::int32_t>(GetLe32(p));
    case ptFloat:
      return Float(p);
    case ptText:
      return Utf8(std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), d.Size)));
    case ptPoint:
      return {{"raw", static_cast<std::int32_t>(GetLe32(p))}, {"value", Float(p + 4)}, {"flag", p[8]}};
    default:
      return p[0];
  }
}

json Parameters(const TSimParamTable& table, const TSimFile* file)
{
  json out = json::object();
  if (!file || file->Data.size() < table.FileSize())
    return out;
  for (const auto& d : table.Defs()) {
    const std::uint8_t* p = file->Data.data() + d.Offset;
    if (d.Count == 1) {
      out[d.Name] = Entry(d, p);
      continue;
    }
    json list = json::array();
    for (int i = 0; i < d.Count; ++i)
      list.push_back(Entry(d, p + static_cast<std::size_t>(i) * d.Size));
    out[d.Name] = std::move(list);
  }
  return out;
}

void Batches(const TSimStorage& s, int dir, const std::string& path, json& out)
{
  for (int index : s.Children(dir)) {
    const TSimElement& e = s.Element(index);
    const std::string name = path + Utf8(e.Name);
    if (e.Typ == etDirectory) {
      Batches(s, index, name + "/", out);
      continue;
    }
    if (e.Typ != etBatch)
      continue;
    std::uint16_t sector = 0;
    const TSimFile* values = s.File(kSimValuesFile, e.Handle);
    const TSimFile* sensor = s.File(kSimSensorFile, e.Handle);
    json b;
    b["Path"] = name;
    b["Index"] = index;
    b["Handle"] = e.Handle;
    b["Empty"] = !s.FatSector(kSimValuesFile, e.Handle, sector);
    b["User"] = Utf8(e.User);
    b["Created"] = DateText(e.Created);
    b["Changed"] = DateText(e.Changed);
    if (sensor && sensor->Data.size() >= 2 * kSimSensorText) {
      const char* p = reinterpret_cast<const char*>(sensor->Data.data());
      b["SensorTyp"] = Utf8(std::string(p, strnlen(p, kSimSensorText)));
      b["SensorSerial"] = Utf8(std::string(p + kSimSensorText, strnlen(p + kSimSensorText, kSimSensorText)));
    }
    b["Parameters"] = Parameters(s.Params(), s.File(kSimParamFile, e.Handle));
    json readings = json::array();
    if (values)
      for (std::size_t i = 0; i + 3 <= values->Data.size(); i += 3) {
        const std::uint8_t* b = values->Data.data() + i;
        const TReading r = DecodeGaugeReading(b[0], b[1], b[2]);
        readings.push_back({{"value", r.Value}, {"cal", r.CalIndex}, {"active", r.IsActive()}});
      }
    b["Readings"] = std::move(readings);
    out.push_back(std::move(b));
  }
}

}  // namespace

std::string SimStorageToJson(const TSimStorage& s)
{
  const TSimIdentity& id = s.Identity();
  json root;
  root["Model"] = SimModelName(id.Model);
  root["Family"] = s.Family();
  // The identity as a fixture names it.
  json gauge = json::object(), sensor = json::object();
  for (const auto& f : SimIdentityFields())
    (f.Device == 'S' ? sensor : gauge)[f.Key] = Utf8(id.*f.Text);
  json targets = json::array();
  for (const auto& t : id.Targets)
    targets.push_back(Utf8(t));
  sensor["targets"] = std::move(targets);
  root["gauge"] = std::move(gauge);
  root["sensor"] = std::move(sensor);
  root["Session"] = s.Session();
  root["ActiveBatch"] = s.ActiveBatch();
  json batches = json::array();
  Batches(s, 0, "", batches);
  root["Batches"] = std::move(batches);
  return root.dump(1);
}
