#include "link/link_errors.h"

#include <array>

namespace {

// lupdate finds the texts by Qt's marker; the link library has no Qt of its own.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

struct TLinkErrorRow {
  TLinkError Code;
  const char* Source;   // English, the translation files' source text
  const char* BuiltIn;  // the engine's own text, which the German translation repeats
};

// clang-format off
constexpr std::array kRows{
    TLinkErrorRow{leDeviceAddress, QT_TRANSLATE_NOOP("TLinkError", "Unknown device address !!!"),
                  "Unbekannte Geräteadresse !!!"},
    TLinkErrorRow{leSenderAddress, QT_TRANSLATE_NOOP("TLinkError", "Unknown sender address !!!"),
                  "Unbekannte Senderadresse !!!"},
    TLinkErrorRow{leBadData, QT_TRANSLATE_NOOP("TLinkError", "Data faulty !!!"),
                  "Daten fehlerhaft !!!"},
    TLinkErrorRow{leBadChecksum, QT_TRANSLATE_NOOP("TLinkError", "Checksum faulty !!!"),
                  "Checksumme fehlerhaft !!!"},
    TLinkErrorRow{leFunctionOff, QT_TRANSLATE_NOOP("TLinkError", "Function is not activated !!!"),
                  "Funktion ist nicht aktiviert !!!"},
    TLinkErrorRow{leChannelBusy, QT_TRANSLATE_NOOP("TLinkError", "Channel is busy !!!"),
                  "Kanal ist besetzt !!!"},
    TLinkErrorRow{leNoDevice, QT_TRANSLATE_NOOP("TLinkError", "Device not present !!!"),
                  "Gerät nicht vorhanden !!!"},
    TLinkErrorRow{leNotConnected, QT_TRANSLATE_NOOP("TLinkError", "Device not connected !!!"),
                  "Gerät nicht verbunden !!!"},
    TLinkErrorRow{leBadCommand, QT_TRANSLATE_NOOP("TLinkError", "Unknown command !!!"),
                  "Unbekanntes Kommando !!!"},
    TLinkErrorRow{leParamCount, QT_TRANSLATE_NOOP("TLinkError", "Wrong number of parameters !!!"),
                  "Falsche Anzahl an Parametern !!!"},
    TLinkErrorRow{leParamsMissing, QT_TRANSLATE_NOOP("TLinkError", "Parameters missing !!!"),
                  "Parametern fehlen !!!"},
    TLinkErrorRow{leTooManyParams, QT_TRANSLATE_NOOP("TLinkError", "Too many parameters !!!"),
                  "Zuviele Parameter !!!"},
    TLinkErrorRow{leRange, QT_TRANSLATE_NOOP("TLinkError", "Range error !!!"),
                  "Bereichsfehler !!!"},
    TLinkErrorRow{leSyntax, QT_TRANSLATE_NOOP("TLinkError", "Syntax error !!!"),
                  "Syntax - Fehler !!!"},
    TLinkErrorRow{leNotImplemented, QT_TRANSLATE_NOOP("TLinkError", "Command not implemented !!!"),
                  "Kommando nicht implementiert !!!"},
    TLinkErrorRow{leSettingRefused, QT_TRANSLATE_NOOP("TLinkError", "Setting not allowed !!!"),
                  "Einstellung nicht erlaubt !!!"},
    TLinkErrorRow{leNoRS232, QT_TRANSLATE_NOOP("TLinkError", "No RS232 interface in the system !!!"),
                  "Keine RS232-Schnittstelle im System vorhanden !!!"},
    TLinkErrorRow{leNoFTDIUSB, QT_TRANSLATE_NOOP("TLinkError", "No FTDI USB interface in the system !!!"),
                  "Keine FTDI-USB-Schnittstelle im System vorhanden !!!"},
    TLinkErrorRow{leNoFTDIDriver, QT_TRANSLATE_NOOP("TLinkError", "The FTDI USB driver is not available: the kernel driver ftdi_sio must be loaded and the udev rule 99-kelvo7-ftdi.rules installed !!!"),
                  "Der FTDI-USB-Treiber ist nicht verfügbar: der Kerneltreiber ftdi_sio muss geladen und die udev-Regel 99-kelvo7-ftdi.rules installiert sein !!!"},
    TLinkErrorRow{leNoIrDAAdapter, QT_TRANSLATE_NOOP("TLinkError", "No infrared adapter in the system !!!"),
                  "Kein Infrarotadapter im System vorhanden !!!"},
    TLinkErrorRow{leDeviceListEmpty, QT_TRANSLATE_NOOP("TLinkError", "There are no devices in the device list !!!"),
                  "Es befinden sich keine Geräte in der Geräteliste !!!"},
    TLinkErrorRow{leDeviceNotFound, QT_TRANSLATE_NOOP("TLinkError", "The given device was not found in the device list !!!"),
                  "Das angegebene Gerät wurde nicht in der Geräteliste gefunden !!!"},
    TLinkErrorRow{leDeviceNoName, QT_TRANSLATE_NOOP("TLinkError", "The given device was not found in the device list !!!"),
                  "Das angegebene Gerät wurde nicht in der Geräteliste gefunden !!!"},
    TLinkErrorRow{leIndexBeyondList, QT_TRANSLATE_NOOP("TLinkError", "Index exceeds the size of the device list !!!"),
                  "Index überschreitet die Gerätelistengröße !!!"},
    TLinkErrorRow{leNoDeviceName, QT_TRANSLATE_NOOP("TLinkError", "No device name present !!!"),
                  "Kein Grätename vorhanden !!!"},
    TLinkErrorRow{leNoPortSelected, QT_TRANSLATE_NOOP("TLinkError", "No port selected !!!"),
                  "Kein Port ausgewählt !!!"},
    TLinkErrorRow{leMsgToGen, QT_TRANSLATE_NOOP("TLinkError", "Error in MsgToGen !!!"),
                  "Fehler in MsgToGen !!!"},
    TLinkErrorRow{leGenToMsg, QT_TRANSLATE_NOOP("TLinkError", "Error in GenToMsg !!!"),
                  "Fehler in GenToMsg !!!"},
    TLinkErrorRow{leLineCommand, QT_TRANSLATE_NOOP("TLinkError", "Error in line command !!!"),
                  "Fehler in Zeilenkommando !!!"},
    TLinkErrorRow{leOpenFailed, QT_TRANSLATE_NOOP("TLinkError", "The interface could not be opened !!!"),
                  "Schnittstelle konnte nicht geöffnet werden !!!"},
    TLinkErrorRow{leChecksum, QT_TRANSLATE_NOOP("TLinkError", "Wrong telegram checksum !!!"),
                  "Falsche Telegramm-Checksumme !!!"},
    TLinkErrorRow{leRecvTimeout, QT_TRANSLATE_NOOP("TLinkError", "Reception time-out !!!"),
                  "Empfangs-Timeout !!!"},
    TLinkErrorRow{leSendTimeout, QT_TRANSLATE_NOOP("TLinkError", "Send time-out !!!"),
                  "Sende-Timeout !!!"},
    TLinkErrorRow{leDeviceTrouble, QT_TRANSLATE_NOOP("TLinkError", "The addressed device has problems !!!"),
                  "Das angesprochene Gerät hat Probleme !!!"},
    TLinkErrorRow{leUnknownCommand, QT_TRANSLATE_NOOP("TLinkError", "Unknown command !!!"),
                  "Unbekanntes Kommando !!!"},
    TLinkErrorRow{leWrongAddress, QT_TRANSLATE_NOOP("TLinkError", "Wrong address !!!"),
                  "Falsche Adresse !!!"},
    TLinkErrorRow{leCycTimeout, QT_TRANSLATE_NOOP("TLinkError", "CYC time-out !!!"),
                  "CYC - Timeout !!!"},
    TLinkErrorRow{leUSBDirection, QT_TRANSLATE_NOOP("TLinkError", "Wrong USB IO direction register !!!"),
                  "Falsches USB-IO-Richtungsregister !!!"},
    TLinkErrorRow{leRecvOverrun, QT_TRANSLATE_NOOP("TLinkError", "Receive buffer overflow !!!"),
                  "Empfangspufferüberlauf !!!"},
};
// clang-format on

constexpr const char* kUnknownSource = QT_TRANSLATE_NOOP("TLinkError", "Unknown internal error in TNVKComm !!!");
constexpr const char* kUnknownBuiltIn = "Unbekannter interner Fehler in der TNVKComm !!!";

const TLinkErrorRow* Row(std::int32_t code)
{
  for (const auto& row : kRows)
    if (row.Code == code)
      return &row;
  return nullptr;
}

}  // namespace

std::string LinkErrorText(std::int32_t code)
{
  const TLinkErrorRow* row = Row(code);
  return row ? row->BuiltIn : kUnknownBuiltIn;
}

const char* LinkErrorSourceText(std::int32_t code)
{
  const TLinkErrorRow* row = Row(code);
  return row ? row->Source : kUnknownSource;
}

std::string FormatLinkError(const std::string& text, std::int32_t code)
{
  return text + "  (Error " + std::to_string(code) + ")";
}
