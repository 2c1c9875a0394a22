/*
 * Writes one batch into a workbook through libxlsxwriter, with up to four sheets switched on by
 * the export settings: overview, statistics, readings and notes. TWriter fills each TSheet, which
 * collects cells, merges, borders and column widths in memory. TSheet::Flush then writes them in
 * row and column order, as the workbook's constant-memory mode needs. The readings and notes
 * sheets flush their headings first and then write rows directly with Write, always in increasing
 * rows. TFormats, shared by all sheets of the workbook, makes one libxlsxwriter format per
 * distinct TStyle.
 */
#include "report/workbook_export.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <variant>
#include <vector>

#include "batch/acceptance_text.h"
#include "batch/batch_acceptance.h"
#include "batch/batch_object.h"
#include "batch/cp1252.h"
#include "batch/no_value.h"
#include "batch/value_format.h"
#include "report/acceptance_words.h"
#include "report/date_text.h"
#include "report/workbook_file.h"
#include "report/rtf_text_document.h"
#include "settings/acceptance_defaults.h"
#include "settings/display_settings_of.h"

namespace {

// Border edges of a cell.
constexpr int kLeft = 1, kTop = 2, kBottom = 4, kRight = 8;
// None leaves the alignment to the column's, if one was set with ColumnAlign.
enum class TAlign : std::uint8_t { None, Center, Right };

// The key of the format cache. The defaulted comparison gives both the ordering std::map needs and
// the equality test against the default style.
struct TStyle {
  bool Bold = false;
  bool Big = false;        // font size 12
  bool Number = false;     // a floating-point value
  bool Thickness = false;  // ... in the base unit
  TAlign Align = TAlign::None;
  int Borders = 0;

  auto operator<=>(const TStyle&) const = default;
};

// Formats are made once per style of a workbook.
class TFormats {
 public:
  TFormats(lxw_workbook* workbook, std::string thicknessFormat)
      : FWorkbook(workbook), FThicknessFormat(std::move(thicknessFormat))
  {
  }
  // The default style maps to no format, so such cells take the workbook's default. Every other
  // style makes its format once and then finds it in the cache.
  lxw_format* Of(const TStyle& style)
  {
    if (style == TStyle())
      return nullptr;
    auto found = FFormats.find(style);
    if (found != FFormats.end())
      return found->second;
    lxw_format* f = workbook_add_format(FWorkbook);
    if (style.Bold)
      format_set_bold(f);
    if (style.Big)
      format_set_font_size(f, 12);
    if (style.Number)
      format_set_num_format(f, style.Thickness ? FThicknessFormat.c_str() : kWorkbookNumberFormat);
    if (style.Align != TAlign::None)
      format_set_align(f, style.Align == TAlign::Center ? LXW_ALIGN_CENTER : LXW_ALIGN_RIGHT);
    // Borders is a bit mask of the k-edge constants: kLeft|kTop (3) gives a medium left and a
    // medium top border.
    if (style.Borders & kLeft)
      format_set_left(f, LXW_BORDER_MEDIUM);
    if (style.Borders & kTop)
      format_set_top(f, LXW_BORDER_MEDIUM);
    if (style.Borders & kBottom)
      format_set_bottom(f, LXW_BORDER_MEDIUM);
    if (style.Borders & kRight)
      format_set_right(f, LXW_BORDER_MEDIUM);
    FFormats.emplace(style, f);
    return f;
  }

 private:
  lxw_workbook* FWorkbook;
  std::string FThicknessFormat;
  std::map<TStyle, lxw_format*> FFormats;
};

// A cell value by its kind: text, integer, floating point (NaN: "---").
struct TThickness {
  // A separate type, so that a thickness gets the base unit's number format rather than the
  // general one.
  double Value;
};
using TValue = std::variant<std::monostate, std::string, int, double, TThickness>;

// A sheet collected in memory and written in row order, as the constant-memory mode of the
// workbook needs it; the readings are streamed behind the collected part.
class TSheet {
 public:
  TSheet(lxw_workbook* workbook, TFormats& formats, const std::string& name)
      : FSheet(workbook_add_worksheet(workbook, name.c_str())), FFormats(formats)
  {
  }

  // Columns count from 1. The widths are applied at Flush.
  void Width(int column, double width) { FWidths[column] = width; }
  void ColumnAlign(int first, int last, TAlign align)
  {
    for (int c = first; c <= last; ++c)
      FColumnAlign[c] = align;
  }
  // Rows row0 to row1 inclusive in one column. Missing cells are created holding only the
  // alignment.
  void RangeAlign(int row0, int col, int row1, TAlign align)
  {
    for (int r = row0; r <= row1; ++r)
      FCells[{r, col}].Style.Align = align;
  }

