#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <map>

#include "app/setup/form_setup.h"
#include "app/setup/form_start.h"
#include "app/setup/help.h"
#include "app/setup/help_window.h"
#include "app/setup/language.h"
#include "app/setup/port_probe.h"

namespace {

// A link engine stand-in: per port kind, the error SetPort leaves and the devices it lists.
struct TFakeEngine : TPortProbe {
  struct TKind {
    int Error = 0;
    std::vector<std::string> Devices;
  };
  std::map<TPorts, TKind> Kinds;
  TPorts Current = portNone;
  int Error = 0;
  std::vector<std::string> List;
  std::vector<std::string> Calls;

  void SetPort(TPorts port) override
  {
    Calls.push_back("SetPort " + std::to_string(port));
    List.clear();
    Error = Kinds[port].Error;
    if (Error == 0 || port == portUSB)
      Current = port;
  }
  void SearchDevices() override
  {
    Calls.push_back("SearchDevices");
    List = Kinds[Current].Devices;
  }
  int LastError() const override { return Error; }
  std::vector<std::string> DeviceList() const override { return List; }
};

template <class T>
T* Child(QWidget& parent, const char* name)
{
  T* w = parent.findChild<T*>(QLatin1String(name));
  if (!w)
    qFatal("no child %s", name);
  return w;
}

// Runs `fn` on the next modal window once it is up (the modal loop blocks the test).
void OnModal(const std::function<void(QWidget*)>& fn)
{
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, fn] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      fn(w);
    }
  });
  timer->start();
}

TSetupData NonDefaultRecord()
{
  TSetupData r;
  r.BaseUnit = 3;
  r.FixDecimal = true;
  r.Decimal = 4;
  r.AutoRange = false;
  r.DecimalSeparator = ',';
  r.UseDefaultNotes = true;
  r.NotesDefaultDir = "/home/u/Notizen/Vorlage.rtf";
  r.Port = 3;
  r.AutoSearch = true;
  r.ReportPreview = false;
  r.ExportDir = "/home/u/Exporte";
  r.ExportOverview = false;
  r.ExportStats = true;
  r.ExportReadings = false;
  r.ExportNotes = true;
  r.ExportHisto = false;
  r.ExportTrend = true;
  r.ExportPicture = false;
  r.CompanyLogo = "/home/u/logo.jpg";
  r.QuickView = false;
  r.OLEPreview = false;
  r.PDFPreview = true;
  r.PicturePreview = false;
  r.ShowDeleteReadings = false;
  r.Language = 1036;
  r.User = "Inspector";
  r.ViewStyle = 3;
  r.ActivePort = 2;
  return r;
}

TFakeEngine AllTransports()
{
  TFakeEngine e;
  e.Kinds[portRS232].Devices = {"COM1", "COM3", "COM12"};
  e.Kinds[portUSB].Devices = {"Dicora R20 / FT1A2B"};
  return e;
}

}  // namespace

class TSetupTest : public QObject {
  Q_OBJECT

 private slots:
  void ControlsRoundTripEveryField();
  void CancelKeepsRecordAndStillRunsAfterClose();
  void OkHandsBackCommaAs44();
  void RS232FromPortList_data();
  void RS232FromPortList();
  void RS232FromSelectedEntry();
  void SelectRS232ByPortNumber();
  void ProbingDisablesUnavailableTransports_data();
  void ProbingDisablesUnavailableTransports();
  void ProbingReportsStatusLines();
  void PdfPreviewFollowsViewer();
  void OutlookBarSwitchesPages();
  void FiltersInQtForm_data();
  void FiltersInQtForm();
  void HelpSuffix_data();
  void HelpSuffix();
  void HelpFileAttachedOnlyWhenPresent();
  void HelpOpensContentsAtContext1001();
  void LanguageResourcePaths_data();
  void LanguageResourcePaths();
  void SpanishAnsweredNoKeepsRunning();
  void LanguageAnsweredYesClosesMainWindow();
  void GermanResourcesChangeCaptions();
  void TwoLetterResourceNameIsTheFallback();
  void InstalledResourcesFoundInTheDataFolder();
  void LanguageTagOfEachTranslation_data();
  void LanguageTagOfEachTranslation();
  void HelpPagesHoldEveryTopic_data();
  void HelpPagesHoldEveryTopic();
  void SplashHidesVersionAboutShowsIt();
  void CloseRequestFadesAndFreesWindow();
  void DirectCloseGoesThroughFade();
  void AcceptanceFieldsFollowTheStandard_data();
  void AcceptanceFieldsFollowTheStandard();
  void DatesFollowTheProgramsLanguage_data();
  void DatesFollowTheProgramsLanguage();
};

