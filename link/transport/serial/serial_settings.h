#pragma once

// Line settings of a serial port as one record, and their 95-character text form with a check value.

#include <string>

enum class TDataBits { db_4, db_5, db_6, db_7, db_8 };
enum class TParityBit { none, odd, even, mark, space };
enum class TStopBits { sb_1, sb_15, sb_2 };

// Display names: "none", "odd", "even", "mark", "space" and "1", "1,5", "2".
const char* ParityBitName(TParityBit value);
const char* StopBitsName(TStopBits value);
inline int DataBitCount(TDataBits value)
{
  return static_cast<int>(value) + 4;
}

// The settings of a TSerial, read and written whole (GetSettings/SetSettings).
struct TSerialSettings {
  bool Valid = false;
  int COMPort = 0;
  int Baudrate = 9600;
  TDataBits DataBits = TDataBits::db_8;
  TParityBit ParityBit = TParityBit::none;
  TStopBits StopBits = TStopBits::sb_1;
  int BufSizeTrm = 16384;
  int BufSizeRec = 16384;
  bool HandshakeRtsCts = false;
  bool HandshakeDtrDsr = false;
  bool HandshakeXOnXOff = false;
  bool RTSActive = false;
  bool DTRActive = false;
  char XOnChar = 17;
  char XOffChar = 19;
  int XOffLimit = 8192;
  int XOnLimit = 512;
  char ErrorChar = 63;
  char EofChar = 26;
  char EventChar = 13;
  bool ContinueOnXOff = false;
  bool UseErrorChar = false;
  bool EliminateNullChar = false;
  bool AbortOnError = false;
  int RecTimeOut = 0;
  int TrmTimeOut = 0;

  bool operator==(const TSerialSettings&) const = default;
};

inline constexpr int kSerialSettingsStringLength = 95;
inline constexpr const char* kSerialSettingsMagic = "QYS1";

// "QYS1", then the fields as zero-padded decimal digits (a number longer than its field keeps its
// first digits), then three digits: the exclusive-or of the character codes before them.
std::string SerialSettingsToString(const TSerialSettings& settings);

// Parses a settings string. False when it is too short, lacks the magic, holds a non-digit where a
// digit belongs or fails the check value; `out` is then left untouched. On success `out` holds the
// decoded fields with Valid set (values are not limited here: SetSettings applies the setters).
bool SerialSettingsFromString(const std::string& text, TSerialSettings& out);
