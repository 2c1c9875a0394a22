#include "batch/batch_object.h"

#include <sys/resource.h>

#include <bit>
#include <csignal>
#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

#include "batch/no_value.h"
#include "batch/overload.h"
#include "batch/stream/zel_binary_stream_data.h"
#include "batch_test_util.h"

using namespace batchtest;

namespace {

const char* const kTableNames[] = {"BatchName",   "User",      "CreateDate",   "ChangeDate", "GaugeTyp",
                                   "GaugeSerial", "SensorTyp", "SensorSerial", "CalTypTxt",  "CalTypNum",
                                   "CalData",     "Notes",     "SoftwareMode", "BlockSize",  "UpperLimit",
                                   "LowerLimit",  "Offset",    "Rough",        "Readings",   "ReadingNotes"};
// Written only by batches that carry acceptance criteria, after the twenty.
const char* const kAcceptanceNames[] = {"AcceptStandard", "AcceptNdft",    "AcceptMaxDft",
                                        "AcceptMinimum",  "AcceptMaximum", "AcceptLevel"};
const int kTableCodes[] = {20, 20, 4, 4, 20, 20, 20, 20, 20, 10, 1, 1, 20, 10, 7, 7, 7, 7, 1, 1};

// The tree of a written file.
struct Tree {
  explicit Tree(const fs::path& p) { Result = Data.LoadFromFile(p); }
  std::vector<std::string> AttributeNames() const
  {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Data.AttributeCount(); ++i)
      names.push_back(Data.Attribute(i)->Name());
    return names;
  }
  TZelBinaryStreamData Data;
  TZelLoadResult Result;
};

std::string NaNExtended()
{
  return std::string("\x00\xF8\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10);
}

}  // namespace

