#pragma once
// The catalogue's commands that no flow of the program issues (bootloader, flash, memory, display,
// power, EEPROM, key, event, test and value commands). Those whose requests and replies are known
// have typed families at the end; the rest take their parameter bytes as they go on the wire, and
// Reply keeps the answer and Text its characters up to the first zero byte (for the bootloader
// queries the decoded meaning, see the definitions). How each is sent is the definition table's
// column.

#include "gauge/gauge_commands.h"
#include "link/device_function.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The characters of a reply up to the first zero byte.
std::string RawReplyText(const TBuffer& reply);

// Plain: the reply's text. Decoded: the version decodes the reply itself. OwnSend: the version sends
// in a way of its own.
#define KELVO_GAUGE_RAW_VER1_0_Plain
#define KELVO_GAUGE_RAW_VER1_0_Decoded bool Evaluate(bool success) override;
#define KELVO_GAUGE_RAW_VER1_0_OwnSend bool Send() override;

#define KELVO_GAUGE_RAW_FAMILY(Family, Kind)                                                      \
  class Family : public TNVKDeviceFunction {                                                      \
   public:                                                                                        \
    static inline const TNVKClass ClassInfo{#Family, &TNVKDeviceFunction::ClassInfo, nullptr};    \
    Family(TNVKComm& comm, int row, const TNVKClass& cls) : TNVKDeviceFunction(comm, row, cls) {} \
    virtual bool Execute(const TBuffer& params) = 0;                                              \
    bool Execute() { return Execute(TBuffer{}); }                                                 \
    bool Evaluate(bool success) override                                                          \
    {                                                                                             \
      Text = success ? RawReplyText(Reply) : std::string{};                                       \
      return success;                                                                             \
    }                                                                                             \
    std::string Text;                                                                             \
    bool Flag = false;                                                                            \
  };                                                                                              \
  class Family##Ver1_0 : public Family {                                                          \
   public:                                                                                        \
    static const TNVKClass ClassInfo;                                                             \
    Family##Ver1_0(TNVKComm& comm, int row) : Family(comm, row, ClassInfo) {}                     \
    KELVO_GAUGE_RAW_VER1_0_##Kind using Family::Execute;                                          \
    bool Execute(const TBuffer& params) override                                                  \
    {                                                                                             \
      Params = params;                                                                            \
      return Evaluate(Send());                                                                    \
    }                                                                                             \
  };                                                                                              \
  inline const TNVKClass Family##Ver1_0::ClassInfo{#Family "Ver1_0", &Family::ClassInfo,          \
                                                   &MakeDeviceFunction<Family##Ver1_0>};

// X-macro of the families, in the order of the definition table.
// clang-format off
#define KELVO_GAUGE_OTHER_FAMILIES(X) \
  X(TGaugeVersion, Plain) \
  X(TGaugeFlashUnlock, Plain) \
  X(TGaugeFlashLock, Plain) \
  X(TGaugeFlashEraseExtern, Plain) \
  X(TGaugeFlashEraseIntern, OwnSend) \
  X(TGaugeFlashWrite, Plain) \
  X(TGaugeFlashRead, Plain) \
  X(TGaugeBLGetName, Plain) \
  X(TGaugeBLSetName, Plain) \
  X(TGaugeBLGetSerial, Plain) \
  X(TGaugeBLSetSerial, Plain) \
  X(TGaugeBLGetDate, Plain) \
  X(TGaugeBLSetDate, Plain) \
  X(TGaugeBLGetMode, Decoded) \
  X(TGaugeBLSetMode, Plain) \
  X(TGaugeBLGetTyp, Decoded) \
  X(TGaugeBLGetUnlock, Decoded) \
  X(TGaugeBLGetPower, Plain) \
  X(TGaugeBLDisplayTest, Plain) \
  X(TGaugeSetKontrast, Plain) \
  X(TGaugeSetPWM, Plain) \
  X(TGaugePowerReverse, Plain) \
  X(TGaugePowerPWM, Plain) \
  X(TGaugePowerValues, Plain) \
  X(TGaugeMemoryErase, Plain) \
  X(TGaugeMemoryWrite, Plain) \
  X(TGaugeSetWatch, Plain) \
  X(TGaugeSetInfo, Plain) \
  X(TGaugeSetFreeSensor, Plain) \
  X(TGaugeGetFreeSensor, Plain) \
  X(TGaugeGetError, Plain) \
  X(TGaugeGetWatch, Plain) \
  X(TGaugeDisplayPower, Plain) \
  X(TGaugeDisplayBackLight, Plain) \
  X(TGaugeDisplayContrast, Plain) \
  X(TGaugeEEPROMInit, Plain) \
  X(TGaugeEEPROMFinit, Plain) \
  X(TGaugeEEPROMWriteParam, Plain) \
  X(TGaugeEEPROMReadParam, Plain) \
  X(TGaugeKey, Plain) \
  X(TGaugeSetEvent, Plain) \
  X(TGaugeTestWatchDog, Plain) \
  X(TGaugeTestSound, Plain) \
  X(TGaugeTestLED, Plain) \
  X(TGaugeResetError, Plain) \
  X(TGaugeFileDefrag, Plain) \
  X(TGaugeFileInit, Plain) \
  X(TGaugeFilePosition, Plain) \
  X(TGaugeFileWrite, Plain) \
  X(TGaugeFileEmpty, Plain)
