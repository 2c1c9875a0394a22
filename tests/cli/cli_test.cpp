// Runs the built kelvo7-cli on the batch fixtures and on files it writes itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kBatchData = std::string(KELVO_TEST_DATA) + "/batch/";

struct TRun {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
  std::ofstream(path, std::ios::binary) << bytes;
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    char tmpl[] = "/tmp/kelvo_cli_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    fs::create_directories(Dir + "/config");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    OldConfig = old ? std::optional<std::string>(old) : std::nullopt;
    // The program reads its display settings from here, never from the real user's file.
    ::setenv("XDG_CONFIG_HOME", (Dir + "/config").c_str(), 1);
  }
  void TearDown() override
  {
    if (OldConfig)
      ::setenv("XDG_CONFIG_HOME", OldConfig->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }

  void WriteSettings(const std::string& text)
  {
    fs::create_directories(Dir + "/config/Kelvo 7");
    WriteFile(Dir + "/config/Kelvo 7/Kelvo7.ini", text);
  }

  // A copy of a fixture in the test folder, so that nothing can touch the committed file.
  std::string Copy(const std::string& fixture)
  {
    const std::string path = Dir + "/" + fixture;
    fs::copy_file(kBatchData + fixture, path, fs::copy_options::overwrite_existing);
    return path;
  }

  TRun Run(const std::vector<std::string>& args, const std::string& input = "")
  {
    const std::string in = Dir + "/stdin", out = Dir + "/stdout", err = Dir + "/stderr";
    WriteFile(in, input);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int fdIn = ::open(in.c_str(), O_RDONLY);
      const int fdOut = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fdIn, 0);
      ::dup2(fdOut, 1);
      ::dup2(fdErr, 2);
      std::vector<char*> argv{const_cast<char*>(KELVO_CLI)};
      for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(KELVO_CLI, argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    TRun r;
    r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.Out = ReadFile(out);
    r.Err = ReadFile(err);
    return r;
  }

  json ShowJson(const std::string& path)
  {
    const TRun r = Run({"show", "--json", path});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    return json::parse(r.Out);
  }

  std::string Dir;
  std::optional<std::string> OldConfig;
};

std::vector<std::string> Keys(const json& j)
{
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items())
    keys.push_back(k);
  return keys;
}

TEST_F(CliTest, ShowJsonHasExactlyTheDocumentedKeysInOrder)
{
  // parse() sorts keys; ordered_json keeps the printed order.
  const auto j = nlohmann::ordered_json::parse(Run({"show", "--json", Copy("plain.kv7")}).Out);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items())
    keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"BatchName",    "User",        "CreateDate",   "ChangeDate",   "GaugeTyp",
                                            "GaugeSerial",  "SensorTyp",   "SensorSerial", "CalTypTxt",    "CalTypNum",
                                            "SoftwareMode", "BlockSize",   "UpperLimit",   "LowerLimit",   "Offset",
                                            "Rough",        "Calibration", "Readings",     "ReadingNotes", "Pictures",
                                            "Statistics"}));
  std::vector<std::string> statKeys;
  for (const auto& [k, v] : j["Statistics"].items())
    statKeys.push_back(k);
  EXPECT_EQ(statKeys,
            (std::vector<std::string>{
                "StatCount", "AboveCount", "WithinCount", "BelowCount", "AbovePercent", "WithinPercent", "BelowPercent",
                "AboveText", "WithinText", "BelowText",   "Mean",       "StdDev",       "VarCoeff",      "Median",
                "Minimum",   "Maximum",    "MeasRange",   "Cp",         "Cpk",          "LimitRange",    "Blocks"}));
  EXPECT_EQ(Keys(j["Calibration"][0]), (std::vector<std::string>{"available", "name", "points", "type"}));
  EXPECT_EQ(Keys(j["Calibration"][0]["points"][0]), (std::vector<std::string>{"raw", "set", "value"}));
  EXPECT_EQ(Keys(j["Readings"][0]), (std::vector<std::string>{"cal", "status", "value"}));
  EXPECT_EQ(Keys(j["ReadingNotes"][0]), (std::vector<std::string>{"index", "kind", "text"}));
  EXPECT_EQ(Keys(j["Pictures"][0]), (std::vector<std::string>{"name", "size"}));
  EXPECT_EQ(Keys(j["Statistics"]["Blocks"][0]), (std::vector<std::string>{"mean", "stddev"}));
}

