#include "CaptureEngine.h"
#include "Recorder.h"
#include "VideoDevices.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace grabber;

namespace {

VideoDeviceInfo testCamera(QSize size = QSize(160, 120))
{
    VideoDeviceInfo cam;
    cam.name = QStringLiteral("Test Camera");
    cam.test = true;
    cam.sizes = {{size, PixelFormat::Yuyv}};
    return cam;
}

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
        QVERIFY(engine.startPreview(testCamera(), testCamera().sizes[0], 20, &error));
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
};

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
