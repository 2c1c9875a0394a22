// The print-protocol import: line patterns, the printouts under tests/data/print with the
// batches they must give, the reading-number rules, and the new file's name and folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_object.h"
#include "batch/no_value.h"
#include "batch/print_import.h"
#include "batch/print_import_file.h"
#include "batch/print_patterns.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFixture(const std::string& name)
{
  std::ifstream in(std::string(KELVO_TEST_DATA) + "/print/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double Days(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
  const std::string text = std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y) + " " +
                           std::to_string(h) + ":" + std::to_string(mi) + ":" + std::to_string(s);
  return ParsePrintedDateTime(text).value();
}

struct TExpectedReading {
  double Value;
  bool Active;
  int CalIndex;
};

struct TPrintCase {
  const char* Fixture;
  std::string BatchName;  // Windows-1252
  std::string Sensor;
  std::optional<double> Date;
  double Upper, Lower, Offset;
  int BlockSize;
  std::string Cal;
  std::vector<TExpectedReading> Readings;
  std::vector<std::string> Messages;
  bool BlockSizeError = false;
};

constexpr double kMil = 25.4;

std::vector<TPrintCase> Cases()
{
  const double none = NoValue();
  const std::vector<TExpectedReading> five = {
      {52.3, true, 1}, {51.0, true, 1}, {53.2, true, 1}, {50.8, true, 1}, {54.1, true, 1}};
  return {
      {"long_form.txt", "BRIDGE 7", "FN 1.5", Days(2026, 12, 13, 14, 25, 7), 60, 40, none, 1, "STD", five, {}},
      {"gap.txt",
       "BRIDGE 7",
       "FN 1.5",
       Days(2026, 12, 13, 14, 25, 7),
       60,
       40,
       none,
       1,
       "STD",
       {{52.3, true, 1}, {51.0, true, 1}, {53.2, true, 1}},
       {"Error in the order !!!"}},
      // The header and the limits are the first printout's, the date and the readings the second's.
      {"two_printouts.txt",
       "FIRST",
       "FN 1.5",
       Days(2026, 12, 14, 9, 0),
       60,
       40,
       none,
       1,
       "STD",
       {{40.0, true, 1}, {41.0, true, 1}, {42.0, true, 1}},
       {}},
      {"x_lines.txt",
       "BRIDGE 7",
       "FN 1.5",
       Days(2026, 12, 13, 14, 25, 7),
       60,
       40,
       none,
       1,
       "MAN",
       {{52.3, true, 1}, {51.0, true, 2}, {53.2, true, 1}, {24.1, false, 1}, {50.8, true, 2}},
       {}},
      {"short_german_mils.txt",
       "Tr\xE4ger 3",
       "FN 1.5",
       Days(2027, 2, 1, 8, 5),
       2.36 * kMil,
       1.57 * kMil,
       0.20 * kMil,
       1,
       "SWD",
       {{2.06 * kMil, true, 1}, {2.01 * kMil, true, 1}, {2.09 * kMil, true, 1}},
       {}},
      {"short_spanish.txt",
       "Puente",
       "FN 1.5",
       Days(2026, 12, 13, 14, 25, 7),
       80,
       20,
       none,
       1,
       "ISO",
       {{60.2, true, 1}, {61.4, true, 1}},
       {}},
      {"short_swedish.txt",
       "Bro",
       "FN 1.5",
       Days(2026, 12, 13, 14, 25, 7),
       70,
       30,
       none,
       1,
       "RGH",
       {{50.0, true, 1}, {51.5, true, 1}},
       {}},
      // Every block is imported, in order.
      {"block3.txt",
       "BRIDGE 7",
       "FN 1.5",
       Days(2026, 12, 13, 14, 25, 7),
       60,
       40,
       1.5,
       3,
       "STD",
       {{52.3, true, 1},
        {51.0, true, 1},
        {53.2, true, 1},
        {50.8, true, 1},
        {54.1, true, 1},
        {52.0, true, 1},
        {49.9, true, 1}},
       {}},
      {"block_mismatch.txt",
       "BRIDGE 7",
       "FN 1.5",
       Days(2026, 12, 13, 14, 25, 7),
       60,
       40,
       none,
       3,
       "STD",
       {},
       {"Block size determination error!"},
       true},
      {"no_header.txt",
       "",
       "",
       std::nullopt,
       none,
       none,
       none,
       1,
       "",
       {{33.3, true, 1}, {34.4, true, 1}, {35.5, true, 1}},
       {}},
      {"unsafe_name.txt",
       "../etc/passwd",
       "FN 1.5",
       Days(2026, 12, 13, 14, 25, 7),
       60,
       40,
       none,
       1,
       "STD",
       {{10.0, true, 1}, {11.0, true, 1}},
       {"First found reading-number isn`t 1  (2)"}},
  };
}

