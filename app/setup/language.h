#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include "settings/setup_data.h"

class QAction;
class QTranslator;
class QWidget;

// Language codes of the Help -> Language entries.
inline constexpr int kLangGerman = 1031;
inline constexpr int kLangEnglish = 2057;
inline constexpr int kLangFrench = 1036;
inline constexpr int kLangSpanish = 1034;

// The three-letter abbreviation of a language code ("DEU" for 1031, "ENG" for 2057, "FRA" for
// 1036, "ESP" for 1034, a few more); empty for codes without one.
QString LanguageAbbreviation(int code);

// The language resource file of a program file: the abbreviation replaces the file name's
// extension, or is appended with a "." when the name has none ("/opt/kelvo/kelvo7.DEU").
// twoLetter uses the first two letters of the abbreviation (the fallback name).
QString LanguageResourcePath(const QString& programFile, int code, bool twoLetter = false);

// Installs the translation for `code` named after `programFile` (three-letter name, else the
// two-letter one), found in the program's data folder (data_dir.h), else beside the program file,
// into the application, together with Qt's own texts for that language when they are installed.
// Returns the installed translator (owned by the application), or nullptr: then the built-in
// English texts stay. Done once per run.
QTranslator* LoadLanguageResources(int code, const QString& programFile);

// The locale of dates and numbers for the program's language `code`: the system's own when it is of
// that language (the user's regional choices stay), else the language's main country.
QLocale ProgramLocale(int code, const QLocale& system);

// Help -> Language: stores the code as Language, checks only the entry whose data() is the
// code, and asks whether to quit now; Yes closes the main window (the new language applies
// from the next start). Returns true when the user chose to quit.
bool SelectLanguage(int code, TSetupData& setup, const QList<QAction*>& entries, QWidget* mainWindow);
