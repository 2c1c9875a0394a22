#include "sim/sim_printer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr double kMicronsPerMil = 25.4;

// The gauge's own words, Windows-1252.
struct TLabels {
  const char* Upper;
  const char* Lower;
  const char* Offset;
  const char* BlockSize;
};

const std::map<TSimPrintLanguage, TLabels>& LabelTable()
{
  static const std::map<TSimPrintLanguage, TLabels> table = {
      {TSimPrintLanguage::English, {"Upper limit", "Lower limit", "Offset", "Block size"}},
      {TSimPrintLanguage::German,
       {"ob. Grenzw.", "un. Grenzw.", "Offset",
        "Blockgr\xF6\xDF"
        "e"}},
      {TSimPrintLanguage::French, {"Lim. sup\xE9r.", "Lim. inf\xE9r.", "Offset", "Taille bloc"}},
      {TSimPrintLanguage::Spanish, {"L\xA1mite sup.", "L\xA1mite inf.", "Offset", "Tama\xF1o bloque"}},
      {TSimPrintLanguage::Italian, {"Limite Sup.", "Limite Inf.", "Offset", "Blocco"}},
      {TSimPrintLanguage::Swedish, {"\xD6vre gr\xE4ns", "Undre gr\xE4ns", "Offset", "Blockstorlek"}},
      {TSimPrintLanguage::Danish, {"\xD8vre gr\xE6nse", "Nedre gr\xE6nse", "Offset", "Blokst\xF8rrelse"}},
      {TSimPrintLanguage::Norwegian, {"\xD8vre limit", "Nedre limit", "Offset", "Blokkst\xF8rrelse"}},
      {TSimPrintLanguage::Czech, {"Horni mez", "Dolni mez", "Vyrovnani", "Blok"}},
      {TSimPrintLanguage::Polish, {"Gorny limit", "Dolny limit", "Offset", "Blok"}},
  };
  return table;
}

class TPrinter {
 public:
  explicit TPrinter(const TSimPrintLayout& layout) : FLayout(layout) {}

  void Line(const std::string& text = {}) { FText += text + "\r\n"; }

  // A value in the print unit, "---" for none.
  std::string Value(std::optional<double> microns) const
  {
    if (!microns || !std::isfinite(*microns))
      return "---";
    char text[64];
    if (FLayout.Mils)
      std::snprintf(text, sizeof text, "%.2f mils", *microns / kMicronsPerMil);
    else
      std::snprintf(text, sizeof text, "%.1f \xB5m", *microns);  // the gauge's micro sign
    return text;
  }
  static std::string Number(double v, const char* format)
  {
    if (!std::isfinite(v))
      return "---";
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
  }

  std::string Take() { return std::move(FText); }

 private:
  const TSimPrintLayout& FLayout;
  std::string FText;
};

struct TFigures {
  int Count = 0;
  double Mean = NAN, Sdev = NAN, Max = NAN, Min = NAN;
};

TFigures FiguresOf(const std::vector<TSimPrintReading>& readings, std::size_t from, std::size_t to)
{
  TFigures f;
  double sum = 0, sumSq = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (!readings[i].Valid)
      continue;
    const double v = readings[i].Value;
    f.Max = f.Count == 0 ? v : std::max(f.Max, v);
    f.Min = f.Count == 0 ? v : std::min(f.Min, v);
    sum += v;
    sumSq += v * v;
    ++f.Count;
  }
  if (f.Count > 0)
    f.Mean = sum / f.Count;
  if (f.Count > 1)
    f.Sdev = std::sqrt(std::max(0.0, (sumSq - sum * sum / f.Count) / (f.Count - 1)));
  return f;
}

std::string Padded(const std::string& label, std::size_t width)
{
  return label + std::string(label.size() < width ? width - label.size() : 1, ' ');
}

}  // namespace

std::optional<TSimPrintLanguage> SimPrintLanguageFromCode(const std::string& code)
{
  static const std::map<std::string, TSimPrintLanguage> codes = {
      {"en", TSimPrintLanguage::English}, {"de", TSimPrintLanguage::German},    {"fr", TSimPrintLanguage::French},
      {"es", TSimPrintLanguage::Spanish}, {"it", TSimPrintLanguage::Italian},   {"sv", TSimPrintLanguage::Swedish},
      {"da", TSimPrintLanguage::Danish},  {"no", TSimPrintLanguage::Norwegian}, {"cs", TSimPrintLanguage::Czech},
      {"pl", TSimPrintLanguage::Polish}};
  const auto it = codes.find(code);
  if (it == codes.end())
    return std::nullopt;
  return it->second;
}