void ExpectValue(double expected, double actual, const std::string& what)
{
  if (IsNoValue(expected))
    EXPECT_TRUE(IsNoValue(actual)) << what << " = " << actual;
  else
    EXPECT_NEAR(expected, actual, 1e-9) << what;
}

class PrintImportTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    FDir = fs::temp_directory_path() /
           ("kelvo_print_import_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }

  TPrintImportFileOptions Options() const
  {
    TPrintImportFileOptions o;
    o.Folder = FDir.string();
    o.Today = "2026-12-13";
    o.Now = Days(2026, 12, 13, 12, 0);
    o.Sink = &FSink;
    return o;
  }

  fs::path FDir;
  mutable TSilentMessageSink FSink;
};

}  // namespace

TEST(PrintPatterns, MatchRule)
{
  EXPECT_TRUE(PatternMatches("", ""));
  EXPECT_TRUE(PatternMatches("*", ""));
  EXPECT_FALSE(PatternMatches(":", ""));
  EXPECT_TRUE(PatternMatches("=%", "Cov = 2.3 %"));
  EXPECT_FALSE(PatternMatches("=%", "Cov % = 2.3"));
  // One occurrence serves two equal neighbours.
  EXPECT_TRUE(PatternMatches(".. :", "1.2 3:4"));
  EXPECT_TRUE(PatternMatches("-----\\", "-\\"));
  EXPECT_FALSE(PatternMatches("-----\\", "\\-----"));
  // Matched against the trimmed line.
  EXPECT_FALSE(PatternMatches(" ", "  x  "));
}

TEST(PrintPatterns, LinesAndTables)
{
  const auto lines = SplitPrintLines("a:\r\nb\rc\n\nx:");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "c");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(SplitPrintLines("a\r\nb\r\n").size(), 2u);
  // Lines past the end count as empty: "" matches, ":" does not.
  EXPECT_TRUE(TableMatchesAt(kPrintCalTable, SplitPrintLines("\r\n\r\nC: STD"), 0));
  EXPECT_FALSE(TableMatchesAt(kPrintHeaderTable, SplitPrintLines("a:\r\n\r\nname\r\n"), 0));
  EXPECT_EQ(FindTable(kPrintCalTable, lines), std::optional<std::size_t>(2));
}

TEST(PrintPatterns, ValuesAndBlockSizeLines)
{
  EXPECT_EQ(PrintedValue("Upper limit =  60.0 um"), "60.0 um");
  EXPECT_EQ(PrintedValue("Offset = x: 1.5"), "1.5");
  EXPECT_EQ(PrintedValue("Probe: FN"), "FN");
  EXPECT_TRUE(IsBlockSizeLine("Block size = 3"));
  EXPECT_TRUE(
      IsBlockSizeLine("Blockgr\xF6\xDF"
                      "e =12"));
  EXPECT_FALSE(IsBlockSizeLine("Offset = 3 um"));
  EXPECT_FALSE(IsBlockSizeLine("Block size ="));
  EXPECT_FALSE(IsBlockSizeLine("3"));
  EXPECT_TRUE(HasLabel("L\xA1mite sup = 8", kUpperLimitLabels));
  EXPECT_FALSE(HasLabel("Lamite sup = 8", kUpperLimitLabels));
  EXPECT_EQ(PrintableText("2 \xB5m"), "2 um");
}