  // Rows and columns from 1 here, as in the workbook's own A1 notation.
  int Header(int row, int col, const std::string& text, int columns)
  {
    // The caption is bold, 12 point, and merged over `columns` columns. The returned row leaves
    // one blank row: Header(2, 2, text, 2) merges B2:C2 and returns 4.
    TCell& cell = FCells[{row, col}];
    cell.Value = text;
    cell.Style.Bold = true;
    cell.Style.Big = true;
    FMerges.push_back({row, col, col + columns - 1});
    return row + 2;
  }
  void Put(int row, int col, const TValue& value, bool bold = false)
  {
    // An empty text creates no cell, but it leaves any borders already set on that cell.
    if (const auto* text = std::get_if<std::string>(&value); text && text->empty())
      return;
    TCell& cell = FCells[{row, col}];
    cell.Value = value;
    cell.Style.Bold = bold;
  }
  // A data row from `col`; returns the next row.
  int Row(int row, int col, std::initializer_list<TValue> values)
  {
    for (const TValue& v : values)
      Put(row, col++, v);
    return row + 1;
  }
  void Box(int row0, int col0, int row1, int col1)
  {
    for (int r = row0; r <= row1; ++r)
      for (int c = col0; c <= col1; ++c) {
        // Only cells on the rectangle's edge get bits. The top-left corner gets kLeft|kTop.
        int edges =
            (c == col0 ? kLeft : 0) | (c == col1 ? kRight : 0) | (r == row0 ? kTop : 0) | (r == row1 ? kBottom : 0);
        if (edges)
          FCells[{r, c}].Style.Borders |= edges;
      }
  }

  // Writes what was collected; afterwards only WriteRow, in increasing rows.
  void Flush()
  {
    // Widths are not cleared, so a later Flush sets them again, each with its column's alignment
    // as the column format.
    for (const auto& [column, width] : FWidths)
      worksheet_set_column(FSheet, lxw_col_t(column - 1), lxw_col_t(column - 1), width,
                           FFormats.Of(Aligned(TStyle(), column)));
    // The map is ordered by (row, column), so the cells go out in the order constant-memory mode
    // needs.
    for (auto& [at, cell] : FCells) {
      const auto [row, col] = at;
      // Cells already folded into a merged range before them in the same row.
      if (cell.Done)
        continue;
      const TMerge* merge = MergeAt(row, col);
      if (!merge) {
        Write(row, col, cell.Value, cell.Style);
        continue;
      }
      // A merged range takes one format: the union of its cells' borders.
      TStyle style = cell.Style;
      for (int c = merge->First; c <= merge->Last; ++c) {
        auto other = FCells.find({row, c});
        if (other != FCells.end()) {
          style.Borders |= other->second.Style.Borders;
          other->second.Done = true;
        }
      }
      // Only Header makes merges, so the first cell of a merge always holds text. Rows and columns
      // become 0-based here.
      worksheet_merge_range(FSheet, lxw_row_t(row - 1), lxw_col_t(merge->First - 1), lxw_row_t(row - 1),
                            lxw_col_t(merge->Last - 1), std::get<std::string>(cell.Value).c_str(),
                            FFormats.Of(Aligned(style, col)));
    }
    // Clearing leaves only Write for later cells, and those must come below every row already
    // written.
    FCells.clear();
    FMerges.clear();
  }

  // Writes straight to the sheet without collecting, for rows that follow a Flush.
  void Write(int row, int col, const TValue& value, TStyle style = {})
  {
    const auto r = lxw_row_t(row - 1);
    const auto c = lxw_col_t(col - 1);
    if (const auto* text = std::get_if<std::string>(&value)) {
      worksheet_write_string(FSheet, r, c, text->c_str(), FFormats.Of(Aligned(style, col)));
    } else if (const int* number = std::get_if<int>(&value)) {
      worksheet_write_number(FSheet, r, c, *number, FFormats.Of(Aligned(style, col)));
    } else if (std::holds_alternative<double>(value) || std::holds_alternative<TThickness>(value)) {
      const auto* thickness = std::get_if<TThickness>(&value);
      const double* real = thickness ? &thickness->Value : std::get_if<double>(&value);
      // No value, and the infinite extremes of a batch without readings, read "---".
      if (std::isfinite(*real)) {
        style.Number = true;
        style.Thickness = thickness != nullptr;
        worksheet_write_number(FSheet, r, c, *real, FFormats.Of(Aligned(style, col)));
      } else {
        worksheet_write_string(FSheet, r, c, "---", FFormats.Of(Aligned(style, col)));
      }
    } else if (style.Borders) {
      worksheet_write_blank(FSheet, r, c, FFormats.Of(Aligned(style, col)));
    }
  }

