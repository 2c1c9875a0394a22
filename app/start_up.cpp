#include "app/start_up.h"

#include <QApplication>
#include <QLocale>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "app/demo.h"
#include "app/demo_gauge.h"
#include "app/desktop_integration.h"
#include "app/export/report_actions.h"
#include "app/global_msg.h"
#include "app/import/print_import_action.h"
#include "app/main_screen.h"
#include "gauge/ui/gauge_panel_control.h"
#include "link/transport/serial/com_manager.h"
#include "settings/settings_file.h"
#include "app/setup/form_start.h"
#include "app/setup/help.h"
#include "app/setup/language.h"
#include "app/single_instance.h"
#include "app/summary/summary_action.h"
#include "app/termination.h"
#include "batch/cp1252.h"

#ifndef KELVO_VERSION_MAJOR
#define KELVO_VERSION_MAJOR 7
#define KELVO_VERSION_MINOR 0
#define KELVO_VERSION_BUILD 0
#endif

namespace {

// How long the gauge work may take to end once the program has begun to (a hung line holds each
// request for its time-outs and retries); the rest of the 5 s the user waits at most is the exit's own.
constexpr int kEndingMs = 4000;

const char* const kUsage =
    "Usage: kelvo7 [options] [file]\n"
    "  file                 a batch file (.kv7) or any other file to show\n"
    "  --demo               copy the sample batches into \"Kelvo 7 Samples\" in your documents and show them,\n"
    "                       with a simulated gauge on a COM port of this run\n"
    "  --install-desktop    make the desktop open .kv7 files with this program (~/.local/share)\n"
    "  --help               this text\n";

int InstallDesktop()
{
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
  const TDesktopInstallResult result = InstallDesktopIntegration(program);
  for (const QString& file : result.Written)
    std::printf("written: %s\n", qPrintable(file));
  for (const QString& message : result.Messages)
    std::fprintf(stderr, "%s\n", qPrintable(message));
  return result.Ok ? 0 : 1;
}

// Makes the window grab itself once it has settled, then closes it.
void ScheduleScreenshot(TMainScreen& window, const QString& file, int page)
{
  QTimer::singleShot(2500, &window, [&window, file, page] {
    if (page >= 0 && window.BatchPages()->isVisible())
      window.BatchPages()->setCurrentIndex(page);
    QTimer::singleShot(800, &window, [&window, file] {
      if (!window.grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      window.close();
    });
  });
}

}  // namespace

TStartOptions ParseStartOptions(const QStringList& arguments)
{
  TStartOptions options;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("--demo")) {
      options.Demo = true;
    } else if (a == QLatin1String("--install-desktop")) {
      options.InstallDesktop = true;
    } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      options.Help = true;
    } else if (a == QLatin1String("--screenshot") || a == QLatin1String("--screenshot-page")) {
      if (i + 1 >= arguments.size()) {
        options.Error = a + QStringLiteral(" needs a value");
        break;
      }
      if (a == QLatin1String("--screenshot"))
        options.Screenshot = arguments[++i];
      else
        options.ScreenshotPage = arguments[++i].toInt();
    } else if (a == QLatin1String("--")) {
      options.Parameters += arguments.mid(i + 1);
      break;
    } else if (a.startsWith(QLatin1String("--"))) {
      options.Error = QStringLiteral("unknown option ") + a;
      break;
    } else {
      options.Parameters << a;
    }
  }
  return options;
}