TEST(PrintImport, PrintedDates)
{
  EXPECT_DOUBLE_EQ(ParsePrintedDateTime("30.12.1899").value(), 0.0);
  EXPECT_DOUBLE_EQ(ParsePrintedDateTime("31.12.1899 06:00").value(), 1.25);
  // Before the epoch the time of day lies below the day, as everywhere in a batch.
  EXPECT_DOUBLE_EQ(ParsePrintedDateTime("29.12.1899 06:00").value(), -1.25);
  EXPECT_DOUBLE_EQ(ParsePrintedDateTime("1.3.24 12:00:00").value(), ParsePrintedDateTime("01/03/2024 12:00").value());
  for (const char* bad : {"", "29.02.2023", "32.01.2024", "13.13.2024", "1.1.2024 24:00", "1.1.2024x", "1.1.2024 10",
                          "Date: 1.1.2024", "1.1.2024 10:00 am"})
    EXPECT_FALSE(ParsePrintedDateTime(bad).has_value()) << bad;
}

TEST(PrintImport, PrintoutsGiveTheirBatches)
{
  for (const TPrintCase& c : Cases()) {
    SCOPED_TRACE(c.Fixture);
    const TPrintImportResult r = EvaluatePrintout(ReadFixture(c.Fixture), TDisplaySettings{});
    EXPECT_EQ(r.BatchName, c.BatchName);
    EXPECT_EQ(r.HeaderFound, !c.BatchName.empty());
    EXPECT_EQ(r.SensorTyp, c.Sensor);
    ASSERT_EQ(r.PrintedDate.has_value(), c.Date.has_value());
    if (c.Date) {
      EXPECT_NEAR(*r.PrintedDate, *c.Date, 1e-9);
    }
    ExpectValue(c.Upper, r.UpperLimit, "upper");
    ExpectValue(c.Lower, r.LowerLimit, "lower");
    ExpectValue(c.Offset, r.Offset, "offset");
    EXPECT_EQ(r.BlockSize, c.BlockSize);
    EXPECT_EQ(r.CalTypTxt, c.Cal);
    EXPECT_EQ(r.Messages, c.Messages);
    EXPECT_EQ(r.BlockSizeError, c.BlockSizeError);
    ASSERT_EQ(r.Readings.size(), c.Readings.size());
    for (std::size_t i = 0; i < c.Readings.size(); ++i) {
      EXPECT_TRUE(r.Readings[i].Valid) << i;
      EXPECT_NEAR(r.Readings[i].Value, c.Readings[i].Value, 1e-9) << i;
      EXPECT_EQ(r.Readings[i].Active, c.Readings[i].Active) << i;
      EXPECT_EQ(r.Readings[i].CalIndex, c.Readings[i].CalIndex) << i;
    }
  }
}