 private:
  struct TCell {
    TValue Value;
    TStyle Style;
    bool Done = false;
  };
  struct TMerge {
    int Row, First, Last;
  };

  const TMerge* MergeAt(int row, int col) const
  {
    // A merge is found only from its first column. The other cells of the range are marked Done in
    // Flush.
    for (const TMerge& m : FMerges)
      if (m.Row == row && m.First == col)
        return &m;
    return nullptr;
  }
  // A cell's own format replaces its column's, so the column's alignment goes into it.
  TStyle Aligned(TStyle style, int col) const
  {
    // A cell's own alignment wins. Otherwise the column's alignment is copied in, because the
    // cell's format replaces the column's.
    auto found = FColumnAlign.find(col);
    if (style.Align == TAlign::None && found != FColumnAlign.end())
      style.Align = found->second;
    return style;
  }

  lxw_worksheet* FSheet;
  TFormats& FFormats;
  std::map<std::pair<int, int>, TCell> FCells;
  std::vector<TMerge> FMerges;
  std::map<int, double> FWidths;
  std::map<int, TAlign> FColumnAlign;
};

}  // namespace

std::string WorkbookThicknessFormat(const TDisplaySettings& display)
{
  // A unit index outside the table counts as unit 0, which uses the general number format.
  const int unit = display.BaseUnit >= 0 && display.BaseUnit < kUnitCount ? display.BaseUnit : 0;
  if (unit == 0)
    return kWorkbookNumberFormat;
  // The decimals the screen shows in this unit, and at least whole micrometres.
  int places = 0;
  int dummy = 0;
  TDisplaySettings plain = display;
  plain.AutoRange = false;
  plain.FixDecimal = false;
  // Formats a sample of one seventh of the unit's divisor, with auto-ranging and fixed decimals
  // off, to learn how many decimals the screen would show for it.
  places = FormatValue(plain, UnitDivisor(unit) / 7, 0, dummy).Decimals;
  if (display.FixDecimal)
    places = std::max(places, display.Decimal);
  // A divisor of 1000 needs at least 3 places (ceil of log10 1000). The small epsilon keeps an
  // exact power of ten from rounding up to one place more.
  places = std::max(places, int(std::ceil(std::log10(UnitDivisor(unit)) - 1e-9)));
  // The places are kept between 1 and 10: 3 places give "0.000".
  return "0." + std::string(size_t(std::clamp(places, 1, 10)), '0');
}

namespace {

std::string Caption(const char* context, const char* text)
{
  // Captions are looked up in the context of the screen page they mirror and returned as UTF-8.
  return QCoreApplication::translate(context, text).toStdString();
}

std::string U(const std::string& cp1252)
{
  // Batch strings are CP1252, and the workbook takes UTF-8.
  return Cp1252ToUtf8(cp1252);
}

// Holds references to the batch and setup, which must outlive it. The display settings are kept as
// a copy.
struct TWriter {
  const TBatchObject& Batch;
  const TSetupData& Setup;
  TDisplaySettings Display;

  // A value in the base unit and the unit's name.
  std::pair<TValue, TValue> WithUnit(double um) const
  {
    // A missing value becomes the text "---". Any other value becomes a TThickness, so that it
    // takes the base unit's format. The unit's name goes in the next cell.
    const TBaseUnitValue v = ::ToBaseUnit(Display, um);
    return {IsNoValue(v.Value) ? TValue(std::string("---")) : TValue(TThickness{v.Value}), TValue(std::string(v.Unit))};
  }

