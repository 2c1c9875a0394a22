#pragma once
// A batch with something on every report page, and the tools that read exports back.

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "batch/batch_object.h"
#include "batch/no_value.h"
#include "settings/setup_data.h"

inline QByteArray BitmapBytes(int width, int height, const char* format = "BMP")
{
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(QColor(40, 90, 160));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

struct TFixtureOptions {
  int Readings = 12;
  int BlockSize = 1;
  bool Pictures = true;
  std::string User = "J. Berger";
  double Upper = 135;
  double Lower = 105;
};

// Readings 110, 112, ... (every fifth one deleted), limits 105 and 135, a note on reading 2,
// one picture, plain notes of two lines.
inline std::unique_ptr<TBatchObject> MakeReportBatch(const QString& path, const TFixtureOptions& o = {})
{
  auto b = std::make_unique<TBatchObject>(path.toStdString());
  b->SetBatchName("Girder 4");
  b->SetUser(o.User);
  b->SetGaugeTyp("R300");
  b->SetCalTypTxt("STD");
  b->SetCreateDate(45418.5);  // 2024-05-06 12:00
  b->SetChangeDate(45418.75);
  TCalData cal = b->CalData();
  cal.SetName(1, "Cal fe");
  cal.SetAvailable(1, true);
  cal.SetPoint(1, 0, {0, 0.0f, true});
  cal.SetPoint(1, 1, {100, 49.8f, true});
  b->SetCalData(cal);
  for (int i = 0; i < o.Readings; ++i) {
    b->AddReading(1, true, 110 + 2 * (i % 10));
    if (i % 5 == 4)
      b->Readings.back().Status = kStatusDeleted;
  }
  b->ReadingNotes.push_back({'M', 2, "Edge of the seam"});
  b->ReadingNotes.push_back({'B', 2, "Second block"});
  b->Notes = "First line of notes\r\nSecond line\r\n";
  if (o.Pictures)
    b->AddPicture("Girder.bmp", BitmapBytes(1200, 800).toStdString());
  b->SetBlockSize(o.BlockSize);
  b->SetUpperLimit(o.Upper);
  b->SetLowerLimit(o.Lower);
  b->ComputeStatistics();
  return b;
}

// Notes of `count` paragraphs, every third one long enough to wrap, each opening with
// "Paragraph n begins" and closing with "paragraph n ends.".
inline std::string ManyNotes(int count)
{
  std::string notes;
  for (int n = 1; n <= count; ++n) {
    notes += "Paragraph " + std::to_string(n) + " begins: web and flanges measured, surface Sa 2.5";
    if (n % 3 == 0)
      notes += ", with a remark long enough to need a second line in the notes box of the cover";
    notes += ", paragraph " + std::to_string(n) + " ends.\r\n";
  }
  return notes;
}

// Six calibration sets "Set 1" ... "Set 6" of six points each, point p of set k at
// 100 k + 10 p + 1.3 um.
inline void SixCalibrationSets(TBatchObject& batch)
{
  TCalData cal = batch.CalData();
  for (int k = 1; k <= 6; ++k) {
    cal.SetName(k, ("Set " + std::to_string(k)).c_str());
    cal.SetAvailable(k, true);
    for (int p = 0; p < 6; ++p)
      cal.SetPoint(k, p, {100 * p, float(100 * k + 10 * p + 1.3), true});
  }
  batch.SetCalData(cal);
}

// The program's language while it lives: "DEU", "FRA", "ESP" as the build makes them; an
// empty code leaves English.
class TLanguage {
 public:
  explicit TLanguage(const QString& code)
  {
    if (code.isEmpty())
      return;
#ifdef KELVO_DATA_DIR
    Loaded_ = Translator_.load(QStringLiteral(KELVO_DATA_DIR "/kelvo7.") + code) &&
              QCoreApplication::installTranslator(&Translator_);
#endif
  }
  ~TLanguage()
  {
    if (Loaded_)
      QCoreApplication::removeTranslator(&Translator_);
  }
  TLanguage(const TLanguage&) = delete;
  TLanguage& operator=(const TLanguage&) = delete;
  bool Loaded() const
  {
    return Loaded_;
  }

 private:
  QTranslator Translator_;
  bool Loaded_ = false;
};

// Standard output of a program; empty when it failed.
inline QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
  QProcess p;
  // kelvo7-cli reads the settings of a fresh installation, not those of whoever runs the test.
  static const QTemporaryDir config;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  p.setProcessEnvironment(env);
  p.start(program, args);
  p.waitForFinished(120000);
  if (exitCode)
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of `pdftotext -bbox` output: its text and box in points.
struct TPdfWord {
  QString Text;
  QRectF Box;
};

// The words of each page of a PDF.
inline QList<QList<TPdfWord>> PdfWords(const QString& pdf)
{
  QList<QList<TPdfWord>> pages;
  const QString xml = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  const QRegularExpression tag(
      QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                     "yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (const auto& m : tag.globalMatch(xml)) {
    if (m.captured(0) == QLatin1String("<page ")) {
      pages.append(QList<TPdfWord>());
      continue;
    }
    const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
    pages.back().append({m.captured(5), QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0)});
  }
  return pages;
}

// One member of a workbook (a zip file).
inline QString WorkbookPart(const QString& file, const QString& part)
{
  return RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
}

// The sheet names of a workbook, in order.
inline QStringList SheetNames(const QString& file)
{
  QStringList names;
  const QRegularExpression sheet(QStringLiteral("<sheet name=\"([^\"]*)\""));
  for (const auto& m : sheet.globalMatch(WorkbookPart(file, QStringLiteral("xl/workbook.xml"))))
    names << m.captured(1);
  return names;
}

// The content of cell `ref` ("B4") in a sheet's XML: its inline text or its value; a null
// string when the cell is absent.
inline QString CellOf(const QString& sheetXml, const QString& ref)
{
  const QRegularExpression cell(QStringLiteral("<c r=\"%1\"([^>]*?)(/>|>(.*?)</c>)").arg(ref));
  const QRegularExpressionMatch m = cell.match(sheetXml);
  if (!m.hasMatch())
    return {};
  const QString inner = m.captured(3);
  const QRegularExpression text(QStringLiteral("<t[^>]*>(.*?)</t>|<v>(.*?)</v>"));
  const QRegularExpressionMatch t = text.match(inner);
  if (!t.hasMatch())
    return QStringLiteral("");
  return t.captured(1).isEmpty() ? t.captured(2) : t.captured(1);
}

// The style index of a cell (its s attribute), -1 when it has none.
inline int StyleOf(const QString& sheetXml, const QString& ref)
{
  const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*? s=\"(\\d+)\"").arg(ref));
  const QRegularExpressionMatch m = cell.match(sheetXml);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}