TEST(PrintImport, ReadingNumberRules)
{
  struct TCase {
    const char* Text;
    std::vector<double> Values;
    std::vector<std::string> Messages;
  };
  const std::vector<TCase> cases = {
      // Two printouts of block size 1: only the second list.
      {"1 1\r\n2 2\r\n1 10\r\n2 20\r\n3 30\r\n", {10, 20, 30}, {}},
      // Two gaps, each reported; the list ends at the first.
      {"1 1\r\n3 3\r\n5 5\r\n", {1}, {"Error in the order !!!", "Error in the order !!!"}},
      // Numbers need a blank, a slash, a backslash or the line end after them.
      {"1 1\r\n2\\ 2\r\n12.03.2024 10:00\r\n2a 7\r\n", {1}, {}},
      {"7 70\r\n8 80\r\n", {70, 80}, {"First found reading-number isn`t 1  (7)"}},
      {"Nothing here\r\n", {}, {"No readings found !"}},
      // X lines before the first number belong to no list.
      {"X 5\r\n1 1\r\nX 6\r\n2 2\r\n", {1, 6, 2}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const TPrintImportResult r = EvaluatePrintout(c.Text, TDisplaySettings{});
    std::vector<double> values;
    for (const TTextReading& reading : r.Readings)
      values.push_back(reading.Value);
    EXPECT_EQ(values, c.Values);
    EXPECT_EQ(r.Messages, c.Messages);
  }
}

TEST(PrintImport, BlockWisePrintoutRestartsOnANewPrintout)
{
  std::string one = ReadFixture("block3.txt");
  const TPrintImportResult twice = EvaluatePrintout(one + one, TDisplaySettings{});
  EXPECT_EQ(twice.Readings.size(), 7u);
  EXPECT_TRUE(twice.Messages.empty());
}

TEST(PrintImport, NumbersWithoutUnitAreInTheBaseUnit)
{
  TDisplaySettings mils;
  mils.BaseUnit = 3;
  const TPrintImportResult r = EvaluatePrintout("1 2\r\n", mils);
  ASSERT_EQ(r.Readings.size(), 1u);
  EXPECT_NEAR(r.Readings[0].Value, 2 * kMil, 1e-9);
}

TEST(PrintImport, FileBaseNames)
{
  EXPECT_EQ(ImportFileBaseName("BRIDGE 7", "x"), "BRIDGE 7");
  EXPECT_EQ(ImportFileBaseName("  ", "13/12/26"), "Import 13_12_26");
  EXPECT_EQ(ImportFileBaseName("", ""), "Import");
  EXPECT_EQ(ImportFileBaseName("../etc/passwd", ""), "___etc_passwd");
  EXPECT_EQ(ImportFileBaseName(".hidden", ""), "_hidden");
  EXPECT_EQ(ImportFileBaseName("..", ""), "__");
  EXPECT_EQ(ImportFileBaseName("a\tb\x81"
                               "c",
                               ""),
            "a_b_c");
  EXPECT_EQ(ImportFileBaseName("Tr\xE4ger", ""), "Tr\xC3\xA4ger");
  const std::string longName(300, '\xE4');
  const std::string base = ImportFileBaseName(longName, "");
  EXPECT_LE(base.size(), 200u);
  EXPECT_EQ(base.size() % 2, 0u);  // whole two-byte characters only
}

TEST_F(PrintImportTest, CollidingNamesGetANumber)
{
  const std::string folder = FDir.string();
  EXPECT_EQ(UniqueBatchFileName(folder, "B"), (FDir / "B.kv7").string());
  std::ofstream(FDir / "B.kv7") << "x";
  EXPECT_EQ(UniqueBatchFileName(folder, "B"), (FDir / "B (1).kv7").string());
  std::ofstream(FDir / "B (1).kv7") << "x";
  EXPECT_EQ(UniqueBatchFileName(folder, "B"), (FDir / "B (2).kv7").string());
}

TEST_F(PrintImportTest, MissingFolderFallsBack)
{
  const TImportFolder kept = ResolveImportFolder(FDir.string(), "/fallback");
  EXPECT_EQ(kept.Folder, FDir.string());
  EXPECT_TRUE(kept.Message.empty());
  const std::string missing = (FDir / "gone").string();
  const TImportFolder moved = ResolveImportFolder(missing, FDir.string());
  EXPECT_EQ(moved.Folder, FDir.string());
  EXPECT_EQ(moved.Message, "File cannot be saved to the selected directory: " + missing +
                               "\r\n\r\nFile will be saved to: " + FDir.string());
}

TEST_F(PrintImportTest, WrittenBatchHoldsWhatWasPrinted)
{
  const TPrintImportResult r = EvaluatePrintout(ReadFixture("x_lines.txt"), TDisplaySettings{});
  const std::string file = WritePrintImport(r, Options());
  ASSERT_EQ(file, (FDir / "BRIDGE 7.kv7").string());
  TBatchObject b(file);
  EXPECT_EQ(b.LoadState(), TBatchLoadState::Loaded);
  EXPECT_EQ(b.BatchName(), "BRIDGE 7");
  EXPECT_EQ(b.SensorTyp(), "FN 1.5");
  EXPECT_EQ(b.CalTypTxt(), "MAN");
  EXPECT_EQ(b.SoftwareMode(), "PF");
  EXPECT_DOUBLE_EQ(b.CreateDate(), Days(2026, 12, 13, 14, 25, 7));
  EXPECT_DOUBLE_EQ(b.ChangeDate(), b.CreateDate());
  EXPECT_DOUBLE_EQ(b.UpperLimit(), 60);
  EXPECT_TRUE(IsNoValue(b.Offset()));
  EXPECT_EQ(b.BlockSize(), 1);
  ASSERT_EQ(b.Readings.size(), 5u);
  EXPECT_EQ(b.Readings[3].Status, kStatusInvalid);
  EXPECT_EQ(b.Readings[1].CalIndex, 2);
  EXPECT_EQ(b.Readings[4].Status, kStatusActive);

  // The same printout again lands beside it.
  EXPECT_EQ(WritePrintImport(r, Options()), (FDir / "BRIDGE 7 (1).kv7").string());
}

TEST_F(PrintImportTest, UnsafeNameStaysInTheFolder)
{
  const TPrintImportResult r = EvaluatePrintout(ReadFixture("unsafe_name.txt"), TDisplaySettings{});
  const std::string file = WritePrintImport(r, Options());
  EXPECT_EQ(fs::path(file).parent_path(), FDir);
  EXPECT_EQ(fs::path(file).filename(), "___etc_passwd.kv7");
  EXPECT_EQ(TBatchObject(file).BatchName(), "../etc/passwd");
}

TEST_F(PrintImportTest, PrintoutWithoutHeaderIsNamedAfterTheDay)
{
  const TPrintImportResult r = EvaluatePrintout(ReadFixture("no_header.txt"), TDisplaySettings{});
  const std::string file = WritePrintImport(r, Options());
  EXPECT_EQ(fs::path(file).filename(), "Import 2026-12-13.kv7");
  TBatchObject b(file);
  EXPECT_EQ(b.BatchName(), "");
  EXPECT_DOUBLE_EQ(b.CreateDate(), Options().Now);
  EXPECT_EQ(b.Readings.size(), 3u);
}

TEST_F(PrintImportTest, NothingWrittenAfterABlockSizeError)
{
  const TPrintImportResult r = EvaluatePrintout(ReadFixture("block_mismatch.txt"), TDisplaySettings{});
  EXPECT_EQ(WritePrintImport(r, Options()), "");
  EXPECT_TRUE(fs::is_empty(FDir));
}

TEST_F(PrintImportTest, NoReadingsStillWritesTheBatch)
{
  const TPrintImportResult r = EvaluatePrintout("Gauge: R\r\n\r\nEMPTY\r\n\r\n\r\nProbe: FN\r\n", TDisplaySettings{});
  EXPECT_EQ(r.Messages, std::vector<std::string>{"No readings found !"});
  const std::string file = WritePrintImport(r, Options());
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(TBatchObject(file).Readings.empty());
}

TEST_F(PrintImportTest, UnwritableFolderReportsAndGivesNoName)
{
  TPrintImportFileOptions o = Options();
  o.Folder = (FDir / "missing").string();
  EXPECT_EQ(WritePrintImport(EvaluatePrintout("1 1\r\n", TDisplaySettings{}), o), "");
}

TEST(PrintImport, MeasuringSystemWordIsNoPartOfTheUnit)
{
  const TTextReading mils = ParseReadingLine(TDisplaySettings{}, "12 0.92 mils nfe");
  EXPECT_EQ(mils.CalIndex, 2);
  EXPECT_NEAR(mils.Value, 0.92 * kMil, 1e-9);
  const TTextReading um = ParseReadingLine(TDisplaySettings{}, "12 23.4 um NFE");
  EXPECT_EQ(um.CalIndex, 2);
  EXPECT_NEAR(um.Value, 23.4, 1e-9);
}
