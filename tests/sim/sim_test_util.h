#pragma once

// Small helpers for the storage and command tests: request messages by catalogue code and the
// byte forms of expected replies.

#include "sim/sim_commands.h"
#include "sim/sim_fixture.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes W(std::uint32_t v)
{
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}

inline Bytes L(std::uint32_t v)
{
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

inline Bytes S(const std::string& text)
{
  return {text.begin(), text.end()};
}

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
  Bytes out;
  for (const auto& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A request message: the code as it is on the wire, then the parameter bytes.
inline TBuffer Msg(const std::string& code, const Bytes& params = {})
{
  TBuffer b = TBuffer::Of(TSimGauge::WireCode(code));
  b.Append(params);
  return b;
}

// A gauge serving a storage.
struct TServedGauge {
  explicit TServedGauge(std::unique_ptr<TSimStorage> s) : Storage(std::move(s)) { SimServeStorage(Gauge, *Storage); }
  explicit TServedGauge(const std::string& fixtureJson) : TServedGauge(ParseSimFixture(fixtureJson)) {}

  TSimReply Ask(const std::string& code, const Bytes& params = {}) { return Gauge.Dispatch(Msg(code, params)); }

  std::unique_ptr<TSimStorage> Storage;
  TSimGauge Gauge;
};

// A small four-digit gauge with a fixed clock: 1 ROOT, 2 DirectMode (handle 1), 3 "Plant A",
// 4 its level head, 5 "B1" (handle 2, two readings), 6 "Empty" (handle 3).
inline const char* kSmallR300 = R"({
  "model": "R300", "clock": "2026-12-13T04:30:00", "session": 7,
  "gauge": {"name": "Dicora R300", "serial": "R3-0815", "bootloader": "Dicora Gauge R300 Boot V1.05"},
  "sensor": {"name": "FN 1.5", "serial": "S-4711", "targets": ["Fe", "NFe"]},
  "tree": [
    {"dir": "Plant A", "created": "2009-02-14T10:30:05", "items": [
      {"batch": "B1", "created": "2009-02-14T10:30:05", "changed": "2009-02-15T11:00:00", "user": "Kim",
       "parameters": {"CalTyp": 2, "ParHiLim": 120, "ParLoLim": 80, "ParOffset": null},
       "calibration": [{"slot": 1, "name": "Fe", "type": 2,
                        "points": [{"raw": 1000, "value": 0, "set": true}, {"raw": 2000, "value": 50, "set": true}]}],
       "readings": [160, {"value": 160, "cal": 2, "active": false}]}
    ]},
    {"batch": "Empty"}
  ]
})";

// The same tree on a three-digit gauge.
inline std::string SmallR20()
{
  std::string json = kSmallR300;
  json.replace(json.find("\"R300\""), 6, "\"R20\"");
  json.replace(json.find("\"Dicora Gauge R300"), 18, "\"Dicora Gauge R20 ");
  const std::string drop = ", \"ParOffset\": null";
  json.replace(json.find(drop), drop.size(), ", \"ParOffset\": null, \"ParRough\": 3.5, \"ParBlkSize\": 5");
  return json;
}