TEST(BatchFile, NewRecordWritesTheLayout)
{
  TempDir dir;
  const fs::path file = dir / "new.kv7";
  {
    TBatchObject b(file.string());
    EXPECT_FALSE(b.ExistedAtOpen());
    EXPECT_EQ(b.LoadState(), TBatchLoadState::NoFile);
    EXPECT_FALSE(b.Modified());
    b.SetBatchName("Batch");
    b.AddReading(1, true, 10);
    b.AddReading(2, false, 20);
    EXPECT_TRUE(b.Modified());
  }
  ASSERT_TRUE(fs::exists(file));
  const std::string bytes = ReadFile(file);

  // The start of the file, byte for byte.
  std::string start;
  start += '\x14';
  start += "TZelBinaryStreamData";
  start += std::string("\x01\x00", 2);
  start += '\x0E';
  start += "Kelvo7DataBase";
  start +=
      "\x03"
      "1.0";
  start += std::string("\x00\x14\x00\x00\x00", 5);
  start +=
      "\x14\x09"
      "BatchName";
  start += std::string("\x00\x05", 2);
  start += "Batch";
  EXPECT_EQ(bytes.substr(0, start.size()), start);

  // Limits, offset and roughness are the all-ones NaN.
  for (const char* name : {"UpperLimit", "LowerLimit", "Offset", "Rough"}) {
    const std::string key = std::string("\x07") + char(std::strlen(name)) + name + std::string(1, '\0');
    const std::size_t at = bytes.find(key);
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_EQ(bytes.substr(at + key.size(), 10), NaNExtended()) << name;
  }

  Tree t(file);
  ASSERT_EQ(t.Result, TZelLoadResult::Loaded);
  ASSERT_EQ(t.Data.AttributeCount(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(t.Data.Attribute(i)->Name(), kTableNames[i]);
    EXPECT_EQ(t.Data.Attribute(i)->TypeCode(), kTableCodes[i]) << kTableNames[i];
    EXPECT_TRUE(t.Data.Attribute(i)->IsBuiltInClass()) << kTableNames[i];
    EXPECT_FALSE(t.Data.Attribute(i)->Empty()) << kTableNames[i];
  }
  ASSERT_EQ(t.Data.TagCount(), 1u);
  EXPECT_EQ(t.Data.Tags(0)->Name(), "Picture");
  EXPECT_EQ(t.Data.Tags(0)->TagCount(), 0u);
  auto* readings = t.Data.FindAttributeOf<TZelBinaryBlob>("Readings");
  ASSERT_NE(readings, nullptr);
  EXPECT_EQ(readings->Size(), 32);
  auto* cal = t.Data.FindAttributeOf<TZelBinaryBlob>("CalData");
  ASSERT_NE(cal, nullptr);
  EXPECT_EQ(cal->Size(), 624);
  // Statistics set the block size to 1.
  EXPECT_EQ(t.Data.FindAttributeOf<TZelBinaryByte>("BlockSize")->GetValue(), 1);
}

// The field table is the layout: its names in its order, and each header field goes through
// the file and back through its row alone.
TEST(BatchFile, EveryFieldOfTheTableGoesThroughTheFile)
{
  ASSERT_EQ(std::size(kBatchFields), std::size(kTableNames) + std::size(kAcceptanceNames));
  for (std::size_t i = 0; i < std::size(kBatchFields); ++i) {
    const bool optional = i >= std::size(kTableNames);
    EXPECT_STREQ(kBatchFields[i].Name, optional ? kAcceptanceNames[i - std::size(kTableNames)] : kTableNames[i]);
    EXPECT_EQ(kBatchFields[i].Optional, optional) << kBatchFields[i].Name;
  }

  TempDir dir;
  const fs::path file = dir / "fields.kv7";
  TBatchHeader written;
  {
    TBatchObject b(file.string());
    int n = 0;
    for (const TBatchField& field : kBatchFields) {
      ++n;
      std::visit(TOverload{
                     [&](TBatchTextField f) { b.SetField(f, std::string("text ") + field.Name); },
                     [&](TBatchDateField f) { b.SetField(f, -n - 0.25); },
                     [&](TBatchByteField f) { b.SetField(f, 200 + n); },
                     [&](TBatchValueField f) { b.SetField(f, n + 0.5); },
                     [](TBatchBlobField) {},
                 },
                 field.Kind);
    }
    EXPECT_TRUE(b.Modified());
    written = b.Header();
    EXPECT_EQ(written.GaugeSerial, "text GaugeSerial");
    EXPECT_EQ(written.ChangeDate, -4.25);
    EXPECT_EQ(written.BlockSize, 214);
    EXPECT_EQ(written.Rough, 18.5);
  }
  TBatchObject back(file.string());
  for (const TBatchField& field : kBatchFields)
    std::visit(TOverload{
                   [&](TBatchTextField f) { EXPECT_EQ(back.Header().*f, written.*f) << field.Name; },
                   [&](TBatchDateField f) { EXPECT_EQ(back.Header().*f.Member, written.*f.Member) << field.Name; },
                   [&](TBatchByteField f) { EXPECT_EQ(back.Header().*f, written.*f) << field.Name; },
                   [&](TBatchValueField f) { EXPECT_EQ(back.Header().*f.Member, written.*f.Member) << field.Name; },
                   [](TBatchBlobField) {},
               },
               field.Kind);

  back.Reset();
  EXPECT_TRUE(back.BatchName().empty());
  EXPECT_EQ(back.ChangeDate(), 0);
  EXPECT_TRUE(IsNoValue(back.UpperLimit()));
}

TEST(BatchFile, ReadsEveryField)
{
  CaptureSink sink;
  TBatchObject b((DataDir() / "plain.kv7").string(), &sink);
  EXPECT_TRUE(sink.Messages.empty());
  EXPECT_EQ(b.LoadState(), TBatchLoadState::Loaded);
  EXPECT_TRUE(b.ExistedAtOpen());
  EXPECT_FALSE(b.Modified());
  EXPECT_EQ(b.BatchName(), "Plain");
  EXPECT_EQ(b.User(), "Inspector");
  EXPECT_DOUBLE_EQ(b.CreateDate(), 45365 + 10.5 / 24);  // 2024-03-14 10:30
  EXPECT_DOUBLE_EQ(b.ChangeDate(), 45366 + 8.0 / 24);
  EXPECT_EQ(b.GaugeTyp(), "R300");
  EXPECT_EQ(b.GaugeSerial(), "30012345");
  EXPECT_EQ(b.SensorTyp(), "F1.5");
  EXPECT_EQ(b.SensorSerial(), "S4711");
  EXPECT_EQ(b.CalTypTxt(), "STD");
  EXPECT_EQ(b.CalTypNum(), 1);
  EXPECT_EQ(b.SoftwareMode(), "PF");
  EXPECT_EQ(b.BlockSize(), 1);
  EXPECT_EQ(b.UpperLimit(), 15);
  EXPECT_EQ(b.LowerLimit(), 5);
  EXPECT_EQ(b.Offset(), 0.5);
  EXPECT_TRUE(IsNoValue(b.Rough()));
  EXPECT_EQ(b.Notes.substr(0, 6), "{\\rtf1");

  EXPECT_EQ(b.CalData().Name(1), "fe");
  EXPECT_TRUE(b.CalData().Available(1));
  EXPECT_EQ(b.CalData().CalType(1), 1);
  EXPECT_EQ(b.CalData().Point(1, 1), (TCalPoint{5400, 100.0f, true}));
  EXPECT_EQ(b.CalData().Name(2), "nfe");
  EXPECT_FALSE(b.CalData().Available(3));

  ASSERT_EQ(b.Readings.size(), 3u);
  EXPECT_EQ(b.Readings[1].Value, 12);
  EXPECT_EQ(b.Readings[1].CalIndex, 2);
  EXPECT_EQ(b.Readings[1].Status, kStatusActive);
  ASSERT_EQ(b.ReadingNotes.size(), 2u);
  EXPECT_EQ(b.ReadingNotes[0], (TReadingNote{'M', 0, "first reading"}));
  EXPECT_EQ(b.ReadingNotes[1], (TReadingNote{'B', 1, "block \xE9"}));
  ASSERT_EQ(b.Pictures.size(), 1u);
  EXPECT_EQ(b.Pictures[0].Name, "tiny.bmp");
  EXPECT_EQ(b.Pictures[0].Content.substr(0, 2), "BM");

  EXPECT_EQ(b.StatCount, 3);
  EXPECT_DOUBLE_EQ(b.Mean, 12);
  EXPECT_EQ(b.WithinText, "100%");
}

TEST(BatchFile, LoadAndSaveReproducesForeignFilesByteForByte)
{
  // Files from the independent generator: writing back changes nothing,
  // including an unknown attribute between "User" and "CreateDate", an
  // unknown trailing attribute and an unknown child tag before "Picture", and
  // the header of a later format version.
  for (const char* fixture : {"plain.kv7", "extra_attribute.kv7", "later_version.kv7"}) {
    TempDir dir;
    const fs::path file = dir.Copy(fixture);
    const std::string before = ReadFile(file);
    {
      TBatchObject b(file.string());
      b.SetModified(true);
      EXPECT_TRUE(b.Release());
    }
    EXPECT_EQ(ReadFile(file), before) << fixture;
  }
}

TEST(BatchFile, UnknownAttributeStaysInPlaceAfterAChange)
{
  TempDir dir;
  const fs::path file = dir.Copy("extra_attribute.kv7");
  {
    TBatchObject b(file.string());
    EXPECT_EQ(b.BatchName(), "Extra");
    b.SetBatchName("Changed");
    b.AddPicture("second.bmp", std::string("BMxx"));
  }
  Tree t(file);
  const std::vector<std::string> names = t.AttributeNames();
  ASSERT_EQ(names.size(), 22u);
  EXPECT_EQ(names[1], "User");
  EXPECT_EQ(names[2], "Remark");
  EXPECT_EQ(names[3], "CreateDate");
  EXPECT_EQ(names[21], "FutureField");
  EXPECT_EQ(t.Data.FindAttributeOf<TZelBinaryShortString>("Remark")->GetValue(), "kept in place");
  EXPECT_EQ(t.Data.FindAttributeOf<TZelBinaryShortString>("BatchName")->GetValue(), "Changed");
  ASSERT_EQ(t.Data.TagCount(), 2u);
  EXPECT_EQ(t.Data.Tags(0)->Name(), "Extension");
  const TZelBinaryTag* pictures = t.Data.Tags(1);
  EXPECT_EQ(pictures->Name(), "Picture");
  ASSERT_EQ(pictures->TagCount(), 2u);
  EXPECT_EQ(pictures->Tags(0)->Name(), "Bild0");
  EXPECT_EQ(pictures->Tags(1)->Name(), "Bild1");
  const TZelBinaryTag* second = pictures->Tags(1);
  ASSERT_EQ(second->AttributeCount(), 2u);
  EXPECT_EQ(second->Attribute(0)->Name(), "Name");
  EXPECT_EQ(second->Attribute(0)->TypeCode(), 18);
  EXPECT_EQ(second->Attribute(1)->Name(), "Bild");
  EXPECT_EQ(second->Attribute(1)->TypeCode(), 1);
  EXPECT_EQ(second->FindAttributeOf<TZelBinaryBlob>("Bild")->GetValue(),
            (std::vector<std::uint8_t>{'B', 'M', 'x', 'x'}));
}

TEST(BatchFile, LegacyFile)
{
  TempDir dir;
  const fs::path file = dir.Copy("legacy_status1.kv7");
  {
    TBatchObject b(file.string());
    ASSERT_EQ(b.Readings.size(), 6u);
    const int expected[] = {3, 3, 0, 2, 3, 3};
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_EQ(b.Readings[i].Status, expected[i]) << i;
    EXPECT_EQ(b.Readings[5].Reserved, (std::array<std::uint8_t, 6>{1, 2, 3, 4, 5, 6}));
    // Plain-text notes stay plain.
    EXPECT_EQ(b.SoftwareMode(), "");
    EXPECT_TRUE(IsNoValue(b.Rough()));
    EXPECT_TRUE(b.ReadingNotes.empty());
    EXPECT_EQ(b.StatCount, 4);
    EXPECT_DOUBLE_EQ(b.Mean, 11.5);
    EXPECT_FALSE(b.Modified());
    b.SetModified(true);
  }
  // Missing attributes are appended in table order; readings keep their reserved bytes.
  Tree t(file);
  const std::vector<std::string> names = t.AttributeNames();
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names[17], "SoftwareMode");
  EXPECT_EQ(names[18], "Rough");
  EXPECT_EQ(names[19], "ReadingNotes");
  TBatchObject again(file.string());
  EXPECT_EQ(again.Readings[0].Status, kStatusActive);
  EXPECT_EQ(again.Readings[5].Reserved, (std::array<std::uint8_t, 6>{1, 2, 3, 4, 5, 6}));
}

