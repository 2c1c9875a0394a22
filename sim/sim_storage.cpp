#include "sim/sim_storage.h"

#include <algorithm>
#include <utility>

namespace {

const TSimElement kFreeElement{};

std::string Cut(const std::string& s, std::size_t n)
{
  return s.size() > n ? s.substr(0, n) : s;
}

int SectorsFor(std::size_t bytes)
{
  return static_cast<int>((bytes + kSimSectorSize - 1) / kSimSectorSize);
}

}  // namespace

TSimStorage::TSimStorage(TSimIdentity identity, int poolSize, int sectorCount)
    : FIdentity(std::move(identity)), FPool(static_cast<std::size_t>(std::max(poolSize, 3))), FSectorCount(sectorCount)
{
  // Element 1 heads the top level.
  At(1).Typ = etLevelHead;
  At(1).Name = "ROOT";
}

const TSimElement& TSimStorage::Element(int index) const
{
  return InPool(index) ? FPool[static_cast<std::size_t>(index)] : kFreeElement;
}

int TSimStorage::FreeIndex() const
{
  for (int i = 1; i < PoolSize(); ++i)
    if (FPool[static_cast<std::size_t>(i)].Typ == etFree)
      return i;
  return PoolSize();
}

int TSimStorage::LevelHead(int directory) const
{
  return directory == 0 ? 1 : Element(directory).Child;
}

int TSimStorage::Navigate(char function, int index) const
{
  const TSimElement& e = Element(index);
  if (e.Typ == etFree)
    return 0;
  switch (function) {
    case 'A':
      return index;
    case 'N':
      return e.Next;
    case 'P':
      return e.Prev;
    case 'U':
      return e.Parent;
    case 'D':
      return e.Typ == etDirectory ? e.Child : 0;
    case 'F':
      return e.Typ == etLevelHead ? index : LevelHead(e.Parent);
    case 'L': {
      int last = e.Typ == etLevelHead ? index : LevelHead(e.Parent);
      while (Element(last).Next != 0)
        last = Element(last).Next;
      return last;
    }
    default:
      return 0;
  }
}

std::vector<int> TSimStorage::Children(int directory) const
{
  std::vector<int> out;
  const int head = LevelHead(directory);
  if (head == 0)
    return out;
  for (int i = Element(head).Next; i != 0; i = Element(i).Next)
    out.push_back(i);
  return out;
}

int TSimStorage::Find(const std::string& path) const
{
  int dir = 0, found = 0;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    found = 0;
    for (int i : Children(dir))
      if (Element(i).Name == name) {
        found = i;
        break;
      }
    if (found == 0 || slash == std::string::npos)
      return found;
    dir = found;
    start = slash + 1;
  }
  return found;
}

int TSimStorage::Allocate()
{
  const int index = FreeIndex();
  return index < PoolSize() ? index : 0;
}

void TSimStorage::Link(int index, int after)
{
  TSimElement& e = At(index);
  TSimElement& a = At(after);
  e.Parent = a.Parent;  // a head's parent is the directory owning its level, as for the others
  e.Prev = static_cast<std::uint16_t>(after);
  e.Next = a.Next;
  if (a.Next != 0)
    At(a.Next).Prev = static_cast<std::uint16_t>(index);
  a.Next = static_cast<std::uint16_t>(index);
}

void TSimStorage::Unlink(int index)
{
  TSimElement& e = At(index);
  if (e.Prev != 0)
    At(e.Prev).Next = e.Next;
  if (e.Next != 0)
    At(e.Next).Prev = e.Prev;
  e.Prev = e.Next = 0;
}

void TSimStorage::Free(int index)
{
  At(index) = TSimElement{};
}

void TSimStorage::Changed()
{
  ++FSession;
}

