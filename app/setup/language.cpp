#include "app/setup/language.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <QWidget>

#include "app/setup/data_dir.h"

#include <map>

namespace {

// Qt's own translation catalogues use ISO codes.
QString IsoLanguage(int code)
{
  switch (code & 0x3ff) {  // the primary language part of the code
    case 0x07:
      return QStringLiteral("de");
    case 0x09:
      return QStringLiteral("en");
    case 0x0c:
      return QStringLiteral("fr");
    case 0x0a:
      return QStringLiteral("es");
    default:
      return QString();
  }
}

}  // namespace

QString LanguageAbbreviation(int code)
{
  // The locale's abbreviated language names of the variants a user of the program may have.
  static const std::map<int, const char*> names = {
      {1031, "DEU"}, {2055, "DES"}, {3079, "DEA"}, {4103, "DEL"}, {5127, "DEC"}, {1033, "ENU"},
      {2057, "ENG"}, {3081, "ENA"}, {4105, "ENC"}, {6153, "ENI"}, {1036, "FRA"}, {2060, "FRB"},
      {3084, "FRC"}, {4108, "FRS"}, {5132, "FRL"}, {1034, "ESP"}, {2058, "ESM"}, {3082, "ESN"},
  };
  const auto it = names.find(code);
  return it == names.end() ? QString() : QString::fromLatin1(it->second);
}

QString LanguageResourcePath(const QString& programFile, int code, bool twoLetter)
{
  QString abbreviation = LanguageAbbreviation(code);
  if (abbreviation.isEmpty())
    return QString();
  if (twoLetter)
    abbreviation.truncate(2);
  // Only a "." in the file name itself counts: folders may hold dots too.
  const qsizetype slash = programFile.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = programFile.lastIndexOf(QLatin1Char('.'));
  if (dot > slash)
    return programFile.left(dot + 1) + abbreviation;
  return programFile + QLatin1Char('.') + abbreviation;
}

QTranslator* LoadLanguageResources(int code, const QString& programFile)
{
  auto* translator = new QTranslator(QCoreApplication::instance());
  // Under the program file's name in its data folder (where the build puts them as well, so a
  // stale file left beside the program by an older build is not taken), else beside it.
  QStringList names;
  const QFileInfo program(programFile);
  if (const QString data = DataDir(program.absolutePath()); !data.isEmpty())
    names << data + QLatin1Char('/') + program.fileName();
  names << programFile;
  bool loaded = false;
  for (const QString& name : names) {
    for (bool twoLetter : {false, true}) {
      const QString path = LanguageResourcePath(name, code, twoLetter);
      if (!path.isEmpty() && QFileInfo(path).isFile() && translator->load(path)) {
        loaded = true;
        break;
      }
    }
    if (loaded)
      break;
  }
  if (!loaded) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  // Standard dialogs and buttons speak the same language when Qt's catalogues are installed.
  const QString iso = IsoLanguage(code);
  if (!iso.isEmpty()) {
    auto* qtTexts = new QTranslator(translator);
    if (qtTexts->load(QStringLiteral("qtbase_") + iso, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(qtTexts);
    else
      delete qtTexts;
  }
  return translator;
}

QLocale ProgramLocale(int code, const QLocale& system)
{
  // The language codes name the country too (2057 English of the United Kingdom, 2055 German of
  // Switzerland ...).
  static const std::map<int, const char*> names = {
      {1031, "de_DE"}, {2055, "de_CH"}, {3079, "de_AT"}, {4103, "de_LU"}, {5127, "de_LI"}, {1033, "en_US"},
      {2057, "en_GB"}, {3081, "en_AU"}, {4105, "en_CA"}, {6153, "en_IE"}, {1036, "fr_FR"}, {2060, "fr_BE"},
      {3084, "fr_CA"}, {4108, "fr_CH"}, {5132, "fr_LU"}, {1034, "es_ES"}, {2058, "es_MX"}, {3082, "es_ES"},
  };
  const auto it = names.find(code);
  if (it == names.end())
    return system;
  const QLocale wanted(QString::fromLatin1(it->second));
  return system.language() == wanted.language() ? system : wanted;
}

bool SelectLanguage(int code, TSetupData& setup, const QList<QAction*>& entries, QWidget* mainWindow)
{
  setup.Language = code;
  for (QAction* entry : entries)
    entry->setChecked(entry->data().toInt() == code);

  const QString text =
      QCoreApplication::translate(
          "SelectLanguage", "To activate your language selection, close current application and restart it again.") +
      QStringLiteral("\n\n") + QCoreApplication::translate("SelectLanguage", "Do you want to quit application now ?");
  QMessageBox box(QMessageBox::Information, QCoreApplication::translate("SelectLanguage", "Information"), text,
                  QMessageBox::Yes | QMessageBox::No, mainWindow);
  box.setDefaultButton(QMessageBox::Yes);
  if (box.exec() != QMessageBox::Yes)
    return false;
  if (mainWindow)
    mainWindow->close();
  return true;
}