void TSetupTest::ControlsRoundTripEveryField()
{
  TFormSetup form;
  const TSetupData r = NonDefaultRecord();
  form.ShowData(r);
  QVERIFY(Child<QRadioButton>(form, "rbIrDA")->isChecked());
  QCOMPARE(Child<QComboBox>(form, "cbBaseUnit")->currentText(), QStringLiteral("mils"));
  QCOMPARE(Child<QComboBox>(form, "cbDecimalSeparator")->currentIndex(), 1);
  QCOMPARE(Child<QSpinBox>(form, "edDecimal")->value(), 4);
  form.ReadControls();
  QCOMPARE(form.Data(), r);

  // The defaults survive too (they differ from the record above in every edited field).
  form.ShowData(TSetupData{});
  QVERIFY(Child<QRadioButton>(form, "rbAuto")->isChecked());
  form.ReadControls();
  QCOMPARE(form.Data(), TSetupData{});
}

void TSetupTest::CancelKeepsRecordAndStillRunsAfterClose()
{
  TFormSetup form;
  TSetupData record;
  const TSetupData before = record;
  OnModal([](QWidget* w) {
    Child<QComboBox>(*w, "cbBaseUnit")->setCurrentIndex(2);
    Child<QCheckBox>(*w, "chkAutoSearch")->setChecked(true);
    Child<QLineEdit>(*w, "edExportDir")->setText(QStringLiteral("/tmp/out"));
    Child<QRadioButton>(*w, "rbUSB")->setChecked(true);
    Child<QPushButton>(*w, "btnCancel")->click();
  });
  int posts = 0;
  const int result = form.Execute(record, [&] { ++posts; });
  QCOMPARE(result, int(QDialog::Rejected));
  QCOMPARE(record, before);
  QCOMPARE(posts, 1);
  // The window's copy took the edits all the same.
  QCOMPARE(form.Data().BaseUnit, uint8_t(2));
  QCOMPARE(form.Data().Port, uint8_t(2));
}

void TSetupTest::OkHandsBackCommaAs44()
{
  TFormSetup form;
  TSetupData record;
  record.DecimalSeparator = '.';
  OnModal([](QWidget* w) {
    Child<QComboBox>(*w, "cbDecimalSeparator")->setCurrentIndex(1);
    Child<QPushButton>(*w, "btnOK")->click();
  });
  int posts = 0;
  QCOMPARE(form.Execute(record, [&] { ++posts; }), int(QDialog::Accepted));
  QCOMPARE(int(record.DecimalSeparator), 44);
  QCOMPARE(posts, 1);

  // Any separator but 46 shows as ","; the point shows as ".".
  record.DecimalSeparator = ';';
  form.ShowData(record);
  QCOMPARE(Child<QComboBox>(form, "cbDecimalSeparator")->currentIndex(), 1);
  record.DecimalSeparator = '.';
  form.ShowData(record);
  QCOMPARE(Child<QComboBox>(form, "cbDecimalSeparator")->currentIndex(), 0);
}