int TSimStorage::Append(int directory, std::uint8_t typ, const std::string& name, std::uint16_t handle,
                        const TSimDateTime& created, const TSimDateTime& changed, const std::string& user)
{
  const int head = LevelHead(directory);
  const int index = Allocate();
  if (head == 0 || index == 0)
    return 0;
  TSimElement& e = At(index);
  e.Typ = typ;  // taken before the head is allocated
  e.Handle = typ == etDirectory ? kSimDirHandle : handle;
  e.Name = Cut(name, kSimNameMax);
  e.User = Cut(user, kSimNameMax);
  e.Created = created;
  e.Changed = changed;
  if (typ == etDirectory) {
    const int sub = Allocate();
    if (sub == 0) {
      Free(index);
      return 0;
    }
    At(sub).Typ = etLevelHead;
    At(sub).Name = "LINK";
    At(sub).Parent = static_cast<std::uint16_t>(index);
    At(index).Child = static_cast<std::uint16_t>(sub);
  }
  Link(index, Navigate('L', head));
  return index;
}

int TSimStorage::BatchOf(std::uint16_t handle) const
{
  for (int i = 1; i < PoolSize(); ++i)
    if (Element(i).Typ == etBatch && Element(i).Handle == handle)
      return i;
  return 0;
}

bool TSimStorage::HandleInUse(std::uint16_t handle) const
{
  if (BatchOf(handle) != 0)
    return true;
  for (const auto& [key, file] : FFiles)
    if (key.second == handle)
      return true;
  return false;
}

std::uint16_t TSimStorage::FreeHandle() const
{
  for (std::uint32_t h = 1; h < kSimDirHandle; ++h)
    if (!HandleInUse(static_cast<std::uint16_t>(h)))
      return static_cast<std::uint16_t>(h);
  return 0;
}

bool TSimStorage::Protected(int index) const
{
  const TSimElement& e = Element(index);
  return index == 1 || e.Typ == etLevelHead || (index == 2 && e.Name == "DirectMode");
}

TSimError TSimStorage::Insert(const TSimInsert& r, std::uint16_t& index)
{
  // Only the R300 builds its tree from the PC; the other models keep the batches they were given.
  if (FIdentity.Model != TSimModel::R300)
    return seNotImplemented;
  if (r.Typ != etDirectory && r.Typ != etBatch)
    return seRange;
  if (r.Name.empty())
    return seParamMissing;
  int after = 0;
  if (r.Flags & 1) {
    if (Element(r.TreeIndex1).Typ != etDirectory)
      return seRange;
    after = Element(r.TreeIndex1).Child;
  } else {
    if (Element(r.TreeIndex1).Typ == etFree)
      return seRange;
    after = r.TreeIndex1;
  }
  if (r.Typ == etBatch && (r.Handle == 0 || r.Handle == kSimDirHandle))
    return seRange;
  if (r.Typ == etBatch && BatchOf(r.Handle) != 0)
    return seNotAllowed;
  const int needed = r.Typ == etDirectory ? 2 : 1;
  int free = 0;
  for (const auto& e : FPool)
    free += e.Typ == etFree ? 1 : 0;
  if (free - 1 < needed)  // element 0 is never used
    return seMemoryFull;

  const int element = Allocate();
  TSimElement& e = At(element);
  e.Typ = r.Typ;
  e.Handle = r.Typ == etDirectory ? kSimDirHandle : r.Handle;
  e.Name = Cut(r.Name, kSimNameMax);
  e.User = Cut(r.User, kSimNameMax);
  e.Created = e.Changed = Now();
  if (r.Typ == etDirectory) {
    const int sub = Allocate();
    At(sub).Typ = etLevelHead;
    At(sub).Name = "LINK";
    At(sub).Parent = static_cast<std::uint16_t>(element);
    At(element).Child = static_cast<std::uint16_t>(sub);
  }
  if (r.Typ == etBatch)
    SetFile(kSimSensorFile, r.Handle, SensorFile(FIdentity.SensorName, FIdentity.SensorSerial));
  Link(element, after);
  index = static_cast<std::uint16_t>(element);
  Changed();
  return seOk;
}

