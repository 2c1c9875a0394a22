#include "link/transport/serial/serial_settings.h"

#include <cstdint>

const char* ParityBitName(TParityBit value)
{
  switch (value) {
    case TParityBit::none:
      return "none";
    case TParityBit::odd:
      return "odd";
    case TParityBit::even:
      return "even";
    case TParityBit::mark:
      return "mark";
    case TParityBit::space:
      return "space";
  }
  return "none";
}

const char* StopBitsName(TStopBits value)
{
  switch (value) {
    case TStopBits::sb_1:
      return "1";
    case TStopBits::sb_15:
      return "1,5";
    case TStopBits::sb_2:
      return "2";
  }
  return "1";
}

namespace {

// Zero-padded on the left; a number longer than its field keeps its leading digits.
void AppendNumber(std::string& s, long long value, int width)
{
  if (value < 0)
    value = -value;  // the fields hold no negative values; never write a '-'
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > width)
    digits.resize(width);
  else
    digits.insert(0, width - digits.size(), '0');
  s += digits;
}

int XorOf(const std::string& s, size_t count)
{
  int x = 0;
  for (size_t i = 0; i < count; ++i)
    x ^= static_cast<unsigned char>(s[i]);
  return x;
}

class TDigitReader {
 public:
  explicit TDigitReader(const std::string& s) : FText(s) {}
  long long Number(int width)
  {
    long long v = 0;
    for (int i = 0; i < width; ++i)
      v = v * 10 + (FText[FPos++] - '0');
    return v;
  }
  bool Flag() { return Number(1) != 0; }
  char Char() { return static_cast<char>(static_cast<uint8_t>(Number(3) & 0xFF)); }

 private:
  const std::string& FText;
  size_t FPos = 4;
};

}  // namespace

std::string SerialSettingsToString(const TSerialSettings& r)
{
  std::string s = kSerialSettingsMagic;
  AppendNumber(s, r.COMPort, 3);
  AppendNumber(s, r.Baudrate, 6);
  AppendNumber(s, static_cast<int>(r.DataBits), 1);
  AppendNumber(s, static_cast<int>(r.ParityBit), 1);
  AppendNumber(s, static_cast<int>(r.StopBits), 1);
  AppendNumber(s, r.BufSizeTrm, 8);
  AppendNumber(s, r.BufSizeRec, 8);
  AppendNumber(s, r.HandshakeRtsCts, 1);
  AppendNumber(s, r.HandshakeDtrDsr, 1);
  AppendNumber(s, r.HandshakeXOnXOff, 1);
  AppendNumber(s, r.RTSActive, 1);
  AppendNumber(s, r.DTRActive, 1);
  AppendNumber(s, static_cast<uint8_t>(r.XOnChar), 3);
  AppendNumber(s, static_cast<uint8_t>(r.XOffChar), 3);
  AppendNumber(s, r.XOffLimit, 8);
  AppendNumber(s, r.XOnLimit, 8);
  AppendNumber(s, static_cast<uint8_t>(r.ErrorChar), 3);
  AppendNumber(s, static_cast<uint8_t>(r.EofChar), 3);
  AppendNumber(s, static_cast<uint8_t>(r.EventChar), 3);
  AppendNumber(s, r.ContinueOnXOff, 1);
  AppendNumber(s, r.UseErrorChar, 1);
  AppendNumber(s, r.EliminateNullChar, 1);
  AppendNumber(s, r.AbortOnError, 1);
  AppendNumber(s, r.RecTimeOut, 10);
  AppendNumber(s, r.TrmTimeOut, 10);
  AppendNumber(s, XorOf(s, s.size()), 3);
  return s;
}

bool SerialSettingsFromString(const std::string& text, TSerialSettings& out)
{
  if (static_cast<int>(text.size()) < kSerialSettingsStringLength)
    return false;
  if (text.compare(0, 4, kSerialSettingsMagic) != 0)
    return false;
  for (int i = 4; i < kSerialSettingsStringLength; ++i)
    if (text[i] < '0' || text[i] > '9')
      return false;
  const int check = (text[92] - '0') * 100 + (text[93] - '0') * 10 + (text[94] - '0');
  if (check != XorOf(text, 92))
    return false;

  // Ordinals outside their enumerations make the string invalid rather than an undefined enum value.
  const int dataBits = text[13] - '0', parity = text[14] - '0', stop = text[15] - '0';
  if (dataBits > static_cast<int>(TDataBits::db_8) || parity > static_cast<int>(TParityBit::space) ||
      stop > static_cast<int>(TStopBits::sb_2))
    return false;

  TDigitReader in(text);
  TSerialSettings r;
  r.Valid = true;
  r.COMPort = static_cast<int>(in.Number(3));
  r.Baudrate = static_cast<int>(in.Number(6));
  r.DataBits = static_cast<TDataBits>(in.Number(1));
  r.ParityBit = static_cast<TParityBit>(in.Number(1));
  r.StopBits = static_cast<TStopBits>(in.Number(1));
  r.BufSizeTrm = static_cast<int>(in.Number(8));
  r.BufSizeRec = static_cast<int>(in.Number(8));
  r.HandshakeRtsCts = in.Flag();
  r.HandshakeDtrDsr = in.Flag();
  r.HandshakeXOnXOff = in.Flag();
  r.RTSActive = in.Flag();
  r.DTRActive = in.Flag();
  r.XOnChar = in.Char();
  r.XOffChar = in.Char();
  r.XOffLimit = static_cast<int>(in.Number(8));
  r.XOnLimit = static_cast<int>(in.Number(8));
  r.ErrorChar = in.Char();
  r.EofChar = in.Char();
  r.EventChar = in.Char();
  r.ContinueOnXOff = in.Flag();
  r.UseErrorChar = in.Flag();
  r.EliminateNullChar = in.Flag();
  r.AbortOnError = in.Flag();
  // Ten digits can exceed an int; such a time-out is clamped to the largest one.
  const long long rec = in.Number(10), trm = in.Number(10);
  r.RecTimeOut = rec > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(rec);
  r.TrmTimeOut = trm > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(trm);
  out = r;
  return true;
}