void TSetupTest::RS232FromPortList_data()
{
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("rs232");
  QTest::newRow("none selected") << -1 << QString() << 0;
  QTest::newRow("All") << 0 << QStringLiteral("All") << 0;
  QTest::newRow("first entry whatever its text") << 0 << QStringLiteral("COM5") << 0;
  QTest::newRow("COM12") << 3 << QStringLiteral("COM12") << 12;
  QTest::newRow("lower case") << 1 << QStringLiteral("com3") << 3;
  QTest::newRow("trailing blank") << 1 << QStringLiteral("COM7 ") << 7;
  QTest::newRow("blank after COM") << 1 << QStringLiteral("COM 7") << 0;
  QTest::newRow("only the first COM goes") << 1 << QStringLiteral("COMCOM4") << 0;
  QTest::newRow("no number") << 1 << QStringLiteral("Bluetooth") << 0;
  QTest::newRow("too large for the field") << 1 << QStringLiteral("COM300") << 0;
}

void TSetupTest::RS232FromPortList()
{
  QFETCH(int, index);
  QFETCH(QString, text);
  QFETCH(int, rs232);
  QCOMPARE(int(TFormSetup::RS232FromEntry(index, text)), rs232);
}

void TSetupTest::RS232FromSelectedEntry()
{
  TFormSetup form;
  TFakeEngine engine = AllTransports();
  form.ProbeTransports(engine);
  QComboBox* list = Child<QComboBox>(form, "cbRS232");
  QCOMPARE(list->count(), 4);
  QCOMPARE(list->itemText(0), QStringLiteral("All"));

  TSetupData record;
  record.RS232 = 3;
  form.ShowData(record);
  list->setCurrentIndex(0);
  form.ReadControls();
  QCOMPARE(int(form.Data().RS232), 0);

  list->setCurrentIndex(3);
  QCOMPARE(list->currentText(), QStringLiteral("COM12"));
  form.ReadControls();
  QCOMPARE(int(form.Data().RS232), 12);
}

void TSetupTest::SelectRS232ByPortNumber()
{
  TFormSetup form;
  TFakeEngine engine = AllTransports();
  form.ProbeTransports(engine);
  form.SelectRS232(3);
  QCOMPARE(form.RS232List()->currentText(), QStringLiteral("COM3"));
  form.SelectRS232(0);
  QCOMPARE(form.RS232List()->currentIndex(), 0);
  // No entry for port 5 (and "COM1" must not match 12 or the like): nothing selected.
  form.SelectRS232(5);
  QCOMPARE(form.RS232List()->currentIndex(), -1);
  form.ReadControls();
  QCOMPARE(int(form.Data().RS232), 0);
}

void TSetupTest::ProbingDisablesUnavailableTransports_data()
{
  QTest::addColumn<bool>("serialPorts");
  QTest::addColumn<int>("usbError");
  QTest::addColumn<bool>("usbDevices");
  QTest::addColumn<int>("irdaError");
  QTest::addColumn<bool>("rs232");
  QTest::addColumn<bool>("usb");
  QTest::addColumn<bool>("irda");
  QTest::newRow("everything there") << true << 0 << true << 0 << true << true << true;
  QTest::newRow("no serial ports") << false << 0 << true << 0 << false << true << true;
  QTest::newRow("no USB driver") << true << -3 << true << 0 << true << false << true;
  QTest::newRow("USB driver, no converter") << true << 0 << false << 0 << true << false << true;
  QTest::newRow("no infrared adapter") << true << 0 << true << -4 << true << true << false;
  QTest::newRow("nothing at all") << false << -3 << false << -4 << false << false << false;
}

