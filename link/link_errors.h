#pragma once

// Link error codes and their built-in texts.
//
// Negative codes are raised on the PC side; 32..47 are the codes a device returns in a NAK
// (the NAK's code byte minus 32). Texts end in " !!!"; a shown error reads
// text + "  (Error " + code + ")". The texts are UTF-8: they are shown by this program and
// never sent to a gauge.

#include <cstdint>
#include <string>

enum TLinkError : std::int32_t {
  leNone = 0,
  leNoRS232 = -1,  // serial kind chosen, no COM port found
  leNoFTDIUSB = -2,
  leNoFTDIDriver = -3,   // USB chosen and the USB layer is not available
  leNoIrDAAdapter = -4,  // infrared chosen, no adapter
  leDeviceListEmpty = -5,
  leDeviceNotFound = -6,
  leDeviceNoName = -7,  // the selected list entry yields no device name
  leIndexBeyondList = -8,
  leNoDeviceName = -9,  // Connect without a device name
  leNoPortSelected = -10,
  leMsgToGen = -11,  // a received telegram or joined reply broke the 100-byte limit
  leGenToMsg = -12,  // an encoded telegram would break the 100-byte limit
  leLineCommand = -13,
  leOpenFailed = -14,
  leChecksum = -15,
  leRecvTimeout = -16,
  leSendTimeout = -17,
  leDeviceTrouble = -18,   // fewer bytes written than the telegram holds
  leUnknownCommand = -19,  // start byte not one of the five
  leWrongAddress = -20,
  leCycTimeout = -22,
  leUSBDirection = -24,
  leRecvOverrun = -25,
  // Returned by a device in a NAK.
  leDeviceAddress = 32,
  leSenderAddress = 33,
  leBadData = 34,
  leBadChecksum = 35,
  leFunctionOff = 36,
  leChannelBusy = 37,
  leNoDevice = 38,
  leNotConnected = 39,
  leBadCommand = 40,
  leParamCount = 41,
  leParamsMissing = 42,
  leTooManyParams = 43,
  leRange = 44,
  leSyntax = 45,
  leNotImplemented = 46,
  leSettingRefused = 47,
};

// The built-in text of a code; codes without one give
// "Unbekannter interner Fehler in der TNVKComm !!!".
std::string LinkErrorText(std::int32_t code);

// The text of a code as the program shows it: the English source text of the translation files
// (context "TLinkError"), whose German translation is the built-in text. Codes without one give the
// source of the unknown error.
const char* LinkErrorSourceText(std::int32_t code);
inline constexpr const char* kLinkErrorContext = "TLinkError";

// text + "  (Error " + code + ")", the form in which an error is shown.
std::string FormatLinkError(const std::string& text, std::int32_t code);