TEST_F(CliTest, ShowJsonValuesOfTheSampleBatch)
{
  const json j = ShowJson(Copy("plain.kv7"));
  EXPECT_EQ(j["BatchName"], "Plain");
  EXPECT_EQ(j["User"], "Inspector");
  EXPECT_EQ(j["CreateDate"], "2024-03-14T10:30:00");
  EXPECT_EQ(j["ChangeDate"], "2024-03-15T08:00:00");
  EXPECT_EQ(j["GaugeTyp"], "R300");
  EXPECT_EQ(j["GaugeSerial"], "30012345");
  EXPECT_EQ(j["SensorTyp"], "F1.5");
  EXPECT_EQ(j["SensorSerial"], "S4711");
  EXPECT_EQ(j["CalTypTxt"], "STD");
  EXPECT_EQ(j["CalTypNum"], 1);
  EXPECT_EQ(j["SoftwareMode"], "PF");
  EXPECT_EQ(j["BlockSize"], 1);
  EXPECT_EQ(j["UpperLimit"], 15.0);
  EXPECT_EQ(j["LowerLimit"], 5.0);
  EXPECT_EQ(j["Offset"], 0.5);
  EXPECT_TRUE(j["Rough"].is_null());

  ASSERT_EQ(j["Calibration"].size(), 6u);
  const json& fe = j["Calibration"][0];
  EXPECT_EQ(fe["name"], "fe");
  EXPECT_EQ(fe["available"], true);
  EXPECT_EQ(fe["type"], 1);
  ASSERT_EQ(fe["points"].size(), 6u);
  EXPECT_EQ(fe["points"][1], (json{{"raw", 5400}, {"value", 100.0}, {"set", true}}));
  EXPECT_EQ(fe["points"][2]["set"], false);
  EXPECT_EQ(j["Calibration"][1]["name"], "nfe");
  EXPECT_EQ(j["Calibration"][2]["available"], false);
  // A reset calibration record: the first point has no value.
  EXPECT_TRUE(j["Calibration"][2]["points"][0]["value"].is_null());
  EXPECT_EQ(j["Calibration"][2]["points"][0]["raw"], -1);

  EXPECT_EQ(j["Readings"], (json::array({{{"value", 10.0}, {"status", 3}, {"cal", 1}},
                                         {{"value", 12.0}, {"status", 3}, {"cal", 2}},
                                         {{"value", 14.0}, {"status", 3}, {"cal", 1}}})));
  // Windows-1252 0xE9 arrives as UTF-8.
  EXPECT_EQ(j["ReadingNotes"], (json::array({{{"kind", "M"}, {"index", 0}, {"text", "first reading"}},
                                             {{"kind", "B"}, {"index", 1}, {"text", "block \xc3\xa9"}}})));
  ASSERT_EQ(j["Pictures"].size(), 1u);
  EXPECT_EQ(j["Pictures"][0]["name"], "tiny.bmp");
  EXPECT_GT(j["Pictures"][0]["size"].get<int>(), 54);

  const json& s = j["Statistics"];
  EXPECT_EQ(s["StatCount"], 3);
  EXPECT_EQ(s["AboveCount"], 0);
  EXPECT_EQ(s["WithinCount"], 3);
  EXPECT_EQ(s["BelowCount"], 0);
  EXPECT_EQ(s["WithinPercent"], 100.0);
  EXPECT_EQ(s["WithinText"], "100%");
  EXPECT_EQ(s["AboveText"], "0%");
  EXPECT_EQ(s["Mean"], 12.0);
  EXPECT_EQ(s["StdDev"], 2.0);
  EXPECT_DOUBLE_EQ(s["VarCoeff"].get<double>(), 200.0 / 12.0);
  EXPECT_EQ(s["Median"], 12.0);
  EXPECT_EQ(s["Minimum"], 10.0);
  EXPECT_EQ(s["Maximum"], 14.0);
  EXPECT_EQ(s["MeasRange"], 4.0);
  EXPECT_EQ(s["LimitRange"], 10.0);
  EXPECT_DOUBLE_EQ(s["Cp"].get<double>(), 10.0 / 12.0);
  EXPECT_DOUBLE_EQ(s["Cpk"].get<double>(), 3.0 / 6.0);
  EXPECT_EQ(s["Blocks"].size(), 3u);
  EXPECT_EQ(s["Blocks"][1], (json{{"mean", 12.0}, {"stddev", 0.0}}));
}