void TSetupTest::ProbingDisablesUnavailableTransports()
{
  QFETCH(bool, serialPorts);
  QFETCH(int, usbError);
  QFETCH(bool, usbDevices);
  QFETCH(int, irdaError);
  QFETCH(bool, rs232);
  QFETCH(bool, usb);
  QFETCH(bool, irda);
  TFakeEngine engine;
  if (serialPorts)
    engine.Kinds[portRS232].Devices = {"COM1"};
  else
    engine.Kinds[portRS232].Error = -1;
  engine.Kinds[portUSB].Error = usbError;
  if (usbDevices)
    engine.Kinds[portUSB].Devices = {"Dicora / A1"};
  engine.Kinds[portIrDA_Master].Error = irdaError;

  TFormSetup form;
  form.ProbeTransports(engine);
  QVERIFY(form.TransportAvailable(0));
  QCOMPARE(form.TransportAvailable(1), rs232);
  QCOMPARE(form.TransportAvailable(2), usb);
  QCOMPARE(form.TransportAvailable(3), irda);
  QCOMPARE(Child<QComboBox>(form, "cbRS232")->isEnabled(), rs232);
  QCOMPARE(Child<QRadioButton>(form, "rbRS232")->isEnabled(), rs232);
  // USB with an error is not searched.
  const bool usbSearched = std::count(engine.Calls.begin(), engine.Calls.end(), "SearchDevices") == 2;
  QCOMPARE(usbSearched, usbError == 0);
}

void TSetupTest::ProbingReportsStatusLines()
{
  TFormSetup form;
  TFakeEngine engine = AllTransports();
  QStringList lines;
  form.ProbeTransports(engine, [&](const QString& s) { lines << s; });
  QCOMPARE(lines, (QStringList{QStringLiteral("Check RS232 Port"), QStringLiteral("Check USB Port"),
                               QStringLiteral("Check IrDA Port"), QString()}));
  const std::vector<std::string> calls = {"SetPort 1", "SearchDevices", "SetPort 2", "SearchDevices", "SetPort 3"};
  QVERIFY(engine.Calls == calls);
}

void TSetupTest::PdfPreviewFollowsViewer()
{
  TFormSetup form;
  form.SetPdfViewerAvailable(false);
  QVERIFY(!Child<QCheckBox>(form, "chkPDFPreview")->isEnabled());
  form.SetPdfViewerAvailable(true);
  QVERIFY(Child<QCheckBox>(form, "chkPDFPreview")->isEnabled());
}

void TSetupTest::OutlookBarSwitchesPages()
{
  TFormSetup form;
  QCOMPARE(form.windowTitle(), QStringLiteral("Setup"));
  QVERIFY(form.width() >= 618 && form.height() >= 396);
  auto* bar = Child<QListWidget>(form, "OutlookBar");
  auto* pages = Child<QStackedWidget>(form, "Pages");
  QCOMPARE(bar->count(), 4);
  QCOMPARE(bar->item(1)->text(), QStringLiteral("Interface"));
  QCOMPARE(bar->iconSize(), QSize(48, 48));
  for (int i : {2, 3, 1, 0}) {
    bar->setCurrentRow(i);
    QCOMPARE(pages->currentIndex(), i);
  }
}

void TSetupTest::FiltersInQtForm_data()
{
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("qt");
  QTest::newRow("notes") << QStringLiteral("(*.doc, *.rtf, *.txt)|*.doc;*.rtf;*.txt")
                         << QStringLiteral("(*.doc, *.rtf, *.txt) (*.doc *.rtf *.txt)");
  QTest::newRow("logo") << QStringLiteral("(*.jpg, *.bmp)|*.jpg;*.bmp")
                        << QStringLiteral("(*.jpg, *.bmp) (*.jpg *.bmp)");
  QTest::newRow("two entries") << QStringLiteral("Batch|*.kv7|All|*.*") << QStringLiteral("Batch (*.kv7);;All (*.*)");
}

void TSetupTest::FiltersInQtForm()
{
  QFETCH(QString, stored);
  QFETCH(QString, qt);
  QCOMPARE(TFormSetup::QtFilter(stored), qt);
}

void TSetupTest::HelpSuffix_data()
{
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("suffix");
  QTest::newRow("German") << 1031 << QStringLiteral("DEU");
  QTest::newRow("Spanish") << 1034 << QStringLiteral("ESP");
  QTest::newRow("French") << 1036 << QStringLiteral("FRA");
  QTest::newRow("English") << 2057 << QStringLiteral("ENG");
  QTest::newRow("US English") << 1033 << QStringLiteral("ENG");
  QTest::newRow("Swiss German") << 2055 << QStringLiteral("ENG");
  QTest::newRow("zero") << 0 << QStringLiteral("ENG");
}

