#include "sim/sim_commands.h"

#include "sim/sim_encoding.h"

#include <algorithm>

namespace {

using Bytes = std::vector<std::uint8_t>;

TSimReply Result(TSimError error, Bytes data = {})
{
  return error == seOk ? TSimReply::Ack(std::move(data)) : TSimReply::Nak(error);
}

std::uint16_t Word(const Bytes& p, std::size_t at)
{
  return GetLe16(p.data() + at);
}

std::string Text(const Bytes& p, std::size_t from, std::size_t to)
{
  return {p.begin() + static_cast<long>(from), p.begin() + static_cast<long>(to)};
}

void PutText(Bytes& out, const std::string& text)
{
  out.insert(out.end(), text.begin(), text.end());
}

// The sensor's texts of a batch: its sensor file, or the gauge's sensor when it has none.
std::pair<std::string, std::string> BatchSensor(const TSimStorage& s, std::uint16_t handle)
{
  const TSimFile* file = s.File(kSimSensorFile, handle);
  if (!file || file->Data.size() < 2 * kSimSensorText)
    return {s.Identity().SensorName, s.Identity().SensorSerial};
  const auto text = [&](std::size_t at) {
    const auto* p = file->Data.data() + at;
    return std::string(reinterpret_cast<const char*>(p), std::find(p, p + kSimSensorText, 0) - p);
  };
  return {text(0), text(kSimSensorText)};
}

// GetInfo: device type 'G' (gauge) or 'S' (sensor), then the info letter.
TSimReply GetInfo(const TSimStorage& s, const Bytes& p)
{
  if (p.size() != 2)
    return TSimReply::Nak(seParamCount);
  const TSimIdentity& id = s.Identity();
  if (p[0] == 'S' && p[1] == 'T') {
    // Every target is followed by "<>".
    std::string targets;
    for (const auto& t : id.Targets)
      targets += t + "<>";
    return TSimReply::AckText(targets);
  }
  for (const auto& f : SimIdentityFields())
    if (p[0] == f.Device && p[1] == f.Info)
      return TSimReply::AckText(id.*f.Text);
  return TSimReply::Nak(seRange);
}

// FileTreeGet: function letter ('A', 'P', 'N', 'F', 'L', 'U', 'D'), optionally 'F' for the link
// words, then the tree index. A missing element answers with status 1 and a zero record.
TSimReply TreeGet(const TSimStorage& s, const Bytes& p)
{
  if (p.size() != 3 && p.size() != 4)
    return TSimReply::Nak(seParamCount);
  const bool links = p.size() == 4;
  if (links && p[1] != 'F')
    return TSimReply::Nak(seRange);
  const int from = Word(p, p.size() - 2);
  if (!s.InPool(from))
    return TSimReply::Nak(seRange);
  const int index = s.Navigate(static_cast<char>(p[0]), from);
  const TSimElement& e = s.Element(index);

  Bytes out;
  out.push_back(index == 0 ? 1 : 0);
  // A free element asked for by its own index tells its index, with type 0.
  PutLe16(out, index == 0 && p[0] == 'A' ? static_cast<std::uint32_t>(from) : static_cast<std::uint32_t>(index));
  PutLe16(out, index == 0 ? 0 : e.Typ);
  PutLe16(out, index == 0 ? 0 : e.Handle);
  PutLe32(out, index == 0 ? 0 : PackDateTime(e.Created));
  PutLe32(out, index == 0 ? 0 : PackDateTime(e.Changed));
  if (index != 0)
    PutText(out, e.Name);
  out.push_back(0);
  if (links) {
    // Forward and backward links on the level (the second of each pair is unused), the directory
    // owning the level, the head of a directory's own level.
    for (std::uint32_t w : {e.Next, std::uint16_t{0}, e.Prev, std::uint16_t{0}, e.Parent, e.Child})
      PutLe16(out, index == 0 ? 0 : w);
  }
  return TSimReply::Ack(out);
}

TSimReply TreeGetInfo(const TSimStorage& s, const Bytes& p)
{
  if (p.size() > 1 || (p.size() == 1 && p[0] != 'F'))
    return TSimReply::Nak(seRange);
  const TSimPoolInfo info = s.PoolInfo();
  Bytes out;
  for (std::uint32_t w : {info.FreeSector, info.FreeDataSectors, info.FreePhysicalSectors, info.UsedDataSectors,
                          info.UsedPhysicalSectors, info.OldDataSectors})
    PutLe16(out, w);
  if (p.empty())
    return TSimReply::Ack(out);
  // Addresses of the next free tree, name and date records in the gauge's memory.
  const std::uint32_t free = info.ActTreeFree;
  std::uint32_t freeCount = 0;
  for (int i = 1; i < s.PoolSize(); ++i)
    freeCount += s.Element(i).Typ == etFree ? 1 : 0;
  PutLe16(out, free);
  PutLe32(out, 0x00020000u + free * 32);
  PutLe16(out, freeCount);
  PutLe32(out, 0x00030000u + free * 16);
  PutLe16(out, freeCount);
  PutLe16(out, static_cast<std::uint32_t>(s.PoolSize()));
  PutLe32(out, 0x00040000u + free * 8);
  PutLe32(out, static_cast<std::uint32_t>(s.PoolInfo().FreePhysicalSectors) * kSimSectorSize);
  return TSimReply::Ack(out);
}

TSimReply TreeInsert(TSimStorage& s, const Bytes& p)
{
  if (p.size() < 10)
    return TSimReply::Nak(seParamCount);
  TSimInsert r;
  r.Flags = p[0];
  r.Typ = p[1];
  r.Level = p[2];
  r.TreeIndex1 = Word(p, 3);
  r.TreeIndex2 = Word(p, 5);
  r.Handle = Word(p, 7);
  // The name ends at a zero byte; the user runs to the end.
  const auto zero = std::find(p.begin() + 9, p.end(), 0);
  r.Name.assign(p.begin() + 9, zero);
  if (zero != p.end())
    r.User.assign(zero + 1, p.end());
  std::uint16_t index = 0;
  const TSimError error = s.Insert(r, index);
  Bytes out;
  PutLe16(out, index);
  PutLe16(out, r.Handle);
  return Result(error, out);
}

TSimReply FileAccess(const TSimStorage& s, const Bytes& p)
{
  if (p.size() != 4)
    return TSimReply::Nak(seParamCount);
  const std::uint16_t handle = Word(p, 2);
  Bytes out;
  switch (p[0]) {
    case 'G': {
      std::uint16_t sector = kSimNoSector;
      out.push_back(s.FatSector(p[1], handle, sector) ? 1 : 0);
      PutLe16(out, sector);
      return TSimReply::Ack(out);
    }
    case 'E': {
      // The handle argument is the entry's position in the table.
      const auto entries = s.FatEntries();
      if (handle >= entries.size())
        return TSimReply::Nak(seRange);
      const TSimFatEntry& e = entries[handle];
      out.push_back(e.Typ);
      PutLe16(out, e.Handle);
      PutLe16(out, e.StartSector);
      PutLe16(out, s.File(kSimSensorFile, e.Handle) ? e.Handle : 0);
      return TSimReply::Ack(out);
    }
    case 'O':
    case 'C':
    case 'R':
      return TSimReply::Ack();  // the table is always current here
    default:
      return TSimReply::Nak(seRange);
  }
}

TSimReply ActiveBatch(TSimStorage& s, const Bytes& p)
{
  if (p.size() != 3)
    return TSimReply::Nak(seParamCount);
  Bytes out;
  switch (p[0]) {
    case 'I': {
      const int index = s.ActiveBatch();
      const std::uint16_t handle = index ? s.Element(index).Handle : 0;
      std::uint16_t values = kSimNoSector, params = kSimNoSector;
      if (index) {
        s.FatSector(kSimValuesFile, handle, values);
        s.FatSector(kSimParamFile, handle, params);
      }
      PutLe16(out, static_cast<std::uint32_t>(index));
      PutLe16(out, handle);
      PutLe16(out, values);
      PutLe16(out, params);
      return TSimReply::Ack(out);
    }
    case 'O': {
      std::uint16_t handle = 0;
      const TSimError error = s.ActivateBatch(Word(p, 1), handle);
      PutLe16(out, handle);
      return Result(error, out);
    }
    case 'C':
      s.CloseActiveBatch();
      return TSimReply::Ack();
    default:
      return TSimReply::Nak(seRange);
  }
}

TSimReply QuickInfo(const TSimStorage& s, const Bytes& p)
{
  if (p.size() != 1)
    return TSimReply::Nak(seParamCount);
  // The batch whose file is open.
  int batch = 0;
  if (s.FileOpen())
    for (int i = 1; i < s.PoolSize() && batch == 0; ++i)
      if (s.Element(i).Typ == etBatch && s.Element(i).Handle == s.OpenHandle())
        batch = i;
  if (batch == 0)
    return TSimReply::Nak(seNotActive);
  const TSimElement& e = s.Element(batch);
  Bytes out;
  switch (p[0]) {
    case 'D':
      PutLe32(out, PackDateTime(e.Created));
      PutLe32(out, PackDateTime(e.Changed));
      break;
    case 'U':
      PutText(out, e.User);
      break;
    case 'V': {
      const TSimFile* values = s.File(kSimValuesFile, e.Handle);
      PutLe32(out, values ? static_cast<std::uint32_t>(values->Data.size() / 3) : 0);
      break;
    }
    case 'S': {
      const auto [name, serial] = BatchSensor(s, e.Handle);
      PutText(out, name);
      out.push_back(0);
      PutText(out, serial);
      out.push_back(0);
      break;
    }
    default:
      return TSimReply::Nak(seRange);
  }
  return TSimReply::Ack(out);
}

TSimReply ParamRead(const TSimStorage& s, const Bytes& p)
{
  const auto& defs = s.Params().Defs();
  Bytes out;
  switch (p.size()) {
    case 0:
      // The number of parameters.
      PutLe16(out, static_cast<std::uint32_t>(defs.size()));
      return TSimReply::Ack(out);
    case 1: {
      // The definition at a position.
      if (p[0] >= defs.size())
        return TSimReply::Nak(seRange);
      const TSimParamDef& d = defs[p[0]];
      PutLe16(out, d.Size);
      out.push_back(d.Typ);
      out.push_back(d.ID);
      PutText(out, d.Name);
      return TSimReply::Ack(out);
    }
    case 2: {
      // A value: exactly its bytes.
      const TSimError error = s.ReadParam(p[0], p[1], out);
      return Result(error, out);
    }
    default:
      return TSimReply::Nak(seParamCount);
  }
}

}  // namespace

