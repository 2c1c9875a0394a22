// The main window on the desktop: where it opens, and what the status bar shows while gauge work runs.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/main_screen.h"
#include "app/window_placement.h"
#include "batch/message_sink.h"

namespace {

// Drops every report, giving the window a sink that shows nothing.
class TQuietSink : public TMessageSink {
 public:
  void Report(TMessageSeverity, std::string_view) override {}
};

}  // namespace

// init gives each slot a fresh temporary folder, and cleanup destroys the window before that
// folder, which holds its settings file.
class TWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void FitOnScreen_data();
  void FitOnScreen();
  void WindowOpensWhollyOnScreen_data();
  void WindowOpensWhollyOnScreen();
  void ProgressBarCoversNoText();

 private:
  void CreateWindow(const QByteArray& settings);

  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TMainScreen> FWindow;
  TQuietSink FSink;
};

void TWindowTest::init()
{
  FDir = std::make_unique<QTemporaryDir>();
  QVERIFY(FDir->isValid());
}

void TWindowTest::cleanup()
{
  FWindow.reset();
  FDir.reset();
}

// Writes the given text to Kelvo7.ini in the temporary folder, then builds and shows the window
// from it; an empty text gives an empty file, as on a first start.
void TWindowTest::CreateWindow(const QByteArray& settings)
{
  const QString path = FDir->filePath(QStringLiteral("Kelvo7.ini"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(settings);
  file.close();
  TMainScreenOptions options;
  options.SettingsPath = path.toStdString();
  options.ProbeTransports = false;
  options.Sink = &FSink;
  FWindow = std::make_unique<TMainScreen>(options);
  FWindow->show();
  QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

// Free area of 1024x600 at the origin. Centring example: (1024-941)/2 = 41.5 gives x 41, and the
// height of 654 is cut to 600 at y 0.
void TWindowTest::FitOnScreen_data()
{
  const QRect screen(0, 0, 1024, 600);
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<bool>("centre");
  QTest::addColumn<QRect>("expected");
  QTest::newRow("fits") << QRect(10, 20, 800, 500) << false << QRect(10, 20, 800, 500);
  QTest::newRow("first start, centred") << QRect(265, 233, 941, 654) << true << QRect(41, 0, 941, 600);
  // The bottom at 700 is past 600, so the frame moves up to y = 600-300 = 300 and keeps its size.
  QTest::newRow("below the bottom") << QRect(265, 400, 700, 300) << false << QRect(265, 300, 700, 300);
  // The x of 1900 is pulled back to 1024-800 = 224.
  QTest::newRow("another monitor on the right") << QRect(1900, 100, 800, 400) << false << QRect(224, 100, 800, 400);
  // Negative coordinates are clamped to the top-left corner.
  QTest::newRow("left of and above the screen") << QRect(-900, -50, 800, 400) << false << QRect(0, 0, 800, 400);
  // A frame too large both ways is cut to the whole free area.
  QTest::newRow("larger than the screen") << QRect(0, 0, 1920, 1080) << false << screen;
}

void TWindowTest::FitOnScreen()
{
  QFETCH(QRect, frame);
  QFETCH(bool, centre);
  QFETCH(QRect, expected);
  // The :: calls the free function instead of this slot of the same name.
  QCOMPARE(::FitOnScreen(frame, QRect(0, 0, 1024, 600), centre), expected);
  // A panel along the top: the free area starts below it.
  QCOMPARE(::FitOnScreen(frame.translated(0, 30), QRect(0, 30, 1024, 600), centre), expected.translated(0, 30));
}

void TWindowTest::WindowOpensWhollyOnScreen_data()
{
  QTest::addColumn<QByteArray>("settings");
  QTest::addColumn<bool>("centred");
  QTest::newRow("first start") << QByteArray() << true;
  QTest::newRow("stored off screen") << QByteArray("[Window]\nLeft=5000\nTop=4000\nWidth=941\nHeight=654\n") << false;
  QTest::newRow("stored above and left") << QByteArray("[Window]\nLeft=-3000\nTop=-2000\nWidth=941\nHeight=654\n")
                                         << false;
  QTest::newRow("stored larger than the screen")
      << QByteArray("[Window]\nLeft=100\nTop=100\nWidth=6000\nHeight=5000\n") << false;
}

void TWindowTest::WindowOpensWhollyOnScreen()
{
  QFETCH(QByteArray, settings);
  QFETCH(bool, centred);
  CreateWindow(settings);
  const QRect available = FWindow->screen()->availableGeometry();
  // QTRY polls because the window system may still move the window after it has been exposed; the
  // message gives the frame's place and size against the free area.
  QTRY_VERIFY2(available.contains(FWindow->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                                            .arg(FWindow->frameGeometry().x())
                                                                            .arg(FWindow->frameGeometry().y())
                                                                            .arg(FWindow->frameGeometry().width())
                                                                            .arg(FWindow->frameGeometry().height())
                                                                            .arg(available.width())
                                                                            .arg(available.height())));
  if (centred)
    QTRY_VERIFY((FWindow->frameGeometry().center() - available.center()).manhattanLength() <= 2);
}

// Once shown, the progress bar and the cancel button must lie inside the status bar, the bar must
// be at least 50 wide, and neither may overlap the first panel, the second panel's text or each
// other.
void TWindowTest::ProgressBarCoversNoText()
{
  CreateWindow(QByteArray());
  FWindow->SetStatusText(0, QStringLiteral("Transmitting Tank lid"));
  QProgressBar* progress = FWindow->ProgressBar();
  QToolButton* cancel = FWindow->CancelButton();
  auto* panel0 = FWindow->statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel0"));
  auto* panel1 = FWindow->statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel1"));
  QVERIFY(panel0 && panel1);
  const auto coversNoText = [&] {
    // Only the width that the second panel's text actually takes is guarded, so the progress bar
    // may cover the empty rest of that panel.
    const QRect text1(panel1->geometry().topLeft(),
                      QSize(panel1->fontMetrics().horizontalAdvance(panel1->text()), panel1->height()));
    return progress->width() >= 50 && FWindow->statusBar()->rect().contains(progress->geometry()) &&
           FWindow->statusBar()->rect().contains(cancel->geometry()) &&
           !progress->geometry().intersects(panel0->geometry()) && !cancel->geometry().intersects(panel0->geometry()) &&
           (panel1->text().isEmpty() || !progress->geometry().intersects(text1)) &&
           !progress->geometry().intersects(cancel->geometry());
  };
  // As a download shows them: the window laid out once, nothing resized since.
  progress->show();
  cancel->show();
  QTRY_VERIFY(coversNoText());
  progress->hide();
  cancel->hide();
  // With text in the second panel, the check is repeated at two window sizes, showing both widgets
  // again after each resize.
  FWindow->SetStatusText(1, QStringLiteral("2000x1500"));
  for (const QSize size : {QSize(784, 572), QSize(1000, 560)}) {
    FWindow->resize(size);
    progress->show();
    cancel->show();
    QTRY_VERIFY(coversNoText());
  }
}

QTEST_MAIN(TWindowTest)
#include "window_test.moc"
