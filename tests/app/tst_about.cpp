#include "app/TAboutForm.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The about box's fade sequence, driven tick by tick, and once on the real timers.
class TestAbout : public QObject {
    Q_OBJECT

    // Runs the fade-in by hand and returns the opacities it went through.
    static QList<int> fadeIn(TAboutForm &box)
    {
        QList<int> steps;
        while (box.TimerStart->isActive()) {
            box.TimerStartTimer();
            steps << box.opacityStep();
        }
        return steps;
    }
    static QList<int> fadeOut(TAboutForm &box)
    {
        QList<int> steps;
        while (box.TimerEnd->isActive()) {
            box.TimerEndTimer();
            steps << box.opacityStep();
        }
        return steps;
    }
    static void leftClick(TAboutForm &box, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&box, button, {}, QPoint(200, 140));
    }

private Q_SLOTS:
    void creation()
    {
        TAboutForm box(TAboutForm::About);
        QCOMPARE(box.size(), QSize(400, 280));
        QCOMPARE(box.sLabel1->text(), QStringLiteral("1.0.1"));
        QCOMPARE(box.sLabel1->geometry(), QRect(344, 20, 54, 16));
        QCOMPARE(box.opacityStep(), 0);
        QCOMPARE(box.TimerStart->interval(), 50);
        QCOMPARE(box.TimerHold->interval(), 100);
        QCOMPARE(box.TimerEnd->interval(), 50);
        QVERIFY(!box.TimerStart->isActive() && !box.TimerHold->isActive() && !box.TimerEnd->isActive());
    }

    void splashSequence()
    {
        TAboutForm box(TAboutForm::Splash);
        QSignalSpy finished(&box, &QDialog::finished);
        box.show();
        QVERIFY(box.TimerStart->isActive());
        QCOMPARE(fadeIn(box), (QList<int>{64, 128, 192, 255}));
        QVERIFY(box.TimerHold->isActive());
        for (int tick = 1; tick < 20; ++tick) {
            box.TimerHoldTimer();
            if (tick == 5) { // neither clicks nor keys shorten the splash
                leftClick(box);
                QTest::keyClick(&box, Qt::Key_Escape);
                QTest::keyClick(&box, Qt::Key_Return);
            }
            QVERIFY(box.TimerHold->isActive());
            QVERIFY(!box.TimerEnd->isActive());
        }
        box.TimerHoldTimer();
        QVERIFY(!box.TimerHold->isActive());
        QCOMPARE(fadeOut(box), (QList<int>{191, 127, 63, 0}));
        QCOMPARE(finished.size(), 1);
        QVERIFY(!box.isVisible());
    }

    // The about box stays until a left click or a key that closes a box from the keyboard
    // (Escape, Enter, Space) starts the fade-out; a right click or another key does nothing.
    void aboutStaysUntilClosed_data()
    {
        QTest::addColumn<int>("key"); // 0: a left click
        QTest::newRow("left click") << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void aboutStaysUntilClosed()
    {
        QFETCH(int, key);
        TAboutForm box(TAboutForm::About);
        QSignalSpy finished(&box, &QDialog::finished);
        box.show();
        QCOMPARE(fadeIn(box), (QList<int>{64, 128, 192, 255}));
        QVERIFY(!box.TimerHold->isActive());
        QVERIFY(!box.TimerEnd->isActive());
        leftClick(box, Qt::RightButton);
        QTest::keyClick(&box, Qt::Key_A);
        QVERIFY(!box.TimerEnd->isActive());
        QVERIFY(box.isVisible());
        if (key)
            QTest::keyClick(&box, Qt::Key(key));
        else
            leftClick(box);
        QVERIFY(box.TimerEnd->isActive());
        QCOMPARE(fadeOut(box), (QList<int>{191, 127, 63, 0}));
        QCOMPARE(finished.size(), 1);
    }

    void splashClosesByItself()
    {
        // The real timers: showBox returns once the splash has faded out, without any input.
        QElapsedTimer clock;
        clock.start();
        TAboutForm::showBox(TAboutForm::Splash);
        QVERIFY(clock.elapsed() >= 2000); // at least the hold; no upper bound on a shared machine
    }
};
ORVINTA_TEST(TestAbout)
#include "tst_about.moc"