TEST(BatchFile, RichTextNotesWithoutMarkerAreRecognised)
{
  TBatchObject b((DataDir() / "legacy_rtf_notes.kv7").string());
  EXPECT_EQ(b.SoftwareMode(), "PF");
  EXPECT_FALSE(b.Modified());
}

TEST(BatchFile, UnreadableFileIsNeverOverwritten)
{
  for (const char* fixture :
       {"foreign_app.kv7", "wrong_version.kv7", "not_a_stream.kv7", "truncated.kv7", "empty.kv7"}) {
    SCOPED_TRACE(fixture);
    TempDir dir;
    const fs::path file = dir.Copy(fixture);
    const std::string before = ReadFile(file);
    CaptureSink sink;
    {
      TBatchObject b(file.string(), &sink);
      ASSERT_EQ(sink.Messages.size(), 1u);
      EXPECT_EQ(sink.Messages[0].first, TMessageSeverity::Error);
      EXPECT_EQ(sink.Messages[0].second, "Unknown File Format !!!");
      EXPECT_EQ(b.LoadState(), TBatchLoadState::Unreadable);
      EXPECT_EQ(b.FileName(), file.string());
      EXPECT_EQ(b.BatchName(), "");
      EXPECT_TRUE(b.Readings.empty());
      EXPECT_TRUE(IsNoValue(b.UpperLimit()));
      // The display marks every shown record modified.
      b.SetModified(true);
      b.SetBatchName("Edited");
      EXPECT_FALSE(b.Save());
      EXPECT_FALSE(b.SaveAs(file.string()));
    }
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(dir.Names().size(), 1u);
  }
}