TSimError TSimStorage::Delete(int index, std::uint8_t& status)
{
  const TSimElement& e = Element(index);
  if (e.Typ == etFree)
    return seRange;
  if (Protected(index))
    return seNotAllowed;

  if (Family() == 0) {
    // The batches of a three-digit gauge are fixed slots: deleting one clears it, and the cleared
    // batch becomes the active one, ready to be measured into. Its directories stay as they are.
    if (e.Typ != etBatch)
      return seNotAllowed;
    ClearBatchFiles(e.Handle);
    At(index).User.clear();
    At(index).Changed = Now();
    FActive = index;
    status = 1;
    Changed();
    return seOk;
  }

  if (e.Typ == etDirectory && Element(e.Child).Next != 0)
    return seNotAllowed;  // its content goes first
  if (e.Typ == etBatch) {
    const std::uint16_t handle = e.Handle;
    for (int typ : {kSimValuesFile, kSimParamFile, kSimSensorFile})
      DeleteFile(typ, handle);
  }
  if (e.Typ == etDirectory)
    Free(e.Child);
  Unlink(index);
  Free(index);
  if (FActive == index)
    FActive = Element(2).Typ == etBatch ? 2 : 0;
  status = 2;
  Changed();
  return seOk;
}

TSimError TSimStorage::Rename(int index, const std::string& name)
{
  if (FIdentity.Model != TSimModel::R300)
    return seNotImplemented;
  if (name.empty())
    return seParamMissing;
  if (Element(index).Typ == etFree)
    return seRange;
  if (Protected(index))
    return seNotAllowed;
  At(index).Name = Cut(name, kSimNameMax);
  At(index).Changed = Now();
  Changed();
  return seOk;
}

// --- Files --------------------------------------------------------------------------------------

const TSimFile* TSimStorage::File(int typ, std::uint16_t handle) const
{
  const auto it = FFiles.find({typ, handle});
  return it == FFiles.end() ? nullptr : &it->second;
}

TSimFile* TSimStorage::MutableFile(int typ, std::uint16_t handle)
{
  const auto it = FFiles.find({typ, handle});
  return it == FFiles.end() ? nullptr : &it->second;
}

int TSimStorage::UsedSectors() const
{
  int used = 0;
  for (const auto& [key, file] : FFiles)
    used += file.Sectors;
  return used;
}

void TSimStorage::Defragment()
{
  // Files move together in allocation-table order; the space of deleted files becomes free.
  int next = 0;
  for (auto& [key, file] : FFiles) {
    if (file.Sectors == 0)
      continue;
    file.StartSector = static_cast<std::uint16_t>(next);
    next += file.Sectors;
  }
  FFreeSector = next;
  FOldSectors = 0;
}

bool TSimStorage::Allocate(TSimFile& file)
{
  const int needed = SectorsFor(file.Data.size());
  if (needed <= file.Sectors)
    return true;
  const int more = needed - file.Sectors;
  if (FFreeSector + more > FSectorCount) {
    if (UsedSectors() + more > FSectorCount)
      return false;
    Defragment();
  }
  // A growing file takes further sectors from the free pointer; only its first one is recorded.
  if (file.Sectors == 0)
    file.StartSector = static_cast<std::uint16_t>(FFreeSector);
  FFreeSector += more;
  file.Sectors = needed;
  file.Erased = false;
  return true;
}

void TSimStorage::Release(TSimFile& file)
{
  FOldSectors += file.Sectors;
  file.Sectors = 0;
  file.StartSector = kSimNoSector;
}

void TSimStorage::SetFile(int typ, std::uint16_t handle, std::vector<std::uint8_t> data)
{
  TSimFile& file = FFiles[{typ, handle}];
  Release(file);
  file.Data = std::move(data);
  file.Erased = false;
  Allocate(file);
}

void TSimStorage::ClearBatchFiles(std::uint16_t handle)
{
  DeleteFile(kSimValuesFile, handle);
  TSimFile& params = FFiles[{kSimParamFile, handle}];
  Release(params);
  params.Data.clear();
  params.Erased = true;
}

std::vector<std::uint8_t> TSimStorage::SensorFile(const std::string& name, const std::string& serial)
{
  std::vector<std::uint8_t> data(2 * kSimSensorText, 0);
  std::copy_n(name.begin(), std::min(name.size(), kSimSensorText - 1), data.begin());
  std::copy_n(serial.begin(), std::min(serial.size(), kSimSensorText - 1), data.begin() + kSimSensorText);
  return data;
}