void TSetupTest::HelpSuffix()
{
  QFETCH(int, code);
  QFETCH(QString, suffix);
  QCOMPARE(::HelpSuffix(code), suffix);
  QCOMPARE(HelpFilePath(QStringLiteral("/opt/kelvo"), code),
           QStringLiteral("/opt/kelvo/HelpKelvo7") + suffix + ".html");
}

void TSetupTest::HelpFileAttachedOnlyWhenPresent()
{
  QTemporaryDir empty;
  QVERIFY(!SetupHelp(1031, empty.path()));
  QVERIFY(HelpFile().isEmpty());
  QVERIFY(!ShowHelpContext(kHelpContents));

  for (int code : {1031, 1034, 1036, 2057}) {
    QVERIFY(SetupHelp(code, QStringLiteral(KELVO_HELP_DIR)));
    QCOMPARE(HelpFile(), HelpFilePath(QStringLiteral(KELVO_HELP_DIR), code));
  }
  // Switching language detaches the old file even when the new one is missing.
  QVERIFY(!SetupHelp(2057, empty.path()));
  QVERIFY(HelpFile().isEmpty());
}

void TSetupTest::HelpOpensContentsAtContext1001()
{
  QVERIFY(SetupHelp(1031, QStringLiteral(KELVO_HELP_DIR)));
  QVERIFY(ShowHelpContext(kHelpContents));
  auto* window = qobject_cast<THelpWindow*>(HelpWindow());
  QVERIFY(window);
  QVERIFY(window->isVisible());
  QCOMPARE(window->Browser()->source().fileName(), QStringLiteral("HelpKelvo7DEU.html"));
  QVERIFY(!window->Browser()->source().hasFragment());
  QVERIFY(window->Browser()->toPlainText().contains(QStringLiteral("Inhalt")));
  QVERIFY(ShowHelpContext(1005));
  QCOMPARE(window->Browser()->source().fragment(), QStringLiteral("ctx1005"));
  QCOMPARE(HelpWindow(), window);  // one window, reused

  // A new language closes the open window.
  QPointer<QWidget> old = window;
  QVERIFY(SetupHelp(2057, QStringLiteral(KELVO_HELP_DIR)));
  QTRY_VERIFY(!old);
  QVERIFY(!HelpWindow());
  CloseHelp();
}

void TSetupTest::LanguageResourcePaths_data()
{
  QTest::addColumn<QString>("program");
  QTest::addColumn<int>("code");
  QTest::addColumn<bool>("twoLetter");
  QTest::addColumn<QString>("path");
  QTest::newRow("no extension") << "/opt/kelvo/kelvo7" << 1031 << false << "/opt/kelvo/kelvo7.DEU";
  QTest::newRow("dot in a folder") << "/home/u/.local/bin/kelvo7" << 1036 << false << "/home/u/.local/bin/kelvo7.FRA";
  QTest::newRow("extension replaced") << "/opt/kelvo/kelvo7.bin" << 1034 << false << "/opt/kelvo/kelvo7.ESP";
  QTest::newRow("English") << "/opt/kelvo/kelvo7" << 2057 << false << "/opt/kelvo/kelvo7.ENG";
  QTest::newRow("two letters") << "/opt/kelvo/kelvo7" << 1031 << true << "/opt/kelvo/kelvo7.DE";
  QTest::newRow("unknown code") << "/opt/kelvo/kelvo7" << 99 << false << QString();
}

void TSetupTest::LanguageResourcePaths()
{
  QFETCH(QString, program);
  QFETCH(int, code);
  QFETCH(bool, twoLetter);
  QFETCH(QString, path);
  QCOMPARE(LanguageResourcePath(program, code, twoLetter), path);
}