TEST(BatchFile, UnreadableFileCanBeSavedUnderANewName)
{
  TempDir dir;
  const fs::path file = dir.Copy("foreign_app.kv7");
  const std::string before = ReadFile(file);
  TSilentMessageSink silent;
  TBatchObject b(file.string(), &silent);
  b.SetBatchName("Rescued");
  ASSERT_TRUE(b.SaveAs((dir / "rescued.kv7").string()));
  EXPECT_EQ(ReadFile(file), before);
  TBatchObject copy((dir / "rescued.kv7").string());
  EXPECT_EQ(copy.LoadState(), TBatchLoadState::Loaded);
  EXPECT_EQ(copy.BatchName(), "Rescued");
  // Only our own attributes: nothing of the foreign tree was carried over.
  EXPECT_EQ(Tree(dir / "rescued.kv7").Data.AttributeCount(), 20u);
}

TEST(BatchFile, SaveAsWritesTheNewFile)
{
  TempDir dir;
  const fs::path file = dir.Copy("plain.kv7");
  const std::string before = ReadFile(file);
  TBatchObject b(file.string());
  b.SetUser("Someone else");
  ASSERT_TRUE(b.SaveAs((dir / "copy.kv7").string()));
  EXPECT_EQ(b.FileName(), (dir / "copy.kv7").string());
  EXPECT_FALSE(b.ExistedAtOpen());
  EXPECT_FALSE(b.Modified());
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(TBatchObject((dir / "copy.kv7").string()).User(), "Someone else");

  // A failed SaveAs leaves the record bound to its file and modified.
  CaptureSink sink;
  TBatchObject c(file.string(), &sink);
  c.SetUser("x");
  EXPECT_FALSE(c.SaveAs((dir / "missing-folder" / "x.kv7").string()));
  EXPECT_EQ(c.FileName(), file.string());
  EXPECT_TRUE(c.ExistedAtOpen());
  EXPECT_TRUE(c.Modified());
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].first, TMessageSeverity::Error);
}