  void Overview(TSheet& s) const
  {
    s.Width(1, 5);
    s.Width(2, 40);
    s.Width(3, 40);
    const TBatchObject& b = Batch;
    auto label = [](const char* text) { return TValue(Caption("TOverviewPage", text)); };
    // Each section is a header merged over columns 2 and 3 with four label and value rows below
    // it. The box covers rows 2 to 7, which includes the header.
    int row = s.Header(2, 2, Caption("TOverviewPage", "Batch"), 2);
    row = s.Row(row, 2, {label("Batch name:"), U(b.BatchName())});
    row = s.Row(row, 2, {label("User:"), U(b.User())});
    row = s.Row(row, 2, {label("Creation date:"), BatchDateTimeText(b.CreateDate()).toStdString()});
    s.Row(row, 2, {label("Modification date:"), BatchDateTimeText(b.ChangeDate()).toStdString()});
    s.Box(2, 2, 7, 3);
    row = s.Header(10, 2, Caption("TOverviewPage", "System data"), 2);
    row = s.Row(row, 2, {label("Gauge type:"), U(b.GaugeTyp())});
    row = s.Row(row, 2, {label("Gauge serial number:"), U(b.GaugeSerial())});
    row = s.Row(row, 2, {label("Sensor type:"), U(b.SensorTyp())});
    s.Row(row, 2, {label("Sensor serial number:"), U(b.SensorSerial())});
    s.Box(10, 2, 15, 3);
    row = s.Header(18, 2, Caption("TOverviewPage", "Calibration"), 2);
    s.Row(row, 2, {label("Calibration mode:"), U(b.CalTypTxt())});
    s.Put(21, 2, label("Calibration points:"));
    // One row in column 3 for each available calibration record's name, and one for each of its
    // set points, all starting at row 21. The box's bottom follows this count.
    int lines = 0;
    const TCalData& cal = b.CalData();
    for (int k = 1; k <= kCalRecordCount; ++k) {
      if (!cal.Available(k))
        continue;
      s.Put(21 + lines++, 3, U(cal.Name(k)));
      for (int p = 0; p < kCalPointCount; ++p)
        if (cal.Point(k, p).Set)
          s.Put(21 + lines++, 3, U(::FormatValue(Display, cal.Point(k, p).Value)));
    }
    s.Box(18, 2, 21 + lines, 3);
  }

  void Statistics(TSheet& s) const
  {
    // Two groups of columns, 2–4 and 6–8, with narrow columns 1 and 5 between them.
    const double widths[] = {5, 30, 10, 7, 5, 30, 10, 7};
    for (int c = 0; c < 8; ++c)
      s.Width(c + 1, widths[c]);
    const TBatchObject& b = Batch;
    // The statistics page's captions, in the program's language.
    auto label = [](const char* text) { return TValue(Caption("TStatisticsPage", text)); };
    auto unitRow = [&](int row, int col, const char* text, double um) {
      const auto [value, unit] = WithUnit(um);
      return s.Row(row, col, {label(text), value, unit});
    };
    int row = s.Header(2, 2, Caption("TStatisticsPage", "Distribution"), 3);
    row = s.Row(row, 2, {label("Above the upper limit:"), b.AboveCount, b.AboveText});
    row = s.Row(row, 2, {label("Within the limits:"), b.WithinCount, b.WithinText});
    row = s.Row(row, 2, {label("Below the lower limit:"), b.BelowCount, b.BelowText});
    s.Row(row, 2, {label("Total:"), b.StatCount, std::string("100%")});
    // The texts beside the counts in rows 4 to 7 of column 4 are right-aligned.
    s.RangeAlign(4, 4, 7, TAlign::Right);
    s.Box(2, 2, 7, 4);
    row = s.Header(10, 2, Caption("TStatisticsPage", "Statistics"), 3);
    row = unitRow(row, 2, "Mean value:", b.Mean);
    row = unitRow(row, 2, "Standard deviation:", b.StdDev);
    row = s.Row(row, 2, {label("Coefficient of variation:"), b.VarCoeff, std::string("%")});
    unitRow(row, 2, "Median:", b.Median);
    s.Box(10, 2, 15, 4);
    row = s.Header(18, 2, Caption("TStatisticsPage", "Process capability"), 3);
    row = s.Row(row, 2, {label("Cp:"), b.Cp});
    s.Row(row, 2, {label("Cpk:"), b.Cpk});
    s.Box(18, 2, 21, 4);

    row = s.Header(2, 6, Caption("TStatisticsPage", "Limits"), 3);
    row = unitRow(row, 6, "Upper limit:", b.UpperLimit());
    row = unitRow(row, 6, "Lower limit:", b.LowerLimit());
    unitRow(row, 6, "Limit range:", b.LimitRange);
    s.Box(2, 6, 6, 8);
    row = s.Header(9, 6, Caption("TStatisticsPage", "Extreme values"), 3);
    row = unitRow(row, 6, "Maximum:", b.Maximum);
    row = unitRow(row, 6, "Minimum:", b.Minimum);
    unitRow(row, 6, "Range:", b.MeasRange);
    s.Box(9, 6, 13, 8);
    row = s.Header(16, 6, Caption("TStatisticsPage", "Batch parameters"), 3);
    row = s.Row(row, 6, {label("Block size:"), b.BlockSize()});
    row = unitRow(row, 6, "Offset:", b.Offset());
    unitRow(row, 6, "Roughness:", b.Rough());
    s.Box(16, 6, 20, 8);

    // The acceptance, when there are criteria to judge by.
    const TAcceptanceResult r = EvaluateBatchAcceptance(b, AcceptanceDefaultsOf(Setup));
    if (r.Criteria.Standard == TAcceptanceStandard::None)
      return;
    const TThicknessText thickness = [&](double v) { return ::FormatValue(Display, v); };
    // The acceptance header spans columns 2 to 8, across both groups. The verdict sits in column
    // 6, after three empty cells.
    row = s.Header(24, 2, Caption("TStatisticsPage", "Acceptance"), 7);
    row = s.Row(row, 2,
                {AcceptanceCriteriaWords(r.Criteria, Display).toStdString(), std::string(), std::string(),
                 std::string(), AcceptanceVerdictWord(r.Verdict).toStdString()});
    for (const TAcceptanceLine& line : AcceptanceLines(r, thickness))
      row = s.Row(row, 2,
                  {AcceptanceCaptionWords(line).toStdString(), U(line.Figure), U(line.Requirement), std::string(),
                   AcceptanceMarkWord(line.Passed).toStdString()});
    // The row returned after the last line is one past it, so row - 1 closes the box.
    s.Box(24, 2, row - 1, 8);
  }