void TSetupTest::SpanishAnsweredNoKeepsRunning()
{
  QWidget mainWindow;
  mainWindow.show();
  QList<QAction*> entries;
  for (int code : {kLangGerman, kLangEnglish, kLangSpanish, kLangFrench}) {
    auto* a = new QAction(&mainWindow);
    a->setCheckable(true);
    a->setData(code);
    a->setChecked(code == kLangEnglish);
    entries << a;
  }
  TSetupData setup;
  QString shown;
  OnModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    QVERIFY(box);
    shown = box->text();
    QCOMPARE(box->icon(), QMessageBox::Information);
    box->button(QMessageBox::No)->click();
  });
  QVERIFY(!SelectLanguage(kLangSpanish, setup, entries, &mainWindow));
  QCOMPARE(shown, QStringLiteral("To activate your language selection, close current application and restart it "
                                 "again.\n\nDo you want to quit application now ?"));
  QVERIFY(mainWindow.isVisible());
  QCOMPARE(setup.Language, 1034);
  for (QAction* a : entries)
    QCOMPARE(a->isChecked(), a->data().toInt() == kLangSpanish);
  // What the next start uses.
  QCOMPARE(::HelpSuffix(setup.Language), QStringLiteral("ESP"));
  QCOMPARE(LanguageResourcePath(QStringLiteral("/opt/kelvo/kelvo7"), setup.Language),
           QStringLiteral("/opt/kelvo/kelvo7.ESP"));
}

void TSetupTest::LanguageAnsweredYesClosesMainWindow()
{
  QWidget mainWindow;
  mainWindow.show();
  TSetupData setup;
  OnModal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
  QVERIFY(SelectLanguage(kLangGerman, setup, {}, &mainWindow));
  QCOMPARE(setup.Language, 1031);
  QVERIFY(!mainWindow.isVisible());
}

void TSetupTest::GermanResourcesChangeCaptions()
{
  const QString built = QStringLiteral(KELVO_DATA_DIR "/kelvo7.DEU");
  QVERIFY2(QFile::exists(built), qPrintable(built));
  QTemporaryDir dir;
  QVERIFY(QFile::copy(built, dir.filePath(QStringLiteral("kelvo7.DEU"))));
  const QString program = dir.filePath(QStringLiteral("kelvo7"));

  QVERIFY(!LoadLanguageResources(kLangFrench, program));  // no kelvo7.FRA here: English stays
  QTranslator* translator = LoadLanguageResources(kLangGerman, program);
  QVERIFY(translator);
  {
    TFormSetup form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Einstellungen"));
    QCOMPARE(Child<QListWidget>(form, "OutlookBar")->item(0)->text(), QStringLiteral("Allgemein"));
    auto* splash = new TFormStart(TFormStart::smSplash);
    QCOMPARE(Child<QLabel>(*splash, "lblLanguage")->text(), QStringLiteral("DEU"));
    delete splash;
  }
  QCoreApplication::removeTranslator(translator);
  delete translator;
  TFormSetup english;
  QCOMPARE(english.windowTitle(), QStringLiteral("Setup"));
}

void TSetupTest::TwoLetterResourceNameIsTheFallback()
{
  QTemporaryDir dir;
  QVERIFY(QFile::copy(QStringLiteral(KELVO_DATA_DIR "/kelvo7.ESP"), dir.filePath(QStringLiteral("kelvo7.ES"))));
  QTranslator* translator = LoadLanguageResources(kLangSpanish, dir.filePath(QStringLiteral("kelvo7")));
  QVERIFY(translator);
  TFormSetup form;
  QCOMPARE(form.windowTitle(), QStringLiteral("Configuración"));
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

void TSetupTest::InstalledResourcesFoundInTheDataFolder()
{
  // An installed program has nothing beside it: its resources are in ../share/kelvo7.
  QTemporaryDir prefix;
  const QDir root(prefix.path());
  QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("share/kelvo7")));
  QVERIFY(QFile::copy(QStringLiteral(KELVO_DATA_DIR "/kelvo7.FRA"), root.filePath(QStringLiteral("share/kelvo7/kelvo7.FRA"))));
  const QString program = root.filePath(QStringLiteral("bin/kelvo7"));
  QVERIFY(!LoadLanguageResources(kLangGerman, program));
  QTranslator* translator = LoadLanguageResources(kLangFrench, program);
  QVERIFY(translator);
  TFormSetup form;
  QCOMPARE(form.windowTitle(), QString::fromUtf8("Paramètres"));
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

