/*
 * Keeps a gauge's storage in maps and answers the simulated gauge's commands from them. Elements
 * holds directories, batches and the head element each level starts with, by tree index; Levels
 * orders each directory's children, Heads finds its head, and Batches holds contents by handle.
 * Install registers one handler per command code on a TSimGauge, and each handler runs under Lock
 * and is logged. Reading or writing a batch needs a prior *FFO or *FFN, which sets OpenTyp and
 * OpenHandle, and tree changes raise Session. The handlers capture this, so the storage must
 * outlive their use.
 */
#pragma once
// A small gauge storage for the gauge library's own tests, served through the simulated gauge's
// protocol side: tree elements with a head element per level, batches with their parameters and
// readings, the active batch and the session number. (The full simulated gauge lives in sim/.)

#include "gauge/packed_date.h"
#include "gauge/reply_bytes.h"
#include "sim/sim_gauge.h"

#include <bit>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// With HasValues false, *FA reports no readings file and *FFO of type 2 is refused.
// ReportedReadings lets *FBQ 'V' report a count that differs from the readings held.
struct TFakeBatch {
  std::string User = "Tester";
  std::string SensorTyp = "F10", SensorSerial = "S-1";
  std::uint32_t Create = EncodePackedDate(2024, 3, 1, 10, 20, 30);
  std::uint32_t Change = EncodePackedDate(2024, 3, 2, 11, 0, 0);
  std::vector<std::uint8_t> Values;                                         // 3 bytes per reading
  std::map<std::pair<std::string, int>, std::vector<std::uint8_t>> Params;  // (name, index) -> value
  bool HasValues = true;
  int ReportedReadings = -1;  // -1: Values.size() / 3
};

struct TFakeElement {
  int Typ = 0;  // 1 directory, 2 batch, 0 head
  int Handle = 0;
  std::string Name;
  int Parent = 0;  // index of the directory (0: top level)
};

class TFakeStorage {
 public:
  std::mutex Lock;
  std::string Bootloader = "Gauge R300 BL", GaugeName = "R300", GaugeSerial = "G-42";
  std::string SensorName = "F10", SensorSerial = "S-1", Targets = "fe<>nfe<>";
  std::map<int, TFakeElement> Elements;    // by tree index; 1 is the head of the top level
  // Heads are not listed in Levels; a directory's head is found through Heads.
  std::map<int, std::vector<int>> Levels;  // directory index (0 top) -> element indexes in order
  std::map<int, int> Heads;                // directory index -> its head element
  std::map<int, TFakeBatch> Batches;       // by handle
  // *FPR and *FPW address a parameter by id n, meaning ParamNames[n - 1]: id 4 is ParHiLim.
  std::vector<std::string> ParamNames;     // position = id
  // Answered to *FTS and raised by Touch on each delete, rename and insert in the tree.
  std::uint8_t Session = 1;
  int ActiveIndex = 0;
  // Generated indexes start at 100 and handles at 50; a directory takes two indexes, one for
  // itself and one for its head.
  int NextIndex = 100, NextHandle = 50;
  // OpenTyp 2 opens the readings of OpenHandle for *FFR, and 3 its info and parameters for *FBQ,
  // *FPR and *FPW; 0 means nothing is open.
  int OpenTyp = 0, OpenHandle = 0;
  std::size_t ReadPos = 0;
  bool PCMode = false;
  std::vector<std::string> Log;  // the commands received, by code
  // Compared with ReadPos in bytes: with 3, the first three-byte reading is read and the next *FFR
  // gets no answer.
  int FailReadAfter = -1;        // FileRead answers silently from this read on
  std::vector<int> DeleteOrder;  // tree indexes of FileTreeDelete requests
  int KeepIndex = -1;            // FileTreeDelete answers for this element but leaves it
  // The tree insert's answer is lost (it outlasted the time-out); with InsertFails nothing is inserted.
  bool SilentInsert = false, InsertFails = false;
  int FailDefinition = -1;  // the position whose parameter definition cannot be read

