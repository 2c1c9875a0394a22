#pragma once
// TBatchObject: one batch in memory, bound to its ".kv7" batch file.
//
// Construction loads the file when it exists. A record whose Modified flag is
// set writes its file when it is released (Release(), or the destructor, which
// calls Release() and reports instead of throwing). Writes are atomic: the old
// file stays whole when a write fails.
//
// Texts are Windows-1252 bytes (use batch/cp1252.h at the screen). FileName is
// a native path.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_header.h"
#include "batch/cal_data.h"
#include "batch/display_settings.h"
#include "batch/message_sink.h"
#include "batch/reading.h"
#include "batch/statistics.h"
#include "batch/value_format.h"

inline constexpr std::string_view kBatchApplicationId = "Kelvo7DataBase";
inline constexpr std::string_view kBatchApplicationVersion = "1.0";
inline constexpr std::string_view kBatchFileExtension = ".kv7";
inline constexpr std::string_view kUnknownFileFormatText = "Unknown File Format !!!";
// SoftwareMode of records whose notes are rich text.
inline constexpr std::string_view kSoftwareModeRichText = "PF";

// How the file was found at construction.
enum class TBatchLoadState {
  NoFile,      // the file did not exist: a new record
  Loaded,      // read
  Unreadable,  // not a batch file (or not readable): never written back over
};

class TBatchObject : public TBatchStatistics {
 public:
  // `sink` receives this record's messages (nullptr: the process-wide sink);
  // it must outlive the record.
  explicit TBatchObject(std::string fileName, TMessageSink* sink = nullptr);
  ~TBatchObject();
  TBatchObject(const TBatchObject&) = delete;
  TBatchObject& operator=(const TBatchObject&) = delete;

  // Display settings used by the value helpers below and by AddReadingFromText.
  TDisplaySettings Display;

  // ---- file binding ----
  const std::string& FileName() const { return FFileName; }
  bool ExistedAtOpen() const { return FExistedAtOpen; }
  TBatchLoadState LoadState() const { return FLoadState; }
  bool Modified() const { return FModified; }
  void SetModified(bool modified) { FModified = modified; }

  // Writes the file now, whatever Modified says, and clears Modified. Returns
  // false (and reports) when the write failed, when the record came from an
  // unreadable file, or when the file was deleted while the record was open
  // (it is not re-created).
  bool Save();
  // Binds the record to `fileName` and writes it there; on failure the record
  // stays bound to its old file and keeps Modified.
  bool SaveAs(const std::string& fileName);
  // End of life: writes the file when Modified (unless the file was unreadable
  // or has been deleted since opening, which writes nothing). Returns false
  // only when a write was due and failed. The destructor calls this once.
  bool Release();

  // ---- record ----
  void Reset();

  // The header fields; kBatchFields says how each is stored.
  const TBatchHeader& Header() const { return FHeader; }
  // Any header field, as its own setter below sets it.
  void SetField(TBatchTextField field, std::string_view v) { SetText(FHeader.*field, v); }
  void SetField(TBatchDateField field, double v) { SetDate(FHeader.*field.Member, v); }
  void SetField(TBatchByteField field, int v) { SetByte(FHeader.*field, v); }
  void SetField(TBatchValueField field, double v) { SetFloat(FHeader.*field.Member, v); }

  const std::string& BatchName() const { return FHeader.BatchName; }
  void SetBatchName(std::string_view v) { SetText(FHeader.BatchName, v); }
  const std::string& User() const { return FHeader.User; }
  void SetUser(std::string_view v) { SetText(FHeader.User, v); }
  const std::string& GaugeTyp() const { return FHeader.GaugeTyp; }
  void SetGaugeTyp(std::string_view v) { SetText(FHeader.GaugeTyp, v); }
  const std::string& GaugeSerial() const { return FHeader.GaugeSerial; }
  void SetGaugeSerial(std::string_view v) { SetText(FHeader.GaugeSerial, v); }
  const std::string& SensorTyp() const { return FHeader.SensorTyp; }
  void SetSensorTyp(std::string_view v) { SetText(FHeader.SensorTyp, v); }
  const std::string& SensorSerial() const { return FHeader.SensorSerial; }
  void SetSensorSerial(std::string_view v) { SetText(FHeader.SensorSerial, v); }
  const std::string& CalTypTxt() const { return FHeader.CalTypTxt; }
  void SetCalTypTxt(std::string_view v) { SetText(FHeader.CalTypTxt, v); }
  const std::string& SoftwareMode() const { return FHeader.SoftwareMode; }
  void SetSoftwareMode(std::string_view v) { SetText(FHeader.SoftwareMode, v); }