TEST(BatchFile, DeletedFileIsNotCreatedAgain)
{
  TempDir dir;
  const fs::path file = dir.Copy("plain.kv7");
  {
    TBatchObject b(file.string());
    b.SetModified(true);
    fs::remove(file);
    EXPECT_TRUE(b.Release());
  }
  EXPECT_FALSE(fs::exists(file));

  dir.Copy("plain.kv7");
  CaptureSink sink;
  TBatchObject b(file.string(), &sink);
  fs::remove(file);
  EXPECT_FALSE(b.Save());
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].first, TMessageSeverity::Warning);
}

TEST(BatchFile, FailedWriteKeepsTheOldFile)
{
  TempDir dir;
  const fs::path file = dir.Copy("plain.kv7");
  const std::string before = ReadFile(file);

  // A file size limit makes the write fail part-way, as a full disk would.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  CaptureSink sink;
  bool released = true;
  {
    TBatchObject b(file.string(), &sink);
    for (int i = 0; i < 1000; ++i)
      b.AddReading(1, true, i);
    b.SetModified(true);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    released = b.Release();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  }
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(released);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].first, TMessageSeverity::Error);
  EXPECT_NE(sink.Messages[0].second.find(file.string()), std::string::npos);
  EXPECT_EQ(ReadFile(file), before);
  // No temporary file is left behind.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plain.kv7"});
}

TEST(BatchFile, EdgesOfTheLayout)
{
  TempDir dir;
  const fs::path file = dir.Copy("odd_content.kv7");
  {
    TBatchObject b(file.string());
    // BatchName of another class is ignored; an UpperLimit without value and
    // a LowerLimit NaN of another pattern are no value.
    EXPECT_EQ(b.BatchName(), "");
    EXPECT_TRUE(IsNoValue(b.UpperLimit()));
    EXPECT_TRUE(IsNoValue(b.LowerLimit()));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(b.LowerLimit()), ~std::uint64_t{0});
    EXPECT_EQ(b.CalData().Name(1), "fe");
    EXPECT_EQ(b.Readings.size(), 3u);
    ASSERT_EQ(b.ReadingNotes.size(), 2u);
    EXPECT_EQ(b.ReadingNotes[0], (TReadingNote{'M', 1, "kept"}));
    EXPECT_EQ(b.ReadingNotes[1], (TReadingNote{'G', 2, "note~with~tildes"}));
    ASSERT_EQ(b.Pictures.size(), 1u);
    EXPECT_EQ(b.Pictures[0].Name, "good.bmp");
    b.SetBatchName("Odd");
  }
  Tree t(file);
  // The foreign-class BatchName is replaced in its place.
  EXPECT_EQ(t.Data.Attribute(0)->Name(), "BatchName");
  EXPECT_EQ(t.Data.Attribute(0)->TypeCode(), 20);
  // Bytes behind the 624 calibration bytes and unreadable note lines survive.
  const std::vector<std::uint8_t> cal = t.Data.FindAttributeOf<TZelBinaryBlob>("CalData")->GetValue();
  ASSERT_EQ(cal.size(), 630u);
  EXPECT_EQ(std::string(cal.end() - 6, cal.end()), "TAIL!!");
  const std::vector<std::uint8_t> notes = t.Data.FindAttributeOf<TZelBinaryBlob>("ReadingNotes")->GetValue();
  const std::string text(notes.begin(), notes.end());
  EXPECT_EQ(text.substr(0, 34), "M1~kept\r\nG2~note~with~tildes\r\nno t");
  EXPECT_NE(text.find("Mx~bad index\r\n"), std::string::npos);
  // The readings are whole records now.
  EXPECT_EQ(t.Data.FindAttributeOf<TZelBinaryBlob>("Readings")->Size(), 48);
}