int RunKelvo7(int argc, char** argv)
{
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  TStartOptions options = ParseStartOptions(arguments);
  if (options.Help || !options.Error.isEmpty()) {
    if (!options.Error.isEmpty())
      std::fprintf(stderr, "kelvo7: %s\n", qPrintable(options.Error));
    std::fputs(kUsage, options.Help ? stdout : stderr);
    return options.Help ? 0 : 2;
  }
  if (options.InstallDesktop) {
    QCoreApplication app(argc, argv);
    return InstallDesktop();
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kelvo7"));
  QApplication::setApplicationVersion(
      QStringLiteral("%1.%2.%3").arg(KELVO_VERSION_MAJOR).arg(KELVO_VERSION_MINOR).arg(KELVO_VERSION_BUILD));
  QApplication::setDesktopFileName(QStringLiteral("kelvo7"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/kelvo7/kelvo7.svg")));

  // The settings folder.
  const std::string settingsPath = SettingsPath();
  std::string folderError;
  if (!EnsureSettingsFolder(settingsPath, &folderError))
    std::fprintf(stderr, "kelvo7: %s\n", folderError.c_str());

  // Paths are made absolute here: the running instance has another working folder.
  if (options.Demo) {
    QString error;
    const QString folder = DefaultDemoFolder();
    const QStringList files = PrepareDemoFolder(SamplesFolder(QCoreApplication::applicationDirPath()), folder, &error);
    if (files.isEmpty()) {
      std::fprintf(stderr, "kelvo7: %s\n", qPrintable(error));
    } else {
      const QString sample = QDir(folder).filePath(QStringLiteral("Sample.kv7"));
      options.Parameters = QStringList{files.contains(sample) ? sample : files.first()};
    }
  }
  for (QString& p : options.Parameters)
    p = QFileInfo(p).absoluteFilePath();

  // One instance per session: a second start hands its command line over and ends.
  TSingleInstance instance;
  if (!instance.Claim()) {
    if (!instance.HandOver(TSingleInstance::HandOverText(options.Parameters)))
      std::fprintf(stderr, "kelvo7: another instance holds %s but does not answer\n", qPrintable(instance.LockPath()));
    return 0;
  }

  // The serial ports the settings name; the demo gauge joins them for this run.
  if (const auto ports = ReadPortMap(settingsPath); !ports.empty())
    TCOMManager::Instance().SetPortMap(ports);
  TDemoGauge demoGauge;
  bool demoGaugeRunning = false;
  if (options.Demo) {
    const QString dir = QCoreApplication::applicationDirPath();
    demoGaugeRunning = demoGauge.Start(TDemoGauge::FindProgram(dir), TDemoGauge::FindFixture(dir));
    if (!demoGaugeRunning)
      std::fprintf(stderr, "kelvo7: no demo gauge: %s\n", qPrintable(demoGauge.Error()));
  }

  // Language and user lines, then the language resources.
  const int language = ReadLanguage(settingsPath);
  const QString userLines = QString::fromStdString(Cp1252ToUtf8(ReadUserLines(settingsPath)));
  LoadLanguageResources(language, QCoreApplication::applicationFilePath());
  // Dates and numbers in the program's language, not in the one of the session.
  QLocale::setDefault(ProgramLocale(language, QLocale::system()));

  // The splash with version and user lines; the title.
  auto* splash = new TFormStart(TFormStart::smSplash);
  splash->SetUserLines(userLines);
  splash->SetVersion(KELVO_VERSION_MAJOR, KELVO_VERSION_MINOR, KELVO_VERSION_BUILD);
  splash->show();
  splash->repaint();
  QApplication::setApplicationDisplayName(TFormStart::ProductCaption());
  splash->SetStatus(QCoreApplication::translate("TMainScreen", "Initialize Screens"));

  // The main window, help, the settings window (which probes the transports).
  TMainScreenOptions windowOptions;
  windowOptions.SettingsPath = settingsPath;
  windowOptions.Parameters = options.Parameters;
  // Outlives the window: its end (the link's close included) may take 5 s at most.
  TExitDeadline deadline;
  TMainScreen window(windowOptions);
  window.EndingStarted = [&deadline] { deadline.Arm(kEndingMs); };
  window.SetVersion(KELVO_VERSION_MAJOR, KELVO_VERSION_MINOR, KELVO_VERSION_BUILD);
  window.SetSplash(splash);
  SetupHelp(language);
  window.CreateSetupWindow(true);
  InstallPrintImport(window);
  InstallReportActions(window);
  InstallSummaryAction(window);
  window.setWindowTitle(QApplication::applicationDisplayName());
  if (demoGaugeRunning)
    window.setWindowTitle(window.windowTitle() + QStringLiteral(" ") +
                          QCoreApplication::translate("TMainScreen", "(demo gauge)"));
  QObject::connect(&instance, &TSingleInstance::commandLineReceived, &window, &TMainScreen::RestartParam);
  TTerminationWatcher termination;
  QObject::connect(&termination, &TTerminationWatcher::terminationRequested, &window, [&window] {
    window.EndOnSignal();
    // exit, not quit: quit asks every window to close, and the fading splash would refuse.
    QCoreApplication::exit(0);
  });
  // The program ends with its main window, also while the splash still fades out: the splash
  // refuses to close before it has faded, which would cancel Qt's own quit.
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] { QCoreApplication::exit(0); });

  // The settings applied once the loop runs.
  PostGlobalMsg(&window, gmApplySettingsStart);
  // The newcomer meets the demo gauge in the tree at once.
  if (demoGaugeRunning)
    QMetaObject::invokeMethod(
        &window,
        [&window] {
          if (!window.Setup().AutoSearch)
            window.GaugeControl()->Refresh();
        },
        Qt::QueuedConnection);
  if (!options.Screenshot.isEmpty())
    ScheduleScreenshot(window, options.Screenshot, options.ScreenshotPage);
  window.show();
  return app.exec();
}