  // Days since 1899-12-30, fraction = time of day.
  double CreateDate() const { return FHeader.CreateDate; }
  void SetCreateDate(double v) { SetDate(FHeader.CreateDate, v); }
  double ChangeDate() const { return FHeader.ChangeDate; }
  void SetChangeDate(double v) { SetDate(FHeader.ChangeDate, v); }

  // Stored as one byte: the low 8 bits are kept.
  int BlockSize() const { return FHeader.BlockSize; }
  void SetBlockSize(int v) { SetByte(FHeader.BlockSize, v); }
  int CalTypNum() const { return FHeader.CalTypNum; }
  void SetCalTypNum(int v) { SetByte(FHeader.CalTypNum, v); }

  // Micrometres; NoValue() for none. Assigning no value always counts as a change.
  double UpperLimit() const { return FHeader.UpperLimit; }
  void SetUpperLimit(double v) { SetFloat(FHeader.UpperLimit, v); }
  double LowerLimit() const { return FHeader.LowerLimit; }
  void SetLowerLimit(double v) { SetFloat(FHeader.LowerLimit, v); }
  double Offset() const { return FHeader.Offset; }
  void SetOffset(double v) { SetFloat(FHeader.Offset, v); }
  double Rough() const { return FHeader.Rough; }
  void SetRough(double v) { SetFloat(FHeader.Rough, v); }

  const TCalData& CalData() const { return FCalData; }
  void SetCalData(const TCalData& v);

  // Changed in place by their users; such changes do not set Modified.
  std::string Notes;  // the notes document (RTF when SoftwareMode is "PF")
  std::vector<TReading> Readings;
  std::vector<TReadingNote> ReadingNotes;
  std::vector<TBatchPicture> Pictures;

  void AddReading(int calIndex, bool active, double value);
  // Three bytes as the gauge sends a reading.
  void AddGaugeReading(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);
  // One reading line of a printed protocol ("12 23.4 um", "x 24.1 um",
  // "1/2 23.4 um nfe"). Returns false, adding nothing, when the line holds no
  // number.
  bool AddReadingFromText(std::string_view line);

  void ClearPictures() { Pictures.clear(); }
  void AddPicture(std::string_view name, std::string_view content);
  // Copies what remains of `stream`; false when it could not be read.
  bool AddPicture(std::string_view name, std::istream& stream);

  // Block results and batch figures (the TBatchStatistics members).
  void ComputeStatistics();
  const TBatchStatistics& Statistics() const { return *this; }

  // The value helpers with this record's Display settings.
  TFormattedValue FormatValue(double value, int extraDecimals, int& unitFloor) const
  {
    return ::FormatValue(Display, value, extraDecimals, unitFloor);
  }
  std::string FormatValue(double value) const { return ::FormatValue(Display, value); }
  double ParseValue(std::string_view text) const { return ::ParseValue(Display, text); }
  TBaseUnitValue ToBaseUnit(double value) const { return ::ToBaseUnit(Display, value); }

 private:
  struct TTree;

  void SetText(std::string& field, std::string_view v);
  void SetDate(double& field, double v);
  void SetByte(std::uint8_t& field, int v);
  void SetFloat(double& field, double v);

  // False when nothing was loaded or the statistics are still to be computed.
  bool Load();
  void LoadField(const TBatchField& field);
  void WriteField(const TBatchField& field);
  void WriteBlob(const char* name);
  void DetectNotesFormat();
  bool WriteTo(const std::string& path);
  void Report(TMessageSeverity severity, std::string_view text) const;

  std::string FFileName;
  bool FExistedAtOpen = false;
  TBatchLoadState FLoadState = TBatchLoadState::NoFile;
  bool FModified = false;
  bool FReleased = false;
  TMessageSink* FSink = nullptr;
  std::unique_ptr<TTree> FTree;  // the file's tree, written back with what it holds

  TBatchHeader FHeader;
  TCalData FCalData;
  // CalData bytes beyond 624 and ReadingNotes lines that could not be read,
  // written back unchanged.
  std::string FCalDataTail;
  std::vector<std::string> FUnreadableNoteLines;
};

// The ReadingNotes blob: "M12~ok" lines ended by CR LF.
std::string EncodeReadingNotes(const std::vector<TReadingNote>& notes);
// Lines that are no note (no "~", no index) are passed back in `unreadable`.
std::vector<TReadingNote> DecodeReadingNotes(std::string_view blob, std::vector<std::string>* unreadable = nullptr);

// The reading line of a printed protocol, as AddReadingFromText reads it.
struct TTextReading {
  bool Valid = false;  // a number was found
  bool Active = false;
  int CalIndex = 1;
  double Value = 0;
};
TTextReading ParseReadingLine(const TDisplaySettings& settings, std::string_view line);