TEST(BatchRecord, SettersSetModifiedOnlyOnChange)
{
  struct Case {
    const char* what;
    void (*change)(TBatchObject&);
    bool modified;
  };
  const Case cases[] = {
      {"no value over no value", [](TBatchObject& b) { b.SetRough(NoValue()); }, true},
      {"limit to its value", [](TBatchObject& b) { b.SetUpperLimit(15); }, false},
      {"limit to another value", [](TBatchObject& b) { b.SetUpperLimit(16); }, true},
      {"limit to no value", [](TBatchObject& b) { b.SetLowerLimit(NoValue()); }, true},
      {"value over no value", [](TBatchObject& b) { b.SetRough(1); }, true},
      {"same text", [](TBatchObject& b) { b.SetBatchName("Plain"); }, false},
      {"other text", [](TBatchObject& b) { b.SetSensorSerial("S4712"); }, true},
      {"same block size", [](TBatchObject& b) { b.SetBlockSize(1); }, false},
      {"block size kept as one byte", [](TBatchObject& b) { b.SetBlockSize(257); }, false},
      {"other number", [](TBatchObject& b) { b.SetCalTypNum(2); }, true},
      {"same date", [](TBatchObject& b) { b.SetChangeDate(b.ChangeDate()); }, false},
      {"other date", [](TBatchObject& b) { b.SetCreateDate(1); }, true},
      {"same calibration", [](TBatchObject& b) { b.SetCalData(TCalData(b.CalData())); }, false},
      {"in-place changes",
       [](TBatchObject& b) {
         b.Readings.clear();
         b.Notes = "x";
         b.AddReading(1, true, 3);
       },
       false},
  };
  for (const Case& c : cases) {
    TBatchObject b((DataDir() / "plain.kv7").string());
    ASSERT_FALSE(b.Modified());
    c.change(b);
    EXPECT_EQ(b.Modified(), c.modified) << c.what;
    b.SetModified(false);  // keep the fixture untouched
  }
}

TEST(BatchRecord, ResetAndStatistics)
{
  TBatchObject b((DataDir() / "plain.kv7").string());
  b.Reset();
  EXPECT_EQ(b.BatchName(), "");
  EXPECT_TRUE(b.Readings.empty());
  EXPECT_TRUE(b.Pictures.empty());
  EXPECT_TRUE(IsNoValue(b.UpperLimit()));
  EXPECT_EQ(b.CalData().Name(1), "");
  EXPECT_EQ(b.BlockSize(), 1);  // set by the statistics
  EXPECT_TRUE(b.Modified());    // through the block-size setter
  EXPECT_EQ(b.StatCount, 0);
  b.SetModified(false);
}

TEST(BatchRecord, AddingReadings)
{
  TempDir dir;
  TBatchObject b((dir / "r.kv7").string());
  b.AddGaugeReading(0x00, 0x40, 0x4F);
  b.AddGaugeReading(0x01, 0x40, 0x0F);
  b.AddReading(2, true, 12.5);
  ASSERT_EQ(b.Readings.size(), 3u);
  EXPECT_EQ(b.Readings[0].Value, 160);
  EXPECT_EQ(b.Readings[0].CalIndex, 1);
  EXPECT_EQ(b.Readings[0].Status, kStatusActive);
  EXPECT_EQ(b.Readings[1].CalIndex, 2);
  EXPECT_EQ(b.Readings[1].Status, kStatusInvalid);
  EXPECT_EQ(b.Readings[2].Reserved, (std::array<std::uint8_t, 6>{}));
  b.ComputeStatistics();
  EXPECT_EQ(b.StatCount, 2);
  EXPECT_DOUBLE_EQ(b.Mean, (160 + 12.5) / 2);

  std::istringstream picture("picture bytes");
  EXPECT_TRUE(b.AddPicture("p.jpg", picture));
  EXPECT_EQ(b.Pictures.back().Content, "picture bytes");
  b.ClearPictures();
  EXPECT_TRUE(b.Pictures.empty());
  b.SetModified(false);
}

