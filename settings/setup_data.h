#pragma once

#include <cstdint>
#include <string>

// The program's options, read from the settings file once at start and written once at exit.
// Fields are named after their keys.
struct TSetupData {
  int32_t Language = 2057;  // 1031 German, 2057 English, 1036 French, 1034 Spanish
  uint8_t ViewStyle = 2;    // file list: 0 icons, 2 list, 3 details
  uint8_t RS232 = 0;        // serial port number for RS232; 0 = all ports
  uint8_t ActivePort = 0;   // transport selected at start when not 0 (coded as Port)
  std::string User;
  uint8_t BaseUnit = 0;  // 0 "um", 1 "mm", 2 "cm", 3 "mils", 4 "inch", 5 "thou"
  bool FixDecimal = false;
  int32_t Decimal = 1;
  bool AutoRange = true;
  // The C locale's point; a stored 44 switches displayed numbers to a comma.
  char DecimalSeparator = '.';
  bool UseDefaultNotes = false;
  std::string NotesDefaultDir;  // a file, despite the name
  uint8_t Port = 0;             // 0 automatic, 1 RS232, 2 USB, 3 IrDA
  bool AutoSearch = false;
  bool ReportPreview = true;
  std::string ExportDir;
  bool ExportOverview = true;
  bool ExportStats = true;
  bool ExportReadings = true;
  bool ExportNotes = true;
  bool ExportHisto = true;
  bool ExportTrend = true;
  bool ExportPicture = true;
  std::string CompanyLogo;
  bool QuickView = true;
  bool OLEPreview = true;
  bool PDFPreview = true;
  bool PicturePreview = true;
  bool ShowDeleteReadings = true;
  // Acceptance criteria of batches that carry none (batch/acceptance.h). Thicknesses in
  // micrometres, 0 for none.
  std::string AcceptStandard;  // "iso19840", "pspc", "pa2"; empty: no standard
  double AcceptNdft = 0;
  double AcceptMaxDft = 0;
  double AcceptMinimum = 0;
  double AcceptMaximum = 0;
  uint8_t AcceptLevel = 3;  // SSPC-PA 2 restriction level 1-5

  bool operator==(const TSetupData&) const = default;
};

// The main window was designed with a client area of 925 x 596 at 265, 233. The stored size
// is the outer one, so the default adds a frame: 8 pixels left, right and bottom, a 31-pixel
// caption and a 19-pixel menu bar.
inline constexpr int32_t kDesignClientWidth = 925;
inline constexpr int32_t kDesignClientHeight = 596;

struct TWindowPlacement {
  int32_t Left = 265;
  int32_t Top = 233;
  int32_t Width = kDesignClientWidth + 2 * 8;
  int32_t Height = kDesignClientHeight + 31 + 19 + 8;
  int32_t State = 0;  // 0 normal, 1 minimised, 2 maximised

  bool operator==(const TWindowPlacement&) const = default;
};

// Everything the settings file holds for the main window: the record plus the plain fields
// kept beside it.
struct TAppSettings {
  TSetupData Setup;
  TWindowPlacement Window;
  std::string LastDevice;  // carried unchanged from start to exit
  std::string ShellPath;   // folder of the file browser

  bool operator==(const TAppSettings&) const = default;
};