  std::string LimitMark(double um) const
  {
    const double upper = Batch.UpperLimit(), lower = Batch.LowerLimit();
    // A limit that has no value is not checked. A reading exactly on a limit gets no mark.
    if (!IsNoValue(upper) && um > upper)
      return ">>>";
    if (!IsNoValue(lower) && um < lower)
      return "<<<";
    return {};
  }

  void Readings(TSheet& s) const
  {
    const double widths[] = {10, 11, 11, 15, 8, 25};
    for (int c = 0; c < 6; ++c)
      s.Width(c + 1, widths[c]);
    s.ColumnAlign(1, 5, TAlign::Center);
    const TBatchObject& b = Batch;
    // The headings are collected and flushed, and every reading row after them is written
    // directly, in increasing rows from row 4.
    s.Header(1, 1, "Single readings", 6);
    int col = 1;
    for (const char* title : {"Number", "Reading", "Unit", "Measuring system", "Limits", "Notes"})
      s.Put(3, col++, std::string(title), true);
    s.Flush();

    // Notes of invalid readings ('G') are kept apart: a note belongs to its
    // reading only when the kinds agree, as in the reading list.
    std::unordered_map<int, const std::string*> readingNotes, invalidNotes, blockNotes;
    // emplace keeps the first note for an index, so a later note of the same kind and index is
    // ignored. Kinds other than M, G and B are dropped.
    for (const TReadingNote& note : b.ReadingNotes) {
      if (note.Kind == 'M' || note.Kind == 'm')
        readingNotes.emplace(note.Index, &note.Text);
      else if (note.Kind == 'G' || note.Kind == 'g')
        invalidNotes.emplace(note.Index, &note.Text);
      else if (note.Kind == 'B' || note.Kind == 'b')
        blockNotes.emplace(note.Index, &note.Text);
    }
    auto note = [](const std::unordered_map<int, const std::string*>& notes, int index) {
      auto found = notes.find(index);
      return found == notes.end() ? std::string() : U(*found->second);
    };
    // Indexed from 1 like the calibration records, so slot 0 stays empty.
    std::string calNames[kCalRecordCount + 1];
    for (int k = 1; k <= kCalRecordCount; ++k)
      calNames[k] = U(b.CalData().Name(k));

    int row = 4, number = 0;
    for (std::size_t i = 0; i < b.Readings.size(); ++i) {
      const TReading& r = b.Readings[i];
      const bool valid = r.Status & kStatusCounts;
      // Readings that do not count are left out unless the setup shows deleted readings. They are
      // marked "X" and do not advance the number.
      if (!valid && !Setup.ShowDeleteReadings)
        continue;
      if (valid)
        s.Write(row, 1, ++number);
      else
        s.Write(row, 1, std::string("X"));
      const auto [value, unit] = WithUnit(r.Value);
      s.Write(row, 2, value);
      s.Write(row, 3, unit);
      s.Write(row, 4, r.CalIndex >= 1 && r.CalIndex <= kCalRecordCount ? calNames[r.CalIndex] : std::string());
      WriteText(s, row, 5, LimitMark(r.Value));
      // Notes are looked up by the reading's index in Readings, counting the rows that were left
      // out. A reading with the position bit takes a reading note, any other an invalid-reading
      // note.
      WriteText(s, row, 6, note(r.Status & kStatusPosition ? readingNotes : invalidNotes, int(i)));
      ++row;
    }
    // A block size of 0 or 1 has no block section.
    if (b.BlockSize() <= 1)
      return;
    // The block section starts three rows below the last reading, after everything already
    // written, so its headings can still be flushed in row order.
    row += 3;
    s.Header(row, 1, "Block readings", 6);
    row += 2;
    col = 1;
    for (const char* title : {"Number", "Mean", "StdDev", "Unit", "Limits", "Notes"})
      s.Put(row, col++, std::string(title), true);
    s.Flush();
    ++row;
    for (std::size_t k = 0; k < b.BlockResults.size(); ++k, ++row) {
      const TBlockResult& block = b.BlockResults[k];
      s.Write(row, 1, int(k + 1));
      const auto [mean, unit] = WithUnit(block.Mean);
      s.Write(row, 2, mean);
      s.Write(row, 3, WithUnit(block.StdDev).first);
      s.Write(row, 4, unit);
      WriteText(s, row, 5, LimitMark(block.Mean));
      // Block notes carry the block number from 1.
      WriteText(s, row, 6, note(blockNotes, int(k + 1)));
    }
  }