TEST(BatchRecord, ReadingLinesOfAPrintedProtocol)
{
  struct Case {
    const char* line;
    bool added;
    int status;
    int cal;
    double value;
  };
  const Case cases[] = {
      {"12 23.4 um", true, 3, 1, 23.4},
      {"X 24.1 um", true, 0, 1, 24.1},
      {"3/1 25.0 um nfe", true, 3, 2, 25.0},
      {"  7  23.4 UM  ", true, 3, 1, 23.4},
      {"1 0,5 mm", true, 3, 1, 500},
      {"4 2.0 mils", true, 3, 1, 50.8},
      {"5 ---", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TBatchObject b((dir / "p.kv7").string());
    EXPECT_EQ(b.AddReadingFromText(c.line), c.added) << c.line;
    if (!c.added) {
      EXPECT_TRUE(b.Readings.empty()) << c.line;
      continue;
    }
    ASSERT_EQ(b.Readings.size(), 1u);
    EXPECT_EQ(b.Readings[0].Status, c.status) << c.line;
    EXPECT_EQ(b.Readings[0].CalIndex, c.cal) << c.line;
    EXPECT_DOUBLE_EQ(b.Readings[0].Value, c.value) << c.line;
    b.SetModified(false);
  }
  // A line without a unit is read in the base unit.
  TempDir dir;
  TBatchObject b((dir / "p.kv7").string());
  b.Display.BaseUnit = 1;
  ASSERT_TRUE(b.AddReadingFromText("1 0.25"));
  EXPECT_DOUBLE_EQ(b.Readings[0].Value, 250);
  b.SetModified(false);
}

TEST(BatchRecord, ReadingNotesLines)
{
  const std::vector<TReadingNote> notes = {{'M', 12, "ok"}, {'G', 0, ""}, {'B', 3, "a~b"}, {'M', 1, "two\r\nlines"}};
  const std::string blob = EncodeReadingNotes(notes);
  EXPECT_EQ(blob, "M12~ok\r\nG0~\r\nB3~a~b\r\nM1~two  lines\r\n");
  std::vector<std::string> bad;
  const std::vector<TReadingNote> back = DecodeReadingNotes(blob + "junk\r\nM-1~x\r\nM~y\r\n", &bad);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[3].Text, "two  lines");
  EXPECT_EQ(bad, (std::vector<std::string>{"junk", "M-1~x", "M~y"}));
}

TEST(BatchRecord, ValueHelpersUseTheRecordsDisplaySettings)
{
  TempDir dir;
  TBatchObject b((dir / "v.kv7").string());
  b.Display.BaseUnit = 1;
  b.Display.AutoRange = false;
  b.Display.DecimalSeparator = ',';
  EXPECT_EQ(b.FormatValue(1234.6), "1,235 mm");
  EXPECT_DOUBLE_EQ(b.ParseValue("2"), 2000);
  EXPECT_DOUBLE_EQ(b.ToBaseUnit(1234).Value, 1.234);
  int floor = 0;
  EXPECT_EQ(b.FormatValue(50, 0, floor).Unit, 1);
}

TEST(BatchRecord, ReleaseWritesOnce)
{
  TempDir dir;
  const fs::path file = dir / "once.kv7";
  TBatchObject b(file.string());
  EXPECT_TRUE(b.Release());  // not modified: nothing written
  EXPECT_FALSE(fs::exists(file));

  TBatchObject c(file.string());
  c.SetBatchName("Once");
  EXPECT_TRUE(c.Release());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(c.Modified());
  fs::remove(file);
  EXPECT_TRUE(c.Release());  // released already: the destructor does not write again
  EXPECT_FALSE(fs::exists(file));
}