TEST_F(CliTest, NoValueAndInfiniteFiguresAreNull)
{
  const std::string out = Dir + "/empty_new.kv7";
  ASSERT_EQ(Run({"create", out}, "{}").Exit, 0);
  const json j = ShowJson(out);
  for (const char* key : {"UpperLimit", "LowerLimit", "Offset", "Rough"})
    EXPECT_TRUE(j[key].is_null()) << key;
  const json& s = j["Statistics"];
  EXPECT_EQ(s["StatCount"], 0);
  for (const char* key : {"Cp", "Cpk", "LimitRange", "Minimum", "Maximum"})
    EXPECT_TRUE(s[key].is_null()) << key;
  EXPECT_EQ(s["Mean"], 0.0);
  EXPECT_TRUE(s["Blocks"].empty());
  EXPECT_TRUE(j["Readings"].empty());
}

TEST_F(CliTest, AnyNaNInTheFileIsNull)
{
  // odd_content: an UpperLimit without a value, a LowerLimit NaN that is not all ones, and a
  // BatchName of another class (ignored).
  const json j = ShowJson(Copy("odd_content.kv7"));
  EXPECT_TRUE(j["UpperLimit"].is_null());
  EXPECT_TRUE(j["LowerLimit"].is_null());
  EXPECT_EQ(j["BatchName"], "");
  EXPECT_EQ(j["Readings"].size(), 3u);
  EXPECT_EQ(j["Statistics"]["AboveText"], "---");
}

TEST_F(CliTest, LookingAtAFileNeverChangesIt)
{
  // legacy_rtf_notes gets its notes recognised as rich text and legacy_status1 its
  // readings upgraded while loading: both mark the record modified.
  for (const char* fixture : {"plain.kv7", "legacy_rtf_notes.kv7", "legacy_status1.kv7", "odd_content.kv7",
                              "extra_attribute.kv7", "wrong_version.kv7", "foreign_app.kv7", "truncated.kv7"}) {
    const std::string path = Copy(fixture);
    const std::string before = ReadFile(path);
    ::chmod(path.c_str(), 0644);
    const auto mtime = fs::last_write_time(path);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"show", path},
                                                 {"show", "--json", path},
                                                 {"readings", path},
                                                 {"readings", "--csv", path}})
      Run(args);
    EXPECT_EQ(ReadFile(path), before) << fixture;
    EXPECT_EQ(fs::last_write_time(path), mtime) << fixture;
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 5) << "stray files by " << fixture;
    fs::remove(path);
  }
}