  static void WriteText(TSheet& s, int row, int col, const std::string& text)
  {
    // An empty text leaves the cell unwritten.
    if (!text.empty())
      s.Write(row, col, text);
  }

  void Notes(TSheet& s) const
  {
    s.Width(1, 5);
    s.Width(2, 100);
    QStringList lines;
    QTextDocument doc;
    // Rich-text notes are read block by block when the RTF loads. Otherwise the notes are plain
    // CP1252 text split at line breaks.
    if (Batch.SoftwareMode() == kSoftwareModeRichText && LoadRtf(Batch.Notes, doc)) {
      for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        lines << block.text();
    } else {
      QString text = QString::fromStdString(U(Batch.Notes));
      text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      lines = text.split(QLatin1Char('\n'));
      // A final line break would leave an empty last line, which is dropped.
      if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    }
    int row = 1;
    // One line per row in column 2 from row 1. Empty lines keep their row but write no cell.
    for (const QString& line : lines)
      s.Put(row++, 2, line.toStdString());
    s.Flush();
  }
};

}  // namespace

bool WriteWorkbook(const TBatchObject& batch, const TSetupData& setup, const std::string& path, std::string* error)
{
  // With no sheet switched on, no file is written, and the reason is returned when the caller asks
  // for it.
  if (!(setup.ExportOverview || setup.ExportStats || setup.ExportReadings || setup.ExportNotes)) {
    if (error)
      *error = "no sheet is switched on in the export settings";
    return false;
  }
  const TWriter writer{batch, setup, DisplaySettingsOf(setup)};
  return WriteWorkbookFile(
      path,
      [&](lxw_workbook* workbook) {
        // One format cache for the whole workbook, so each style is made only once across all
        // sheets.
        TFormats formats(workbook, WorkbookThicknessFormat(writer.Display));
        auto sheet = [&](const char* caption) { return TSheet(workbook, formats, Caption("TMainScreen", caption)); };
        if (setup.ExportOverview) {
          // Sheets are added in a fixed order. Overview and statistics are flushed here, while
          // readings and notes flush their own parts.
          TSheet s = sheet("Overview");
          writer.Overview(s);
          s.Flush();
        }
        if (setup.ExportStats) {
          TSheet s = sheet("Statistics");
          writer.Statistics(s);
          s.Flush();
        }
        if (setup.ExportReadings) {
          TSheet s = sheet("Readings");
          writer.Readings(s);
        }
        if (setup.ExportNotes) {
          TSheet s = sheet("Notes");
          writer.Notes(s);
        }
      },
      error);
}