TSimError TSimStorage::NewFile(int typ, std::uint16_t handle)
{
  if (typ < kSimValuesFile || typ > kSimSensorFile || handle == 0 || handle == kSimDirHandle)
    return seRange;
  CloseFile();
  std::vector<std::uint8_t> data;
  if (typ == kSimParamFile)
    data = Params().DefaultFile();
  else if (typ == kSimSensorFile)
    data = SensorFile(FIdentity.SensorName, FIdentity.SensorSerial);
  TSimFile& file = FFiles[{typ, handle}];
  Release(file);
  file.Data = std::move(data);
  file.Erased = false;
  if (!Allocate(file)) {
    FFiles.erase({typ, handle});
    return seMemoryFull;
  }
  // A batch slot that is filled anew records the sensor it is measured with (a new batch of the
  // four-digit family gets it when it joins the tree).
  if (typ == kSimParamFile && BatchOf(handle) != 0)
    SetFile(kSimSensorFile, handle, SensorFile(FIdentity.SensorName, FIdentity.SensorSerial));
  FOpenTyp = typ;
  FOpenHandle = handle;
  FPosition = 0;
  Changed();
  return seOk;
}

TSimError TSimStorage::OpenFile(int typ, std::uint16_t handle, std::uint32_t& size)
{
  CloseFile();
  const TSimFile* file = File(typ, handle);
  if (!file)
    return seExecution;
  FOpenTyp = typ;
  FOpenHandle = handle;
  FPosition = 0;
  size = static_cast<std::uint32_t>(file->Data.size());
  return seOk;
}

void TSimStorage::CloseFile()
{
  FOpenTyp = 0;
  FOpenHandle = 0;
  FPosition = 0;
}

TSimError TSimStorage::ReadFile(std::size_t count, std::vector<std::uint8_t>& out)
{
  const TSimFile* file = FOpenTyp ? File(FOpenTyp, FOpenHandle) : nullptr;
  if (!file)
    return seNotActive;
  const std::size_t n = std::min(count, file->Data.size() - std::min(FPosition, file->Data.size()));
  out.assign(file->Data.begin() + static_cast<long>(FPosition), file->Data.begin() + static_cast<long>(FPosition + n));
  FPosition += n;
  return seOk;
}

TSimError TSimStorage::WriteFile(const std::vector<std::uint8_t>& data)
{
  TSimFile* file = FOpenTyp ? MutableFile(FOpenTyp, FOpenHandle) : nullptr;
  if (!file)
    return seNotActive;
  const std::vector<std::uint8_t> before = file->Data;
  if (file->Data.size() < FPosition + data.size())
    file->Data.resize(FPosition + data.size());
  std::copy(data.begin(), data.end(), file->Data.begin() + static_cast<long>(FPosition));
  if (!Allocate(*file)) {
    file->Data = before;
    return seMemoryFull;
  }
  FPosition += data.size();
  if (FOpenTyp == kSimValuesFile)
    Changed();
  return seOk;
}

TSimError TSimStorage::SetPosition(std::uint32_t position)
{
  const TSimFile* file = FOpenTyp ? File(FOpenTyp, FOpenHandle) : nullptr;
  if (!file)
    return seNotActive;
  if (position > file->Data.size())
    return seRange;
  FPosition = position;
  return seOk;
}

TSimError TSimStorage::EmptyFile()
{
  TSimFile* file = FOpenTyp ? MutableFile(FOpenTyp, FOpenHandle) : nullptr;
  if (!file)
    return seNotActive;
  Release(*file);
  file->Data.clear();
  FPosition = 0;
  Changed();
  return seOk;
}

void TSimStorage::DeleteFile(int typ, std::uint16_t handle)
{
  TSimFile* file = MutableFile(typ, handle);
  if (!file)
    return;
  Release(*file);
  FFiles.erase({typ, handle});
  if (FOpenTyp == typ && FOpenHandle == handle)
    CloseFile();
  Changed();
}