TEST_F(CliTest, UnreadableFilesExitWithTwoAndTheMessage)
{
  for (const char* fixture : {"not_a_stream.kv7", "foreign_app.kv7", "truncated.kv7", "empty.kv7"}) {
    const std::string path = Copy(fixture);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", path}, {"show", "--json", path}, {"readings", "--csv", path}}) {
      const TRun r = Run(args);
      EXPECT_EQ(r.Exit, 2) << fixture;
      EXPECT_NE(r.Err.find("Unknown File Format !!!"), std::string::npos) << fixture << ": " << r.Err;
      EXPECT_EQ(r.Out, "") << fixture;
    }
  }
  const TRun missing = Run({"show", Dir + "/missing.kv7"});
  EXPECT_EQ(missing.Exit, 2);
  EXPECT_NE(missing.Err.find("missing.kv7"), std::string::npos) << missing.Err;
  EXPECT_FALSE(fs::exists(Dir + "/missing.kv7"));
  EXPECT_EQ(Run({"show", Dir}).Exit, 2);
}

TEST_F(CliTest, WrongUsageExitsWithOne)
{
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"frobnicate"},
                                               {"show"},
                                               {"show", "a.kv7", "b.kv7"},
                                               {"show", "--xml", "a.kv7"},
                                               {"readings"},
                                               {"create"}}) {
    const TRun r = Run(args);
    EXPECT_EQ(r.Exit, 1) << (args.empty() ? "(none)" : args[0]);
    EXPECT_NE(r.Err, "");
  }
  const TRun help = Run({"--help"});
  EXPECT_EQ(help.Exit, 0);
  for (const char* command : {"show", "readings", "create"})
    EXPECT_NE(help.Out.find(command), std::string::npos);
}

TEST_F(CliTest, ShowTextFormatsWithTheDisplaySettings)
{
  const std::string path = Copy("plain.kv7");
  TRun r = Run({"show", path});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  for (const char* line : {"Batch name:                 Plain\n", "Creation date:              2024-03-14 10:30:00\n",
                           "Modification date:          2024-03-15 08:00:00\n", "Upper limit:                15 um\n",
                           "Offset:                     0.5 um\n", "Roughness:                  ---\n",
                           "  1: fe\n     0 um\n     100 um\n", "  2: nfe\n",
                           "  Within limits:            (100%)       3\n", "  Mean:                     12.0 um\n",
                           "  Coefficient of variation: 16.67%\n", "  Cp:                       0.833\n"})
    EXPECT_NE(r.Out.find(line), std::string::npos) << line << "\n" << r.Out;

  WriteSettings("[Setup]\nBaseUnit=1\nDecimalSeparator=44\n");
  r = Run({"show", path});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  for (const char* line : {"Upper limit:                0,015 mm\n", "Offset:                     0,000 mm\n",
                           "Lower limit:                0,005 mm\n"})
    EXPECT_NE(r.Out.find(line), std::string::npos) << line << "\n" << r.Out;
}

TEST_F(CliTest, CreateRefusesToOverwrite)
{
  const std::string path = Copy("plain.kv7");
  const std::string before = ReadFile(path);
  const TRun r = Run({"create", path}, R"({"BatchName": "New"})");
  EXPECT_NE(r.Exit, 0);
  EXPECT_NE(r.Err.find("exists"), std::string::npos) << r.Err;
  EXPECT_EQ(ReadFile(path), before);

  fs::create_symlink(Dir + "/nowhere.kv7", Dir + "/dangling.kv7");
  EXPECT_NE(Run({"create", Dir + "/dangling.kv7"}, "{}").Exit, 0);
  EXPECT_FALSE(fs::exists(Dir + "/nowhere.kv7"));
}

TEST_F(CliTest, CreateThenShowGivesTheRecordBack)
{
  json original = ShowJson(Copy("plain.kv7"));
  const std::string picture = Dir + "/photo.bmp";
  const std::string pictureBytes = ReadFile(kBatchData + "plain.kv7").substr(0, 300);
  WriteFile(picture, pictureBytes);
  json input = original;
  input["Pictures"] = json::array({{{"name", "photo \xc3\xa9.bmp"}, {"file", picture}}});
  input["User"] = "M\xc3\xbcller";

  const std::string out = Dir + "/created.kv7";
  const TRun r = Run({"create", out}, input.dump());
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  json back = ShowJson(out);
  EXPECT_EQ(back["Pictures"], (json::array({{{"name", "photo \xc3\xa9.bmp"}, {"size", pictureBytes.size()}}})));
  EXPECT_EQ(back["User"], "M\xc3\xbcller");
  // The name and user went into the file as Windows-1252.
  EXPECT_NE(ReadFile(out).find("M\xfcller"), std::string::npos);
  back["Pictures"] = original["Pictures"];
  back["User"] = original["User"];
  EXPECT_EQ(back, original);
}

