#pragma once
// A small job folder with a batch of every kind a summary meets, its figures worked by hand
// in summary_test.cpp.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "batch/batch_acceptance.h"
#include "batch/batch_object.h"

namespace summarytest {

namespace fs = std::filesystem;

struct TReadingSpec {
  double Value;
  bool Deleted = false;
};

struct TBatchSpec {
  std::string Name;
  std::initializer_list<TReadingSpec> Readings;
  int BlockSize = 1;
  double Lower = NoValue(), Upper = NoValue();
  TAcceptanceCriteria Criteria;  // none: the batch carries no criteria of its own
};

inline void WriteBatch(const fs::path& path, const TBatchSpec& spec)
{
  TBatchObject b(path.string());
  b.SetBatchName(spec.Name);
  b.SetUser("Ann");
  b.SetGaugeTyp("R300");
  b.SetCreateDate(45000.5);
  b.SetChangeDate(45001.25);
  b.SetBlockSize(spec.BlockSize);
  b.SetLowerLimit(spec.Lower);
  b.SetUpperLimit(spec.Upper);
  for (const TReadingSpec& r : spec.Readings) {
    b.AddReading(1, true, r.Value);
    if (r.Deleted)
      b.Readings.back().Status = kStatusDeleted;
  }
  SetAcceptanceCriteria(b, spec.Criteria);
  b.ComputeStatistics();
  b.Save();
}

inline void WriteBytes(const fs::path& path, const std::string& bytes)
{
  std::ofstream(path, std::ios::binary) << bytes;
}

inline TAcceptanceCriteria Iso(double ndft)
{
  TAcceptanceCriteria k;
  k.Standard = TAcceptanceStandard::Iso19840;
  k.Ndft = ndft;
  return k;
}

// job/a_pass.kv7    100 110 120, limits 90-130, ISO 19840 NDFT 100 of its own: PASS
// job/b_fail.kv7    70 100 100 (a fourth, 100, deleted), ISO 19840 NDFT 100: FAIL
// job/c_open.kv7    50 60 in one block of two, no criteria: NOT JUDGED
// job/d_foreign.kv7 a text file;  job/e_cut.kv7 the first half of a_pass;  job/f_empty.kv7 empty
// job/notes.txt     not a batch file by name: passed over
// job/sub/g.kv7     100 100 100, ISO 19840 NDFT 100: PASS (only when recursive)
class TJobFolder {
 public:
  TJobFolder()
  {
    std::string tmpl = (fs::temp_directory_path() / "kelvo_summary_XXXXXX").string();
    FRoot = ::mkdtemp(tmpl.data());
    Job = FRoot / "job";
    fs::create_directories(Job / "sub");
    WriteBatch(Job / "a_pass.kv7", {"Girder 1", {{100}, {110}, {120}}, 1, 90, 130, Iso(100)});
    WriteBatch(Job / "b_fail.kv7", {"Girder 2", {{70}, {100}, {100}, {100, true}}, 1, NoValue(), NoValue(), Iso(100)});
    WriteBatch(Job / "c_open.kv7", {"Tank", {{50}, {60}}, 2, NoValue(), NoValue(), {}});
    WriteBytes(Job / "d_foreign.kv7", "Dear customer,\nthis is no batch.\n");
    std::ifstream whole(Job / "a_pass.kv7", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    WriteBytes(Job / "e_cut.kv7", bytes.substr(0, bytes.size() / 2));
    WriteBytes(Job / "f_empty.kv7", "");
    WriteBytes(Job / "notes.txt", "not read");
    WriteBatch(Job / "sub" / "g.kv7", {"Girder 3", {{100}, {100}, {100}}, 1, NoValue(), NoValue(), Iso(100)});
  }
  ~TJobFolder()
  {
    std::error_code ec;
    fs::remove_all(FRoot, ec);
  }
  TJobFolder(const TJobFolder&) = delete;
  TJobFolder& operator=(const TJobFolder&) = delete;

  fs::path Root() const { return FRoot; }
  fs::path Job;

 private:
  fs::path FRoot;
};

}  // namespace summarytest
