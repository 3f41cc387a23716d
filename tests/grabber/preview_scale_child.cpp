// A window that shows the first camera's preview (the simulated one's 1280x720 pictures: fine
// detail down to single pixels) at a known place, for a test that reads the
// display server's pixels: full screen on a grey ground, the preview at (20, 20) and 480x270
// logical pixels, a red label over the picture's lower right corner at (400, 200) and 80x60.
// Prints "previewing" once the camera runs. The platform and scale come from the environment.
#include "grabber/TVideoGrabber.h"

#include <QApplication>
#include <QLabel>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget#ground { background: #404040 }"));
    window.setObjectName(QStringLiteral("ground"));
    auto *grabber = new TVideoGrabber(&window);
    grabber->setGeometry(20, 20, 480, 270);
    auto *cover = new QLabel(&window);
    cover->setGeometry(400, 200, 80, 60);
    cover->setStyleSheet(QStringLiteral("background: #ff0000"));
    window.showFullScreen();
    QObject::connect(grabber, &TVideoGrabber::OnPreviewStarted, [](bool ok) {
        std::printf("%s\n", ok ? "previewing" : "failed");
        std::fflush(stdout);
    });
    grabber->setVideoDevice(0);
    const QStringList sizes = grabber->VideoSizes();
    for (qsizetype i = 0; i < sizes.size(); ++i)
        if (sizes[i].startsWith(QStringLiteral("1280x720"))) {
            grabber->setVideoSize(int(i));
            break;
        }
    grabber->StartPreview();
    return app.exec();
}
