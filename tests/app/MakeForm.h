#pragma once
#include "app/TForm1.h"
#include "grabber/TVideoGrabber.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// A main window without the start-up splash and without a tray icon, as the window tests use it.
inline std::unique_ptr<TForm1> makeForm()
{
    TForm1::Options options;
    options.splash = false;
    options.trayIcon = false;
    return std::make_unique<TForm1>(options);
}

// Opens one of the test cameras (engine::setTestDevicesEnabled) at 160x120 and enters Connected,
// as the connect command does.
inline void connectTestCamera(TForm1 &form, const QString &camera = QStringLiteral("Test Camera"))
{
    TVideoGrabber *g = form.VideoGrabber1;
    g->setVideoDevice(int(g->VideoDevices().indexOf(camera)));
    g->setVideoSize(int(g->VideoSizes().indexOf("160x120")));
    QSignalSpy started(g, &TVideoGrabber::OnPreviewStarted);
    QVERIFY(g->StartPreview());
    QVERIFY(started.count() || started.wait(10000));
    form.setConnection(app::Connection::Connected);
}

// Runs the Record command and waits until the file is open: a stop before that leaves no file.
inline void recordAndWaitOpen(TForm1 &form)
{
    QSignalSpy started(form.VideoGrabber1, &TVideoGrabber::OnRecordingStarted);
    form.Commands->action(app::TCommands::Record)->trigger();
    QVERIFY(started.wait(5000));
    QVERIFY(started.first().at(1).toBool());
}