TEST_F(CliTest, CreateKeepsResetValuesForAbsentKeys)
{
  const std::string out = Dir + "/partial.kv7";
  ASSERT_EQ(Run({"create", out},
                R"({"BatchName":"Part","UpperLimit":20,"Readings":[{"value":25},{"value":15,"status":2,"cal":2}]})")
                .Exit,
            0);
  const json j = ShowJson(out);
  EXPECT_EQ(j["BatchName"], "Part");
  EXPECT_EQ(j["User"], "");
  EXPECT_EQ(j["CreateDate"], "1899-12-30T00:00:00");
  EXPECT_EQ(j["UpperLimit"], 20.0);
  EXPECT_TRUE(j["LowerLimit"].is_null());
  EXPECT_EQ(j["Readings"][0], (json{{"value", 25.0}, {"status", 3}, {"cal", 1}}));
  EXPECT_EQ(j["Readings"][1], (json{{"value", 15.0}, {"status", 2}, {"cal", 2}}));
  EXPECT_EQ(j["Statistics"]["AboveCount"], 1);
  EXPECT_EQ(j["Statistics"]["BelowText"], "---");
}

TEST_F(CliTest, CreateRejectsBadInputWithAClearMessage)
{
  const std::pair<const char*, const char*> cases[] = {
      {"", "no JSON"},
      {"{\"BatchName\": ", "no JSON"},
      {"[1, 2]", "an object is expected"},
      {R"({"BatchName": 5})", "\"BatchName\": a text is expected"},
      {R"({"Batchname": "x"})", "\"Batchname\": unknown key"},
      {R"({"BlockSize": 256})", "\"BlockSize\": at most 255"},
      {R"({"BlockSize": 2.5})", "\"BlockSize\": an integer is expected"},
      {R"({"UpperLimit": "15"})", "\"UpperLimit\": a number or null is expected"},
      {R"({"CreateDate": "14.03.2024"})", "\"CreateDate\": \"14.03.2024\" is no date"},
      {R"({"Readings": [{"value": 1}, {"status": 3}]})", "\"Readings\"[1]: \"value\" is missing"},
      {R"({"Readings": [{"value": 1, "status": -1}]})", "\"Readings\"[0].\"status\": at least 0"},
      {R"({"ReadingNotes": [{"kind": "X", "index": 0}]})", "\"ReadingNotes\"[0].\"kind\""},
      {R"({"ReadingNotes": [{"kind": "M", "index": 0, "text": "a\nb"}]})", "line break"},
      {R"({"Calibration": [{}, {}, {}, {}, {}, {}, {}]})", "at most 6 sets"},
      {R"({"Calibration": [{"points": [{"value": 1e300}]}]})", "too large"},
      {R"({"Pictures": [{"name": "a.bmp", "size": 3}]})", "\"file\" is missing"},
      {R"({"Pictures": [{"name": "a.bmp", "file": "/nonexistent/a.bmp"}]})", "cannot read"},
  };
  const std::string out = Dir + "/bad.kv7";
  for (const auto& [input, message] : cases) {
    const TRun r = Run({"create", out}, input);
    EXPECT_EQ(r.Exit, 2) << input;
    EXPECT_NE(r.Err.find(message), std::string::npos) << input << " -> " << r.Err;
    EXPECT_FALSE(fs::exists(out)) << input;
  }
}

