#include "link/link_errors.h"

std::string LinkErrorText(std::int32_t code)
{
  switch (code) {
    case 32:
      return "Unbekannte Geräteadresse !!!";
    case 33:
      return "Unbekannte Senderadresse !!!";
    case 34:
      return "Daten fehlerhaft !!!";
    case 35:
      return "Checksumme fehlerhaft !!!";
    case 36:
      return "Funktion ist nicht aktiviert !!!";
    case 37:
      return "Kanal ist besetzt !!!";
    case 38:
      return "Gerät nicht vorhanden !!!";
    case 39:
      return "Gerät nicht verbunden !!!";
    case 40:
      return "Unbekanntes Kommando !!!";
    case 41:
      return "Falsche Anzahl an Parametern !!!";
    case 42:
      return "Parametern fehlen !!!";
    case 43:
      return "Zuviele Parameter !!!";
    case 44:
      return "Bereichsfehler !!!";
    case 45:
      return "Syntax - Fehler !!!";
    case 46:
      return "Kommando nicht implementiert !!!";
    case 47:
      return "Einstellung nicht erlaubt !!!";
    case -1:
      return "Keine RS232-Schnittstelle im System vorhanden !!!";
    case -2:
      return "Keine FTDI-USB-Schnittstelle im System vorhanden !!!";
    case -3:
      return "Der FTDI_Treiber \"FTD2XX.DLL\" kann nicht gefunden werden !!!";
    case -4:
      return "Kein Infrarotadapter im System vorhanden !!!";
    case -5:
      return "Es befinden sich keine Geräte in der Geräteliste !!!";
    case -6:
    case -7:
      return "Das angegebene Gerät wurde nicht in der Geräteliste gefunden !!!";
    case -8:
      return "Index überschreitet die Gerätelistengröße !!!";
    case -9:
      return "Kein Grätename vorhanden !!!";
    case -10:
      return "Kein Port ausgewählt !!!";
    case -11:
      return "Fehler in MsgToGen !!!";
    case -12:
      return "Fehler in GenToMsg !!!";
    case -13:
      return "Fehler in Zeilenkommando !!!";
    case -14:
      return "Schnittstelle konnte nicht geöffnet werden !!!";
    case -15:
      return "Falsche Telegramm-Checksumme !!!";
    case -16:
      return "Empfangs-Timeout !!!";
    case -17:
      return "Sende-Timeout !!!";
    case -18:
      return "Das angesprochene Gerät hat Probleme !!!";
    case -19:
      return "Unbekanntes Kommando !!!";
    case -20:
      return "Falsche Adresse !!!";
    case -22:
      return "CYC - Timeout !!!";
    case -24:
      return "Falsches USB-IO-Richtungsregister !!!";
    case -25:
      return "Empfangspufferüberlauf !!!";
    default:
      return "Unbekannter interner Fehler in der TNVKComm !!!";
  }
}

std::string FormatLinkError(const std::string& text, std::int32_t code)
{
  return text + "  (Error " + std::to_string(code) + ")";
}