void TSetupTest::LanguageTagOfEachTranslation_data()
{
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("tag");
  QTest::addColumn<QString>("caption");
  QTest::newRow("German") << kLangGerman << "DEU"
                          << "Einstellungen";
  QTest::newRow("French") << kLangFrench << "FRA" << QString::fromUtf8("Paramètres");
  QTest::newRow("Spanish") << kLangSpanish << "ESP" << QString::fromUtf8("Configuración");
}

void TSetupTest::LanguageTagOfEachTranslation()
{
  QFETCH(int, code);
  QFETCH(QString, tag);
  QFETCH(QString, caption);
  // The build puts the resources in its data folder, named after the program file.
  QTranslator* translator = LoadLanguageResources(code, QStringLiteral(KELVO_DATA_DIR "/kelvo7"));
  QVERIFY(translator);
  auto* splash = new TFormStart(TFormStart::smSplash);
  QCOMPARE(Child<QLabel>(*splash, "lblLanguage")->text(), tag);
  delete splash;
  TFormSetup form;
  QCOMPARE(form.windowTitle(), caption);
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

void TSetupTest::HelpPagesHoldEveryTopic_data()
{
  QTest::addColumn<int>("code");
  for (int code : {kLangGerman, kLangEnglish, kLangFrench, kLangSpanish})
    QTest::newRow(qPrintable(::HelpSuffix(code))) << code;
}

void TSetupTest::HelpPagesHoldEveryTopic()
{
  QFETCH(int, code);
  QFile file(HelpFilePath(QStringLiteral(KELVO_HELP_DIR), code));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(file.readAll());
  // Contents, opening a batch, statistics, reading list, settings, gauge connection.
  for (int context = 1001; context <= 1006; ++context) {
    const QString anchor = QStringLiteral("ctx%1").arg(context);
    QVERIFY2(page.contains(QStringLiteral("<a name=\"%1\">").arg(anchor)), qPrintable(anchor));
    if (context != kHelpContents)
      QVERIFY2(page.contains(QStringLiteral("href=\"#%1\"").arg(anchor)), qPrintable(anchor));
  }
}

void TSetupTest::SplashHidesVersionAboutShowsIt()
{
  auto* splash = new TFormStart(TFormStart::smSplash);
  splash->SetUserLines(QStringLiteral("Line one\r\n\r\n\r\n"));
  splash->SetVersion(7, 2, 415);
  splash->show();
  QCOMPARE(splash->size(), QSize(452, 292));
  QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(!Child<QLabel>(*splash, "lblVersion")->isVisible());
  QVERIFY(!Child<QLabel>(*splash, "lblBuild")->isVisible());
  QVERIFY(!Child<QPushButton>(*splash, "btnOK")->isVisible());
  QCOMPARE(Child<QLabel>(*splash, "lblUserLines")->text(), QStringLiteral("Line one\n\n\n"));
  QCOMPARE(Child<QLabel>(*splash, "lblProduct")->text(), QStringLiteral("Kelvo 7"));
  QCOMPARE(Child<QLabel>(*splash, "lblLanguage")->text(), QStringLiteral("ENG"));
  splash->SetStatus(QStringLiteral("Initialize Screens"));
  QCOMPARE(splash->Status(), QStringLiteral("Initialize Screens"));
  delete splash;

  QWidget owner;
  auto* about = new TFormStart(TFormStart::smAbout, &owner);
  about->SetVersion(7, 2, 415);
  about->show();
  QVERIFY(Child<QLabel>(*about, "lblVersion")->isVisible());
  QCOMPARE(Child<QLabel>(*about, "lblVersion")->text(), QStringLiteral("7.2"));
  QCOMPARE(Child<QLabel>(*about, "lblBuild")->text(), QStringLiteral("415"));
  QVERIFY(Child<QPushButton>(*about, "btnOK")->isVisible());
  delete about;
}

void TSetupTest::CloseRequestFadesAndFreesWindow()
{
  QPointer<TFormStart> about = new TFormStart(TFormStart::smAbout);
  int closed = 0;
  connect(about, &TFormStart::Closed, [&] { ++closed; });
  OnModal([](QWidget* w) { Child<QPushButton>(*w, "btnOK")->click(); });
  QElapsedTimer t;
  t.start();
  const int result = about->exec();
  QCOMPARE(result, int(QDialog::Accepted));
  QCOMPARE(closed, 1);
  QTRY_VERIFY(!about);
}

void TSetupTest::DirectCloseGoesThroughFade()
{
  QPointer<TFormStart> splash = new TFormStart(TFormStart::smSplash);
  splash->show();
  QVERIFY(!splash->close());  // refused; the requested close starts instead
  QVERIFY(splash->Closing());
  QVERIFY(splash->isVisible());
  splash->RequestClose();  // a second request changes nothing
  QTRY_VERIFY(!splash);
}

QTEST_MAIN(TSetupTest)
void TSetupTest::AcceptanceFieldsFollowTheStandard_data()
{
  QTest::addColumn<QString>("standard");
  // NDFT, ISO maximum, SSPC minimum, SSPC maximum, level.
  QTest::addColumn<QList<bool>>("enabled");
  QTest::newRow("none") << "" << QList<bool>{false, false, false, false, false};
  QTest::newRow("ISO 19840") << "iso19840" << QList<bool>{true, true, false, false, false};
  QTest::newRow("PSPC") << "pspc" << QList<bool>{true, false, false, false, false};
  QTest::newRow("SSPC-PA 2") << "pa2" << QList<bool>{false, false, true, true, true};
}

void TSetupTest::AcceptanceFieldsFollowTheStandard()
{
  QFETCH(QString, standard);
  QFETCH(QList<bool>, enabled);
  TFormSetup form;
  TSetupData r;
  r.AcceptStandard = standard.toStdString();
  form.ShowData(r);
  const char* names[] = {"edAcceptNdft", "edAcceptMaxDft", "edAcceptMinimum", "edAcceptMaximum", "edAcceptLevel"};
  for (int i = 0; i < 5; ++i)
    QVERIFY2(Child<QWidget>(form, names[i])->isEnabled() == enabled[i], names[i]);
}

void TSetupTest::DatesFollowTheProgramsLanguage_data()
{
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("system");
  QTest::addColumn<QString>("expected");
  QTest::newRow("German on an English session") << kLangGerman << "en_US" << "de_DE";
  QTest::newRow("German on a C session") << kLangGerman << "C" << "de_DE";
  QTest::newRow("French") << kLangFrench << "en_GB" << "fr_FR";
  QTest::newRow("Spanish") << kLangSpanish << "de_DE" << "es_ES";
  // The session speaks the program's language: its own regional choices stay.
  QTest::newRow("German on an Austrian session") << kLangGerman << "de_AT" << "de_AT";
  QTest::newRow("English on an English session") << kLangEnglish << "en_US" << "en_US";
}

void TSetupTest::DatesFollowTheProgramsLanguage()
{
  QFETCH(int, language);
  QFETCH(QString, system);
  QFETCH(QString, expected);
  const QLocale locale = ProgramLocale(language, QLocale(system));
  QCOMPARE(locale.name(), expected);
  // A German date, as the batch pages show it.
  if (expected == QLatin1String("de_DE"))
    QCOMPARE(locale.toString(QDate(2024, 5, 6), QLocale::ShortFormat), QStringLiteral("06.05.24"));
}

#include "setup_test.moc"