TEST_F(CliTest, CreateWarnsAboutTextsItCannotKeep)
{
  const std::string out = Dir + "/warn.kv7";
  const TRun r = Run({"create", out}, R"({"BatchName": "snow \u2603", "User": ")" + std::string(300, 'u') + "\"}");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_NE(r.Err.find("\"BatchName\": characters without a Windows-1252 form"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("\"User\": cut to 255"), std::string::npos) << r.Err;
  EXPECT_EQ(ShowJson(out)["BatchName"], "snow ?");
}

TEST_F(CliTest, ReadingsCsvQuotesFields)
{
  const json input = {
      {"Readings",
       json::array({{{"value", 10.25}}, {{"value", 12}, {"status", 0}}, {{"value", 0.1}, {"cal", 2}}, {{"value", 7}}})},
      {"ReadingNotes", json::array({{{"kind", "M"}, {"index", 0}, {"text", "plain"}},
                                    {{"kind", "G"}, {"index", 1}, {"text", "a, b"}},
                                    {{"kind", "M"}, {"index", 2}, {"text", "say \"hi\""}},
                                    {{"kind", "M"}, {"index", 2}, {"text", "second"}},
                                    {{"kind", "B"}, {"index", 1}, {"text", "block note"}},
                                    {{"kind", "M"}, {"index", 3}, {"text", " padded"}}})}};
  const std::string out = Dir + "/csv.kv7";
  ASSERT_EQ(Run({"create", out}, input.dump()).Exit, 0);
  const TRun r = Run({"readings", "--csv", out});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "Number,Value (um),Status,Calibration,Note\n"
            "1,10.25,3,1,plain\n"
            "2,12,0,1,\"a, b\"\n"
            "3,0.1,3,2,\"say \"\"hi\"\"\nsecond\"\n"
            "4,7,3,1,\" padded\"\n");

  const TRun text = Run({"readings", out});
  ASSERT_EQ(text.Exit, 0) << text.Err;
  EXPECT_NE(text.Out.find("     2  12 um            invalid    1  a, b\n"), std::string::npos) << text.Out;
}

TEST_F(CliTest, ReadingsOfTheSampleBatch)
{
  const TRun r = Run({"readings", "--csv", Copy("legacy_status1.kv7")});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  // Status 1 of older files reads as active.
  EXPECT_EQ(r.Out,
            "Number,Value (um),Status,Calibration,Note\n"
            "1,10,3,1,\n2,11,3,1,\n3,99,0,1,\n4,50,2,1,\n5,12,3,1,\n6,13,3,1,\n");
}

// import-print: the last line of standard output is the written file; the printout's
// messages are warnings; nothing is written after a block size error.
TEST_F(CliTest, ImportPrintWritesOneBatch)
{
  const std::string printData = std::string(KELVO_TEST_DATA) + "/print/";
  fs::create_directories(Dir + "/out");
  const TRun r = Run({"import-print", printData + "gap.txt", "--to", Dir + "/out"});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  const std::string last = r.Out.substr(r.Out.rfind('\n', r.Out.size() - 2) + 1);
  EXPECT_EQ(last, Dir + "/out/BRIDGE 7.kv7\n");
  EXPECT_NE(r.Err.find("warning: Error in the order !!!"), std::string::npos) << r.Err;
  const json j = ShowJson(Dir + "/out/BRIDGE 7.kv7");
  EXPECT_EQ(j["Readings"].size(), 3u);
  EXPECT_EQ(j["BatchName"], "BRIDGE 7");

  // The same name again gets a number.
  const TRun again = Run({"import-print", printData + "gap.txt", "--to", Dir + "/out"});
  ASSERT_EQ(again.Exit, 0) << again.Err;
  EXPECT_NE(again.Out.find(Dir + "/out/BRIDGE 7 (1).kv7\n"), std::string::npos) << again.Out;
}

