#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "settings/ini_file.h"
#include "settings/setup_data.h"

// The config home + "/Kelvo 7/Kelvo7.ini", computed from the environment at each call.
std::string DefaultSettingsPath();
// The settings file of this run: computed on first use and kept.
const std::string& SettingsPath();
// Creates the folder of the settings file with all missing parents. True when the folder
// exists afterwards; otherwise `error` says why.
bool EnsureSettingsFolder(const std::string& settingsPath, std::string* error = nullptr);

// Every key except [User]; missing keys, sections or files give the defaults, and so do
// integers that are neither decimal nor "0x" hexadecimal. The shell path defaults to the
// user's documents folder.
TAppSettings ReadSettings(const std::string& path);
TAppSettings SettingsFromIni(const TIniFile& ini);

// Read early at start, before the record: the language and the splash's user lines.
int32_t ReadLanguage(const std::string& path);
// [User] Line1 to Line4 joined by CR LF: always three line breaks.
std::string ReadUserLines(const std::string& path);
std::string UserLinesOf(const TIniFile& ini);

// The read-only [Ports] section: COM number -> device node ("COM3=/dev/ttyUSB0"). Keys that
// are not "COM" + a positive number and values that are not absolute paths are skipped.
std::map<int, std::string> ReadPortMap(const std::string& path);
std::map<int, std::string> PortMapOf(const TIniFile& ini);

// The text of the settings file: the keys of the record in their fixed order, written into
// the [Setup], [Window] and [Files] sections where the existing file has them; every other
// section ([User], [Ports], ...) and every line the record does not own is kept as it was.
std::string SettingsText(const TAppSettings& settings, const TIniFile& existing = {});

// Writes the settings file, creating its folder if it went missing. The new text goes to a
// temporary file that then replaces the old one, so a crash never leaves a half-written file.
bool WriteSettings(const std::string& path, const TAppSettings& settings, std::string* error = nullptr);
