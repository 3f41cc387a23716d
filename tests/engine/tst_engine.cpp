#include "CaptureEngine.h"
#include "MediaCheck.h"
#include "Recorder.h"
#include "VideoDevices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace grabber;

namespace {

RecordingSettings settingsFor(const QString &fileName)
{
    RecordingSettings s;
    s.fileName = fileName;
    s.frameRate = {20, 1};
    return s;
}

} // namespace

// The capture engine on its own: resources, threads and waits.
class TestEngine : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void finishedRecordingsAreFreed()
    {
        CaptureEngine engine;
        QString error;
        QVERIFY(previewRuns(engine));
        QSignalSpy finished(&engine, &CaptureEngine::recordingFinished);
        std::vector<std::weak_ptr<Recorder>> recorders;
        for (int i = 0; i < 3; ++i) {
            TRecordingError type = re_None;
            QVERIFY2(engine.startRecording(settingsFor(m_dir.filePath(QStringLiteral("freed%1.avi").arg(i))), &error,
                                           &type),
                     qPrintable(error));
            recorders.push_back(engine.lastRecorder());
            QTest::qWait(300);
            engine.stopRecording();
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), i + 1, 5000);
        }
        QCoreApplication::processEvents();
        // Every finished recording is gone but the last, whose counters the engine still shows.
        for (size_t i = 0; i + 1 < recorders.size(); ++i)
            QVERIFY2(recorders[i].expired(), qPrintable(QStringLiteral("recorder %1 still alive").arg(i)));
        QVERIFY(!recorders.back().expired());
        QVERIFY(engine.lastRecorder()->stats().framesWritten > 0);
    }

    void stalledCameraHoldsNoCaller()
    {
        // After a second the camera's read hangs for seconds and ignores interruption.
        VideoDeviceInfo stalling = testCamera();
        stalling.stallsForSeconds = 4;
        auto engine = std::make_unique<CaptureEngine>();
        QVERIFY(previewRuns(*engine, stalling));
        QTest::qWait(1300);
        const qint64 frames = engine->framesCaptured();
        QTest::qWait(200);
        QCOMPARE(engine->framesCaptured(), frames); // it hangs now

        // The caller's event loop keeps turning: a timer is never late by more than its interval.
        constexpr int interval = 100;
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, worstGap = 0;
        QTimer ticker;
        ticker.setInterval(interval);
        connect(&ticker, &QTimer::timeout, this, [&] {
            const qint64 now = clock.elapsed();
            worstGap = std::max(worstGap, now - last);
            last = now;
        });
        ticker.start();
        QTest::qWait(3 * interval);
        QElapsedTimer call;
        call.start();
        engine->stopPreview();
        const qint64 stopMs = call.elapsed();
        QVERIFY(!engine->previewing());
        // A new start is taken at once, and so is the end of the engine.
        call.restart();
        QVERIFY(engine->startPreview(testCamera(), testCamera().sizes[0], 20));
        engine.reset();
        const qint64 restartAndEndMs = call.elapsed();
        QTest::qWait(3 * interval);
        ticker.stop();
        QVERIFY2(stopMs < 100, qPrintable(QStringLiteral("stop took %1 ms").arg(stopMs)));
        QVERIFY2(restartAndEndMs < 100, qPrintable(QStringLiteral("restart and end took %1 ms").arg(restartAndEndMs)));
        QVERIFY2(worstGap <= 2 * interval, qPrintable(QStringLiteral("a tick came %1 ms after the one before").arg(worstGap)));
    }
};

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