TSimPrintBatch BuiltInPrintBatch()
{
  TSimPrintBatch b;
  b.Name = "Bridge girder 7";
  b.Probe = "FN 1.5";
  b.Year = 2026;
  b.Month = 12;
  b.Day = 13;
  b.Hour = 14;
  b.Minute = 25;
  b.UpperLimit = 60;
  b.LowerLimit = 40;
  b.CalCode = "STD";
  const std::array<double, 10> values = {52.3, 51.0, 53.2, 24.1, 50.8, 54.1, 52.0, 49.9, 55.2, 51.7};
  for (std::size_t i = 0; i < values.size(); ++i)
    b.Readings.push_back({values[i], i != 3, i == 5 || i == 6 ? 2 : 1});
  return b;
}

std::string PrintProtocol(const TSimPrintBatch& batch, const TSimPrintLayout& layout)
{
  const bool shortForm = SimModelFamily(layout.Model) == 0;
  const TLabels& labels = LabelTable().at(layout.Language);
  const int blockSize = shortForm ? std::max(1, batch.BlockSize) : 1;
  TPrinter p(layout);

  // Header.
  p.Line(std::string("Gauge: DICORA ") + SimModelName(layout.Model));
  p.Line("------------------");
  p.Line(batch.Name);
  p.Line("------------------");
  p.Line();
  p.Line("Probe: " + batch.Probe);
  p.Line();

  // Date.
  char date[64];
  std::snprintf(date, sizeof date, "%02d.%02d.%04d %02d:%02d", batch.Day, batch.Month, batch.Year, batch.Hour,
                batch.Minute);
  p.Line("Batch created:");
  p.Line("--------------");
  p.Line();
  p.Line(date);
  p.Line();
  p.Line("Calibration: " + batch.CalCode);
  p.Line();

  // Statistics.
  const TFigures all = FiguresOf(batch.Readings, 0, batch.Readings.size());
  p.Line("Statistics:");
  p.Line("-----------");
  p.Line();
  p.Line("n      =  " + std::to_string(all.Count));
  p.Line("Mean   =  " + p.Value(all.Count ? std::optional(all.Mean) : std::nullopt));
  p.Line("Sdev   =  " + p.Value(all.Count > 1 ? std::optional(all.Sdev) : std::nullopt));
  p.Line("Max    =  " + p.Value(all.Count ? std::optional(all.Max) : std::nullopt));
  p.Line("Min    =  " + p.Value(all.Count ? std::optional(all.Min) : std::nullopt));
  p.Line("Cov    =  " + TPrinter::Number(100 * all.Sdev / all.Mean, "%.2f") + " %");
  const auto line = [&](const char* label, const std::string& value) { p.Line(Padded(label, 13) + "=  " + value); };
  if (shortForm) {
    p.Line();
    p.Line();
    line(labels.BlockSize, std::to_string(blockSize));
  } else {
    double cp = NAN, cpk = NAN;
    if (batch.UpperLimit && batch.LowerLimit && all.Count > 1 && all.Sdev > 0) {
      cp = (*batch.UpperLimit - *batch.LowerLimit) / (6 * all.Sdev);
      cpk = std::min(*batch.UpperLimit - all.Mean, all.Mean - *batch.LowerLimit) / (3 * all.Sdev);
    }
    p.Line("Cp     =  " + TPrinter::Number(cp, "%.2f"));
    p.Line("Cpk    =  " + TPrinter::Number(cpk, "%.2f"));
    p.Line();
    p.Line("Limits:");
  }
  line(labels.Upper, p.Value(batch.UpperLimit));
  line(labels.Lower, p.Value(batch.LowerLimit));
  line(labels.Offset, p.Value(batch.Offset));
  p.Line();
  if (!shortForm)
    p.Line();

  // Readings.
  p.Line("Readings:");
  p.Line();
  int position = 0;
  std::size_t blockStart = 0;
  for (std::size_t i = 0; i < batch.Readings.size(); ++i) {
    const TSimPrintReading& r = batch.Readings[i];
    std::string value = p.Value(r.Value);
    if (r.CalIndex == 2)
      value += " nfe";
    if (!r.Valid) {
      p.Line("X    " + value);
      continue;
    }
    char label[32];
    if (blockSize > 1)
      std::snprintf(label, sizeof label, "%d/%-3d ", position % blockSize + 1, position / blockSize + 1);
    else
      std::snprintf(label, sizeof label, "%-4d ", position + 1);
    p.Line(label + value);
    ++position;
    if (blockSize > 1 && position % blockSize == 0) {
      const TFigures block = FiguresOf(batch.Readings, blockStart, i + 1);
      blockStart = i + 1;
      p.Line("------\\");
      p.Line("      |-> x = " + p.Value(block.Mean));
      p.Line("      |-> s = " + p.Value(block.Count > 1 ? std::optional(block.Sdev) : std::nullopt));
      p.Line();
    }
  }
  p.Line();
  return p.Take();
}