  TFakeStorage()
  {
    ParamNames = {"CalTyp",  "ParRough",  "ParBlkSize",  "ParHiLim",    "ParLoLim",    "ParOffset",
                  "CalName", "CalAvail",  "CalPnt0",     "CalPnt1",     "CalPnt2",     "CalPnt3",
                  "CalPnt4", "ParTarget", "ParMeasMode", "ParStatMode", "ParMeasTime", "ParMeasScr"};
    Elements[1] = {0, 0, "", 0};
    Heads[0] = 1;
    Levels[0] = {};
  }

  // Appends the directory to its parent's level and gives it a head and an empty level; from
  // NextIndex 100 the directory is 100 and its head 101.
  int AddDir(int parent, const std::string& name)
  {
    const int idx = NextIndex++;
    Elements[idx] = {1, 0, name, parent};
    Levels[parent].push_back(idx);
    const int head = NextIndex++;
    Elements[head] = {0, 0, "", idx};
    Heads[idx] = head;
    Levels[idx] = {};
    return idx;
  }
  // An index of 0 takes the next free index; a handle is always drawn from NextHandle, and the
  // batch is stored under it.
  int AddBatch(int parent, const std::string& name, TFakeBatch batch, int index = 0)
  {
    const int idx = index ? index : NextIndex++;
    const int handle = NextHandle++;
    Elements[idx] = {2, handle, name, parent};
    Levels[parent].push_back(idx);
    Batches[handle] = std::move(batch);
    return idx;
  }
  static std::vector<std::uint8_t> Float(float f)
  {
    TBuffer b;
    PushFloat(b, f);
    return {b.View().begin(), b.View().end()};
  }
  // A batch with limits, one calibration and `count` readings.
  static TFakeBatch MakeBatch(int count, bool fourDigit = true)
  {
    TFakeBatch b;
    b.Params[{"CalTyp", 0}] = {2};
    b.Params[{"ParHiLim", 0}] = Float(120);
    b.Params[{"ParLoLim", 0}] = Float(80);
    b.Params[{"ParOffset", 0}] = Float(1.5f);
    if (!fourDigit) {
      b.Params[{"ParRough", 0}] = Float(2);
      b.Params[{"ParBlkSize", 0}] = {5};
    }
    for (int slot = 1; slot <= 5; ++slot) {
      const std::string name = "Cal" + std::to_string(slot);
      b.Params[{"CalName", slot}] = std::vector<std::uint8_t>(name.begin(), name.end());
      b.Params[{"CalName", slot}].push_back(0);
      b.Params[{"CalTyp", slot}] = {2, 0};
      b.Params[{"CalAvail", slot}] = {static_cast<std::uint8_t>(slot == 1 ? 1 : 0)};
      for (int p = 0; p <= 4; ++p) {
        // Each point is p * 10, three zero bytes, the float p * 25 as PushFloat writes it, then 2
        // for points 0 and 1 and 0 for the rest.
        std::vector<std::uint8_t> pt = {static_cast<std::uint8_t>(p * 10), 0, 0, 0};
        auto f = Float(static_cast<float>(p * 25));
        pt.insert(pt.end(), f.begin(), f.end());
        pt.push_back(p < 2 ? 2 : 0);
        b.Params[{"CalPnt" + std::to_string(p), slot}] = pt;
      }
    }
    for (int i = 0; i < count; ++i) {
      // A reading of the three-byte form: value 100 + i % 7 as a short float.
      const float value = 100.0f + static_cast<float>(i % 7);
      const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
      // The exponent field less 119 fills the low six bits of b2 with 0x40 set, b1 takes float
      // bits 15 to 22, and b0 takes bits 8 to 14 shifted left once. For 100.0f (0x42C80000) this
      // gives b2 0x4E, b1 0x90 and b0 0.
      const std::uint32_t exponent = ((bits >> 23) & 0xFF) - 119;
      const std::uint8_t b2 = static_cast<std::uint8_t>(0x40 | (exponent & 0x3F));
      const std::uint8_t b1 = static_cast<std::uint8_t>((bits >> 15) & 0xFF);
      const std::uint8_t b0 = static_cast<std::uint8_t>(((bits >> 8) & 0x7F) << 1);
      b.Values.insert(b.Values.end(), {b0, b1, b2});
    }
    return b;
  }