TEST_F(CliTest, ImportPrintFailures)
{
  const std::string printData = std::string(KELVO_TEST_DATA) + "/print/";
  fs::create_directories(Dir + "/out");
  const TRun mismatch = Run({"import-print", printData + "block_mismatch.txt", "--to", Dir + "/out"});
  EXPECT_EQ(mismatch.Exit, 2);
  EXPECT_NE(mismatch.Err.find("Block size determination error!"), std::string::npos) << mismatch.Err;
  EXPECT_TRUE(fs::is_empty(Dir + "/out"));
  EXPECT_EQ(Run({"import-print", printData + "gap.txt", "--to", Dir + "/missing"}).Exit, 2);
  EXPECT_EQ(Run({"import-print", Dir + "/missing.txt", "--to", Dir + "/out"}).Exit, 2);
  EXPECT_EQ(Run({"import-print", Dir, "--to", Dir + "/out"}).Exit, 2);
  EXPECT_TRUE(fs::is_empty(Dir + "/out"));
  EXPECT_EQ(Run({"import-print", printData + "gap.txt"}).Exit, 1);
}

}  // namespace

// ---- check ----

namespace {

json BatchJson(std::initializer_list<double> values, int blockSize = 1)
{
  json readings = json::array();
  for (double v : values)
    readings.push_back({{"value", v < 0 ? -v : v}, {"status", v < 0 ? 2 : 3}, {"cal", 1}});
  return {{"BatchName", "B"}, {"BlockSize", blockSize}, {"Readings", readings}};
}

}  // namespace

class CliCheckTest : public CliTest {
 protected:
  std::string Create(const std::string& name, const json& batch)
  {
    const std::string path = Dir + "/" + name;
    const TRun r = Run({"create", path}, batch.dump());
    EXPECT_EQ(r.Exit, 0) << r.Err;
    return path;
  }
};

TEST_F(CliCheckTest, VerdictAndExitCodeFollowTheBatchsOwnCriteria)
{
  json pass = BatchJson({80, 120, 120, 120, 120, 120, 120, 120, 120, 120});
  pass["AcceptStandard"] = "iso19840";
  pass["AcceptNdft"] = 100;
  json fail = pass;
  fail["Readings"][0]["value"] = 79.9;
  const std::string passing = Create("pass.kv7", pass), failing = Create("fail.kv7", fail);

  TRun r = Run({"check", passing});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_NE(r.Out.find("Verdict:   PASS"), std::string::npos) << r.Out;
  r = Run({"check", failing});
  EXPECT_EQ(r.Exit, 4) << r.Err;
  EXPECT_NE(r.Out.find("FAIL  Readings below 80 % of NDFT (80 um): 1 (= 0)  readings [1]"), std::string::npos) << r.Out;
  // The command line overrides the batch's own figures.
  EXPECT_EQ(Run({"check", failing, "--ndft", "99"}).Exit, 0);
}

TEST_F(CliCheckTest, JsonGivesTheFiguresAndWhatBrokeThem)
{
  // Blocks of three: 150, 65 (broken: below 80 % of 100), 150; the last reading forms no block.
  const std::string file = Create("pa2.kv7", BatchJson({150, 150, 150, 60, 70, -65, 150, 150, 150, 10}, 3));
  const TRun r = Run({"check", file, "--standard", "pa2", "--min", "100", "--max", "200", "--json"});
  ASSERT_EQ(r.Exit, 4) << r.Err;
  const json j = json::parse(r.Out);
  EXPECT_EQ(j["standard"], "pa2");
  EXPECT_EQ(j["verdict"], "fail");
  EXPECT_EQ(j["criteria"]["level"], 3);
  EXPECT_EQ(j["readings"], 9);
  EXPECT_EQ(j["spots"], 3);
  EXPECT_DOUBLE_EQ(j["mean"].get<double>(), (150 + 65 + 150) / 3.0);
  const json& low = j["checks"][2];
  EXPECT_EQ(low["criterion"], "Pa2SpotBelowMin");
  EXPECT_EQ(low["passed"], false);
  EXPECT_EQ(low["threshold"], 80.0);
  EXPECT_EQ(low["blocks"], json::array({2}));
  EXPECT_EQ(low["readings"], json::array({4, 5}));
}

