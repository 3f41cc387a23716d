// Records the test camera with a recording session into the folder argv[1] until the session
// stops by itself or argv[2] seconds have passed; prints what the user was told, whether a
// recording still runs and the finished row.
#include "files/FileList.h"
#include "config/Settings.h"
#include "capture/RecordingSession.h"
#include "grabber/TVideoGrabber.h"
#include "engine/VideoDevices.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    engine::setTestDevicesEnabled(true);
    config::settings().setOutputFolder(QString::fromLocal8Bit(argv[1]));
    TVideoGrabber grabber;
    grabber.setVideoDevice(int(grabber.VideoDevices().indexOf("Test Camera")));
    grabber.setVideoSize(int(grabber.VideoSizes().indexOf("160x120")));
    files::FileListModel list;
    capture::RecordingSession session(&grabber, &list);
    QObject::connect(&session, &capture::RecordingSession::userMessage, [&](const QString &text) {
        std::printf("message: %s\nrecording: %s\n", qPrintable(text), session.recording() ? "yes" : "no");
        std::fflush(stdout);
    });
    QObject::connect(&session, &capture::RecordingSession::recordingSaved, [&](const QString &) {
        const files::FileRow &r = list.row(list.findCaption(QStringLiteral("Videoclip1.avi")));
        std::printf("row: %s|%s|%s\n", qPrintable(r.caption), qPrintable(r.size), qPrintable(r.state));
        std::fflush(stdout);
        app.quit();
    });
    QObject::connect(&grabber, &TVideoGrabber::OnPreviewStarted, [&](bool ok) {
        if (!ok)
            app.exit(3);
        else if (!session.recording())
            session.record(0);
    });
    if (!grabber.StartPreview())
        return 3;
    QTimer::singleShot(int(atof(argv[2]) * 1000), &session, [&] { session.stop(); });
    return app.exec();
}
