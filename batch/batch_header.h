#pragma once
// The attributes of a batch file's root tag, described once. The header fields carry the
// member that holds them; the record's loading and writing and the command line's JSON run
// over kBatchFields, so a new header field is a member of TBatchHeader and a row here.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "batch/no_value.h"

struct TBatchHeader {
  std::string BatchName;
  std::string User;
  double CreateDate = 0;  // days since 1899-12-30 (batch/stream/zel_date_time.h)
  double ChangeDate = 0;
  std::string GaugeTyp;
  std::string GaugeSerial;
  std::string SensorTyp;
  std::string SensorSerial;
  std::string CalTypTxt;
  std::uint8_t CalTypNum = 0;
  std::string SoftwareMode;
  std::uint8_t BlockSize = 0;
  // Micrometres; NoValue() for none.
  double UpperLimit = NoValue();
  double LowerLimit = NoValue();
  double Offset = NoValue();
  double Rough = NoValue();
  // Acceptance criteria (batch/acceptance.h), kept only by files that carry them.
  std::string AcceptStandard;  // "iso19840", "pspc", "pa2"; empty: the settings' defaults apply
  double AcceptNdft = NoValue();
  double AcceptMaxDft = NoValue();
  double AcceptMinimum = NoValue();
  double AcceptMaximum = NoValue();
  std::uint8_t AcceptLevel = 0;  // SSPC-PA 2 restriction level; 0: the default level
};

// What a row holds, by the attribute class it is stored as:
using TBatchTextField = std::string TBatchHeader::*;  // ShortString (at most 255 characters)
struct TBatchDateField {                              // DateTime
  double TBatchHeader::*Member;
};
using TBatchByteField = std::uint8_t TBatchHeader::*;  // Byte
struct TBatchValueField {                              // Double; NoValue() for none
  double TBatchHeader::*Member;
};
struct TBatchBlobField {};  // Blob, read and written by the record's own code

using TBatchFieldKind =
    std::variant<TBatchTextField, TBatchDateField, TBatchByteField, TBatchValueField, TBatchBlobField>;

struct TBatchField {
  const char* Name;  // the attribute's name in the file, also the JSON key of a header field
  TBatchFieldKind Kind;
  // Written only when the batch carries acceptance criteria or its file already held the
  // attribute, so that a file without criteria keeps its layout.
  bool Optional = false;
};

inline constexpr const char* kBatchCalData = "CalData";
inline constexpr const char* kBatchNotes = "Notes";
inline constexpr const char* kBatchReadings = "Readings";
inline constexpr const char* kBatchReadingNotes = "ReadingNotes";

// In the order a new file holds them.
inline constexpr TBatchField kBatchFields[] = {
    {"BatchName", &TBatchHeader::BatchName},
    {"User", &TBatchHeader::User},
    {"CreateDate", TBatchDateField{&TBatchHeader::CreateDate}},
    {"ChangeDate", TBatchDateField{&TBatchHeader::ChangeDate}},
    {"GaugeTyp", &TBatchHeader::GaugeTyp},
    {"GaugeSerial", &TBatchHeader::GaugeSerial},
    {"SensorTyp", &TBatchHeader::SensorTyp},
    {"SensorSerial", &TBatchHeader::SensorSerial},
    {"CalTypTxt", &TBatchHeader::CalTypTxt},
    {"CalTypNum", &TBatchHeader::CalTypNum},
    {kBatchCalData, TBatchBlobField{}},
    {kBatchNotes, TBatchBlobField{}},
    {"SoftwareMode", &TBatchHeader::SoftwareMode},
    {"BlockSize", &TBatchHeader::BlockSize},
    {"UpperLimit", TBatchValueField{&TBatchHeader::UpperLimit}},
    {"LowerLimit", TBatchValueField{&TBatchHeader::LowerLimit}},
    {"Offset", TBatchValueField{&TBatchHeader::Offset}},
    {"Rough", TBatchValueField{&TBatchHeader::Rough}},
    {kBatchReadings, TBatchBlobField{}},
    {kBatchReadingNotes, TBatchBlobField{}},
    {"AcceptStandard", &TBatchHeader::AcceptStandard, true},
    {"AcceptNdft", TBatchValueField{&TBatchHeader::AcceptNdft}, true},
    {"AcceptMaxDft", TBatchValueField{&TBatchHeader::AcceptMaxDft}, true},
    {"AcceptMinimum", TBatchValueField{&TBatchHeader::AcceptMinimum}, true},
    {"AcceptMaximum", TBatchValueField{&TBatchHeader::AcceptMaximum}, true},
    {"AcceptLevel", &TBatchHeader::AcceptLevel, true},
};

// Whether the optional fields belong in the file and its JSON.
inline bool HasAcceptanceFields(const TBatchHeader& header)
{
  return !header.AcceptStandard.empty();
}

inline constexpr bool IsHeaderField(const TBatchField& field)
{
  return !std::holds_alternative<TBatchBlobField>(field.Kind);
}
