// Link engine operations that need no gauge: properties, ports and devices, tables, helpers.

#include "link/nvk_comm.h"
#include "link/transport/serial/com_manager.h"
#include "link/transport/usb/d2xx_unit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A port list made of plain files standing in for device nodes.
class TFakePorts {
 public:
  // Each key is a port number and each value a file name created in a per-process temp directory,
  // so test binaries running side by side do not share files. The manager gets empty dev and sys
  // roots so that only the explicit PortMap entries exist as ports.
  explicit TFakePorts(const std::map<int, std::string>& names)
  {
    dir = fs::temp_directory_path() / ("kelvo_link_ports_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    TCOMManagerOptions o;
    o.DevRoot = (dir / "dev").string();
    o.SysRoot = (dir / "sys").string();
    fs::create_directories(o.DevRoot);
    fs::create_directories(o.SysRoot);
    for (const auto& [n, name] : names) {
      const auto path = dir / name;
      std::ofstream(path) << "";
      o.PortMap[n] = path.string();
    }
    // An empty map would enumerate the (empty) fake device root instead.
    manager = std::make_unique<TCOMManager>(o);
  }
  // The manager is released before the directory is removed. remove_all takes an error_code so a
  // failed cleanup cannot throw from the destructor.
  ~TFakePorts()
  {
    manager.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::unique_ptr<TCOMManager> manager;
};

// Collects every OnError call in order, with the code and the text at the same index, so a test
// can compare the whole sequence of reports.
struct Reports {
  std::vector<int> codes;
  std::vector<std::string> texts;
  void Attach(TNVKComm& c)
  {
    c.OnError = [this](TNVKComm&, const std::string& t, int code) {
      codes.push_back(code);
      texts.push_back(t);
    };
  }
};

// Values of a freshly built engine before any setter runs. An index of -1 means no device is
// selected, and "-----" is the port text when no port is set.
TEST(EngineApi, Defaults)
{
  TFakePorts ports({});
  TNVKComm c(ports.manager.get());
  EXPECT_EQ(c.About(), "V2.4_14.10.09_QX");
  EXPECT_TRUE(c.ErrorMessage());
  EXPECT_EQ(c.Port(), portNone);
  EXPECT_EQ(c.CheckCOMMax(), 10);
  EXPECT_EQ(c.Baudrate(), 57600);
  EXPECT_EQ(c.DialogLinesMax(), 100);
  EXPECT_EQ(c.Reset(), rmRTS_low);
  EXPECT_EQ(c.TAdr(), 127);
  EXPECT_EQ(c.RAdr(), 53);
  EXPECT_EQ(c.SAdr(), 0);
  EXPECT_EQ(c.USBLatency(), 10);
  EXPECT_TRUE(c.CYCAutoFrame());
  EXPECT_EQ(c.CYCSendDelayMin(), 25);
  EXPECT_EQ(c.CYCSendDelayMax(), 75);
  EXPECT_EQ(c.CYCFrame(), 50);
  EXPECT_EQ(c.CMDSendDelay(), 5);
  EXPECT_EQ(c.RecvTimeout(), 1000);
  EXPECT_EQ(c.CycTimeout(), 1000);
  EXPECT_EQ(c.RetryMax(), 3);
  EXPECT_EQ(c.RecvBufferSize(), 8192);
  EXPECT_EQ(c.ResetTime(), 50);
  EXPECT_TRUE(c.EnableEvents());
  EXPECT_FALSE(c.SyncEventHandling());
  EXPECT_FALSE(c.ThreadEventHandling());
  EXPECT_EQ(c.Version(), "1.0");
  EXPECT_EQ(c.ProtocolTyp(), ptNVK);
  EXPECT_EQ(c.RawEOFChar(), 13);
  EXPECT_EQ(c.SelectedIndex(), -1);
  EXPECT_FALSE(c.Connected());
  EXPECT_EQ(c.PortText(), "-----");
  EXPECT_EQ(c.BaudText(), "57600 Baud");
  EXPECT_EQ(c.ConnectText(), "Getrennt");
  EXPECT_EQ(c.LastError(), 0);
  EXPECT_TRUE(c.SendWindowOpen());
}

// Setters either clamp a value or ignore it. A negative line count becomes 0, while a negative
// retry count, reset time or timing value leaves the old value in place. Zero is accepted for
// retries but ignored for CheckCOMMax.
TEST(EngineApi, SetterLimits)
{
  TFakePorts ports({});
  TNVKComm c(ports.manager.get());
  c.SetDialogLinesMax(-5);
  EXPECT_EQ(c.DialogLinesMax(), 0);
  c.SetRetryMax(-1);
  EXPECT_EQ(c.RetryMax(), 3);
  c.SetRetryMax(0);
  EXPECT_EQ(c.RetryMax(), 0);
  c.SetResetTime(-1);
  EXPECT_EQ(c.ResetTime(), 50);
  c.SetCheckCOMMax(0);
  EXPECT_EQ(c.CheckCOMMax(), 10);
  c.SetCheckCOMMax(16);
  EXPECT_EQ(c.CheckCOMMax(), 16);
  // Raising CheckCOMMax is passed on to the port manager, which then probes up to that port
  // number.
  EXPECT_EQ(ports.manager->HighestProbed(), 16);
  for (int i = 0; i < 6; ++i)
    c.SetTiming(i, -1);
  EXPECT_EQ(c.CYCSendDelayMin(), 25);
  EXPECT_EQ(c.CycTimeout(), 1000);
  c.SetTiming(TNVKComm::tiRecvTimeout, 1500);
  EXPECT_EQ(c.RecvTimeout(), 1500);
  c.SetCMDSendDelay(10);
  EXPECT_EQ(c.CMDSendDelay(), 10);
  // An index past the six timing slots is ignored; nothing is asserted beyond the call returning.
  c.SetTiming(6, 3);  // no such index
  // Surrounding blanks are trimmed and a comma becomes a dot. In the next case the letters are
  // upper-cased and the underscore becomes a dot, so "v2_1b" turns into "V2.1B".
  c.SetVersion(" 1,0 ");
  EXPECT_EQ(c.Version(), "1.0");
  c.SetVersion("v2_1b");
  EXPECT_EQ(c.Version(), "V2.1B");
}

// All engines register their six named timers in one process-wide timer. The timer outlives any
// single engine and goes away only when the last engine is destroyed.
TEST(EngineApi, TimerNamesAndTheSharedTimer)
{
  TFakePorts ports({});
  auto a = std::make_unique<TNVKComm>(ports.manager.get());
  auto b = std::make_unique<TNVKComm>(ports.manager.get());
  TSoftTimer* shared = TNVKComm::SharedTimer();
  ASSERT_NE(shared, nullptr);
  const int n = b->InstanceNumber();
  EXPECT_EQ(n, a->InstanceNumber() + 1);
  // Each name embeds the engine's instance number between fixed markers, so two engines never
  // share a timer slot.
  EXPECT_EQ(b->TimerName(TNVKComm::tnCYCFrame), "~*CYCFrame" + std::to_string(n) + "#~");
  EXPECT_EQ(b->TimerName(TNVKComm::tnCYCSDMin), "~*CYCSDMin" + std::to_string(n) + "#~");
  EXPECT_EQ(b->TimerName(TNVKComm::tnCYCSDMax), "~*CYCSDMax" + std::to_string(n) + "#~");
  EXPECT_EQ(b->TimerName(TNVKComm::tnCMDSD), "~*CMDSD" + std::to_string(n) + "#~");
  EXPECT_EQ(b->TimerName(TNVKComm::tnCYCTimeout), "~*CYCTimeout" + std::to_string(n) + "#~");
  EXPECT_EQ(b->TimerName(TNVKComm::tnTimeout), "~*Timeout" + std::to_string(n) + "#~");
  for (int i = 0; i < 6; ++i)
    EXPECT_GE(shared->SlotOf(b->TimerName(i)), 0);

  // Destroying the first engine keeps the timer running for the second.
  const std::string firstName = a->TimerName(TNVKComm::tnCMDSD);
  a.reset();
  EXPECT_EQ(TNVKComm::SharedTimer(), shared);
  EXPECT_TRUE(shared->Running());
  // Restart fails for the destroyed engine's name, so its slots were removed while the other
  // engine's slots stay.
  EXPECT_FALSE(shared->Restart(firstName));
  // A new engine never takes the number of one still alive.
  auto c = std::make_unique<TNVKComm>(ports.manager.get());
  EXPECT_GT(c->InstanceNumber(), b->InstanceNumber());
  EXPECT_NE(c->TimerName(TNVKComm::tnCMDSD), b->TimerName(TNVKComm::tnCMDSD));
  b.reset();
  c.reset();
  EXPECT_EQ(TNVKComm::SharedTimer(), nullptr);
}

// Each failing SetPort raises one report. RS232 and IrDA failures keep the previous port, while a
// missing USB driver still switches the port to USB.
TEST(EngineApi, PortKinds)
{
  {
    TFakePorts none({});
    // A system without USB serial support and without an infrared stack.
    TD2XXUnit::Instance().SetRoots({"/nonexistent-kelvo-sys", "/nonexistent-kelvo-dev"});
    TD2XXUnit::Instance().UnloadDriver();
    ::unsetenv("KELVO7_IRDA_SOCKET");
    TNVKComm c(none.manager.get());
    Reports r;
    r.Attach(c);
    c.SetPort(portRS232);
    EXPECT_EQ(c.LastError(), leNoRS232);
    EXPECT_EQ(c.Port(), portNone);
    c.SetPort(portUSB);
    EXPECT_EQ(c.LastError(), leNoFTDIDriver);
    EXPECT_EQ(c.Port(), portUSB);
    EXPECT_EQ(c.PortText(), "USB");
    // Searching under USB without a driver gives an empty list and raises no report, as the five
    // recorded codes show.
    c.SearchDevices();
    EXPECT_TRUE(c.DeviceList().empty());
    c.SetPort(portIrDA_Master);
    EXPECT_EQ(c.LastError(), leNoIrDAAdapter);
    EXPECT_EQ(c.Port(), portUSB);
    c.SetPort(portIrDA_Slave);
    EXPECT_EQ(c.LastError(), leNoIrDAAdapter);
    // Choosing no port clears LastError without a report. A search afterwards is then refused with
    // the last recorded code.
    c.SetPort(portNone);
    EXPECT_EQ(c.LastError(), 0);
    EXPECT_EQ(c.PortText(), "-----");
    c.SearchDevices();
    EXPECT_EQ(c.LastError(), leNoPortSelected);
    EXPECT_EQ(r.codes, (std::vector<int>{-1, -3, -4, -4, -10}));
    EXPECT_EQ(r.texts[1], LinkErrorText(leNoFTDIDriver));
    EXPECT_NE(r.texts[1].find("ftdi_sio"), std::string::npos);
  }
  // With PortMap keys 3 and 9, the search lists the ports as "COM3" and "COM9" in key order.
  TFakePorts two({{3, "ttyA"}, {9, "ttyB"}});
  TNVKComm c(two.manager.get());
  c.SetPort(portRS232);
  EXPECT_EQ(c.LastError(), 0);
  EXPECT_EQ(c.Port(), portRS232);
  EXPECT_EQ(c.PortText(), "RS232");
  c.SearchDevices();
  EXPECT_EQ(c.DeviceList(), (std::vector<std::string>{"COM3", "COM9"}));
}

// Selection errors each have their own code: there is no list yet, no name to connect to, or an
// index past the end of the list.
TEST(EngineApi, DeviceSelection)
{
  TFakePorts ports({{3, "ttyA"}, {9, "ttyB"}});
  TNVKComm c(ports.manager.get());
  Reports r;
  r.Attach(c);
  c.SetPort(portRS232);
  EXPECT_FALSE(c.SelectDevice(0));
  EXPECT_EQ(c.LastError(), leDeviceListEmpty);
  EXPECT_FALSE(c.Connect());
  EXPECT_EQ(c.LastError(), leNoDeviceName);
  c.SearchDevices();
  EXPECT_FALSE(c.SelectDevice(2));
  EXPECT_EQ(c.LastError(), leIndexBeyondList);
  EXPECT_TRUE(c.SelectDevice(1));
  EXPECT_EQ(c.SelectedIndex(), 1);
  EXPECT_EQ(c.DeviceName(), "COM9");
  EXPECT_EQ(c.DevicePrefix(), "COM");
  EXPECT_EQ(c.DeviceId(), "9");
  // Matching by name ignores case. A failed match on the next line clears the selection entirely,
  // so the index returns to -1 and prefix and id become empty.
  EXPECT_TRUE(c.SelectDeviceByName("com3"));
  EXPECT_EQ(c.SelectedIndex(), 0);
  EXPECT_EQ(c.DevicePrefix(), "COM");
  EXPECT_EQ(c.DeviceId(), "3");
  EXPECT_FALSE(c.SelectDeviceByName("COM4"));
  EXPECT_EQ(c.SelectedIndex(), -1);
  EXPECT_EQ(c.DevicePrefix(), "");
  EXPECT_EQ(c.DeviceId(), "");
  // A plain file is no serial port: opening fails.
  ASSERT_TRUE(c.SelectDeviceByName("COM3"));
  EXPECT_FALSE(c.Connect());
  EXPECT_EQ(c.LastError(), leOpenFailed);
  // The OnError text is the bare message. Only the ShowErrorHook text carries the "(Error n)"
  // suffix.
  EXPECT_EQ(r.texts.back(), "Schnittstelle konnte nicht geöffnet werden !!!");
  // SetPort forgets the list and the selection.
  c.SetPort(portRS232);
  EXPECT_TRUE(c.DeviceList().empty());
  EXPECT_EQ(c.DeviceName(), "");
  EXPECT_EQ(c.SelectedIndex(), -1);
}

// Positive codes are looked up in the caller's table and negative codes in the built-in texts. An
// unknown negative code, -21 here, falls back to a generic internal-error text.
TEST(EngineApi, ReportErrorTextsAndTable)
{
  TFakePorts ports({});
  TNVKComm c(ports.manager.get());
  Reports r;
  r.Attach(c);
  std::vector<std::string> shown;
  c.ShowErrorHook = [&](const std::string& t) { shown.push_back(t); };
  c.ReportError(-14);
  EXPECT_EQ(shown.at(0), "Schnittstelle konnte nicht geöffnet werden !!!  (Error -14)");
  static const TErrorDefinition table[] = {{40, "Befehl unbekannt !!!"}, {200, "Gauge says no !!!"}, {40, "second"}};
  // A count of 2 limits the lookup to the first two rows, so the duplicate code 40 in the third
  // row never shows.
  c.SetErrorTable(table, 2);
  c.ReportError(40);
  c.ReportError(200);
  c.ReportError(-15);
  c.ReportError(-21);
  EXPECT_EQ(r.texts, (std::vector<std::string>{"Schnittstelle konnte nicht geöffnet werden !!!", "Befehl unbekannt !!!",
                                               "Gauge says no !!!", "Falsche Telegramm-Checksumme !!!",
                                               "Unbekannter interner Fehler in der TNVKComm !!!"}));
  EXPECT_EQ(c.LastError(), -21);
  // With messages off the hook stays silent, so shown keeps its five entries, while OnError still
  // receives code -5.
  c.SetErrorMessage(false);
  c.ReportError(-5);
  EXPECT_EQ(shown.size(), 5u);
  EXPECT_EQ(r.codes.back(), -5);
  // Not connected: no request operation runs.
  TBuffer reply;
  EXPECT_FALSE(c.Transact(TBuffer::Of("V"), reply));
  EXPECT_FALSE(c.SendRequest(TBuffer::Of("V")));
}

// A report raised on another thread neither calls OnError nor sets LastError there. It is posted
// as one pending message, which ProcessMessages delivers on the calling thread.
TEST(EngineApi, ReportsFromOtherThreadsArePosted)
{
  TFakePorts ports({});
  TNVKComm c(ports.manager.get());
  std::vector<std::thread::id> where;
  c.OnError = [&](TNVKComm&, const std::string&, int) { where.push_back(std::this_thread::get_id()); };
  std::thread([&] { c.ReportError(-25); }).join();
  EXPECT_TRUE(where.empty());
  EXPECT_EQ(c.LastError(), 0);
  EXPECT_EQ(c.MsgWindow().Pending(), 1u);
  c.ProcessMessages();
  ASSERT_EQ(where.size(), 1u);
  EXPECT_EQ(where[0], std::this_thread::get_id());
  EXPECT_EQ(c.LastError(), -25);
}

// ---- Command tables ----

struct TFamilyA : TNVKDeviceFunction {
  // Each ClassInfo names its class, points to its parent and may hold a factory. A null factory
  // means Create is not available for that class.
  static const TNVKClass ClassInfo;
  using TNVKDeviceFunction::TNVKDeviceFunction;
  // Sends the built request and discards any reply data.
  bool Send() override { return Comm->TransactIgnoreReply(Request); }
};
struct TFamilyAVer1_0 : TFamilyA {
  static const TNVKClass ClassInfo;
  TFamilyAVer1_0(TNVKComm& c, int row) : TFamilyA(c, row, ClassInfo) {}
};
struct TFamilyAVer1_1 : TFamilyA {
  static const TNVKClass ClassInfo;
  TFamilyAVer1_1(TNVKComm& c, int row) : TFamilyA(c, row, ClassInfo) {}
};
struct TFamilyB : TNVKDeviceFunction {
  static const TNVKClass ClassInfo;
  using TNVKDeviceFunction::TNVKDeviceFunction;
  bool Send() override { return false; }
};
const TNVKClass TFamilyA::ClassInfo{"TFamilyA", &TNVKDeviceFunction::ClassInfo, nullptr};
const TNVKClass TFamilyAVer1_0::ClassInfo{"TFamilyAVer1_0", &TFamilyA::ClassInfo,
                                          [](TNVKComm& c, int row) -> std::unique_ptr<TNVKDeviceFunction> {
                                            return std::make_unique<TFamilyAVer1_0>(c, row);
                                          }};
const TNVKClass TFamilyAVer1_1::ClassInfo{"TFamilyAVer1_1", &TFamilyA::ClassInfo, nullptr};
const TNVKClass TFamilyB::ClassInfo{"TFamilyB", &TNVKDeviceFunction::ClassInfo, nullptr};

// Row 0 is left empty: a lookup result of 0 means that no row matched.
const TCmdVerDefinition kTable[] = {
    {},
    {"B", &TFamilyB::ClassInfo, "B", "1.0", 1, "", "family B"},
    {"A 1.0", &TFamilyAVer1_0::ClassInfo, "*A", "1.0", 1, "W", "family A"},
    {"A 1.1", &TFamilyAVer1_1::ClassInfo, "*A", "1.1", 1, "W", "family A, newer"},
};

// The lookup picks the row with the highest version not above the engine's Version. With Version
// 1.0 that is row 2, with 1.1 row 3, and with 0.9 no row at all. A leading asterisk in the search
// code is ignored.
TEST(EngineApi, FindBestVersionAndCommandClass)
{
  TFakePorts ports({});
  TNVKComm c(ports.manager.get());
  c.SetCommandTable(kTable, 3);
  TCmdVerDefinition def;
  EXPECT_EQ(c.FindBestVersion("A", def), 2);
  EXPECT_EQ(def.Version, "1.0");
  EXPECT_EQ(c.FindBestVersion("*A", def), 2);
  EXPECT_EQ(c.FindCommandClass(TFamilyA::ClassInfo), &TFamilyAVer1_0::ClassInfo);
  c.SetVersion("1.1");
  EXPECT_EQ(c.FindBestVersion("A", def), 3);
  EXPECT_EQ(c.FindCommandClass(TFamilyA::ClassInfo), &TFamilyAVer1_1::ClassInfo);
  c.SetVersion("0.9");
  EXPECT_EQ(c.FindBestVersion("A", def), 0);
  EXPECT_EQ(def.CmdClass, nullptr);
  EXPECT_EQ(c.FindCommandClass(TFamilyA::ClassInfo), nullptr);
  EXPECT_EQ(c.FindBestVersion("X", def), 0);
  EXPECT_EQ(c.FindCommandClass(TNVKDeviceFunction::ClassInfo), nullptr);

  // Class references.
  EXPECT_EQ(TFamilyAVer1_1::ClassInfo.Family(), &TFamilyA::ClassInfo);
  // Family returns the class directly below TNVKDeviceFunction in the parent chain, so the family
  // class maps to itself and the base class maps to null.
  EXPECT_EQ(TFamilyA::ClassInfo.Family(), &TFamilyA::ClassInfo);
  EXPECT_EQ(TNVKDeviceFunction::ClassInfo.Family(), nullptr);
  EXPECT_TRUE(TFamilyAVer1_0::ClassInfo.InheritsFrom(TNVKDeviceFunction::ClassInfo));
  EXPECT_FALSE(TFamilyB::ClassInfo.InheritsFrom(TFamilyA::ClassInfo));
}

// A row of 0 makes the function look up its own row from its class and the engine's Version. An
// explicit row, 1 below, is kept even though it belongs to family B.
TEST(EngineApi, DeviceFunctionFindsItsRow)
{
  TFakePorts ports({});
  TNVKComm c(ports.manager.get());
  c.SetCommandTable(kTable, 3);
  TFamilyAVer1_1 v11(c, 0);
  EXPECT_EQ(v11.DefIndex, 3);
  EXPECT_EQ(v11.Comm, &c);
  auto v10 = TFamilyAVer1_0::ClassInfo.Create(c, 0);
  EXPECT_EQ(v10->DefIndex, 2);
  EXPECT_EQ(&v10->Class(), &TFamilyAVer1_0::ClassInfo);
  TFamilyAVer1_0 explicitRow(c, 1);
  EXPECT_EQ(explicitRow.DefIndex, 1);
  // The base Evaluate passes the result through.
  EXPECT_TRUE(v11.Evaluate(true));
  EXPECT_FALSE(v11.Evaluate(false));
  // Not connected: Send fails.
  ASSERT_TRUE(c.BuildRequest(kTable[3], nullptr, v11.Request));
  EXPECT_FALSE(v11.Send());
}

// Builds a bare table row with only a command code and version 1.0, which is all BuildRequest
// reads in these checks.
TCmdVerDefinition Def(const std::string& code)
{
  return {"", nullptr, code, "1.0", 1, "", ""};
}

TEST(EngineApi, BuildRequest)
{
  TFakePorts ports({});
  TNVKComm c(ports.manager.get());
  TBuffer msg;
  ASSERT_TRUE(c.BuildRequest(Def("FR"), nullptr, msg));
  EXPECT_EQ(msg.ToString(), "FR");
  EXPECT_EQ(c.LastCommandCode(), "FR");
  TBuffer params = TBuffer::Of({1, 2});
  // For a binary code the asterisk is dropped, the first code character gets its high bit set, and
  // the parameter bytes follow. This gives four bytes, read here at indices 1 to 4.
  ASSERT_TRUE(c.BuildRequest(Def("*FR"), &params, msg));
  EXPECT_EQ(msg.Size(), 4u);
  EXPECT_EQ(msg[1], 0x80 | 'F');
  EXPECT_EQ(msg[2], 'R');
  EXPECT_EQ(msg[3], 1);
  EXPECT_EQ(msg[4], 2);
  EXPECT_EQ(c.LastCommandCode(), "*FR");
  TBuffer big;
  for (int i = 0; i < 99; ++i)
    big.Push(0);
  // Ninety-nine parameters plus the code exceed the request limit. The call fails and leaves the
  // output empty rather than keeping the earlier request.
  EXPECT_FALSE(c.BuildRequest(Def("FR"), &big, msg));
  EXPECT_TRUE(msg.Empty());
}

TEST(EngineApi, Helpers)
{
  TFakePorts ports({});
  TNVKComm c(ports.manager.get());
  // The CRC starts from 0 and is updated one byte at a time. The nine digits must end at 0x2189.
  c.CRC = 0;
  for (char ch : std::string("123456789"))
    c.UpdateCRC(static_cast<std::uint8_t>(ch));
  EXPECT_EQ(c.CRC, 0x2189);
  const std::uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78};
  // Both helpers read the bytes big-endian, first byte highest: 0x12,0x34 gives 0x1234.
  EXPECT_EQ(TNVKComm::BytesToWord(bytes), 0x1234);
  EXPECT_EQ(TNVKComm::BytesToLong(bytes), 0x12345678u);
  // Text conversion stops at the first zero byte, so 'c' is dropped.
  EXPECT_EQ(TNVKComm::BufferToText(TBuffer::Of({'a', 'b', 0, 'c'})), "ab");
  std::string s;
  TNVKComm::BufferToText(TBuffer::Of("xyz"), s);
  EXPECT_EQ(s, "xyz");
  TBuffer b;
  TNVKComm::TextToBuffer("Batch", b);
  EXPECT_EQ(b.Size(), 5u);
  EXPECT_EQ(b.ToString(), "Batch");
  // Text longer than 100 characters is cut to 100 bytes.
  TNVKComm::TextToBuffer(std::string(150, 'x'), b);
  EXPECT_EQ(b.Size(), 100u);
  const auto t0 = TNVKComm::GetTimeMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // 19 rather than 20 leaves room for rounding of the millisecond clock.
  EXPECT_GE(TNVKComm::GetTimeMs() - t0, 19);
}

}  // namespace
