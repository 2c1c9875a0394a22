#pragma once

// The gauge's storage as the PC reaches it: a pool of tree elements (directories and batches in
// levels), files of types 2 (readings), 3 (batch parameters) and 4 (sensor parameters) under a
// handle, the allocation table that gives each file its start sector, the active batch, the tree
// session number and PC mode. No protocol here: TSimCommands turns requests into these calls.
//
// Each level of the tree is a list that starts with a level head, a link element that the PC never
// shows: element 1 heads the top level, and every directory owns the head of the level below it.
// So FileTreeGet "A" of element 1 and "D" of a directory give the head, and "N" from there walks
// the level's elements.

#include "sim/sim_encoding.h"
#include "sim/sim_identity.h"
#include "sim/sim_model.h"
#include "sim/sim_params.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

enum TSimElementTyp : std::uint8_t { etFree = 0, etDirectory = 1, etBatch = 2, etLevelHead = 3 };

struct TSimElement {
  std::uint8_t Typ = etFree;
  std::uint16_t Handle = 0;  // batches; 0xFFFF for directories
  std::string Name;          // Windows-1252, at most 15 characters
  std::string User;          // batches: who made it (quick information)
  TSimDateTime Created, Changed;
  // Links: neighbours on the level, the directory owning the level (0: top level), and for a
  // directory the head of the level below it.
  std::uint16_t Next = 0, Prev = 0, Parent = 0, Child = 0;
};

// Gauge error codes the storage answers with (they reach the PC in a NAK).
enum TSimError : int {
  seOk = 0,
  seNotActive = 36,       // "Funktion ist nicht aktiviert": no file open, no active batch
  seParamCount = 41,      // "Falsche Anzahl an Parametern"
  seParamMissing = 42,    // "Parametern fehlen"
  seRange = 44,           // "Bereichsfehler": no such element, file type or index
  seNotImplemented = 46,  // "Kommando nicht implementiert": the model has no such function
  seNotAllowed = 47,      // "Einstellung nicht erlaubt": protected element, directory not empty
  seParamNotFound = '2',  // "Parameter nicht gefunden"
  seMemoryFull = '3',     // "Speicher voll"
  seExecution = 'P',      // "Funktionsausführungsfehler": no such file
};

inline constexpr int kSimValuesFile = 2;
inline constexpr int kSimParamFile = 3;
inline constexpr int kSimSensorFile = 4;
inline constexpr std::uint16_t kSimNoSector = 0xFFFF;
inline constexpr std::uint16_t kSimDirHandle = 0xFFFF;
inline constexpr int kSimSectorSize = 512;
inline constexpr std::size_t kSimNameMax = 15;
// Bytes of each text in the sensor file: the sensor's name, then its serial.
inline constexpr std::size_t kSimSensorText = 20;

struct TSimFile {
  std::vector<std::uint8_t> Data;
  std::uint16_t StartSector = kSimNoSector;  // first sector; none until the file holds data
  int Sectors = 0;
  // A three-digit gauge keeps the allocation entry of a cleared batch's parameter file, without a
  // sector, until the batch is filled again.
  bool Erased = false;
};

struct TSimFatEntry {
  std::uint8_t Typ = 0;
  std::uint16_t Handle = 0;
  std::uint16_t StartSector = kSimNoSector;
};

// FileTreeInsert's arguments.
struct TSimInsert {
  std::uint8_t Flags = 0;  // bit 0: first element of the directory TreeIndex1
  std::uint8_t Typ = etBatch;
  std::uint8_t Level = 0;  // the PC's idea of the level; the position alone decides
  std::uint16_t TreeIndex1 = 0, TreeIndex2 = 0, Handle = 0;
  std::string Name, User;
};

struct TSimPoolInfo {
  std::uint16_t FreeSector, FreeDataSectors, FreePhysicalSectors, UsedDataSectors, UsedPhysicalSectors, OldDataSectors;
  std::uint16_t ActTreeFree;
};

class TSimStorage {
 public:
  TSimStorage(TSimIdentity identity, int poolSize, int sectorCount);

  const TSimIdentity& Identity() const { return FIdentity; }
  int Family() const { return SimModelFamily(FIdentity.Model); }
  const TSimParamTable& Params() const { return TSimParamTable::ForFamily(Family()); }

  // Guards everything below when the storage is served on one thread and changed on another.
  std::mutex& Mutex() { return FMutex; }

  // The gauge's clock for dates of new and changed elements (the local time unless set).
  void SetClock(std::function<TSimDateTime()> clock) { FClock = std::move(clock); }
  TSimDateTime Now() const { return FClock ? FClock() : NowDateTime(); }