  void Install(TSimGauge& g);
  void Touch() { ++Session; }

 private:
  TSimReply Element(int idx, std::uint8_t status = 0);
};

// Builds a tree element answer: status, then index, type and handle as little-endian words, two
// fixed packed dates, the NUL-ended name and six zero words. An unknown index gives all zeros with
// index 0.
inline TSimReply TFakeStorage::Element(int idx, std::uint8_t status)
{
  std::vector<std::uint8_t> r = {status};
  const auto it = Elements.find(idx);
  const TFakeElement e = it == Elements.end() ? TFakeElement{} : it->second;
  const auto w = [&](unsigned v) {
    r.push_back(static_cast<std::uint8_t>(v & 0xFF));
    r.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto l = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      r.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  w(it == Elements.end() ? 0u : static_cast<unsigned>(idx));
  w(static_cast<unsigned>(e.Typ));
  w(static_cast<unsigned>(e.Handle));
  l(EncodePackedDate(2024, 1, 1, 0, 0, 0));
  l(EncodePackedDate(2024, 1, 2, 0, 0, 0));
  r.insert(r.end(), e.Name.begin(), e.Name.end());
  r.push_back(0);
  for (int i = 0; i < 6; ++i)
    w(0);
  return TSimReply::Ack(r);
}

inline void TFakeStorage::Install(TSimGauge& g)
{
  // Wraps each handler so it runs under Lock, logs its code and sees only the request's
  // parameters.
  auto on = [&](const std::string& code, std::function<TSimReply(const std::vector<std::uint8_t>&)> fn) {
    g.Register(code, [this, code, fn](const TSimRequest& r) {
      std::lock_guard lk(Lock);
      Log.push_back(code);
      return fn(r.Params);
    });
  };
  // Reads a little-endian word at byte `at`, or gives 0 when fewer than two bytes remain.
  const auto word = [](const std::vector<std::uint8_t>& p, std::size_t at) {
    return at + 1 < p.size() ? static_cast<int>(p[at] | p[at + 1] << 8) : 0;
  };
  on("G", [this](const std::vector<std::uint8_t>& p) {
    if (p.size() < 2)
      return TSimReply::Nak(kNakDataError);
    // The first two parameter bytes pick a text, e.g. "GS" the gauge serial; an unknown key gets a
    // data-error NAK.
    const std::string key{static_cast<char>(p[0]), static_cast<char>(p[1])};
    const std::map<std::string, std::string> info = {{"GN", GaugeName},  {"GS", GaugeSerial},  {"GB", Bootloader},
                                                     {"SN", SensorName}, {"SS", SensorSerial}, {"ST", Targets}};
    const auto it = info.find(key);
    return it == info.end() ? TSimReply::Nak(kNakDataError) : TSimReply::AckText(it->second);
  });
  on("SP", [this](const std::vector<std::uint8_t>& p) {
    PCMode = !p.empty() && p[0] == '1';
    return TSimReply::Ack();
  });
  on("*FTS", [this](const std::vector<std::uint8_t>&) { return TSimReply::Ack({Session}); });
  on("*FTG", [this, word](const std::vector<std::uint8_t>& p) {
    // The function letters, then the index word.
    const std::size_t i = p.size() >= 2 ? p.size() - 2 : 0;
    const std::string fn(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(i));
    const int idx = word(p, i);
    // A and AF return the element itself. D returns a directory's head, or status 1 when idx has
    // none. N returns the next element in the level, or the first when idx is a head, with status
    // 1 at the end or for an unknown index.
    if (fn == "A" || fn == "AF")
      return Element(idx);
    if (fn == "D") {
      const auto h = Heads.find(idx);
      return h == Heads.end() ? Element(0, 1) : Element(h->second);
    }
    if (fn == "N") {
      const auto e = Elements.find(idx);
      if (e == Elements.end())
        return Element(0, 1);
      const int level = e->second.Typ == 0 ? e->second.Parent : e->second.Parent;
      const auto& items = Levels[level];
      if (e->second.Typ == 0)
        return items.empty() ? Element(0, 1) : Element(items.front());
      for (std::size_t k = 0; k + 1 < items.size(); ++k)
        if (items[k] == idx)
          return Element(items[k + 1]);
      return Element(0, 1);
    }
    return TSimReply::Nak(kNakDataError);
  });
  on("*FA", [this, word](const std::vector<std::uint8_t>& p) {
    if (p.empty() || p[0] != 'G')
      return TSimReply::Ack();
    const int typ = p.size() > 1 ? p[1] : 0;
    const int handle = word(p, 2);
    const auto b = Batches.find(handle);
    // Only 'G' queries get data; a type-2 query also needs HasValues, and a missing file gets 0,
    // 0xFF, 0xFF.
    const bool has = b != Batches.end() && (typ != 2 || b->second.HasValues);
    return has ? TSimReply::Ack({1, 0x10, 0}) : TSimReply::Ack({0, 0xFF, 0xFF});
  });
  on("*FFO", [this, word](const std::vector<std::uint8_t>& p) {
    const int typ = p.empty() ? 0 : p[0];
    const int handle = word(p, 1);
    const auto b = Batches.find(handle);
    if (b == Batches.end() || (typ == 2 && !b->second.HasValues))
      return TSimReply::Nak(kNakDataError);
    OpenTyp = typ;
    OpenHandle = handle;
    ReadPos = 0;
    // Readings report their byte count and other types 64, as four bytes with the top one 0: 30
    // readings give 90, 0, 0, 0.
    const auto size = static_cast<std::uint32_t>(typ == 2 ? b->second.Values.size() : 64);
    return TSimReply::Ack({static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                           static_cast<std::uint8_t>(size >> 16), 0});
  });
  on("*FFC", [this](const std::vector<std::uint8_t>&) {
    OpenTyp = 0;
    return TSimReply::Ack();
  });
  on("*FFR", [this](const std::vector<std::uint8_t>& p) {
    if (OpenTyp != 2)
      return TSimReply::Nak(kNakDataError);
    if (FailReadAfter >= 0 && static_cast<int>(ReadPos) >= FailReadAfter)
      return TSimReply::Silent();
    const auto& v = Batches[OpenHandle].Values;
    // p[0] is the most bytes wanted, and fewer are sent near the end: with 9 bytes held and
    // ReadPos 6, a request for 6 gets 3, and every later one gets none.
    const std::size_t n = std::min<std::size_t>(p.empty() ? 0 : p[0], v.size() - std::min(ReadPos, v.size()));
    std::vector<std::uint8_t> data(v.begin() + static_cast<std::ptrdiff_t>(ReadPos),
                                   v.begin() + static_cast<std::ptrdiff_t>(ReadPos + n));
    ReadPos += n;
    return TSimReply::Ack(data);
  });
  on("*FBQ", [this](const std::vector<std::uint8_t>& p) {
    if (OpenTyp != 3 || p.empty())
      return TSimReply::Nak(kNakDataError);
    const TFakeBatch& b = Batches[OpenHandle];
    std::vector<std::uint8_t> r;
    const auto l = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i)
        r.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // D sends both dates, U the user, V the reading count, and S the sensor type and serial, each
    // NUL-ended; any other letter gets an empty answer.
    switch (p[0]) {
      case 'D':
        l(b.Create);
        l(b.Change);
        break;
      case 'U':
        return TSimReply::AckText(b.User);
      case 'V':
        l(static_cast<std::uint32_t>(b.ReportedReadings >= 0 ? b.ReportedReadings : b.Values.size() / 3));
        break;
      case 'S':
        r.insert(r.end(), b.SensorTyp.begin(), b.SensorTyp.end());
        r.push_back(0);
        r.insert(r.end(), b.SensorSerial.begin(), b.SensorSerial.end());
        r.push_back(0);
        break;
      default:
        break;
    }
    return TSimReply::Ack(r);
  });
  on("*FPR", [this](const std::vector<std::uint8_t>& p) {
    // No parameters gives the count of names. One byte gives the definition at that 0-based
    // position: 4, 0, 1, position + 1, then the name. Two bytes give the open batch's value for id
    // and slot, or NAK '2' when absent.
    if (p.empty())
      return TSimReply::Ack({static_cast<std::uint8_t>(ParamNames.size()), 0});
    if (p.size() == 1) {
      if (p[0] >= ParamNames.size() || p[0] == FailDefinition)
        return TSimReply::Nak('2');
      std::vector<std::uint8_t> r = {4, 0, 1, static_cast<std::uint8_t>(p[0] + 1)};
      r.insert(r.end(), ParamNames[p[0]].begin(), ParamNames[p[0]].end());
      return TSimReply::Ack(r);
    }
    const std::size_t id = p[0];
    if (OpenTyp != 3 || id < 1 || id > ParamNames.size())
      return TSimReply::Nak('2');
    const auto& params = Batches[OpenHandle].Params;
    const auto it = params.find({ParamNames[id - 1], p[1]});
    return it == params.end() ? TSimReply::Nak('2') : TSimReply::Ack(it->second);
  });
  on("*FPW", [this](const std::vector<std::uint8_t>& p) {
    if (OpenTyp != 3 || p.size() < 3 || p[0] < 1 || p[0] > ParamNames.size())
      return TSimReply::Nak('2');
    // Bytes from the third on become the value of parameter id p[0] at slot p[1], replacing any
    // earlier one.
    Batches[OpenHandle].Params[{ParamNames[p[0] - 1u], p[1]}] = std::vector<std::uint8_t>(p.begin() + 2, p.end());
    return TSimReply::Ack();
  });
  on("*FTD", [this, word](const std::vector<std::uint8_t>& p) {
    const int idx = word(p, 0);
    DeleteOrder.push_back(idx);
    const auto e = Elements.find(idx);
    // Every request is recorded in DeleteOrder. The answer is 0 for an unknown index or a head, 1
    // for a non-empty directory or KeepIndex, and 2 when removed; the batch stays in Batches.
    if (e == Elements.end() || e->second.Typ == 0)
      return TSimReply::Ack({0});
    if ((e->second.Typ == 1 && !Levels[idx].empty()) || idx == KeepIndex)
      return TSimReply::Ack({1});
    auto& items = Levels[e->second.Parent];
    items.erase(std::remove(items.begin(), items.end(), idx), items.end());
    Elements.erase(e);
    Touch();
    return TSimReply::Ack({2});
  });
  on("*FTR", [this, word](const std::vector<std::uint8_t>& p) {
    const int idx = word(p, 0);
    if (!Elements.count(idx))
      return TSimReply::Nak(kNakDataError);
    Elements[idx].Name = std::string(p.begin() + 2, p.end());
    Touch();
    return TSimReply::Ack();
  });
  on("*FTGI", [this](const std::vector<std::uint8_t>&) {
    std::vector<std::uint8_t> r(36, 0);
    // The 36-byte answer is zero except for NextIndex, little-endian at bytes 12 and 13.
    r[12] = static_cast<std::uint8_t>(NextIndex & 0xFF);
    r[13] = static_cast<std::uint8_t>(NextIndex >> 8);
    return TSimReply::Ack(r);
  });
  on("*FTI", [this, word](const std::vector<std::uint8_t>& p) {
    if (p.size() < 10)
      return TSimReply::Nak(kNakDataError);
    if (InsertFails)
      return TSimReply::Silent();
    // Layout: flags, type, an unread byte, reference index, the index to insert before, the
    // handle, then the NUL-ended name from byte 9.
    const int flags = p[0], typ = p[1], idx1 = word(p, 3), idx2 = word(p, 5), handle = word(p, 7);
    std::string name;
    std::size_t i = 9;
    while (i < p.size() && p[i] != 0)
      name += static_cast<char>(p[i++]);
    int parent = 0;
    // Flags 1 inserts inside idx1. Otherwise the element goes beside idx1 in its parent, or at the
    // top level when idx1 is unknown.
    if (flags == 1)
      parent = idx1;
    else if (Elements.count(idx1))
      parent = Elements[idx1].Parent;
    const int idx = NextIndex++;
    Elements[idx] = {typ, typ == 2 ? handle : 0, name, parent};
    auto& items = Levels[parent];
    auto at = std::find(items.begin(), items.end(), idx2);
    // An idx2 of 0 appends; an idx2 not in the level also appends, since find returns end.
    items.insert(idx2 == 0 ? items.end() : at, idx);
    if (typ == 1) {
      const int head = NextIndex++;
      Elements[head] = {0, 0, "", idx};
      Heads[idx] = head;
    }
    Touch();
    if (SilentInsert)
      return TSimReply::Silent();
    // Non-batch elements report handle 0xFFFF.
    const int h = typ == 2 ? handle : 0xFFFF;
    return TSimReply::Ack({static_cast<std::uint8_t>(idx), static_cast<std::uint8_t>(idx >> 8),
                           static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8)});
  });
  on("*FFH", [this](const std::vector<std::uint8_t>&) {
    const int h = NextHandle++;
    return TSimReply::Ack({static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8)});
  });
  on("*FFN", [this, word](const std::vector<std::uint8_t>& p) {
    const int typ = p.empty() ? 0 : p[0], handle = word(p, 1);
    // operator[] creates the batch when the handle is new. Type 2 empties its readings, type 3 its
    // parameters, and the batch is left open.
    auto& b = Batches[handle];
    if (typ == 2) {
      b.Values.clear();
      b.HasValues = true;
    } else if (typ == 3) {
      b.Params.clear();
    }
    OpenTyp = typ;
    OpenHandle = handle;
    return TSimReply::Ack();
  });
  on("*FFD", [this, word](const std::vector<std::uint8_t>& p) {
    const int handle = word(p, 0);
    // A third byte of 2 marks the batch as having no readings; the answer is an ACK either way.
    if (p.size() > 2 && p[2] == 2)
      Batches[handle].HasValues = false;
    return TSimReply::Ack();
  });
  on("*FB", [this, word](const std::vector<std::uint8_t>& p) {
    if (p.empty())
      return TSimReply::Nak(kNakDataError);
    const int idx = word(p, 1);
    if (p[0] == 'I') {
      const int h = Elements.count(ActiveIndex) ? Elements[ActiveIndex].Handle : 0;
      return TSimReply::Ack({static_cast<std::uint8_t>(ActiveIndex), static_cast<std::uint8_t>(ActiveIndex >> 8),
                             static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8), 0, 0, 0, 0});
    }
    if (p[0] == 'O') {
      if (!Elements.count(idx) || Elements[idx].Typ != 2)
        return TSimReply::Nak(kNakDataError);
      ActiveIndex = idx;
      const int h = Elements[idx].Handle;
      return TSimReply::Ack({static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8)});
    }
    if (p[0] == 'C')
      ActiveIndex = 0;
    return TSimReply::Ack();
  });
}