TEST(BatchSamples, LoadCleanly)
{
  struct Case {
    const char* file;
    int blocks;
    std::size_t pictures;
    const char* mode;
  };
  const Case cases[] = {
      {"Sample.kv7", 10, 1, "PF"},
      {"Large.kv7", 400, 0, ""},
      {"Deleted.kv7", 24, 0, "PF"},
      {"Thick.kv7", 6, 0, ""},
  };
  for (const Case& c : cases) {
    CaptureSink sink;
    TBatchObject b((SamplesDir() / c.file).string(), &sink);
    EXPECT_TRUE(sink.Messages.empty()) << c.file;
    EXPECT_EQ(b.LoadState(), TBatchLoadState::Loaded) << c.file;
    EXPECT_EQ(b.StatCount, c.blocks) << c.file;
    EXPECT_EQ(b.Pictures.size(), c.pictures) << c.file;
    EXPECT_EQ(b.SoftwareMode(), c.mode) << c.file;
    EXPECT_TRUE(HasValue(b.UpperLimit())) << c.file;
    EXPECT_FALSE(b.Modified()) << c.file;
  }
}

TEST(BatchMessages, ProcessWideSinkServesRecordsWithoutTheirOwn)
{
  CaptureSink global;
  SetMessageSink(&global);
  {
    TBatchObject b((DataDir() / "not_a_stream.kv7").string());
  }
  SetMessageSink(nullptr);
  ASSERT_EQ(global.Messages.size(), 1u);
  EXPECT_EQ(global.Messages[0].second, "Unknown File Format !!!");
  EXPECT_EQ(&GetMessageSink() == &global, false);
}

TEST(BatchFile, LargeReadingsBlobLoadsAndIsWrittenBack)
{
  // Large enough that the loaded blob refers to the file's bytes instead of a
  // copy; an uneven tail and every kind of status, the old lone bit 0 too.
  const std::size_t count = 5000;
  const std::uint8_t statuses[] = {3, 1, 2, 0, 5};
  const std::uint8_t loaded[] = {3, 3, 2, 0, 3};
  std::vector<std::uint8_t> blob(count * 16 + 7, 0xEE);
  for (std::size_t i = 0; i < count; ++i) {
    TReading r;
    r.Value = 50 + static_cast<double>(i) / 8;
    r.Status = statuses[i % 5];
    r.CalIndex = static_cast<std::uint8_t>(1 + i % 2);
    r.Reserved = {static_cast<std::uint8_t>(i), 0, 0, 0, 0, 9};
    EncodeReading(r, blob.data() + i * 16);
  }
  TempDir dir;
  const fs::path file = dir / "large.kv7";
  {
    TZelBinaryStreamData data;
    data.SetApplicationId("Kelvo7DataBase");
    data.AddAttribute<TZelBinaryByte>("BlockSize")->SetValue(1);
    data.AddAttribute<TZelBinaryBlob>("Readings")->SetValue(blob);
    ASSERT_TRUE(data.SaveToFile(file));
  }
  const auto check = [&](const TBatchObject& b) {
    ASSERT_EQ(b.Readings.size(), count);
    for (std::size_t i = 0; i < count; i += 499) {
      EXPECT_EQ(b.Readings[i].Value, 50 + static_cast<double>(i) / 8) << i;
      EXPECT_EQ(b.Readings[i].Status, loaded[i % 5]) << i;
      EXPECT_EQ(b.Readings[i].CalIndex, 1 + i % 2) << i;
      EXPECT_EQ(b.Readings[i].Reserved[0], static_cast<std::uint8_t>(i)) << i;
      EXPECT_EQ(b.Readings[i].Reserved[5], 9) << i;
    }
    EXPECT_EQ(b.StatCount, 3000);  // statuses 3, 1 and 5 count, each a block of one
  };

  // No readings left: the stored blob stays exactly as it was.
  {
    TBatchObject b(file.string());
    check(b);
    b.Readings.clear();
    b.SetModified(true);
  }
  EXPECT_EQ(Tree(file).Data.FindAttributeOf<TZelBinaryBlob>("Readings")->GetValue(), blob);

  // Readings left: the blob is written afresh from them, whole records only.
  {
    TBatchObject b(file.string());
    check(b);
    b.Readings[0].Value = 1;
    b.SetModified(true);
  }
  const std::vector<std::uint8_t> rewritten = Tree(file).Data.FindAttributeOf<TZelBinaryBlob>("Readings")->GetValue();
  ASSERT_EQ(rewritten.size(), count * 16);
  EXPECT_EQ(DecodeReading(rewritten.data()).Value, 1);
  EXPECT_EQ(DecodeReading(rewritten.data() + 16).Status, kStatusActive);
  EXPECT_EQ(DecodeReading(rewritten.data() + 32), DecodeReading(blob.data() + 32));
  TBatchObject again(file.string());
  EXPECT_EQ(again.Readings.size(), count);
}