  // --- Tree ---------------------------------------------------------------------------------
  int PoolSize() const { return static_cast<int>(FPool.size()); }
  bool InPool(int index) const { return index >= 1 && index < PoolSize(); }
  // Index 1 .. PoolSize()-1; anything else reads as a free element.
  const TSimElement& Element(int index) const;
  // Lowest free index (PoolSize() when the pool is full).
  int FreeIndex() const;
  // FileTreeGet's functions: 'A' this, 'P' previous, 'N' next, 'F' first (the head), 'L' last,
  // 'U' the owning directory, 'D' the head of a directory's level. 0: no such element.
  int Navigate(char function, int index) const;
  // The elements of a level in order, head excluded (0: the top level).
  std::vector<int> Children(int directory) const;
  // The element at a path of names ("Plant A/B1"); 0 when there is none.
  int Find(const std::string& path) const;

  // Fixture building: appends an element at the end of the level of `directory` (0: top level).
  // A directory gets the head of its own level. 0 when the pool is full.
  int Append(int directory, std::uint8_t typ, const std::string& name, std::uint16_t handle,
             const TSimDateTime& created, const TSimDateTime& changed, const std::string& user = {});
  // A handle no element and no file uses (0 when none is left).
  std::uint16_t FreeHandle() const;
  // The batch element with this handle (0: none).
  int BatchOf(std::uint16_t handle) const;

  // Editing as the PC asks for it; each counts as a change of the tree.
  TSimError Insert(const TSimInsert& request, std::uint16_t& index);
  TSimError Delete(int index, std::uint8_t& status);
  TSimError Rename(int index, const std::string& name);

  // --- Files ----------------------------------------------------------------------------------
  const TSimFile* File(int typ, std::uint16_t handle) const;
  // Replaces a file's content (fixture building and measuring).
  void SetFile(int typ, std::uint16_t handle, std::vector<std::uint8_t> data);
  // A three-digit batch without content: a parameter file entry without sector, no readings.
  void ClearBatchFiles(std::uint16_t handle);
  // The sensor file of a batch.
  static std::vector<std::uint8_t> SensorFile(const std::string& name, const std::string& serial);

  TSimError NewFile(int typ, std::uint16_t handle);  // created empty (or at defaults) and opened
  TSimError OpenFile(int typ, std::uint16_t handle, std::uint32_t& size);
  void CloseFile();
  TSimError ReadFile(std::size_t count, std::vector<std::uint8_t>& out);
  TSimError WriteFile(const std::vector<std::uint8_t>& data);
  TSimError SetPosition(std::uint32_t position);
  TSimError EmptyFile();
  void DeleteFile(int typ, std::uint16_t handle);
  bool FileOpen() const { return FOpenTyp != 0; }
  int OpenTyp() const { return FOpenTyp; }
  std::uint16_t OpenHandle() const { return FOpenHandle; }

  // Allocation table: "G" for one file (false when it has no entry), "E" by position.
  bool FatSector(int typ, std::uint16_t handle, std::uint16_t& sector) const;
  std::vector<TSimFatEntry> FatEntries() const;
  TSimPoolInfo PoolInfo() const;
  void Defragment();

  // --- Parameters of the open parameter file, or else of the active batch's ---------------------
  TSimError ReadParam(std::uint8_t id, std::uint8_t index, std::vector<std::uint8_t>& value) const;
  TSimError WriteParam(std::uint8_t id, std::uint8_t index, const std::vector<std::uint8_t>& value);

  // --- Active batch, session, PC mode ---------------------------------------------------------
  int ActiveBatch() const { return FActive; }
  TSimError ActivateBatch(int index, std::uint16_t& handle);
  void CloseActiveBatch() { FActive = 0; }
  std::uint8_t Session() const { return FSession; }
  void SetSession(std::uint8_t session) { FSession = session; }
  bool PCMode() const { return FPCMode; }
  void SetPCMode(bool on) { FPCMode = on; }

  // A reading taken on the gauge into the active batch, as its user would; false without one.
  bool Measure(double micrometres, int calIndex);

 private:
  TSimElement& At(int index) { return FPool[static_cast<std::size_t>(index)]; }
  int LevelHead(int directory) const;
  bool Protected(int index) const;
  bool HandleInUse(std::uint16_t handle) const;
  int Allocate();
  void Link(int index, int after);
  void Unlink(int index);
  void Free(int index);
  void Changed();  // the tree changed: a new session number
  TSimFile* MutableFile(int typ, std::uint16_t handle);
  const TSimFile* ParamFile() const;
  TSimFile* ParamFile();
  // Gives a file the sectors its content needs; false when the memory is full.
  bool Allocate(TSimFile& file);
  void Release(TSimFile& file);
  int UsedSectors() const;

  TSimIdentity FIdentity;
  std::vector<TSimElement> FPool;
  std::map<std::pair<int, std::uint16_t>, TSimFile> FFiles;  // by type and handle
  int FSectorCount = 0;
  int FFreeSector = 0;  // next sector never written since the last defragmentation
  int FOldSectors = 0;  // sectors of deleted or shrunk files
  int FOpenTyp = 0;
  std::uint16_t FOpenHandle = 0;
  std::size_t FPosition = 0;
  int FActive = 0;
  std::uint8_t FSession = 1;
  bool FPCMode = false;
  std::function<TSimDateTime()> FClock;
  std::mutex FMutex;
};
