#include "platform/desktop/EventSound.h"
#include "config/ProjectDir.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// Event sounds through the sound server of the test services.
class TestSound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QSKIP("needs the sound server of the test services (scripts/run-tests.sh)");
    }

    // The shutter sound in the program's data folder plays; a missing file falls back to the theme's sound
    // of the event, and an event the theme lacks is reported as not played.
    void shutterSound()
    {
        const QString shutter = folders::programDataFile("Camera.wav");
        QVERIFY(QFileInfo(shutter).isFile());
        QVERIFY(desktop::playSoundFile(shutter, "camera-shutter"));
        QVERIFY(!desktop::playSoundFile(shutter + ".missing", "orvinta-no-such-event"));
    }
};

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
