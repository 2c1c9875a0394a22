// Property limits of the serial component and its settings string.

#include "link/transport/serial/com_manager.h"
#include "link/transport/serial/serial.h"
#include "link/transport/termios_rate.h"

#include <gtest/gtest.h>

namespace {

// A manager with no ports at all: these tests never open anything.
TCOMManagerOptions NoPorts()
{
  TCOMManagerOptions o;
  o.DevRoot = "/nonexistent-kelvo-dev";
  o.SysRoot = "/nonexistent-kelvo-sys";
  return o;
}

struct TBaudCase {
  int Given;
  int Expected;
};

class BaudrateRule : public ::testing::TestWithParam<TBaudCase> {};

TEST_P(BaudrateRule, RoundsToTheClockGridAndLimits)
{
  TCOMManager manager(NoPorts());
  TSerial serial(&manager);
  serial.SetBaudrate(GetParam().Given);
  EXPECT_EQ(serial.Baudrate(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BaudrateRule,
                         ::testing::Values(TBaudCase{57600, 57600}, TBaudCase{9600, 9600}, TBaudCase{115200, 115200},
                                           TBaudCase{100000, 100173},  // 9216000 div 92
                                           TBaudCase{20, 50}, TBaudCase{2000000, 921600}, TBaudCase{921600, 921600},
                                           TBaudCase{50, 50},
                                           // above the clock no divisor fits: the fastest rate
                                           TBaudCase{9216001, 921600}, TBaudCase{2147483647, 921600},
                                           TBaudCase{-5, 50}));

TEST(SerialProperties, ZeroBaudrateIsRefused)
{
  TCOMManager manager(NoPorts());
  TSerial serial(&manager);
  serial.SetBaudrate(57600);
  serial.SetBaudrate(0);
  EXPECT_EQ(serial.Baudrate(), 57600);
}

TEST(SerialProperties, Defaults)
{
  TCOMManager manager(NoPorts());
  TSerial serial(&manager);
  EXPECT_EQ(serial.COMPort(), 0);  // no port listed
  EXPECT_EQ(serial.Baudrate(), 9600);
  EXPECT_EQ(serial.DataBits(), TDataBits::db_8);
  EXPECT_EQ(serial.ParityBit(), TParityBit::none);
  EXPECT_EQ(serial.StopBits(), TStopBits::sb_1);
  EXPECT_EQ(serial.BufSizeRec(), 16384);
  EXPECT_EQ(serial.BufSizeTrm(), 16384);
  EXPECT_EQ(serial.XOffLimit(), 8192);
  EXPECT_EQ(serial.XOnLimit(), 512);
  EXPECT_EQ(serial.XOnChar(), 17);
  EXPECT_EQ(serial.XOffChar(), 19);
  EXPECT_EQ(serial.ErrorChar(), 63);
  EXPECT_EQ(serial.EofChar(), 26);
  EXPECT_EQ(serial.EventChar(), 13);
  EXPECT_TRUE(serial.SyncWait());
  EXPECT_TRUE(serial.EnableEvents());
  EXPECT_FALSE(serial.Active());
  EXPECT_EQ(serial.BytesWaiting(), 0);
  EXPECT_EQ(serial.ReadString(), "");
  EXPECT_EQ(serial.WriteString("x"), 0);
  EXPECT_FALSE(serial.Open());  // COMPort 0
}

TEST(SerialProperties, BufferSizesAndXonXoffLimits)
{
  TCOMManager manager(NoPorts());
  TSerial serial(&manager);
  serial.SetBufSizeRec(1000);
  EXPECT_EQ(serial.BufSizeRec(), 4096);
  EXPECT_EQ(serial.XOffLimit(), 4096);
  EXPECT_EQ(serial.XOnLimit(), 512);
  serial.SetBufSizeTrm(10);
  EXPECT_EQ(serial.BufSizeTrm(), 4096);

  serial.SetXOffLimit(100000);  // not above BufSizeRec
  EXPECT_EQ(serial.XOffLimit(), 4096);
  serial.SetXOffLimit(100);  // kept above XOnLimit
  EXPECT_EQ(serial.XOffLimit(), 513);
  serial.SetXOnLimit(5000);  // kept below XOffLimit
  EXPECT_EQ(serial.XOnLimit(), 512);
  serial.SetXOnLimit(-3);
  EXPECT_EQ(serial.XOnLimit(), 0);

  serial.SetDataSize(100000);
  EXPECT_EQ(serial.DataSize(), 4096);
  serial.SetDataSize(-1);
  EXPECT_EQ(serial.DataSize(), 0);

  serial.SetRecTimeOut(-10);
  serial.SetTrmTimeOut(-1);
  EXPECT_EQ(serial.RecTimeOut(), 0);
  EXPECT_EQ(serial.TrmTimeOut(), 0);
}

TEST(SerialProperties, ParitySetsParityCheck)
{
  TCOMManager manager(NoPorts());
  TSerial serial(&manager);
  serial.SetParityBit(TParityBit::even);
  EXPECT_TRUE(serial.ParityCheck());
  serial.SetParityBit(TParityBit::none);
  EXPECT_FALSE(serial.ParityCheck());
  EXPECT_STREQ(ParityBitName(TParityBit::mark), "mark");
  EXPECT_STREQ(StopBitsName(TStopBits::sb_15), "1,5");
  EXPECT_EQ(DataBitCount(TDataBits::db_7), 7);
}

TEST(SerialProperties, UnlistedComPortIsIgnored)
{
  TCOMManager manager(NoPorts());
  TSerial serial(&manager);
  serial.SetCOMPort(7);
  EXPECT_EQ(serial.COMPort(), 0);
  serial.SetCOMPort(0);
  EXPECT_EQ(serial.COMPort(), 0);
}

TEST(NearestStandardBaudrate, Table)
{
  const std::pair<int, int> cases[] = {{57600, 57600}, {100173, 115200}, {50, 50},    {56000, 57600},
                                       {14400, 9600},  {28800, 19200},   {1, 50},     {921600, 921600},
                                       {76800, 57600}, {250000, 230400}, {7200, 4800}};
  for (const auto& [given, expected] : cases)
    EXPECT_EQ(NearestStandardBaudrate(given), expected) << given;
}

// ---------------------------------------------------------------------------------------------------
// Settings record and string

TSerialSettings SampleSettings()
{
  TSerialSettings s;
  s.Valid = true;
  s.COMPort = 0;
  s.Baudrate = 57600;
  s.DataBits = TDataBits::db_7;
  s.ParityBit = TParityBit::even;
  s.StopBits = TStopBits::sb_2;
  s.BufSizeTrm = 8192;
  s.BufSizeRec = 4096;
  s.HandshakeRtsCts = true;
  s.DTRActive = true;
  s.XOnChar = 0x11;
  s.XOffChar = 0x13;
  s.XOffLimit = 2000;
  s.XOnLimit = 100;
  s.ErrorChar = '?';
  s.EofChar = 26;
  s.EventChar = 10;
  s.EliminateNullChar = true;
  s.RecTimeOut = 100;
  s.TrmTimeOut = 250;
  return s;
}

TEST(SerialSettingsString, LayoutOfTheDefaultRecord)
{
  TSerialSettings s;
  s.Valid = true;
  s.COMPort = 3;
  const std::string text = SerialSettingsToString(s);
  ASSERT_EQ(text.size(), 95u);
  EXPECT_EQ(text.substr(0, 4), "QYS1");
  EXPECT_EQ(text.substr(4, 3), "003");
  EXPECT_EQ(text.substr(7, 6), "009600");
  EXPECT_EQ(text.substr(13, 3), "400");
  EXPECT_EQ(text.substr(16, 16), "0001638400016384");
  EXPECT_EQ(text.substr(32, 5), "00000");
  EXPECT_EQ(text.substr(37, 6), "017019");
  EXPECT_EQ(text.substr(43, 16), "0000819200000512");
  EXPECT_EQ(text.substr(59, 9), "063026013");
  EXPECT_EQ(text.substr(68, 4), "0000");
  EXPECT_EQ(text.substr(72, 20), std::string(20, '0'));
  int x = 0;
  for (int i = 0; i < 92; ++i)
    x ^= static_cast<unsigned char>(text[i]);
  EXPECT_EQ(std::stoi(text.substr(92, 3)), x);
}

TEST(SerialSettingsString, LongNumbersKeepTheirFirstDigits)
{
  TSerialSettings s;
  s.COMPort = 1234;      // 3 digits
  s.Baudrate = 9216000;  // 6 digits
  const std::string text = SerialSettingsToString(s);
  EXPECT_EQ(text.substr(4, 3), "123");
  EXPECT_EQ(text.substr(7, 6), "921600");
}

TEST(SerialSettingsString, RoundTrip)
{
  const TSerialSettings s = SampleSettings();
  TSerialSettings back;
  ASSERT_TRUE(SerialSettingsFromString(SerialSettingsToString(s), back));
  EXPECT_EQ(back, s);
}

TEST(SerialSettingsString, RejectsDamagedStrings)
{
  const std::string good = SerialSettingsToString(SampleSettings());
  std::vector<std::string> bad;
  // one changed digit anywhere, check digits included
  for (size_t pos : {4u, 10u, 40u, 80u, 91u, 94u}) {
    std::string b = good;
    b[pos] = b[pos] == '9' ? '8' : static_cast<char>(b[pos] + 1);
    bad.push_back(b);
  }
  bad.push_back(good.substr(0, 94));
  bad.push_back("QYS2" + good.substr(4));
  bad.push_back("QYS1");
  bad.push_back("");
  {
    std::string b = good;
    b[20] = 'x';
    bad.push_back(b);
  }
  for (const auto& b : bad) {
    TSerialSettings out = SampleSettings();
    out.COMPort = 42;
    EXPECT_FALSE(SerialSettingsFromString(b, out)) << b;
    EXPECT_EQ(out.COMPort, 42);  // untouched
  }
}

TEST(SerialSettingsString, ComponentRoundTripAndFailureLeavesSettings)
{
  TCOMManager manager(NoPorts());
  TSerial a(&manager);
  a.SetSettings(SampleSettings());
  EXPECT_EQ(a.Baudrate(), 57600);
  EXPECT_EQ(a.XOffLimit(), 2000);
  EXPECT_EQ(a.XOnLimit(), 100);
  EXPECT_TRUE(a.ParityCheck());
  const std::string text = a.SettingsToString();

  TSerial b(&manager);
  TSerialSettings parsed;
  ASSERT_TRUE(b.SettingsFromString(text, parsed));
  b.SetSettings(parsed);
  EXPECT_EQ(b.GetSettings(), a.GetSettings());

  // A damaged string: current values with Valid clear, and SetSettings of that changes nothing.
  TSerial c(&manager);
  std::string damaged = text;
  damaged[8] = damaged[8] == '0' ? '1' : '0';
  TSerialSettings out;
  EXPECT_FALSE(c.SettingsFromString(damaged, out));
  EXPECT_FALSE(out.Valid);
  EXPECT_EQ(out.Baudrate, 9600);
  c.SetSettings(out);
  EXPECT_EQ(c.Baudrate(), 9600);
}

TEST(SerialSettingsString, SetSettingsAppliesTheSetters)
{
  TCOMManager manager(NoPorts());
  TSerial serial(&manager);
  TSerialSettings s = SampleSettings();
  s.Baudrate = 100000;
  s.BufSizeRec = 10;
  s.XOffLimit = 9000;
  s.COMPort = 9;  // not listed
  serial.SetSettings(s);
  EXPECT_EQ(serial.Baudrate(), 100173);
  EXPECT_EQ(serial.BufSizeRec(), 4096);
  EXPECT_EQ(serial.XOffLimit(), 4096);
  EXPECT_EQ(serial.COMPort(), 0);
  s.Valid = false;
  s.Baudrate = 300;
  serial.SetSettings(s);  // ignored without the valid flag
  EXPECT_EQ(serial.Baudrate(), 100173);
}

}  // namespace
