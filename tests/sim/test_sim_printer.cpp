// The simulated gauge's printouts, in every layout, read back by the print-protocol import.

#include "batch/print_import.h"
#include "sim/sim_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct TLayoutCase {
  TSimModel Model;
  TSimPrintLanguage Language;
  bool Mils;
  int BlockSize;
};

}  // namespace

TEST(SimPrinter, EveryLayoutReadsBackAsTheBatch)
{
  const TSimPrintBatch batch = BuiltInPrintBatch();
  const std::vector<TLayoutCase> cases = {
      {TSimModel::R300, TSimPrintLanguage::English, false, 1},  {TSimModel::R100, TSimPrintLanguage::German, true, 1},
      {TSimModel::R10, TSimPrintLanguage::English, false, 1},   {TSimModel::R20, TSimPrintLanguage::German, false, 3},
      {TSimModel::R30, TSimPrintLanguage::Spanish, true, 2},    {TSimModel::R20, TSimPrintLanguage::French, false, 4},
      {TSimModel::R10, TSimPrintLanguage::Swedish, false, 1},   {TSimModel::R10, TSimPrintLanguage::Danish, true, 3},
      {TSimModel::R20, TSimPrintLanguage::Norwegian, false, 1}, {TSimModel::R20, TSimPrintLanguage::Czech, false, 5},
      {TSimModel::R20, TSimPrintLanguage::Polish, false, 1},    {TSimModel::R20, TSimPrintLanguage::Italian, false, 1},
  };
  for (const TLayoutCase& c : cases) {
    SCOPED_TRACE(std::string(SimModelName(c.Model)) + " language " + std::to_string(int(c.Language)) +
                 (c.Mils ? " mils" : " um") + " block " + std::to_string(c.BlockSize));
    TSimPrintBatch b = batch;
    b.BlockSize = c.BlockSize;
    b.Offset = c.BlockSize == 1 ? std::optional<double>() : std::optional<double>(2.5);
    TSimPrintLayout layout;
    layout.Model = c.Model;
    layout.Language = c.Language;
    layout.Mils = c.Mils;
    const TPrintImportResult r = EvaluatePrintout(PrintProtocol(b, layout), TDisplaySettings{});
    // Printed to 0.1 um or 0.01 mils.
    const double tolerance = c.Mils ? 0.13 : 0.051;
    EXPECT_TRUE(r.Messages.empty()) << r.Messages.front();
    EXPECT_EQ(r.BatchName, b.Name);
    EXPECT_EQ(r.SensorTyp, b.Probe);
    ASSERT_TRUE(r.PrintedDate.has_value());
    EXPECT_NEAR(*r.PrintedDate, *ParsePrintedDateTime("13.12.2026 14:25"), 1e-9);
    EXPECT_NEAR(r.UpperLimit, *b.UpperLimit, tolerance);
    EXPECT_NEAR(r.LowerLimit, *b.LowerLimit, tolerance);
    if (b.Offset) {
      EXPECT_NEAR(r.Offset, *b.Offset, tolerance);
    } else {
      EXPECT_TRUE(std::isnan(r.Offset));
    }
    // Only the family that prints the short form prints blocks.
    EXPECT_EQ(r.BlockSize, SimModelFamily(c.Model) == 0 ? c.BlockSize : 1);
    EXPECT_EQ(r.CalTypTxt, b.CalCode);
    ASSERT_EQ(r.Readings.size(), b.Readings.size());
    for (std::size_t i = 0; i < b.Readings.size(); ++i) {
      EXPECT_NEAR(r.Readings[i].Value, b.Readings[i].Value, tolerance) << i;
      EXPECT_EQ(r.Readings[i].Active, b.Readings[i].Valid) << i;
      EXPECT_EQ(r.Readings[i].CalIndex, b.Readings[i].CalIndex) << i;
    }
  }
}