void SimServeStorage(TSimGauge& gauge, TSimStorage& storage)
{
  gauge.Config().Model = storage.Identity().Model;
  TSimStorage* s = &storage;
  // Each handler runs with the storage locked.
  const auto on = [&gauge, s](const char* code, std::function<TSimReply(TSimStorage&, const Bytes&)> handler) {
    gauge.Register(code, [s, handler = std::move(handler)](const TSimRequest& r) {
      std::lock_guard lock(s->Mutex());
      return handler(*s, r.Params);
    });
  };

  on("G", [](TSimStorage& st, const Bytes& p) { return GetInfo(st, p); });
  on("SP", [](TSimStorage& st, const Bytes& p) {
    if (p.size() != 1 || (p[0] != '0' && p[0] != '1'))
      return TSimReply::Nak(seRange);
    st.SetPCMode(p[0] == '1');
    return TSimReply::Ack();
  });

  // Tree.
  on("*FTGI", [](TSimStorage& st, const Bytes& p) { return TreeGetInfo(st, p); });
  on("*FTG", [](TSimStorage& st, const Bytes& p) { return TreeGet(st, p); });
  on("*FTS", [](TSimStorage& st, const Bytes& p) {
    // With a byte the session number is set to it; without, it is only told.
    if (p.size() > 1)
      return TSimReply::Nak(seParamCount);
    if (p.size() == 1)
      st.SetSession(p[0]);
    return TSimReply::Ack({st.Session()});
  });
  on("*FTR", [](TSimStorage& st, const Bytes& p) {
    if (p.size() < 2)
      return TSimReply::Nak(seParamMissing);
    return Result(st.Rename(Word(p, 0), Text(p, 2, p.size())));
  });
  on("*FTD", [](TSimStorage& st, const Bytes& p) {
    if (p.size() != 2 && p.size() != 3)
      return TSimReply::Nak(seParamCount);
    std::uint8_t status = 0;
    const TSimError error = st.Delete(Word(p, 0), status);
    return Result(error, {status});
  });
  on("*FTI", [](TSimStorage& st, const Bytes& p) { return TreeInsert(st, p); });

  // Files.
  on("*FFH", [](TSimStorage& st, const Bytes&) {
    const std::uint16_t handle = st.FreeHandle();
    if (handle == 0)
      return TSimReply::Nak(seMemoryFull);
    Bytes out;
    PutLe16(out, handle);
    return TSimReply::Ack(out);
  });
  on("*FFN", [](TSimStorage& st, const Bytes& p) {
    if (p.size() != 3)
      return TSimReply::Nak(seParamCount);
    return Result(st.NewFile(p[0], Word(p, 1)));
  });
  on("*FFO", [](TSimStorage& st, const Bytes& p) {
    if (p.size() != 3)
      return TSimReply::Nak(seParamCount);
    std::uint32_t size = 0;
    const TSimError error = st.OpenFile(p[0], Word(p, 1), size);
    Bytes out;
    PutLe32(out, size);
    return Result(error, out);
  });
  on("*FFC", [](TSimStorage& st, const Bytes&) {
    st.CloseFile();
    return TSimReply::Ack();
  });
  on("*FFP", [](TSimStorage& st, const Bytes& p) {
    if (p.size() != 4)
      return TSimReply::Nak(seParamCount);
    return Result(st.SetPosition(GetLe32(p.data())));
  });
  on("*FFR", [](TSimStorage& st, const Bytes& p) {
    if (p.size() != 1)
      return TSimReply::Nak(seParamCount);
    Bytes out;
    const TSimError error = st.ReadFile(std::min<std::size_t>(p[0], kSimReadMax), out);
    return Result(error, out);
  });
  on("*FFW", [](TSimStorage& st, const Bytes& p) { return Result(st.WriteFile(p)); });
  on("*FFE", [](TSimStorage& st, const Bytes&) { return Result(st.EmptyFile()); });
  on("*FFD", [](TSimStorage& st, const Bytes& p) {
    // Handle first, then the file type; deleting what is not there is no error.
    if (p.size() != 3)
      return TSimReply::Nak(seParamCount);
    st.DeleteFile(p[2], Word(p, 0));
    return TSimReply::Ack();
  });
  on("FD", [](TSimStorage& st, const Bytes&) {
    st.Defragment();
    return TSimReply::Ack();
  });

  // Parameters, quick information, allocation table, active batch.
  on("*FPR", [](TSimStorage& st, const Bytes& p) { return ParamRead(st, p); });
  on("*FPW", [](TSimStorage& st, const Bytes& p) {
    if (p.size() < 3)
      return TSimReply::Nak(seParamMissing);
    return Result(st.WriteParam(p[0], p[1], Bytes(p.begin() + 2, p.end())));
  });
  on("*FBQ", [](TSimStorage& st, const Bytes& p) { return QuickInfo(st, p); });
  on("*FA", [](TSimStorage& st, const Bytes& p) { return FileAccess(st, p); });
  on("*FB", [](TSimStorage& st, const Bytes& p) { return ActiveBatch(st, p); });
}