// clang-format on

KELVO_GAUGE_OTHER_FAMILIES(KELVO_GAUGE_RAW_FAMILY)

// ---- Typed families ----

// Restarts the gauge; no answer is awaited. With `restart` the link is then re-established (on the
// infrared port closed and reopened around the restart) and tested until the gauge answers.
class TGaugeReset : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeReset)
 public:
  virtual bool Execute(bool restart) = 0;
  bool Execute() { return Execute(true); }
};
#define KELVO_GAUGE_VER1_0_TGaugeReset bool Execute(bool restart) override;
KELVO_GAUGE_VER1_0(TGaugeReset);

// Sends the serial text, a zero byte and, with `restart`, "R"; the gauge restarts into its
// bootloader and the link is re-established either way.
class TGaugeSetBootloader : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeSetBootloader)
 public:
  virtual bool Execute(const std::string& serial, bool restart) = 0;
  bool Execute(const std::string& serial) { return Execute(serial, true); }
};
#define KELVO_GAUGE_VER1_0_TGaugeSetBootloader bool Execute(const std::string& serial, bool restart) override;
KELVO_GAUGE_VER1_0(TGaugeSetBootloader);

// The power calibration record: 12 bytes on the wire in this order, words little-endian.
struct TPowerCalibration {
  static constexpr std::size_t kSize = 12;
  std::uint8_t ChargeOffset = 0, DischargeOffset = 0;
  std::uint16_t ChargeCorrection = 0, DischargeCorrection = 0;
  std::uint8_t BatteryOffset = 0, SupplyOffset = 0;
  std::uint16_t BatteryCorrection = 0, SupplyCorrection = 0;
  bool operator==(const TPowerCalibration&) const = default;
};
void PushPowerCalibration(TBuffer& b, const TPowerCalibration& cal);
// The record of a reply of exactly kSize bytes; nullopt for any other length.
std::optional<TPowerCalibration> ReadPowerCalibration(const TBuffer& b);

class TGaugeBLGetCal : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeBLGetCal)
 public:
  virtual bool Execute() = 0;
  TPowerCalibration Calibration;  // all zero unless the last reply was a whole record
};
#define KELVO_GAUGE_VER1_0_TGaugeBLGetCal \
  bool Execute() override;                \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeBLGetCal);

class TGaugeBLSetCal : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeBLSetCal)
 public:
  virtual bool Execute(const TPowerCalibration& cal) = 0;
};
#define KELVO_GAUGE_VER1_0_TGaugeBLSetCal bool Execute(const TPowerCalibration& cal) override;
KELVO_GAUGE_VER1_0(TGaugeBLSetCal);

// One line of the gauge's display. A 16-byte reply comes from the three-digit models ("RX0"), a
// 40-byte reply from the four-digit models ("RX00"); only that one carries pixels: 20 words of eight
// 2-bit pixels each.
class TGaugeDisplayLine : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeDisplayLine)
 public:
  static constexpr std::size_t kWords = 20;
  static constexpr std::size_t kPixels = kWords * 8;
  virtual bool Execute(int line) = 0;
  std::string Text;  // "RX0", "RX00", or empty when the reply was neither
  std::array<std::uint16_t, kWords> Words{};
  // Pixel i: word i / 8, from its low bits up; 0 outside the line.
  int Pixel(std::size_t i) const { return i < kPixels ? (Words[i / 8] >> (2 * (i % 8))) & 3 : 0; }
};
#define KELVO_GAUGE_VER1_0_TGaugeDisplayLine \
  bool Execute(int line) override;           \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeDisplayLine);

// Memory words from a three-byte address. Unlike the file system's, address and words travel
// big-endian: the request is the address, the reply the address read from followed by the words.
class TGaugeMemoryRead : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeMemoryRead)
 public:
  static constexpr std::uint32_t kMaxAddress = 0xFFFFFF;
  // False, with nothing sent, for an address above kMaxAddress.
  virtual bool Execute(std::uint32_t address) = 0;
  std::uint32_t Address = 0;
  std::vector<std::uint16_t> Words;
};
#define KELVO_GAUGE_VER1_0_TGaugeMemoryRead     \
  bool Execute(std::uint32_t address) override; \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeMemoryRead);

// The current reading: typ "M" (the reading), "MF" (with the local minimum and maximum) or "C" (with
// the raw and calibrated values). Every field is cleared first and filled only from a reply of the
// type's exact length.
class TGaugeGetValue : public TNVKDeviceFunction {
  KELVO_GAUGE_FAMILY_BODY(TGaugeGetValue)
 public:
  // False, with nothing sent, for any other typ.
  virtual bool Execute(const std::string& typ) = 0;
  std::uint8_t MeasSystem = 0;
  std::uint32_t MeasValCount = 0;  // a word with "C"
  float MeasValue = 0;
  float LocalMin = 0, LocalMax = 0;     // "MF"
  std::uint8_t SolutionTableIndex = 0;  // "MF", "C"
  std::uint8_t Flags = 0;               // "MF": its two flag bits
  std::uint32_t RawValue = 0;           // "C"
  float CalValue = 0;                   // "C"
};
#define KELVO_GAUGE_VER1_0_TGaugeGetValue        \
  bool Execute(const std::string& typ) override; \
  bool Evaluate(bool success) override;
KELVO_GAUGE_VER1_0(TGaugeGetValue);