bool TSimStorage::FatSector(int typ, std::uint16_t handle, std::uint16_t& sector) const
{
  const TSimFile* file = File(typ, handle);
  sector = kSimNoSector;
  if (!file || (file->Sectors == 0 && !file->Erased))
    return false;
  sector = file->StartSector;
  return true;
}

std::vector<TSimFatEntry> TSimStorage::FatEntries() const
{
  std::vector<TSimFatEntry> out;
  for (const auto& [key, file] : FFiles)
    if (file.Sectors > 0 || file.Erased)
      out.push_back({static_cast<std::uint8_t>(key.first), key.second, file.StartSector});
  return out;
}

TSimPoolInfo TSimStorage::PoolInfo() const
{
  const int used = UsedSectors();
  const auto w = [](int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 0xFFFF)); };
  return {w(FFreeSector), w(FSectorCount - FFreeSector), w(FSectorCount - used),
          w(used),        w(used + FOldSectors),         w(FOldSectors),
          w(FreeIndex())};
}

// --- Parameters ---------------------------------------------------------------------------------

const TSimFile* TSimStorage::ParamFile() const
{
  if (FOpenTyp == kSimParamFile)
    return File(kSimParamFile, FOpenHandle);
  if (Element(FActive).Typ == etBatch)
    return File(kSimParamFile, Element(FActive).Handle);
  return nullptr;
}

TSimFile* TSimStorage::ParamFile()
{
  return const_cast<TSimFile*>(std::as_const(*this).ParamFile());
}

TSimError TSimStorage::ReadParam(std::uint8_t id, std::uint8_t index, std::vector<std::uint8_t>& value) const
{
  const TSimParamDef* def = Params().FindId(id);
  if (!def)
    return seParamNotFound;
  if (def->Count > 1 && index >= def->Count)
    return seRange;
  const TSimFile* file = ParamFile();
  if (!file)
    return seNotActive;
  const std::size_t at = def->Offset + (def->Count > 1 ? index : 0) * std::size_t{def->Size};
  if (at + def->Size > file->Data.size())
    return seParamNotFound;  // a cleared parameter file holds no values
  value.assign(file->Data.begin() + static_cast<long>(at), file->Data.begin() + static_cast<long>(at + def->Size));
  return seOk;
}

TSimError TSimStorage::WriteParam(std::uint8_t id, std::uint8_t index, const std::vector<std::uint8_t>& value)
{
  const TSimParamDef* def = Params().FindId(id);
  if (!def)
    return seParamNotFound;
  if (def->Count > 1 && index >= def->Count)
    return seRange;
  // A text may be shorter than its field (the rest is zero); any other value has its exact size.
  if (def->Typ == ptText ? value.size() > def->Size : value.size() != def->Size)
    return seParamCount;
  TSimFile* file = ParamFile();
  if (!file)
    return seNotActive;
  const std::size_t at = def->Offset + (def->Count > 1 ? index : 0) * std::size_t{def->Size};
  if (at + def->Size > file->Data.size())
    return seParamNotFound;
  std::fill_n(file->Data.begin() + static_cast<long>(at), def->Size, std::uint8_t{0});
  std::copy(value.begin(), value.end(), file->Data.begin() + static_cast<long>(at));
  return seOk;
}

// --- Active batch -------------------------------------------------------------------------------

TSimError TSimStorage::ActivateBatch(int index, std::uint16_t& handle)
{
  if (Element(index).Typ != etBatch)
    return seRange;
  FActive = index;
  handle = Element(index).Handle;
  return seOk;
}

bool TSimStorage::Measure(double micrometres, int calIndex)
{
  if (Element(FActive).Typ != etBatch)
    return false;
  TSimElement& e = At(FActive);
  TSimFile& file = FFiles[{kSimValuesFile, e.Handle}];
  const auto b = EncodeSimReading(micrometres, calIndex, true);
  file.Data.insert(file.Data.end(), b.begin(), b.end());
  if (!Allocate(file)) {
    file.Data.resize(file.Data.size() - b.size());
    return false;
  }
  e.Changed = Now();
  Changed();
  return true;
}
