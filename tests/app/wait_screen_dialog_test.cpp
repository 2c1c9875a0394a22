// The reconnect window: OK after thirty ticks of its timer, Cancel from its button.

#include "app/wait_screen_dialog.h"

#include <QDialogButtonBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Calls Tick directly instead of waiting for the one-second timer, so the tests run without delay.
class WaitScreenDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void OkAfterThirtyTicks()
  {
    TWaitScrDialog dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Infrared"));
    QVERIFY(dialog.Timer1()->isActive());
    QCOMPARE(dialog.Timer1()->interval(), 1000);
    // After 29 ticks the bar reads 29 and the dialog is still open; the thirtieth tick accepts the
    // dialog and stops the timer.
    for (int i = 0; i < 29; ++i)
      dialog.Tick();
    QCOMPARE(dialog.Bar()->value(), 29);
    QVERIFY(dialog.isVisible());
    dialog.Tick();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.Timer1()->isActive());
  }
  void CancelButton()
  {
    TWaitScrDialog dialog;
    dialog.show();
    dialog.Tick();
    // The Cancel button is taken from the dialog's button box and clicked as a user would click
    // it.
    auto* cancel = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.Timer1()->isActive());
    // Shown again, it starts over.
    dialog.show();
    QCOMPARE(dialog.Bar()->value(), 0);
    QVERIFY(dialog.Timer1()->isActive());
    // Closes the shown dialog again before it is destroyed.
    dialog.reject();
  }
};

QTEST_MAIN(WaitScreenDialogTest)
#include "wait_screen_dialog_test.moc"