TEST_F(CliCheckTest, TheSampleBatchGetsTheVerdictOfTheArithmetic)
{
  // PSPC with NDFT 120 um, worked out from the readings themselves.
  const std::string sample = Copy("plain.kv7");
  const TRun csv = Run({"readings", "--csv", sample});
  ASSERT_EQ(csv.Exit, 0);
  int active = 0, atNdft = 0, below90 = 0;
  std::size_t at = csv.Out.find('\n') + 1;  // after the header
  while (at < csv.Out.size()) {
    const std::size_t end = csv.Out.find('\n', at);
    const std::string line = csv.Out.substr(at, end - at);
    at = end + 1;
    const std::size_t c1 = line.find(','), c2 = line.find(',', c1 + 1);
    const double value = std::stod(line.substr(c1 + 1, c2 - c1 - 1));
    if (line.substr(c2 + 1, 1) != "3")
      continue;
    ++active;
    atNdft += value >= 120;
    below90 += value < 108;
  }
  ASSERT_GT(active, 0);
  const bool passes = atNdft * 100 >= 90 * active && below90 == 0;
  const TRun r = Run({"check", sample, "--standard", "pspc", "--ndft", "120", "--json"});
  const json j = json::parse(r.Out);
  EXPECT_EQ(j["readings"], active);
  EXPECT_DOUBLE_EQ(j["checks"][1]["value"].get<double>(), atNdft * 100.0 / active);
  EXPECT_EQ(j["checks"][2]["value"], below90);
  EXPECT_EQ(r.Exit, passes ? 0 : 4);
}

TEST_F(CliCheckTest, SeveralFilesALineEachAndASummary)
{
  const std::string a = Create("a.kv7", BatchJson({100, 100, 100}));
  const std::string b = Create("b.kv7", BatchJson({100, 50, 100}));
  TRun r = Run({"check", a, b, "--standard", "pspc", "--ndft", "100"});
  EXPECT_EQ(r.Exit, 4);
  EXPECT_EQ(r.Out, "PASS  " + a + "  IMO PSPC 90/10, NDFT 100 um\nFAIL  " + b +
                       "  IMO PSPC 90/10, NDFT 100 um\n2 files: 1 pass, 1 fail\n");

  r = Run({"check", a, Dir + "/missing.kv7", "--standard", "pspc", "--ndft", "100", "--json"});
  EXPECT_EQ(r.Exit, 2);
  const json j = json::parse(r.Out);
  EXPECT_EQ(j["files"].size(), 2u);
  EXPECT_EQ(j["files"][1]["verdict"], "unreadable");
  EXPECT_EQ(j["summary"], (json{{"pass", 1}, {"fail", 0}, {"incomplete", 0}, {"unreadable", 1}}));
}

TEST_F(CliCheckTest, CriteriaComeFromTheSettingsWhenTheBatchHasNone)
{
  const std::string file = Create("plain.kv7", BatchJson({100, 100}));
  TRun r = Run({"check", file});
  EXPECT_EQ(r.Exit, 1);
  EXPECT_NE(r.Out.find("NOT JUDGED (No standard chosen)"), std::string::npos) << r.Out;
  WriteSettings("[Acceptance]\nStandard=iso19840\nNdft=101\n");
  r = Run({"check", file});
  EXPECT_EQ(r.Exit, 4);
  EXPECT_NE(r.Out.find("ISO 19840, NDFT 101 um"), std::string::npos) << r.Out;
  EXPECT_EQ(Run({"check", file, "--standard", "nonsense"}).Exit, 1);
  EXPECT_EQ(Run({"check", file, "--level", "6"}).Exit, 1);
}
